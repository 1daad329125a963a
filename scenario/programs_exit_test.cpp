// Every program's end on a demo station: started as from the desktop (its
// window offscreen), ended by the system (SIGTERM) once it has the database
// open (at its first window where it opens it only when asked), or left to
// end on its own where it is a tool. Each exits with 0 within
// the bound, has shut the database engine down itself before exit (a spy on
// the client's fb_shutdown, preloaded, sees the program's own reason first,
// not the library's exit handler's), leaves no engine memory in its lock
// folder, and the database opens again at once.
#include <db/demo_station.h>
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/testing/child_program.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace pt = platform::db::testing;

enum class Kind {
    Attaches,  // opens the database at its start, then waits for its user
    Idle,      // opens it only when asked: ended at its first window
    Tool,      // ends on its own, with arguments naming the station
};

struct Program {
    const char* name;
    const char* exe;
    Kind kind;
    int code;  // its exit code at that end
};

const Program kPrograms[] = {
    {"MVNFCe", MV_EXE_MVNFCe, Kind::Attaches, 0},
    {"Mirvanel", MV_EXE_Mirvanel, Kind::Attaches, 0},
    {"MVNFe", MV_EXE_MVNFe, Kind::Attaches, 0},
    {"MVVuzuDedovuv", MV_EXE_MVVuzuDedovuv, Kind::Attaches, 0},
    {"MVVelkastoConfigNew", MV_EXE_MVVelkastoConfigNew, Kind::Idle, 0},
    {"Integrador", MV_EXE_Integrador, Kind::Attaches, 0},
    // Stopped before it brought the database up to date: 1, as its own stop gives.
    {"DravelinAtualiza", MV_EXE_DravelinAtualiza, Kind::Attaches, 1},
    {"MvDemoStation", MV_EXE_MvDemoStation, Kind::Tool, 0},
    {"MvDemoPdv", MV_EXE_MvDemoPdv, Kind::Tool, 0},
};

class ProgramExit : public ::testing::TestWithParam<Program> {
protected:
    void SetUp() override {
        station_ = db::PrepareDemoStation(home_.Path(), data_.Path(), true);
        // The point of sale's part of the station, as scripts/demo makes it.
        if (Name() == "MVNFCe") {
            pt::ChildProgram pdv(MV_EXE_MvDemoPdv, {"--home", home_.Path()}, Env(false));
            const auto status = pdv.End(120000);
            ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << pdv.Output(0);
        }
    }

    std::vector<std::string> Env(bool spied) const {
        std::vector<std::string> env = {"MV_HOME=" + home_.Path(), "MV_DATA=" + data_.Path(),
                                        "FIREBIRD_LOCK=" + lock_.Path(), "QT_QPA_PLATFORM=offscreen"};
        if (spied) env.insert(env.end(), {"LD_PRELOAD=" MV_SHUTDOWN_SPY, "MV_SPY_FB_SHUTDOWN=" + data_.Path() + "fim.spy"});
        return env;
    }

    std::string Spied() const {
        std::ifstream f(data_.Path() + "fim.spy");
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::string Name() const { return GetParam().name; }

    platform::sys::TempFolder home_{"mvfimhome"}, data_{"mvfimdata"}, lock_{"mvfimlock"};
    db::DemoStation station_;
};

TEST_P(ProgramExit, EndsTheEngineItselfAndLeavesTheDatabaseFree) {
    const Program& p = GetParam();
    std::vector<std::string> args;
    if (p.kind == Kind::Tool) {
        args = {"--home", home_.Path()};
        if (Name() == "MvDemoStation") args.insert(args.end(), {"--data", data_.Path(), "--escrita", "assincrona"});
    }
    pt::ChildProgram c(p.exe, args, Env(true), home_.Path());
    if (p.kind == Kind::Attaches) {
        ASSERT_TRUE(c.Opens(station_.database, 60000)) << "never opened the database: " << c.Output(0);
        c.Signal(SIGTERM);
    } else if (p.kind == Kind::Idle) {
        c.Output(3000);  // its window up
        c.Signal(SIGTERM);
    }
    const auto status = c.End(p.kind == Kind::Tool ? 120000 : 30000);
    ASSERT_TRUE(status) << "still running: " << c.Output(0);
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << ": " << c.Output(0);
    EXPECT_EQ(WEXITSTATUS(*status), p.code) << c.Output(0);
    // Ended by the program first, or (never attached) not at all.
    const std::string spied = Spied();
    if (p.kind == Kind::Idle) EXPECT_EQ(spied, "");
    else EXPECT_EQ(spied.substr(0, spied.find('\n') + 1), "fb_shutdown -3\n") << spied;
    for (const auto& f : pt::FolderEntries(lock_.Path()))
        EXPECT_TRUE(f == "fb_init" || f == "fb_rename_guard") << "left in the lock folder: " << f;
    platform::db::ConnectionSettings s;
    s.database = station_.database;
    platform::db::Database base(s);
    ASSERT_NO_THROW(base.Open());
    platform::db::Query q(base);
    q.SetSQL("SELECT COUNT(*) FROM EMPRESA");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
}

INSTANTIATE_TEST_SUITE_P(Every, ProgramExit, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
