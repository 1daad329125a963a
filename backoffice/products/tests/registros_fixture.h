#pragma once
// The fixture of the register tests: an offscreen application, a program
// folder of its own (MV_HOME) for the INI files, a database made from db/,
// every right granted unless a test says otherwise.
#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <string>

namespace backoffice::testing {

class RegistrosTest : public platform::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    }
    void TearDown() override {
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    // The first column of the first row as text; "<null>" for null or no row.
    std::string Um(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.Open();
        const std::string v = q.Eof() || q.Fields(0).IsNull() ? "<null>" : q.Fields(0).AsString();
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return v;
    }
    platform::sys::TempFolder home{"mvreg"};
    db::testing::TempDatabase tdb;
};

}  // namespace backoffice::testing
