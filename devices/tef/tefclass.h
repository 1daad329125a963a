#pragma once
// TOrviTEFDClass: the base of every payment client, with the whole
// request/response file exchange as virtual steps, the processing of
// responses, value checks and the recovery of an interrupted sale.
// TOrviTEFDClassTXT: the clients that use exactly that exchange.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devices/tef/tefresp.h"
#include "devices/tef/teftipos.h"

namespace devices::tef {

class TOrviTEFD;

class TOrviTEFDClass {
public:
    // Throws EOrviTEFDErro "TOrviTEFDClass deve ser criado por TOrviTEFD" without an owner.
    explicit TOrviTEFDClass(TOrviTEFD* owner);
    virtual ~TOrviTEFDClass();
    TOrviTEFDClass(const TOrviTEFDClass&) = delete;
    TOrviTEFDClass& operator=(const TOrviTEFDClass&) = delete;

    TOrviTEFD& Owner() const { return *fOwner; }

    // ---- settings ----
    std::string Name;
    std::string ArqLOG;
    bool LogDebug = false;
    bool Habilitado = false;
    bool AutoAtivarGP = true;
    int NumVias() const { return fNumVias; }
    virtual void SetNumVias(int value) { fNumVias = value; }
    int EsperaSTS = 7;
    const std::string& ArqTemp() const { return fArqTemp; }
    const std::string& ArqReq() const { return fArqReq; }
    const std::string& ArqSTS() const { return fArqSTS; }
    const std::string& ArqResp() const { return fArqResp; }
    const std::string& GPExeName() const { return fGPExeName; }
    void SetArqTemp(const std::string& v);
    void SetArqReq(const std::string& v);
    void SetArqSTS(const std::string& v);
    void SetArqResp(const std::string& v);
    void SetGPExeName(const std::string& v);

    TOrviTEFDTipo Tipo() const { return fTipo; }
    TOrviTEFDReq& Req() { return *fReq; }
    TOrviTEFDResp& Resp() { return *fResp; }
    bool Inicializado() const { return fInicializado; }
    bool AguardandoResposta() const { return fAguardandoResposta; }
    // True for the clients of the plain file exchange (TOrviTEFDClassTXT).
    virtual bool ClienteArquivo() const { return false; }

    // ---- the exchange ----
    virtual void IniciarRequisicao(const std::string& aHeader, int aID = 0);
    virtual void AdicionarIdentificacao() {}
    virtual void FinalizarRequisicao();
    virtual bool ConferirRespostaRequisicao();
    virtual void LerRespostaRequisicao();
    virtual void FinalizarResposta(bool apagarArqResp);
    virtual void CopiarResposta(std::string& arqBackup);
    virtual void ProcessarResposta();
    virtual bool ProcessarRespostaPagamento(const std::string& indiceFPG_ECF, double valor);
    // What the answer to a card payment lacks to be one ("" when whole): its result
    // read from a field actually present, the NSU, the authorisation and the amount.
    virtual std::string FaltasDaAprovacao(double valor);
    // An approval of a card payment lacking any of those is no payment: undone (NCN),
    // not recorded, and the operator reads why. True when so refused.
    bool RecusarAprovacaoIncompleta(double valor);
    virtual void VerificarRequisicaoIniciada();
    virtual void ImprimirRelatorio();
    virtual void ConfirmarPendentesBackup();
    // Only the copies of a closed coupon when `somenteCupomFechado` (one whose
    // closing was asked for counts when `impressoraLivre`). Copies to be undone
    // or of a cancelled coupon are never confirmed.
    void ConfirmarPendentesBackup(bool somenteCupomFechado, bool impressoraLivre = false);
    virtual void VerificarValorTransacao(double valor);
    virtual bool TransacaoDePagamento(const std::string& aHeader);
    virtual void Inicializar();
    virtual void DesInicializar();
    virtual void AtivarGP();
    virtual void VerificaAtivo();
    virtual void VerificarTransacoesPendentesClass(bool aVerificarCupom);
    virtual void CancelarTransacoesPendentesClass();
    // `manterCupomFechado`: a closed coupon's copies are left for the next start.
    void CancelarTransacoesPendentesClass(bool manterCupomFechado, bool impressoraLivre = false);
    virtual void ConfirmarTransacoesAnteriores();

    // ---- operations ----
    virtual void ATV();
    virtual bool ADM();
    virtual bool CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado = "",
                     int moeda = 0);
    virtual bool CDP(const std::string& entidadeCliente, std::string& resposta);
    virtual bool CHQ(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
                     const std::string& cmc7, char tipoPessoa, const std::string& documentoPessoa, TDateTime dataCheque,
                     const std::string& banco, const std::string& agencia, const std::string& agenciaDC,
                     const std::string& conta, const std::string& contaDC, const std::string& cheque,
                     const std::string& chequeDC, const std::string& compensacao);
    virtual void NCN();
    virtual void NCN(const std::string& rede, const std::string& nsu, const std::string& finalizacao, double valor,
                     const std::string& documentoVinculado);
    virtual void CNF();
    virtual void CNF(const std::string& rede, const std::string& nsu, const std::string& finalizacao,
                     const std::string& documentoVinculado);
    virtual bool CNC();
    virtual bool CNC(const std::string& rede, const std::string& nsu, TDateTime dataHoraTransacao, double valor,
                     const std::string& codigoAutorizacaoTransacao);
    virtual bool PRE(double valor, const std::string& documentoVinculado, int moeda);
    virtual void ExibirMensagemPinPad(const std::string& msgPinPad);

