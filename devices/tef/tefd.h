#pragma once
// TOrviTEFD: the card-payment component. It owns one client of each kind
// (in a fixed order), routes each operation to the current client, keeps
// the payment responses of the sale not yet confirmed, and reaches the
// fiscal printer and the screen only through the host's events.
//
// Waits poll with Dormir(EsperaSleep) and read the time from Relogio; a
// window host sets Dormir to sleep and process its events, tests set both
// to a simulated clock. Every wait and retry is bounded: EsperaResposta
// seconds for a payment client's answer, TentativasMaximas failures of one
// step, after which the operator chooses between trying again and giving up.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devices/tef/tefclass.h"
#include "devices/tef/tefresp.h"
#include "devices/tef/teftipos.h"

namespace devices::tef {

class TOrviTEFDPayGo;
class TOrviTEFDPayGoWeb;
class TOrviTEFDDial;
class TOrviTEFDAuttar;
class TOrviTEFDDisc;
class TOrviTEFDHiper;
class TOrviTEFDCliSiTef;
class TOrviTEFDVeSPague;
class TOrviTEFDGpu;
class TOrviTEFDBanese;
class TOrviTEFDGoodCard;
class TOrviTEFDFoxWin;
class TOrviTEFDCliDTEF;
class TOrviTEFDPetroCard;
class TOrviTEFDCrediShop;
class TOrviTEFDTicketCar;
class TOrviTEFDConvCard;
class TOrviTEFDCappta;
class TOrviTEFDCliSitefModular;
class TOrviTEFDDirecao;
class TOrviTEFDDialScopeGetcard;
class TOrviTEFDElgin;

// Application identification sent by the clients that add it to requests.
class TOrviTEFDIdentificacao {
public:
    const std::string& NomeAplicacao() const { return fNomeAplicacao; }
    const std::string& VersaoAplicacao() const { return fVersaoAplicacao; }
    const std::string& SoftwareHouse() const { return fSoftwareHouse; }
    const std::string& RazaoSocial() const { return fRazaoSocial; }
    const std::string& RegistroCertificacao() const { return fRegistroCertificacao; }
    void SetNomeAplicacao(const std::string& v);
    void SetVersaoAplicacao(const std::string& v);
    void SetSoftwareHouse(const std::string& v);
    void SetRazaoSocial(const std::string& v);
    void SetRegistroCertificacao(const std::string& v);

private:
    std::string fNomeAplicacao, fVersaoAplicacao, fSoftwareHouse, fRazaoSocial, fRegistroCertificacao;
};

// Host events.
using TOrviTEFDAguardaResp = std::function<void(const std::string& arquivo, int segundosTimeOut, bool& interromper)>;
using TOrviTEFDExibeMsg = std::function<void(TOrviTEFDOperacaoMensagem operacao, const std::string& mensagem, int& modalResult)>;
using TOrviTEFDExibeQRCode = std::function<void(const std::string& dados)>;
using TOrviTEFDBloqueiaMouseTeclado = std::function<void(bool bloqueia, bool& tratado)>;
using TOrviTEFDTratado = std::function<void(bool& tratado)>;
using TOrviTEFDComandaECF = std::function<void(TOrviTEFDOperacaoECF operacao, TOrviTEFDResp& resp, int& retornoECF)>;
using TOrviTEFDComandaECFSubtotaliza = std::function<void(double descAcre, int& retornoECF)>;
using TOrviTEFDComandaECFPagamento = std::function<void(const std::string& indiceECF, double valor, int& retornoECF)>;
using TOrviTEFDComandaECFAbreVinculado =
    std::function<void(const std::string& coo, const std::string& indiceECF, double valor, int& retornoECF)>;
using TOrviTEFDComandaECFImprimeVia = std::function<void(TOrviTEFDTipoRelatorio tipoRelatorio, int via,
                                                         const std::vector<std::string>& imagemComprovante, int& retornoECF)>;
using TOrviTEFDInfoECFEvento = std::function<void(TOrviTEFDInfoECF operacao, std::string& retornoECF)>;
using TOrviTEFDAntesFinalizarRequisicao = std::function<void(TOrviTEFDReq& req)>;
using TOrviTEFDRespostasPendentesEvento = std::function<void(TOrviTEFDRespostasPendentes& respostasPendentes)>;
using TOrviTEFDAntesCancelarTransacao = std::function<void(TOrviTEFDResp& respostaPendente)>;
using TOrviTEFDMudaEstadoReq = std::function<void(TOrviTEFDReqEstado estadoReq)>;
using TOrviTEFDMudaEstadoResp = std::function<void(TOrviTEFDRespEstado estadoResp)>;
using TOrviTEFDGravarLog = std::function<void(TOrviTEFDTipo gp, const std::string& logLine, bool& tratado)>;
// Starts a program without waiting (the payment program of a client).
using TOrviTEFDIniciarPrograma = std::function<void(const std::string& exe, const std::vector<std::string>& args)>;

// One payment group of the coupon: a payment form and its order.
struct TOrviTEFDGrupoRespostasPendentes {
    std::string IndiceFPG_ECF;
    int OrdemPagamento = 0;
    double Total = 0;
};
using TOrviTEFDArrayGrupoRespostasPendentes = std::vector<TOrviTEFDGrupoRespostasPendentes>;

inline constexpr double kValorNaoConvertido = -98787158;

class TOrviTEFD {
public:
    TOrviTEFD();
    ~TOrviTEFD();
    TOrviTEFD(const TOrviTEFD&) = delete;
    TOrviTEFD& operator=(const TOrviTEFD&) = delete;

