// Two stations of one shop on one Firebird server, each through the real
// start-up: a second station on a register another station holds is refused
// naming it, until the first ends or dies; a register whose NFC-e series
// another register of the company issues in is refused too.
#include "common/dialog.h"
#include "pos/demo_aux.h"
#include "pos/forms/login_form.h"
#include "pos/startup.h"

#include <common/shell_steps.h>
#include <db/demo_station.h>
#include <platform/db/query.h>
#include <platform/db/testing/firebird_server.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/sys/process.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace pos {
namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;
namespace ui = platform::ui;
using platform::db::testing::FirebirdServer;

std::string Env(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? v : "";
}

int Roda() {
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    return RunMVNFCe(1, argv);
}

// The first station: started by the tests below as a process of its own. It
// starts, waits at the sign-in window until told to end, and ends there.
class PostoAberto : public ui::testing::UiTest {};

TEST_F(PostoAberto, SeguraOCaixaAteOFim) {
    const std::string pronto = Env("MV_TESTE_POSTO_PRONTO");
    if (pronto.empty()) GTEST_SKIP() << "started by DoisPostos";
    const std::string fim = Env("MV_TESTE_POSTO_FIM");
    bool entrou = false;
    OnNextModal([&](ui::Form& f) {
        auto* login = dynamic_cast<TFrmSenha*>(&f);
        if (!login) {
            std::ofstream(pronto) << "recusado";
            f.Close();
            return;
        }
        entrou = true;
        std::ofstream(pronto) << "login";
        while (!fs::exists(fim)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        login->BtnCancelarClick();
    });
    Roda();
    EXPECT_TRUE(entrou);
}

class DoisPostos : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (!FirebirdServer::Available()) GTEST_SKIP() << "no Firebird server installed";
        servidor_ = std::make_unique<FirebirdServer>(fs::path(raiz_.Path()) / "fb");
        // Station A: the demo station with its database moved onto the server.
        const db::DemoStation demo = db::PrepareDemoStation(homeA_.Path(), dadosA_.Path());
        PreparaArquivoAuxiliarDemo(homeA_.Path());
        banco_ = (servidor_->DataDir() / "MVDEMO.FDB").string();
        fs::create_directories(servidor_->DataDir());
        fs::copy_file(demo.database, banco_);
        fs::remove(demo.database);
        {
            sys::TIniFile ini(sys::FindFileNoCase(homeA_.Path(), "dovuzazodav.ini"));
            ini.WriteString("ConfiguracaoLocal", "SERVIDOR", "127.0.0.1");
            ini.WriteString("ConfiguracaoLocal", "CaminhoBanco",
                            "127.0.0.1/" + std::to_string(servidor_->Port()) + ":" + banco_);
            ini.WriteString("ConfiguracaoLocal", "USUARIO_BANCO", servidor_->User());
        }
        setenv("MV_DB_PASSWORD", servidor_->Password().c_str(), 1);
        // Station B: the same settings, so the same register.
        fs::copy(homeA_.Path(), homeB_.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        if (pidA_ > 0) {
            ::kill(pidA_, SIGKILL);
            ::waitpid(pidA_, nullptr, 0);
        }
        unsetenv("MV_HOME");
        unsetenv("MV_DATA");
        unsetenv("MV_DB_PASSWORD");
        UiTest::TearDown();
    }

    // Station A started in a process of its own, waiting at its sign-in window.
    void IniciaA() {
        fs::remove(pronto_);
        fs::remove(fim_);
        setenv("MV_HOME", homeA_.Path().c_str(), 1);
        setenv("MV_DATA", dadosA_.Path().c_str(), 1);
        setenv("MV_TESTE_POSTO_PRONTO", pronto_.c_str(), 1);
        setenv("MV_TESTE_POSTO_FIM", fim_.c_str(), 1);
        pidA_ = sys::StartProcess(fs::read_symlink("/proc/self/exe").string(),
                                  {"--gtest_filter=PostoAberto.SeguraOCaixaAteOFim"}, false)
                    .pid;
        unsetenv("MV_TESTE_POSTO_PRONTO");
        unsetenv("MV_TESTE_POSTO_FIM");
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(pronto_) && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(pronto_);
        std::string visto;
        in >> visto;
        ASSERT_EQ(visto, "login") << "station A did not reach its sign-in window";
    }
    // Ends A at its sign-in window, as a cashier closing it; its exit code.
    int TerminaA() {
        std::ofstream(fim_) << "fim";
        int status = 0;
        ::waitpid(pidA_, &status, 0);
        pidA_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void MataA() {
        ::kill(pidA_, SIGKILL);
        ::waitpid(pidA_, nullptr, 0);
        pidA_ = -1;
    }
    // Station B's real start in this process: the refusal it shows, or
    // "login" when it reaches its sign-in window (cancelled there).
    std::string IniciaB() {
        setenv("MV_HOME", homeB_.Path().c_str(), 1);
        setenv("MV_DATA", dadosB_.Path().c_str(), 1);
        std::string visto = "nada";
        OnNextModal([&](ui::Form& f) {
            if (auto* login = dynamic_cast<TFrmSenha*>(&f)) {
                visto = "login";
                login->BtnCancelarClick();
                return;
            }
            auto& d = dynamic_cast<common::TfrmDialog&>(f);
            visto = d.Men->Caption() + "|" + d.Caption();
            d.Close();
        });
        Roda();
        return visto;
    }
    void Sql(const std::string& sql) {
        platform::db::ConnectionSettings s;
        s.database = "127.0.0.1/" + std::to_string(servidor_->Port()) + ":" + banco_;
        s.user = servidor_->User();
        s.password = servidor_->Password();
        platform::db::Database b(s);
        b.Open();
        platform::db::TransactionScope t(b.DefaultTransaction());
        platform::db::Query q(b);
        q.SetSQL(sql);
        q.ExecSQL();
        t.Commit();
    }

    sys::TempFolder raiz_{"pos-dois-postos"}, homeA_{"pos-posto-a"}, homeB_{"pos-posto-b"}, dadosA_{"pos-dados-a"},
        dadosB_{"pos-dados-b"};
    std::unique_ptr<FirebirdServer> servidor_;
    std::string banco_;
    const std::string pronto_ = raiz_.Path() + "pronto", fim_ = raiz_.Path() + "fim";
    pid_t pidA_ = -1;
};

TEST_F(DoisPostos, OMesmoCaixaEmDuasEstacoesSoAbreEmUmaPorVez) {
    const std::string recusa = "O caixa 1 já está em uso na estação " + common::StationName() +
                               ". Cada caixa só pode ser usado por uma estação.|MVPDV - Caixa";
    IniciaA();
    EXPECT_EQ(IniciaB(), recusa);
    // Once A has ended, B starts on the register; and A is refused while B holds it.
    EXPECT_EQ(TerminaA(), 0);
    EXPECT_EQ(IniciaB(), "login");
    // A station that died gives the register up with its connection.
    IniciaA();
    EXPECT_EQ(IniciaB(), recusa);
    MataA();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string visto;
    while ((visto = IniciaB()) != "login" && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(visto, "login");
}

// What a power cut at a station leaves: the server still holds its connection,
// with its seat, until it notices the client is gone. The same station (its
// machine and data root, where one copy runs at a time) takes its seat back;
// a seat another station holds stays refused.
TEST_F(DoisPostos, OAssentoQueUmaQuedaDeixouVoltaParaAMesmaEstacao) {
    const auto marca = [&](platform::db::Database& b, const std::string& dados) {
        setenv("MV_DATA", dados.c_str(), 1);
        b.Settings().database = "127.0.0.1/" + std::to_string(servidor_->Port()) + ":" + banco_;
        b.Settings().user = servidor_->User();
        b.Settings().password = servidor_->Password();
        b.Open();
        platform::db::TransactionScope t(b.DefaultTransaction());
        platform::db::Query q(b);
        q.SetSQL("SELECT RDB$SET_CONTEXT('USER_SESSION', 'MV_CAIXA', '1/1'), RDB$SET_CONTEXT('USER_SESSION', "
                 "'MV_ESTACAO', :M) FROM RDB$DATABASE");
        q.ParamByName("M").SetAsString(common::StationName() + "|" + sys::DataRoot());
        q.Open();
        q.Close();
        t.Commit();
    };
    const auto viva = [](platform::db::Database& b) {
        try {
            platform::db::TransactionScope t(b.DefaultTransaction());
            platform::db::Query q(b);
            q.SetSQL("SELECT 1 FROM RDB$DATABASE");
            q.Open();
            q.Close();
            t.Commit();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    platform::db::Database deixada, outra;
    marca(deixada, dadosB_.Path());
    EXPECT_EQ(IniciaB(), "login");
    EXPECT_FALSE(viva(deixada));
    // The same machine's name with another data root is another station.
    marca(outra, dadosA_.Path());
    EXPECT_EQ(IniciaB(), "O caixa 1 já está em uso na estação " + common::StationName() +
                             ". Cada caixa só pode ser usado por uma estação.|MVPDV - Caixa");
    EXPECT_TRUE(viva(outra));
}

TEST_F(DoisPostos, UmaSerieDeNFCeJaUsadaPorOutroCaixaRecusaAPartida) {
    IniciaA();  // register 1, series 1
    // Registers 2 and 3 of the same company; station B runs register 2.
    for (int caixa : {2, 3})
        Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, TAMANHO_DESC_CUPOM, INDICE_GAVETA, ECF_MFD, TRUNCAR_CAI, "
            "IMPRIMIR_COMPROVANTE_ECF, CORTA_PAPEL, IMPRIME_FICHA, CASAS_DECIMAIS, CASAS_DECIMAIS_UNITARIO, "
            "INDICE_BALANCA, TEF_CAI, EXPORTAR_DADOS, INTERVALO_RECEBE, INTERVALO_TRANSMITE, DIAS_ATUALIZACAO_PAF, "
            "TP_EMISSAO, INDICE_GER_OS, INDICE_GER_ORCAMENTO, INDICE_GER_MESA, NFCE_SERIE, NFCE_NUMERO) SELECT " +
            std::to_string(caixa) + ", COD_EMP, 'BALCAO " + std::to_string(caixa) +
            "', TAMANHO_DESC_CUPOM, INDICE_GAVETA, ECF_MFD, TRUNCAR_CAI, IMPRIMIR_COMPROVANTE_ECF, CORTA_PAPEL, "
            "IMPRIME_FICHA, CASAS_DECIMAIS, CASAS_DECIMAIS_UNITARIO, INDICE_BALANCA, TEF_CAI, EXPORTAR_DADOS, "
            "INTERVALO_RECEBE, INTERVALO_TRANSMITE, DIAS_ATUALIZACAO_PAF, TP_EMISSAO, INDICE_GER_OS, "
            "INDICE_GER_ORCAMENTO, INDICE_GER_MESA, NULL, 0 FROM CAIXA WHERE COD_CAI = 1 AND COD_EMP = 1");
    sys::TIniFile(sys::FindFileNoCase(homeB_.Path(), "PafEcf.ini")).WriteString("ConfiguracaoLocal", "Caixa", "2");
    struct Caso {
        const char *serie2, *serie3, *tipo3, *visto;
    };
    const Caso casos[] = {
        {"1", "3", "1", "A série 1 da NFC-e já é usada pelo caixa 1 (CAIXA 001). Cada caixa precisa de uma série "
                        "própria.|MVPDV - Caixa"},
        // No series on either: both would issue in series 0.
        {"NULL", "NULL", "1", "A série 0 da NFC-e já é usada pelo caixa 3 (BALCAO 3). Cada caixa precisa de uma série "
                              "própria.|MVPDV - Caixa"},
        {"NULL", "NULL", "2", "login"},  // register 3 keeps mirror sales only: it issues no NFC-e
        {"2", "NULL", "1", "login"},
    };
    for (const Caso& c : casos) {
        Sql(std::string("UPDATE CAIXA SET NFCE_SERIE = ") + c.serie2 + " WHERE COD_CAI = 2 AND COD_EMP = 1");
        Sql(std::string("UPDATE CAIXA SET NFCE_SERIE = ") + c.serie3 + ", TP_EMISSAO = " + c.tipo3 +
            " WHERE COD_CAI = 3 AND COD_EMP = 1");
        EXPECT_EQ(IniciaB(), c.visto) << c.serie2 << " / " << c.serie3;
    }
    EXPECT_EQ(TerminaA(), 0);
}

}  // namespace
}  // namespace pos
