#pragma once
// TOrviBancoAsaas: bank layout created by the selector for cobBancoAsaas.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoAsaas : public TOrviBancoClass {
public:
    explicit TOrviBancoAsaas(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoAsaas)
};

}  // namespace boleto
