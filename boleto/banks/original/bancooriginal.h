#pragma once
// TOrviBancoOriginal: bank layout created by the selector for cobBancoOriginal.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoOriginal : public TOrviBancoClass {
public:
    explicit TOrviBancoOriginal(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoOriginal)
};

}  // namespace boleto
