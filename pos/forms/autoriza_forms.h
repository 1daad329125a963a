#pragma once
// The supervisor's authorisation: his user and password.
#include "pos/sale/balanca.h"
#include "pos/sale/documentos_venda.h"
#include "pos/sale/vendas_caixa.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>

namespace pos {

// Supervisor authorisation: user and password of a supervisor.
class TfrmAuthUser : public common::TForm {
public:
    TfrmAuthUser(platform::ui::Component* owner, ContextoJanelas& dm, const std::string& titulo);
    static TAuthUser Autenticar(ContextoJanelas& dm, const std::string& titulo);
    platform::ui::Label* LblTitulo;
    common::TEdit *EdtUsuario, *EdtSenha;
    platform::ui::Button *BtnOk, *BtnCancelar;
    TAuthUser Resultado;
    void Confirma();

private:
    ContextoJanelas& dm_;
};

}  // namespace pos
