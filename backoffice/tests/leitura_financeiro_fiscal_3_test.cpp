// Product, price and fiscal windows read again against their running form: the
// rows a second reading found missing, pressed on the back office as a clerk
// meets each window (from its main menu row or ribbon button).
#include "backoffice/tests/estacao_teclas.h"

#include <platform/net/tests/free_port.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class LeituraFinanceiroFiscal3 : public EstacaoTeclas {
protected:
    // The products' IBPT rates, to see that a failed refresh changed none.
    std::string Aliquotas() {
        return Um("SELECT LIST(COD_PRO || ':' || COALESCE(ALIQ_IBPT_NAC, -1) || '/' || COALESCE(ALIQ_IBPT_IMP, -1), ' ') "
                  "FROM (SELECT * FROM PRODUTO ORDER BY COD_PRO)");
    }
    // The station's table address in configlocal.ini ("" removes it).
    static void EnderecoIBPT(const std::string& url) {
        platform::sys::TIniFile ini(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "configlocal.ini"));
        if (url.empty()) ini.DeleteKey("IBPT", "URLDownload");
        else ini.WriteString("IBPT", "URLDownload", url);
    }
    // The refresh's first tick, as its timer gives it: until a message shows (3 s at most).
    void PrimeiroPasso() {
        const auto n = Messages().Shown().size();
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (Messages().Shown().size() == n && std::chrono::steady_clock::now() < fim) {
            ProcessEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
};

// "Atualiza Produtos" (the ribbon's "Atualiza Tabela IBPT"): a download that fails, without
// an address or from one that does not answer, is said and leaves the window up with every
// product as it was; Esc closes it.
TEST_F(LeituraFinanceiroFiscal3, IbptRefreshFailedDownloadKeepsTheWindow) {
    const char* J = "Atualiza Produtos";
    const std::string antes = Aliquotas();
    auto ficou = [this, antes](std::string inicio) {
        return [this, antes, inicio](ui::Form& f) -> std::string {
            const std::string m = Messages().Shown().empty() ? "" : Messages().Last().text;
            if (m.rfind(inicio, 0) != 0) return "the message \"" + m + "\"";
            if (!f.Showing() || f.ModalResult() != ui::mrNone) return "the window closed after the failure";
            return Aliquotas() == antes ? "" : "a product's rates changed";
        };
    };
    EnderecoIBPT("");
    RodaTabela(
        {
            {J, "", "", Efeito::Confere, "", {}, 0, [this](ui::Form&) { PrimeiroPasso(); },
             ficou("URL do arquivo .csv não foi informado em \"URLDownload!\"")},
            // Esc, once the failure was said.
            {J, "", "{Esc}", Efeito::Fecha, "", {}, 0, [this](ui::Form&) { PrimeiroPasso(); }},
        },
        DoBotao("btnIBPT"));
    EnderecoIBPT("https://127.0.0.1:" + std::to_string(platform::net::testing::FreeLoopbackPort()) + "/tabela.csv");
    RodaTabela({{J, "", "", Efeito::Confere, "", {}, 0, [this](ui::Form&) { PrimeiroPasso(); }, ficou("Erro ao baixar a tabela IBPT: ")}},
               DoBotao("btnIBPT"));
    EnderecoIBPT("");
}

}  // namespace
}  // namespace backoffice::testing
