#pragma once
// The supervisor's release of a sale.
#include "pos/checkout/cliente.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

namespace pos::fechamento {

class TFrmSenhaLiberaVenda : public common::TForm {
public:
    TFrmSenhaLiberaVenda(platform::ui::Component* owner, checkout::TLiberacao tipo, const std::string& status);
    platform::ui::Edit *EdtUsuario, *EdtSenha;
    platform::ui::Label* Status;
    // The supervisor's name and password; false when the window was closed.
    static bool Pede(platform::ui::Component* owner, checkout::TLiberacao tipo, const std::string& status,
                     std::string& usuario, std::string& senha);
};

}  // namespace pos::fechamento
