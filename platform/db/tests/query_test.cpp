/*
 * Runs queries, parameters, transactions and generators against a Firebird database, with an ITEM
 * table created for each case. Statements get their values by parameter name, run through Open or
 * ExecSQL, and give rows back through fields. A query built without a transaction works in the
 * connection's default one, which starts on demand and lasts until it is ended, so cases commit
 * before another transaction has to see their rows. Later cases use the prepare counter, the two
 * observers and the engine's monitoring tables to tell whether statements are reused and how
 * transactions end.
 */
#include "fixture.h"

#include <platform/db/counters.h>
#include <platform/db/dberror.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <memory>
#include <vector>

using namespace platform::db;
using platform::sys::Currency;
using platform::sys::EncodeDateTime;
using platform::db::testing::DbTest;

namespace {

class QueryTest : public DbTest {
protected:
    // The base SetUp comes first, because the table is created on the connection it provides. The
    // columns cover numerics of two, four and six decimals, the date and time types, a text blob
    // and a boolean.
    void SetUp() override {
        DbTest::SetUp();
        Run("CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), FLAG CHAR(1),"
            " VALOR NUMERIC(18,4), PRECO NUMERIC(15,2), PESO DOUBLE PRECISION, QTD BIGINT,"
            " FRACAO NUMERIC(18,6), QUANDO TIMESTAMP, DIA DATE, HORA TIME, OBS BLOB SUB_TYPE TEXT,"
            " ATIVO BOOLEAN);");
    }

    // Works in the default transaction and does not commit. Queries of that transaction see the
    // row at once; a case that reads from another one must commit first.
    void Insert(int id, const std::string& nome) {
        Query q(*db_);
        q.SetSQL("INSERT INTO ITEM (ID, NOME) VALUES (:ID, :NOME)");
        q.ParamByName("ID").SetAsInteger(id);
        q.ParamByName("NOME").SetAsString(nome);
        q.ExecSQL();
    }
};

TEST_F(QueryTest, TypedValuesRoundTripExactly) {
    const auto when = EncodeDateTime(2026, 12, 19, 14, 30, 15, 250);
    // More than 70000 bytes exceeds the 65535 that one blob segment can hold, so the text has to
    // be written and read in several pieces.
    const std::string obs = "Observação longa: " + std::string(70000, 'x');
    {
        Query q(*db_);
        q.SetSQL("INSERT INTO ITEM (ID, NOME, FLAG, VALOR, PRECO, PESO, QTD, FRACAO, QUANDO, DIA, HORA, OBS, ATIVO)"
                 " VALUES (:ID, :NOME, :FLAG, :VALOR, :PRECO, :PESO, :QTD, :FRACAO, :QUANDO, :DIA, :HORA, :OBS, :ATIVO)");
        q.ParamByName("ID").SetAsInteger(1);
        q.ParamByName("nome").SetAsString("JOÃO DA CONCEIÇÃO Ávila");
        q.ParamByName("FLAG").SetAsString("S");
        // This raw value is above 2^53, so a detour through a double would lose its last digits.
        q.ParamByName("VALOR").SetAsCurrency(Currency::FromRaw(123456789012345678));  // 12345678901234,5678
        // The point groups thousands and the comma starts the decimals: 1234,56 is raw 12345600,
        // as checked below.
        q.ParamByName("PRECO").SetAsString("1.234,56");
        q.ParamByName("PESO").SetAsFloat(0.125);
        q.ParamByName("QTD").SetAsInt64(9000000000LL);
        q.ParamByName("FRACAO").SetAsFloat(1.123456);
        // One moment feeds three columns: QUANDO keeps it all, DIA only the date and HORA only the
        // time.
        q.ParamByName("QUANDO").SetAsDateTime(when);
        q.ParamByName("DIA").SetAsDate(when);
        q.ParamByName("HORA").SetAsTime(when);
        q.ParamByName("OBS").SetAsBlob(obs);
        q.ParamByName("ATIVO").SetAsBoolean(true);
        q.ExecSQL();
        EXPECT_EQ(q.RowsAffected(), 1);
        db_->DefaultTransaction().Commit();
    }
    Query q(*db_);
    q.SetSQL("SELECT * FROM ITEM");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("nome").AsString(), "JOÃO DA CONCEIÇÃO Ávila");
    EXPECT_EQ(q.FieldByName("FLAG").AsString(), "S");
    // The one-letter flag "S" also reads as a boolean, and counts as true.
    EXPECT_TRUE(q.FieldByName("FLAG").AsBoolean());
    EXPECT_EQ(q.FieldByName("VALOR").DataType(), DataType::Currency);
    EXPECT_EQ(q.FieldByName("VALOR").AsCurrency().Raw(), 123456789012345678);
    EXPECT_EQ(q.FieldByName("VALOR").AsString(), "12345678901234,5678");
    EXPECT_EQ(q.FieldByName("PRECO").AsCurrency(), Currency::FromRaw(12345600));
    EXPECT_DOUBLE_EQ(q.FieldByName("PESO").AsFloat(), 0.125);
    EXPECT_EQ(q.FieldByName("QTD").AsInt64(), 9000000000LL);
    // Six decimals do not fit the four of a currency, so the column comes back as a float, unlike
    // VALOR.
    EXPECT_EQ(q.FieldByName("FRACAO").DataType(), DataType::Float);
    EXPECT_DOUBLE_EQ(q.FieldByName("FRACAO").AsFloat(), 1.123456);
    // Date-times count in days, so 1e-9 is under a tenth of a millisecond: the 250 ms must survive
    // the trip, although the text form stops at seconds.
    EXPECT_NEAR(q.FieldByName("QUANDO").AsDateTime(), when, 1e-9);
    EXPECT_EQ(q.FieldByName("QUANDO").AsString(), "19/12/2026 14:30:15");
    EXPECT_EQ(q.FieldByName("DIA").AsString(), "19/12/2026");
    EXPECT_EQ(q.FieldByName("HORA").AsString(), "14:30:15");
    EXPECT_EQ(q.FieldByName("OBS").AsString(), obs);
    EXPECT_TRUE(q.FieldByName("ATIVO").AsBoolean());
    EXPECT_EQ(q.RecordCount(), 1u);
}

