#pragma once
// TOrviBancoSafraBradesco: bank layout created by the selector for cobSafraBradesco.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSafraBradesco : public TOrviBancoClass {
public:
    explicit TOrviBancoSafraBradesco(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoSafraBradesco)
};

}  // namespace boleto
