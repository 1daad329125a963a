#pragma once
// TOrviBancoBTGPactual: bank layout created by the selector for cobBTGPactual.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBTGPactual : public TOrviBancoClass {
public:
    explicit TOrviBancoBTGPactual(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoBTGPactual)
};

}  // namespace boleto
