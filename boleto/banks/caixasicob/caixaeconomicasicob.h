#pragma once
// TOrviCaixaEconomicaSICOB: bank layout created by the selector for cobCaixaSicob.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviCaixaEconomicaSICOB : public TOrviBancoClass {
public:
    explicit TOrviCaixaEconomicaSICOB(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviCaixaEconomicaSICOB)
};

}  // namespace boleto
