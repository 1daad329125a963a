#pragma once
// TOrviBancoUY3: bank layout created by the selector for cobBancoUY3.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/banks/bradesco/bancobradesco.h"

namespace boleto {

class TOrviBancoUY3 : public TOrviBancoBradesco {
public:
    explicit TOrviBancoUY3(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoUY3)
};

}  // namespace boleto
