/*
 * Runs the marking functions and the deactivation procedure against temporary databases. The first
 * test follows the order a caller needs: list, take the next code, toggle, list again. The second
 * checks the flag and both prices of each product after the deactivation, since the procedure must
 * leave prices alone.
 */
#include <gtest/gtest.h>

#include "backoffice/products/files/marking.h"
#include "db/testing/temp_database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace backoffice::products::files {
namespace {

void Sql(platform::db::Database& db, const std::vector<std::string>& statements) {
    platform::db::Transaction tr(db);
    tr.StartTransaction();
    for (const auto& s : statements) {
        platform::db::Query q(db, tr);
        q.SetSQL(s);
        q.ExecSQL();
    }
    tr.Commit();
}

std::string Row(platform::db::Database& db, int cod) {
    platform::db::Transaction tr(db);
    tr.StartTransaction();
    platform::db::Query q(db, tr);
    q.SetSQL("SELECT ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO FROM PRODUTO WHERE COD_PRO = :C");
    q.ParamByName("C").SetAsInteger(cod);
    q.Open();
    // Flag, price and promotion price go into one text, such as "N 10 9", so one comparison covers
    // all three. The product is expected to exist.
    std::string out = q.FieldByName("ATIVO_PRO").AsString() + " " + q.FieldByName("VALOR_PRO").AsCurrency().ToString() +
                      " " + q.FieldByName("PROMOCAO_PRO").AsCurrency().ToString();
    q.Close();
    tr.Commit();
    return out;
}

TEST(Marking, ToggleLeavesTheFilterAndTheCursorMovesOn) {
    db::testing::TempDatabase tdb(false);
    // The marks cover each case: two 'S', a null and an 'X', which is none of the usual values.
    Sql(tdb.Db(), {"INSERT INTO PRODUTO (COD_PRO, NOME_PRO, SAIR_TABELA_PRECO, VALOR_ATACADO) VALUES (1, 'A', 'S', 7)",
                   "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, SAIR_TABELA_PRECO) VALUES (2, 'B', 'S')",
                   "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, SAIR_TABELA_PRECO) VALUES (3, 'C', NULL)",
                   "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, SAIR_TABELA_PRECO) VALUES (4, 'D', 'X')"});
    auto rows = ListMarking(tdb.Db(), Marcados::SoMarcados, Ordem::Nome);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].VALOR_ATACADO, platform::sys::Currency(7));
    // The next code is taken from the old list, because product 1 leaves the filter once it is
    // toggled.
    const int next = NextCode(rows, 0);
    EXPECT_TRUE(ToggleMark(tdb.Db(), rows[0].COD_PRO));
    rows = ListMarking(tdb.Db(), Marcados::SoMarcados, Ordem::Nome);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].COD_PRO, next);
    EXPECT_EQ(NextCode(rows, 0), 2);  // the last row keeps its own code

    // Product 4 is missing here because 'X' is neither 'N' nor null.
    EXPECT_EQ(ListMarking(tdb.Db(), Marcados::NaoMarcados, Ordem::Codigo).size(), 2u);  // 1 (now N) and 3 (null)
    ToggleMark(tdb.Db(), 3);
    // 'X' falls into the ELSE branch of the update and becomes "N".
    ToggleMark(tdb.Db(), 4);
    rows = ListMarking(tdb.Db(), Marcados::Todos, Ordem::Codigo);
    EXPECT_EQ(rows[2].SAIR_TABELA_PRECO, "S");
    EXPECT_EQ(rows[3].SAIR_TABELA_PRECO, "N");
}

TEST(Marking, DeactivationChangesOnlyTheFlagOfProductsWithoutSales) {
    db::testing::TempDatabase tdb(false);
    Sql(tdb.Db(), {"INSERT INTO PRODUTO (COD_PRO, ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO) VALUES (1, 'S', 10, 9)",
                   "INSERT INTO PRODUTO (COD_PRO, ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO) VALUES (2, 'S', 20, 0)",
                   "INSERT INTO PRODUTO (COD_PRO, ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO) VALUES (3, 'S', 30, 0)",
                   "INSERT INTO VENDAS (COD_VEN, DATA_VEN) VALUES (1, '2026-12-10')",
                   "INSERT INTO VENDAS (COD_VEN, DATA_VEN) VALUES (2, '2026-10-01')",
                   "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO) VALUES (1, 1, 2)",
                   "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO) VALUES (2, 1, 3)"});
    // Product 1 was never sold, 2 was sold on 10 December, after the date, and 3 on 1 October,
    // before it. Only 2 stays active.
    DesativaProdutos(tdb.Db(), platform::sys::EncodeDate(2026, 12, 1));
    EXPECT_EQ(Row(tdb.Db(), 1), "N 10 9");  // prices kept
    EXPECT_EQ(Row(tdb.Db(), 2), "S 20 0");
    EXPECT_EQ(Row(tdb.Db(), 3), "N 30 0");
}

}  // namespace
}  // namespace backoffice::products::files