TEST_F(QueryTest, NullIsSeenAsNull) {
    Insert(1, "A");
    Query q(*db_);
    q.SetSQL("SELECT VALOR, QUANDO, OBS, NOME FROM ITEM WHERE ID = :ID");
    q.ParamByName("ID").SetAsInteger(1);
    q.Open();
    // A null reads as empty text and, for VALOR, as zero, so only IsNull tells it from a stored
    // empty or zero value.
    for (const char* name : {"VALOR", "QUANDO", "OBS"}) {
        EXPECT_TRUE(q.FieldByName(name).IsNull()) << name;
        EXPECT_EQ(q.FieldByName(name).AsString(), "") << name;
    }
    EXPECT_EQ(q.FieldByName("VALOR").AsCurrency(), Currency{});
    EXPECT_FALSE(q.FieldByName("NOME").IsNull());

    // A NULL parameter writes NULL.
    Query u(*db_);
    u.SetSQL("UPDATE ITEM SET NOME = :NOME WHERE ID = 1");
    u.ParamByName("NOME").Clear();
    u.ExecSQL();
    // Closing and opening again runs the statement anew with the same ID value, which is how the
    // update becomes visible.
    q.Close();
    q.Open();
    EXPECT_TRUE(q.FieldByName("NOME").IsNull());
}

TEST_F(QueryTest, InjectionTextIsOnlyALiteral) {
    // Pasted into the statement, this text would end the literal and make the condition true for
    // both rows. Bound as a parameter it is compared whole, hence 0 and, once a row holds it, 1.
    const std::string evil = "x' OR '1'='1";
    Insert(1, "ANA");
    Insert(2, "BETO");
    Query q(*db_);
    q.SetSQL("SELECT COUNT(*) FROM ITEM WHERE NOME = :NOME");
    q.ParamByName("NOME").SetAsString(evil);
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 0);  // not found: no row has that name

    Insert(3, evil);
    q.Close();
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);  // found: exactly the row holding the text
}

TEST_F(QueryTest, SameNameTwiceAndNavigation) {
    for (int i = 1; i <= 5; ++i) Insert(i, "N" + std::to_string(i));
    Query q(*db_);
    // :LIM and :lim are one parameter, and setting it once fills both places. With 3 the second
    // condition asks for ID = -7 and adds no row.
    q.SetSQL("SELECT ID FROM ITEM WHERE ID >= :LIM OR ID = :lim - 10 ORDER BY ID");
    q.ParamByName("Lim").SetAsInteger(3);
    q.Open();
    EXPECT_TRUE(q.Bof());
    std::vector<int> seen;
    for (; !q.Eof(); q.Next()) seen.push_back(q.FieldByName("ID").AsInteger());
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5}));
    // Running into Eof leaves the cursor on the last row, so the Prior below goes to 4, not to 5.
    EXPECT_EQ(q.RecNo(), 3u);
    q.Prior();
    EXPECT_EQ(q.Fields(0).AsInteger(), 4);
    q.First();
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    EXPECT_TRUE(q.Locate("id", Value(5)));
    EXPECT_EQ(q.RecNo(), 3u);
    // The rows of a query are read only: Edit is refused even while it is open on a record.
    EXPECT_FALSE(q.CanModify());
    EXPECT_THROW(q.Edit(), DataSetError);
}

