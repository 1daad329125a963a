#pragma once
// TOrviBancoOriginal (212): module-10 nosso-número digit over agency, carteira
// and number; the operation code in the free field and the payee block; CNAB
// 400 with the message record; two-character reasons, digits or letters.
// Without LeCedenteRetorno a return is compared with the payee, which it never
// changes.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoOriginal : public TOrviBancoClass {
public:
    explicit TOrviBancoOriginal(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;

    // "090", agency (4), agency digit (1), operation (7).
    std::string MontarCodigoBeneficiario();
};

}  // namespace boleto
