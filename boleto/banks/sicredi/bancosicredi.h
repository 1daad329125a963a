#pragma once
// TOrviBancoSicredi: bank 748, the Sicredi cooperatives (cobSicred). Nosso
// número of year, generation and sequence with a modulo-11 digit over agency,
// agency digit and payee code; printed "yy/Gsssss-d". CNAB 400 remittance
// (header, detail of charge type A or C, records 2, 5E, 6, 7, 8, trailer
// "91748") and its reader; CNAB 240 (P, Q, R and Y with a PIX key) and its
// reader; occurrence, complement and motive tables by the
// layout in force.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSicredi : public TOrviBancoClass {
public:
    explicit TOrviBancoSicredi(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string DefineDataDesconto(const TOrviTitulo& t, const std::string& fmt) override;
    std::string DefineNossoNumeroRetorno(std::string_view linha) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoDescontoToString(TOrviTipoDesconto tipo) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    // The motive as the return carries it (two characters).
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    std::string CompOcorrenciaOutrosDadosToDescricao(TOrviComplementoOcorrenciaOutrosDados c) override;
    std::string CompOcorrenciaOutrosDadosToCodigo(TOrviComplementoOcorrenciaOutrosDados c) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    detail::Retorno400DoBanco Retorno400DoArquivo(std::string_view header) const override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    std::string CalcularNomeArquivoRemessa() override;

    // The agency digit of the calculations: "00" when it holds a letter.
    std::string DefineAgenciaDigitoCalculo() const;
    // "A" or "B", from the title's code or its interest kind (the title keeps its own).
    static std::string NormalizarCodigoMora(const TOrviTitulo& t);
    static double CalcularJurosDia(const TOrviTitulo& t);
    static double CalcularPercentualMulta(const TOrviTitulo& t);
    // The species letter of the CNAB 400 detail ("DMI" "A", ..., any other "A").
    static std::string EspecieLetra(const std::string& especie);
    // The remittance code of the detail (109-110).
    static std::string CodigoRemessa(TOrviTipoOcorrencia tipo);
    // The movement code of segments P, Q and R.
    static std::string CodigoMovimento240(TOrviTipoOcorrencia tipo);

private:
    // Year (or the bank's two generation characters), generation and the five
    // sequence digits, without separators.
    std::string Ano(const TOrviTitulo& t) const;
    std::string Geracao(const TOrviTitulo& t) const;
    static std::string Sequencia(const TOrviTitulo& t);
    // Records per title of the CNAB 240 remittance (4 with a PIX key), left by
    // the last title for the trailers.
    int fpQtdRegsCobranca = 3;
};

}  // namespace boleto
