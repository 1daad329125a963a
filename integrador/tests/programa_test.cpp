// Integrador started as a station starts it: the real program beside its
// confintegrador.ini, and its start-up run in this process for the boxes.
#include "integrador/processos.h"
#include "integrador/programa.h"
#include "integrador/tests/estacao.h"

#include <platform/sys/process.h>
#include <platform/ui/messages.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace integrador;
using integrador::testing::Conta;
using integrador::testing::Sql;

// MV_HOME and MV_DATA pointed at the station for the test's length.
class Ambiente {
public:
    explicit Ambiente(const std::string& pasta) {
        Guarda("MV_HOME", pasta);
        Guarda("MV_DATA", pasta + "dados/");
    }
    ~Ambiente() {
        for (auto& [nome, valor] : antes_) {
            if (valor) ::setenv(nome.c_str(), valor->c_str(), 1);
            else ::unsetenv(nome.c_str());
        }
    }

private:
    void Guarda(const std::string& nome, const std::string& valor) {
        const char* v = std::getenv(nome.c_str());
        antes_.emplace_back(nome, v ? std::optional<std::string>(v) : std::nullopt);
        ::setenv(nome.c_str(), valor.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> antes_;
};

class Programa : public integrador::testing::Estacao {
protected:
    ~Programa() override {
        if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (ContaProcessos(Monitor()) > 0) EncerraProcesso(Monitor(), 10);
    }
    int pid_ = 0;
    int Inicia() {
        const std::string exe = pasta_.File("Integrador");
        if (!fs::exists(exe)) fs::copy_file(MV_INTEGRADOR_EXE, exe);
        Ambiente amb(pasta_.Path());
        return platform::sys::StartProcess(exe, {}, false).pid;
    }
    // Every wait bounded: a program that does not end is killed and fails the test.
    static int Aguarda(int pid, int segundos) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limite) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ADD_FAILURE() << "the program did not end";
                return -1;
            }
            usleep(20000);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    template <class F>
    static bool Espera(F cond, int segundos) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > limite) return false;
            usleep(50000);
        }
        return true;
    }
};

TEST_F(Programa, RunsItsCycleUnattendedKeepsOneCopyAndEndsOnSigterm) {
    Sql(base_.Db(), "INSERT INTO SCRIPTS_REPLICA_CAIXA (CODIGO, SCRIPT) VALUES (1, 'a')");
    Sql(base_.Db(), "INSERT INTO SCRIPTS_CAIXAS (CODIGO_SCRIPT, COD_CAI, STATUS_EXPORTA) SELECT 1, COD_CAI, 1 FROM CAIXA");
    // The embedded engine is this process's or the program's, not both at once.
    base_.Db().Close();
    const int pid = pid_ = Inicia();
    // The monitor is started at once; the first cycle runs 3 seconds later.
    ASSERT_TRUE(Espera([&] { return ContaProcessos(Monitor()) == 1; }, 20));
    // A second copy ends at once, silently.
    EXPECT_EQ(Aguarda(Inicia(), 20), 0);
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), 0);
    // The monitor closed by a user is started again by a later cycle.
    ASSERT_TRUE(EncerraProcesso(Monitor(), 1));
    EXPECT_TRUE(Espera([&] { return ContaProcessos(Monitor()) == 1; }, 20));
    ::kill(pid, SIGTERM);
    EXPECT_EQ(Aguarda(pid, 20), 0);
    pid_ = 0;
    // Its cycles ran against the database.
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM SCRIPTS_REPLICA_CAIXA"), 0);
}

class Inicio : public platform::ui::testing::UiTest, public integrador::testing::EstacaoDeTeste {};

TEST_F(Inicio, WithoutItsFirstSectionItSaysSoAndEnds) {
    fs::remove(Ini());
    std::ofstream(Ini()) << "[CONFIG2]\r\nCAMINHO=x\r\n";
    Ambiente amb(pasta_.Path());
    platform::ui::ScriptedMessages caixas;
    platform::ui::SetMessageService(&caixas);
    Integrador programa;
    char nome[] = "Integrador";
    char* argv[] = {nome, nullptr};
    EXPECT_EQ(common::RunProgram(programa, 1, argv), 1);
    platform::ui::SetMessageService(nullptr);
    ASSERT_EQ(caixas.Shown().size(), 1u);
    EXPECT_EQ(caixas.Last().text, "Faltando Configurações");
    EXPECT_EQ(ContaProcessos(Monitor()), 0);
}

TEST_F(Inicio, TheWindowStartsTheWorkAndStopsItBeforeItGoes) {
    Ambiente amb(pasta_.Path());
    Integrador programa;
    ASSERT_FALSE(programa.Start({}).has_value());
    EXPECT_EQ(programa.MainWindow().Caption(), "Integrador MVPDV 7.12");
    EXPECT_TRUE(WaitUntil([&] { return ContaProcessos(Monitor()) == 1; }, 10000));
    const auto inicio = std::chrono::steady_clock::now();
    programa.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(2));
    EncerraProcesso(Monitor(), 10);
}

}  // namespace
