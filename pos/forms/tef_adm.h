#pragma once
// The TEF administration of the main form (Ctrl+F): the station's card
// client, initialised for its TipoTEF, runs its administrative function
// and is shut down. The host answers for the station: messages through the
// message box, the vouchers through the report module's card-voucher list,
// printed together when the client closes its report.
#include "pos/forms/modulos.h"

#include <devices/tef/tefd.h>

#include <string>

namespace pos {

class TAdministracaoTEF {
public:
    TAdministracaoTEF(ContextoJanelas& dm, TDMRelatorios& rel);
    devices::tef::TOrviTEFD TEF;
    // "" when the client ran; otherwise its error, already shown.
    std::string Executa();

private:
    ContextoJanelas& dm_;
    TDMRelatorios& rel_;
};

}  // namespace pos
