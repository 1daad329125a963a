#pragma once
// TOrviBancoSicredi: bank layout created by the selector for cobSicred.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSicredi : public TOrviBancoClass {
public:
    explicit TOrviBancoSicredi(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoSicredi)
};

}  // namespace boleto
