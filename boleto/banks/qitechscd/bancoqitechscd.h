#pragma once
// TOrviBancoQITechSCD: bank layout created by the selector for cobBancoQITechSCD.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/banks/bradesco/bancobradesco.h"

namespace boleto {

class TOrviBancoQITechSCD : public TOrviBancoBradesco {
public:
    explicit TOrviBancoQITechSCD(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoQITechSCD)
};

}  // namespace boleto
