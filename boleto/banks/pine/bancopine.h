#pragma once
// TOrviBancoPine: bank layout created by the selector for cobBancoPine.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoPine : public TOrviBancoClass {
public:
    explicit TOrviBancoPine(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoPine)
};

}  // namespace boleto
