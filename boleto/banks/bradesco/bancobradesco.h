#pragma once
// TOrviBancoBradesco: bank layout created by the selector for cobBradesco.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBradesco : public TOrviBancoClass {
public:
    explicit TOrviBancoBradesco(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoBradesco)
};

}  // namespace boleto