// Row memory of a closed query serves the next one: rows of open queries
// never share it, across many blocks and with navigation back and forth.
TEST_F(QueryTest, RowsOfManyBlocksStayTheirsAcrossQueries) {
    {
        Query ins(*db_);
        ins.SetSQL("INSERT INTO ITEM (ID, NOME, QUANDO) VALUES (:ID, :NOME, :QUANDO)");
        for (int i = 1; i <= 3000; ++i) {
            ins.ParamByName("ID").SetAsInteger(i);
            ins.ParamByName("NOME").SetAsString("ITEM " + std::to_string(i));
            // A day is 1.0, so i / 1440.0 adds i minutes: row 1 gets 00:01 and row 3000 falls two
            // days later, at 02:00.
            ins.ParamByName("QUANDO").SetAsDateTime(EncodeDateTime(2026, 12, 19, 0, 0, 0, 0) + i / 1440.0);
            ins.ExecSQL();
        }
        db_->DefaultTransaction().Commit();
    }
    {
        // Last reads the whole result, and the end of the block gives up its row memory before the
        // next two queries open.
        Query first(*db_);
        first.SetSQL("SELECT ID, NOME FROM ITEM ORDER BY ID DESC");
        first.Open();
        first.Last();
        EXPECT_EQ(first.FieldByName("ID").AsInteger(), 1);
    }
    // Both queries stay open together with opposite orders and different columns, so a row written
    // over by the other one would show a wrong ID or name.
    Query up(*db_), down(*db_);
    up.SetSQL("SELECT ID, NOME, QUANDO FROM ITEM ORDER BY ID");
    down.SetSQL("SELECT NOME, ID FROM ITEM ORDER BY ID DESC");
    up.Open();
    down.Open();
    up.Last();
    down.Last();
    EXPECT_EQ(up.RecordCount(), 3000u);
    for (int id = 3000; id >= 1; --id, up.Prior()) {
        ASSERT_EQ(up.FieldByName("ID").AsInteger(), id);
        ASSERT_EQ(up.FieldByName("NOME").AsString(), "ITEM " + std::to_string(id));
    }
    // The last Prior of the loop finds nothing before ID 1 and leaves the cursor there, so this
    // reads the row stamped 00:01.
    EXPECT_DOUBLE_EQ(up.FieldByName("QUANDO").AsDateTime(), EncodeDateTime(2026, 12, 19, 0, 1, 0, 0));
    EXPECT_EQ(down.FieldByName("NOME").AsString(), "ITEM 1");
    // In descending order position n holds ID 3001 - n, so 1500 gives 1501. The same row must
    // still be there once the other query is closed.
    down.SetRecNo(1500);
    EXPECT_EQ(down.FieldByName("ID").AsInteger(), 1501);
    up.Close();
    EXPECT_TRUE(up.FieldByName("ID").IsNull() || !up.Active());
    EXPECT_EQ(down.FieldByName("ID").AsInteger(), 1501);
}

