// The updater's window over the run, offscreen, and the program itself
// started as a station starts it (copied beside its settings).
#include "updater/status_form.h"
#include "updater/tests/estacao.h"

#include <platform/sys/process.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace updater;
using updater::testing::Sql;

class Janela : public platform::ui::testing::UiTest, public updater::testing::EstacaoDeTeste {
protected:

    std::unique_ptr<TfrmStatusAtualizar> Abre(std::vector<std::string> args) {
        auto f = std::make_unique<TfrmStatusAtualizar>(nullptr, ConfigAtualizacao::Le(pasta_.Path()), std::move(args));
        f->Show();
        EXPECT_TRUE(WaitUntil([&] { return f->Terminou(); }, 60000));
        return f;
    }
};

TEST_F(Janela, AnAutomaticRunWithoutErrorsClosesOneSecondLater) {
    Envelhece();
    auto f = Abre({"AUTO"});
    EXPECT_FALSE(f->Erro);
    EXPECT_EQ(f->Caption(), "Dravelin - Atualizando Base de Dados 3.1");
    EXPECT_EQ(f->tmrFecha->Interval(), 1000);
    ASSERT_TRUE(f->tmrFecha->Enabled());
    EXPECT_EQ(f->CodigoSaida(), 0);
    EXPECT_EQ(f->lblStatus->Caption(), "5: Atualizando Versão");
    EXPECT_EQ(f->lblStatus2->Caption(), "Finalizado.");
    EXPECT_EQ(f->pbProgress->Position(), 100);
    EXPECT_EQ(f->pbTotal->Position(), 100);
    // Groups sorted descending: the version step's rows come first.
    const auto linhas = f->Linhas();
    ASSERT_GE(linhas.size(), 10u);
    EXPECT_EQ(linhas[0], "5: Atualizando Versão | Iniciando...");
    EXPECT_EQ(linhas[1], "5: Atualizando Versão | Finalizado.");
    EXPECT_EQ(linhas.back().rfind("1: Efetuando Backup | ", 0), 0u);
    EXPECT_GT(f->cxBox->Items().Count(), 100);   // the reference's log
    EXPECT_GT(f->cxBox2->Items().Count(), 100);  // the live one's
    EXPECT_EQ(f->cxScript->Items()[0], "1: SET TERM ^ ;");
    Fire(*f->tmrFecha);
    EXPECT_FALSE(f->tmrFecha->Enabled());
    EXPECT_FALSE(f->Showing());
}

TEST_F(Janela, OnlyTheExactAutoArgumentCloses) {
    auto f = Abre({"auto"});
    EXPECT_FALSE(f->Erro);
    EXPECT_FALSE(f->tmrFecha->Enabled());
    // Nothing to change: both bars still end full.
    EXPECT_EQ(f->cxScript->Items().Count(), 2);  // SET TERM and back
    EXPECT_EQ(f->pbProgress->Position(), 100);
    EXPECT_EQ(f->pbTotal->Position(), 100);
    // A repeated description adds no row; another one does.
    const size_t n = f->Linhas().size();
    f->InsereProgresso("1: Efetuando Backup", "Finalizado.");
    EXPECT_EQ(f->Linhas().size(), n);
    f->InsereProgresso("1: Efetuando Backup", "outra");
    EXPECT_EQ(f->Linhas().size(), n + 1);
}

TEST_F(Janela, AFailingScriptKeepsTheWindowAndSavesItsTwoFiles) {
    Envelhece();
    Sql(viva_.Db(), "ALTER TABLE CEST ALTER COLUMN DESCRICAO TYPE VARCHAR(2000)");
    viva_.Db().Close();
    const std::string antes = fs::current_path();
    fs::current_path(pasta_.Path());
    auto f = Abre({"AUTO"});
    fs::current_path(antes);
    EXPECT_TRUE(f->Erro);
    EXPECT_FALSE(f->tmrFecha->Enabled());
    EXPECT_EQ(f->CodigoSaida(), 1);
    // Stopped at the script: the steps before it done, not the whole.
    EXPECT_EQ(f->pbTotal->Position(), 60);
    std::vector<std::string> salvos;
    for (const auto& e : fs::directory_iterator(pasta_.Path())) {
        const std::string n = e.path().filename();
        if (n.rfind("ErrosAtu", 0) == 0 || n.rfind("ScriptAtu", 0) == 0) salvos.push_back(n.substr(0, n.find('A', 1)));
    }
    std::sort(salvos.begin(), salvos.end());
    EXPECT_EQ(salvos, (std::vector<std::string>{"Erros", "Script"}));
}

// The program as a station runs it: beside its settings and the reference.
class Programa : public updater::testing::Estacao {
protected:
    int Executa(const std::vector<std::string>& args, bool aguardaFalha = false) {
        const std::string exe = pasta_.File("DravelinAtualiza");
        fs::copy_file(MV_UPDATER_EXE, exe, fs::copy_options::overwrite_existing);
        const std::string antes = fs::current_path();
        fs::current_path(pasta_.Path());
        const auto p = platform::sys::StartProcess(exe, args, false);
        fs::current_path(antes);
        // Every wait bounded: a window left open is ended and fails the test.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        int status = 0;
        bool pediuFim = false;
        while (::waitpid(p.pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limite) {
                ::kill(p.pid, SIGKILL);
                ::waitpid(p.pid, &status, 0);
                ADD_FAILURE() << "the program did not end";
                return -1;
            }
            // The window stays after a failure: it goes when asked to, as its own exit.
            if (aguardaFalha && !pediuFim && Salvou()) {
                ::kill(p.pid, SIGTERM);
                pediuFim = true;
            }
            usleep(50000);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    bool Salvou() {
        for (const auto& e : fs::directory_iterator(pasta_.Path()))
            if (e.path().filename().string().rfind("ScriptAtu", 0) == 0) return true;
        return false;
    }
};

TEST_F(Programa, EndsByItselfAfterAGoodAutomaticRun) {
    Envelhece();
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(Executa({"AUTO"}), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(1));
    EXPECT_EQ(updater::testing::Conta(viva_.Db(), "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_CEST_NCM'"), 1);
}

TEST_F(Programa, AFailedRunEndsWithANonZeroCode) {
    Envelhece();
    Sql(viva_.Db(), "ALTER TABLE CEST ALTER COLUMN DESCRICAO TYPE VARCHAR(2000)");
    viva_.Db().Close();
    EXPECT_NE(Executa({"AUTO"}, true), 0);
    EXPECT_TRUE(Salvou());
}

}  // namespace
