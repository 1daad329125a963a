#pragma once
// TOrviBancoBanestes: bank layout created by the selector for cobBanestes.
// Its identity is its row in bancos.cpp; the class holds the ASBACE key the
// printer shows (on the shared ASBACE helper), and every other slot keeps the
// base answer.
#include <string>

#include "boleto/titulo.h"

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBanestes : public TOrviBancoClass {
public:
    explicit TOrviBancoBanestes(TOrviBanco& owner);

    // 25-digit ASBACE key printed on the boleto (kept for ASBACE).
    std::string CalcularCampoASBACE(const TOrviTitulo& titulo);
    // The last key made, grouped for display.
    std::string ASBACE() const;

private:
    std::string fASBACE;
};

}  // namespace boleto
