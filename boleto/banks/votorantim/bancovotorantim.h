#pragma once
// TOrviBancoVotorantim: bank layout created by the selector for cobBancoVotorantim.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoVotorantim : public TOrviBancoClass {
public:
    explicit TOrviBancoVotorantim(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoVotorantim)
};

}  // namespace boleto
