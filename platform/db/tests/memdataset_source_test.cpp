// A MemDataSet filled on demand from a query: the same result as filling it up
// front, read only as far as it is asked.
#include "fixture.h"

#include <platform/db/dberror.h>
#include <platform/db/memdataset.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform::db;
using platform::db::testing::DbTest;

namespace {

constexpr int kLinhas = 300;
constexpr const char* kSql = "SELECT ID, NOME, ID * 2 AS DOBRO FROM T ORDER BY NOME, ID";

class MemSourceTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Run("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));");
        Transaction tr(*db_);
        TransactionScope s(tr);
        Query q(*db_, tr);
        q.SetSQL("INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)");
        for (int i = 1; i <= kLinhas; ++i) {
            q.ParamByName("ID").SetAsInteger(i);
            q.ParamByName("NOME").SetAsString("N" + std::to_string(i % 37));
            q.ExecSQL();
        }
        s.Commit();
        for (MemDataSet* m : {&ds, &eager}) {
            m->AddFieldDef("ID", DataType::Integer);
            m->AddFieldDef("NOME", DataType::String, 20);
            m->AddFieldDef("DOBRO", DataType::Int64);
            m->AddFieldDef("CALC", DataType::String, 10);  // derived as the row is filled
        }
    }
    static void Linha(const DataSet& c, std::vector<Value>& row) {
        for (std::size_t i = 0; i < 3; ++i) row[i] = c.Fields(i).GetValue();
        row[3] = Value(c.Fields(0).AsInteger() % 2 ? std::string("IMPAR") : std::string("PAR"));
    }
    void FillLazy(const char* sql = kSql) { ds.Fill(std::make_unique<QuerySource>(*db_, sql, Binds{}, Linha)); }
    // The way the screens filled it before: every row appended, then shown.
    void FillEager(const char* sql = kSql) {
        Transaction tr(*db_);
        TransactionScope s(tr);
        Query q(*db_, tr);
        q.SetSQL(sql);
        eager.Close();
        eager.CreateDataSet();
        for (q.Open(); !q.Eof(); q.Next()) {
            std::vector<Value> row(4, Value::Null());
            Linha(q, row);
            eager.Append();
            for (std::size_t i = 0; i < row.size(); ++i) eager.Fields(i).SetValue(row[i]);
            eager.Post();
        }
        s.Commit();
        eager.First();
    }
    static std::vector<std::string> Rows(MemDataSet& m) {
        std::vector<std::string> out;
        for (m.First(); !m.Eof(); m.Next())
            out.push_back(m.Fields(0).AsString() + "|" + m.Fields(1).AsString() + "|" + m.Fields(2).AsString() + "|" +
                          m.Fields(3).AsString());
        return out;
    }
    // Another transaction can drop the table only once no statement or cursor holds it.
    bool TableFree() {
        try {
            Run("DROP TABLE T;");
            return true;
        } catch (const DbError&) {
            return false;
        }
    }
    MemDataSet ds, eager;
};

TEST_F(MemSourceTest, SameRowsAndOrderAsTheEagerFillReadOnlyAsAsked) {
    FillEager();
    FillLazy();
    ASSERT_TRUE(ds.Filling());
    EXPECT_EQ(ds.Fields(0).AsInteger(), eager.Fields(0).AsInteger());
    EXPECT_EQ(ds.RecNo(), 1u);
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    ds.SetRecNo(50);
    EXPECT_EQ(ds.RecNo(), 50u);
    EXPECT_TRUE(ds.Filling());  // the rest not read yet
    EXPECT_FALSE(TableFree());  // its cursor holds the table
    EXPECT_EQ(Rows(ds), Rows(eager));
    EXPECT_FALSE(ds.Filling());
    EXPECT_TRUE(TableFree());  // the source ended with its last row
}

