#pragma once
// TOrviCaixaEconomica: bank layout created by the selector for cobCaixaEconomica.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviCaixaEconomica : public TOrviBancoClass {
public:
    explicit TOrviCaixaEconomica(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviCaixaEconomica)
};

}  // namespace boleto
