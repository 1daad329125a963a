/*
 * Front object of a card-payment module: it owns one client object per payment provider, keeps one
 * of them current in fTEF and forwards the payment operations to it. Host callbacks do the
 * printing, messages, keyboard blocking and printer queries, and their results are turned into
 * return values or exceptions. The pending answers in fRespostasPendentes are shared by the
 * settings, which refuse some changes while any exist, and by the coupon commands, which mark them
 * before the printer acts. Inicializar checks the required callbacks and the backup folder before
 * it starts a client. Retry loops end by asking the operator, not by running for ever.
 */
#include "devices/tef/tefd.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/sys/process.h>
#include <platform/util/text.h>

#include "devices/tef/clients/clientes.h"
#include "devices/tef/clients/clisitef.h"
#include "devices/tef/clients/paygoweb.h"
#include "devices/tef/clients/vespague.h"
#include "devices/tef/teferros.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

// Default for the Dormir hook; it blocks the calling thread for the given milliseconds.
void DormirReal(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Default for the IniciarPrograma hook. It returns as soon as the program has started and does not
// wait for it to end. The waiting thread is detached and may outlive this call, so it takes the
// pid by value and not a reference to r.
void IniciarProgramaReal(const std::string& exe, const std::vector<std::string>& args) {
    const sys::ProcessResult r = sys::StartProcess(CaminhoLocal(exe), args, false);
    // Reap the child when it ends; nobody waits for it.
    std::thread([pid = r.pid] { sys::WaitProcess(pid); }).detach();
}

// Looks a client up by its type code and casts it to its concrete class without a runtime check.
// It relies on the constructor having registered a client for the code and on that client really
// being a T, so each accessor below must pair class and code correctly.
template <class T>
T& Tipado(TOrviTEFD& tef, TOrviTEFDTipo tipo) {
    return static_cast<T&>(*tef.Cliente(tipo));
}

}  // namespace

// Joins folder and file name with the separator the folder itself uses, not that of the running
// system. A backslash anywhere or a colon in second place selects the Windows style: "C:" and
// "a.tef" give "C:\a.tef", while "/tef" and "a.tef" give "/tef/a.tef".
std::string JuntarCaminho(const std::string& pasta, const std::string& nome) {
    const bool windows = pasta.find('\\') != std::string::npos || (pasta.size() >= 2 && pasta[1] == ':');
    const char sep = windows ? '\\' : '/';
    // A folder that already ends in either separator gets no second one, so "C:/" plus "a.tef"
    // stays "C:/a.tef".
    if (!pasta.empty() && (pasta.back() == '\\' || pasta.back() == '/')) return pasta + nome;
    return pasta + sep + nome;
}

// ---- identification ----

void TOrviTEFDIdentificacao::SetNomeAplicacao(const std::string& v) { fNomeAplicacao = util::Trim(v); }
void TOrviTEFDIdentificacao::SetVersaoAplicacao(const std::string& v) { fVersaoAplicacao = util::Trim(v); }
void TOrviTEFDIdentificacao::SetSoftwareHouse(const std::string& v) { fSoftwareHouse = util::Trim(v); }
void TOrviTEFDIdentificacao::SetRazaoSocial(const std::string& v) { fRazaoSocial = util::Trim(v); }
void TOrviTEFDIdentificacao::SetRegistroCertificacao(const std::string& v) { fRegistroCertificacao = util::Trim(v); }

// ---- creation ----

TOrviTEFD::TOrviTEFD() : Relogio([] { return sys::Now(); }), Dormir(DormirReal), IniciarPrograma(IniciarProgramaReal) {
    // The registration order is also the order in which the loops over all clients start, stop and
    // activate them. Each client receives this object while it is still being constructed.
    fClientes.push_back(std::make_unique<TOrviTEFDPayGo>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDPayGoWeb>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDDial>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDAuttar>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDDisc>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDHiper>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDCliSiTef>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDVeSPague>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDGpu>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDBanese>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDGoodCard>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDFoxWin>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDCliDTEF>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDPetroCard>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDCrediShop>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDTicketCar>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDConvCard>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDCappta>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDCliSitefModular>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDDirecao>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDDialScopeGetcard>(this));
    fClientes.push_back(std::make_unique<TOrviTEFDElgin>(this));
    // Selecting a client here makes fTEF point to one from the start; the operations and the
    // logging below dereference it without a check.
    SetGPAtual(gpPayGo);
}

// fClientes owns the clients, so pointers and references handed out by Cliente and the typed
// accessors end with this object.
TOrviTEFD::~TOrviTEFD() = default;

