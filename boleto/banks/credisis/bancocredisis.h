#pragma once
// TOrviBancoCredisis: the CrediSIS layout (bank 097), created by the selector
// for cobCrediSIS. Nosso número digit modulo 11 weights 2-9 ("1" for
// remainder 0, "0" for 1), the 20-character nosso-número field of the bar
// code, CNAB 400 in two variants by the convênio's length (record 1 up to 6
// characters, record 7 for 7) with a fine record after every detail, CNAB 240
// 101/060 "CSP" with segments P, Q and R for every title, both readers.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoCredisis : public TOrviBancoClass {
public:
    explicit TOrviBancoCredisis(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    std::string MontarCampoCarteira(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    detail::Retorno400DoBanco Retorno400DoArquivo(std::string_view header) const override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;

    // The remittance's nosso número by the convênio's length; a number that
    // does not fit its part is refused.
    std::string MontarNossoNumeroConvenio(const TOrviTitulo& t);
    // A convênio of more than 6 characters: the long variant (record 7).
    bool ConvenioLongo() const;
    static std::string CodigoRemessa400(TOrviTipoOcorrencia tipo);
    static std::string CodigoRemessa240(TOrviTipoOcorrencia tipo);

private:
    void LerRetorno400Convenio(const TLinhasRetorno& retorno, bool longo);
};

}  // namespace boleto
