#pragma once
// TOrviBancoMercantil: bank layout created by the selector for cobBancoMercantil.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoMercantil : public TOrviBancoClass {
public:
    explicit TOrviBancoMercantil(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoMercantil)
};

}  // namespace boleto
