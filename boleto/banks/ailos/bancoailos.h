#pragma once
// TOrviBancoAilos: bank layout created by the selector for cobBancoCECRED, cobBancoAilos.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoAilos : public TOrviBancoClass {
public:
    explicit TOrviBancoAilos(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoAilos)
};

}  // namespace boleto
