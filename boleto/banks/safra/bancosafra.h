#pragma once
// TOrviBancoSafra: bank layout created by the selector for cobBancoSafra.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSafra : public TOrviBancoClass {
public:
    explicit TOrviBancoSafra(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoSafra)
};

}  // namespace boleto
