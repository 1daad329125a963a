// MVVuzuDedovuv through its real start-up: the settings, the connection,
// the print location check, the "TOUCH" switch and the end by signal.
#include "kitchen/tests/estacao.h"
#include "kitchen/udm.h"

#include <db/create_database.h>
#include <db/testing/temp_database.h>

#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/sys/process.h>
#include <platform/ui/application.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/testing/uitest.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;
namespace ui = platform::ui;

using Programa = kitchen::testing::Estacao;

TEST_F(Programa, FirstStartWritesTheSettingsAndShowsTheConnectionError) {
    Messages().onUnanswered = [](const ui::MessageRequest&) { return ui::IDOK; };
    EXPECT_EQ(Executa({}), 1);
    ASSERT_EQ(Messages().Shown().size(), 1u);  // the database's own error
    const sys::TIniFile ini(pasta_.File("ConfigCopa_Cozinha.ini"));
    EXPECT_EQ(ini.ReadSection("CONFIG").size(), 13u);
    EXPECT_EQ(ini.ReadString("DADOS", "BASEDADOS"), "C:\\Mirvanel\\Database\\Banco.gdb");
    EXPECT_EQ(ini.ReadString("DADOS", "SERVIDOR"), "localhost");
    EXPECT_EQ(janela_, "");
}

TEST_F(Programa, AnUnknownPrintLocationEndsTheProgram) {
    Configura(99);
    EXPECT_EQ(Executa({}), 1);
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Last().text, "Local de impressão não cadastrado. O sistema será fechado");
    EXPECT_EQ(janela_, "");
}

TEST_F(Programa, TheSwitchChoosesTheWindow) {
    Configura(1);
    struct Caso {
        std::vector<std::string> args;
        const char* janela;  // "": none, the program ends
    };
    const Caso casos[] = {{{}, "Cozinha / Copa"}, {{""}, "Cozinha / Copa"}, {{"TOUCH"}, "Controle de Pedidos"},
                          {{"touch"}, ""}, {{"GRADE"}, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        janela_.clear();
        ui::detail::ResetTerminated();
        ProcessEvents();  // the last run's quit, still queued, would end this one at once
        EXPECT_EQ(Executa(c.args), 0);
        EXPECT_EQ(janela_, c.janela);
        EXPECT_TRUE(Messages().Shown().empty()) << Messages().Last().text;
    }
}

// The real program on its station: SIGTERM and SIGINT end it as its own exit.
TEST_F(Programa, ATerminationSignalClosesItAsItsOwnExit) {
    Configura(1);
    tdb_.Db().Close();  // the embedded engine lets one process have the file
    const std::string exe = pasta_.File("MVVuzuDedovuv");
    fs::copy_file(MV_KITCHEN_EXE, exe, fs::copy_options::overwrite_existing);
    for (int sinal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sinal);
        const auto p = sys::StartProcess(exe, {}, false);
        // Once the window is up the location was found: give it its start.
        usleep(1500000);
        int status = 0;
        ASSERT_EQ(::waitpid(p.pid, &status, WNOHANG), 0) << "it ended by itself";
        ::kill(p.pid, sinal);
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (::waitpid(p.pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limite) {
                ::kill(p.pid, SIGKILL);
                ::waitpid(p.pid, &status, 0);
                FAIL() << "the program did not end";
            }
            usleep(50000);
        }
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
