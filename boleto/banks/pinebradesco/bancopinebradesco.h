#pragma once
// TOrviBancoPineBradesco: bank layout created by the selector for cobBancoPineBradesco.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/banks/pine/bancopine.h"

namespace boleto {

class TOrviBancoPineBradesco : public TOrviBancoPine {
public:
    explicit TOrviBancoPineBradesco(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoPineBradesco)
};

}  // namespace boleto
