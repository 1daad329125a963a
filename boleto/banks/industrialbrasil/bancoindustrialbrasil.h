#pragma once
// TOrviBancoIndustrialBrasil (604): check digit by character code over
// agency, carteira and number, the free field with the carteira codes
// "D"/"4" (110) and "6" (121), printing for carteiras 110 and 121 only, CNAB
// 400 detail with the guarantor (type 5) and NF-e (type 4, Fibra's) records,
// and its CNAB 400 reader with two-character rejection reasons. CNAB 240 is
// the base's.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoIndustrialBrasil : public TOrviBancoClass {
public:
    explicit TOrviBancoIndustrialBrasil(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;

    // The carteira of the bar code: "D" and "4" are 110, "6" is 121.
    static std::string CarteiraCodigo(const std::string& carteira);
    // The remittance command of an occurrence kind.
    static std::string CodigoComando(TOrviTipoOcorrencia tipo);
};

}  // namespace boleto
