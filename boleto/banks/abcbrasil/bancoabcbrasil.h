#pragma once
// TOrviBancoABCBrasil: bank layout created by the selector for cobBancoABCBrasil.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoABCBrasil : public TOrviBancoClass {
public:
    explicit TOrviBancoABCBrasil(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoABCBrasil)
};

}  // namespace boleto