// Linear search by type code. The result is null when no registered client reports that code, and
// the pointer stays owned by fClientes.
TOrviTEFDClass* TOrviTEFD::Cliente(TOrviTEFDTipo tipo) const {
    for (const auto& c : fClientes)
        if (c->Tipo() == tipo) return c.get();
    return nullptr;
}

TOrviTEFDPayGo& TOrviTEFD::TEFPayGo() { return Tipado<TOrviTEFDPayGo>(*this, gpPayGo); }
TOrviTEFDPayGoWeb& TOrviTEFD::TEFPayGoWeb() { return Tipado<TOrviTEFDPayGoWeb>(*this, gpPayGoWeb); }
TOrviTEFDDial& TOrviTEFD::TEFDial() { return Tipado<TOrviTEFDDial>(*this, gpTefDial); }
TOrviTEFDAuttar& TOrviTEFD::TEFAuttar() { return Tipado<TOrviTEFDAuttar>(*this, gpTefAuttar); }
TOrviTEFDDisc& TOrviTEFD::TEFDisc() { return Tipado<TOrviTEFDDisc>(*this, gpTefDisc); }
TOrviTEFDHiper& TOrviTEFD::TEFHiper() { return Tipado<TOrviTEFDHiper>(*this, gpHiperTef); }
TOrviTEFDCliSiTef& TOrviTEFD::TEFCliSiTef() { return Tipado<TOrviTEFDCliSiTef>(*this, gpCliSiTef); }
TOrviTEFDVeSPague& TOrviTEFD::TEFVeSPague() { return Tipado<TOrviTEFDVeSPague>(*this, gpVeSPague); }
TOrviTEFDGpu& TOrviTEFD::TEFGPU() { return Tipado<TOrviTEFDGpu>(*this, gpTefGpu); }
TOrviTEFDBanese& TOrviTEFD::TEFBanese() { return Tipado<TOrviTEFDBanese>(*this, gpBanese); }
TOrviTEFDGoodCard& TOrviTEFD::TEFGood() { return Tipado<TOrviTEFDGoodCard>(*this, gpGoodCard); }
TOrviTEFDFoxWin& TOrviTEFD::TEFFoxWin() { return Tipado<TOrviTEFDFoxWin>(*this, gpFoxWin); }
TOrviTEFDCliDTEF& TOrviTEFD::TEFCliDTEF() { return Tipado<TOrviTEFDCliDTEF>(*this, gpCliDTEF); }
TOrviTEFDPetroCard& TOrviTEFD::TEFPetrocard() { return Tipado<TOrviTEFDPetroCard>(*this, gpPetrocard); }
TOrviTEFDCrediShop& TOrviTEFD::TEFCrediShop() { return Tipado<TOrviTEFDCrediShop>(*this, gpCrediShop); }
TOrviTEFDTicketCar& TOrviTEFD::TEFTicketCar() { return Tipado<TOrviTEFDTicketCar>(*this, gpTicketCar); }
TOrviTEFDConvCard& TOrviTEFD::TEFConvCard() { return Tipado<TOrviTEFDConvCard>(*this, gpConvCard); }
TOrviTEFDCappta& TOrviTEFD::TEFCappta() { return Tipado<TOrviTEFDCappta>(*this, gpCappta); }
TOrviTEFDCliSitefModular& TOrviTEFD::TEFCliSiTefModular() { return Tipado<TOrviTEFDCliSitefModular>(*this, gpCliSiTefModular); }
TOrviTEFDDirecao& TOrviTEFD::TEFDirecao() { return Tipado<TOrviTEFDDirecao>(*this, gpTefDirecao); }
TOrviTEFDDialScopeGetcard& TOrviTEFD::TEFDialScopeGetcard() {
    return Tipado<TOrviTEFDDialScopeGetcard>(*this, gpTefDialScopeGetcard);
}
TOrviTEFDElgin& TOrviTEFD::TEFElgin() { return Tipado<TOrviTEFDElgin>(*this, gpTefElgin); }

// Makes a client current for the operations that follow. The test on fTEF lets the first selection
// through even if fGPAtual already holds the same value, because the pointer must still be set.
void TOrviTEFD::SetGPAtual(TOrviTEFDTipo v) {
    if (v == fGPAtual && fTEF) return;
    // gpNenhum changes the recorded type only; fTEF keeps the previous client, so forwarded calls
    // still have a target.
    if (v != gpNenhum) fTEF = Cliente(v);
    fGPAtual = v;
}

