#pragma once
// TOrviBancoInter: bank layout created by the selector for cobBancoInter.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoInter : public TOrviBancoClass {
public:
    explicit TOrviBancoInter(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoInter)
};

}  // namespace boleto