// A query read from its end shows its rows in the order wanted, fetching only
// what each move needs: every way of walking it (back from the end, First
// and on, Locate, RecordCount, SetRecNo) gives the rows and positions the
// same statement in that order gives, across many row blocks; an empty
// result and a single row are Bof and Eof as usual.
TEST_F(QueryTest, AQueryReadFromItsEndWalksAsTheWholeResult) {
    {
        Query ins(*db_);
        ins.SetSQL("INSERT INTO ITEM (ID, NOME) VALUES (:ID, :NOME)");
        for (int i = 1; i <= 3000; ++i) {
            ins.ParamByName("ID").SetAsInteger(i);
            ins.ParamByName("NOME").SetAsString("ITEM " + std::to_string(i));
            ins.ExecSQL();
        }
        db_->DefaultTransaction().Commit();
    }
    Query q(*db_);
    // The statement sorts in the reverse of the order wanted. With SetFromEnd its first row
    // becomes the last record and later rows go in front, so the records show as ID 1 to 3000.
    q.SetSQL("SELECT ID, NOME FROM ITEM WHERE ID <= :ATE ORDER BY ID DESC");
    q.SetFromEnd(true);
    // Opens afresh with another upper limit, dropping what was already fetched. The first call
    // closes a query that is not open yet, which has no effect.
    auto abre = [&](int ate) {
        q.Close();
        q.ParamByName("ATE").SetAsInteger(ate);
        q.Open();
    };
    auto id = [&] { return q.FieldByName("ID").AsInteger(); };

    abre(3000);
    EXPECT_EQ(id(), 3000);  // on the last record, nothing else fetched
    // RecNo counts only what has been fetched: the record is number 1 now, and number 11 once ten
    // earlier ones are read. Bof stays false meanwhile because rows remain in front.
    EXPECT_EQ(q.RecNo(), 1u);
    EXPECT_FALSE(q.Bof());
    EXPECT_FALSE(q.Eof());
    EXPECT_TRUE(q.EarlierLeft());
    q.Last();
    EXPECT_EQ(id(), 3000);
    EXPECT_TRUE(q.Eof());
    // Returns how many rows it really read and keeps the cursor on its record; only the number of
    // that record changes.
    EXPECT_EQ(q.ReadEarlier(10), 10u);
    EXPECT_EQ(q.RecNo(), 11u);
    EXPECT_EQ(id(), 3000);
    int esperado = 3000;
    // Prior fetches when it runs out of rows. Bof turns true only when the move from ID 1 fails,
    // so ID 1 is checked too and the counter ends at 0.
    for (; !q.Bof(); q.Prior()) ASSERT_EQ(id(), esperado--);
    EXPECT_EQ(esperado, 0);
    EXPECT_EQ(q.RecNo(), 1u);
    EXPECT_FALSE(q.EarlierLeft());
    EXPECT_EQ(q.ReadEarlier(10), 0u);
    q.Next();
    EXPECT_EQ(id(), 2);

    // One way of moving, run on a freshly opened query, with the ID and the record number it must
    // end on.
    struct Caso {
        const char* nome;
        std::function<void()> anda;
        int id;
        std::size_t recNo;
    };
    // The first three need every row in front counted, so their numbers are those of the full
    // result. The last has 101 rows in memory, IDs 2900 to 3000, so position 51 is 2950.
    const std::vector<Caso> casos = {
        {"First", [&] { q.First(); }, 1, 1},
        {"Locate", [&] { ASSERT_TRUE(q.Locate("ID", Value(1234))); }, 1234, 1234},
        {"RecordCount", [&] { ASSERT_EQ(q.RecordCount(), 3000u); }, 3000, 3000},
        {"SetRecNo after reading earlier", [&] { q.ReadEarlier(100); q.SetRecNo(51); }, 2950, 51},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(3000);
        c.anda();
        EXPECT_EQ(id(), c.id);
        EXPECT_EQ(q.RecNo(), c.recNo);
    }
    abre(3000);
    std::vector<int> vistos;
    for (q.First(); !q.Eof(); q.Next()) vistos.push_back(id());
    ASSERT_EQ(vistos.size(), 3000u);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(vistos[static_cast<std::size_t>(i)], i + 1);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "ITEM 3000");

    abre(0);
    EXPECT_TRUE(q.Bof());
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.RecordCount(), 0u);
    // With a single row Prior cannot move: it sets Bof and leaves the cursor on the row.
    abre(1);
    EXPECT_EQ(id(), 1);
    q.Prior();
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(id(), 1);
    EXPECT_EQ(q.RecordCount(), 1u);
}

TEST_F(QueryTest, EmptyResultIsBofAndEof) {
    Query q(*db_);
    q.SetSQL("SELECT ID FROM ITEM");
    q.Open();
    EXPECT_TRUE(q.Bof());
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.RecordCount(), 0u);
    // Record numbers start at 1, so 0 means that there is no current row.
    EXPECT_EQ(q.RecNo(), 0u);
}

TEST_F(QueryTest, ExecSqlReportsRowsAffected) {
    for (int i = 1; i <= 4; ++i) Insert(i, i % 2 ? "IMPAR" : "PAR");
    Query q(*db_);
    q.SetSQL("UPDATE ITEM SET FLAG = 'N' WHERE NOME = :NOME");
    q.ParamByName("NOME").SetAsString("PAR");
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 2);
    // The same query runs again with a new value; its count must be that of this run, not the 2
    // left from the one before.
    q.ParamByName("NOME").SetAsString("NENHUM");
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 0);
}

