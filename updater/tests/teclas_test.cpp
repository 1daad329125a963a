// The updater window's clicks and the end of its run, on the window the
// program opens with its arguments: the two expandable panels, and under
// "AUTO" the window closing a second after a run without errors.
#include "updater/status_form.h"
#include "updater/tests/estacao.h"

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using updater::TfrmStatusAtualizar;

class TeclasAtualizador : public ui::testing::UiTest, public updater::testing::EstacaoDeTeste {
protected:
    // The window as main.cpp makes it with these arguments; the run starts as it shows.
    ui::testing::AbreJanela Janela(std::vector<std::string> args, bool aguardaFim) {
        return [this, args, aguardaFim](const std::function<void(ui::Form&)>& naJanela) {
            TfrmStatusAtualizar f(nullptr, updater::ConfigAtualizacao::Le(pasta_.Path()), args);
            f.Show();
            if (aguardaFim) {
                ASSERT_TRUE(WaitUntil([&] { return f.Terminou(); }, 60000));
            }
            naJanela(f);
            WaitUntil([&] { return f.Terminou(); }, 60000);
        };
    }
    static TfrmStatusAtualizar& J(ui::Form& f) { return dynamic_cast<TfrmStatusAtualizar&>(f); }
};

TEST_F(TeclasAtualizador, StatusWindow) {
    RodaTabela(
        {
            // "Mostra Script" opens the script panel (its two lists stay hidden) and turns into "Esconder Script".
            {"atualizador", "", "", Efeito::Valor, "Esconder Script", "BtnExpandPanel2", 0, {},
             [](ui::Form& f) { return J(f).cxScript->Visible() ? "the script list shown" : ""; }, "Mostra Script"},
            {"atualizador", "", "", Efeito::Valor, "Mostra Script", "BtnExpandPanel2", 0, {}, {},
             "Mostra Script ; Esconder Script"},
            // The window takes no keys: Esc neither closes it nor stops the run.
            {"atualizador", "", "{Esc}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 WaitUntil([] { return false; }, 300);
                 return f.Showing() ? "" : "Esc closed the window";
             }},
            // Its close box closes it.
            {"atualizador", "", "", Efeito::Fecha, "", {}, 0, [](ui::Form& f) { CloseBox(f); }},
            // "Esconder Log" closes the log panel: both logs hidden, "Mostrar Log" again.
            {"atualizador", "", "", Efeito::Valor, "Mostrar Log", "BtnExpandPanel1", 0, {},
             [](ui::Form& f) { return J(f).cxBox->Visible() || J(f).cxBox2->Visible() ? "a log still shown" : ""; },
             "Esconder Log"},
            {"atualizador", "", "", Efeito::Valor, "Esconder Log", "BtnExpandPanel1", 0, {},
             [](ui::Form& f) { return J(f).cxBox->Visible() && J(f).cxBox2->Visible() ? "" : "the logs not shown"; },
             "Esconder Log ; Mostrar Log"},
        },
        Janela({}, false));
    // A run without errors: under "AUTO" the window closes one second later; any other argument keeps it.
    RodaTabela({{"atualizador AUTO", "", "", Efeito::Confere, "", {}, 0, {},
                 [](ui::Form& f) -> std::string {
                     if (J(f).Erro) return "the run failed";
                     return WaitUntil([&] { return !f.Showing(); }, 3000) ? "" : "the window still open";
                 }}},
               Janela({"AUTO"}, true));
    RodaTabela({{"atualizador auto", "", "", Efeito::Confere, "", {}, 0, {},
                 [](ui::Form& f) {
                     WaitUntil([] { return false; }, 1500);
                     return f.Showing() ? "" : "the window closed";
                 }}},
               Janela({"auto"}, true));
}

}  // namespace
