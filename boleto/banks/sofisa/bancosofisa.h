#pragma once
// TOrviBancoSofisa: bank layout created by the selector for cobBancoSofisa.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSofisa : public TOrviBancoClass {
public:
    explicit TOrviBancoSofisa(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoSofisa)
};

}  // namespace boleto