// ---- settings ----

namespace {
// Guards settings that must stay the same while answers are pending. Assigning the value already
// in force is accepted even then, because mudou is false.
void RecusarComPendentes(const TOrviTEFDRespostasPendentes& p, bool mudou, const char* nome) {
    if (mudou && !p.Vazia())
        throw EOrviTEFDErro(std::string("Existem Respostas Pendentes. Não é possível alterar \"") + nome + "\"");
}
}  // namespace

void TOrviTEFD::SetMultiplosCartoes(bool v) {
    RecusarComPendentes(fRespostasPendentes, v != fMultiplosCartoes, "MultiplosCartoes");
    fMultiplosCartoes = v;
}

void TOrviTEFD::SetAutoEfetuarPagamento(bool v) {
    RecusarComPendentes(fRespostasPendentes, v != fAutoEfetuarPagamento, "AutoEfetuarPagamento");
    fAutoEfetuarPagamento = v;
}

void TOrviTEFD::SetAutoFinalizarCupom(bool v) {
    RecusarComPendentes(fRespostasPendentes, v != fAutoFinalizarCupom, "AutoFinalizarCupom");
    fAutoFinalizarCupom = v;
}

// Overwrites the flag in each client, including those set individually, unlike the number of
// copies and the log file below.
void TOrviTEFD::SetAutoAtivarGP(bool v) {
    fAutoAtivarGP = v;
    for (auto& c : fClientes) c->AutoAtivarGP = v;
}

// Clients that still hold the old common value follow the change, while those with a value of
// their own keep it. With a common value of 2, a client set to 1 stays at 1 when this is called
// with 3, and the others move to 3.
void TOrviTEFD::SetNumVias(int v) {
    for (auto& c : fClientes)
        if (c->NumVias() == fNumVias) c->SetNumVias(v);
    // Must come after the loop, which compares each client with the old common value.
    fNumVias = v;
}

// Follows the same rule as the number of copies, but touches only the clients that report
// themselves as file based.
void TOrviTEFD::SetEsperaSTS(int v) {
    for (auto& c : fClientes)
        if (c->ClienteArquivo() && c->EsperaSTS == fEsperaSTS) c->EsperaSTS = v;
    fEsperaSTS = v;
}

// A client given its own log file keeps it; those sharing the old common name move to the new one.
void TOrviTEFD::SetArqLOG(const std::string& v) {
    for (auto& c : fClientes)
        if (c->ArqLOG == fArqLOG) c->ArqLOG = v;
    fArqLOG = v;
}

// Accepts 10 to 500 inclusive, and an out-of-range value throws and leaves the old one in place.
// This is the pause passed to Esperar in the polling and retry loops, so the lower limit keeps
// them from spinning.
void TOrviTEFD::SetEsperaSleep(int v) {
    if (v == fEsperaSleep) return;
    if (v < 10) throw EOrviTEFDErro("Valor mínimo de EsperaSleep deve ser: 10");
    if (v > 500) throw EOrviTEFDErro("Valor máximo de EsperaSleep deve ser: 500");
    fEsperaSleep = v;
}

// The default is worked out at each call and not stored, so fPathBackup stays empty until a folder
// is set. No separator is added between the program folder and "TEF".
std::string TOrviTEFD::PathBackup() const { return fPathBackup.empty() ? sys::ProgramFolder() + "TEF" : fPathBackup; }

// Normalises before comparing: blanks are trimmed and one trailing separator is dropped, so
// "/tef/" counts as the same folder as "/tef" and is accepted even while the current client is
// initialised. An empty value restores the default folder.
void TOrviTEFD::SetPathBackup(const std::string& v) {
    std::string novo = util::Trim(v);
    if (!novo.empty() && (novo.back() == '\\' || novo.back() == '/')) novo.pop_back();
    if (novo == fPathBackup) return;
    if (fTEF && fTEF->Inicializado())
        throw EOrviTEFDErro("PathBackup não pode ser modificado com o OrviTEFD Inicializado");
    fPathBackup = novo;
}

// Without a folder of its own this follows PathBackup, so changing the backup folder also moves
// the place where unresolved copies are put and looked for.
std::string TOrviTEFD::PathNaoResolvidas() const {
    return fPathNaoResolvidas.empty() ? JuntarCaminho(PathBackup(), "NaoResolvidas") : fPathNaoResolvidas;
}

