// A V&SPague card sale in a child process killed (SIGKILL) 0-15 ms after its
// payment request reached the program, then settled by the next start against
// a program that keeps what it approved: every approval ends with exactly one
// CNF (its coupon closed) or one NCN (it did not), never both, and a second
// start sends nothing more. The program takes a settlement sent again (a kill
// before the client noted it went) as the one it has.
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <map>
#include <random>

#include "devices/tef/clients/vespague.h"
#include "devices/tef/testing/vespaguepeer.h"
#include "devices/tef/tests/tef_teste.h"

namespace devices::tef {
namespace {

using testing::FrameVS;
using testing::TPeerVeSPague;
namespace sys = platform::sys;

// The payment program's book: what it approved, confirmed and undid, by the
// transaction's sequence.
class ProgramaComLivro {
public:
    struct Lancamento {
        bool aprovada = false;
        int cnf = 0, ncn = 0;
        int repetidas = 0;  // a settlement sent again: the program keeps the first
    };

    TPeerVeSPague::TAcao operator()(TOrviTEFDVeSPagueCmd& p) {
        TPeerVeSPague::TAcao a;
        const std::string servico = p.Servico();
        const std::int64_t seq = p.Sequencial();
        const int retorno = p.Retorno();
        auto responder = [&](testing::TCamposVS extra) {
            testing::TCamposVS c{{"sequencial", sys::IntToStr(seq)}, {"retorno", "1"}, {"servico", servico}};
            c.insert(c.end(), extra.begin(), extra.end());
            a.respostas.push_back(FrameVS(c));
        };
        std::lock_guard<std::mutex> l(mutex_);
        // A new run of the client starts its sequence again: told the program's.
        if (retorno == 1 && seq <= ultimo_) {
            a.respostas.push_back(
                FrameVS({{"sequencial", sys::IntToStr(ultimo_ + 1)}, {"retorno", "2"}, {"servico", servico}}));
            return a;
        }
        if (retorno == 1) ultimo_ = seq;
        if (servico == "executar" && (retorno == 0 || retorno == 9) && livro_[seq].cnf + livro_[seq].ncn > 0 &&
            (retorno == 0) == (livro_[seq].cnf > 0)) {
            // The same settlement again (a kill before the client noted it went): no effect.
            ++livro_[seq].repetidas;
            responder({{"transacao", p.GetParamString("transacao")}});
        } else if (servico == "executar" && retorno == 0) {
            ++livro_[seq].cnf;
            responder({{"transacao", p.GetParamString("transacao")}});
        } else if (servico == "executar" && retorno == 9) {
            ++livro_[seq].ncn;
            responder({{"transacao", p.GetParamString("transacao")}});
        } else if (servico == "executar") {
            livro_[seq].aprovada = true;
            a.respostas.push_back(FrameVS({{"sequencial", sys::IntToStr(seq)},
                                           {"retorno", "0"},
                                           {"servico", "executar"},
                                           {"transacao", "Cartao Vender"},
                                           {"transacao_nsu", sys::IntToStr(500000 + seq)},
                                           {"transacao_autorizacao", "A" + sys::IntToStr(seq)},
                                           {"transacao_valor", "10.50"},
                                           {"transacao_comprovante_1via", "VIA 1\\x0D\\x0AAPROVADA"},
                                           {"transacao_comprovante_2via", "VIA 2\\x0D\\x0AAPROVADA"}}));
            pedido_ = true;
            aviso_.notify_all();
        } else {
            responder({});
        }
        return a;
    }

    // Waits (at most 10 s) for a payment request; false when none came.
    bool AguardarPedido() {
        std::unique_lock<std::mutex> l(mutex_);
        const bool veio = aviso_.wait_for(l, std::chrono::seconds(10), [this] { return pedido_; });
        pedido_ = false;
        return veio;
    }
    std::map<std::int64_t, Lancamento> Livro() {
        std::lock_guard<std::mutex> l(mutex_);
        return livro_;
    }

private:
    std::mutex mutex_;
    std::condition_variable aviso_;
    bool pedido_ = false;
    std::int64_t ultimo_ = 0;
    std::map<std::int64_t, Lancamento> livro_;
};

class VeSPagueMortes : public teste::TEFTeste {
protected:
    void SetUp() override {
        TEFTeste::SetUp();
        impressora.SetArquivo(raiz.Path() + "impressora");
    }

