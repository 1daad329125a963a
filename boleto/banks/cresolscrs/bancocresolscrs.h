#pragma once
// TOrviBancoCresolSCRS: bank layout created by the selector for cobBancoCresolSCRS.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoCresolSCRS : public TOrviBancoClass {
public:
    explicit TOrviBancoCresolSCRS(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoCresolSCRS)
};

}  // namespace boleto
