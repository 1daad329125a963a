#pragma once
// TOrviBancoHSBC: bank layout created by the selector for cobHSBC.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoHSBC : public TOrviBancoClass {
public:
    explicit TOrviBancoHSBC(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoHSBC)
};

}  // namespace boleto
