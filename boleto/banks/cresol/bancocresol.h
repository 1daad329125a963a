#pragma once
// TOrviBancoCresol: bank layout created by the selector for cobBancoCresol.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/banks/cresolscrs/bancocresolscrs.h"

namespace boleto {

class TOrviBancoCresol : public TOrviBancoCresolSCRS {
public:
    explicit TOrviBancoCresol(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoCresol)
};

}  // namespace boleto
