// The file exchange with a payment program: request file, status file,
// response file.
#include "devices/tef/tefclass.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <typeinfo>

#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "devices/tef/tefd.h"
#include "devices/tef/teferros.h"
#include "devices/tef/tefmascara.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;

// ---- environment ----

namespace {
std::mutex gAmbienteMutex;
TOrviTEFDLeitorAmbiente gLeitorAmbiente;
}  // namespace

void DefinirLeitorAmbiente(TOrviTEFDLeitorAmbiente leitor) {
    std::lock_guard<std::mutex> lock(gAmbienteMutex);
    gLeitorAmbiente = std::move(leitor);
}

std::string LerVariavelAmbiente(const std::string& nome) {
    {
        std::lock_guard<std::mutex> lock(gAmbienteMutex);
        if (gLeitorAmbiente) return gLeitorAmbiente(nome);
    }
    const char* v = std::getenv(nome.c_str());
    return v ? v : "";
}

// ---- creation and settings ----

TOrviTEFDClass::TOrviTEFDClass(TOrviTEFD* owner) : fOwner(owner) {
    if (!owner) throw EOrviTEFDErro("TOrviTEFDClass deve ser criado por TOrviTEFD");
    const TDateTime agora = owner->Relogio ? owner->Relogio() : sys::Now();
    fpIDSeq = sys::HourOf(agora) * 3600 + sys::MinuteOf(agora) * 60 + sys::SecondOf(agora);
    fReq = std::make_unique<TOrviTEFDReq>();
    fResp = std::make_unique<TOrviTEFDResp>();
    owner->SetEstadoReq(reqNenhum);
    owner->SetEstadoResp(respNenhum);
}

TOrviTEFDClass::~TOrviTEFDClass() = default;

void TOrviTEFDClass::SetArqTemp(const std::string& v) { fArqTemp = util::Trim(v); }
void TOrviTEFDClass::SetArqReq(const std::string& v) { fArqReq = util::Trim(v); }
void TOrviTEFDClass::SetArqSTS(const std::string& v) { fArqSTS = util::Trim(v); }
void TOrviTEFDClass::SetArqResp(const std::string& v) { fArqResp = util::Trim(v); }
void TOrviTEFDClass::SetGPExeName(const std::string& v) { fGPExeName = util::Trim(v); }

void TOrviTEFDClass::SetResp(std::unique_ptr<TOrviTEFDResp> resp) {
    fResp = std::move(resp);
    fResp->TipoGP = fTipo;
}

std::unique_ptr<TOrviTEFDResp> TOrviTEFDClass::NovaResposta() const { return std::make_unique<TOrviTEFDResp>(); }

std::unique_ptr<TOrviTEFDResp> TOrviTEFDClass::CriarResposta(TOrviTEFDTipo tipo) const {
    const TOrviTEFDClass* c = fOwner->Cliente(tipo);
    auto r = c ? c->NovaResposta() : std::make_unique<TOrviTEFDRespTXT>();
    r->TipoGP = tipo;
    return r;
}

TOrviTEFDClassTXT::TOrviTEFDClassTXT(TOrviTEFD* owner) : TOrviTEFDClass(owner) {
    SetResp(std::make_unique<TOrviTEFDRespTXT>());
}

std::unique_ptr<TOrviTEFDResp> TOrviTEFDClassTXT::NovaResposta() const { return std::make_unique<TOrviTEFDRespTXT>(); }

// ---- helpers ----

void TOrviTEFDClass::VerificaInicializado() {
    if (!fInicializado) throw EOrviTEFDGPNaoInicializado("Gerenciador Padrão: " + Name + " não foi inicializado");
}

