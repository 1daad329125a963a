#pragma once
// TOrviBancoSisprime: bank layout created by the selector for cobUniprimeNortePR, cobBancoSisprime.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSisprime : public TOrviBancoClass {
public:
    explicit TOrviBancoSisprime(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoSisprime)
};

}  // namespace boleto