// The engine's id of the one prepared statement of this connection with
// the text; 0 when none. Its own transaction sees a fresh snapshot.
std::int64_t StatementId(Database& db, const std::string& text) {
    Transaction t(db);
    Query q(db, t);
    q.SetSQL("SELECT MIN(S.MON$STATEMENT_ID), COUNT(*) FROM MON$STATEMENTS S"
             " WHERE S.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND S.MON$SQL_TEXT = :T");
    q.ParamByName("T").SetAsString(text);
    q.Open();
    // The aggregates give one row even when nothing matches, so the fields can be read without an
    // Eof test. Several statements with the same text also give 0, which makes a second
    // preparation fail the comparisons.
    const std::int64_t id = q.Fields(1).AsInteger() == 1 ? q.Fields(0).AsInt64() : 0;
    q.Close();
    t.Commit();
    return id;
}

// One statement run again and again with new values: the engine keeps the
// one it prepared first, through commits, a rollback and failed runs;
// another text replaces it, and a new connection gets its own.
TEST_F(QueryTest, AStatementIsPreparedOnceAndRunAgainWithNewValues) {
    // The engine receives question marks in place of the named parameters, so its monitoring table
    // has to be searched for this form.
    const std::string texto = "INSERT INTO ITEM (ID, NOME) VALUES (?, ?)";
    Transaction t(*db_);
    Query ins(*db_, t);
    ins.SetSQL("INSERT INTO ITEM (ID, NOME) VALUES (:ID, :NOME)");
    // These references serve all the runs below, across commits, a rollback and a new connection,
    // until SetSQL replaces the text.
    Param& id = ins.ParamByName("ID");
    Param& nome = ins.ParamByName("NOME");
    id.SetAsInteger(1);
    nome.SetAsString("A");
    ins.ExecSQL();
    const std::int64_t primeiro = StatementId(*db_, texto);
    ASSERT_NE(primeiro, 0);
    enum Depois { Nada, Commit, Rollback };
    // Each step gives the values, whether the run must fail and what ends the transaction. The
    // first commit also keeps row 1. Row 4 stays pending through the failed step after it and is
    // kept by the commit of step 5, so one failed run must not undo the earlier work.
    const struct { int id; const char* nome; bool falha; Depois depois; } passos[] = {
        {2, "B", false, Commit},
        {2, "B", true, Nada},        // duplicate key: the statement stays usable
        {3, "C", false, Rollback},   // 3 is not kept
        {4, "D", false, Nada},
        {-1, nullptr, true, Nada},   // ID NULL
        {5, "E", false, Commit},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.id);
        // A step without a name stands for a null ID, which the NOT NULL column refuses.
        if (p.nome)
            id.SetAsInteger(p.id);
        else
            id.Clear();
        nome.SetAsString(p.nome ? p.nome : "");
        if (p.falha)
            EXPECT_THROW(ins.ExecSQL(), DbError);
        else
            ins.ExecSQL();
        if (p.depois == Commit) t.Commit();
        if (p.depois == Rollback) t.Rollback();
        EXPECT_EQ(StatementId(*db_, texto), primeiro);
    }
    // A statement of a closed connection is prepared again on the new one.
    db_->Close();
    db_->Open();
    // The parameters and the text outlive the connection, so setting values is enough. The new id
    // is only compared with 0, as numbers of two connections say nothing about each other.
    id.SetAsInteger(6);
    nome.SetAsString("F");
    ins.ExecSQL();
    t.Commit();
    EXPECT_NE(StatementId(*db_, texto), 0);
    // Replacing the text gives up the old statement at once, before the new one has run.
    ins.SetSQL("DELETE FROM ITEM WHERE ID = :ID");
    EXPECT_EQ(StatementId(*db_, texto), 0);

    Query sel(*db_);
    sel.SetSQL("SELECT NOME FROM ITEM WHERE ID = :ID");
    for (const auto& [chave, esperado] : {std::pair{1, "A"}, {2, "B"}, {3, ""}, {4, "D"}, {5, "E"}, {6, "F"}}) {
        sel.ParamByName("ID").SetAsInteger(chave);
        sel.Open();
        // Key 3 was rolled back, so no row comes and the empty text stands for its absence.
        EXPECT_EQ(sel.Eof() ? "" : sel.Fields(0).AsString(), esperado) << chave;
        sel.Close();
    }
}

