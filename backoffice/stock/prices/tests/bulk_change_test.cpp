/*
 * Runs the bulk section move, the ICMS change and the federal tax change against a temporary
 * database and compares the stored columns afterwards. Each test starts from three identical
 * products, so a row outside the selection shows at once whether it was touched. The operations
 * return an optional message: empty means the run succeeded, which is why success is checked with
 * EXPECT_FALSE.
 */
#include <gtest/gtest.h>

#include "backoffice/stock/prices/bulk_change.h"
#include "db/testing/temp_database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace backoffice::stock::prices {
namespace {

// The text uses a decimal comma, as in "1,65", while the SQL literals of the fixture use a point.
Currency C(const char* text) { return Currency::FromString(text); }

// Three products in section 1 group 2 subgroup 3, sector 5.
struct Lote : ::testing::Test {
    db::testing::TempDatabase tdb{false};
    void SetUp() override {
        for (int cod : {1, 2, 3})
            Exec("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, COD_GRUPO, SUB_GRUPO, CODIGO_SETOR_ESTOQUE, "
                 "ALIQUOTA_PIS, ALIQUOTA_COFINS, ISENTO_PIS_COFINS_PRO, CST_CF_EST) VALUES (" +
                 std::to_string(cod) + ", 'P', 1, 2, 3, 5, 1.65, 7.6, 'N', '000')");
    }
    void Exec(const std::string& sql) {
        platform::db::Transaction tr(tdb.Db());
        tr.StartTransaction();
        platform::db::Query q(tdb.Db(), tr);
        q.SetSQL(sql);
        q.ExecSQL();
        // Committed here so that the operations under test, which are handed only the database,
        // find the rows.
        tr.Commit();
    }
    // One row per product, the columns joined by '|', null as '-'.
    std::vector<std::string> Linhas(const std::string& colunas) {
        platform::db::Transaction tr(tdb.Db());
        tr.StartTransaction();
        platform::db::Query q(tdb.Db(), tr);
        // The order ties positions to codes: index 0 is product 1 and index 2 is product 3.
        q.SetSQL("SELECT " + colunas + " FROM PRODUTO ORDER BY COD_PRO");
        q.Open();
        std::vector<std::string> v;
        for (; !q.Eof(); q.Next()) {
            std::string l;
            for (std::size_t i = 0; i < q.FieldCount(); ++i)
                l += (i ? "|" : "") + (q.Fields(i).IsNull() ? std::string("-") : q.Fields(i).AsString());
            v.push_back(l);
        }
        tr.Commit();
        return v;
    }
};

using V = std::vector<std::string>;

TEST_F(Lote, SectionMoveWritesTheSameFourValuesToTheSelectedOnly) {
    // Product 2 is left out of the selection and must keep 1|2|3|5.
    EXPECT_FALSE(MoveSecao(tdb.Db(), {1, 3}, {"7", "8", "9", "4"}));
    EXPECT_EQ(Linhas("COD_SEC, COD_GRUPO, SUB_GRUPO, CODIGO_SETOR_ESTOQUE"), V({"7|8|9|4", "1|2|3|5", "7|8|9|4"}));
    // An empty group empties the subgroup too, whatever was typed there.
    EXPECT_FALSE(MoveSecao(tdb.Db(), {1}, {"6", " ", "9", "4"}));
    EXPECT_EQ(Linhas("COD_SEC, COD_GRUPO, SUB_GRUPO")[0], "6|-|-");
    // Codes that are no numbers stop before anything is written.
    const std::pair<DestinoSecao, const char*> recusas[] = {
        {{"", "", "", "4"}, "Seção não Cadastrada"},
        {{"1", "", "", "x"}, "Setor não Cadastrado"},
        {{"1", "2a", "", "4"}, "Grupo não Cadastrado"},
    };
    // Each case has a single bad code, so the expected message shows which input was refused.
    for (const auto& [d, msg] : recusas) EXPECT_EQ(MoveSecao(tdb.Db(), {2}, d), std::optional<std::string>(msg));
    EXPECT_EQ(Linhas("COD_SEC, CODIGO_SETOR_ESTOQUE")[1], "1|5");
}

TEST_F(Lote, TaxChangeNeedsAllTwelveInputsAndFailsWhole) {
    IcmsVendas v;
    v.Grupo = {"10", "11", "12", "13"};
    v.Cfop = {"5102", "6102", "5101", "6101"};
    // The fourth CST is a lone blank, which counts as not filled in: eleven good values out of
    // twelve are still refused.
    v.Cst = {"00", "10", "20", " "};
    EXPECT_EQ(AlteraIcms(tdb.Db(), {1, 2}, v), std::optional<std::string>(kMsgPreenchaTodos));
    EXPECT_EQ(Linhas("CST_CF_EST")[0], "000");
    // The blanks around the code are dropped before it is stored, hence the plain 40 at the end of
    // the row expected below.
    v.Cst[viCFFora] = " 40 ";
    EXPECT_FALSE(AlteraIcms(tdb.Db(), {1, 2}, v));
    const std::string cols = "ICMS_CONT_EST, ICMS_CONT_FORA, ICMS_CF_EST, ICMS_CF_FORA, CFOP_VENDAS_CONT_EST, "
                             "CFOP_VENDAS_CONT_FORA, CFOP_VENDAS_CF_EST, CFOP_VENDAS_CF_FORA, CST_CONT_EST, "
                             "CST_CONT_FORA, CST_CF_EST, CST_CF_FORA";
    EXPECT_EQ(Linhas(cols)[1], "10|11|12|13|5102|6102|5101|6101|00|10|20|40");
    EXPECT_EQ(Linhas(cols)[2], "-|-|-|-|-|-|-|-|-|-|000|-");
    // A CST too long for its column fails the first product: nothing of the run stays.
    v.Cst[viContEst] = "0000";
    // 99 is a value that would show up in ICMS_CONT_EST if any part of the run were kept. Product
    // 3 comes first in the list and fails; product 1 must still hold 10 and product 3 its null.
    v.Grupo[viContEst] = "99";
    EXPECT_EQ(AlteraIcms(tdb.Db(), {3, 1}, v), std::optional<std::string>("Erro ao atualizar o produto"));
    EXPECT_EQ(Linhas("ICMS_CONT_EST"), V({"10", "10", "-"}));
}

TEST_F(Lote, ExemptionWritesZeroPisAndCofinsWithTheFlag) {
    // The rates 1,65 and 7,6 are passed together with the exemption and must be stored as 0, while
    // 15, 9 and 5 are kept. Product 3, not exempt, stores its rates as given, and product 1 stays
    // as inserted.
    EXPECT_FALSE(AlteraImpostos(tdb.Db(), {2}, {C("1,65"), C("7,6"), C("15"), C("9"), C("5"), true}));
    EXPECT_FALSE(AlteraImpostos(tdb.Db(), {3}, {C("1"), C("3"), C("0"), C("0"), C("2,5"), false}));
    EXPECT_EQ(Linhas("ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IR, ALIQUOTA_CSLL, ALIQUOTA_OUTRAS, ISENTO_PIS_COFINS_PRO"),
              V({"1,65|7,6|-|-|-|N", "0|0|15|9|5|S", "1|3|0|0|2,5|N"}));
}

}  // namespace
}  // namespace backoffice::stock::prices
