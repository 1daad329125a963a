#pragma once
// TOrviBancoSantander: bank layout created by the selector for cobSantander.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSantander : public TOrviBancoClass {
public:
    explicit TOrviBancoSantander(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoSantander)
};

}  // namespace boleto
