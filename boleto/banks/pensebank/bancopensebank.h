#pragma once
// TOrviBancoPenseBank: bank layout created by the selector for cobPenseBankAPI.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoPenseBank : public TOrviBancoClass {
public:
    explicit TOrviBancoPenseBank(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoPenseBank)
};

}  // namespace boleto
