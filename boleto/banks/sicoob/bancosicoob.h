#pragma once
// TOrviBancoSicoob: bank layout created by the selector for cobBancoob, cobBancoSicoob.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSicoob : public TOrviBancoClass {
public:
    explicit TOrviBancoSicoob(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoSicoob)
};

}  // namespace boleto
