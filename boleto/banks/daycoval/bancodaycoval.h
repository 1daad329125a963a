#pragma once
// TOrviBancoDaycoval: bank layout created by the selector for cobDaycoval.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoDaycoval : public TOrviBancoClass {
public:
    explicit TOrviBancoDaycoval(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoDaycoval)
};

}  // namespace boleto
