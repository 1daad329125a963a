// Sales (master) and their items (detail) grouped by customer: each group
// footer's sum must equal the sum Firebird computes for that customer.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include <platform/report/engine.h>
#include <platform/report/format.h>
#include <platform/report/render.h>
#include <platform/report/template.h>

#include "support.h"

using namespace platform::report;

namespace {

// Both the group footer and the summary use SUM(I.VALOR); the band it stands in decides the span,
// one customer in GrupoCliente and the whole report in Summary. GrupoCliente breaks whenever
// V.CLIENTE changes, and master/detail tie each item to its sale through CODVENDA. The test's
// regular expression reads the footer's wording, so a change to that text must be made in both
// places.
constexpr const char* kTemplate = R"(
report title="Vendas por cliente"
page size=a4 margins=10
band kind=PageHeader height=8
  text x=0 y=0 w=190 h=6 bold=yes text="Vendas por cliente - página [PAGE]"
band kind=GroupHeader name=GrupoCliente condition="V.CLIENTE" height=7
  text x=0 y=1 w=190 h=6 bold=yes text="Cliente: [V.CLIENTE]"
band kind=MasterData dataset=V height=5
  text x=5 y=0 w=60 h=5 text="Venda [V.CODVENDA] de [V.DATA|dd/mm/yyyy]"
band kind=DetailData dataset=I master=CODVENDA detail=CODVENDA height=5
  text x=15 y=0 w=80 h=5 text="[I.PRODUTO]"
  text x=100 y=0 w=30 h=5 align=right format=",0.000" text="[I.QTD]"
  text x=140 y=0 w=40 h=5 align=right format=",0.00" text="[I.VALOR]"
band kind=GroupFooter group=GrupoCliente height=7
  text x=0 y=1 w=190 h=5 text="Total do cliente [V.CLIENTE]: [SUM(I.VALOR)|,0.00] em [COUNT(I)] itens"
band kind=Summary height=7
  text x=0 y=1 w=190 h=5 bold=yes text="Total geral: [SUM(I.VALOR)|,0.00]"
)";

class MasterDetail : public ::testing::Test {
protected:
    reporttest::FirebirdFile fb;

    void SetUp() override {
        if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
        fb.exec("CREATE TABLE VENDAS (CODVENDA INTEGER NOT NULL PRIMARY KEY, CLIENTE VARCHAR(40), DATA DATE)");
        fb.exec("CREATE TABLE ITENS (CODITEM INTEGER NOT NULL PRIMARY KEY, CODVENDA INTEGER, "
                "PRODUTO VARCHAR(40), QTD NUMERIC(18,4), VALOR NUMERIC(18,4))");
        // Firebird lets statements use a new table only after the DDL is committed, so this must
        // come before the inserts below.
        fb.commit();
        platform::db::Query sale(fb.db()), item(fb.db());
        sale.SetSQL("INSERT INTO VENDAS VALUES (:COD, :CLIENTE, :DATA)");
        item.SetSQL("INSERT INTO ITENS VALUES (:ITEM, :COD, :PRODUTO, :QTD, :VALOR)");
        const char* customers[] = {"Ana Souza", "Bruno Lima", "Cláudia Reis", "Diego Alves"};
        int itemNo = 0;
        for (int code = 1; code <= 30; ++code) {
            sale.ParamByName("COD").SetAsInteger(code);
            // Since 7 and 4 share no factor, consecutive codes cycle through all four customers:
            // code 1 gives 7 % 4 = 3 (Diego), 2 gives Cláudia, 3 Bruno, 4 Ana. No customer's sales
            // are adjacent by code, so the grouping depends on the query's order.
            sale.ParamByName("CLIENTE").SetAsString(customers[code * 7 % 4]);
            sale.ParamByName("DATA").SetAsDate(reporttest::kFixedNow - code);
            sale.ExecSQL();
            // A sale gets one to five items: code 5 gets 1, code 4 gets 5. Thirty sales make 90
            // items. Item 1 costs 7919 / 10000 + 1 = 1.7919, so sums carry digits beyond the two
            // that are printed.
            for (int k = 0; k < 1 + code % 5; ++k) {
                ++itemNo;
                item.ParamByName("ITEM").SetAsInteger(itemNo);
                item.ParamByName("COD").SetAsInteger(code);
                item.ParamByName("PRODUTO").SetAsString("Produto " + std::to_string(itemNo));
                item.ParamByName("QTD").SetAsFloat(1 + itemNo % 3 * 0.5);
                // Values with four decimals, as NUMERIC(18,4) keeps them.
                item.ParamByName("VALOR").SetAsFloat((itemNo * 7919 % 100000) / 10000.0 + 1);
                item.ExecSQL();
            }
        }
        fb.commit();
    }

    // Adds at full precision in SQL and formats last, with the same ",0.00" mask as the template,
    // so the totals can be compared with the printed text as strings.
    std::map<std::string, std::string> sqlTotals() {
        platform::db::Query q(fb.db());
        q.SetSQL("SELECT V.CLIENTE, SUM(I.VALOR) AS TOTAL FROM VENDAS V JOIN ITENS I ON I.CODVENDA = V.CODVENDA "
                 "GROUP BY V.CLIENTE");
        std::map<std::string, std::string> totals;
        for (q.Open(); !q.Eof(); q.Next())
            totals[q.FieldByName("CLIENTE").AsString()] = formatNumber(q.FieldByName("TOTAL").AsFloat(), ",0.00");
        return totals;
    }
};

TEST_F(MasterDetail, GroupFooterSumsEqualTheSumsOfSql) {
    platform::db::Query sales(fb.db()), items(fb.db());
    // Ordering by CLIENTE first keeps each customer's sales together. Ordered by code alone, the
    // group would break at every sale and print a footer with a partial sum.
    sales.SetSQL("SELECT CODVENDA, CLIENTE, DATA FROM VENDAS ORDER BY CLIENTE, CODVENDA");
    items.SetSQL("SELECT CODVENDA, PRODUTO, QTD, VALOR FROM ITENS ORDER BY CODVENDA, CODITEM");
    sales.Open();
    items.Open();
    Report report = parseTemplate(kTemplate, "vendas");
    report.bindDataSet("V", sales);
    report.bindDataSet("I", items);
    const std::string pdf = fb.dir().file("vendas.pdf");
    exportPdf(prepare(report, {reporttest::kFixedNow}), pdf);
    const std::string text = reporttest::pdfText(pdf);

    const auto totals = sqlTotals();
    // Stops here if the query returned nothing, so that two empty maps can't pass as equal.
    ASSERT_EQ(totals.size(), 4u);
    std::map<std::string, std::string> printed;
    static const std::regex footer(R"(Total do cliente (.+): ([\d.,]+) em \d+ itens)");
    // A later footer for the same customer overwrites the earlier one, so a split group would
    // leave a partial sum that differs from SQL's.
    for (std::sregex_iterator it(text.begin(), text.end(), footer), end; it != end; ++it)
        printed[(*it)[1]] = (*it)[2];
    EXPECT_EQ(printed, totals);

    platform::db::Query all(fb.db());
    all.SetSQL("SELECT SUM(VALOR) AS TOTAL FROM ITENS");
    all.Open();
    EXPECT_NE(text.find("Total geral: " + formatNumber(all.FieldByName("TOTAL").AsFloat(), ",0.00")),
              std::string::npos);
    // Each customer heads one group, before its sales.
    EXPECT_EQ(reporttest::countOf(text, "Cliente: Cláudia Reis"), 1u);
}

}  // namespace
