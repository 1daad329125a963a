#pragma once
// TOrviBancoAmazonia: bank layout created by the selector for cobBancoDaAmazonia.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoAmazonia : public TOrviBancoClass {
public:
    explicit TOrviBancoAmazonia(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoAmazonia)
};

}  // namespace boleto
