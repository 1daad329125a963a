#pragma once
// TOrviBancoCresol: Cresol under its own number 133, created by the selector
// for cobBancoCresol, on Cresol SC/RS's class (digit, bar code, CNAB 400 and
// tables). Adds its CNAB 240 remittance (base headers naming "CRESOL
// CONFEDERAÇÃO", segments P, Q and R) and its own CNAB 240 reader.
#include <string>

#include "boleto/banks/cresolscrs/bancocresolscrs.h"

namespace boleto {

class TOrviBancoCresol : public TOrviBancoCresolSCRS {
public:
    explicit TOrviBancoCresol(TOrviBanco& owner);

    std::string DefineCodigoMulta(const TOrviTitulo& t) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
};

}  // namespace boleto
