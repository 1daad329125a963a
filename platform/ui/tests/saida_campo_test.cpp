// How a field is left: the next-field keys tell apart from a click or a
// program's move, a control's own drop-down leaves nothing, and a lone CR
// in a label or message breaks the line as Windows draws it.
#include <platform/ui/form.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

namespace platform::ui::testing {
namespace {

class SaidaCampoTest : public UiTest {};

TEST_F(SaidaCampoTest, OnlyTheNextFieldKeysLeaveByKeyboard) {
    Form f;
    auto* a = new Edit(&f);
    auto* lista = new ComboBox(&f);
    lista->SetStyle(ComboStyle::DropDownList);
    lista->Items().Assign({"DINHEIRO", "CHEQUE"});
    auto* b = new Edit(&f);
    a->SetBounds(8, 8, 120, 22);
    lista->SetBounds(8, 40, 120, 22);
    b->SetBounds(8, 72, 120, 22);
    std::vector<std::string> saidas;
    int entradas = 0;
    lista->OnEnter = [&](Component&) { ++entradas; };
    lista->OnExit = [&](Component&) { saidas.push_back(Control::LeavingByKeyboard() ? "teclado" : "outro"); };
    f.Show();

    Focus(*lista);
    ASSERT_EQ(entradas, 1);
    // Its own list opened and an item picked: the field was never left.
    auto* combo = static_cast<QComboBox*>(lista->Widget());
    combo->showPopup();
    ProcessEvents();
    combo->view()->setCurrentIndex(combo->model()->index(1, 0));
    combo->setCurrentIndex(1);
    combo->hidePopup();
    ProcessEvents();
    EXPECT_TRUE(saidas.empty());
    EXPECT_EQ(entradas, 1);
    EXPECT_EQ(lista->Text(), "CHEQUE");

    PressKey(VK_TAB);  // Tab
    EXPECT_EQ(f.ActiveControl(), b);
    Focus(*lista);
    PressKey(VK_TAB, ShiftState{ssShift});  // Shift+Tab
    Focus(*lista);
    f.SelectNext(lista);  // Enter moving on
    Focus(*lista);
    a->SetFocus();  // a program's move
    ProcessEvents();
    EXPECT_EQ(saidas, (std::vector<std::string>{"teclado", "teclado", "teclado", "outro"}));
    EXPECT_FALSE(Control::LeavingByKeyboard());
}

TEST_F(SaidaCampoTest, ALoneCarriageReturnBreaksTheLine) {
    Form f;
    auto* l = new Label(&f);
    for (auto [texto, desenhado] : {std::pair{"Erro ao Gravar\rVerifique", "Erro ao Gravar\nVerifique"},
                                    {"Uma\r\nDuas", "Uma\r\nDuas"},
                                    {"Fim\r", "Fim\n"}}) {
        l->SetCaption(texto);
        EXPECT_EQ(l->Caption(), texto);
        EXPECT_EQ(static_cast<QLabel*>(l->Widget())->text().toStdString(), desenhado);
    }
    // The message box of the platform, not the scripted one of the tests.
    SetMessageService(nullptr);
    std::string lido;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                lido = box->text().toStdString();
                box->done(0);
            }
    });
    ShowMessage("Erro ao Gravar o Centro de Custo\rVerifique se a conta já está cadastrado");
    EXPECT_EQ(lido, "Erro ao Gravar o Centro de Custo\nVerifique se a conta já está cadastrado");
}

}  // namespace
}  // namespace platform::ui::testing