    // ---- settings ----
    TOrviTEFDIdentificacao Identificacao;
    bool MultiplosCartoes() const { return fMultiplosCartoes; }
    void SetMultiplosCartoes(bool v);
    int NumeroMaximoCartoes() const { return fNumeroMaximoCartoes; }
    void SetNumeroMaximoCartoes(int v) { fNumeroMaximoCartoes = v < 0 ? 0 : v; }
    bool AutoAtivarGP() const { return fAutoAtivarGP; }
    void SetAutoAtivarGP(bool v);
    bool ExibirMsgAutenticacao = true;
    bool AutoEfetuarPagamento() const { return fAutoEfetuarPagamento; }
    void SetAutoEfetuarPagamento(bool v);
    bool AutoFinalizarCupom() const { return fAutoFinalizarCupom; }
    void SetAutoFinalizarCupom(bool v);
    int NumVias() const { return fNumVias; }
    void SetNumVias(int v);
    bool ImprimirViaClienteReduzida = false;
    int EsperaSTS() const { return fEsperaSTS; }
    void SetEsperaSTS(int v);
    int EsperaSleep() const { return fEsperaSleep; }
    void SetEsperaSleep(int v);
    int EsperaMinimaMensagemFinal = 5;
    // Program folder + "TEF" when empty.
    std::string PathBackup() const;
    void SetPathBackup(const std::string& v);
    const std::string& ArqLOG() const { return fArqLOG; }
    void SetArqLOG(const std::string& v);
    bool CHQEmGerencial = false;
    double TrocoMaximo = 0;
    bool SuportaSaque = true;
    bool SuportaDesconto = true;
    bool ConfirmarAntesDosComprovantes = false;
    // Seconds a payment client may take to answer before the operator is
    // asked whether to keep waiting.
    int EsperaResposta = 300;
    // Failures of one confirmation, cancellation, deletion or printer query
    // before the operator is asked whether to go on.
    int TentativasMaximas = 3;
    // Backup copies that could not be resolved are moved here (PathBackup +
    // "NaoResolvidas" when empty) and listed; they are never deleted.
    std::string PathNaoResolvidas() const;
    void SetPathNaoResolvidas(const std::string& v) { fPathNaoResolvidas = v; }

    // ---- injectable time and program start ----
    std::function<TDateTime()> Relogio;
    std::function<void(int ms)> Dormir;
    TOrviTEFDIniciarPrograma IniciarPrograma;

    // ---- events ----
    TOrviTEFDAguardaResp OnAguardaResp;
    TOrviTEFDExibeMsg OnExibeMsg;
    TOrviTEFDExibeQRCode OnExibeQRCode;
    TOrviTEFDBloqueiaMouseTeclado OnBloqueiaMouseTeclado;
    TOrviTEFDTratado OnRestauraFocoAplicacao;
    TOrviTEFDTratado OnLimpaTeclado;
    TOrviTEFDComandaECF OnComandaECF;
    TOrviTEFDComandaECFSubtotaliza OnComandaECFSubtotaliza;
    TOrviTEFDComandaECFPagamento OnComandaECFPagamento;
    TOrviTEFDComandaECFAbreVinculado OnComandaECFAbreVinculado;
    TOrviTEFDComandaECFImprimeVia OnComandaECFImprimeVia;
    TOrviTEFDInfoECFEvento OnInfoECF;
    TOrviTEFDAntesFinalizarRequisicao OnAntesFinalizarRequisicao;
    TOrviTEFDRespostasPendentesEvento OnDepoisConfirmarTransacoes;
    TOrviTEFDAntesCancelarTransacao OnAntesCancelarTransacao;
    TOrviTEFDRespostasPendentesEvento OnDepoisCancelarTransacoes;
    TOrviTEFDMudaEstadoReq OnMudaEstadoReq;
    TOrviTEFDMudaEstadoResp OnMudaEstadoResp;
    TOrviTEFDGravarLog OnGravarLog;

