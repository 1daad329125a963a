#pragma once
// TOrviBancoCora: bank layout created by the selector for cobBancoCora.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoCora : public TOrviBancoClass {
public:
    explicit TOrviBancoCora(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoCora)
};

}  // namespace boleto
