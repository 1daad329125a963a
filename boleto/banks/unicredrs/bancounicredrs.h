#pragma once
// TOrviBancoUnicredRS: bank layout created by the selector for cobUnicredRS.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoUnicredRS : public TOrviBancoClass {
public:
    explicit TOrviBancoUnicredRS(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoUnicredRS)
};

}  // namespace boleto