    // ---- state ----
    TOrviTEFDTipo GPAtual() const { return fGPAtual; }
    void SetGPAtual(TOrviTEFDTipo v);
    bool TecladoBloqueado() const { return fTecladoBloqueado; }
    bool AguardandoResposta() const { return fTEF->AguardandoResposta(); }
    TOrviTEFDClass& TEF() { return *fTEF; }
    TOrviTEFDReq& Req() { return fTEF->Req(); }
    TOrviTEFDResp& Resp() { return fTEF->Resp(); }
    TOrviTEFDRespostasPendentes& RespostasPendentes() { return fRespostasPendentes; }
    std::string ArqTemp() const { return fTEF->ArqTemp(); }
    std::string ArqReq() const { return fTEF->ArqReq(); }
    std::string ArqSTS() const { return fTEF->ArqSTS(); }
    std::string ArqResp() const { return fTEF->ArqResp(); }
    std::string GPExeName() const { return fTEF->GPExeName(); }
    TOrviTEFDReqEstado EstadoReq() const { return fEstadoReq; }
    void SetEstadoReq(TOrviTEFDReqEstado v);
    TOrviTEFDRespEstado EstadoResp() const { return fEstadoResp; }
    void SetEstadoResp(TOrviTEFDRespEstado v);

    // ---- clients ----
    const std::vector<std::unique_ptr<TOrviTEFDClass>>& Clientes() const { return fClientes; }
    // The client of a kind (none for gpNenhum).
    TOrviTEFDClass* Cliente(TOrviTEFDTipo tipo) const;
    TOrviTEFDPayGo& TEFPayGo();
    TOrviTEFDPayGoWeb& TEFPayGoWeb();
    TOrviTEFDDial& TEFDial();
    TOrviTEFDAuttar& TEFAuttar();
    TOrviTEFDDisc& TEFDisc();
    TOrviTEFDHiper& TEFHiper();
    TOrviTEFDCliSiTef& TEFCliSiTef();
    TOrviTEFDVeSPague& TEFVeSPague();
    TOrviTEFDGpu& TEFGPU();
    TOrviTEFDBanese& TEFBanese();
    TOrviTEFDGoodCard& TEFGood();
    TOrviTEFDFoxWin& TEFFoxWin();
    TOrviTEFDCliDTEF& TEFCliDTEF();
    TOrviTEFDPetroCard& TEFPetrocard();
    TOrviTEFDCrediShop& TEFCrediShop();
    TOrviTEFDTicketCar& TEFTicketCar();
    TOrviTEFDConvCard& TEFConvCard();
    TOrviTEFDCappta& TEFCappta();
    TOrviTEFDCliSitefModular& TEFCliSiTefModular();
    TOrviTEFDDirecao& TEFDirecao();
    TOrviTEFDDialScopeGetcard& TEFDialScopeGetcard();
    TOrviTEFDElgin& TEFElgin();

    // ---- operations ----
    void Inicializar(TOrviTEFDTipo gp = gpNenhum);
    void DesInicializar(TOrviTEFDTipo gp = gpNenhum);
    bool Inicializado(TOrviTEFDTipo gp = gpNenhum);
    void AtivarGP(TOrviTEFDTipo gp = gpNenhum);
    void ATV(TOrviTEFDTipo gp = gpNenhum);
    bool ADM(TOrviTEFDTipo gp = gpNenhum);
    bool CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado = "", int moeda = 0);
    bool CHQ(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado = "",
             const std::string& cmc7 = "", char tipoPessoa = ' ', const std::string& documentoPessoa = "",
             TDateTime dataCheque = 0, const std::string& banco = "", const std::string& agencia = "",
             const std::string& agenciaDC = "", const std::string& conta = "", const std::string& contaDC = "",
             const std::string& cheque = "", const std::string& chequeDC = "", const std::string& compensacao = "");
    bool CNC(const std::string& rede, const std::string& nsu, TDateTime dataHoraTransacao, double valor,
             const std::string& codigoAutorizacaoTransacao = "");
    void CNF(const std::string& rede, const std::string& nsu, const std::string& finalizacao,
             const std::string& documentoVinculado = "");
    void NCN(const std::string& rede, const std::string& nsu, const std::string& finalizacao, double valor = 0,
             const std::string& documentoVinculado = "");
    bool PRE(double valor, const std::string& documentoVinculado = "", int moeda = 0);
    bool CDP(const std::string& entidadeCliente, std::string& resposta);
    void ExibirMensagemPinPad(const std::string& msgPinPad);

