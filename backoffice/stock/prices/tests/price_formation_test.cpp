/*
 * Saves a price formation and an ICMS credit for one product in a temporary database, then reads
 * the rows back. The two are separate calls, each returning nothing on success, and both must be
 * visible to a transaction started afterwards.
 */
#include <gtest/gtest.h>

#include "backoffice/stock/prices/price_formation.h"
#include "db/testing/temp_database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace backoffice::stock::prices {
namespace {

Currency C(const char* text) { return Currency::FromString(text); }

TEST(Formacao, SavesPricesAndCreditOfTheProductOnly) {
    db::testing::TempDatabase tdb(false);
    {
        platform::db::Transaction tr(tdb.Db());
        tr.StartTransaction();
        platform::db::Query q(tdb.Db(), tr);
        q.SetSQL("INSERT INTO PRODUTO (COD_PRO, VALOR_PRO, CREDITO_ICMS) VALUES (7, 1, 0.5)");
        q.ExecSQL();
        // Product 8 is the control: a save that missed its filter on the code would overwrite its
        // price of 3.
        q.SetSQL("INSERT INTO PRODUTO (COD_PRO, VALOR_PRO) VALUES (8, 3)");
        q.ExecSQL();
        tr.Commit();
    }
    // The values run cost, margin, sale, programmed, promotion, term and programmed term price.
    // All seven differ, so two columns swapped in the save would show up below.
    EXPECT_FALSE(GravaFormacao(tdb.Db(), 7,
                               {C("10,1234"), C("33,33"), C("20"), C("19"), C("18"), C("21"), C("20,5")}));
    EXPECT_FALSE(GravaCreditoIcms(tdb.Db(), 7, C("1,8")));

    platform::db::Transaction tr(tdb.Db());
    tr.StartTransaction();
    platform::db::Query q(tdb.Db(), tr);
    q.SetSQL("SELECT VALOR_PRO, PRECO_PROGRAMADO, MARGEM_LUCRO_PRO, PRECO_CUSTO, PROMOCAO_PRO, PRECO_PRAZO_PRO, "
             "PRECO_PROGRAMADO_PRAZO, CREDITO_ICMS FROM PRODUTO ORDER BY COD_PRO");
    q.Open();
    EXPECT_EQ(q.FieldByName("VALOR_PRO").AsCurrency(), C("20"));
    EXPECT_EQ(q.FieldByName("PRECO_PROGRAMADO").AsCurrency(), C("19"));
    EXPECT_EQ(q.FieldByName("MARGEM_LUCRO_PRO").AsCurrency(), C("33,33"));
    EXPECT_EQ(q.FieldByName("PRECO_CUSTO").AsCurrency(), C("10,1234"));
    EXPECT_EQ(q.FieldByName("PROMOCAO_PRO").AsCurrency(), C("18"));
    EXPECT_EQ(q.FieldByName("PRECO_PRAZO_PRO").AsCurrency(), C("21"));
    EXPECT_EQ(q.FieldByName("PRECO_PROGRAMADO_PRAZO").AsCurrency(), C("20,5"));
    EXPECT_EQ(q.FieldByName("CREDITO_ICMS").AsCurrency(), C("1,8"));
    // Ordering by code makes product 8 the second row.
    q.Next();
    EXPECT_EQ(q.FieldByName("VALOR_PRO").AsCurrency(), C("3"));
}

}  // namespace
}  // namespace backoffice::stock::prices
