// The cycle over the configured databases: the monitor watch, the script
// clean-up, an unreachable database, the next code.
#include "integrador/integra_form.h"
#include "integrador/integracao.h"
#include "integrador/processos.h"
#include "integrador/tests/estacao.h"

#include <platform/db/testing/firebird_server.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace integrador;
using integrador::testing::Conta;
using integrador::testing::Sql;

class Ciclo : public integrador::testing::Estacao {
protected:
    ~Ciclo() override {
        if (ContaProcessos(Monitor()) > 0) EncerraProcesso(Monitor(), 10);
    }
    // Script 1 exported by every cash register, script 2 by one only.
    void Scripts(platform::db::Database& base) {
        Sql(base, "INSERT INTO SCRIPTS_REPLICA_CAIXA (CODIGO, SCRIPT) VALUES (1, 'a')");
        Sql(base, "INSERT INTO SCRIPTS_REPLICA_CAIXA (CODIGO, SCRIPT) VALUES (2, 'b')");
        Sql(base, "INSERT INTO SCRIPTS_CAIXAS (CODIGO_SCRIPT, COD_CAI, STATUS_EXPORTA) "
                  "SELECT 1, COD_CAI, 1 FROM CAIXA");
        Sql(base, "INSERT INTO SCRIPTS_CAIXAS (CODIGO_SCRIPT, COD_CAI, STATUS_EXPORTA) "
                  "SELECT FIRST 1 2, COD_CAI, 1 FROM CAIXA");
        Sql(base, "INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) VALUES (98, 1, 'CAIXA 098')");
        Sql(base, "INSERT INTO SCRIPTS_CAIXAS (CODIGO_SCRIPT, COD_CAI, STATUS_EXPORTA) VALUES (1, 98, 1)");
        Sql(base, "INSERT INTO SCRIPTS_CAIXAS (CODIGO_SCRIPT, COD_CAI, STATUS_EXPORTA) VALUES (2, 98, 0)");
    }
};

TEST_F(Ciclo, ACycleCleansTheScriptsEveryRegisterExportedAndStartsAMissingMonitor) {
    Scripts(base_.Db());
    base_.Db().Close();
    TDM dm(ConfigIntegrador::Le(pasta_.Path()));
    std::vector<std::string> estados;
    dm.AtualizaStatus = [&](const std::string& s) { estados.push_back(s); };
    dm.Timer1Timer();
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM SCRIPTS_REPLICA_CAIXA WHERE CODIGO = 1"), 0);
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM SCRIPTS_REPLICA_CAIXA WHERE CODIGO = 2"), 1);
    // No exchange files: every step names itself and changes nothing else.
    EXPECT_EQ(estados, (std::vector<std::string>{"Formas de Pagamento", "Clientes", "Produtos", "Vendedores", "Usuarios",
                                                 "Limpando...", "Exportando Vendas"}));
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(dm.Conec.Connected());  // closed between cycles
    EXPECT_EQ(ContaProcessos(Monitor()), 1);
    dm.Timer1Timer();  // a running monitor is left alone
    EXPECT_EQ(ContaProcessos(Monitor()), 1);
    EXPECT_EQ(dm.EmpresaAtual, 1);
    EXPECT_EQ(dm.Arquivo("VENDAS.TXT"), Troca("VENDAS.TXT"));
}

TEST_F(Ciclo, AnUnreachableFirstDatabaseIsLoggedAndTheOthersWaitForTheNextCycle) {
    Scripts(base_.Db());
    base_.Db().Close();
    Configura(1, pasta_.File("naoexiste.fdb"), 1);
    Configura(2, base_.Path(), 2);
    TDM dm(ConfigIntegrador::Le(pasta_.Path()));
    dm.Timer1Timer();
    EXPECT_NE(Log().find("  ->  Erro thread: "), std::string::npos) << Log();
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM SCRIPTS_REPLICA_CAIXA"), 2);
}

