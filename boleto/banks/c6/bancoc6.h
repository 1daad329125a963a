#pragma once
// TOrviBancoC6: bank layout created by the selector for cobBancoC6.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoC6 : public TOrviBancoClass {
public:
    explicit TOrviBancoC6(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoC6)
};

}  // namespace boleto
