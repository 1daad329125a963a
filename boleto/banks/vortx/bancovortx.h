#pragma once
// TOrviBancoVortx: bank layout created by the selector for cobBancoVortx.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoVortx : public TOrviBancoClass {
public:
    explicit TOrviBancoVortx(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoVortx)
};

}  // namespace boleto
