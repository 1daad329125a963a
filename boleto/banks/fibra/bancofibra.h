#pragma once
// TOrviBancoFibra: bank layout created by the selector for cobBancoFibra.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoFibra : public TOrviBancoClass {
public:
    explicit TOrviBancoFibra(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoFibra)
};

}  // namespace boleto