// Every move sees the whole result from a fresh fill, as the eager one does.
TEST_F(MemSourceTest, MovesSeeTheWholeResult) {
    struct Caso {
        const char* nome;
        std::function<void(MemDataSet&)> move;
    };
    const std::vector<Caso> casos{
        {"RecordCount", [](MemDataSet& m) { EXPECT_EQ(m.RecordCount(), static_cast<std::size_t>(kLinhas)); }},
        {"Last", [](MemDataSet& m) { m.Last(); }},
        {"Last then Next", [](MemDataSet& m) { m.Last(); m.Next(); EXPECT_TRUE(m.Eof()); }},
        {"SetRecNo past the end", [](MemDataSet& m) { m.SetRecNo(kLinhas + 5); }},
        {"SetRecNo", [](MemDataSet& m) { m.SetRecNo(kLinhas - 3); }},
        {"Locate late key", [](MemDataSet& m) { EXPECT_TRUE(m.Locate("ID", Value(36))); }},
        {"Locate missing", [](MemDataSet& m) { m.Next(); EXPECT_FALSE(m.Locate("ID", Value(9999))); }},
        {"Locate partial", [](MemDataSet& m) { EXPECT_TRUE(m.Locate("NOME", Value(std::string("n3")), {true, true})); }},
        {"sort", [](MemDataSet& m) { m.SetRecNo(3); m.SetIndexFieldNames("DOBRO DESC"); }},
        {"filter", [](MemDataSet& m) {
             m.SetFilter([](const DataSet& d) { return d.FieldByName("CALC").AsString() == "PAR"; });
             m.SetFiltered(true);
             EXPECT_EQ(m.RecordCount(), static_cast<std::size_t>(kLinhas / 2));
         }},
        {"Append", [](MemDataSet& m) {
             m.Append();
             m.Fields(0).SetAsInteger(9999);
             m.Post();
             EXPECT_EQ(m.RecNo(), static_cast<std::size_t>(kLinhas + 1));
         }},
        {"Delete", [](MemDataSet& m) { m.SetRecNo(2); m.Delete(); }},
        {"Edit", [](MemDataSet& m) { m.SetRecNo(4); m.Edit(); m.Fields(1).SetAsString("Z"); m.Post(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FillEager();
        FillLazy();
        c.move(eager);
        c.move(ds);
        EXPECT_EQ(ds.RecNo(), eager.RecNo());
        EXPECT_EQ(ds.Eof(), eager.Eof());
        EXPECT_EQ(ds.Bof(), eager.Bof());
        EXPECT_EQ(ds.Fields(0).AsString(), eager.Fields(0).AsString());
        EXPECT_EQ(Rows(ds), Rows(eager));
        ds.Close();
        eager.Close();
        ds.SetFiltered(false);
        eager.SetFiltered(false);
        ds.SetIndexFieldNames("");
        eager.SetIndexFieldNames("");
    }
}

// A source that tells when it is freed.
class Vigiada : public MemDataSet::Source {
public:
    Vigiada(std::unique_ptr<MemDataSet::Source> s, bool& vivo) : s_(std::move(s)), vivo_(vivo) { vivo_ = true; }
    ~Vigiada() override { vivo_ = false; }
    bool Next(std::vector<Value>& row) override { return s_->Next(row); }

private:
    std::unique_ptr<MemDataSet::Source> s_;
    bool& vivo_;
};

TEST_F(MemSourceTest, TheSourceEndsWithCloseRefillAndEmpty) {
    const std::vector<std::pair<const char*, std::function<void()>>> fins{
        {"Close", [&] { ds.Close(); }},
        {"refill", [&] { ds.Fill(std::make_unique<QuerySource>(*db_, "SELECT 1, 'A', 2, 'X' FROM RDB$DATABASE")); }},
        {"EmptyDataSet", [&] { ds.EmptyDataSet(); }},
    };
    for (const auto& [nome, fim] : fins) {
        SCOPED_TRACE(nome);
        bool vivo = false;
        ds.Fill(std::make_unique<Vigiada>(std::make_unique<QuerySource>(*db_, kSql, Binds{}, Linha), vivo));
        ds.SetRecNo(10);
        ASSERT_TRUE(vivo);
        fim();
        EXPECT_FALSE(vivo);
        if (ds.Active()) {
            EXPECT_LE(ds.RecordCount(), 1u);
        }
        ds.Close();
    }
    EXPECT_TRUE(TableFree());
}

TEST_F(MemSourceTest, AnErrorSurfacesAsTheEagerFillsDid) {
    // Row 150 divides by zero: the engine fails while fetching it.
    const char* sql = "SELECT ID, NOME, 100 / (ID - 150), '' FROM T ORDER BY ID";
    std::string esperado;
    try {
        FillEager(sql);
    } catch (const DbError& e) {
        esperado = e.what();
    }
    ASSERT_FALSE(esperado.empty());
    ds.Fill(std::make_unique<QuerySource>(*db_, sql));
    ds.SetRecNo(100);  // the rows before it read
    try {
        ds.Last();
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.what(), esperado);
    }
    EXPECT_FALSE(ds.Filling());
    EXPECT_EQ(ds.RecordCount(), 149u);
    ds.Close();
    // Failing at the first row: the fill throws and leaves it closed, as an Open does.
    EXPECT_THROW(ds.Fill(std::make_unique<QuerySource>(*db_, "SELECT ID, NOME, 1 / 0, '' FROM T")), DbError);
    EXPECT_FALSE(ds.Active());
    // A statement that does not prepare throws where the source is made.
    EXPECT_THROW(QuerySource(*db_, "SELECT NADA FROM T"), DbError);
    EXPECT_TRUE(TableFree());
}

}  // namespace

// A kept query serves search after search: the same rows as a fresh one, its
// transaction ended at the last row or when dropped, the statement kept.
TEST_F(MemSourceTest, AKeptQueryReadsAgainAndEndsItsTransactionEachTime) {
    FillEager("SELECT ID, NOME, ID * 2 AS DOBRO FROM T WHERE NOME STARTING WITH 'N1' ORDER BY NOME, ID");
    Transaction tr(*db_, Isolation::ReadOnlyCommitted);
    Query q(*db_, tr);
    q.SetSQL("SELECT ID, NOME, ID * 2 AS DOBRO FROM T WHERE NOME STARTING WITH :P ORDER BY NOME, ID");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        ds.Fill(std::make_unique<QuerySource>(q, Binds{{"P", Value(std::string("N1"))}}, Linha));
        EXPECT_TRUE(tr.InTransaction());
        EXPECT_EQ(Rows(ds), Rows(eager));
        EXPECT_FALSE(tr.InTransaction());  // ended with the last row
        EXPECT_TRUE(q.Prepared());
    }
    ds.Fill(std::make_unique<QuerySource>(q, Binds{{"P", Value(std::string("N2"))}}, Linha));
    ds.SetRecNo(2);
    ds.Close();
    EXPECT_FALSE(tr.InTransaction());  // ended when dropped
    EXPECT_FALSE(q.Active());
}
