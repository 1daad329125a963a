#pragma once
// TOrviBancoItau: the Itaú layout (bank 341), created by the selector for
// cobItau. Nosso número digit modulo 10 (weights 2, 1), with or without the
// payee's agency and account by carteira; printed nosso número
// "ccc/nnnnnnnn-d"; free field carteira + number + digit + agency, account,
// digit + "000"; species tables by layout; protest and negativation data
// shared by both remittance writers.
#include <string>
#include <string_view>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoItau : public TOrviBancoClass {
public:
    explicit TOrviBancoItau(TOrviBanco& owner);

    std::string MontarCampoCalculoDigito(const TOrviTitulo& t) override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string DefineEspecieDoc(const TOrviTitulo& t) override;
    std::string DefineTipoSacado(const TOrviTitulo& t) override;
    // The first instruction the CNAB 400 writer puts in the title's copy: the
    // protest code ("81", "82", "66") when Instrucao1 reads "00", else
    // Instrucao1 as it is (an instruction given is never overwritten).
    std::string DefineInstrucoesProtesto(const TOrviTitulo& t) override;
    std::string DefineNossoNumeroRetorno(std::string_view linha) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    int DefinePosicaoCarteiraRetorno() override;
    std::string DefineCodigoConvenio(int width) override;
    std::string DefineAgenciaDigito() override;
    std::string DefineContaDigito() override;
    std::string DefineDigitoAgenciaConta() override;
    std::string DefineComplementoHeader240() override;
    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioIndicadorSituacao() override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    // Record 62 alone (no line break before it), numbered registros + 2; the
    // writer puts it on a line of its own after record 61.
    std::string MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    detail::Retorno400DoBanco Retorno400DoArquivo(std::string_view header) const override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    // The reason text of a code; the text form keeps the base answer.
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;

    // The settlement channel of a CNAB 400 return (any letter case); empty
    // for a code outside the table.
    static std::string CodigoLiquidacao_Descricao(std::string_view codigo);
    // The document kind of a CNAB 400 return.
    static std::string CodToEspecieDoc(int codigo);

    // "1"/"2"/"9" by the payee, or "3"/"4"/"9" by a guarantor's document (CNAB 400).
    std::string DefineCodigoInscricao(const TOrviTitulo& t);

    // Fills DataProtestoNegativacao and DiasProtestoNegativacao for the title
    // about to be written.
    void DefineDataProtestoNegativacao(const TOrviTitulo& t);
    // The protest-days field: the day count when the date is after the due
    // date, else "00".
    std::string DiasProtestoNegativacaoCampo(const TOrviTitulo& t) const;

    // Carteiras whose digit leaves out the agency and the account.
    static bool CarteiraSemAgenciaConta(std::string_view carteira);

    std::string TipoOcorrenciaRemessa = "01";
    TDateTime DataProtestoNegativacao = 0;
    std::string DiasProtestoNegativacao;

protected:
    std::string Registro1(const TOrviTitulo& t, const std::string& instrucao1, int sequencia);
    std::string Registro61(const TOrviTitulo& t, int sequencia);
    // Carteira + the number left-filled to the layout's width.
    std::string CarteiraNossoNumero(const TOrviTitulo& t) const;
};

}  // namespace boleto
