#pragma once
// TOrviBancoBrasil: bank layout created by the selector for cobBancoDoBrasil, cobBancoDoBrasilAPI, cobBancoDoBrasilWS.
// Identity and field widths; the remittance records, return reader and
// bank rules of this layout are not written yet (base answers until then).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBrasil : public TOrviBancoClass {
public:
    explicit TOrviBancoBrasil(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoBrasil)
};

}  // namespace boleto
