/*
 * Runs the company selection form modally on a temporary database and checks both ways out: OK,
 * which stores the chosen company in the session, and BtnSair, which terminates the application.
 */
#include "pos/forms/sel_emp.h"

#include "pos/core/dm.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

namespace pos {
namespace {

namespace ui = platform::ui;

// The demo database: user 1 linked to company 1.
class EscolhaEmpresa : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dm.Conecta(tdb.Settings());
        dm.sessao.CodUsu = 1;
        // Starts at zero so that a later 1 can only come from the form.
        dm.sessao.CodEmp = 0;
    }
    // Declared before dm, so it is destroyed after it and the database outlives its user.
    db::testing::TempDatabase tdb;
    TDM dm;
};

TEST_F(EscolhaEmpresa, OkEscolheAEmpresaEFechar) {
    TFrmSelEmp f(nullptr, dm);
    // Registered before ShowModal, which returns only once the form has closed.
    OnNextModal([](ui::Form& form) {
        auto& s = dynamic_cast<TFrmSelEmp&>(form);
        EXPECT_EQ(s.DBGrid1->RowCount(), 1);
        EXPECT_TRUE(s.BtnOk->Enabled());
        // The close box before a choice keeps the window open.
        CloseBox(s);
        EXPECT_TRUE(s.Showing());
        s.BtnOk->Click();
    });
    f.ShowModal();
    EXPECT_EQ(dm.sessao.CodEmp, 1);
    EXPECT_FALSE(dm.sessao.RazaoEmp.empty());
    EXPECT_FALSE(ui::Application::Terminated());
}

TEST_F(EscolhaEmpresa, SemEmpresasSoSairQueEncerra) {
    // No company is linked to this user, so the grid is empty and OK stays disabled.
    dm.sessao.CodUsu = 77;
    TFrmSelEmp f(nullptr, dm);
    OnNextModal([](ui::Form& form) {
        auto& s = dynamic_cast<TFrmSelEmp&>(form);
        EXPECT_EQ(s.DBGrid1->RowCount(), 0);
        EXPECT_FALSE(s.BtnOk->Enabled());
        CloseBox(s);
        EXPECT_TRUE(s.Showing());
        s.BtnSair->Click();
    });
    f.ShowModal();
    EXPECT_EQ(dm.sessao.CodEmp, 0);
    EXPECT_TRUE(ui::Application::Terminated());
}

}  // namespace
}  // namespace pos