// The handler runs only on a real change and after the field is updated, so a handler that reads
// the state back sees the new value.
void TOrviTEFD::SetEstadoReq(TOrviTEFDReqEstado v) {
    if (v == fEstadoReq) return;
    fEstadoReq = v;
    if (OnMudaEstadoReq) OnMudaEstadoReq(v);
}

void TOrviTEFD::SetEstadoResp(TOrviTEFDRespEstado v) {
    if (v == fEstadoResp) return;
    fEstadoResp = v;
    if (OnMudaEstadoResp) OnMudaEstadoResp(v);
}

// ---- initialisation ----

void TOrviTEFD::VerificarEventos(TOrviTEFDTipo gp) {
    // Throws, so the first missing handler in the order below is the one reported.
    auto falta = [](const char* nome) { throw EOrviTEFDErro(std::string("Evento \"") + nome + "\" não programado"); };
    if (!OnExibeMsg) falta("OnExibeMsg");
    if (!OnComandaECF) falta("OnComandaECF");
    // The waiting handler is required only when gpCliSiTef is named explicitly; starting all
    // enabled clients with gpNenhum does not ask for it.
    if (!OnAguardaResp && gp == gpCliSiTef) falta("OnAguardaResp");
    if (!OnComandaECFAbreVinculado) falta("OnComandaECFAbreVinculado");
    if (!OnComandaECFImprimeVia) falta("OnComandaECFImprimeVia");
    if (!OnInfoECF) falta("OnInfoECF");
}

// With a type given, selects and starts that client and enables it. With gpNenhum, starts the
// clients already enabled and leaves the current selection alone.
void TOrviTEFD::Inicializar(TOrviTEFDTipo gp) {
    VerificarEventos(gp);
    const std::string pasta = PathBackup();
    const std::string local = CaminhoLocal(pasta);
    // The folder is tested again after the attempt to create it, so a failed creation stops here,
    // before a client is started. The message shows the configured path, not the local one.
    if (!sys::DirectoryExists(local)) sys::ForceDirectories(local);
    if (!sys::DirectoryExists(local)) throw EOrviTEFDErro("Diretório de Backup não existente:\r\n" + pasta);

    // Undoes a start that failed halfway and then passes the original exception on, so the caller
    // still sees the real cause.
    auto inicializarUm = [](TOrviTEFDClass& c) {
        try {
            c.Inicializar();
        } catch (...) {
            c.DesInicializar();
            throw;
        }
    };
    if (gp != gpNenhum) {
        SetGPAtual(gp);
        inicializarUm(*fTEF);
        // Set only after a successful start. If the start throws, the flag keeps its earlier
        // value, although the client has already become the current one.
        fTEF->Habilitado = true;
        return;
    }
    // One client failing does not keep the rest from starting. The messages are gathered and
    // thrown together after the loop, so an exception from here can still leave some clients
    // initialised and usable.
    std::string erros;
    for (auto& c : fClientes) {
        if (!c->Habilitado) continue;
        try {
            inicializarUm(*c);
        } catch (const std::exception& e) {
            erros += std::string(e.what()) + "\r\n";
        }
    }
    if (!erros.empty()) throw EOrviTEFDErro(erros);
}

// Naming a client also makes it the current one, even though it is being shut down.
void TOrviTEFD::DesInicializar(TOrviTEFDTipo gp) {
    if (gp != gpNenhum) {
        SetGPAtual(gp);
        fTEF->DesInicializar();
        return;
    }
    for (auto& c : fClientes)
        if (c->Habilitado) c->DesInicializar();
}

// Not a pure query: passing a type switches the current client, and later operations go to it.
bool TOrviTEFD::Inicializado(TOrviTEFDTipo gp) {
    if (gp != gpNenhum) SetGPAtual(gp);
    return fTEF->Inicializado();
}

void TOrviTEFD::AtivarGP(TOrviTEFDTipo gp) {
    if (gp != gpNenhum) {
        SetGPAtual(gp);
        fTEF->AtivarGP();
        return;
    }
    for (auto& c : fClientes)
        if (c->Habilitado) c->AtivarGP();
}

// ---- operations: forwarded to the current client ----

void TOrviTEFD::ATV(TOrviTEFDTipo gp) {
    if (gp != gpNenhum) SetGPAtual(gp);
    fTEF->ATV();
}

// The type given here stays selected, so a following CRT or CNC, which take no type, go to the
// same client.
bool TOrviTEFD::ADM(TOrviTEFDTipo gp) {
    if (gp != gpNenhum) SetGPAtual(gp);
    return fTEF->ADM();
}

