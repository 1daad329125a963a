#include "fixture.h"

#include <platform/db/lookup.h>

using namespace platform::db;
using platform::db::testing::DbTest;

namespace {

class LookupTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Run("CREATE TABLE TIPO (COD INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), LADO CHAR(1));"
            "INSERT INTO TIPO VALUES (1, 'COMPRA', 'E');"
            "INSERT INTO TIPO VALUES (2, 'VENDA', 'S');"
            "INSERT INTO TIPO VALUES (3, NULL, 'S');");
    }
};

TEST_F(LookupTest, ValuesRowsAndFallbacks) {
    const std::string sql = "SELECT NOME, LADO FROM TIPO WHERE COD = :COD AND LADO = :LADO";
    EXPECT_EQ(QueryString(*db_, sql, {{"COD", 1}, {"LADO", "E"}}), "COMPRA");
    // No row, a NULL value: the fallback; a row with a NULL first column still exists.
    EXPECT_EQ(QueryString(*db_, sql, {{"COD", 1}, {"LADO", "S"}}, "?"), "?");
    EXPECT_EQ(QueryString(*db_, sql, {{"COD", 3}, {"LADO", "S"}}, "?"), "?");
    EXPECT_TRUE(QueryExists(*db_, sql, {{"COD", 3}, {"LADO", "S"}}));
    EXPECT_EQ(QueryInt(*db_, "SELECT COUNT(*) FROM TIPO WHERE LADO = :L", {{"L", "S"}}), 2);
    auto row = QueryRow(*db_, sql, {{"COD", 2}, {"LADO", "S"}});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["lado"].AsString(), "S");
    EXPECT_THROW((*row)["COR"], std::exception);
    // A value is never SQL text.
    EXPECT_FALSE(QueryExists(*db_, "SELECT 1 FROM TIPO WHERE NOME = :N", {{"N", "X' OR '1'='1"}}));
}

TEST_F(LookupTest, InTheCallersTransactionNothingIsCommitted) {
    Transaction tr(*db_);
    tr.StartTransaction();
    Query ins(*db_, tr);
    ins.SetSQL("INSERT INTO TIPO VALUES (9, 'TROCA', 'E')");
    ins.ExecSQL();
    // Sees its own insert, and leaves the transaction open for the caller.
    EXPECT_EQ(QueryString(tr, "SELECT NOME FROM TIPO WHERE COD = :C", {{"C", 9}}), "TROCA");
    EXPECT_TRUE(tr.InTransaction());
    tr.Rollback();
    // A scope of its own: the rolled-back row is not there.
    EXPECT_FALSE(QueryValue(*db_, "SELECT NOME FROM TIPO WHERE COD = :C", {{"C", 9}}));
    // A bad statement throws and leaves no transaction behind.
    EXPECT_THROW(QueryValue(*db_, "SELECT NADA FROM TIPO"), std::exception);
}

}  // namespace

namespace {

TEST_F(LookupTest, ACacheKeepsOneQueryPerTransactionAndText) {
    Transaction a(*db_), b(*db_);
    QueryCache cache(*db_);
    const std::string sql = "SELECT NOME FROM TIPO WHERE COD = :C";
    Query& q = cache.Get(a, sql);
    EXPECT_EQ(&cache.Get(a, sql), &q);
    EXPECT_NE(&cache.Get(b, sql), &q);
    q.ParamByName("C").SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), "VENDA");
    q.Close();
    a.Commit();
}

}  // namespace

namespace {

TEST_F(LookupTest, AllRowsAStatementAndTheCallersTransactionScoped) {
    const std::string sql = "SELECT COD, NOME FROM TIPO WHERE LADO = :L ORDER BY COD";
    auto rows = QueryRows(*db_, sql, {{"L", "S"}});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["COD"].AsInteger(), 2);
    EXPECT_TRUE(rows[1]["NOME"].IsNull());
    EXPECT_TRUE(QueryRows(*db_, sql, {{"L", "X"}}).empty());

    // Scoped: what the transaction had open is committed first, the
    // statement's work committed after it.
    Transaction& tr = db_->DefaultTransaction();
    tr.StartTransaction();
    Execute(tr, "INSERT INTO TIPO VALUES (8, 'BRINDE', 'S')");
    EXPECT_EQ(Execute(Scoped{tr}, "UPDATE TIPO SET NOME = :N WHERE LADO = :L", {{"N", "X"}, {"L", "S"}}), 3);
    EXPECT_FALSE(tr.InTransaction());
    EXPECT_EQ(QueryInt(*db_, "SELECT COUNT(*) FROM TIPO WHERE NOME = 'X'"), 3);
    EXPECT_EQ(QueryRows(Scoped{tr}, sql, {{"L", "S"}}).size(), 3u);
    EXPECT_EQ(QueryString(Scoped{tr}, "SELECT NOME FROM TIPO WHERE COD = :C", {{"C", 8}}), "X");
    // A failing statement rolls its scope back.
    EXPECT_THROW(Execute(Scoped{tr}, "UPDATE TIPO SET COD = 1 WHERE COD = 2"), std::exception);
    EXPECT_FALSE(tr.InTransaction());
    EXPECT_TRUE(QueryExists(*db_, "SELECT 1 FROM TIPO WHERE COD = 2"));
}

}  // namespace