// The station's database on a server of its own, named as the demo station
// names it (SERVIDOR empty, CAMINHO "localhost/<port>:path"): the cycle opens
// it and imports; while it cannot, the window says which and why.
TEST_F(Ciclo, TheStationsOwnServerAsTheDemoNamesIt) {
    if (!platform::db::testing::FirebirdServer::Available()) GTEST_SKIP() << "no Firebird server installed";
    Scripts(base_.Db());
    base_.Db().Close();
    platform::sys::TempFolder dir{"integrador-servidor"};
    platform::db::testing::FirebirdServer server(dir.Path());
    const std::string nome = "localhost/" + std::to_string(server.Port()) + ":" + base_.Path();
    Configura(1, nome, 1);
    platform::sys::TIniFile(pasta_.File("dovuzazodav.ini")).WriteString("ConfiguracaoLocal", "SENHA_BANCO", server.Password());
    std::ofstream(Troca("FORMAS.TXT"), std::ios::binary) << "77|PLANO DO INTEGRADOR|1|20|3|30|30|\r\n";
    TDM dm(ConfigIntegrador::Le(pasta_.Path()));
    EXPECT_EQ(dm.Configs()[0].NomeBanco(), nome);
    std::vector<std::string> avisos;
    dm.AvisoBanco = [&](const std::string& s) { avisos.push_back(s); };
    dm.Timer1Timer();
    EXPECT_EQ(avisos, std::vector<std::string>{""}) << Log();
    EXPECT_FALSE(fs::exists(Troca("FORMAS.TXT"))) << Log();
    platform::db::ConnectionSettings s;
    s.database = nome;
    s.password = server.Password();
    platform::db::Database rede(s);
    EXPECT_EQ(Conta(rede, "SELECT COUNT(*) FROM TIPO_VENDA WHERE COD_TPV = 77 AND NOME_TPV = 'PLANO DO INTEGRADOR'"), 1);
    EXPECT_EQ(Conta(rede, "SELECT COUNT(*) FROM SCRIPTS_REPLICA_CAIXA"), 1);
    rede.Close();
    // A wrong password: the cycle cannot open it, and says so beside its log line.
    platform::sys::TIniFile(pasta_.File("dovuzazodav.ini")).WriteString("ConfiguracaoLocal", "SENHA_BANCO", "errada");
    TDM negado(ConfigIntegrador::Le(pasta_.Path()));
    negado.AvisoBanco = [&](const std::string& s) { avisos.push_back(s); };
    negado.Timer1Timer();
    ASSERT_EQ(avisos.size(), 2u);
    EXPECT_EQ(avisos[1].rfind("Erro ao abrir base de dados:" + nome + "\n", 0), 0u) << avisos[1];
    EXPECT_NE(Log().find("  ->  Erro thread: "), std::string::npos) << Log();
}

TEST_F(Ciclo, AtStartEveryRunningMonitorIsEndedAndOneStarted) {
    ASSERT_TRUE(IniciaPrograma(Monitor()));
    ASSERT_TRUE(IniciaPrograma(Monitor()));
    ASSERT_TRUE(AguardaSemProcessos(Monitor(), 1, 1) == false);
    for (int i = 0; i < 100 && ContaProcessos(Monitor()) < 2; ++i) usleep(20000);
    ASSERT_EQ(ContaProcessos(Monitor()), 2);
    TDM dm(ConfigIntegrador::Le(pasta_.Path()));
    dm.ReiniciaMonitor(5000);
    for (int i = 0; i < 100 && ContaProcessos(Monitor()) < 1; ++i) usleep(20000);
    EXPECT_EQ(ContaProcessos(Monitor()), 1);
}

TEST_F(Ciclo, TheNextCodeIsTheHighestPlusOneInsideTheUnitOfWork) {
    base_.Db().Close();
    TDM dm(ConfigIntegrador::Le(pasta_.Path()));
    dm.Conec.Settings().database = dm.Configs()[0].NomeBanco();
    dm.Conec.Open();
    const int antes = dm.Prxcod("SCRIPTS_REPLICA_CAIXA", "CODIGO");
    EXPECT_EQ(antes, 1);
    platform::db::Query q(dm.Conec, dm.IBTRPaf);
    q.SetSQL("INSERT INTO SCRIPTS_REPLICA_CAIXA (CODIGO) VALUES (7)");
    q.ExecSQL();
    EXPECT_EQ(dm.Prxcod("SCRIPTS_REPLICA_CAIXA", "CODIGO"), 8);
    EXPECT_TRUE(dm.IBTRPaf.InTransaction());
    dm.IBTRPaf.Rollback();
}