// Goes to whichever client was selected last; choose it before calling.
bool TOrviTEFD::CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado, int moeda) {
    return fTEF->CRT(valor, indiceFPG_ECF, documentoVinculado, moeda);
}

bool TOrviTEFD::CHQ(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
                    const std::string& cmc7, char tipoPessoa, const std::string& documentoPessoa, TDateTime dataCheque,
                    const std::string& banco, const std::string& agencia, const std::string& agenciaDC,
                    const std::string& conta, const std::string& contaDC, const std::string& cheque,
                    const std::string& chequeDC, const std::string& compensacao) {
    return fTEF->CHQ(valor, indiceFPG_ECF, documentoVinculado, cmc7, tipoPessoa, documentoPessoa, dataCheque, banco,
                     agencia, agenciaDC, conta, contaDC, cheque, chequeDC, compensacao);
}

bool TOrviTEFD::CNC(const std::string& rede, const std::string& nsu, TDateTime dataHoraTransacao, double valor,
                    const std::string& codigoAutorizacaoTransacao) {
    return fTEF->CNC(rede, nsu, dataHoraTransacao, valor, codigoAutorizacaoTransacao);
}

void TOrviTEFD::CNF(const std::string& rede, const std::string& nsu, const std::string& finalizacao,
                    const std::string& documentoVinculado) {
    fTEF->CNF(rede, nsu, finalizacao, documentoVinculado);
}

void TOrviTEFD::NCN(const std::string& rede, const std::string& nsu, const std::string& finalizacao, double valor,
                    const std::string& documentoVinculado) {
    fTEF->NCN(rede, nsu, finalizacao, valor, documentoVinculado);
}

bool TOrviTEFD::PRE(double valor, const std::string& documentoVinculado, int moeda) {
    return fTEF->PRE(valor, documentoVinculado, moeda);
}

bool TOrviTEFD::CDP(const std::string& entidadeCliente, std::string& resposta) {
    return fTEF->CDP(entidadeCliente, resposta);
}

void TOrviTEFD::ExibirMensagemPinPad(const std::string& msgPinPad) { fTEF->ExibirMensagemPinPad(msgPinPad); }

// ---- printer through the host ----

int TOrviTEFD::ComandarECF(TOrviTEFDOperacaoECF operacao) {
    const std::string nome = NomeOperacaoECF(operacao);
    fTEF->GravaLog(fTEF->Name + " ComandarECF: Oper: " + nome);
    // The copies of the sale's payments say what was asked of the coupon
    // before the printer does it, so a restart after a kill knows their fate.
    if (operacao == opeFechaCupom || operacao == opeCancelaCupom)
        for (int i = 0; i < fRespostasPendentes.Count(); ++i) {
            TOrviTEFDResp& r = fRespostasPendentes[i];
            if (operacao == opeFechaCupom) {
                // Payments whose coupon is already closed are skipped when closing, so their
                // copies are not written again. Cancelling has no such test and marks each pending
                // payment.
                if (r.CupomFechado()) continue;
                r.SetFechandoCupom();
            } else {
                r.SetCupomCancelado();
            }
            // Only a copy still on disk is rewritten; one already deleted is not brought back by
            // this step. The marks are not undone if the command below fails.
            if (!r.ArqBackup().empty() && ArquivoExiste(r.ArqBackup())) TOrviTEFDClass::GravarBackup(r, r.ArqBackup());
        }
    // Starting at -1 makes an absent handler, or one that never sets the result, count as not
    // handled and not as success.
    int ret = -1;
    if (OnComandaECF) OnComandaECF(operacao, Resp(), ret);
    std::string erro;
    if (ret == 0) erro = "Erro ao executar Operação: [" + nome + "]";
    else if (ret < 0) erro = "Operação [" + nome + "] não tratada em \"OnComandaECF\"";
    if (!erro.empty()) {
        fTEF->GravaLog(erro);
        throw EOrviTEFDECF(erro);
    }
    return ret;
}

namespace {
// 0 = failed, negative = not handled.
void ConferirRetorno(int ret, const std::string& falha, const std::string& naoTratado) {
    if (ret == 0) throw EOrviTEFDECF(falha);
    if (ret < 0) throw EOrviTEFDECF(naoTratado);
}
}  // namespace

