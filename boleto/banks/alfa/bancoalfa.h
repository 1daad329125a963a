#pragma once
// TOrviBancoAlfa: bank layout created by the selector for cobBancoAlfa.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoAlfa : public TOrviBancoClass {
public:
    explicit TOrviBancoAlfa(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoAlfa)
};

}  // namespace boleto
