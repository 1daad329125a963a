#pragma once
// A register opened on the code a lookup handed back: the right to enter
// asked first, the register freed when it closes.
#include <common/porta_forms.h>
#include <common/table_register_forms.h>

#include <platform/sys/format.h>

#include <functional>

namespace common {

inline Receptor AbreCadastroNaEscolha(Banco banco, std::function<TFrmCadastroTabela*(platform::db::Database&)> cria) {
    return [banco = std::move(banco), cria = std::move(cria)](const Escolha& e) {
        int n = 0;
        if (!platform::sys::TryStrToInt(e.codigo, n)) return;
        auto* f = cria(banco());
        if (!EntraNoForm(f->Logica().Definicao().acesso)) {
            delete f;
            return;
        }
        f->OnClose = [](platform::ui::Component&, platform::ui::CloseAction& a) { a = platform::ui::CloseAction::Free; };
        f->MostraCodigo(n);
    };
}

}  // namespace common
