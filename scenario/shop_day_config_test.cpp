// The configuration tool on a fresh demo station, started as scripts/demo
// starts it.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNao = {};

// ---- configuration tool (MVVelkastoConfigNew) ----
// The administrator's password of the station's settings, the server's
// database and its companies, then SIGTERM as its own exit.
TEST_F(ShopDay, FerramentaDeConfiguracao) {
    Station& st = *station_;
    Steps steps(kAindaNao);
    std::unique_ptr<Program> cfg;
    steps.SetContext([&] { return !cfg ? std::string("(not started)") : cfg->Running() ? cfg->Text() : cfg->Ending(); });
    steps.Run("configurador: abre na página da senha", [&] {
        cfg = std::make_unique<Program>(st, "MVVelkastoConfigNew");
        Espera(*cfg, R"(window Configurador MVPDV \| [^\n]*TfrmPrincipal[^\n]*\[active\])", "the tool's window");
        cfg->Shot("configurador-01");
    });
    steps.Run("configurador: senha de admin e servidor", [&] {
        Digita(*cfg, "edtSenha", "1234");
        cfg->Click("sSpeedButton1");
        Espera(*cfg, "Configurando PC :  ", "the server page");
        Digita(*cfg, "edtNomeServidor", ".");
        cfg->Click("btnConectar");
        // Connected: the company panel and "Limpar a Base de Dados" are shown.
        Espera(*cfg, R"(Button btnLimpa: Limpar a Base de Dados)", "the page connected to the station's database");
        cfg->Shot("configurador-02");
    });
    steps.Run("configurador: SIGTERM fecha como a saída própria", [&] {
        Expect(cfg->Stop(), "the tool ended on SIGTERM");
        const std::string como = cfg->Ending();
        Expect(como.find("exited with status 0") != std::string::npos, "the tool's end:\n" + como);
    });
}
// ---- end of the configuration tool ----

}  // namespace
}  // namespace scenario
