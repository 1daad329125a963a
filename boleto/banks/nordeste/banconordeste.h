#pragma once
// TOrviBancoNordeste: bank layout created by the selector for cobBancoDoNordeste.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoNordeste : public TOrviBancoClass {
public:
    explicit TOrviBancoNordeste(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoNordeste)
};

}  // namespace boleto
