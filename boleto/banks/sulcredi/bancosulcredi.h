#pragma once
// TOrviBancoSulcredi: bank layout created by the selector for cobBancoSulcredi.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSulcredi : public TOrviBancoClass {
public:
    explicit TOrviBancoSulcredi(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoSulcredi)
};

}  // namespace boleto
