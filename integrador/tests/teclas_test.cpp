// The integrator window's keys and clicks, pressed on the window its own
// start opens: the close box and the menu of "Abrir Integrador" / "Sair".
#include "integrador/integra_form.h"
#include "integrador/processos.h"
#include "integrador/programa.h"
#include "integrador/tests/estacao.h"

#include <platform/ui/application.h>
#include <platform/ui/menus.h>
#include <platform/ui/testing/uitest.h>
#include <platform/ui/tray.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;

class TeclasIntegrador : public ui::testing::UiTest, public integrador::testing::EstacaoDeTeste {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", pasta_.Path().c_str(), 1);
        ::setenv("MV_DATA", (pasta_.Path() + "dados/").c_str(), 1);
        base_.Db().Close();
    }
    void TearDown() override {
        if (integrador::ContaProcessos(Monitor()) > 0) integrador::EncerraProcesso(Monitor(), 10);
        ::unsetenv("MV_HOME");
        ::unsetenv("MV_DATA");
        ui::detail::ResetTerminated();
        UiTest::TearDown();
    }
    // The program started afresh for each row, its window shown as the shell shows it.
    ui::testing::AbreJanela Janela() {
        return [this](const std::function<void(ui::Form&)>& naJanela) {
            ui::detail::ResetTerminated();
            integrador::Integrador programa;
            ASSERT_FALSE(programa.Start({}).has_value());
            ui::Form& f = programa.MainWindow();
            fechou_ = false;
            auto antes = f.OnClose;
            f.OnClose = [this, antes](ui::Component& c, ui::CloseAction& a) {
                if (antes) antes(c, a);
                fechou_ = a != ui::CloseAction::None;
            };
            f.Show();
            naJanela(f);
            programa.Stop();
        };
    }
    bool fechou_ = false;
};

TEST_F(TeclasIntegrador, MainWindow) {
    const bool bandeja = ui::TrayIcon::Available();
    RodaTabela(
        {
            // The close box hides the window into the notification area; without one it ends the program.
            {"integrador", "", "", Efeito::Fecha, "", {}, 0, [](ui::Form& f) { CloseBox(f); },
             [this, bandeja](ui::Form&) -> std::string {
                 if (bandeja) return fechou_ ? "the program closed: it only hides" : "";
                 return fechou_ ? "" : "only hidden where nothing could show it again";
             }},
            // The window's menu: "Sair" ends the program.
            {"integrador", "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form&) { return ui::Application::Terminated() ? "" : "the program not ended"; },
             "dir frmIntegra ; Sair"},
            // "Abrir Integrador" shows the window: from its menu, and, hidden, from the icon's menu (the same
            // menu; there is no icon to click offscreen).
            {"integrador", "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) { return f.Showing() ? "" : "the window not shown"; }, "dir frmIntegra ; Abrir Integrador"},
            {"integrador", "", "", Efeito::Confere, "", {}, 0, [](ui::Form& f) { f.Hide(); },
             [](ui::Form& f) { return f.Showing() ? "" : "the window not shown"; },
             [](ui::Form& f) { dynamic_cast<integrador::TfrmIntegra&>(f).A1->Click(); }},
        },
        Janela());
}

}  // namespace
