#pragma once
// TOrviBancoAthenaBradesco: bank layout created by the selector for cobBancoAthenaBradesco.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/banks/bradesco/bancobradesco.h"

namespace boleto {

class TOrviBancoAthenaBradesco : public TOrviBancoBradesco {
public:
    explicit TOrviBancoAthenaBradesco(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoAthenaBradesco)
};

}  // namespace boleto