    // Coupon closing and receipts of the pending responses.
    void CancelarTransacoesPendentes();
    void ConfirmarTransacoesPendentes(bool apagarRespostasPendentes = true);
    void ImprimirTransacoesPendentes();
    void ApagarRespostasPendentes();
    void FinalizarCupom(bool desbloquearMouseTecladoNoTermino = true);
    void AgruparRespostasPendentes(TOrviTEFDArrayGrupoRespostasPendentes& grupo);

    // Printer values and commands through the host.
    char EstadoECF();
    std::string InfoECFAsString(TOrviTEFDInfoECF operacao);
    double InfoECFAsDouble(TOrviTEFDInfoECF operacao, double defaultValue = 0);
    int DoExibeMsg(TOrviTEFDOperacaoMensagem operacao, const std::string& mensagem, bool manterTempoMinimo = false);
    void DoExibeQRCode(const std::string& dados);
    int ComandarECF(TOrviTEFDOperacaoECF operacao);
    void ECFSubtotaliza(double descAcres);
    void ECFPagamento(const std::string& indice, double valor);
    void ECFAbreVinculado(const std::string& coo, const std::string& indice, double valor);
    void ECFImprimeVia(TOrviTEFDTipoRelatorio tipoRelatorio, int via, const std::vector<std::string>& imagemComprovante);
    void BloquearMouseTeclado(bool bloqueia = true);
    void LimparTeclado();
    void RestaurarFocoAplicacao();
    void AguardarTempoMinimoDeExibicao(TDateTime inicio);

    // ---- helpers the clients share ----
    TDateTime Agora() const { return Relogio(); }
    void Esperar(int ms) { Dormir(ms); }
    // Seconds (with fractions) from 'inicio' to now.
    double SegundosDesde(TDateTime inicio) const;
    // Runs 'passo' until it succeeds; after TentativasMaximas failures in a
    // row asks 'pergunta' (opmYesNo); false when the operator gives up.
    bool TentarAteDesistir(const std::function<void()>& passo, const std::string& pergunta);
    // Moves an unresolved backup copy aside, logs and lists it.
    std::string MoverParaNaoResolvidas(const std::string& arqBackup);
    std::vector<std::string> TransacoesNaoResolvidas() const;
    // Number of receipt copies of one response.
    int NumeroVias(const TOrviTEFDResp& resp);

private:
    void VerificarEventos(TOrviTEFDTipo gp);
    void ImprimirComprovantesResposta(TOrviTEFDResp& resp, bool ultimaResposta, bool& mensagensExibidas,
                                      TOrviTEFDTipoRelatorio tipo, const std::function<void()>& abrir,
                                      std::string& autenticacao, bool restamRespostas);
    bool TentarFinalizarCupom();
    void LevarECFParaLivre(bool finalizarCupom);

    std::vector<std::unique_ptr<TOrviTEFDClass>> fClientes;
    TOrviTEFDClass* fTEF = nullptr;
    TOrviTEFDTipo fGPAtual = gpNenhum;
    TOrviTEFDRespostasPendentes fRespostasPendentes;
    bool fMultiplosCartoes = false;
    int fNumeroMaximoCartoes = 0;
    bool fAutoAtivarGP = true;
    bool fAutoEfetuarPagamento = false;
    bool fAutoFinalizarCupom = true;
    int fNumVias = 2;
    int fEsperaSTS = 7;
    int fEsperaSleep = 250;
    std::string fPathBackup;
    std::string fPathNaoResolvidas;
    std::string fArqLOG;
    bool fTecladoBloqueado = false;
    TOrviTEFDReqEstado fEstadoReq = reqNenhum;
    TOrviTEFDRespEstado fEstadoResp = respNenhum;
    TDateTime fTempoInicialMensagemOperador = 0;
    TDateTime fTempoInicialMensagemCliente = 0;
};

// "dir\name" or "dir/name", as the folder is written.
std::string JuntarCaminho(const std::string& pasta, const std::string& nome);

}  // namespace devices::tef
