#pragma once
// TOrviBancoBRB: bank layout created by the selector for cobBRB.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBRB : public TOrviBancoClass {
public:
    explicit TOrviBancoBRB(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoBRB)
};

}  // namespace boleto