    // A new response of this client's response class.
    virtual std::unique_ptr<TOrviTEFDResp> NovaResposta() const;

    // ---- helpers ----
    void VerificaInicializado();
    // One log line (card data masked) to OnGravarLog or, when not handled, to ArqLOG.
    void GravaLog(const std::string& aString, bool traduz = false);
    // A new response of the class of the client of that kind.
    std::unique_ptr<TOrviTEFDResp> CriarResposta(TOrviTEFDTipo tipo) const;
    // The backup files of this client in PathBackup, in directory order.
    std::vector<std::string> ListarBackups() const;
    // First backup name "Orvi_<Name>_NNN.tef" that does not exist yet.
    std::string ProximoArquivoBackup() const;
    // Writes a response's content to its backup file, card data masked,
    // readable by the user only.
    static void GravarBackup(const TOrviTEFResp& resp, const std::string& arquivo);
    int IDSeq() const { return fpIDSeq; }
    // Confirms a response once: "confirmation due" on its backup copy before
    // the CNF goes, "sent" after; nothing when it was sent already.
    void ConfirmarResposta(TOrviTEFDResp& r);
    // At the start: each copy left with a CNF or NCN due is settled from the
    // exchange files the killed run left (sent: marked, or dropped for an NCN).
    void ResolverEnviosDevidos();

protected:
    // Waits for 'arquivo', calling OnAguardaResp with the seconds since the
    // start; asks the operator after EsperaResposta seconds. False when the
    // operator interrupted or gave up.
    bool AguardarArquivoResposta(const std::string& arquivo, const std::string& nomeEvento);
    void SetResp(std::unique_ptr<TOrviTEFDResp> resp);
    void SetTipo(TOrviTEFDTipo tipo) {
        fTipo = tipo;
        fResp->TipoGP = tipo;
    }
    // Kind, name and the default exchange files and program of a client.
    void Configurar(TOrviTEFDTipo tipo, const std::string& nome, const std::string& arqTemp, const std::string& arqReq,
                    const std::string& arqSTS, const std::string& arqResp, const std::string& gpExeName);
    // Starts the payment program through the owner.
    void IniciarPrograma(const std::vector<std::string>& args);
    void NotificarNCN(const std::string& rede, const std::string& nsu, double valor);
    // Registers an approved payment on the coupon with its order, asking
    // 'pergunta' on printer errors. When the operator gives up, the coupon
    // and the pending transactions are cancelled and the result is false.
    bool RegistrarPagamentoECF(const std::string& indiceFPG_ECF, double valor, TOrviTEFDResp& pendente, int ordem,
                               const std::string& pergunta, bool bloquearEntrada);
    // Counts a failed step of the recovery loops; after TentativasMaximas
    // asks the operator. True when they give up (the copies stay on disk).
    bool DesistirAposFalha(int& falhas, const std::string& erro, const std::string& acao);
    // Runs `envio` (the request `header` for `r`) with its "due" mark written on
    // r's copy first; skipped when an earlier attempt's request was taken.
    void EnviarComRegistro(TOrviTEFDResp& r, const std::string& header, const std::function<void()>& envio);
    // Whether the request `header` with that ID reached the payment program,
    // from the request files (false with no trace: it goes again).
    bool PedidoSaiu(const std::string& header, int id);
    // Whether a copy is of a coupon that closed (closing asked for and the printer free counts).
    static bool CopiaDeCupomFechado(const TOrviTEFDResp& r, bool impressoraLivre);

    TOrviTEFD* fOwner;
    std::unique_ptr<TOrviTEFDReq> fReq;
    std::unique_ptr<TOrviTEFDResp> fResp;
    TOrviTEFDTipo fTipo = gpNenhum;
    bool fInicializado = false;
    bool fAguardandoResposta = false;
    int fNumVias = 2;
    int fpIDSeq = 0;
    bool fSalvarBackup = true;
    // Called with the request's ID just before the request of that header is handed to the program.
    std::function<void(int)> fAntesDoEnvio;
    std::string fAntesDoEnvioHeader;
    std::string fArqTemp, fArqReq, fArqSTS, fArqResp, fGPExeName;
};

class TOrviTEFDClassTXT : public TOrviTEFDClass {
public:
    explicit TOrviTEFDClassTXT(TOrviTEFD* owner);
    bool ClienteArquivo() const override { return true; }
    std::unique_ptr<TOrviTEFDResp> NovaResposta() const override;
};

// Reads an environment variable of the current user (tests replace the
// reader; an empty function restores the process environment).
using TOrviTEFDLeitorAmbiente = std::function<std::string(const std::string& nome)>;
void DefinirLeitorAmbiente(TOrviTEFDLeitorAmbiente leitor);
std::string LerVariavelAmbiente(const std::string& nome);

}  // namespace devices::tef
