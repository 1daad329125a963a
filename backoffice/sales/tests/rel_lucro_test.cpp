// Profit, summary and section reports: the percentages as a table; on a
// database made from db/ the day without cost, the summary without "TROCO"
// nor forms not above zero, the section totals with the sale's discount
// shared out (and a sale of total plus discount 0 that divides nothing), the
// revenue/expense procedure; the forms rendered to PDF and read back.
#include <backoffice/sales/rel_lucro.h>
#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/report/render.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include "rel_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace pdb = platform::db;
namespace r = backoffice::reports;
using platform::sys::Currency;
using platform::sys::EncodeDate;
using backoffice::sales::testing::Comando;
using backoffice::sales::testing::RelatorioBanco;

// Checks the two percentage helpers without a database, on exact text. That pins the decimal
// comma, the two decimals and the dot between thousands as well as the arithmetic.
TEST(RelLucroRegras, Percentuais) {
    const auto C = [](const char* t) { return Currency::FromString(t); };
    // The margin is taken over the base: 150 on 100 gives (150 - 100) / 100 = 50,00, and 80 on 100
    // gives -20,00, so a loss keeps its sign. A base of 0 cannot divide and answers 100,00, even
    // when the value is 0 too.
    struct { const char *valor, *base, *texto; } lucro[] = {
        {"150", "100", "50,00"}, {"100", "0", "100,00"}, {"0", "0", "100,00"}, {"80", "100", "-20,00"},
        {"1100", "100", "1.000,00"},
    };
    for (const auto& c : lucro) EXPECT_EQ(v::PercentualLucro(C(c.valor), C(c.base)), c.texto) << c.valor;
    // The share of a section in the grand total: 25 of 100 is 25,00. A negative section gives 0,00
    // instead of a negative share, and a grand total of 0 gives 0,00 without dividing.
    struct { const char *total, *geral, *texto; } secao[] = {
        {"25", "100", "25,00"}, {"0", "100", "0,00"}, {"-3", "100", "0,00"}, {"10", "0", "0,00"}, {"100", "100", "100,00"},
    };
    for (const auto& c : secao) EXPECT_EQ(v::PercentualSecao(C(c.total), C(c.geral)), c.texto) << c.total;
}

