#pragma once
// The V&SPague client: one TCP connection to the payment program, text
// frames of named, quoted values, and a short conversation per operation
// (iniciar, executar with its collection dialogue, confirm or undo, finalizar).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devices/tef/clients/clientes.h"
#include "devices/tef/clients/tefsocket.h"

namespace devices::tef {

// ---- value routines of the frames ----

// "yyyy-mm-dd" for "D", "hh:nn:ss.zzz" for "H"/"T", both otherwise.
std::string FormatarDataHoraVS(const std::string& tipo, TDateTime dataHora);
// "yyyy-mm-dd[ hh:nn:ss.zzz]" or "dd/mm/yyyy"; 0 when unreadable.
TDateTime LerDataHoraVS(const std::string& texto);
// Trimmed, without one pair of quotes, escapes turned back (UTF-8 result).
std::string LerValorVS(const std::string& texto);
// A list value ("A";"B";"C") as its items.
std::vector<std::string> LerListaVS(const std::string& texto);

// One frame. Params hold name="value" with the bytes below 32 and from 128
// up escaped (Windows-1252 code points); text in and out is UTF-8.
class TOrviTEFDVeSPagueCmd {
public:
    std::vector<std::string> Params;
    bool IsColeta = false;

    void Clear();
    std::string Servico();
    void SetServico(const std::string& servico);
    std::int64_t Sequencial();
    void SetSequencial(std::int64_t valor);
    std::int64_t SequencialServico() const { return fsSequencialServico; }
    int Retorno();
    void SetRetorno(int valor);
    // The wire bytes (Windows-1252), lines ended by CR LF, no terminator.
    std::string FrameEnvio() const;
    void SetFrameEnvio(const std::string& bytes);

    void AddParamString(const std::string& nome, const std::string& texto);
    void AddParamInteger(const std::string& nome, std::int64_t valor);
    void AddParamDouble(const std::string& nome, double valor);
    void AddParamDateTime(const std::string& nome, TDateTime valor, const std::string& tipo = "");
    void AddParamStrings(const std::string& nome, const std::vector<std::string>& lista);
    bool TemParam(const std::string& nome) const { return Indice(nome) >= 0; }
    std::string GetParamString(const std::string& nome) const;
    std::int64_t GetParamInteger(const std::string& nome) const;
    double GetParamDouble(const std::string& nome) const;
    TDateTime GetParamDateTime(const std::string& nome) const;
    std::vector<std::string> GetParamStrings(const std::string& nome) const;
    // The value as it stands in Params (quotes and escapes kept).
    std::string ValorBruto(const std::string& nome) const;
    // Reading counts: how often the sequence was parsed (a cache check).
    int LeiturasSequencial() const { return fLeituras; }

private:
    int Indice(const std::string& nome) const;
    std::int64_t fsSequencial = 0;
    std::int64_t fsSequencialServico = 0;
    int fLeituras = 0;
};

// Number read the way the frames write them: "." or "," as decimal
// separator (all but the last one dropped), 0 when unreadable.
double LerNumeroVS(const std::string& texto);

class TOrviTEFDRespVeSPague : public TOrviTEFDResp {
public:
    bool TransacaoAprovada() const override { return true; }
    void GravaInformacao(const std::string& palavraChave, const std::string& informacao);
    void ConteudoToProperty() override;
};

using TOrviTEFDVeSPagueExibeMenu = std::function<void(const std::string& titulo, const std::vector<std::string>& opcoes,
                                                      const std::vector<std::string>& memo, int& itemSelecionado)>;
using TOrviTEFDVeSPagueObtemCampo = std::function<void(const std::string& titulo, const std::string& mascara, char tipo,
                                                       std::string& resposta, bool& digitado)>;

class TOrviTEFDVeSPague : public TOrviTEFDClassDireta {
public:
    explicit TOrviTEFDVeSPague(TOrviTEFD* owner);
    ~TOrviTEFDVeSPague() override;

    // 15 bytes: CR LF TAB TAB CR LF TAB TAB TAB CR LF TAB TAB CR LF TAB.
    static const std::string& Terminador();

    std::string Aplicacao, AplicacaoVersao, AplicacaoTela, Terminal;
    // The payment program's address. Only the machine itself unless a
    // setting names another host (the protocol carries no encryption).
    std::string EnderecoIP = "localhost";
    std::string Porta = "60906";
    int TimeOut() const { return fTimeOut; }
    // Raises "Valor mínimo deve ser 100" below 100 ms.
    void SetTimeOut(int ms);
    std::string GPExeParams;
    bool TemPendencias = false;
    std::string TransacaoCRT = "Cartao Vender";
    std::string TransacaoCHQ = "Cheque Consultar";
    std::string TransacaoCNC = "Administracao Cancelar";
    std::string TransacaoPendente = "Administracao Pendente";
    std::string TransacaoReImpressao = "Administracao Reimprimir";
    std::string TransacaoADM;
    std::string TransacaoOpcao;
    std::string TransacaoPix;
    std::string Estabelecimento, Loja, ComputadorNome, ComputadorEndereco;
    // Closing attempts before a conversation that never closes is given up.
    int TentativasFinalizar = 10;
    // Seconds an answer is waited for in all (0: no limit but the operator's
    // interruption). A silent program must not hold the checkout.
    int EsperaMaxima = 300;
    TOrviTEFDVeSPagueExibeMenu OnExibeMenu;
    TOrviTEFDVeSPagueObtemCampo OnObtemCampo;

