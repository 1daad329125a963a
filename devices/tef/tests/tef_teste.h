#pragma once
// Fixtures of the card-payment tests: a temporary data root, a simulated
// clock, a host that records every event and answers as scripted, and a
// payment-program peer thread that answers request files.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>

#include "devices/tef/clients/clientes.h"
#include "devices/tef/tefd.h"
#include "devices/tef/teferros.h"

namespace devices::tef::teste {

namespace sys = platform::sys;

// A card number, holder name and expiry the peer sends; nothing of ours may keep them.
inline const std::string kPAN = "4111111111111111";
inline const std::string kTitular = "FULANO DE TAL";
inline const std::string kValidade = "12/29";

inline std::string LerTexto(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void EscreverAtomico(const std::string& caminho, const std::string& texto) {
    std::filesystem::create_directories(std::filesystem::path(caminho).parent_path());
    const std::string tmp = caminho + ".peer";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << sys::Utf8ToCp1252(texto);
    }
    std::filesystem::rename(tmp, caminho);
}

// Waits (in real time, at most 5 s) until the peer thread has done something.
inline bool Aguardar(const std::function<bool()>& condicao) {
    for (int i = 0; i < 5000; ++i) {
        if (condicao()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condicao();
}

// Virtual time: each sleep advances it by the sleep and yields for a moment
// of real time, so long waits run fast and the peer thread still gets on.
struct TRelogioTeste {
    std::atomic<double> agora{sys::EncodeDateTime(2026, 12, 18, 14, 3, 9)};
    std::atomic<long> sonos{0};
    // While a request waits for the peer thread to take it, simulated time
    // stands still (for up to 2 s of real time): on a loaded machine the
    // client would otherwise time out and replace a request the peer never saw.
    std::function<bool()> pedidoPendente;
    void Ligar(TOrviTEFD& tef) {
        tef.Relogio = [this] { return agora.load(); };
        tef.Dormir = [this](int ms) {
            for (int i = 0; i < 2000 && pedidoPendente && pedidoPendente(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            agora = agora.load() + ms / 86400000.0;
            ++sonos;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        };
    }
};

// The host: a simulated printer and screen that record every event.
struct THostTeste {
    std::vector<std::string> eventos;
    std::vector<std::string> mensagens;  // texts of OnExibeMsg
    std::deque<int> respostas;           // answers to opmYesNo, in order
    int respostaPadrao = mrNo;
    char estado = 'V';
    double aPagar = 10.50;  // what the coupon still owes
    int retornoImprimeVia = 1;
    int aguardaChamadas = 0;
    int aguardaFim = 0;
    std::vector<std::string> programas;

    void Ligar(TOrviTEFD& tef) {
        tef.OnExibeMsg = [this](TOrviTEFDOperacaoMensagem op, const std::string& msg, int& r) {
            eventos.push_back("Msg " + NomeOperacaoMensagem(op) + ": " + msg);
            mensagens.push_back(msg);
            if (op == opmYesNo) {
                r = respostas.empty() ? respostaPadrao : respostas.front();
                if (!respostas.empty()) respostas.pop_front();
            }
        };
        tef.OnAguardaResp = [this](const std::string&, int seg, bool&) {
            ++aguardaChamadas;
            if (seg == -1) ++aguardaFim;
        };
        tef.OnInfoECF = [this](TOrviTEFDInfoECF info, std::string& r) {
            if (info == ineEstadoECF) r = std::string(1, estado);
            else if (info == ineSubTotal) r = sys::FormatFloat("0.00", aPagar);
            else r = "0";
        };
        tef.OnComandaECF = [this](TOrviTEFDOperacaoECF op, TOrviTEFDResp&, int& r) {
            eventos.push_back(NomeOperacaoECF(op));
            switch (op) {
                case opeFechaCupom: estado = 'L'; break;
                case opeFechaVinculado:
                case opeFechaGerencial:
                case opeCancelaCupom: estado = 'L'; break;
                case opeAbreGerencial: estado = 'G'; break;
                case opeSubTotalizaCupom: estado = 'P'; break;
                default: break;
            }
            r = 1;
        };
        tef.OnComandaECFSubtotaliza = [this](double d, int& r) {
            eventos.push_back("Subtotaliza " + sys::FormatFloat("0.00", d));
            estado = 'P';
            r = 1;
        };
        tef.OnComandaECFPagamento = [this](const std::string& indice, double valor, int& r) {
            eventos.push_back("Pagamento " + indice + " " + sys::FormatFloat("0.00", valor));
            aPagar -= valor;
            r = 1;
        };
        tef.OnComandaECFAbreVinculado = [this](const std::string& coo, const std::string& indice, double valor, int& r) {
            eventos.push_back("AbreVinculado " + coo + " " + indice + " " + sys::FormatFloat("0.00", valor));
            estado = 'C';
            r = 1;
        };
        tef.OnComandaECFImprimeVia = [this](TOrviTEFDTipoRelatorio tr, int via, const std::vector<std::string>& img,
                                            int& r) {
            eventos.push_back("ImprimeVia " + NomeTipoRelatorio(tr) + " " + std::to_string(via) + " (" +
                              std::to_string(img.size()) + " linhas)");
            r = retornoImprimeVia;
        };
        tef.IniciarPrograma = [this](const std::string& exe, const std::vector<std::string>& args) {
            std::string l = exe;
            for (const auto& a : args) l += " " + a;
            programas.push_back(l);
        };
    }

    bool Houve(const std::string& evento) const {
        return std::find(eventos.begin(), eventos.end(), evento) != eventos.end();
    }
    std::ptrdiff_t Indice(const std::string& evento) const {
        auto it = std::find(eventos.begin(), eventos.end(), evento);
        return it == eventos.end() ? -1 : it - eventos.begin();
    }
};

// The printer's state letter and the coupon's fate on disk, one file written
// whole (state and fate never disagree), as a printer keeps them across a kill
// of the point of sale.
class TImpressoraEmDisco {
public:
    explicit TImpressoraEmDisco(std::string arquivo = {}) : arquivo_(std::move(arquivo)) {}
    void SetArquivo(std::string arquivo) { arquivo_ = std::move(arquivo); }
    // After each printer command and subtotal of `tef` the file is written, then `depois` runs.
    void Ligar(TOrviTEFD& tef, THostTeste& host, std::function<void()> depois = {}) {
        auto ecf = tef.OnComandaECF;
        tef.OnComandaECF = [this, &host, ecf, depois](TOrviTEFDOperacaoECF op, TOrviTEFDResp& r, int& ret) {
            ecf(op, r, ret);
            if (op == opeFechaCupom) fim_ = "fechado";
            if (op == opeCancelaCupom) fim_ = "cancelado";
            Gravar(host);
            if (depois) depois();
        };
        auto subtotal = tef.OnComandaECFSubtotaliza;
        tef.OnComandaECFSubtotaliza = [this, &host, subtotal, depois](double d, int& ret) {
            subtotal(d, ret);
            Gravar(host);
            if (depois) depois();
        };
    }
    void Gravar(const THostTeste& host) const { EscreverAtomico(arquivo_, std::string(1, host.estado) + fim_); }
    // The next start's host: the printer as the kill left it, and No to every question.
    void Retomar(THostTeste& host) const {
        const std::string e = LerTexto(arquivo_);
        host.estado = e.empty() ? 'V' : e[0];
        host.respostaPadrao = mrNo;
    }
    std::string Cupom() const { return LerTexto(arquivo_).substr(1); }

private:
    std::string arquivo_;
    std::string fim_ = "aberto";
};

// What the peer does with one request.
struct TAcaoPeer {
    bool status = true;               // write the status file
    bool resposta = true;             // write the response file (not for ATV, CNF, NCN)
    int atrasoMs = 0;                 // real delay before the response
    std::vector<std::string> campos;  // lines of the response besides 000, 001, 999
    bool outroIdAntes = false;        // first a response of another request
    std::vector<std::string> camposOutro;  // raw lines of that response (malformed ones too)
    std::string valor;                     // 003-000 of the answer in place of the amount asked
    bool semValor = false;                 // no 003-000 in the answer at all
};

// The payment program of a file-exchange client, as a thread: it takes the
// request file, checks its lines, writes the status and the response.
class TPeerArquivos {
public:
    using Script = std::function<TAcaoPeer(const std::string& header, const TOrviTEFArquivo& req)>;

    TPeerArquivos(std::string req, std::string sts, std::string resp, Script script)
        : fReq(std::move(req)), fSts(std::move(sts)), fResp(std::move(resp)), fScript(std::move(script)) {
        std::filesystem::create_directories(std::filesystem::path(fReq).parent_path());
        std::filesystem::create_directories(std::filesystem::path(fSts).parent_path());
        fThread = std::thread([this] { Rodar(); });
    }
    ~TPeerArquivos() {
        fParar = true;
        fThread.join();
    }

    // True while a request file waits for this peer (false once it is gone).
    std::function<bool()> PedidoPendente() const {
        std::weak_ptr<int> vivo = fVivo;
        const std::string req = fReq;
        return [vivo, req] { return !vivo.expired() && std::filesystem::exists(req); };
    }
    std::vector<TOrviTEFArquivo> Recebidas() {
        std::lock_guard<std::mutex> l(fMutex);
        return fRecebidas;
    }
    std::vector<std::string> Headers() {
        std::vector<std::string> h;
        for (auto& r : Recebidas()) h.push_back(r.LeInformacao(0, 0).AsString());
        return h;
    }
    // The last request with that header.
    TOrviTEFArquivo Ultima(const std::string& header) {
        TOrviTEFArquivo achada;
        for (auto& r : Recebidas())
            if (r.LeInformacao(0, 0).AsString() == header) achada = r;
        return achada;
    }
    std::vector<std::string> Erros() {
        std::lock_guard<std::mutex> l(fMutex);
        return fErros;
    }

private:
    void Rodar() {
        while (!fParar) {
            // Taken by renaming it away, as a program does: a client taking back a
            // request it handed over either wins or finds it gone.
            const std::string tomado = fReq + ".tomado";
            if (std::filesystem::exists(fReq) && ::rename(fReq.c_str(), tomado.c_str()) == 0) {
                const std::string bytes = LerTexto(tomado);
                std::filesystem::remove(tomado);
                TOrviTEFArquivo req;
                req.CarregarTexto(sys::Cp1252ToUtf8(bytes));
                Tratar(req, bytes);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Tratar(TOrviTEFArquivo& req, const std::string& bytes) {
        const std::string header = req.LeInformacao(0, 0).AsString();
        const std::string id = req.LeInformacao(1, 0).AsString();
        {
            std::lock_guard<std::mutex> l(fMutex);
            fRecebidas.push_back(req);
            // The request must be sorted lines ended by CR LF, closed by the trailer.
            if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") fErros.push_back("sem CR LF: " + header);
            if (req.Count() == 0 || req.Linhas().back() != "999-999 = 0") fErros.push_back("sem trailer: " + header);
            if (!std::is_sorted(req.Linhas().begin(), req.Linhas().end())) fErros.push_back("fora de ordem: " + header);
        }
        const TAcaoPeer acao = fScript(header, req);
        std::string eco = "000-000 = " + header + "\r\n001-000 = " + id + "\r\n";
        const std::string doc = req.LeInformacao(2, 0).AsString();
        if (!acao.status) return;
        EscreverAtomico(fSts, eco + "999-999 = 0\r\n");
        if (header == "ATV" || header == "CNF" || header == "NCN" || !acao.resposta) return;
        if (acao.atrasoMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(acao.atrasoMs));
        if (acao.outroIdAntes) {
            std::string outro = "000-000 = " + header + "\r\n001-000 = 1\r\n009-000 = 0\r\n";
            for (const auto& c : acao.camposOutro) outro += c + "\r\n";
            EscreverAtomico(fResp, outro + "999-999 = 0\r\n");
            for (int i = 0; i < 2000 && std::filesystem::exists(fResp) && !fParar; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::string texto = eco;
        if (!doc.empty()) texto += "002-000 = " + doc + "\r\n";
        // The amount approved is the amount asked for.
        const std::string valor = acao.valor.empty() ? req.LeInformacao(3, 0).AsString() : acao.valor;
        if (!valor.empty() && !acao.semValor) texto += "003-000 = " + valor + "\r\n";
        for (const auto& c : acao.campos) texto += c + "\r\n";
        texto += "999-999 = 0\r\n";
        EscreverAtomico(fResp, texto);
    }

    std::string fReq, fSts, fResp;
    Script fScript;
    std::shared_ptr<int> fVivo = std::make_shared<int>(0);
    std::mutex fMutex;
    std::vector<TOrviTEFArquivo> fRecebidas;
    std::vector<std::string> fErros;
    std::atomic<bool> fParar{false};
    std::thread fThread;
};

// A payment program of its own line layout (Banese, TicketCar): a thread
// that takes each request file and hands its text to the script.
class TPeerLinhas {
public:
    using Script = std::function<void(const std::string& texto)>;
    TPeerLinhas(std::string req, Script script) : fReq(std::move(req)), fScript(std::move(script)) {
        std::filesystem::create_directories(std::filesystem::path(fReq).parent_path());
        fThread = std::thread([this] {
            while (!fParar) {
                if (std::filesystem::exists(fReq)) {
                    const std::string texto = sys::Cp1252ToUtf8(LerTexto(fReq));
                    std::filesystem::remove(fReq);
                    {
                        std::lock_guard<std::mutex> l(fMutex);
                        fRecebidos.push_back(texto);
                    }
                    fScript(texto);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~TPeerLinhas() {
        fParar = true;
        fThread.join();
    }
    // True while a request file waits for this peer (false once it is gone).
    std::function<bool()> PedidoPendente() const {
        std::weak_ptr<int> vivo = fVivo;
        const std::string req = fReq;
        return [vivo, req] { return !vivo.expired() && std::filesystem::exists(req); };
    }
    std::vector<std::string> Recebidos() {
        std::lock_guard<std::mutex> l(fMutex);
        return fRecebidos;
    }

private:
    std::string fReq;
    Script fScript;
    std::shared_ptr<int> fVivo = std::make_shared<int>(0);
    std::mutex fMutex;
    std::vector<std::string> fRecebidos;
    std::atomic<bool> fParar{false};
    std::thread fThread;
};

// An approved card payment, with a receipt of two copies holding a full
// card number and the holder's name.
inline TAcaoPeer Aprovar(const std::string& nsu = "123456") {
    TAcaoPeer a;
    a.campos = {"009-000 = 0",
                "010-000 = REDE",
                "012-000 = " + nsu,
                "013-000 = 654321",
                "022-000 = 18122026",
                "023-000 = 140309",
                "027-000 = FIN" + nsu,
                "028-000 = 3",
                "029-001 = \"COMPROVANTE CREDITO\"",
                "029-002 = \"CARTAO " + kPAN + "\"",
                "029-003 = \"VALOR 10,50\"",
                "029-004 = \"VIA LOJA " + kPAN + "\"",
                "029-005 = \"VALOR 10,50\"",
                "030-000 = APROVADA",
                "300-001 = 12/29",
                "300-002 = " + kTitular};
    return a;
}

inline TAcaoPeer Recusar() {
    TAcaoPeer a;
    a.campos = {"009-000 = 5", "030-000 = TRANSACAO NEGADA"};
    return a;
}

// A data root of its own for each test, searched at the end for card data.
class TEFTeste : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("MV_DATA", raiz.Path().c_str(), 1);
        setenv("MV_HOME", (raiz.Path() + "home/").c_str(), 1);
        std::filesystem::create_directories(raiz.Path() + "home");
    }
    void TearDown() override {
        if (HasFailure())
            for (const auto& e : host.eventos) std::cerr << "  evento: " << e << "\n";
        // No file we leave may hold the full card number, the holder's name or the expiry.
        for (const auto& e : std::filesystem::recursive_directory_iterator(raiz.Path())) {
            if (!e.is_regular_file()) continue;
            const std::string texto = LerTexto(e.path().string());
            EXPECT_EQ(texto.find(kPAN), std::string::npos) << e.path();
            EXPECT_EQ(texto.find(kTitular), std::string::npos) << e.path();
            EXPECT_EQ(texto.find(kValidade), std::string::npos) << e.path();
        }
        unsetenv("MV_DATA");
        unsetenv("MV_HOME");
    }
    // The local path of a Windows-style setting.
    std::string Local(const std::string& w) const { return sys::MapWindowsPath(w); }

    // A component wired to the test host and clock.
    void Preparar(TOrviTEFD& tef) {
        relogio.Ligar(tef);
        host.Ligar(tef);
        tef.SetPathBackup("C:\\PAF_ECF\\TEFBck");
        tef.SetArqLOG("C:\\PAF_ECF\\tef.log");
        std::filesystem::create_directories(Local("C:\\PAF_ECF"));
    }

    sys::TempFolder raiz{"tef"};
    TRelogioTeste relogio;
    THostTeste host;
};

}  // namespace devices::tef::teste
