// The card-payment host simulator: the program answers the dial client's
// exchange files (the card approved with its NSU, authorisation code and
// voucher, then confirmed), and the host refuses what exceeds its limit.
#include "devices/tef/testing/simuladortef.h"
#include "devices/tef/tests/tef_teste.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace devices::tef {
namespace {

using teste::TEFTeste;
namespace sys = platform::sys;

class TEFSimuladorTeste : public TEFTeste {
protected:
    void SetUp() override {
        TEFTeste::SetUp();
        Preparar(tef);
        tef.SetEsperaSTS(60);
        tef.SetAutoFinalizarCupom(false);
        const std::string req = Local(tef.TEFDial().ArqReq());
        relogio.pedidoPendente = [req] { return std::filesystem::exists(req); };
    }
    TOrviTEFD tef;
};

TEST_F(TEFSimuladorTeste, ProgramaAprovaOCartaoEConfirmaComOComprovante) {
    const std::string saida = raiz.Path() + "simulador-tef.log";
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 1, saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string dados = raiz.Path();
    std::vector<std::string> args = {MV_SIMULADOR_TEF, "--data", dados};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, MV_SIMULADOR_TEF, &acoes, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&acoes);
    ASSERT_TRUE(teste::Aguardar([&] { return teste::LerTexto(saida).find("pronto em") != std::string::npos; }));

    tef.Inicializar(gpTefDial);
    ASSERT_TRUE(tef.CRT(10.50, "11", "123"));
    ASSERT_EQ(tef.RespostasPendentes().Count(), 1);
    const TOrviTEFDResp& r = tef.RespostasPendentes()[0];
    EXPECT_EQ(r.Rede, "DEMO");
    EXPECT_EQ(r.NSU.size(), 6u);
    EXPECT_EQ(r.CodigoAutorizacaoTransacao.size(), 6u);
    EXPECT_EQ(r.NomeAdministradora, "VISA Crédito");
    EXPECT_DOUBLE_EQ(r.ValorTotal, 10.50);
    const std::string nsu = r.NSU;
    std::string via;
    for (const auto& l : r.ImagemComprovante1aVia) via += l + "\n";
    EXPECT_NE(via.find("VALOR: R$ 10,50"), std::string::npos) << via;
    EXPECT_NE(via.find("NSU: " + nsu), std::string::npos) << via;

    tef.FinalizarCupom();
    tef.ImprimirTransacoesPendentes();
    EXPECT_TRUE(host.Houve("ImprimeVia trVinculado 1 (9 linhas)"));
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
    ASSERT_TRUE(teste::Aguardar([&] { return teste::LerTexto(saida).find("CNF " + nsu) != std::string::npos; }))
        << teste::LerTexto(saida);
    EXPECT_NE(teste::LerTexto(saida).find("CRT " + nsu + " 10,50 aprovada"), std::string::npos);

    // It ends on SIGTERM as on its parent's death.
    kill(pid, SIGTERM);
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
}

TEST_F(TEFSimuladorTeste, AcimaDoLimiteRecusa) {
    testing::TSimuladorTEF simulador(testing::ArquivosDoCliente(gpTefDial));
    simulador.DefineLimite(100);
    host.aPagar = 200;
    tef.Inicializar(gpTefDial);
    EXPECT_FALSE(tef.CRT(150, "11", "124"));
    EXPECT_NE(std::find(host.mensagens.begin(), host.mensagens.end(), "TRANSACAO NEGADA"), host.mensagens.end());
    EXPECT_TRUE(tef.CRT(50, "11", "124"));
    std::vector<std::string> r;
    for (const auto& t : simulador.Transacoes())
        if (t.Header != "ATV") r.push_back(t.Header + (t.Aprovada ? "+" : "-"));
    EXPECT_EQ(r, (std::vector<std::string>{"CRT-", "CRT+"}));
    // A kind without exchange files has no paths to answer.
    EXPECT_THROW(testing::ArquivosDoCliente(gpCliSiTef), std::invalid_argument);
}

