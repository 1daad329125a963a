#pragma once
// TOrviBancoDaycoval: the Banco Daycoval layout (bank 707), created by the
// selector for cobDaycoval. Modulo 10 nosso-número digit (over carteira and
// number, the agency first for most carteiras), free field agency + carteira
// + operation + number + digit, the "2HQ" file name, CNAB 400 remittance in
// variants 3, 4 and 6 (LayoutVersaoLote) with message and NF-e records, and
// its CNAB 400 return (LayoutVersaoArquivo) with alphanumeric motives.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoDaycoval : public TOrviBancoClass {
public:
    explicit TOrviBancoDaycoval(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string MontarCampoCalculoDigito(const TOrviTitulo& t) override;
    std::string MontaInstrucoesCNAB400(const TOrviTitulo& t, int registro) override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    std::string CalcularNomeArquivoRemessa() override;

    static std::string CodigoMovimento400(TOrviTipoOcorrencia tipo);

private:
    void GerarRegistrosNFe(const TOrviTitulo& t, TStringList& remessa);
};

}  // namespace boleto