namespace {

std::string Traduzir(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == '\r') out += "[CR]";
        else if (c == '\n') out += "[LF]";
        else if (c < 32) out += "[#" + ZerosEsquerda(sys::IntToStr(c), 2) + "]";
        else out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

void TOrviTEFDClass::GravaLog(const std::string& aString, bool traduz) {
    const std::string linha = MascararTexto(traduz ? Traduzir(aString) : aString);
    bool tratado = false;
    if (fOwner->OnGravarLog) fOwner->OnGravarLog(fOwner->GPAtual(), linha, tratado);
    if (tratado || ArqLOG.empty()) return;
    const std::string texto =
        "-- " + sys::FormatDateTime("dd/mm hh:nn:ss:zzz", fOwner->Agora()) + " - " + linha + "\r\n";
    const std::string bytes = sys::Utf8ToCp1252(texto);
    const int fd = ::open(CaminhoLocal(ArqLOG).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;  // a log that cannot be written does not stop a payment
    [[maybe_unused]] const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    ::close(fd);
}

std::vector<std::string> TOrviTEFDClass::ListarBackups() const {
    std::vector<std::string> lista;
    const std::string pasta = CaminhoLocal(fOwner->PathBackup());
    const std::string prefixo = util::UpperCase("Orvi_" + Name + "_");
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(pasta, ec)) {
        if (!e.is_regular_file()) continue;
        const std::string nome = util::UpperCase(e.path().filename().string());
        if (nome.size() >= prefixo.size() + 4 && nome.compare(0, prefixo.size(), prefixo) == 0 &&
            nome.compare(nome.size() - 4, 4, ".TEF") == 0)
            lista.push_back(e.path().string());
    }
    // The file system of the shops lists names in order; do the same here.
    std::sort(lista.begin(), lista.end());
    return lista;
}

std::string TOrviTEFDClass::ProximoArquivoBackup() const {
    for (int n = 1; n <= 999; ++n) {
        const std::string nome =
            JuntarCaminho(fOwner->PathBackup(), "Orvi_" + Name + "_" + ZerosEsquerda(sys::IntToStr(n), 3) + ".tef");
        if (!ArquivoExiste(nome)) return nome;
    }
    throw EOrviTEFArquivo("Não há número livre para a cópia da resposta em:\r\n" + fOwner->PathBackup());
}

void TOrviTEFDClass::GravarBackup(const TOrviTEFResp& resp, const std::string& arquivo) {
    // Whole or not at all: a kill while it is rewritten leaves the previous copy.
    const std::string temporario = arquivo + ".tmp";
    ConteudoSeguro(resp.Conteudo).GravarArquivo(temporario, true, true);
    if (::rename(CaminhoLocal(temporario).c_str(), CaminhoLocal(arquivo).c_str()) != 0)
        throw EOrviTEFArquivo("Erro ao gravar o arquivo:\r\n" + arquivo);
    const std::string pasta = std::filesystem::path(CaminhoLocal(arquivo)).parent_path().string();
    const int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// ---- confirmations and undos that survive a kill ----

bool TOrviTEFDClass::PedidoSaiu(const std::string& header, int id) {
    if (id <= 0 || fArqReq.empty()) return false;  // no trace of it: sent again
    auto pedido = [&](const std::string& arq) {
        if (arq.empty() || !ArquivoExiste(arq)) return false;
        TOrviTEFArquivo a;
        try {
            a.LeArquivo(arq);
        } catch (...) {
            return false;
        }
        return a.LeInformacao(0, 0).AsString() == header && a.LeInformacao(1, 0).AsInteger() == id;
    };
    if (pedido(fArqTemp)) return false;  // never handed over
    // Handed over: taken back unless the payment program took it first.
    if (pedido(fArqReq)) return ::unlink(CaminhoLocal(fArqReq).c_str()) != 0;
    return true;
}

void TOrviTEFDClass::EnviarComRegistro(TOrviTEFDResp& r, const std::string& header, const std::function<void()>& envio) {
    const std::string arq = r.ArqBackup();
    const bool copia = !arq.empty() && ArquivoExiste(arq);
    auto gravar = [&] {
        if (copia) GravarBackup(r, arq);
    };
    // A request of an earlier attempt that the program already took is not sent again.
    if (r.ConfirmacaoDevida() && r.Conteudo.LeInformacao(899, 7).AsString() == header &&
        PedidoSaiu(header, r.IDConfirmacaoDevida()))
        return;
    // Due before it goes out; the hook writes the request's ID just before the
    // request is handed over, so a restart can tell from the files whether it went.
    r.Conteudo.GravaInformacao(899, 7, header);
    r.SetConfirmacaoDevida(0);
    gravar();
    fAntesDoEnvioHeader = header;
    fAntesDoEnvio = [&](int id) {
        r.SetConfirmacaoDevida(id);
        gravar();
    };
    try {
        envio();
    } catch (...) {
        fAntesDoEnvio = nullptr;
        throw;
    }
    fAntesDoEnvio = nullptr;
}

void TOrviTEFDClass::ConfirmarResposta(TOrviTEFDResp& r) {
    if (r.CNFEnviado()) return;
    const std::string rede = r.Rede, nsu = r.NSU, fin = r.Finalizacao, doc = r.DocumentoVinculado;
    EnviarComRegistro(r, "CNF", [&] { CNF(rede, nsu, fin, doc); });
    r.SetConfirmacaoDevida(-1);
    r.Conteudo.GravaInformacao(899, 7, "");
    r.SetCNFEnviado(true);
    if (!r.ArqBackup().empty() && ArquivoExiste(r.ArqBackup())) GravarBackup(r, r.ArqBackup());
}

void TOrviTEFDClass::ResolverEnviosDevidos() {
    // A copy being rewritten when the run was killed left its temporary file (the copy itself is whole).
    {
        const std::string prefixo = util::UpperCase("Orvi_" + Name + "_");
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(CaminhoLocal(fOwner->PathBackup()), ec)) {
            const std::string nome = util::UpperCase(e.path().filename().string());
            if (e.is_regular_file() && nome.rfind(prefixo, 0) == 0 && nome.ends_with(".TEF.TMP"))
                std::filesystem::remove(e.path(), ec);
        }
    }
    for (const std::string& arq : ListarBackups()) {
        auto r = CriarResposta(fTipo);
        try {
            r->LeArquivo(arq);
        } catch (...) {
            continue;
        }
        if (!r->ConfirmacaoDevida()) continue;
        r->SetArqBackup(arq);
        const std::string header = r->Conteudo.LeInformacao(899, 7).AsString();
        if (fArqReq.empty()) {
            // A library leaves no trace of a call: whether it went is unknown, so what
            // was due is finished as it was decided (the program takes a repeat of a
            // settled transaction as a no-op); the start never decides it again.
            GravaLog(Name + " " + header + " devido em " + arq + ": concluído na partida");
            if (header == "NCN") {
                r->SetDesfazer(true);
                r->SetConfirmacaoDevida(-1);
                r->Conteudo.GravaInformacao(899, 7, "");
                GravarBackup(*r, arq);
            }
            continue;  // a due CNF stays marked: the start confirms it (CopiaDeCupomFechado)
        }
        const bool saiu = PedidoSaiu(header, r->IDConfirmacaoDevida());
        GravaLog(Name + " " + header + " devido em " + arq + (saiu ? ": enviado" : ": não enviado"));
        if (saiu && header == "NCN") {
            ApagarArquivoTEF(arq);  // undone already
            continue;
        }
        r->SetConfirmacaoDevida(-1);
        r->Conteudo.GravaInformacao(899, 7, "");
        if (saiu && header == "CNF") r->SetCNFEnviado(true);
        GravarBackup(*r, arq);
    }
}

void TOrviTEFDClass::IniciarPrograma(const std::vector<std::string>& args) {
    try {
        fOwner->IniciarPrograma(fGPExeName, args);
    } catch (const EOrviTEFErro&) {
        throw;
    } catch (const std::exception& e) {
        throw EOrviTEFDErro("Não foi possível iniciar o Gerenciador Padrão: " + fGPExeName + "\r\n" + e.what());
    }
}

// ---- initialisation ----

void TOrviTEFDClass::Inicializar() {
    if (fInicializado) return;
    // What a killed run left due is told from its request files before they go.
    ResolverEnviosDevidos();
    ApagarArquivoTEF(fArqTemp);
    ApagarArquivoTEF(fArqReq);
    ApagarArquivoTEF(fArqSTS);
    fInicializado = true;
    GravaLog(Name + " Inicializado");
    if (ArquivoExiste(fArqResp)) {
        fResp->LeArquivo(fArqResp);
        const std::string status = util::UpperCase(util::Trim(fResp->LeInformacao(9, 0).AsString()));
        if (status == "FF" || status == "101") ApagarArquivoTEF(fArqResp);
        fResp->Clear();
    }
    VerificarTransacoesPendentesClass(fOwner->ConfirmarAntesDosComprovantes);
    VerificaAtivo();
}

void TOrviTEFDClass::DesInicializar() {
    fInicializado = false;
    GravaLog(Name + " DesInicializado");
}

void TOrviTEFDClass::VerificaAtivo() {
    try {
        ATV();
    } catch (const EOrviTEFDGPNaoResponde&) {
        if (!AutoAtivarGP) throw;
        fOwner->DoExibeMsg(opmOK, "O Gerenciador Padrão não está ativo e será ativado automaticamente!");
        AtivarGP();
        ATV();
    }
}

void TOrviTEFDClass::AtivarGP() {
    if (fGPExeName.empty()) throw EOrviTEFDErro("Nome do executável do Gerenciador Padrão não definido");
    VerificaInicializado();
    IniciarPrograma({});
    fOwner->Esperar(2000);
    fOwner->RestaurarFocoAplicacao();
}

// ---- the exchange ----

bool TOrviTEFDClass::TransacaoDePagamento(const std::string& aHeader) {
    return !aHeader.empty() && std::string("CRT|CHQ").find(aHeader) != std::string::npos;
}

void TOrviTEFDClass::VerificarRequisicaoIniciada() {
    if (fReq->Header().empty()) throw EOrviTEFDErro("Nenhuma Requisição Iniciada");
}

void TOrviTEFDClass::IniciarRequisicao(const std::string& aHeader, int aID) {
    if (fAguardandoResposta) throw EOrviTEFDErro("Requisição anterior não concluida");
    GravaLog(Name + " IniciarRequisicao: " + aHeader);
    VerificaInicializado();
    if (TransacaoDePagamento(aHeader) && fOwner->MultiplosCartoes()) ConfirmarTransacoesAnteriores();
    if (aHeader != "ATV") VerificaAtivo();
    fOwner->SetEstadoReq(reqIniciando);
    fReq->Clear();
    fResp->Clear();
    ApagarArquivoTEF(fArqTemp);
    ApagarArquivoTEF(fArqReq);
    ApagarArquivoTEF(fArqResp);
    ApagarArquivoTEF(fArqSTS);
    fpIDSeq = aID > 0 ? aID : fpIDSeq + 1;
    fReq->SetHeader(aHeader);
    fReq->SetID(fpIDSeq);
    fReq->Conteudo().GravarArquivo(fArqTemp, false);
}

void TOrviTEFDClass::FinalizarRequisicao() {
    VerificarRequisicaoIniciada();
    fOwner->SetEstadoReq(reqCriandoArquivo);
    if (fOwner->OnAntesFinalizarRequisicao) {
        fOwner->OnAntesFinalizarRequisicao(*fReq);
        // The handler may change header and ID by writing their fields.
        TOrviTEFArquivo& c = fReq->Conteudo();
        const std::string header = c.LeInformacao(0, 0).AsString();
        const int id = c.LeInformacao(1, 0).AsInteger();
        if (header != fReq->Header() || id != fReq->ID()) {
            fReq->SetHeader(header);
            fReq->SetID(id);
        }
    }
    const std::string h = fReq->Header();
    const std::string inicio = Name + " FinalizarRequisicao: " + h;
    GravaLog(inicio + ", Fechando arquivo: " + fArqTemp);
    fReq->GravaInformacao(999, 999, "0");
    fReq->Conteudo().GravarArquivo(fArqTemp, true);
    if (LogDebug) GravaLog(fReq->Conteudo().Texto());

    if (fAntesDoEnvio && h == fAntesDoEnvioHeader) {
        auto antes = std::move(fAntesDoEnvio);
        fAntesDoEnvio = nullptr;
        antes(fReq->ID());
    }
    GravaLog(inicio + ", Renomeando: " + fArqTemp + " para: " + fArqReq);
    if (!sys::RenameFile(CaminhoLocal(fArqTemp), CaminhoLocal(fArqReq)))
        throw EOrviTEFArquivo("Erro ao Renomear:\r\n" + fArqTemp + "para:\r\n" + fArqReq);

    fOwner->SetEstadoReq(reqAguardandoResposta);
    const TDateTime limite = fOwner->Agora() + EsperaSTS / 86400.0;
    fAguardandoResposta = true;
    bool interromper = false;
    bool recebido = false;
    GravaLog(inicio + ", Aguardando: " + fArqSTS);
    try {
        do {
            fOwner->Esperar(fOwner->EsperaSleep());
            if (fOwner->OnAguardaResp) {
                const int restam = static_cast<int>((limite - fOwner->Agora()) * 86400.0);
                fOwner->OnAguardaResp(fArqSTS, restam, interromper);
            }
            if (ArquivoExiste(fArqSTS)) {
                recebido = true;
                break;
            }
        } while (fOwner->Agora() <= limite && !interromper);
        GravaLog(inicio + ", Fim da Espera de: " + fArqSTS + " " + (recebido ? "Recebido" : "Não recebido"));
    } catch (...) {
        fAguardandoResposta = false;
        if (fOwner->OnAguardaResp) fOwner->OnAguardaResp(fArqSTS, -1, interromper);
        throw;
    }
    fAguardandoResposta = false;
    if (fOwner->OnAguardaResp) fOwner->OnAguardaResp(fArqSTS, -1, interromper);
    if (!recebido) throw EOrviTEFDGPNaoResponde("O gerenciador padrão " + Name + " não está ativo !");

    fOwner->SetEstadoReq(reqConferindoResposta);
    GravaLog(inicio + ", Verificando conteudo de: " + fArqSTS);
    fResp->LeArquivo(fArqSTS);
    ApagarArquivoQuieto(fArqTemp);
    ApagarArquivoQuieto(fArqSTS);
    if (!ConferirRespostaRequisicao()) {
        ApagarArquivoQuieto(fArqResp);
        fReq->Clear();
        fResp->Clear();
        throw EOrviTEFDSTSInvalido("Falha na comunicação com o Gereciador Padrão: " + Name);
    }
    fOwner->SetEstadoReq(reqFinalizada);
}

bool TOrviTEFDClass::ConferirRespostaRequisicao() {
    const auto* txt = dynamic_cast<const TOrviTEFDRespTXT*>(fResp.get());
    if (!txt) return true;
    return txt->Header == fReq->Header() && txt->ID == fReq->ID() && txt->TrailerOk();
}

bool TOrviTEFDClass::AguardarArquivoResposta(const std::string& arquivo, const std::string& nomeEvento) {
    const TDateTime inicio = fOwner->Agora();
    TDateTime prazo = inicio;
    fAguardandoResposta = true;
    bool interromper = false;
    bool recebido = false;
    try {
        for (;;) {
            fOwner->Esperar(fOwner->EsperaSleep());
            if (fOwner->OnAguardaResp)
                fOwner->OnAguardaResp(nomeEvento, static_cast<int>(fOwner->SegundosDesde(inicio)), interromper);
            if (ArquivoExiste(arquivo)) {
                recebido = true;
                break;
            }
            if (interromper) break;
            // The payment program may hang; the operator decides how long to wait.
            if (fOwner->EsperaResposta > 0 && fOwner->SegundosDesde(prazo) >= fOwner->EsperaResposta) {
                const std::string pergunta = "O gerenciador padrão " + Name + " não respondeu em " +
                                             sys::IntToStr(fOwner->EsperaResposta) +
                                             " segundos.\r\nDeseja continuar aguardando ?";
                if (fOwner->DoExibeMsg(opmYesNo, pergunta) != mrYes) {
                    fAguardandoResposta = false;
                    if (fOwner->OnAguardaResp) fOwner->OnAguardaResp(nomeEvento, -1, interromper);
                    throw EOrviTEFDGPNaoResponde("O gerenciador padrão " + Name + " não respondeu em " +
                                                 sys::IntToStr(fOwner->EsperaResposta) + " segundos");
                }
                prazo = fOwner->Agora();
            }
        }
    } catch (const EOrviTEFDGPNaoResponde&) {
        throw;
    } catch (...) {
        fAguardandoResposta = false;
        if (fOwner->OnAguardaResp) fOwner->OnAguardaResp(nomeEvento, -1, interromper);
        throw;
    }
    fAguardandoResposta = false;
    if (fOwner->OnAguardaResp) fOwner->OnAguardaResp(nomeEvento, -1, interromper);
    return recebido;
}

void TOrviTEFDClass::LerRespostaRequisicao() {
    VerificarRequisicaoIniciada();
    fResp->Clear();
    const std::string h = fReq->Header();
    if (h != "CNF" && h != "ATV" && fOwner->TecladoBloqueado()) fOwner->BloquearMouseTeclado(false);
    fOwner->SetEstadoResp(respAguardandoResposta);
    const std::string inicio = Name + " LerRespostaRequisicao: " + h;
    try {
        for (;;) {
            GravaLog(inicio + ", Aguardando: " + fArqResp);
            const bool recebido = AguardarArquivoResposta(fArqResp, fArqResp);
            GravaLog(inicio + ", Fim da Espera de: " + fArqResp + " " + (recebido ? "Recebido" : "Não recebido"));
            // The operator interrupted: not approved; an answer the program writes later is
            // undone at the next start like any response file left behind.
            if (!recebido) throw EOrviTEFDGPNaoResponde("Transação TEF interrompida pelo operador.");
            GravaLog(inicio + ", Verificando conteudo de: " + fArqResp);
            fResp->LeArquivo(fArqResp);
            if (LogDebug) GravaLog(fResp->Conteudo.Texto());
            if (ConferirRespostaRequisicao()) break;
            GravaLog(inicio + ", Arquivo inválido desprezado: \"" + fArqResp + "\"\r\n" + fResp->Conteudo.Texto());
            fResp->Clear();
            ApagarArquivoQuieto(fArqResp);
        }
    } catch (...) {
        fResp->TipoGP = fTipo;
        fOwner->SetEstadoResp(respNenhum);
        ApagarArquivoQuieto(fArqReq);
        throw;
    }
    fResp->TipoGP = fTipo;
    fOwner->SetEstadoResp(respNenhum);
    ApagarArquivoQuieto(fArqReq);
}

void TOrviTEFDClass::FinalizarResposta(bool apagarArqResp) {
    fOwner->SetEstadoResp(respConcluida);
    GravaLog(Name + " FinalizarResposta: " + fReq->Header());
    if (apagarArqResp) ApagarArquivoTEF(fArqResp);
    fReq->Clear();
    fResp->Clear();
}

// ---- operations ----

namespace {

// Ends an exchange the way ADM does: FinalizarResposta(true) in every case.
template <class F>
bool ConcluirComoADM(TOrviTEFDClass& c, F&& depoisDaLeitura) {
    bool resultado = false;
    try {
        c.AdicionarIdentificacao();
        c.FinalizarRequisicao();
        c.LerRespostaRequisicao();
        resultado = depoisDaLeitura();
    } catch (...) {
        try {
            c.FinalizarResposta(true);
        } catch (...) {
        }
        throw;
    }
    c.FinalizarResposta(true);
    return resultado;
}

}  // namespace

void TOrviTEFDClass::ATV() {
    IniciarRequisicao("ATV");
    FinalizarRequisicao();
}

bool TOrviTEFDClass::ADM() {
    IniciarRequisicao("ADM");
    return ConcluirComoADM(*this, [this] {
        const bool aprovada = fResp->TransacaoAprovada();
        ProcessarResposta();
        return aprovada;
    });
}

bool TOrviTEFDClass::PRE(double valor, const std::string& documentoVinculado, int moeda) {
    IniciarRequisicao("PRE");
    fReq->SetDocumentoVinculado(documentoVinculado);
    fReq->SetValorTotal(valor);
    fReq->SetMoeda(moeda);
    return ConcluirComoADM(*this, [this] {
        const bool aprovada = fResp->TransacaoAprovada();
        ProcessarResposta();
        return aprovada;
    });
}

bool TOrviTEFDClass::CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
                         int moeda) {
    VerificarValorTransacao(valor);
    IniciarRequisicao("CRT");
    fReq->SetDocumentoVinculado(documentoVinculado);
    fReq->SetValorTotal(valor);
    fReq->SetMoeda(moeda);
    AdicionarIdentificacao();
    FinalizarRequisicao();
    return ProcessarRespostaPagamento(indiceFPG_ECF, valor);
}

