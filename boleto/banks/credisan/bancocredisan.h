#pragma once
// TOrviBancoCredisan: bank layout created by the selector for cobBancoCredisan.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoCredisan : public TOrviBancoClass {
public:
    explicit TOrviBancoCredisan(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoCredisan)
};

}  // namespace boleto