// Gives each test the same few sales, whose expected figures can be worked out by hand from the
// rows inserted in SetUp. A changed amount here moves the totals in both tests below.
class RelLucroDb : public RelatorioBanco {
protected:
    void SetUp() override {
        RelatorioBanco::SetUp();
        // Sale 1 ties the figures together: its valid items are 1 x 50 and 2 x 25, gross 100, less
        // the discount of 10 gives its total of 90. It is paid with 100 in cash and 10 of change.
        // The cancelled item of 99, the cheque of 0 and the bill of 45 with only 40 paid are there
        // so that a query taking the wrong row or column shows a different number.
        Sql({
                 "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'MERCEARIA')",
                 "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (2, 'BEBIDAS')",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC) VALUES (10, 'ARROZ', 1)",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC) VALUES (11, 'SUCO', 2)",
                 "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'DN')",
                 "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (2, 'TROCO', 'TR')",
                 "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (3, 'CARTAO', 'CA')",
                 "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (4, 'CHEQUE', 'CH')",
                 // Day 7 (a Monday): a sale of 90 after a discount of 10; day 8: one without cost
                 // and a cancelled one; company 2 on day 8; a sale of total 0 with nothing off.
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, TOTAL_VEN, DESCONTO_VEN, TOTAL_CUSTO_VEN,"
                 " CANCELADA_VEN) VALUES (1, 1, '2026-12-07', 90, 10, 60, 0)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, TOTAL_VEN, DESCONTO_VEN, TOTAL_CUSTO_VEN,"
                 " CANCELADA_VEN) VALUES (2, 1, '2026-12-08', 20, 0, 0, 0)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, TOTAL_VEN, DESCONTO_VEN, TOTAL_CUSTO_VEN,"
                 " CANCELADA_VEN) VALUES (3, 1, '2026-12-08', 30, 0, 0, 1)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, TOTAL_VEN, DESCONTO_VEN, TOTAL_CUSTO_VEN,"
                 " CANCELADA_VEN) VALUES (4, 2, '2026-12-08', 500, 0, 100, 0)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, TOTAL_VEN, DESCONTO_VEN, TOTAL_CUSTO_VEN,"
                 " CANCELADA_VEN) VALUES (5, 1, '2026-12-08', 0, 0, 0, 0)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO, VENDA_CANCELADA)"
                 " VALUES (1, 1, 10, 1, 50, 0, 0, 0)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO, VENDA_CANCELADA)"
                 " VALUES (1, 2, 11, 2, 25, 0, 0, 0)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO, VENDA_CANCELADA)"
                 " VALUES (1, 3, 11, 1, 99, 0, 1, 0)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO, VENDA_CANCELADA)"
                 " VALUES (3, 1, 10, 1, 30, 0, 0, 1)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO, VENDA_CANCELADA)"
                 " VALUES (5, 1, 10, 1, 0, 0, 0, 0)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (1, 1, 100)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (1, 2, 10)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (2, 4, 0)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (3, 3, 30)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (4, 3, 500)",
                 "INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, VALOR_CTP, VALOR_PAGO_CTP, DTPAGTO_CTP)"
                 " VALUES (1, 1, 1, 45, 40, '2026-12-07')",
        });
        // Only kept as a flag, not skipped on here, so that Consultas still runs on a machine
        // where the PDF text cannot be read.
        comPdf = ModelosEmPdf({"RelVendasLucro.rpt", "RelDespesaReceita.rpt", "RelResumoVendas.rpt", "RelVendasSecao.rpt"});
    }
    // The whole of December 2026, both ends included. The user code only shows its effect with
    // `todas`, where the companies come from the user's rows in EMPRESA_USUARIO.
    v::OpcoesRelLucro Dezembro(bool todas = false) const {
        v::OpcoesRelLucro o;
        o.inicio = EncodeDate(2026, 12, 1);
        o.fim = EncodeDate(2026, 12, 31);
        o.todasEmpresas = todas;
        o.codUsu = 1;
        return o;
    }
    // Drives any of the three report forms, which share these field names, and returns the text of
    // the report just shown. The period is filled in after Show, so these dates are the last ones
    // written before the click.
    template <class F>
    std::string Roda(F& f, bool todas = false) {
        f.Show();
        f.EdtDataIni->SetDate(EncodeDate(2026, 12, 1));
        f.EdtDataFin->SetDate(EncodeDate(2026, 12, 31));
        f.CheckEmp->SetChecked(todas);
        f.BtnVis->Click();
        return Pdf();
    }
    // Hides the fixture's own Ctx to add user 1, the same user the tests tie to companies in
    // EMPRESA_USUARIO. Without a matching code the "every company" reports would find no company
    // for the user.
    r::ContextoRelatorio Ctx() {
        r::ContextoRelatorio c = RelatorioBanco::Ctx("MERCADO DEMO");
        c.codUsu = 1;
        return c;
    }
    bool comPdf = false;
};

// Reads the queries directly, with no form or PDF. The second argument of MontaRelVendasLucro
// chooses the report: 1 lists sales against cost, 2 revenue against expense.
TEST_F(RelLucroDb, Consultas) {
    // Day 7 is sale 1 with its cost of 60. Day 8 gives 50, the 20 of sale 2 and the 30 of sale 3;
    // the 500 of company 2 stays out.
    EXPECT_EQ(Linhas(v::MontaRelVendasLucro(Dezembro(), 1).consulta, {"DATA_VEN", "DIASTRING", "TOTAL", "TOTALCUSTO"}),
              (std::vector<std::string>{"07/12/2026 SEGUNDA-FEIRA 90 60", "08/12/2026 TERÇA-FEIRA 50 0"}));
    // The expense is what was paid, 40, not the 45 billed. Day 8 has no payment and still comes
    // out, with 0, and its revenue is the 20 of sale 2 alone.
    EXPECT_EQ(Linhas(v::MontaRelVendasLucro(Dezembro(), 2).consulta, {"DATA", "STRINGDIA", "RECEITA", "DESPESA"}),
              (std::vector<std::string>{"07/12/2026 SEGUNDA-FEIRA 90 40", "08/12/2026 TERÇA-FEIRA 20 0"}));
    // Cash stays at the 100 handed over; the change of 10 is neither listed nor subtracted. The
    // card has no line, as its 30 belongs to a cancelled sale and its 500 to company 2.
    EXPECT_EQ(Linhas(v::MontaRelResumoVendas(Dezembro()).consulta, {"DESCRICAO", "TOTAL"}),
              (std::vector<std::string>{"DINHEIRO 100"}));
    // Every company: the user's only, another company's once the user is tied to it.
    EXPECT_TRUE(Linhas(v::MontaRelResumoVendas(Dezembro(true)).consulta, {"DESCRICAO", "TOTAL"}).empty());
    // The links are added one at a time, so each step shows that the rows follow from
    // EMPRESA_USUARIO: none gives an empty report, company 1 gives the same as the single-company
    // query.
    Sql({"INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 1)"});
    EXPECT_EQ(Linhas(v::MontaRelResumoVendas(Dezembro(true)).consulta, {"DESCRICAO", "TOTAL"}),
              (std::vector<std::string>{"DINHEIRO 100"}));
    EXPECT_EQ(Linhas(v::MontaRelVendasLucro(Dezembro(true), 1).consulta, {"DATA_VEN", "TOTAL"}),
              (std::vector<std::string>{"07/12/2026 90", "08/12/2026 50"}));
    // Company 2 brings in its card sale of 500 next to the cash already listed.
    Sql({"INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2)"});
    EXPECT_EQ(Linhas(v::MontaRelResumoVendas(Dezembro(true)).consulta, {"DESCRICAO", "TOTAL"}),
              (std::vector<std::string>{"DINHEIRO 100", "CARTAO 500"}));
    // 10 off 90 + 10: 10 % of each gross item; the cancelled item and sale count nothing.
    EXPECT_EQ(Linhas(v::MontaRelVendasSecao(Dezembro()).consulta, {"COD_SEC", "TOTAL"}),
              (std::vector<std::string>{"1 45", "2 45"}));
}