bool TOrviTEFDClass::CHQ(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
                         const std::string& cmc7, char tipoPessoa, const std::string& documentoPessoa,
                         TDateTime dataCheque, const std::string& banco, const std::string& agencia,
                         const std::string& agenciaDC, const std::string& conta, const std::string& contaDC,
                         const std::string& cheque, const std::string& chequeDC, const std::string&) {
    VerificarValorTransacao(valor);
    IniciarRequisicao("CHQ");
    fReq->SetDocumentoVinculado(documentoVinculado);
    fReq->SetValorTotal(valor);
    fReq->SetCMC7(cmc7);
    if (tipoPessoa != ' ') fReq->SetTipoPessoa(tipoPessoa);
    fReq->SetDocumentoPessoa(documentoPessoa);
    fReq->SetDataCheque(dataCheque);
    fReq->SetBanco(banco);
    fReq->SetAgencia(agencia);
    fReq->SetAgenciaDC(agenciaDC);
    fReq->SetConta(conta);
    fReq->SetContaDC(contaDC);
    fReq->SetCheque(cheque);
    fReq->SetChequeDC(chequeDC);
    fReq->SetMoeda(0);
    AdicionarIdentificacao();
    FinalizarRequisicao();
    LerRespostaRequisicao();
    if (fResp->QtdLinhasComprovante == 0 && fResp->StatusTransacao == "0") ProcessarResposta();
    return ProcessarRespostaPagamento(indiceFPG_ECF, valor);
}

