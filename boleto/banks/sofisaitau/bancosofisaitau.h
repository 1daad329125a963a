#pragma once
// TOrviBancoSofisaItau: bank layout created by the selector for cobBancoSofisaItau.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/banks/itau/bancoitau.h"

namespace boleto {

class TOrviBancoSofisaItau : public TOrviBancoItau {
public:
    explicit TOrviBancoSofisaItau(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoSofisaItau)
};

}  // namespace boleto
