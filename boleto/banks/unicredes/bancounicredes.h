#pragma once
// TOrviBancoUnicredES: bank layout created by the selector for cobUnicredES.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/banks/unicredrs/bancounicredrs.h"

namespace boleto {

class TOrviBancoUnicredES : public TOrviBancoUnicredRS {
public:
    explicit TOrviBancoUnicredES(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoUnicredES)
};

}  // namespace boleto
