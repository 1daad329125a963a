#pragma once
// TOrviBanrisul: bank layout created by the selector for cobBanrisul.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBanrisul : public TOrviBancoClass {
public:
    explicit TOrviBanrisul(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBanrisul)
};

}  // namespace boleto
