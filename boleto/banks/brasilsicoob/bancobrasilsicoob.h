#pragma once
// TOrviBancoBrasilSICOOB: bank layout created by the selector for cobBancoDoBrasilSICOOB.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBrasilSICOOB : public TOrviBancoClass {
public:
    explicit TOrviBancoBrasilSICOOB(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoBrasilSICOOB)
};

}  // namespace boleto