// A list searched again keeps its statement and runs it in each search's own
// snapshot: the rows (a blob among them) are that snapshot's, and a transaction
// it left (ended, or gone before the query) no longer touches it.
TEST_F(QueryTest, AKeptStatementRunsInEachTransactionItIsGiven) {
    Run("INSERT INTO ITEM (ID, NOME, OBS) VALUES (1, 'A', 'primeira');");
    const std::string texto = "SELECT ID, OBS FROM ITEM ORDER BY ID";
    // Held by pointer so that it can be destroyed while the query that used it lives on. The
    // explicit start fixes the snapshot before row 2 is added.
    auto antes = std::make_unique<Transaction>(*db_, Isolation::Snapshot);
    antes->StartTransaction();
    Query q(*db_, *antes);
    q.SetSQL(texto);
    q.Open();
    const std::int64_t id = StatementId(*db_, texto);
    Run("INSERT INTO ITEM (ID, NOME, OBS) VALUES (2, 'B', 'segunda');");
    // Taken after StatementId and Run, which prepare statements of their own. For the same reason
    // the count is compared below before StatementId is called again, and taken anew after it.
    std::uint64_t preparados = StatementsPrepared();
    EXPECT_EQ(q.RecordCount(), 1u);  // its snapshot
    Transaction depois(*db_, Isolation::Snapshot);
    depois.StartTransaction();
    q.SetTransaction(depois);  // closes it
    EXPECT_FALSE(q.Active());
    antes->Commit();
    antes.reset();
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2u);
    q.Last();
    // A blob is opened only when it is read, so this fails if the query still goes through the
    // transaction it left.
    EXPECT_EQ(q.Fields(1).AsString(), "segunda");  // read in the new transaction
    EXPECT_EQ(&q.GetTransaction(), &depois);
    EXPECT_EQ(StatementsPrepared(), preparados);
    EXPECT_EQ(StatementId(*db_, texto), id);
    preparados = StatementsPrepared();
    // Moved on while open: the one it left ends without it.
    Transaction outra(*db_, Isolation::Snapshot);
    outra.StartTransaction();
    // The query is open here, and the move closes it, so the commit of the old transaction finds
    // nothing of it. The commit of the new one then closes it, without costing another
    // preparation.
    q.SetTransaction(outra);
    depois.Commit();
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2u);
    outra.Commit();
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(StatementsPrepared(), preparados);
}

// What a path's plan check reads: each statement once, when prepared, with
// the engine's plan (an index, a full read, none for a statement without one).
TEST_F(QueryTest, ThePrepareObserverHearsEachStatementWithItsPlan) {
    std::vector<std::pair<std::string, std::string>> ouvidos;
    // The callback holds a reference to a local list, so it has to be taken off before the list
    // goes out of scope. The query run after that checks that nothing more is heard.
    SetPrepareObserver([&](const std::string& sql, const std::string& plan) { ouvidos.emplace_back(sql, plan); });
    Query porChave(*db_), porNome(*db_), insere(*db_);
    porChave.SetSQL("SELECT NOME FROM ITEM WHERE ID = :ID");
    porNome.SetSQL("SELECT ID FROM ITEM WHERE NOME = :NOME");
    insere.SetSQL("INSERT INTO ITEM (ID) VALUES (:ID)");
    // Both rounds run all three statements, but only the first prepares them: three reports, not
    // six.
    for (int i = 1; i <= 2; ++i) {
        porChave.ParamByName("ID").SetAsInteger(i);
        porChave.Open();
        porChave.Close();
        porNome.ParamByName("NOME").SetAsString("A");
        porNome.Open();
        porNome.Close();
        insere.ParamByName("ID").SetAsInteger(i);
        insere.ExecSQL();
    }
    SetPrepareObserver(nullptr);
    porChave.SetSQL("SELECT NOME FROM ITEM");
    porChave.Open();
    porChave.Close();
    ASSERT_EQ(ouvidos.size(), 3u);
    EXPECT_EQ(ouvidos[0].first, "SELECT NOME FROM ITEM WHERE ID = ?");
    // The primary key serves the search by ID through its index; NOME has none, so the engine
    // reads the table in natural order.
    EXPECT_NE(ouvidos[0].second.find("INDEX"), std::string::npos) << ouvidos[0].second;
    EXPECT_NE(ouvidos[1].second.find("ITEM NATURAL"), std::string::npos) << ouvidos[1].second;
    EXPECT_EQ(ouvidos[2].second, "");
    db_->DefaultTransaction().Commit();
}

TEST_F(QueryTest, ExecSqlRunsASelectToItsFirstRow) {
    for (int i = 1; i <= 3; ++i) Insert(i, "N" + std::to_string(i));
    Query q(*db_);
    q.SetSQL("SELECT NOME FROM ITEM ORDER BY ID");
    q.ExecSQL();  // several rows: no "multiple rows in singleton select"
    // ExecSQL leaves the first row readable through the fields, without a call to Open.
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "N1");
}

