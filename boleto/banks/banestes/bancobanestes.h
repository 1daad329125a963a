#pragma once
// TOrviBancoBanestes: bank layout created by the selector for cobBanestes.
// Identity and field widths set by the constructor; every other slot keeps
// the base answer until this bank's own layout is written.
#include <string>

#include "boleto/titulo.h"

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBanestes : public TOrviBancoClass {
public:
    explicit TOrviBancoBanestes(TOrviBanco& owner);
    MV_BOLETO_LAYOUT(TOrviBancoBanestes)

    // 25-digit ASBACE key printed on the boleto.
    std::string CalcularCampoASBACE(const TOrviTitulo& titulo);
};

}  // namespace boleto
