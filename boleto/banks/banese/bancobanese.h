#pragma once
// TOrviBancoBanese: bank layout created by the selector for cobBanese.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBanese : public TOrviBancoClass {
public:
    explicit TOrviBancoBanese(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoBanese)
};

}  // namespace boleto
