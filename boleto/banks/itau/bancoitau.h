#pragma once
// TOrviBancoItau: bank layout created by the selector for cobItau.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoItau : public TOrviBancoClass {
public:
    explicit TOrviBancoItau(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoItau)
};

}  // namespace boleto
