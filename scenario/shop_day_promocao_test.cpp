// A promotion kept in the back office's register and sold at the point of
// sale: the water put on promotion, its price altered from the register's
// list, the promotions brought onto the products, a pre-sale at the till at
// the promotional price, then the promotion deleted from the list.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

// Handed to Steps under the same names the steps run by; with no entry here, no step of this test
// is listed as one that cannot pass.
const std::map<std::string, std::string> kAindaNaoPromocao = {};

// The class name and the active mark must stand on one line of the screen text, which [^\n]*
// enforces. When EsperaSumir uses it, the pattern also stops matching once the register merely
// loses the active mark.
const char* kRegistro = R"(\| TFrmCadPromocao[^\n]*\[active\])";

// The promotions of the water in the register's table: price and period.
Rows PromocoesDaAgua(const Station& st) {
    // PROMOCOES holds the product's code, so the barcode is reached through PRODUTO. The steps
    // read the columns by position: 0 the price, 1 and 2 the period, 3 the company.
    return Sql(st, "SELECT R.VALOR_PROMOCAO, R.DATA_INICIO, R.DATA_TERMINO, R.COD_EMP FROM PROMOCOES R JOIN PRODUTO P "
                   "ON P.COD_PRO = R.COD_PRO WHERE P.CODIGO_BARRA_PRO = :B", {{"B", kAgua}});
}

