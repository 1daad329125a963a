#pragma once
// MVNFe started through its real start-up on a fresh demo station
// (offscreen), for the tests of the windows the program opens.
#include <nfeprogram/nota_fiscal_form.h>
#include <nfeprogram/startup.h>

#include <common/entrada_token.h>

#include <db/demo_station.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <exception>
#include <functional>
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
    // MVNFe started by the point of sale's command line; `corpo` runs on its invoice form.
    void NaNota(const std::function<void(nfeprogram::TFrmNotaFiscal&)>& corpo) {
        bool viu = false;
        OnNextModal([&](platform::ui::Form& form) {
            auto& f = dynamic_cast<nfeprogram::TFrmNotaFiscal&>(form);
            try {
                corpo(f);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the invoice's steps stopped: " << e.what();
                f.BtnCancelar->Click();
            }
            viu = true;
            f.Close();
        });
        const std::string token = common::CriaTokenEntrada(home_.Path(), "ADM");
        EXPECT_EQ(Roda({"ADM", token, "1"}), 0);
        EXPECT_TRUE(viu);
        platform::ui::detail::ResetTerminated();
    }
    static std::string Png(const std::string& name) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : ".") + "/" + name;
    }

    platform::sys::TempFolder home_{"nfe-home"}, data_{"nfe-data"};
    db::DemoStation station_;
};

}  // namespace nfeprogram::testing
