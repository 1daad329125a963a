/*
 * Checks the text formats of the collector and exchange files, first on single lines and then
 * through a temporary database. The line tests need no database. The CollectorDb tests start from
 * four products, chosen so that two of them qualify for export, and compare whole files or the
 * rows of PRODUTOS_COLETADOS.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "backoffice/products/files/collector.h"
#include "db/testing/temp_database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/error.h"
#include "platform/sys/paths.h"

namespace backoffice::products::files {
namespace {

// Amounts are given with a decimal comma, as in "1234,5".
Currency C(const char* s) { return Currency::FromString(s); }

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the "\r\n" line ends, which the expected texts spell out.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(CollectorLines, PriceLineAndCountLine) {
    // The bar code takes 13 columns, the name is cut to 14 ("ARROZ TIPO 1 5") and the price is
    // right-aligned in 9.
    EXPECT_EQ(CollectorPriceLine("7891000100103", "ARROZ TIPO 1 5KG", C("1234,5")),
              "7891000100103ARROZ TIPO 1 5 1.234,50");
    EXPECT_EQ(CollectorPriceLine(" 12345678 ", "PÃO", C("0,5")), "12345678     PÃO                0,50");
    // Seven and fourteen characters are just outside the accepted 8 to 13, so no line is made.
    EXPECT_FALSE(CollectorPriceLine("1234567", "X", C("1")));
    EXPECT_FALSE(CollectorPriceLine("12345678901234", "X", C("1")));
    // Position 27 is 13 + 14, where the price begins. A price wider than its 9 columns is not cut.
    EXPECT_EQ(CollectorPriceLine("12345678", "X", C("1234567,5"))->substr(27), "1.234.567,50");  // whole

    // The leading zeros go and the decimal point is accepted, so the line gives 7891000100103 and
    // 2,5.
    auto l = ParseCountLine("0007891000100103,2.5");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->CodigoBarra, "7891000100103");
    EXPECT_EQ(l->Quant, C("2,5"));
    EXPECT_FALSE(ParseCountLine("ABC,1"));
    EXPECT_FALSE(ParseCountLine("123"));
}

TEST(ExchangeFields, SemicolonsQuotedAndReadBackWhole) {
    EXPECT_EQ(QuoteField("a;b"), "\"a;b\"");
    EXPECT_EQ(QuoteField("diz \"oi\""), "\"diz \"\"oi\"\"\"");
    // The closing semicolon ends the last field and adds no empty one: five fields are expected
    // back.
    const std::string line = "PRODUTO;12;" + QuoteField("ARROZ; TIPO 1") + ";null;" + QuoteField("x\"y") + ";";
    EXPECT_EQ(SplitFields(line), (std::vector<std::string>{"PRODUTO", "12", "ARROZ; TIPO 1", "null", "x\"y"}));
    EXPECT_EQ(SplitFields("SECAO;1;BEBIDAS;"), (std::vector<std::string>{"SECAO", "1", "BEBIDAS"}));
}

class CollectorDb : public ::testing::Test {
protected:
    void SetUp() override {
        platform::db::Query q(tdb_.Db());
        q.GetTransaction().StartTransaction();
        q.SetSQL("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, CODIGO_BARRA_PRO, ATIVO_PRO, VALOR_PRO) "
                 "VALUES (:C, :N, :N, :B, :A, :V)");
        // 902 has a seven-digit bar code and 903 is inactive, which leaves 901 and 904 for the
        // price file.
        const struct {
            int cod;
            const char* barra;
            const char* ativo;
            const char* valor;
        } rows[] = {{901, "7891000100103", "S", "1234,5"}, {902, "1234567", "S", "2"}, {903, "78900011", "N", "3"},
                    {904, "78900028", "S", "4,25"}};
        for (const auto& r : rows) {
            // The same statement runs once per row, so every parameter is set again on each pass.
            // N fills both the name and the coupon description.
            q.ParamByName("C").SetAsInteger(r.cod);
            q.ParamByName("N").SetAsString("PRODUTO " + std::to_string(r.cod));
            q.ParamByName("B").SetAsString(r.barra);
            q.ParamByName("A").SetAsString(r.ativo);
            q.ParamByName("V").SetAsCurrency(C(r.valor));
            q.ExecSQL();
        }
        q.GetTransaction().Commit();
    }
    std::vector<std::pair<int, std::string>> Counted() {
        platform::db::Query q(tdb_.Db());
        if (!q.GetTransaction().InTransaction()) q.GetTransaction().StartTransaction();
        q.SetSQL("SELECT COD_PRO, QUANT FROM PRODUTOS_COLETADOS ORDER BY CODIGO");
        q.Open();
        std::vector<std::pair<int, std::string>> out;
        for (; !q.Eof(); q.Next())
            out.emplace_back(q.FieldByName("COD_PRO").AsInteger(), q.FieldByName("QUANT").AsCurrency().ToString());
        q.Close();
        q.GetTransaction().Commit();
        return out;
    }
    db::testing::TempDatabase tdb_;
    platform::sys::TempFolder dir_{"mvcollector"};
};

TEST_F(CollectorDb, PriceFileOfActiveProductsWithBarCodesOfEightToThirteen) {
    const std::string path = dir_.File("PRODUTOS.TXT");
    std::vector<int> steps;
    EXPECT_EQ(ExportCollectorPrices(tdb_.Db(), path, [&](int p, int) { steps.push_back(p); }), 2);
    // 904 comes first although its code and name sort after 901's; the bar codes sort the other
    // way.
    EXPECT_EQ(ReadFile(path), "78900028     PRODUTO 904        4,25\r\n"
                              "7891000100103PRODUTO 901    1.234,50\r\n");
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST_F(CollectorDb, CountsMatchBarCodesWithoutLeadingZeros) {
    const std::string path = dir_.File("contagem.txt");
    // Only the first line counts: the others have a zero quantity, an unknown bar code, no valid
    // content and a second comma.
    std::ofstream(path, std::ios::binary) << "0007891000100103,2.5\r\n"
                                             "78900028,0\r\n"
                                             "99999999,1\r\n"
                                             "lixo\r\n"
                                             "78900028,1,5\r\n";
    // With true the earlier counts are replaced, with false they are added to, so the table holds
    // 1, 2 and again 1 rows.
    EXPECT_EQ(ImportCounts(tdb_.Db(), path, true), 1);
    EXPECT_EQ(Counted(), (std::vector<std::pair<int, std::string>>{{901, "2,5"}}));
    EXPECT_EQ(ImportCounts(tdb_.Db(), path, false), 1);
    EXPECT_EQ(Counted().size(), 2u);
    EXPECT_EQ(ImportCounts(tdb_.Db(), path, true), 1);
    EXPECT_EQ(Counted().size(), 1u);

    // An empty file raises an exception instead of returning 0.
    std::ofstream(dir_.File("vazio.txt")).close();
    try {
        ImportCounts(tdb_.Db(), dir_.File("vazio.txt"), false);
        FAIL();
    } catch (const platform::sys::Exception& e) {
        EXPECT_EQ(e.Message(), "arquivo vazio");
    }
}

}  // namespace
}  // namespace backoffice::products::files
