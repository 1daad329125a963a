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

}  // namespace
}  // namespace devices::tef
