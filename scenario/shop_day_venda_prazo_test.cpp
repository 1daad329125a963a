// A sale on credit at the back office: a demo customer of credit, the plan of
// three monthly instalments, the term payment the closing proposes and the
// three receivables it makes.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNao = {};

TEST_F(ShopDay, RetaguardaVendaAPrazo) {
    Station& st = *station_;
    std::unique_ptr<Program> ret;
    Steps steps(kAindaNao, {&ret});
    const Rows cliente = Sql(st, "SELECT TRIM(NOME_CLI), TRIM(TIPO_CREDITO_CLI) FROM CLIENTE WHERE COD_CLI = 3");
    const Rows plano = Sql(st, "SELECT TRIM(NOME_TPV), QTDPARCELAS_TPV FROM TIPO_VENDA WHERE COD_TPV = 3");
    std::string total;

    steps.Run("prazo: a cliente de crédito e o plano em três vezes", [&] {
        Expect(cliente.size() == 1 && cliente[0][1] == "PR", "the demo customer 3 with the promissory credit kind");
        Expect(plano.size() == 1 && plano[0][1] == "3", "the demo's plan of three instalments");
        ret = std::make_unique<Program>(st, "Mirvanel");
        Espera(*ret, R"(\| TFrmSenha [^\n]*\[active\])", "the sign-in window");
        ret->Click("Edtusu");
        ret->Keys("{Home}{Shift+End}ADM{Tab}1234{Enter}");
        Espera(*ret, R"(\| TFrmSelEmp [^\n]*\[active\])", "the company choice");
        ret->Keys("{Enter}{Enter}");
        Espera(*ret, R"(^window [^\n]*\| TFrmMenu [^\n]*\[active\][\s\S]*: ADM\n)", "the main window with the user");
    });
    steps.Run("prazo: a venda com o seu item", [&] {
        ret->Click("Controle de Estoque > Vendas");
        Espera(*ret, R"(\| TFrmVenda [^\n]*\[active\])", "the sale entry");
        Digita(*ret, "EdtCodcli", "3{Tab}");
        // A customer of credit shows her situation: limit, debt, balance, days late.
        Espera(*ret, R"(^window Situação do Cliente \| TFrmSitCli[^\n]*\[active\][\s\S]*Limite: 1\.000,00)",
               "the customer's situation with her limit");
        ret->Shot("prazo-01-situacao");
        ret->Click("BtnOk");
        EsperaSumir(*ret, R"(\| TFrmSitCli)", "the customer's situation");
        Espera(*ret, "EdtNomecli: " + Re(cliente[0][0]), "the customer's name");
        Digita(*ret, "EdtCodTPV", "3{Tab}");
        Espera(*ret, "EdtNomeTPV: " + Re(plano[0][0]), "the plan's name");
        Digita(*ret, "EdtCodVend", "1{Tab}");
        Espera(*ret, R"(EdtNomeVend: CAIXA)", "the seller's name");
        ret->Click("BtnGravar");
        Espera(*ret, R"(EdtCod: \d+)", "the sale's code");
        Digita(*ret, "EdtCodPro", "2704{Tab}");
        Espera(*ret, R"(EdtNomePro: AGUA MINERAL)", "the product's name");
        Digita(*ret, "EdtQuant", "10{Tab}");
        ret->Click("BtnGrava");
        Espera(*ret, R"(EdtTotalLiquido: [1-9][\d.]*,\d\d)", "the sale's net total");
        std::string t = ret->Text();
        const auto at = t.find("EdtTotalLiquido: ") + 17;
        total = t.substr(at, t.find_first_of(" \n", at) - at);
        ret->Shot("prazo-02-itens");
    });
    steps.Run("prazo: o fechamento a prazo gera as três parcelas", [&] {
        ret->Keys("{F12}");
        Espera(*ret, R"(\| TFrmFechaVenda [^\n]*\[active\])", "the sale closing");
        Espera(*ret, "EdtSubTotal: " + Re(total), "the closing's subtotal");
        ret->Click("BtnOk");
        const std::string m = Junta(MensagensCom(*ret, "Venda atualizada com sucesso."));
        Expect(m.find("rro") == std::string::npos, "the closing recorded:\n" + m);
        Espera(*ret, R"(DBGridParcelasCTR \[2\*?\]: 3 \|)", "the third instalment in the closing");
        ret->Shot("prazo-03-parcelas");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TFrmFechaVenda)", "the sale closing");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmVenda)", "the sale entry");
        Expect(ret->Stop(), "the back office ended on SIGTERM");
    });
    steps.Run("prazo: o pagamento a prazo e as parcelas no contas a receber", [&] {
        if (ret && ret->Running()) ret->Stop();
        const Rows v = Sql(st, "SELECT FIRST 1 COD_VEN, TOTAL_VEN FROM VENDAS WHERE COD_CLI = 3 AND COD_TPV = 3 "
                               "ORDER BY COD_VEN DESC");
        Expect(v.size() == 1, "the sale of customer 3 on the plan");
        const double valor = Db(v[0][1]);
        Expect(Valor(valor) == total, "the sale's total " + v[0][1] + " as shown, " + total);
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
            Expect(c[i][2] == std::to_string(30 * (i + 1)), "instalment " + c[i][0] + " due in " + c[i][2] + " days");
        }
        Expect(std::fabs(soma - valor) < 0.005, "the instalments add to the sale: " + Valor(soma));
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
