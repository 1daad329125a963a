// A card sale of the dial client killed (SIGKILL) at random instants, then
// settled by the next start against the simulator, in each confirmation
// order: an approved NSU whose coupon closed ends with exactly one CNF, one
// whose coupon did not close with exactly one NCN, and a second start sends
// nothing more.
#include "devices/tef/testing/simuladortef.h"
#include "devices/tef/tests/tef_teste.h"

#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace devices::tef {
namespace {

using teste::TEFTeste;

void MorrerAgora(int) { ::raise(SIGKILL); }

class TEFMortesTeste : public TEFTeste {
protected:
    void SetUp() override {
        TEFTeste::SetUp();
        // Pending from the request's writing until the simulator answered it,
        // so a busy machine's slow simulator never runs the client's clock out.
        req_ = Local(TOrviTEFD().TEFDial().ArqReq());
        relogio.pedidoPendente = [this] { return Pendente(); };
        impressora.SetArquivo(raiz.Path() + "impressora");
    }

    void Configurar(TOrviTEFD& tef, bool confirmarAntes) {
        Preparar(tef);
        tef.SetEsperaSTS(60);
        tef.SetAutoFinalizarCupom(false);
        tef.ConfirmarAntesDosComprovantes = confirmarAntes;
    }

    // The sale in a child; it dies at its `passo`-th step (log line or printer
    // command) plus `atrasoUs`, or runs whole with passo 0. Returns the steps counted.
    int Venda(bool confirmarAntes, int passo, int atrasoUs) {
        const std::string contagem = raiz.Path() + "passos";
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            std::signal(SIGALRM, MorrerAgora);
            TOrviTEFD filho;
            Configurar(filho, confirmarAntes);
            int passos = 0;
            auto passou = [&] {
                if (++passos != passo) return;
                if (atrasoUs <= 0) ::raise(SIGKILL);
                itimerval t{};
                t.it_value.tv_usec = atrasoUs;
                ::setitimer(ITIMER_REAL, &t, nullptr);
            };
            filho.OnGravarLog = [&](TOrviTEFDTipo, const std::string&, bool&) { passou(); };
            impressora.Ligar(filho, host, passou);
            host.estado = 'V';
            host.aPagar = 10.50;
            impressora.Gravar(host);
            filho.Inicializar(gpTefDial);
            if (filho.CRT(10.50, "11", "123")) {
                filho.FinalizarCupom();
                filho.ImprimirTransacoesPendentes();
            }
            teste::EscreverAtomico(contagem, std::to_string(passos));
            ::_exit(0);
        }
        int estado = 0;
        waitpid(pid, &estado, 0);
        if (WIFEXITED(estado)) return std::atoi(teste::LerTexto(contagem).c_str());
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << estado;
        return -1;
    }

    bool Pendente() const {
        return std::filesystem::exists(req_) || std::filesystem::exists(testing::TSimuladorTEF::Tomado(req_));
    }

    // The next start of the station, with the printer as the kill left it;
    // returns once the simulator answered whatever it sent (on a busy machine
    // a request can outlast the client's wait, and its record come later).
    void Retomar(bool confirmarAntes) {
        impressora.Retomar(host);
        TOrviTEFD retomada;
        Configurar(retomada, confirmarAntes);
        retomada.Inicializar(gpTefDial);
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Pendente() && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_FALSE(Pendente()) << "the simulator left a request unanswered for a minute";
    }

    std::string Cupom() const { return impressora.Cupom(); }
    teste::TImpressoraEmDisco impressora;
    std::string req_;
};

