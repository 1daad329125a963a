/*
 * Checks a label queue that two stations share: lines show without unit or sector, and clearing at
 * one station spares the other's.
 */
#include <gtest/gtest.h>

#include "backoffice/products/labels/queue.h"
#include "db/testing/temp_database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace backoffice::products::labels {
namespace {

TEST(LabelQueueTest, LinesWithoutUnitOrSectorShowAndClearingKeepsOtherStations) {
    db::testing::TempDatabase tdb(false);
    {
        platform::db::Transaction tr(tdb.Db());
        tr.StartTransaction();
        platform::db::Query q(tdb.Db(), tr);
        // Neither unit nor sector is given, so Rows() must still return this product and give an
        // empty UNIDADE_SAIDA.
        q.SetSQL("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, VALOR_ATACADO) VALUES (123, 'BLUSA', 59.9, 12.5)");
        q.ExecSQL();
        tr.Commit();
    }
    LabelQueue caixa1(tdb.Db(), "CAIXA1"), caixa2(tdb.Db(), "CAIXA2");
    const int a = caixa1.Add(123, 3, "  BLUSA AZUL  ");
    const int b = caixa2.Add(123, 1, "BLUSA");
    EXPECT_EQ(b, a + 1);
    auto rows = caixa1.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].DESCRICAO, "BLUSA AZUL");
    EXPECT_EQ(rows[0].UNIDADE_SAIDA, "");
    EXPECT_EQ(rows[0].VALOR_ATACADO, Currency::FromString("12,5"));
    // The 4 equals the quantities 3 + 1, not the 2 rows.
    EXPECT_EQ(LabelTable(rows, true).size(), 4u);

    // Only the CAIXA1 line goes; line b must survive under its own COD_ETQ.
    caixa1.Clear();
    rows = caixa2.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].COD_ETQ, b);
    caixa2.Delete(b);
    EXPECT_TRUE(caixa2.Rows().empty());
}

}  // namespace
}  // namespace backoffice::products::labels
