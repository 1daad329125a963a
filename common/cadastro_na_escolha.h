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
        // A row gone since the search shows nothing: no register is left hidden.
        if (!f->MostraCodigo(n)) delete f;
    };
}

// F3 of a code field: the register `F` (made of its owner and the database)
// once its access code passes, shown modally with Tag 0.
template <class F>
std::function<void()> AbreCadastro(const char* acesso, platform::ui::Component* dono, platform::db::Database& db) {
    return [acesso, dono, &db] {
        if (!EntraNoForm(acesso)) return;
        F f(dono, db);
        f.SetTag(0);
        f.ShowModal();
    };
}

}  // namespace common
