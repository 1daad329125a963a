/*
 * Exercises the model behind the single-product price change, first in memory and then against a
 * temporary database. One cost is shared by three price lines, and leaving a price, markup or
 * margin field recalculates the line it belongs to. Saving writes the cost and the prices to the
 * product row and leaves the stored margin alone.
 */
#include <gtest/gtest.h>

#include "backoffice/stock/prices/price_change.h"
#include "db/testing/temp_database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace backoffice::stock::prices {
namespace {

Currency C(const char* text) { return Currency::FromString(text); }

TEST(AltPreco, LinesFollowTheInputsLeft) {
    TAltPrecoModel m;
    m.Custo = C("10");
    // The order is sale, promotion, programmed, matching the ln indexes.
    m.Preco = {C("15"), C("0"), C("12")};
    m.Abrir();
    EXPECT_EQ(m.Markup[lnVenda], C("50"));
    EXPECT_EQ(m.MargemReal[lnVenda], C("33,3333"));
    EXPECT_FALSE(m.Markup[lnPromocao]);  // a price of 0 leaves its line blank
    EXPECT_EQ(m.Lucro[lnProgramado], C("2"));

    // An empty result means the margin was accepted. A refusal returns the message instead and
    // leaves the price as it was, as the 100 below shows.
    EXPECT_FALSE(m.SaiMargemReal(lnVenda, C("25")));
    EXPECT_EQ(m.Preco[lnVenda], C("13,3333"));
    EXPECT_EQ(m.MargemReal[lnVenda], C("24,9998"));
    m.SaiMarkup(lnVenda, C("40"));
    EXPECT_EQ(m.Preco[lnVenda], C("14"));
    EXPECT_EQ(m.Lucro[lnProgramado], C("2"));  // other lines unchanged

    m.SaiMarkup(lnPromocao, C("40"));  // no price on that line: discarded
    EXPECT_EQ(m.Preco[lnPromocao], C("0"));
    EXPECT_EQ(m.SaiMargemReal(lnVenda, C("100")), std::string(kMsgMargem100));
    EXPECT_EQ(m.Preco[lnVenda], C("14"));

    // The cost is changed directly, so SaiPreco is what brings the figures up to date. Although it
    // names the sale line, all three end up blank: without a cost there is no markup to work out.
    m.Custo = C("0");
    m.SaiPreco(lnVenda);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(m.Markup[i] || m.MargemReal[i] || m.Lucro[i]);
}

TEST(AltPreco, SavesCostAndPricesOnly) {
    db::testing::TempDatabase tdb(false);
    {
        // Committed in its own scope, so the row is there for the transaction Gravar works in.
        platform::db::Transaction tr(tdb.Db());
        tr.StartTransaction();
        platform::db::Query q(tdb.Db(), tr);
        q.SetSQL("INSERT INTO PRODUTO (COD_PRO, MARGEM_LUCRO_PRO) VALUES (5, 30)");
        q.ExecSQL();
        tr.Commit();
    }
    TAltPrecoModel m;
    m.Custo = C("10,1234");
    m.Preco = {C("13,3333"), C("12"), C("11")};
    // No message back means the save succeeded.
    EXPECT_FALSE(m.Gravar(tdb.Db(), 5));
    platform::db::Transaction tr(tdb.Db());
    tr.StartTransaction();
    platform::db::Query q(tdb.Db(), tr);
    q.SetSQL("SELECT PRECO_CUSTO, PROMOCAO_PRO, PRECO_PROGRAMADO, MARGEM_LUCRO_PRO FROM PRODUTO WHERE COD_PRO = 5");
    q.Open();
    EXPECT_EQ(q.FieldByName("PRECO_CUSTO").AsCurrency(), C("10,1234"));
    EXPECT_EQ(q.FieldByName("PROMOCAO_PRO").AsCurrency(), C("12"));
    EXPECT_EQ(q.FieldByName("PRECO_PROGRAMADO").AsCurrency(), C("11"));
    // Still the 30 inserted above, although the prices saved imply another margin.
    EXPECT_EQ(q.FieldByName("MARGEM_LUCRO_PRO").AsCurrency(), C("30"));
    q.Close();
    tr.Commit();
}

}  // namespace
}  // namespace backoffice::stock::prices