// With a subtotal handler, the discount or surcharge goes to it and the payments are printed by a
// second command once it succeeds. Without one, a single plain subtotal command is sent, and the
// amount appears only in the log.
void TOrviTEFD::ECFSubtotaliza(double descAcres) {
    fTEF->GravaLog(fTEF->Name + " ECFSubtotaliza: DescAcres: " + sys::FormatFloat("0.00", descAcres));
    if (!OnComandaECFSubtotaliza) {
        ComandarECF(opeSubTotalizaCupom);
        return;
    }
    int ret = -1;
    OnComandaECFSubtotaliza(descAcres, ret);
    ConferirRetorno(ret, "Erro ao executar \"OnComandaECFSubtotaliza\"", "\"OnComandaECFSubtotaliza\" não tratada");
    ComandarECF(opeImprimePagamentos);
}

// A missing handler leaves ret at -1 and ends in the "não tratada" exception, as in the two
// methods after this one.
void TOrviTEFD::ECFPagamento(const std::string& indice, double valor) {
    fTEF->GravaLog(fTEF->Name + " ECFPagamento: Indice: " + indice + " Valor: " + sys::FormatFloat("0.00", valor));
    int ret = -1;
    if (OnComandaECFPagamento) OnComandaECFPagamento(indice, valor, ret);
    ConferirRetorno(ret, "Erro ao executar \"OnComandaECFPagamento\"", "\"OnComandaECFPagamento\" não tratada");
}

void TOrviTEFD::ECFAbreVinculado(const std::string& coo, const std::string& indice, double valor) {
    fTEF->GravaLog(fTEF->Name + " ECFAbreVinculado: COO: " + coo + " Indice: " + indice +
                   " Valor: " + sys::FormatFloat("0.00", valor));
    int ret = -1;
    if (OnComandaECFAbreVinculado) OnComandaECFAbreVinculado(coo, indice, valor, ret);
    ConferirRetorno(ret, "Erro ao executar \"OnComandaECFAbreVinculado\"", "\"OnComandaECFAbreVinculado\" não tratado");
}

void TOrviTEFD::ECFImprimeVia(TOrviTEFDTipoRelatorio tipoRelatorio, int via,
                              const std::vector<std::string>& imagemComprovante) {
    fTEF->GravaLog(fTEF->Name + " ECFImprimeVia: " + NomeTipoRelatorio(tipoRelatorio) + " Via: " + sys::IntToStr(via));
    int ret = -1;
    if (OnComandaECFImprimeVia) OnComandaECFImprimeVia(tipoRelatorio, via, imagemComprovante, ret);
    ConferirRetorno(ret, "Erro ao executar \"OnComandaECFImprimeVia\"", "\"OnComandaECFImprimeVia\" não tratado");
}

// Asks the host until it gives a non-empty answer, so the returned text is never empty. The only
// other way out is an exception, when the operator declines to go on.
std::string TOrviTEFD::InfoECFAsString(TOrviTEFDInfoECF operacao) {
    fTEF->GravaLog("InfoECF: " + NomeInfoECF(operacao));
    const std::string pergunta = "Impressora não responde.\r\nDeseja continuar ?";
    std::string ret;
    // Counts empty answers. With TentativasMaximas at 3, the third one brings up the question, and
    // a Yes starts the count again from zero. A limit below 1 is treated as 1.
    int vazias = 0;
    while (ret.empty()) {
        try {
            if (OnInfoECF) OnInfoECF(operacao, ret);
        } catch (const std::exception& e) {
            fTEF->GravaLog(fTEF->Name + "   Erro: " + e.what());
            // An exception from the host goes to the operator at once, without using up the tries
            // for empty answers. On refusal its text is carried on in an EOrviTEFDECF.
            if (DoExibeMsg(opmYesNo, pergunta) != mrYes) throw EOrviTEFDECF(e.what());
            // Drops anything the handler stored before it threw; otherwise the loop would end and
            // return it as an answer.
            ret.clear();
            continue;
        }
        if (!ret.empty()) break;
        // A host that keeps answering nothing is not asked for ever.
        if (++vazias >= std::max(1, TentativasMaximas)) {
            if (DoExibeMsg(opmYesNo, pergunta) != mrYes) throw EOrviTEFDECF("Impressora não responde");
            vazias = 0;
        }
        Esperar(fEsperaSleep);
    }
    fTEF->GravaLog("    Ret: " + ret);
    return ret;
}

