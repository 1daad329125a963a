// The sale screen's touch row and the main form's "Seleciona Cliente Inicio
// da venda" on a fresh demo station: the DAV button's menu, the option ticked
// so that the sale asks its consumer as it opens, the consumer named on the
// screen and the sale, and the sale cancelled from its button.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoPdvBotoes = {};

const char* kConsumidor = R"(^window [^\n]*\| TFrmDadosClienteECF[^\n]*\[active\])";

TEST_F(ShopDay, PdvBotoesDaTelaEConsumidorNoInicioDaVenda) {
    Station& st = *station_;
    Steps steps(kAindaNaoPdvBotoes, {&pdv});

    steps.Run("botões: o caixa aberto, o menu DAV pelo botão", [&] {
        AbreOCaixa(st, pdv);
        pdv->Click("imgF3");
        Espera(*pdv, Re("PRE VENDA  [Ctrl + P]"), "the DAV menu");
        pdv->Keys("{Esc}");
        EsperaSumir(*pdv, Re("PRE VENDA  [Ctrl + P]"), "the DAV menu");
    });
    steps.Run("botões: o cliente pedido no início de cada venda", [&] {
        pdv->Click("imgF1");
        Espera(*pdv, kPrincipal, "the main window");
        pdv->Click("Opções");
        pdv->Click("Seleciona Cliente Inicio da venda");
        // The option is the station's setting, kept for the next start.
        Expect(ReadFile(st.Home() + "PafEcf.ini").find("SELCLI=S") != std::string::npos,
               "SELCLI=S in PafEcf.ini:\n" + ReadFile(st.Home() + "PafEcf.ini"));
        PeloMenuMovimentos(*pdv, "Vendas ECF", kVendas, "the sale screen");
        Digita(*pdv, "EdtCodBarra", std::string(kAgua) + "{Enter}");
        Espera(*pdv, kConsumidor, "the coupon's consumer as the sale opens");
        Digita(*pdv, "EdtNome", "MARIA DA SILVA");
        // No document: the coupon's "no document" mark is no CPF and is emptied.
        Digita(*pdv, "EdtCNPJ", "{Del}");
        pdv->Click("Gravar");
        Espera(*pdv, "Cliente : MARIA DA SILVA", "the consumer on the sale screen");
        Espera(*pdv, "EdtTotalVenda: 2,00", "the item sold");
    });
    steps.Run("botões: a venda cancelada pelo botão F10", [&] {
        const Rows v = Sql(st, "SELECT MAX(COD_VEN) FROM VENDAS WHERE DATA_VEN = CURRENT_DATE");
        pdv->Click("imgF10");
        Espera(*pdv, "Confirma cancelamento da venda\\?", "the cancellation question");
        pdv->Click("Sim");
        Espera(*pdv, "CAIXA LIVRE", "the free screen");
        const Rows c = Sql(st, "SELECT COALESCE(CANCELADA_VEN, 0) FROM VENDAS WHERE COD_VEN = :V",
                           {{"V", v.at(0).at(0)}});
        Expect(!c.empty() && c.at(0).at(0) == "1", "the sale cancelled");
    });
    steps.Run("botões: o programa termina", [&] { Expect(pdv->Stop(), "the point of sale ends"); });
}

}  // namespace
}  // namespace scenario
