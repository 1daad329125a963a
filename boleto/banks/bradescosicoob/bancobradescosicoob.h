#pragma once
// TOrviBancoBradescoSICOOB: bank layout created by the selector for cobBradescoSICOOB.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBradescoSICOOB : public TOrviBancoClass {
public:
    explicit TOrviBancoBradescoSICOOB(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoBradescoSICOOB)
};

}  // namespace boleto
