#pragma once
// TOrviBancoUnicredSC: bank layout created by the selector for cobUnicredSC.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/banks/unicredrs/bancounicredrs.h"

namespace boleto {

class TOrviBancoUnicredSC : public TOrviBancoUnicredRS {
public:
    explicit TOrviBancoUnicredSC(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoUnicredSC)
};

}  // namespace boleto
