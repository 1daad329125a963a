#pragma once
// MVNFe started through its real start-up on a fresh demo station
// (offscreen), for the tests of the windows the program opens.
#include <nfeprogram/startup.h>

#include <db/demo_station.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace nfeprogram::testing {

// One statement of a fixture, committed.
inline void ExecutaSql(platform::db::Database& banco, const std::string& sql) {
    platform::db::Query q(banco);
    q.SetSQL(sql);
    q.ExecSQL();
    banco.DefaultTransaction().Commit();
}

class ProgramaNFeTest : public platform::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home_.Path().c_str(), 1);
        ::setenv("MV_DATA", data_.Path().c_str(), 1);
        station_ = db::PrepareDemoStation(home_.Path(), data_.Path());
    }
    void TearDown() override {
        ::unsetenv("MV_HOME");
        ::unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    // MVNFe with these arguments; its exit code.
    int Roda(std::vector<std::string> args) {
        args.insert(args.begin(), "MVNFe");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        return RunMVNFe(static_cast<int>(args.size()), argv.data());
    }
    static std::string Png(const std::string& name) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : ".") + "/" + name;
    }

    platform::sys::TempFolder home_{"nfe-home"}, data_{"nfe-data"};
    db::DemoStation station_;
};

}  // namespace nfeprogram::testing