bool TOrviTEFDClass::CNC() {
    const std::unique_ptr<TOrviTEFDResp> copia = CriarResposta(fTipo);
    copia->Assign(*fResp);
    IniciarRequisicao("CNC");
    fReq->SetDocumentoVinculado(copia->DocumentoVinculado);
    fReq->SetValorTotal(copia->ValorTotal);
    fReq->SetCMC7(copia->CMC7);
    if (copia->TipoPessoa != ' ') fReq->SetTipoPessoa(copia->TipoPessoa);
    fReq->SetDocumentoPessoa(copia->DocumentoPessoa);
    fReq->SetDataCheque(copia->DataCheque);
    fReq->SetRede(copia->Rede);
    fReq->SetNSU(copia->NSU);
    fReq->SetDataHoraTransacaoComprovante(copia->DataHoraTransacaoComprovante);
    fReq->SetCodigoAutorizacaoTransacao(copia->CodigoAutorizacaoTransacao);
    fReq->SetBanco(copia->Banco);
    fReq->SetAgencia(copia->Agencia);
    fReq->SetAgenciaDC(copia->AgenciaDC);
    fReq->SetConta(copia->Conta);
    fReq->SetContaDC(copia->ContaDC);
    fReq->SetCheque(copia->Cheque);
    fReq->SetChequeDC(copia->ChequeDC);
    fReq->SetMoeda(copia->Moeda);
    return ConcluirComoADM(*this, [this] {
        const bool aprovada = fResp->TransacaoAprovada();
        ProcessarResposta();
        return aprovada;
    });
}

