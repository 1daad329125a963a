#pragma once
// TOrviBancoSofisaSantander: bank layout created by the selector for cobBancoSofisaSantander.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSofisaSantander : public TOrviBancoClass {
public:
    explicit TOrviBancoSofisaSantander(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoSofisaSantander)
};

}  // namespace boleto
