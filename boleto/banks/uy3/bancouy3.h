#pragma once
// TOrviBancoUY3: UY3 (bank 457), created by the selector for cobBancoUY3.
// Bradesco's layout under its own number and name.
#include <string>

#include "boleto/banks/bradesco/bancobradesco.h"

namespace boleto {

class TOrviBancoUY3 : public TOrviBancoBradesco {
public:
    explicit TOrviBancoUY3(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoUY3)
};

}  // namespace boleto
