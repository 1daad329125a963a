// The budget DAV on a fresh demo station, typed through its own window: the
// header saved as the sale type is left, changed through "Alterar", a line
// listed with its order, code, unit and discount, and F5 printing it on the
// virtual printer; then a second budget left open when the point of sale is
// cut off: its header is in the database all the same.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoOrcamento = {};

const char* kOrcamento = R"(^window [^\n]*\| TFrmDavOrcamento[^\n]*\[active\])";

// The last budget's customer and status, "" when there is none.
std::string UltimoOrcamento(const Station& st) {
    const Rows r = Sql(st, "SELECT COD_CLI || ':' || STATUS || ':' || COALESCE(TOTAL, 0) FROM ORCAMENTO WHERE CODIGO = "
                           "(SELECT MAX(CODIGO) FROM ORCAMENTO)");
    return r.empty() ? "" : r.at(0).at(0);
}

TEST_F(ShopDay, OrcamentoGravadoAoSairDoTipoDeVenda) {
    Station& st = *station_;
    Steps steps(kAindaNaoOrcamento, {&pdv});

    steps.Run("orçamento: o cabeçalho gravado ao sair do tipo de venda", [&] {
        AbreOCaixa(st, pdv);
        pdv->Click("imgF1");
        Espera(*pdv, kPrincipal, "the main window");
        PeloMenuMovimentos(*pdv, "DAV Orçamento", kOrcamento, "the budget form");
        Digita(*pdv, "EdtCodcli", "1{Enter}");
        Digita(*pdv, "EdtCodVend", "1{Enter}");
        Digita(*pdv, "EdtCodTPV", "1{Enter}");
        Espera(*pdv, R"(EdtSequencia: \d{10})", "the budget's DAV number");
        Expect(UltimoOrcamento(st) == "1:0:0.00", "the header saved, open: " + UltimoOrcamento(st));
    });
    steps.Run("orçamento: o cabeçalho alterado", [&] {
        pdv->Click("BtnAlterar");
        Digita(*pdv, "EdtCodcli", "53{Enter}");
        Espera(*pdv, "EdtNomecli: \\S+", "the other customer's name");
        Digita(*pdv, "EdtCodTPV", "1{Enter}");
        Espera(*pdv, "EdtCodPro: [^\\n]*\\[focus\\]", "the product's code, the header locked");
        Expect(UltimoOrcamento(st) == "53:0:0.00", "the header changed: " + UltimoOrcamento(st));
    });
    steps.Run("orçamento: a linha com o seu desconto e o fechamento", [&] {
        Digita(*pdv, "EdtCodPro", "2701{Enter}");
        Espera(*pdv, "EdtValorUnit: 27,90", "the product's price");
        Digita(*pdv, "EdtQuant", "2{Enter}");
        Digita(*pdv, "EdtDescVr", "1,80{Enter}");
        Espera(*pdv, "EdtTotalProd: 54,00", "the line's total");
        pdv->Click("BtnGrava");
        Espera(*pdv, "EdtTotalLiq: 54,00", "the budget's net total");
        Espera(*pdv, R"(DBGrid1 \[1\*?\]: 1 \| 2701 \| [^\n]* \| 2,000 \| UN \| 27,90 \| 54,00 \| 1,80)", "the line in the grid");
        pdv->Shot("pdv-orcamento-linha");
        pdv->Keys("{F5}");
        Espera(*pdv, R"(\| TFrmDocumentoLeitura[^\n]*\[active\])", "the printed budget's window");
        pdv->Click("Fechar");
        EsperaSumir(*pdv, R"(\| TFrmDocumentoLeitura)", "the printed budget's window");
        Espera(*pdv, R"(EdtTotalLiq: 0,00)", "the form ready for the next budget");
        Expect(UltimoOrcamento(st) == "53:0:54.00", "the budget recorded, still open: " + UltimoOrcamento(st));
    });
    steps.Run("orçamento: o cabeçalho não se perde quando o programa cai", [&] {
        Digita(*pdv, "EdtCodcli", "1{Enter}");
        Digita(*pdv, "EdtCodVend", "1{Enter}");
        Digita(*pdv, "EdtCodTPV", "1{Enter}");
        Espera(*pdv, R"(EdtSequencia: \d{10})", "the second budget's DAV number");
        pdv->Kill();
        Expect(UltimoOrcamento(st) == "1:0:0.00", "the second header kept: " + UltimoOrcamento(st));
    });
}

}  // namespace
}  // namespace scenario