    void Configurar(TOrviTEFD& tef, int porta) {
        Preparar(tef);
        tef.SetAutoFinalizarCupom(false);
        auto& vs = tef.TEFVeSPague();
        vs.Porta = std::to_string(porta);
        vs.SetTimeOut(100);
        vs.EsperaMaxima = 5;
        vs.OnExibeMenu = [](const std::string&, const std::vector<std::string>&, const std::vector<std::string>&,
                            int& item) { item = -1; };
        vs.OnObtemCampo = [](const std::string&, const std::string&, char, std::string& r, bool& digitado) {
            r.clear();
            digitado = false;
        };
    }

    // The sale in a child process, the printer on disk.
    pid_t Venda(int porta) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid != 0) return pid;
        TOrviTEFD filho;
        Configurar(filho, porta);
        impressora.Ligar(filho, host);
        host.estado = 'V';
        host.aPagar = 10.50;
        impressora.Gravar(host);
        filho.Inicializar(gpVeSPague);
        if (filho.CRT(10.50, "01", "70")) {
            filho.FinalizarCupom();
            filho.ImprimirTransacoesPendentes();
        }
        ::_exit(0);
    }

    // The station's next start, with the printer as the kill left it.
    void Retomar(int porta) {
        impressora.Retomar(host);
        TOrviTEFD retomada;
        Configurar(retomada, porta);
        retomada.Inicializar(gpVeSPague);
    }

    std::string Cupom() const { return impressora.Cupom(); }
    teste::TImpressoraEmDisco impressora;
};

TEST_F(VeSPagueMortes, NoApprovalLostOrSettledTwiceWhenKilledInFlight) {
    ProgramaComLivro programa;
    TPeerVeSPague peer([&](TOrviTEFDVeSPagueCmd& p) { return programa(p); });
    std::mt19937 gerador(108);
    const int rodadas = 60;
    int perdidas = 0, dobradas = 0, mortas = 0, repetidas = 0;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        const auto antes = programa.Livro();
        const int atrasoUs = static_cast<int>(gerador() % 15001);
        const pid_t pid = Venda(peer.Porta());
        ASSERT_TRUE(programa.AguardarPedido()) << "round " << rodada << ": no payment request";
        std::this_thread::sleep_for(std::chrono::microseconds(atrasoUs));
        ::kill(pid, SIGKILL);
        int estado = 0;
        ::waitpid(pid, &estado, 0);
        mortas += WIFSIGNALED(estado);
        Retomar(peer.Porta());
        const auto primeira = programa.Livro();
        Retomar(peer.Porta());  // a second start settles nothing more
        const auto livro = programa.Livro();
        const bool fechado = Cupom() == "fechado";
        for (const auto& [seq, l] : livro) {
            if (antes.count(seq) && antes.at(seq).cnf == l.cnf && antes.at(seq).ncn == l.ncn) continue;
            const auto& p = primeira.at(seq);
            EXPECT_TRUE(p.cnf == l.cnf && p.ncn == l.ncn && p.repetidas == l.repetidas) << "round " << rodada << ": the second start settled " << seq;
            if (!l.aprovada) continue;
            repetidas += l.repetidas - (antes.count(seq) ? antes.at(seq).repetidas : 0);
            const int feitas = fechado ? l.cnf : l.ncn, erradas = fechado ? l.ncn : l.cnf;
            const bool perdida = feitas == 0, dobrada = feitas > 1 || erradas > 0;
            perdidas += perdida;
            dobradas += dobrada;
            EXPECT_FALSE(perdida || dobrada) << "round " << rodada << ", +" << atrasoUs << " us, coupon " << Cupom()
                                             << ": " << l.cnf << " CNF, " << l.ncn << " NCN";
        }
        const std::string copias = Local("C:\\PAF_ECF\\TEFBck");
        EXPECT_TRUE(!std::filesystem::exists(copias) || std::filesystem::is_empty(copias)) << "round " << rodada;
    }
    std::cout << rodadas << " rounds, " << mortas << " killed, " << perdidas << " lost, " << dobradas
              << " doubled, " << repetidas << " settlements sent again\n";
}

}  // namespace
}  // namespace devices::tef
