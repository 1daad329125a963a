#pragma once
// TOrviBancoCredisis: bank layout created by the selector for cobCrediSIS.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoCredisis : public TOrviBancoClass {
public:
    explicit TOrviBancoCredisis(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoCredisis)
};

}  // namespace boleto
