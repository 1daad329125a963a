#pragma once
// TOrviBancoPenseBank: created by the selector for cobPenseBankAPI. The Banco
// do Brasil layout under bank 001 with its own name, mora code "0" accepted
// and its own printed fields.
#include <string>

#include "boleto/banks/bancobrasil/bancobrasil.h"

namespace boleto {

class TOrviBancoPenseBank : public TOrviBancoBrasil {
public:
    explicit TOrviBancoPenseBank(TOrviBanco& owner);

    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    std::string MontarCampoCarteira(const TOrviTitulo& t) override;
};

}  // namespace boleto
