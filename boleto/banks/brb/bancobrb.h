#pragma once
// TOrviBancoBRB: the BRB layout (bank 070), created by the selector for
// cobBRB. The free field is the ASBACE key (the shared `asbace` helper) over
// agency, account, modality and nosso número; the remittance is the bank's
// own ("DCB001" header of 39 characters, 400-character details, the common
// trailer), and its return is read with the bank and payee checked.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBRB : public TOrviBancoClass {
public:
    explicit TOrviBancoBRB(TOrviBanco& owner);

    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;

    // "000" + agency (3) + account (6) + digit + modality + nosso número (6) + "070" + two control digits.
    std::string MontarChaveASBACE(const TOrviTitulo& t);
    // The two control digits over the first 23 characters.
    std::string CalculaDigitosChaveASBACE(const std::string& chaveASBACESemDigito);
};

}  // namespace boleto