// The steps are one chain over the same promotion: 1,50 is registered, altered to 1,75, copied to
// the product, sold at the till and deleted. The back office stays open while the till runs, and
// the database is read with the programs still up, so what a step checks must already be
// committed.
TEST_F(ShopDay, PromocaoDaRetaguardaNaPreVendaDoCaixa) {
    Station& st = *station_;
    // Addresses are passed because both programs are started later, inside the steps.
    Steps steps(kAindaNaoPromocao, {&pdv, &ret});
    const Rows agua = Sql(st, "SELECT COD_PRO, VALOR_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :B", {{"B", kAgua}});
    // Matches the water's row up to the column after its product code, the steps adding the price
    // they expect. With code 2704 it fits "DBGrid1 [0*]: 7 | 2704 | ". The "?" keeps an empty
    // result from being indexed before the first step reports it.
    const std::string linha = R"(DBGrid1 \[\d+\*?\]: \d+ \| )" + (agua.empty() ? std::string("?") : agua[0][0]) + R"( \| )";

    steps.Run("promoção: a água a 1,50 no cadastro", [&] {
        Expect(agua.size() == 1 && Valor(Db(agua[0][1])) == "2,00", "the demo's water at 2,00");
        Expect(PromocoesDaAgua(st).empty(), "no promotion of the water yet");
        EntraNaRetaguarda(st, ret);
        ret->Click("Cadastros > Produto > Promoção");
        Espera(*ret, kRegistro, "the promotions' register");
        Digita(*ret, "EdtCodProd", agua[0][0] + "{Tab}");
        Espera(*ret, "EdtNomeProd: AGUA", "the water's name");
        Espera(*ret, "EdtPrecoVenda: 2,00", "the water's sale price");
        Digita(*ret, "EdtCodEmp", "1{Tab}");
        Espera(*ret, R"(EdtNomeEmp: \S)", "the company's name");
        Digita(*ret, "EdtPromocao", "1,50{Enter}");
        const std::string m = Junta(MensagensCom(*ret, "Confirma a Promoção?"));
        Espera(*ret, linha + R"([^\n]*1,50)", "the promotion in the register's list");
        ret->Shot("promocao-01-cadastro");
        const Rows p = PromocoesDaAgua(st);
        // The dates were left as the form gave them, so the start must equal the end.
        Expect(p.size() == 1 && Valor(Db(p[0][0])) == "1,50" && p[0][1] == p[0][2] && p[0][3] == "1",
               "one promotion of the water at 1,50 for today, company 1: " + m);
    });
    steps.Run("promoção: alterada para 1,75 pela lista", [&] {
        ret->Click("DBGrid1");
        ret->Click("BtnAltera");
        Espera(*ret, "EdtNomeProd: AGUA", "the listed promotion in the inputs");
        Digita(*ret, "EdtPromocao", "1,75{Enter}");
        MensagensCom(*ret, "Confirma a Promoção?");
        Espera(*ret, linha + R"([^\n]*1,75)", "the altered promotion in the list");
        const Rows p = PromocoesDaAgua(st);
        // One row still, so the alteration replaced the promotion instead of adding a second.
        Expect(p.size() == 1 && Valor(Db(p[0][0])) == "1,75", "the same promotion, now 1,75");
        ret->Click("BtnSair");
        EsperaSumir(*ret, kRegistro, "the promotions' register");
    });
    steps.Run("promoção: levada aos produtos", [&] {
        ret->Click("Utilitários > Atualiza Promoção/Programado");
        Espera(*ret, R"(\| TFrmAtualizaPromocao[^\n]*\[active\])", "the promotions' update");
        ret->Click("BtnOK");
        const std::string m = Junta(MensagensCom(*ret, "Processo Concluído"));
        ret->Click("BtnSair");
        // The price is now read from PRODUTO, where this update copies it from the register.
        const Rows p = Sql(st, "SELECT PROMOCAO_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :B", {{"B", kAgua}});
        Expect(p.size() == 1 && Valor(Db(p[0][0])) == "1,75", "the water's promotional price on the product: " + m);
    });
    steps.Run("promoção: a pré-venda do caixa à promoção", [&] {
        AbreOCaixa(st, pdv);
        pdv->Keys("{F1}");
        Espera(*pdv, kPrincipal, "the main window");
        AbrePreVenda(*pdv);
        Digita(*pdv, "EdtCodPro", std::string(kAgua) + "{Tab}");
        Espera(*pdv, "EdtNomePro: \\S+", "the water");
        pdv->Click("BtnGrava");
        Mensagens(*pdv, "EdtTotalLiq: 1,75", "the pre-sale's net at the promotional price");
        pdv->Shot("promocao-02-prevenda");
        const Rows i = Sql(st, "SELECT I.VALOR, I.DESCONTO, I.PRODUTO_PROMOCAO FROM ITENS_PRE_VENDA I JOIN PRODUTO P ON "
                               "P.COD_PRO = I.COD_PRO WHERE P.CODIGO_BARRA_PRO = :B", {{"B", kAgua}});
        // The net is compared, so 2,00 less 0,25 passes as well as 1,75 with no discount.
        Expect(i.size() == 1 && Valor(Db(i[0][0]) - Db(i[0][1])) == "1,75" && i[0][2] == "S",
               "the pre-sale's water marked on promotion at 1,75");
        Expect(pdv->Stop(), "the point of sale ended on SIGTERM");
        // Cleared after its checked stop, so the closing lines skip it.
        pdv.reset();
    });
    steps.Run("promoção: apagada da lista", [&] {
        ret->Click("Cadastros > Produto > Promoção");
        Espera(*ret, kRegistro, "the promotions' register");
        Espera(*ret, linha + R"([^\n]*1,75)", "the promotion in the list");
        ret->Click("DBGrid1");
        ret->Click("BtnDelete");
        MensagensCom(*ret, "Confirma a Exclusão da Promoção?");
        // Without a price in the pattern, a row of the water at any price keeps this waiting.
        EsperaSumir(*ret, linha, "the promotion gone from the list");
        Expect(PromocoesDaAgua(st).empty(), "no promotion of the water left");
        ret->Click("BtnSair");
        EsperaSumir(*ret, kRegistro, "the promotions' register");
        Expect(ret->Stop(), "the back office ended on SIGTERM");
    });
    if (pdv) pdv->Stop();
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