TEST_F(TEFMortesTeste, NoApprovedCardLostOrConfirmedTwiceWhateverTheInstantOfTheKill) {
    testing::TSimuladorTEF simulador(testing::ArquivosDoCliente(gpTefDial));
    std::mt19937 gerador(85);
    for (const bool confirmarAntes : {false, true}) {
        SCOPED_TRACE(confirmarAntes ? "confirmation before the receipts" : "confirmation after the receipts");
        const int passos = Venda(confirmarAntes, 0, 0);
        ASSERT_GT(passos, 10);
        Retomar(confirmarAntes);
        int perdidas = 0, dobradas = 0, mortas = 0;
        const int rodadas = 60;
        for (int rodada = 0; rodada < rodadas; ++rodada) {
            const std::size_t antes = simulador.Transacoes().size();
            const int passo = 1 + static_cast<int>(gerador() % static_cast<unsigned>(passos));
            const int atraso = static_cast<int>(gerador() % 4000);
            mortas += Venda(confirmarAntes, passo, atraso) < 0;
            Retomar(confirmarAntes);
            auto semATV = [&] {
                std::vector<testing::TSimuladorTEF::TTransacao> r;
                for (const auto& x : simulador.Transacoes())
                    if (x.Header != "ATV") r.push_back(x);
                return r;
            };
            const std::size_t depoisDaPrimeira = semATV().size();
            Retomar(confirmarAntes);  // a second start settles nothing more
            const auto t = simulador.Transacoes();
            std::string nsu;
            for (std::size_t i = antes; i < t.size(); ++i)
                if (t[i].Header == "CRT" && t[i].Aprovada) nsu = t[i].NSU;
            int cnf = 0, ncn = 0, cnc = 0;
            for (std::size_t i = antes; i < t.size(); ++i) {
                cnc += t[i].Header == "CNC";
                if (nsu.empty() || t[i].NSU != nsu) continue;
                cnf += t[i].Header == "CNF";
                ncn += t[i].Header == "NCN";
            }
            const bool fechado = Cupom() == "fechado";
            const int esperadas = nsu.empty() ? 0 : 1;
            const int feitas = fechado ? cnf : ncn;
            const int erradas = fechado ? ncn : cnf;
            const bool perdida = feitas < esperadas;
            const bool dobrada = feitas > esperadas || erradas > 0 || cnc > 0;
            perdidas += perdida;
            dobradas += dobrada;
            EXPECT_FALSE(perdida || dobrada)
                << "step " << passo << " +" << atraso << " us, coupon " << Cupom() << ", NSU '" << nsu
                << "': " << cnf << " CNF, " << ncn << " NCN, " << cnc << " CNC";
            EXPECT_EQ(semATV().size(), depoisDaPrimeira);
            const std::string copias = Local("C:\\PAF_ECF\\TEFBck");
            EXPECT_TRUE(!std::filesystem::exists(copias) || std::filesystem::is_empty(copias));
        }
        std::cout << (confirmarAntes ? "confirmation before the receipts" : "confirmation after the receipts")
                  << ": " << rodadas << " rounds, " << mortas << " killed, " << perdidas << " lost, " << dobradas
                  << " doubled\n";
    }
}

// A confirmation left due by a kill is told from the request files: still in
// the temporary file (never handed over) it goes at the start; handed over, it
// is never sent twice; gone, it went.
TEST_F(TEFMortesTeste, ConfirmationDueIsSettledFromTheRequestFiles) {
    const struct {
        const char* caso;
        bool temporario, pedido;  // where the killed run's CNF request lies
        int cnfNoPrograma;        // CNFs the program gets from here on
    } casos[] = {
        {"in the temporary file", true, false, 1},
        {"handed over, not yet taken", false, true, 1},
        {"taken by the program", false, false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TOrviTEFD tef;
        Configurar(tef, false);
        auto& dial = tef.TEFDial();
        const int id = 4242;
        TOrviTEFDRespTXT r;
        for (const auto& l : teste::Aprovar("777001").campos) r.Conteudo.AdicionarLinha(l);
        r.Conteudo.GravaInformacao(0, 0, "CRT");
        r.Conteudo.GravaInformacao(1, 0, "1");
        r.Conteudo.GravaInformacao(3, 0, "1050");
        r.SetCupomFechado(true);
        r.Conteudo.GravaInformacao(899, 7, "CNF");
        r.SetConfirmacaoDevida(id);
        std::filesystem::create_directories(Local("C:\\PAF_ECF\\TEFBck"));
        TOrviTEFDClass::GravarBackup(r, "C:\\PAF_ECF\\TEFBck\\Orvi_" + dial.Name + "_001.tef");
        const std::string cnf = "000-000 = CNF\r\n001-000 = " + std::to_string(id) + "\r\n012-000 = 777001\r\n999-999 = 0\r\n";
        if (c.temporario) teste::EscreverAtomico(Local(dial.ArqTemp()), cnf);
        if (c.pedido) teste::EscreverAtomico(Local(dial.ArqReq()), cnf);
        teste::TPeerArquivos peer(Local(dial.ArqReq()), Local(dial.ArqSTS()), Local(dial.ArqResp()),
                                  [](const std::string&, const TOrviTEFArquivo&) { return teste::TAcaoPeer(); });
        relogio.pedidoPendente = peer.PedidoPendente();
        host.estado = 'L';
        tef.Inicializar(gpTefDial);
        int cnfs = 0, ncns = 0;
        for (const auto& h : peer.Headers()) {
            cnfs += h == "CNF";
            ncns += h == "NCN";
        }
        EXPECT_EQ(cnfs, c.cnfNoPrograma);
        EXPECT_EQ(ncns, 0);
        EXPECT_TRUE(dial.ListarBackups().empty());
    }
}

}  // namespace
}  // namespace devices::tef
