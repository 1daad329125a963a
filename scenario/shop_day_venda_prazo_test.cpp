// A sale on credit at the back office: a demo customer of credit, the plan of
// three monthly instalments, the term payment the closing proposes and the
// three receivables it makes.

#include "scenario/harness.h"
#include "scenario/passos_retaguarda.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoVendaPrazo = {};

TEST_F(ShopDay, RetaguardaVendaAPrazo) {
    Station& st = *station_;
    Steps steps(kAindaNaoVendaPrazo, {&ret});
    // Both rows are read before any step runs; the first step checks that each was found once, and
    // later steps then index cliente[0][0] and plano[0][0] without a check of their own.
    const Rows cliente = Sql(st, "SELECT TRIM(NOME_CLI), TRIM(TIPO_CREDITO_CLI) FROM CLIENTE WHERE COD_CLI = 3");
    const Rows plano = Sql(st, "SELECT TRIM(NOME_TPV), QTDPARCELAS_TPV FROM TIPO_VENDA WHERE COD_TPV = 3");
    // The thread between the steps: read from the screen once the item is in, typed at the
    // closing, then compared with the stored sale. The steps therefore depend on their order.
    std::string total;

    steps.Run("prazo: a cliente de crédito e o plano em três vezes", [&] {
        Expect(cliente.size() == 1 && cliente[0][1] == "PR", "the demo customer 3 with the promissory credit kind");
        Expect(plano.size() == 1 && plano[0][1] == "3", "the demo's plan of three instalments");
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("prazo: a venda com o seu item", [&] {
        AbreVendaDaRetaguarda(*ret);
        Digita(*ret, "EdtCodcli", "3{Tab}");
        // A customer of credit shows her situation: limit, debt, balance, days late.
        Espera(*ret, R"(^window Situação do Cliente \| TFrmSitCli[^\n]*\[active\][\s\S]*Limite: 1\.000,00)",
               "the customer's situation with her limit");
        ret->Shot("prazo-01-situacao");
        ret->Click("BtnOk");
        EsperaSumir(*ret, R"(\| TFrmSitCli)", "the customer's situation");
        Espera(*ret, "EdtNomecli: " + Re(cliente[0][0]), "the customer's name");
        // The pattern wants an amount whose first digit is 1 to 9, so 1.234,50 fits and 0,00 does
        // not.
        ItemDaVendaDaRetaguarda(*ret, "3", Re(plano[0][0]), "10", R"([1-9][\d.]*,\d\d)");
        std::string t = ret->Text();
        // "EdtTotalLiquido: " is 17 characters long, so `at` falls on the first digit; the amount
        // ends at the next blank or line end.
        const auto at = t.find("EdtTotalLiquido: ") + 17;
        total = t.substr(at, t.find_first_of(" \n", at) - at);
        ret->Shot("prazo-02-itens");
    });
    steps.Run("prazo: o fechamento a prazo gera as três parcelas", [&] {
        const std::string m = FechaVendaDaRetaguarda(*ret, Re(total));
        // Searching for "rro" catches both "Erro" and "erro".
        Expect(m.find("rro") == std::string::npos, "the closing recorded:\n" + m);
        // Grid rows count from 0, so row 2 holds instalment 3; the star after the index is
        // optional.
        Espera(*ret, R"(DBGridParcelasCTR \[2\*?\]: 3 \|)", "the third instalment in the closing");
        ret->Shot("prazo-03-parcelas");
        SaiDaVendaDaRetaguarda(*ret);
        Expect(ret->Stop(), "the back office ended on SIGTERM");
    });
    steps.Run("prazo: o pagamento a prazo e as parcelas no contas a receber", [&] {
        // Acts only when the step before left the program running; after a normal closing it has
        // already stopped.
        if (ret && ret->Running()) ret->Stop();
        // The highest COD_VEN is the latest sale, so an older sale of the same customer and plan
        // is not picked.
        const Rows v = Sql(st, "SELECT FIRST 1 COD_VEN, TOTAL_VEN FROM VENDAS WHERE COD_CLI = 3 AND COD_TPV = 3 "
                               "ORDER BY COD_VEN DESC");
        Expect(v.size() == 1, "the sale of customer 3 on the plan");
        const double valor = Db(v[0][1]);
        Expect(Valor(valor) == total, "the sale's total " + v[0][1] + " as shown, " + total);
        // Forms with a zero amount are left out; exactly one must remain, of kind PR, and carry
        // the whole total.
        const Rows p = Sql(st, "SELECT F.TIPO, P.VALOR FROM VENDAS_FORMAS_PAGAMENTO P JOIN FORMAS_PAGAMENTO F "
                               "ON F.CODIGO = P.COD_FORMA WHERE P.COD_VENDA = :V AND P.VALOR > 0", {{"V", v[0][0]}});
        Expect(p.size() == 1 && p[0][0] == "PR" && std::fabs(Db(p[0][1]) - valor) < 0.005, "the whole sale paid on term");
        const Rows c = Sql(st, "SELECT PARCELA_CTR, VALOR_CTR, VENCTO_CTR - DATA_CTR, COD_CLI FROM CONTAS_RECEBER "
                               "WHERE COD_VENDA = :V ORDER BY PARCELA_CTR", {{"V", v[0][0]}});
        Expect(c.size() == 3, "three receivables, " + std::to_string(c.size()) + " found");
        double soma = 0;
        for (std::size_t i = 0; i < c.size(); ++i) {
            soma += Db(c[i][1]);
            Expect(c[i][0] == std::to_string(i + 1) && c[i][3] == "3", "instalment " + c[i][0] + " of customer " + c[i][3]);
            // Terms are steps of 30 days, not calendar months: 30, 60 and 90.
            Expect(c[i][2] == std::to_string(30 * (i + 1)), "instalment " + c[i][0] + " due in " + c[i][2] + " days");
        }
        // The tolerance is under half a cent, so rounding must be made up in one instalment: 33,33
        // + 33,33 + 33,34 passes for 100,00, while three times 33,33 is a cent short and fails.
        Expect(std::fabs(soma - valor) < 0.005, "the instalments add to the sale: " + Valor(soma));
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
