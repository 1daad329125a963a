#pragma once
// TOrviBancoBradesco: the Bradesco layout (bank 237), created by the selector
// for cobBradesco and cobBancoUY3, the parent of Athena, QI Tech SCD
// and Bocom BBM. Nosso número digit modulo 11 weights 2-7 with "P" for
// remainder 1; CNAB 400 records 1 (with the NF-e key after column 400 when
// the title has one), 2 and 7; CNAB 240 segments P, Q, R; the CNAB 400 return
// with its type-4 PIX lines; occurrence and reason tables.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBradesco : public TOrviBancoClass {
public:
    explicit TOrviBancoBradesco(TOrviBanco& owner);

    std::string FormatarDigitoModulo() override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    void DefineNossoNumeroRemessa(const TOrviTitulo& t, std::string& nossoNumero, std::string& digito) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno400Transacao4(TOrviTitulo* t, std::string_view linha) override;
    detail::Retorno400DoBanco Retorno400DoArquivo(std::string_view header) const override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) override;
    // The CNAB 400 reader asks numeric reasons in this form: they get the
    // table's text too (two-digit code); under CNAB 240 the base answer stays.
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;

    // The type 1 line (the Athena and Bocom BBM layouts build on it).
    virtual std::string MontarRegistroDetalhe400(const TOrviTitulo& t, const TStringList& remessa);
    double CalcularMoraJurosDiaria(const TOrviTitulo& t) const;
    double CalcularPercentualMulta(const TOrviTitulo& t) const;

protected:
    // The type 2 line with the message lines as given.
    std::string LinhaMensagens400(const TOrviTitulo& t, const TStringList& mensagem, int registros);
    // The type 7 line (guarantor's address).
    std::string LinhaAvalista400(const TOrviTitulo& t, int registros);
};

}  // namespace boleto
