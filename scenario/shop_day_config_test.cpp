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
    steps.Run("configurador: caixa 7 da empresa", [&] {
        cfg->Click("edtEmpresa");
        cfg->Keys("{Down}{Enter}");
        Digita(*cfg, "edtNumCaixa", "7");
        cfg->Click("btnGravaCaixa");
        Espera(*cfg, "Selecione a Marca da Impressora :", "the printer page");
    });
    steps.Run("configurador: a impressora virtual da estação", [&] {
        cfg->Click("edtMarcas");
        cfg->Keys("{Down}{Down}{Enter}");
        Espera(*cfg, "ComboBox edtMarcas: ECF VIRTUAL", "the virtual printer chosen");
        cfg->Click("edtModelo");
        cfg->Keys("{Down}{Enter}");
        cfg->Click("btnConfig");
        Espera(*cfg, "Button sSpeedButton4: Concluir", "the page of the options");
        cfg->Shot("configurador-03");
    });
    steps.Run("configurador: concluir grava os arquivos", [&] {
        cfg->Click("sSpeedButton4");
        const std::string caixas = Junta(MensagensCom(*cfg, "Arquivo Gravado com Sucesso em:"));
        Expect(caixas.find("Arquivo Gravado com Sucesso em:") != std::string::npos, "the end message:\n" + caixas);
        Espera(*cfg, "Label: Senha de Admin :", "page 0 again");
        Expect(!ReadFile(st.Home() + "MVPDvGen.txt").empty(), "MVPDvGen.txt written");
    });
    steps.Run("configurador: SIGTERM fecha como a saída própria", [&] {
        Expect(cfg->Stop(), "the tool ended on SIGTERM");
        const std::string como = cfg->Ending();
        Expect(como.find("exited with status 0") != std::string::npos, "the tool's end:\n" + como);
    });
    // The database is the station's embedded file: read once the tool has let it go.
    steps.Run("configurador: caixa e índices gravados", [&] {
        const Rows c = Sql(st, "SELECT DESC_CAI FROM CAIXA WHERE COD_CAI = 7");
        Expect(!c.empty() && c[0][0] == "CAIXA 007", "the register's row CAIXA 007");
        const Rows i = Sql(st, "SELECT COUNT(*) FROM INDICE_ECF WHERE COD_CAI = 7 AND INDICE_ECF = '18T'");
        Expect(!i.empty() && i[0][0] == "1", "the printer's 18 % T indexed for register 7");
    });
}
// ---- end of the configuration tool ----

}  // namespace
}  // namespace scenario