bool TOrviTEFDClass::CNC(const std::string& rede, const std::string& nsu, TDateTime dataHoraTransacao, double valor,
                         const std::string& codigoAutorizacaoTransacao) {
    IniciarRequisicao("CNC");
    fReq->SetValorTotal(valor);
    fReq->SetRede(rede);
    fReq->SetNSU(nsu);
    fReq->SetDataHoraTransacaoComprovante(dataHoraTransacao);
    if (!codigoAutorizacaoTransacao.empty()) fReq->SetCodigoAutorizacaoTransacao(codigoAutorizacaoTransacao);
    return ConcluirComoADM(*this, [this] {
        const bool aprovada = fResp->TransacaoAprovada();
        ProcessarResposta();
        return aprovada;
    });
}

void TOrviTEFDClass::CNF() {
    // Copies: the request clears the response the values come from.
    const std::string rede = fResp->Rede, nsu = fResp->NSU, fin = fResp->Finalizacao, doc = fResp->DocumentoVinculado;
    CNF(rede, nsu, fin, doc);
}

void TOrviTEFDClass::CNF(const std::string& rede, const std::string& nsu, const std::string& finalizacao,
                         const std::string& documentoVinculado) {
    const std::string r = rede, n = nsu, f = finalizacao, d = documentoVinculado;
    IniciarRequisicao("CNF");
    fReq->SetDocumentoVinculado(d);
    fReq->SetRede(r);
    fReq->SetNSU(n);
    fReq->SetFinalizacao(f);
    FinalizarRequisicao();
}

