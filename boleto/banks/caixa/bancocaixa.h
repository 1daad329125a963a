#pragma once
// TOrviCaixaEconomica: Caixa Economica Federal (bank 104) under its current
// rules, created by the selector for cobCaixaEconomica. Carteiras "RG" and
// "SR" only, a modality code by carteira and emitter, a 15-digit nosso
// número (17 with the modality), a payee code of 6 (or 7) digits, three
// check digits by the remainder of modulo 11, weights 9 to 2.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviCaixaEconomica : public TOrviBancoClass {
public:
    explicit TOrviCaixaEconomica(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string DefineAceiteImpressao(const TOrviTitulo& t) override;
    void EhObrigatorioAgenciaDV() override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    // Starts the batch counters again (an abandoned remittance left them raised).
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    // Tables of the layout in force (LayoutRemessa), not of the file read.
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    static std::string CodigoLiquidacao_Descricao(int codigo);
    // Reason texts by the layout in force and the kind; the text form keeps the base answer.
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;

    // "14"/"11" for RG, "24"/"21" for SR (payee or bank prints); any other
    // carteira (exact case) raises the carteira error.
    std::string CodigoModalidade(const TOrviTitulo& t) const;
    int CodigoModalidadeNumerico(const TOrviTitulo& t) const;
    // 11 and 14 are "RG", 21 and 24 "SR".
    static std::string CarteiraDaModalidade(int modalidade);
    // The payee code zero-filled to 6, or 7 for the layout versions of the 7-digit code.
    std::string FormatarCodigoCedente() const;
    // Modality + the 15 digits of the nosso número.
    std::string NossoNumeroComModalidade(const TOrviTitulo& t) const;
    std::string CalcularDVCedente(const TOrviTitulo& t);

    double ValorTotalDocs = 0;  // amounts of the current CNAB 240 batch
    int QtRegLote = 0;          // segments of the current CNAB 240 batch

protected:
    // The file layout versions of the 7-digit payee code.
    bool CodigoDeSete() const;
    // The remainder of modulo 11 with weights 9 to 2; 10 gives "0".
    std::string DigitoResto(const std::string& texto);
};

}  // namespace boleto
