#include "fixture.h"

#include <platform/db/dberror.h>
#include <platform/db/lookup.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace platform::db;

namespace {

TEST(DatabaseTest, WindowsDrivePathOpensBelowTheDataRoot) {
    const auto dir = platform::db::testing::MakeTempDir();
    setenv("MV_DATA", dir.c_str(), 1);
    std::filesystem::create_directories(dir / "c" / "MV");
    {
        ConnectionSettings settings;
        settings.database = "C:\\MV\\TESTE.FDB";
        Database db(settings);
        db.Create();
        EXPECT_TRUE(db.Connected());
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "c" / "MV" / "TESTE.FDB"));
    ConnectionSettings noServer;
    noServer.database = ":" + (dir / "c" / "MV" / "TESTE.FDB").string();  // "SERVIDOR" left empty
    Database again(noServer);
    EXPECT_NO_THROW(again.Open());
    again.Close();
    unsetenv("MV_DATA");
    std::filesystem::remove_all(dir);
}

// Forced writes as the creation asked, kept by the file for every later attachment.
TEST(DatabaseTest, CreateWithAsyncWritesTurnsForcedWritesOff) {
    const auto dir = platform::db::testing::MakeTempDir();
    for (const bool async : {false, true}) {
        ConnectionSettings settings;
        settings.database = (dir / (async ? "async.fdb" : "sync.fdb")).string();
        settings.asyncWrites = async;
        Database(settings).Create();
        settings.asyncWrites = false;
        Database db(settings);
        db.Open();
        Query q(db);
        q.SetSQL("SELECT MON$FORCED_WRITES FROM MON$DATABASE");
        q.Open();
        EXPECT_EQ(q.Fields(0).AsInteger(), async ? 0 : 1) << settings.database;
    }
    std::filesystem::remove_all(dir);
}

TEST(DatabaseTest, CreateRefusesAnExistingFileAndOpenAMissingOne) {
    const auto dir = platform::db::testing::MakeTempDir();
    ConnectionSettings settings;
    settings.database = (dir / "a.fdb").string();
    {
        Database db(settings);
        EXPECT_THROW(db.Open(), DbError);
        db.Create();
    }
    Database db(settings);
    EXPECT_THROW(db.Create(), DbError);
    EXPECT_FALSE(db.Connected());
    db.Open();
    EXPECT_NO_THROW(db.Open());  // already connected: nothing to do
    db.Drop();
    EXPECT_FALSE(std::filesystem::exists(dir / "a.fdb"));
    std::filesystem::remove_all(dir);
}

class NextTransactionTest : public platform::db::testing::DbTest {};

// The engine's counter: every start on the database counts, by any
// connection and of any kind; reading it starts none.
TEST_F(NextTransactionTest, CountsEveryStartAndNoneForItsReading) {
    const std::int64_t antes = db_->NextTransaction();
    EXPECT_GE(antes, 0);
    EXPECT_EQ(db_->NextTransaction(), antes);
    {
        Transaction t(*db_);
        t.StartTransaction();
        t.Commit();
        Transaction leitura(*db_, Isolation::ReadOnlyCommitted);
        TransactionScope scope(leitura);
        EXPECT_EQ(QueryInt(leitura, "SELECT COUNT(*) FROM RDB$DATABASE"), 1);
        scope.Commit();
    }
    EXPECT_EQ(db_->NextTransaction(), antes + 2);
    Database outra(db_->Settings());
    outra.Open();
    EXPECT_EQ(QueryInt(outra, "SELECT 1 FROM RDB$DATABASE"), 1);  // in a transaction of its own
    EXPECT_EQ(db_->NextTransaction(), antes + 3);
    EXPECT_EQ(outra.NextTransaction(), antes + 3);
    outra.Close();
    EXPECT_THROW(outra.NextTransaction(), DbError);
}

// A commit of a change waits for its pages to be written (forced writes are
// on in a new database); the engine's own threads may add writes of theirs.
TEST_F(NextTransactionTest, PageWritesCountTheChangesWritten) {
    Run("CREATE TABLE T (N INTEGER);");
    Transaction t(*db_);
    for (int i = 0; i < 2; ++i) {
        const std::int64_t antes = db_->PageWrites();
        TransactionScope scope(t);
        Query q(*db_, t);
        q.SetSQL("INSERT INTO T (N) VALUES (1)");
        q.ExecSQL();
        scope.Commit();
        EXPECT_GE(db_->PageWrites(), antes + 2);  // at least the data page and the commit's mark
    }
    Database fechada(db_->Settings());
    EXPECT_THROW(fechada.PageWrites(), DbError);
}

// Work beside a commit runs on another thread while the engine commits; the observer hears
// of the commit once both ended; a failure beside is raised after the commit, which stands.
TEST_F(NextTransactionTest, CommitBesideEndsBothBeforeTheObserverHears) {
    Run("CREATE TABLE T (N INTEGER);");
    Transaction t(*db_);
    std::vector<std::string> ordem;
    std::thread::id fio;
    SetCommitObserver([&](const Transaction&) { ordem.push_back("observador"); });
    auto insere = [&](int n) {
        t.StartTransaction();
        Query q(*db_, t);
        q.SetSQL("INSERT INTO T (N) VALUES (:N)");
        q.ParamByName("N").SetAsInteger(n);
        q.ExecSQL();
    };
    insere(1);
    t.Commit([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fio = std::this_thread::get_id();
        ordem.push_back("ao lado");
    });
    EXPECT_NE(fio, std::this_thread::get_id());
    EXPECT_EQ(ordem, (std::vector<std::string>{"ao lado", "observador"}));
    EXPECT_FALSE(t.InTransaction());
    insere(2);
    EXPECT_THROW(t.Commit([] { throw std::runtime_error("sem disco"); }), std::runtime_error);
    EXPECT_FALSE(t.InTransaction());
    SetCommitObserver(nullptr);
    EXPECT_EQ(QueryInt(*db_, "SELECT SUM(N) FROM T"), 3) << "both commits stand";
    EXPECT_THROW(t.Commit([] {}), DbError);
}

}  // namespace

