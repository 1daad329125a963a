#pragma once
// TOrviBancoCitiBank: bank layout created by the selector for cobCitiBank.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoCitiBank : public TOrviBancoClass {
public:
    explicit TOrviBancoCitiBank(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoCitiBank)
};

}  // namespace boleto
