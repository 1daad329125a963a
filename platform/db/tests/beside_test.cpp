// A statement run from another thread on a connection its owner keeps using.
#include "fixture.h"

#include <platform/db/beside.h>
#include <platform/db/dberror.h>
#include <platform/db/lookup.h>

#include <atomic>
#include <thread>

namespace platform::db {
namespace {

class ExecuteBesideTest : public testing::DbTest {};

TEST_F(ExecuteBesideTest, ReachesTheOwnersAttachmentFromAnotherThreadUnheardByTheCommitObserver) {
    Run("CREATE TABLE T (N INTEGER);");
    int commits = 0;
    SetCommitObserver([&](const Transaction&) { ++commits; });
    std::atomic<bool> fim{false};
    std::thread lado([&] {
        for (int i = 0; i < 200 && !fim; ++i)
            ExecuteBeside(*db_, "EXECUTE BLOCK AS DECLARE R INTEGER; BEGIN R = RDB$SET_CONTEXT('USER_SESSION', 'V', '" +
                                    std::to_string(i) + "'); END");
    });
    // The owner's own work goes on meanwhile, transactions made and ended.
    for (int i = 0; i < 100; ++i) {
        Transaction t(*db_);
        t.StartTransaction();
        Query q(*db_, t);
        q.SetSQL("INSERT INTO T (N) VALUES (:N)");
        q.ParamByName("N").SetAsInteger(i);
        q.ExecSQL();
        t.Commit();
    }
    fim = true;
    lado.join();
    SetCommitObserver({});
    EXPECT_EQ(commits, 100);
    EXPECT_EQ(QueryInt(*db_, "SELECT COUNT(*) FROM T"), 100);
    EXPECT_FALSE(QueryString(*db_, "SELECT RDB$GET_CONTEXT('USER_SESSION', 'V') FROM RDB$DATABASE").empty());
    // A statement that fails raises and leaves nothing open.
    EXPECT_THROW(ExecuteBeside(*db_, "EXECUTE BLOCK AS DECLARE R INTEGER; BEGIN R = 1 / 0; END"), DbError);
    db_->Close();
    EXPECT_THROW(ExecuteBeside(*db_, "EXECUTE BLOCK AS BEGIN END"), DbError);
}

}  // namespace
}  // namespace platform::db
