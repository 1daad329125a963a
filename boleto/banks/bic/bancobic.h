#pragma once
// TOrviBancoBic: bank layout created by the selector for cobBicBanco.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBic : public TOrviBancoClass {
public:
    explicit TOrviBancoBic(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoBic)
};

}  // namespace boleto
