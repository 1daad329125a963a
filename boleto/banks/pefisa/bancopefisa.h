#pragma once
// TOrviBancoPefisa: bank layout created by the selector for cobBancoPefisa.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoPefisa : public TOrviBancoClass {
public:
    explicit TOrviBancoPefisa(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoPefisa)
};

}  // namespace boleto