TEST_F(QueryTest, TextIntoSixDecimalsKeepsThemAll) {
    Query q(*db_);
    q.SetSQL("INSERT INTO ITEM (ID, FRACAO) VALUES (:ID, :FRACAO)");
    // A detour through currency would round to four decimals and turn -0,000001 into zero. The IDs
    // follow the array order, so the sorted rows can be compared one by one.
    const struct { const char* text; double value; } cases[] = {
        {"1,123456", 1.123456}, {"1.234,567891", 1234.567891}, {"-0,000001", -0.000001}};
    for (int i = 0; i < 3; ++i) {
        q.ParamByName("ID").SetAsInteger(i);
        q.ParamByName("FRACAO").SetAsString(cases[i].text);
        q.ExecSQL();
    }
    q.SetSQL("SELECT FRACAO FROM ITEM ORDER BY ID");
    q.Open();
    for (const auto& c : cases) {
        ASSERT_FALSE(q.Eof());
        EXPECT_DOUBLE_EQ(q.Fields(0).AsFloat(), c.value) << c.text;
        q.Next();
    }
}

TEST_F(QueryTest, FailedFirstFetchLeavesTheQueryClosed) {
    Insert(1, "A");
    Query q(*db_);
    // The statement prepares well; the division by zero comes only when the row with ID 1 is
    // computed. Open must then leave no half-open query, and the same object must take another
    // statement.
    q.SetSQL("SELECT 1 / (ID - 1) FROM ITEM");
    EXPECT_THROW(q.Open(), DbError);
    EXPECT_FALSE(q.Active());
    q.SetSQL("SELECT COUNT(*) FROM ITEM");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
}

TEST_F(QueryTest, FirebirdErrorsCarryMessageAndCodes) {
    Insert(1, "A");
    try {
        Insert(1, "B");
        FAIL() << "duplicate key accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.SqlCode(), -803);
        EXPECT_EQ(e.GdsCode(), 335544665);  // unique key violation
        // The message has to name the table, so that the user of the error can tell where the
        // duplicate was.
        EXPECT_NE(std::string(e.what()).find("ITEM"), std::string::npos) << e.what();
    }
    Query q(*db_);
    q.SetSQL("SELECT NADA FROM ITEM");
    try {
        q.Open();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.SqlCode(), -206);
        EXPECT_NE(std::string(e.what()).find("NADA"), std::string::npos) << e.what();
    }
    // An unknown parameter raises DbError, while an unknown field of an open result raises
    // DataSetError.
    EXPECT_THROW(q.ParamByName("X"), DbError);
    q.SetSQL("SELECT ID FROM ITEM");
    q.Open();
    try {
        q.FieldByName("CODIGO");
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "Field 'CODIGO' not found");
    }
}

TEST_F(QueryTest, TooLongTextIsRefusedNotCut) {
    Query q(*db_);
    q.SetSQL("INSERT INTO ITEM (ID, NOME) VALUES (1, :NOME)");
    // One character more than the 60 that NOME holds.
    q.ParamByName("NOME").SetAsString(std::string(61, 'a'));
    EXPECT_THROW(q.ExecSQL(), DbError);
}

TEST_F(QueryTest, RollbackDropsAndCommitKeeps) {
    Transaction t(*db_);
    {
        TransactionScope scope(t);
        // Declared after the scope, the query is destroyed before it, so no query of this block
        // remains when the transaction is rolled back. The same transaction object then serves the
        // second block.
        Query q(*db_, t);
        q.SetSQL("INSERT INTO ITEM (ID) VALUES (1)");
        q.ExecSQL();
    }  // no Commit: rolled back
    {
        TransactionScope scope(t);
        Query q(*db_, t);
        q.SetSQL("INSERT INTO ITEM (ID) VALUES (2)");
        q.ExecSQL();
        scope.Commit();
    }
    Query q(*db_);
    q.SetSQL("SELECT ID FROM ITEM");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1u);
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);
}

TEST_F(QueryTest, CommitClosesQueriesOfItsTransactionOnly) {
    for (int i = 1; i <= 3; ++i) Insert(i, "N");
    // The rows must be committed before the other transaction can read them.
    db_->DefaultTransaction().Commit();
    Transaction other(*db_);
    Query mine(*db_), theirs(*db_, other);
    mine.SetSQL("SELECT ID FROM ITEM");
    theirs.SetSQL("SELECT ID FROM ITEM");
    mine.Open();
    theirs.Open();
    // CommitRetaining keeps the transaction context, so the open query survives it; the plain
    // Commit below ends it and closes only the queries bound to it.
    db_->DefaultTransaction().CommitRetaining();
    EXPECT_TRUE(mine.Active());
    db_->DefaultTransaction().Commit();
    EXPECT_FALSE(mine.Active());  // its cursor ended with the transaction
    EXPECT_TRUE(theirs.Active());
    EXPECT_EQ(theirs.RecordCount(), 3u);
    mine.Open();  // starts the default transaction again
    EXPECT_EQ(mine.RecordCount(), 3u);
}

