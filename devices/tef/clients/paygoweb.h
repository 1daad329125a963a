#pragma once
// The PayGo Web client: every operation is one transaction of the PayGo Web
// library (pgweb.h), its data mapped into the common response; pending
// transactions are settled from their backup copies at start-up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "devices/tef/clients/pgweb.h"
#include "devices/tef/tefclass.h"
#include "devices/tef/tefresp.h"

namespace devices::tef {

class TOrviTEFDRespPayGoWeb : public TOrviTEFDResp {
public:
    TOrviTEFDRespPayGoWeb() { TipoGP = gpPayGoWeb; }
    void ConteudoToProperty() override;
};

// The host's decision on a pending transaction: Status is a PWCNF code;
// 289 and 12833 confirm, anything else undoes.
using TOrviTEFDAvaliarTransacaoPendente =
    std::function<void(std::uint32_t& status, const std::string& mensagem, TOrviTEFDResp& resp)>;

class TOrviTEFDPayGoWeb : public TOrviTEFDClass {
public:
    explicit TOrviTEFDPayGoWeb(TOrviTEFD* owner);
    ~TOrviTEFDPayGoWeb() override;

    TOrviTEFPGWebAPI& PGWebAPI() { return *fsPGWebAPI; }
    std::uint16_t OperacaoATV = 0, OperacaoADM = 32, OperacaoCRT = 33, OperacaoCHQ = 36, OperacaoCNC = 34,
                  OperacaoPRE = 35;
    TOrviTEFDAvaliarTransacaoPendente OnAvaliarTransacaoPendente;

    // The library object's settings under the client's names.
    std::string PathDLL() const { return fsPGWebAPI->PathLib(); }
    void SetPathDLL(const std::string& v) { fsPGWebAPI->SetPathLib(v); }
    bool ConfirmarTransacoesPendentes() const { return fsPGWebAPI->ConfirmarTransacoesPendentesNoHost; }
    void SetConfirmarTransacoesPendentes(bool v) { fsPGWebAPI->ConfirmarTransacoesPendentesNoHost = v; }
    void SetCNPJEstabelecimento(const std::string& v) { fsPGWebAPI->SetCNPJEstabelecimento(v); }
    void SetPontoCaptura(const std::string& v) { fsPGWebAPI->SetPontoCaptura(v); }
    void SetDiretorioTrabalho(const std::string& v) { fsPGWebAPI->SetDiretorioTrabalho(v); }
    TOrviTEFParametros& ParametrosAdicionais() { return fsPGWebAPI->ParametrosAdicionais(); }

    void LerRespostaRequisicao() override {}
    void FinalizarResposta(bool) override {}
    void Inicializar() override;
    void DesInicializar() override;
    void AtivarGP() override;
    void VerificaAtivo() override {}
    void VerificarTransacoesPendentesClass(bool aVerificarCupom) override;
    void ATV() override;
    bool ADM() override;
    bool CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado = "",
             int moeda = 0) override;
    bool CDP(const std::string& entidadeCliente, std::string& resposta) override;
    bool CHQ(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
             const std::string& cmc7, char tipoPessoa, const std::string& documentoPessoa, TDateTime dataCheque,
             const std::string& banco, const std::string& agencia, const std::string& agenciaDC,
             const std::string& conta, const std::string& contaDC, const std::string& cheque,
             const std::string& chequeDC, const std::string& compensacao) override;
    void NCN() override;
    void NCN(const std::string& rede, const std::string& nsu, const std::string& finalizacao, double valor,
             const std::string& documentoVinculado) override;
    void CNF() override;
    void CNF(const std::string& rede, const std::string& nsu, const std::string& finalizacao,
             const std::string& documentoVinculado) override;
    bool CNC() override;
    bool CNC(const std::string& rede, const std::string& nsu, TDateTime dataHoraTransacao, double valor,
             const std::string& codigoAutorizacaoTransacao) override;
    bool PRE(double valor, const std::string& documentoVinculado, int moeda) override;
    void ExibirMensagemPinPad(const std::string& msgPinPad) override;
    std::unique_ptr<TOrviTEFDResp> NovaResposta() const override;

    // The prompt code and the accepted lengths of a customer datum typed on
    // the pin-pad ("F" CPF, "X" telephone, "J" CNPJ, or the code itself).
    static bool LimitesCDP(const std::string& entidade, int& codigo, int& minimo, int& maximo);

protected:
    // The library's answer: its result (PWINFO_RET), NSU (AUTEXTREF), authorisation
    // (AUTHCODE) and amount (TOTAMNT) read from the transaction's data.
    std::string FaltasDaAprovacao(double valor) override;

private:
    void FazerRequisicao(std::uint16_t operacao, const std::string& header, const TOrviTEFParametros* parametros,
                         int moeda, const std::string& documento, double valor);
    bool ExecutarTransacaoTEF();
    void DadosDaTransacaoToResp();
    void Finalizar(std::uint32_t status, const std::string& rede, const std::string& nsu,
                   const std::string& finalizacao);
    void AvaliarPendenteNaBiblioteca(std::uint32_t& status, const std::string& pszReqNum,
                                     const std::string& pszLocRef, const std::string& pszExtRef,
                                     const std::string& pszVirtMerch, const std::string& pszAuthSyst);

    std::unique_ptr<TOrviTEFPGWebAPI> fsPGWebAPI;
};

}  // namespace devices::tef
