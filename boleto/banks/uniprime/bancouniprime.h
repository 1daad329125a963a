#pragma once
// TOrviBancoUniprime: bank layout created by the selector for cobUniprime.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoUniprime : public TOrviBancoClass {
public:
    explicit TOrviBancoUniprime(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoUniprime)
};

}  // namespace boleto
