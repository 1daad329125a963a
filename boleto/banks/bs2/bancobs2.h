#pragma once
// TOrviBancoBS2: bank layout created by the selector for cobBS2.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBS2 : public TOrviBancoClass {
public:
    explicit TOrviBancoBS2(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoBS2)
};

}  // namespace boleto