void TOrviTEFDClass::NCN() {
    const std::string rede = fResp->Rede, nsu = fResp->NSU, fin = fResp->Finalizacao, doc = fResp->DocumentoVinculado;
    NCN(rede, nsu, fin, fResp->ValorTotal, doc);
}

void TOrviTEFDClass::NCN(const std::string& rede, const std::string& nsu, const std::string& finalizacao, double valor,
                         const std::string& documentoVinculado) {
    const std::string r = rede, n = nsu, f = finalizacao, d = documentoVinculado;
    IniciarRequisicao("NCN");
    fReq->SetDocumentoVinculado(d);
    fReq->SetRede(r);
    fReq->SetNSU(n);
    fReq->SetFinalizacao(f);
    FinalizarRequisicao();
    if (fTipo != gpTefAuttar) NotificarNCN(r, n, valor);
}

void TOrviTEFDClass::NotificarNCN(const std::string& rede, const std::string& nsu, double valor) {
    std::string detalhes;
    if (!rede.empty()) detalhes += "Rede: " + rede + "\r\n";
    if (!nsu.empty()) detalhes += "NSU: " + nsu + "\r\n";
    if (valor != 0) detalhes += "Valor: " + sys::FormatFloat("0.00", valor);
    std::string msg = "Última Transação TEF foi cancelada";
    if (!detalhes.empty()) msg += "\r\n\r\n" + detalhes;
    fOwner->DoExibeMsg(opmOK, msg);
}

bool TOrviTEFDClass::CDP(const std::string& entidadeCliente, std::string& resposta) {
    resposta.clear();
    IniciarRequisicao("CDP");
    fReq->GravaInformacao(6, 0, entidadeCliente);
    return ConcluirComoADM(*this, [&] {
        resposta = fResp->DocumentoPessoa;
        return fResp->TransacaoAprovada();
    });
}

void TOrviTEFDClass::ExibirMensagemPinPad(const std::string&) {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* nome = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string classe = status == 0 && nome ? nome : mangled;
    std::free(nome);
    const std::size_t p = classe.rfind("::");
    if (p != std::string::npos) classe = classe.substr(p + 2);
    throw EOrviTEFDErro("ExibirMensagemPinPad não disponível para: " + classe);
}

}  // namespace devices::tef
