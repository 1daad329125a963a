#pragma once
// TOrviBancoIndustrialBrasil: bank layout created by the selector for cobBancoIndustrialBrasil.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoIndustrialBrasil : public TOrviBancoClass {
public:
    explicit TOrviBancoIndustrialBrasil(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoIndustrialBrasil)
};

}  // namespace boleto
