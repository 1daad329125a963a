// The cash windows by keys on a fresh demo station, through the real point of
// sale: the sales summary walks its period with Enter; the cash closing walks
// its date and time with Enter and opens the fiscal menu from its own button,
// and leaving it with Sair closes nothing.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoCaixaTeclas = {};

const char* kResumo = R"(^window [^\n]*\| TFrmConsVendasCaixa[^\n]*\[active\])";
const char* kFechamento = R"(^window [^\n]*\| TFrmFechamento[^\n]*\[active\])";
const char* kMenuFiscal = R"(^window [^\n]*\| TFrmMenuFiscal[^\n]*\[active\])";

TEST_F(ShopDay, JanelasDoCaixaPorTeclas) {
    Station& st = *station_;
    Steps steps(kAindaNaoCaixaTeclas, {&pdv});

    steps.Run("caixa: aberto, na janela principal", [&] {
        AbreOCaixa(st, pdv);
        pdv->Click("imgF1");
        Espera(*pdv, kPrincipal, "the main window");
    });
    steps.Run("caixa: o resumo de vendas anda com Enter", [&] {
        pdv->Click("Consultas");
        pdv->Click("Resumo de Vendas");
        Espera(*pdv, kResumo, "the sales summary");
        pdv->Click("EdtDataIni");
        pdv->Keys("{Enter}");
        Espera(*pdv, R"(edtHoraIni[^\n]*\[focus\])", "Enter from the start date to its time");
        pdv->Keys("{Enter}");
        Espera(*pdv, R"(EdtDataFim[^\n]*\[focus\])", "Enter to the end date");
        pdv->Keys("{Esc}");
        EsperaSumir(*pdv, kResumo, "the sales summary");
    });
    steps.Run("caixa: o fechamento anda com Enter e abre o menu fiscal", [&] {
        Espera(*pdv, kPrincipal, "the main window");
        pdv->Click("Leituras ECF");
        pdv->Click("Fechamento do Caixa (Redução Z)");
        Espera(*pdv, kFechamento, "the cash closing");
        Espera(*pdv, R"(EdtData: \d\d/\d\d/\d\d[^\n]*\[focus\])", "the movement date, focused");
        pdv->Keys("{Enter}");
        Espera(*pdv, R"(EdtHora[^\n]*\[focus\])", "Enter to the closing time");
        pdv->Click("BtnMenuFiscal");
        Espera(*pdv, kMenuFiscal, "the fiscal menu over the closing");
        pdv->Keys("{Esc}");
        Espera(*pdv, kFechamento, "back at the cash closing");
        pdv->Click("BtnSair");
        EsperaSumir(*pdv, kFechamento, "the cash closing");
        const Rows r = Sql(st, "SELECT COUNT(*) FROM ABRE_FECHA_CAIXA WHERE DATA_FECHA IS NULL");
        Expect(r.at(0).at(0) == "1", "leaving with Sair keeps the register open: " + r.at(0).at(0));
    });
    steps.Run("caixa: o programa termina", [&] { Expect(pdv->Stop(), "the point of sale ends"); });
}

}  // namespace
}  // namespace scenario
