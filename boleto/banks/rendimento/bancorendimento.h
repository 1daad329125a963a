#pragma once
// TOrviBancoRendimento: bank layout created by the selector for cobBancoRendimento.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoRendimento : public TOrviBancoClass {
public:
    explicit TOrviBancoRendimento(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoRendimento)
};

}  // namespace boleto