    TOrviTEFSocket* Socket() { return fSocket.get(); }
    TOrviTEFDVeSPagueCmd ReqVS, RespVS;

    void SetNumVias(int) override { fNumVias = 2; }

    void Inicializar() override;
    void DesInicializar() override;
    void AtivarGP() override;
    void VerificaAtivo() override;
    void VerificarTransacoesPendentesClass(bool aVerificarCupom) override;
    void ATV() override;
    bool ADM() override;
    bool CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado = "",
             int moeda = 0) override;
    bool CHQ(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
             const std::string& cmc7, char tipoPessoa, const std::string& documentoPessoa, TDateTime dataCheque,
             const std::string& banco, const std::string& agencia, const std::string& agenciaDC,
             const std::string& conta, const std::string& contaDC, const std::string& cheque,
             const std::string& chequeDC, const std::string& compensacao) override;
    void CNF() override { TOrviTEFDClass::CNF(); }
    void CNF(const std::string& rede, const std::string& nsu, const std::string& finalizacao,
             const std::string& documentoVinculado) override;
    void NCN() override { TOrviTEFDClass::NCN(); }
    void NCN(const std::string& rede, const std::string& nsu, const std::string& finalizacao, double valor,
             const std::string& documentoVinculado) override;
    bool CNC() override;
    bool CNC(const std::string& rede, const std::string& nsu, TDateTime dataHoraTransacao, double valor,
             const std::string& codigoAutorizacaoTransacao) override;
    std::string ObtemDadosPinPad(const std::string& tipoDocumento);
    void FinalizarRequisicao() override;
    void ProcessarResposta() override;
    std::unique_ptr<TOrviTEFDResp> NovaResposta() const override;

protected:
    bool ExecutarTransacao(const std::string& header, double valor) override;
    // An approval is recorded over the copy written before its request left.
    void CopiarResposta(std::string& arqBackup) override;

private:
    int Conectar();
    int Desconectar();
    void IniciarSessao();
    void FinalizarSessao();
    int ExecutarTransacao(const std::string& transacao, const std::string& header, double valor,
                          const std::string& documentoVinculado, const std::vector<std::string>& dados);
    int ObterRetornoTransacao();
    void ColetarInformacoes();
    void EnviarFrame();
    void TransmitirComando();
    void TratarRetorno(int retorno);
    void EnviarInterrupcao(std::int64_t sequencia);
    void DesfazerTransacaoPendente(const std::string& nsu, double valor);
    void FinalizarDesfazimento() { FinalizarRequisicao(); }
    std::string Mensagem();
    std::string ErroSocket(const std::string& titulo, int codigo) const;
    void LogFrame(const std::string& marca, const std::string& bytes);
    std::vector<std::string> LinhasDaRequisicao();

    // The transaction's result never came (interrupted, time limit, broken
    // answer): the socket is closed, nothing is approved, and a copy is left
    // for the program to undo it.
    bool RecusarIncerta(const std::string& header, const std::string& transacao, double valor,
                        const std::string& documentoVinculado, const std::string& motivo);
    // What an approval lacks (result code, NSU, authorisation, amount); empty when whole.
    std::string FaltasDaAprovacao(double valor);
    // The refusal of a result frame that answers another request ("" when it is this one's).
    std::string RespostaDeOutra();
    void RecusarAprovacao(double valor, const std::string& texto);
    bool ProcessarPagamento(const std::string& indiceFPG_ECF, double valor);
    void ReconectarSePreciso();
    // "Request sent", durable before the payment's frame leaves: a copy marked
    // to be undone, which the next start settles with the program if this run
    // dies before the outcome is known. The approval is written over it.
    void GravarEnvio(const std::string& header, const std::string& transacao, double valor,
                     const std::string& documentoVinculado);
    // The outcome is known and settled here: the copy of the request goes.
    void ApagarEnvio();
    // The transaction's own lines of a response: header, sequence, document, amount, Finalizacao.
    void GravarTransacao(TOrviTEFArquivo& c, const std::string& header, const std::string& transacao,
                         std::int64_t seq, double valor, const std::string& documentoVinculado) const;

    std::unique_ptr<TOrviTEFSocket> fSocket;
    int fTimeOut = 1000;
    // The last exchange ended without an answer it can trust: the connection is dropped.
    bool fIncerta = false;
    bool fReconectar = false;
    std::int64_t fSequencialTransacao = 0;
    // The copy of the payment request in flight ("" when none); written again
    // before each send, as a resent request carries another sequence.
    std::string fArqEnvio;
    std::function<void()> fRegistrarEnvio, fAntesDoFrame;
    bool fRetornoPresente = false;
    bool fFinalizado = true;
    bool fCancelandoTransacao = false;
    // The answer being sent was typed by the operator: kept out of the log.
    bool fOcultarInformacao = false;
};

}  // namespace devices::tef
