// The engine's end in a program of its own (engine/engine_probe.cpp): every
// connection left open is rolled back and detached, the engine shuts down
// before exit (once, for the program's own reason, seen by a preloaded spy
// on the client's fb_shutdown) and takes its shared memory along; and a
// program killed while it holds the engine leaves the next one attaching.
#include "fixture.h"

#include <platform/db/testing/child_program.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace platform::db::testing {
namespace {

class EngineEnd : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Run("CREATE TABLE T (ID INTEGER);");
        db_->Close();
        lock_ = (dir_ / "lock").string();
        spy_ = (dir_ / "spy.txt").string();
    }

    std::vector<std::string> Env() const {
        return {"FIREBIRD_LOCK=" + lock_, "LD_PRELOAD=" MV_SHUTDOWN_SPY, "MV_SPY_FB_SHUTDOWN=" + spy_};
    }

    std::string Ids() {
        db_->Open();
        Query q(*db_);
        q.SetSQL("SELECT LIST(ID) FROM (SELECT ID FROM T ORDER BY ID)");
        q.Open();
        std::string ids = q.Fields(0).AsString();
        q.Close();
        db_->Close();
        return ids;
    }

    std::string Spied() const {
        std::ifstream f(spy_);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    std::string lock_, spy_;
};

TEST_F(EngineEnd, DetachesWhatIsOpenAndShutsTheEngineDownBeforeExit) {
    ChildProgram p(MV_ENGINE_PROBE, {"end", path_}, Env());
    const auto status = p.End(60000);
    const std::string out = p.Output(1000);
    ASSERT_TRUE(status) << "still running a minute on: " << out;
    ASSERT_TRUE(WIFEXITED(*status)) << out;
    EXPECT_EQ(WEXITSTATUS(*status), 0) << out;
    EXPECT_EQ(out,
              "ended 1\n"
              "connected 0 0\n"
              "attach after the end: refused\n"
              "second end 1\n");
    // First from the program itself (reason "application stopped"), once: the
    // library's exit handler ("exit called") may only come after, to no work.
    const std::string spied = Spied();
    EXPECT_EQ(spied.substr(0, spied.find('\n') + 1), "fb_shutdown -3\n") << spied;
    EXPECT_EQ(spied.find("fb_shutdown -3", 1), std::string::npos) << spied;
    // The engine's shared memory went with it: only the folder's guards stay.
    for (const auto& f : FolderEntries(lock_))
        EXPECT_TRUE(f == "fb_init" || f == "fb_rename_guard") << "left in the lock folder: " << f;
    // The open transaction rolled back, the committed one kept.
    EXPECT_EQ(Ids(), "3");
}

// An engine that never ends (the spy's shutdown never returns) keeps the
// program no longer than its bound: it says so and ends with 1.
TEST_F(EngineEnd, AnEngineThatDoesNotEndKeepsTheProgramOnlyForTheBound) {
    std::vector<std::string> env = Env();
    env.push_back("MV_SPY_FB_SHUTDOWN_HANG=1");
    ChildProgram p(MV_ENGINE_PROBE, {"bound", path_}, env);
    ASSERT_NE(p.Output(60000, "attached\n").find("attached\n"), std::string::npos) << p.Output(0);
    const auto status = p.End(10000);
    ASSERT_TRUE(status) << "still running 10 s after a bound of 1 s: " << p.Output(0);
    ASSERT_TRUE(WIFEXITED(*status)) << p.Output(0);
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_NE(p.Output(1000).find("O motor do banco de dados não terminou em 1 s: o programa termina sem esperá-lo.\n"),
              std::string::npos)
        << p.Output(0);
    EXPECT_EQ(Spied(), "fb_shutdown -3\n");
}

TEST_F(EngineEnd, AProgramKilledHoldingTheEngineLeavesTheNextOneAttaching) {
    {
        ChildProgram holder(MV_ENGINE_PROBE, {"hold", path_}, Env());
        ASSERT_NE(holder.Output(60000, "attached\n").find("attached\n"), std::string::npos) << holder.Output(0);
        ASSERT_FALSE(FolderEntries(lock_).empty());
        holder.Signal(SIGKILL);
        ASSERT_TRUE(holder.End(10000));
    }
    ChildProgram next(MV_ENGINE_PROBE, {"end", path_}, Env());
    const auto status = next.End(60000);
    ASSERT_TRUE(status) << "the next program waits on the engine of the killed one";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << next.Output(1000);
    EXPECT_NE(next.Output(1000).find("ended 1\n"), std::string::npos) << next.Output(0);
    EXPECT_EQ(Ids(), "3");
}

#ifdef MV_GUARD_PROBE
// A guard that trips makes its benchmark program exit 1, naming it; a run
// that cannot be made here, or guards that hold, leave it at 0.
TEST(BenchmarkGuards, ATrippedGuardEndsTheProgramWithOne) {
    struct Case {
        const char* filter;
        int code;
        const char* tripped;  // on stderr, or "" for nothing tripped
        bool soResultados = false;  // as a test that only sees a benchmark end: ratios shown, not checked
    };
    const Case cases[] = {
        {"BM_Holds|BM_NoTool", 0, ""},
        {"BM_Trips", 1, "guard tripped: BM_Trips/iterations:1: x_piso 3.000000 above its target 2.000000\n"},
        {"BM_Result", 1, "guard tripped: BM_Result/iterations:1: rows missing\n"},
        {"BM_Holds|BM_Trips", 1, "guard tripped: BM_Trips/iterations:1"},
        {"BM_Trips", 0, "", true},
        {"BM_Trips|BM_Result", 1, "guard tripped: BM_Result/iterations:1: rows missing\n", true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> env;
        if (c.soResultados) env.emplace_back("MV_BENCH_SO_RESULTADOS=1");
        ChildProgram p(MV_GUARD_PROBE, {std::string("--benchmark_filter=") + c.filter, "--benchmark_format=json"}, env);
        const auto status = p.End(60000);
        const std::string out = p.Output(1000);
        ASSERT_TRUE(status) << c.filter;
        ASSERT_TRUE(WIFEXITED(*status)) << c.filter;
        EXPECT_EQ(WEXITSTATUS(*status), c.code) << c.filter << "\n" << out;
        if (*c.tripped) {
            EXPECT_NE(out.find(c.tripped), std::string::npos) << c.filter << "\n" << out;
        } else {
            EXPECT_EQ(out.find("guard tripped"), std::string::npos) << c.filter << "\n" << out;
        }
        // The targets beside the ratios, for the benchmarks' table.
        if (std::string(c.filter).find("BM_Holds") != std::string::npos) {
            EXPECT_NE(out.find("\"alvo_x_piso\": 2"), std::string::npos) << out;
        }
    }
}
#endif

}  // namespace
}  // namespace platform::db::testing
