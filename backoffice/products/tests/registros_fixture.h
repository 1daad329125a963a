#pragma once
// The fixture of the register tests: an offscreen application, a program
// folder of its own (MV_HOME) for the INI files, a database made from db/,
// every right granted unless a test says otherwise.
#include <common/interposer.h>
#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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
    // Cancelar leaves a header whose two code fields hold codes not registered,
    // by the button or by F7, without checking the field it leaves; leaving the
    // first wrong code for the second tells the first's message once and gives
    // it the focus back.
    template <class Form>
    void CancelarSaiSemConferirOCampoDeixado(Form& f, common::TEdit& primeiro, common::TEdit& segundo,
                                             const std::string& mensagem) {
        f.Show();
        for (bool tecla : {false, true}) {
            SCOPED_TRACE(tecla ? "F7" : "Cancelar");
            if (!f.BtnCancelar->Enabled()) f.BtnNovoClick();
            ASSERT_TRUE(f.BtnCancelar->Enabled());
            Focus(primeiro);
            primeiro.SetText("99");
            segundo.SetText("98");
            const auto antes = Messages().Shown().size();
            if (tecla) PressKey(platform::ui::VK_F7);
            else f.BtnCancelar->Click();
            ProcessEvents();
            EXPECT_EQ(Messages().Shown().size(), antes) << Messages().Last().text;
            EXPECT_TRUE(f.BtnNovo->Enabled());
        }
        f.BtnNovoClick();
        Focus(primeiro);
        primeiro.SetText("99");
        segundo.SetText("98");
        const auto antes = Messages().Shown().size();
        Focus(segundo);
        ProcessEvents();
        std::vector<std::string> textos;
        for (auto i = antes; i < Messages().Shown().size(); ++i) textos.push_back(Messages().Shown()[i].text);
        EXPECT_EQ(textos, std::vector<std::string>{mensagem});
        EXPECT_EQ(f.ActiveControl(), &primeiro);
        f.BtnCancelar->Click();
    }
    platform::sys::TempFolder home{"mvreg"};
    db::testing::TempDatabase tdb;
};

}  // namespace backoffice::testing