TEST_F(QueryTest, GeneratorsCountAndReset) {
    Run("CREATE GENERATOR GEN_ITEM;");
    EXPECT_EQ(db_->GenId("GEN_ITEM"), 1);
    // The step defaults to 1 and the name ignores case: 1 plus 10 gives 11. SetGenerator stores
    // the current value, so the next one after 100 is 101.
    EXPECT_EQ(db_->GenId("gen_item", 10), 11);
    db_->SetGenerator("GEN_ITEM", 100);
    EXPECT_EQ(db_->GenId("GEN_ITEM", 1), 101);
    // A generator name cannot be bound like a value, so text that is more than a name has to end
    // in an error.
    EXPECT_THROW(db_->GenId("GEN_ITEM, 0) FROM RDB$DATABASE --"), DbError);
}

}  // namespace

namespace {

// A read-only unit of work sees what others committed (each statement anew),
// refuses to write, and the commit observer hears every commit with its kind.
TEST_F(QueryTest, ReadOnlyTransactionReadsCommittedAndRefusesWrites) {
    std::vector<bool> vistos;
    SetCommitObserver([&](const Transaction& t) { vistos.push_back(t.ReadOnly()); });
    Transaction leitura(*db_, Isolation::ReadOnlyCommitted);
    Query q(*db_, leitura);
    q.SetSQL("SELECT COUNT(*) FROM ITEM");
    // Each call opens the query again, since only a new execution can see what was committed in
    // between.
    auto conta = [&] {
        q.Open();
        const int n = q.Fields(0).AsInteger();
        q.Close();
        return n;
    };
    leitura.StartTransaction();
    EXPECT_EQ(conta(), 0);
    {
        TransactionScope escrita(db_->DefaultTransaction());
        Insert(1, "UM");
        EXPECT_EQ(conta(), 0) << "an uncommitted row is not read";
        escrita.Commit();
    }
    EXPECT_EQ(conta(), 1) << "read committed: the same transaction sees the new row";
    Query w(*db_, leitura);
    w.SetSQL("INSERT INTO ITEM (ID, NOME) VALUES (2, 'DOIS')");
    EXPECT_THROW(w.ExecSQL(), DbError);
    leitura.Commit();
    SetCommitObserver(nullptr);
    // The write commits first and gives false, the reader gives true; the refused insert adds no
    // entry.
    EXPECT_EQ(vistos, (std::vector<bool>{false, true}));
}

// A read-only snapshot keeps seeing what was committed before it started
// (every statement alike), refuses to write and commits as read only.
TEST_F(QueryTest, ReadOnlySnapshotKeepsItsSnapshotAndRefusesWrites) {
    std::vector<bool> vistos;
    Transaction leitura(*db_, Isolation::ReadOnlySnapshot);
    EXPECT_TRUE(leitura.ReadOnly());
    Query q(*db_, leitura);
    q.SetSQL("SELECT COUNT(*) FROM ITEM");
    auto conta = [&] {
        q.Open();
        const int n = q.Fields(0).AsInteger();
        q.Close();
        return n;
    };
    {
        TransactionScope escrita(db_->DefaultTransaction());
        Insert(1, "UM");
        escrita.Commit();
    }
    // The snapshot is fixed here, after the first row was committed and before the second.
    leitura.StartTransaction();
    EXPECT_EQ(conta(), 1);
    {
        TransactionScope escrita(db_->DefaultTransaction());
        Insert(2, "DOIS");
        escrita.Commit();
    }
    EXPECT_EQ(conta(), 1) << "a row committed after its start is not read";
    Query w(*db_, leitura);
    w.SetSQL("INSERT INTO ITEM (ID, NOME) VALUES (3, 'TRES')");
    EXPECT_THROW(w.ExecSQL(), DbError);
    // Set only now, so the two write commits above are not heard and the list holds the reader's
    // entry alone.
    SetCommitObserver([&](const Transaction& t) { vistos.push_back(t.ReadOnly()); });
    leitura.Commit();
    SetCommitObserver(nullptr);
    EXPECT_EQ(vistos, (std::vector<bool>{true}));
    // Starting the same object again takes a new snapshot, which includes the second row.
    leitura.StartTransaction();
    EXPECT_EQ(conta(), 2);
    leitura.Commit();
}

}  // namespace