class Janela : public platform::ui::testing::UiTest, public integrador::testing::EstacaoDeTeste {};

TEST_F(Janela, ShowsItsStatusAndProgressFromTheWorker) {
    TDM dm(ConfigIntegrador::Le(pasta_.Path()));
    TfrmIntegra janela(nullptr, dm, false);
    EXPECT_EQ(janela.Caption(), "Integrador MVPDV 7.12");
    EXPECT_EQ(janela.ClientWidth(), 363);
    // Without a notification area (offscreen) a line below says closing ends the program.
    ASSERT_FALSE(janela.NaBandeja());
    EXPECT_EQ(janela.ClientHeight(), 78);
    ASSERT_NE(janela.lblSemBandeja, nullptr);
    EXPECT_EQ(janela.lblSemBandeja->Caption(), "Sem área de notificação: fechar encerra.");
    EXPECT_EQ(janela.lblStatus->Caption(), "Parado...");
    EXPECT_EQ(janela.btnUsuarios->Caption(), "Importa Usuários");
    EXPECT_FALSE(janela.btnVendas->Visible());
    EXPECT_EQ(janela.A1->Caption(), "Abrir Integrador");
    EXPECT_EQ(janela.S1->Caption(), "Sair");
    std::thread t([&] {
        dm.AtualizaStatus("Clientes");
        janela.Progresso(1, 4);
    });
    t.join();
    EXPECT_TRUE(WaitUntil([&] { return janela.lblStatus->Caption() == "Clientes"; }, 2000));
    EXPECT_EQ(janela.RzProgressBar1->Position(), 0);  // never shown: no progress
    janela.Show();
    janela.Progresso(1, 4);
    EXPECT_TRUE(WaitUntil([&] { return janela.RzProgressBar1->Position() == 25; }, 2000));
    janela.Progresso(0, 0);
    EXPECT_TRUE(WaitUntil([&] { return janela.RzProgressBar1->Position() == 0; }, 2000));
    EXPECT_EQ(janela.Label1->Caption(), "");
}

// A database the cycle cannot open is shown on the window until one opens.
TEST_F(Janela, SaysOnScreenWhichDatabaseCannotBeOpened) {
    base_.Db().Close();
    Configura(1, pasta_.File("naoexiste.fdb"), 1);
    TDM dm(ConfigIntegrador::Le(pasta_.Path()));
    TfrmIntegra janela(nullptr, dm, false);
    janela.Show();  // shown first: its fixed border has taken its size
    const int altura = janela.ClientHeight(), janelaAntes = janela.Height();
    EXPECT_FALSE(janela.lblBanco->Visible());
    std::thread t([&] { dm.Timer1Timer(); });
    t.join();
    ASSERT_TRUE(WaitUntil([&] { return janela.lblBanco->Visible(); }, 2000));
    EXPECT_EQ(janela.lblBanco->Caption().rfind("Erro ao abrir base de dados:" + pasta_.File("naoexiste.fdb") + "\n", 0), 0u)
        << janela.lblBanco->Caption();
    EXPECT_TRUE(janela.Visible());
    EXPECT_GT(janela.ClientHeight(), altura);
    EXPECT_GE(janela.ClientHeight(), janela.lblBanco->Top() + janela.lblBanco->Height());
    EXPECT_GT(janela.Height(), janelaAntes);  // the window itself, not only its client area
    EXPECT_NE(Log().find("  ->  Erro thread: "), std::string::npos) << Log();
    // The file named again: the next cycle opens it and the line goes.
    Configura(1, base_.Path(), 1);
    TDM bom(ConfigIntegrador::Le(pasta_.Path()));
    bom.AvisoBanco = dm.AvisoBanco;
    bom.Timer1Timer();
    EXPECT_TRUE(WaitUntil([&] { return !janela.lblBanco->Visible(); }, 2000));
    EXPECT_EQ(janela.ClientHeight(), altura);
    EXPECT_EQ(janela.Height(), janelaAntes);
    if (ContaProcessos(Monitor()) > 0) EncerraProcesso(Monitor(), 10);
}

}  // namespace