// The same data through the three forms, each in its own block so that it is destroyed before the
// next one is built.
TEST_F(RelLucroDb, Formularios) {
    if (!comPdf) GTEST_SKIP() << "pdftotext is not installed";
    {
        v::TFrmRelVendasLucro f(nullptr, tdb.Db(), Ctx(), 1);
        std::string t = Roda(f);
        EXPECT_NE(t.find("Relatório de Vendas/Lucro no Período: 01/12/2026 a 31/12/2026"), std::string::npos) << t;
        EXPECT_NE(t.find("50,00"), std::string::npos) << t;   // 30 over a cost of 60
        EXPECT_NE(t.find("100,00"), std::string::npos) << t;  // the day without cost
        // The second radio option turns the same form into the revenue/expense report, the one the
        // queries above ask for with 2.
        f.RDG->SetItemIndex(1);
        // An end date before the start must stop at the message: the count of shown reports stays
        // at the 1 made by Roda.
        f.EdtDataFin->SetDate(EncodeDate(2026, 11, 30));
        f.BtnVis->Click();
        EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
        EXPECT_EQ(mostrados, 1);
        f.EdtDataFin->SetDate(EncodeDate(2026, 12, 31));
        f.BtnVis->Click();
        t = Pdf();
        EXPECT_NE(t.find("Relatório de Receita/Despesa no Período"), std::string::npos) << t;
        // The total is worked out from the sums, not by adding the daily percentages: (90 + 20 -
        // 40) / 40 is 175,00.
        EXPECT_NE(t.find("125,00"), std::string::npos) << t;  // 50 over 40 on the day; 70 over 40 in all: 175,00
        EXPECT_NE(t.find("175,00"), std::string::npos) << t;
    }
    {
        // Both links are needed for the 600,00 below, which is 100 in cash of company 1 plus 500
        // on card of company 2.
        Sql({"INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 1)",
             "INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2)"});
        v::TFrmRelResumoVendas f(nullptr, tdb.Db(), Ctx(), 1);
        const std::string t = Roda(f, true);
        EXPECT_NE(t.find("CARTAO"), std::string::npos) << t;
        EXPECT_EQ(t.find("TROCO"), std::string::npos) << t;
        EXPECT_NE(t.find("600,00"), std::string::npos) << t;
    }
    {
        v::TFrmRelVendasSecao f(nullptr, tdb.Db(), Ctx(), 1);
        const std::string t = Roda(f);
        EXPECT_NE(t.find("MERCEARIA"), std::string::npos) << t;
        EXPECT_NE(t.find("50,00"), std::string::npos) << t;  // each section half of 90
        EXPECT_NE(t.find("90,00"), std::string::npos) << t;
        // Withdrawn after the form was built and used, so this also shows that the right is asked
        // for at the click and not only when the form opens.
        permite = false;
        const int antes = mostrados;
        f.BtnVis->Click();
        EXPECT_EQ(mostrados, antes);
        EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    }
}

}  // namespace
