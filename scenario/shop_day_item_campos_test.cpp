// The sale screen's item fields as a cashier works them on a fresh demo
// station: F8/F7 name the discount's kind, a quantity typed after F6 and left
// with a click on the code field sells that quantity, and the item
// cancellation left with Esc leaves the screen's caption free, and a weight
// typed for a weighed product is released by a supervisor.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoItemCampos = {};

const char* kCancelaItem = R"(^window [^\n]*\| TFrmCancelaItem[^\n]*\[active\])";
const char* kArroz = "7896006711117";  // 27,90

TEST_F(ShopDay, PdvCamposDoItemPeloTeclado) {
    Station& st = *station_;
    Steps steps(kAindaNaoItemCampos, {&pdv});

    steps.Run("campos: F8 e F7 dizem o tipo do desconto", [&] {
        AbreOCaixa(st, pdv);
        pdv->Keys("{F8}");
        Espera(*pdv, R"(DescSimb: R\$)", "the value discount's symbol");
        pdv->Keys("{Enter}{F7}");
        Espera(*pdv, "DescSimb: %", "the percentage discount's symbol");
        pdv->Keys("{Enter}");
    });
    steps.Run("campos: a quantidade digitada vale sem Enter", [&] {
        pdv->Keys("{F6}{Home}{Shift+End}3");
        Digita(*pdv, "EdtCodBarra", std::string(kAgua) + "{Enter}");
        Espera(*pdv, "EdtTotalVenda: 6,00", "three waters sold");
        const Rows q = Sql(st, "SELECT I.QUANT FROM ITENS_VENDA I WHERE I.COD_VEN = (SELECT MAX(COD_VEN) FROM VENDAS)");
        Expect(q.size() == 1 && q.at(0).at(0).rfind("3", 0) == 0, "the item's quantity 3");
    });
    steps.Run("campos: o cancelamento de item deixado com Esc", [&] {
        Digita(*pdv, "EdtCodBarra", std::string(kArroz) + "{Enter}");
        Espera(*pdv, "EdtTotalVenda: 33,90", "the rice sold");
        pdv->Keys("{F9}");
        Espera(*pdv, kCancelaItem, "the item cancellation");
        pdv->Keys("{Esc}");
        Espera(*pdv, kVendas, "the sale screen");
        EsperaSumir(*pdv, "CANCELANDO ITEM", "the cancelling caption");
    });
    steps.Run("campos: o peso digitado liberado pelo supervisor", [&] {
        pdv->Keys("{F6}{Home}{Shift+End}2{Enter}");
        Digita(*pdv, "EdtCodBarra", "000123{Enter}");  // the cheese, sold by weight
        Espera(*pdv, R"(TFrmSenhaLiberaVenda[^\n]*\[active\])", "the release window");
        Espera(*pdv, "Liberar Peso Balança", "the weight release's caption");
        Digita(*pdv, "EdtUsuario", "ADM");
        Digita(*pdv, "EdtSenha", "1234{Enter}");
        Espera(*pdv, "EdtTotalVenda: 113,70", "two kilos at 39,90 sold");
        const Rows l = Sql(st, "SELECT COUNT(*) FROM LOGS WHERE ACAO = 'LIBERAR PESO'");
        Expect(!l.empty() && l.at(0).at(0) == "1", "the release recorded");
    });
    steps.Run("campos: a venda cancelada e o programa termina", [&] {
        pdv->Keys("{F10}");
        Espera(*pdv, "Confirma cancelamento da venda\\?", "the cancellation question");
        pdv->Click("Sim");
        Espera(*pdv, "CAIXA LIVRE", "the free screen");
        Expect(pdv->Stop(), "the point of sale ends");
    });
}

}  // namespace
}  // namespace scenario