// The default applies to text that is not a number, since an empty answer never gets here. Passing
// kValorNaoConvertido as the default asks for an exception on such text; another default is
// returned rounded to cents.
double TOrviTEFD::InfoECFAsDouble(TOrviTEFDInfoECF operacao, double defaultValue) {
    const std::string s = InfoECFAsString(operacao);
    const double v = ArredondarCentavos(sys::StrToFloatDef(s, defaultValue));
    if (v == kValorNaoConvertido)
        throw EOrviTEFDErro("Erro na conversão do Valor Retornado de: OnInfoECF( " + NomeInfoECF(operacao) + ")");
    return v;
}

// Only the first character counts and lower case is accepted, so "livre" gives 'L'. A letter
// outside the list raises an error that tells the integrator which ones are valid.
char TOrviTEFD::EstadoECF() {
    const std::string s = InfoECFAsString(ineEstadoECF);
    char c = s.empty() ? ' ' : s[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (std::string("CGLNOPRV").find(c) == std::string::npos)
        throw EOrviTEFDECF(
            "Retorno de \"OnInfoEcf( ineEstadoECF, Retorno )\" deve ser:\r\n"
            "\"L\" = Livre\r\n"
            "\"V\" = Venda de Itens\r\n"
            "\"P\" - Pagamento (ou SubTotal efetuado)\r\n"
            "\"C\" ou \"R\" - CDC ou Cupom Vinculado\r\n"
            "\"G\" ou \"R\" - Relatório Gerencial\r\n"
            "\"N\" - Recebimento Não Fiscal\r\n"
            "\"O\" - Outro");
    return c;
}

// ---- screen and input ----

double TOrviTEFD::SegundosDesde(TDateTime inicio) const { return (Agora() - inicio) * 86400.0; }

// Shows a message through the host and returns its answer, or mrNone if none is set. Before a new
// message replaces one that was shown with manterTempoMinimo, it waits until the earlier one has
// had its minimum time.
int TOrviTEFD::DoExibeMsg(TOrviTEFDOperacaoMensagem operacao, const std::string& mensagem, bool manterTempoMinimo) {
    fTEF->GravaLog(fTEF->Name + " DoExibeMsg: Oper: " + NomeOperacaoMensagem(operacao) + " Mensagem: " + mensagem);
    // Customer and operator messages have separate timers, so a message for one does not wait for
    // the other's. Being a reference, inicio updates the chosen timer at the end.
    TDateTime& inicio = operacao == opmExibirMsgCliente ? fTempoInicialMensagemCliente : fTempoInicialMensagemOperador;
    if (inicio != 0) AguardarTempoMinimoDeExibicao(inicio);
    if (operacao == opmOK || operacao == opmYesNo || operacao == opmDestaqueVia) RestaurarFocoAplicacao();
    // OK and Yes/No messages need input, so a block in force is lifted for them and put back
    // afterwards. If nothing was blocked, the keyboard is left alone.
    const bool liberar = (operacao == opmOK || operacao == opmYesNo) && fTecladoBloqueado;
    if (liberar) BloquearMouseTeclado(false);
    int resultado = mrNone;
    try {
        if (OnExibeMsg) OnExibeMsg(operacao, mensagem, resultado);
    } catch (...) {
        // The block is restored on an exception as well; otherwise a failing handler would leave
        // the keyboard free in the middle of an operation.
        if (liberar) BloquearMouseTeclado(true);
        throw;
    }
    if (liberar) BloquearMouseTeclado(true);
    // Zero means no minimum time, so the next message on this timer appears at once.
    inicio = manterTempoMinimo ? Agora() : 0;
    return resultado;
}

// Polls until the whole seconds elapsed reach the minimum: with a minimum of 5, 4.9 seconds count
// as 4 and the wait goes on. The host is called at each turn and can use it to keep its screen
// alive.
void TOrviTEFD::AguardarTempoMinimoDeExibicao(TDateTime inicio) {
    for (;;) {
        const double decorridos = SegundosDesde(inicio);
        if (std::floor(decorridos) >= EsperaMinimaMensagemFinal) break;
        fTEF->GravaLog(fTEF->Name + " AguardarTempoMinimoDeExibicao: " + sys::FormatFloat("###.##", decorridos) +
                       " segundos");
        bool interromper = false;
        if (OnAguardaResp) OnAguardaResp("TempoMinimoMensagemFinal", static_cast<int>(decorridos), interromper);
        Esperar(fEsperaSleep);
    }
}

// A host without a QR code handler gets the data as a customer message with the prefix "QRCODE=",
// which it can recognise and draw itself.
void TOrviTEFD::DoExibeQRCode(const std::string& dados) {
    if (OnExibeQRCode) OnExibeQRCode(dados);
    else DoExibeMsg(opmExibirMsgCliente, "QRCODE=" + dados);
}

void TOrviTEFD::BloquearMouseTeclado(bool bloqueia) {
    // Recorded whether or not a handler exists, because DoExibeMsg reads it to decide if a block
    // must be lifted and restored.
    fTecladoBloqueado = bloqueia;
    fTEF->GravaLog(std::string("BloquearMouseTeclado: ") + (bloqueia ? "SIM" : "NAO"));
    bool tratado = false;
    if (OnBloqueiaMouseTeclado) OnBloqueiaMouseTeclado(bloqueia, tratado);
    // On release the host is asked to clear the keyboard, so keys pressed during the block do not
    // reach the next prompt.
    if (!bloqueia) LimparTeclado();
    // No system-wide input block exists here; the host's handler is the block.
}

void TOrviTEFD::LimparTeclado() {
    bool tratado = false;
    if (OnLimpaTeclado) OnLimpaTeclado(tratado);
}

void TOrviTEFD::RestaurarFocoAplicacao() {
    bool tratado = false;
    if (OnRestauraFocoAplicacao) OnRestauraFocoAplicacao(tratado);
}

// ---- bounded retries and unresolved copies ----

bool TOrviTEFD::TentarAteDesistir(const std::function<void()>& passo, const std::string& pergunta) {
    int falhas = 0;
    for (;;) {
        try {
            passo();
            return true;
        } catch (const std::exception& e) {
            fTEF->GravaLog(fTEF->Name + " Falha: " + e.what());
            // With TentativasMaximas at 3, the first two failures pause and retry, and the third
            // asks the operator. A Yes resets the count and allows three more tries.
            if (++falhas < std::max(1, TentativasMaximas)) {
                Esperar(fEsperaSleep);
                continue;
            }
            if (DoExibeMsg(opmYesNo, pergunta) != mrYes) {
                fTEF->GravaLog(fTEF->Name + " Operador desistiu após " + sys::IntToStr(falhas) + " tentativas");
                return false;
            }
            falhas = 0;
        }
    }
}

// Takes a backup copy out of the backup folder but keeps it for later checking. The returned path
// is where the copy really is, so the caller must use it in place of the old one.
std::string TOrviTEFD::MoverParaNaoResolvidas(const std::string& arqBackup) {
    const std::string pasta = CaminhoLocal(PathNaoResolvidas());
    sys::ForceDirectories(pasta);
    const std::string nome = sys::ExtractFileName(CaminhoLocal(arqBackup));
    std::string destino = sys::IncludeTrailingPathDelimiter(pasta) + nome;
    // An existing copy is never overwritten: if "a.tef" is taken, "a_1.tef" is tried, then
    // "a_2.tef", until a name is free.
    for (int n = 1; sys::FileExists(destino); ++n)
        destino = sys::IncludeTrailingPathDelimiter(pasta) + sys::ChangeFileExt(nome, "") + "_" + sys::IntToStr(n) + ".tef";
    // If the move fails, the copy stays where it was and its old path is returned, so the
    // transaction record is not lost.
    if (!sys::RenameFile(CaminhoLocal(arqBackup), destino)) {
        fTEF->GravaLog(fTEF->Name + " Transação não resolvida mantida em: " + arqBackup);
        return arqBackup;
    }
    fTEF->GravaLog(fTEF->Name + " Transação não resolvida movida para: " + destino);
    return destino;
}

std::vector<std::string> TOrviTEFD::TransacoesNaoResolvidas() const {
    std::vector<std::string> lista;
    std::error_code ec;
    // Passing ec makes a folder that does not exist yet give an empty list, not an exception.
    for (const auto& e : std::filesystem::directory_iterator(CaminhoLocal(PathNaoResolvidas()), ec))
        if (e.is_regular_file()) lista.push_back(e.path().string());
    // Directory order is unspecified; sorting gives callers a stable list.
    std::sort(lista.begin(), lista.end());
    return lista;
}

// Number of receipt copies to print for an answer. No first image gives 0, even if a second
// exists, and a first image alone gives 1. With both, the setting of the client that produced the
// answer decides, not that of the current client, and the common value serves if that client is
// not found.
int TOrviTEFD::NumeroVias(const TOrviTEFDResp& resp) {
    if (resp.ImagemComprovante1aVia.empty()) return 0;
    if (resp.ImagemComprovante2aVia.empty()) return 1;
    TOrviTEFDClass* c = Cliente(resp.TipoGP);
    return c ? c->NumVias() : fNumVias;
}

}  // namespace devices::tef
