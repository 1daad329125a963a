// The keys of the product windows (products, prices, promotions, scale and
// label files) pressed on the real windows, opened from their menu items.
#include "backoffice/tests/teclas_station.h"

#include <platform/ui/automation.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>


namespace {

using namespace backoffice;
using namespace backoffice::testing;
namespace ui = platform::ui;
namespace aut = platform::ui::automation;

class TeclasProdutos : public TeclasStation {};

// Cadastros > Produto > Promoção: an impossible date left by the mouse, then
// Esc with the date still wrong. Each box runs the events while it is up, as
// a box's own loop does (the window freed on closing went under the second
// box). The window closes; the program goes on and opens it again.
TEST_F(TeclasProdutos, PromocaoComDataInvalidaFechadaPorEsc) {
    Messages().onUnanswered = [](const ui::MessageRequest& r) {
        ProcessEvents();
        return r.DefaultButton();
    };
    bool fechada = false;
    DoMenu("C031")([&](Form& f) {
        QPointer<QWidget> viva(f.Widget());
        ASSERT_TRUE(aut::SendKeys("2702{Tab}"));
        ASSERT_TRUE(aut::Click("EdtInicio"));
        ASSERT_TRUE(aut::SendKeys("{Home}31022027"));
        ASSERT_TRUE(aut::Click("EdtPromocao"));
        ASSERT_FALSE(Messages().Shown().empty());
        EXPECT_EQ(Messages().Last().text, "Data Inválida");
        EXPECT_EQ(ui::testing::NomeDoFoco(), "EdtInicio");
        ASSERT_TRUE(aut::SendKeys("{Esc}"));
        ProcessEvents();
        fechada = !viva || !f.Showing();
        if (!fechada) Fecha(f);
    });
    EXPECT_TRUE(fechada);
    bool deNovo = false;
    DoMenu("C031")([&](Form& f) {
        deNovo = f.Showing();
        Fecha(f);
    });
    EXPECT_TRUE(deNovo);
}

// Utilitários > Atualiza Preços Programados: the marks are the rows the grid
// paints as chosen, the status bar counts them, and the update takes them
// alone. Rows by name: ÁGUA 2704, ARROZ 2701, REFRIGERANTE 2702.
TEST_F(TeclasProdutos, PrecosProgramados) {
    Sql("UPDATE PRODUTO SET PRECO_PROGRAMADO = 30 WHERE COD_PRO = 2701");
    Sql("UPDATE PRODUTO SET PRECO_PROGRAMADO = 5 WHERE COD_PRO = 2702");
    Sql("UPDATE PRODUTO SET PRECO_PROGRAMADO = 2.5 WHERE COD_PRO = 2704");
    auto grade = [](Form& f) -> ui::DBGrid& { return *dynamic_cast<ui::DBGrid*>(ui::testing::ControleDe(f, "DBGrid1")); };
    auto marcadas = [grade](std::vector<int> esperadas, std::string barra) {
        return [grade, esperadas, barra](Form& f) -> std::string {
            auto& g = grade(f);
            std::vector<int> pintadas;
            for (int i = 0; i < g.RowCount(); ++i)
                if (g.RowSelected(i)) pintadas.push_back(i);
            const std::string sb = dynamic_cast<ui::StatusBar*>(ui::testing::ControleDe(f, "SB"))->SimpleText();
            if (pintadas != esperadas) return "rows painted as marked: " + std::to_string(pintadas.size());
            if (sb != barra) return "status bar \"" + sb + "\"";
            return {};
        };
    };
    auto precos = [this](const char* esperado) {
        return [this, esperado](Form&) -> std::string {
            const std::string v = Um("SELECT LIST(COD_PRO || ':' || VALOR_PRO || '/' || PRECO_PROGRAMADO, ' ') FROM "
                                     "(SELECT * FROM PRODUTO WHERE COD_PRO IN (2701, 2702, 2704) ORDER BY COD_PRO)");
            return v == esperado ? std::string() : "prices " + v;
        };
    };
    RodaTabela(
        {
            // Space marks the current row, painted; a second Space unmarks it.
            {"Preços Programados", "DBGrid1", " ", Efeito::Confere, "", {}, 0, {}, marcadas({0}, "1 selecionado(s)")},
            {"Preços Programados", "DBGrid1", "  ", Efeito::Confere, "", {}, 0, {}, marcadas({}, "ESC p/ Sair")},
            // Down alone moves the cursor and clears the marks, as the grid shows.
            {"Preços Programados", "DBGrid1", " {Down}", Efeito::Confere, "", {}, 0, {}, marcadas({}, "ESC p/ Sair")},
            // "Selecionar &Tudo" marks every row.
            {"Preços Programados", "DBGrid1", "{Alt+T}", Efeito::Confere, "", {}, 0, {},
             marcadas({0, 1, 2}, "3 selecionado(s)")},
            // Nothing marked: the update says so, even with a row highlighted after a mark
            // that Down cleared (the row first marked is not updated).
            {"Preços Programados", "DBGrid1", "{Alt+A}", Efeito::Mensagem, "Nenhum produto Selecionado"},
            {"Preços Programados", "DBGrid1", " {Down}{Alt+A}", Efeito::Mensagem, "Nenhum produto Selecionado", {}, 0, {},
             precos("2701:27.90/30.00 2702:4.50/5.00 2704:2.00/2.50")},
            // Space on ÁGUA, Ctrl+Down to ARROZ, Space: both painted and counted; the update takes
            // those two; the list read again has no marks and no count.
            {"Preços Programados", "DBGrid1", " {Ctrl+Down} ", Efeito::Confere, "", {}, 0, {}, marcadas({0, 1}, "2 selecionado(s)")},
            {"Preços Programados", "DBGrid1", " {Ctrl+Down} {Alt+A}", Efeito::Mensagem, "Confirma a Atualização?", {}, ui::IDYES,
             {}, [=](Form& f) {
                 const std::string p = precos("2701:30.00/0.00 2702:4.50/5.00 2704:2.50/0.00")(f);
                 return p.empty() ? marcadas({}, "ESC p/ Sair")(f) : p;
             }},
            // Esc closes ("ESC p/ Sair").
            {"Preços Programados", "DBGrid1", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("P010"));
}

}  // namespace
