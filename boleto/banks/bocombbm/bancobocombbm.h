#pragma once
// TOrviBancoBocomBBM: bank layout created by the selector for cobBancoBocomBBM.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/banks/bradesco/bancobradesco.h"

namespace boleto {

class TOrviBancoBocomBBM : public TOrviBancoBradesco {
public:
    explicit TOrviBancoBocomBBM(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoBocomBBM)
};

}  // namespace boleto