// A card payment driven by a child process killed (SIGKILL) at one step, then
// settled by the next start against the simulator: each transaction confirmed at
// most once, a closed coupon's payment never undone, an open coupon's undone.
TEST_F(TEFSimuladorTeste, RetomadaDepoisDeMatarOProcessoDoPagamento) {
    testing::TSimuladorTEF simulador(testing::ArquivosDoCliente(gpTefDial));
    struct Caso {
        bool confirmarAntes;
        const char* morreEm;  // the log line at which the child is killed
        char cupomNaRetomada;
        int cnf, desfeitas;  // CNF and NCN/CNC of the transaction, in all
    };
    const Caso casos[] = {
        {false, "CNF, Verificando conteudo", 'L', 1, 0},    // confirmed, its copy not yet removed
        {true, "CNF, Verificando conteudo", 'L', 1, 0},     // confirmed before the receipts
        {false, "ImprimirTransacoesPendentes", 'L', 1, 0},  // coupon closed, not yet confirmed
        {true, "ImprimirTransacoesPendentes", 'L', 1, 0},
        {false, "FinalizarCupom", 'V', 0, 1},            // coupon still open
        {false, "FinalizarCupom", 'L', 0, 1},            // never closed, whatever the host says at the start
    };
    const char* repeticoes = std::getenv("MV_TEF_MORTES");
    const int vezes = repeticoes ? std::max(1, std::atoi(repeticoes)) : 1;
    int errados = 0, total = 0;
    for (int vez = 0; vez < vezes; ++vez)
        for (const Caso& c : casos) {
            ++total;
            const std::size_t antes = simulador.Transacoes().size();
            std::fflush(nullptr);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                TOrviTEFD filho;
                Preparar(filho);
                filho.SetEsperaSTS(60);
                filho.SetAutoFinalizarCupom(false);
                filho.ConfirmarAntesDosComprovantes = c.confirmarAntes;
                const std::string ponto = c.morreEm;
                filho.OnGravarLog = [ponto](TOrviTEFDTipo, const std::string& linha, bool&) {
                    if (std::getenv("MV_TEF_MORTES_LOG")) std::cerr << linha << "\n";
                    if (linha.find(ponto) != std::string::npos) ::raise(SIGKILL);
                };
                host.estado = 'V';
                host.aPagar = 10.50;
                filho.Inicializar(gpTefDial);
                if (filho.CRT(10.50, "11", "123")) {
                    filho.FinalizarCupom();
                    filho.ImprimirTransacoesPendentes();
                }
                ::_exit(3);  // never reached: killed on the way
            }
            int estado = 0;
            ASSERT_EQ(waitpid(pid, &estado, 0), pid);
            ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << c.morreEm << " " << estado;

            // The next start of the station, with the coupon as the kill left it.
            host.estado = c.cupomNaRetomada;
            host.respostaPadrao = mrNo;
            {
                TOrviTEFD retomada;
                Preparar(retomada);
                retomada.SetEsperaSTS(60);
                retomada.ConfirmarAntesDosComprovantes = c.confirmarAntes;
                retomada.Inicializar(gpTefDial);
            }
            const auto t = simulador.Transacoes();
            std::string nsu;
            for (std::size_t i = antes; i < t.size(); ++i)
                if (t[i].Header == "CRT" && t[i].Aprovada) nsu = t[i].NSU;
            int cnf = 0, desfeitas = 0;
            for (std::size_t i = antes; i < t.size(); ++i) {
                if (t[i].NSU != nsu) continue;
                if (t[i].Header == "CNF") ++cnf;
                if (t[i].Header == "NCN" || t[i].Header == "CNC") ++desfeitas;
            }
            const bool certo = cnf == c.cnf && desfeitas == c.desfeitas;
            if (!certo) ++errados;
            EXPECT_TRUE(certo) << "confirmar antes " << c.confirmarAntes << ", morto em " << c.morreEm << ": " << cnf
                               << " CNF, " << desfeitas << " desfeitas";
            EXPECT_TRUE(std::filesystem::is_empty(Local("C:\\PAF_ECF\\TEFBck")) ||
                        !std::filesystem::exists(Local("C:\\PAF_ECF\\TEFBck")));
        }
    if (vezes > 1) std::cout << errados << " of " << total << " kills settled wrongly\n";
}

}  // namespace
}  // namespace devices::tef
