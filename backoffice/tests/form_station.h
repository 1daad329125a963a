#pragma once
// A demo station for the administration forms: program and data folders,
// the demo database, the data module signed in as user 1 on company 1, the
// back office's forms registered, and a key for the sealed secrets.
#include <backoffice/dm.h>
#include <backoffice/menu_registry.h>

#include <db/demo_station.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::testing {

// The entry names of an archive as zipinfo (not our code) lists them, sorted.
inline std::vector<std::string> EntradasZip(const std::string& zip) {
    std::vector<std::string> v;
    if (std::system("command -v zipinfo >/dev/null 2>&1") != 0) return {"<zipinfo absent>"};
    FILE* p = ::popen(("zipinfo -1 '" + zip + "' 2>/dev/null").c_str(), "r");
    char linha[512];
    while (p && std::fgets(linha, sizeof linha, p)) {
        std::string s(linha);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        v.push_back(s);
    }
    if (p) ::pclose(p);
    std::sort(v.begin(), v.end());
    return v;
}

class FormStation : public platform::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home_.Path().c_str(), 1);
        ::setenv("MV_DATA", data_.Path().c_str(), 1);
        ::setenv("MV_SECRETS_KEY", (data_.Path() + "segredos.key").c_str(), 1);
        // Made afresh for each test, never recovered: without forced writes.
        station_ = db::PrepareDemoStation(home_.Path(), data_.Path(), /*asyncWrites=*/true);
        dm_ = std::make_unique<TDM>();
        SetDM(dm_.get());
        dm_->LeConfiguracaoEConecta();
        dm_->sessao.CodUsu = 1;
        dm_->sessao.CodEmp = 1;
        RegistraFormsBackoffice();
    }
    void TearDown() override {
        ProcessEvents();
        SetDM(nullptr);
        dm_.reset();
        ::unsetenv("MV_HOME");
        ::unsetenv("MV_DATA");
        ::unsetenv("MV_SECRETS_KEY");
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) {
        platform::db::Query q(dm_->IBDatabase());
        q.SetSQL(sql);
        q.ExecSQL();
        dm_->IBDatabase().DefaultTransaction().Commit();
    }
    // The first column of the first row ("<none>" without rows, "<null>").
    std::string Um(const std::string& sql) {
        auto& t = dm_->IBTransaction();
        if (t.InTransaction()) t.Commit();
        platform::db::Query q(dm_->IBDatabase());
        q.SetSQL(sql);
        q.Open();
        std::string v = q.Eof() ? "<none>" : (q.Fields(0).IsNull() ? "<null>" : q.Fields(0).AsString());
        q.Close();
        t.Commit();
        return v;
    }
    static std::string Png(const std::string& name) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : ".") + "/" + name;
    }

    platform::sys::TempFolder home_{"mvadmhome"}, data_{"mvadmdata"};
    db::DemoStation station_;
    std::unique_ptr<TDM> dm_;
};

}  // namespace backoffice::testing
