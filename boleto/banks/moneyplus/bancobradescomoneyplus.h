#pragma once
// TOrviBancoBradescoMoneyPlus: bank layout created by the selector for cobMoneyPlus.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBradescoMoneyPlus : public TOrviBancoClass {
public:
    explicit TOrviBancoBradescoMoneyPlus(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoBradescoMoneyPlus)
};

}  // namespace boleto
