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

}  // namespace
