/*
 * Drives whole forms with simulated keys, clicks, dialog answers and event processing, then
 * compares what the controls show with what the handlers recorded. Many tests build SampleForm,
 * whose handlers append to its log, so the exact order of focus, key and close events can be
 * checked as one list. A form is shown and a control focused before keys are sent to it. Answers
 * to modal windows and file dialogs are queued before the call that opens them, because that call
 * returns only once it is answered. Where a result arrives through the event loop, ProcessEvents
 * runs before the check.
 */
#include "sample_form.h"

#include <platform/ui/detail/qt.h>
#include <platform/ui/testing/uitest.h>

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace platform::ui::testing {
namespace {

using ::testing::ElementsAre;

class FormTest : public UiTest {};

TEST_F(FormTest, KeysOnlyDriveTheFormAndHandlersRunInOrder) {
    SampleForm f;
    f.Show();
    Focus(*f.EdtNome);
    Type("joão");
    EXPECT_EQ(f.EdtNome->Text(), "JOÃO");  // upper case applies to typed accents too
    // F2 passes the form's preview unchanged and is logged by the edit, while F5 is logged and
    // zeroed by the form itself.
    PressKey(VK_F2);
    PressKey(VK_F5);
    // Enter reaches the form's key-press handler as character 13, which swallows it and selects
    // the next control; "exit EdtNome" and "enter EdtCPF" come from that move.
    PressKey(VK_RETURN);
    EXPECT_TRUE(f.EdtCPF->Focused());
    Type("12345678901");
    EXPECT_EQ(f.EdtCPF->Text(), "12345678901");
    EXPECT_EQ(f.EdtCPF->EditText(), "123.456.789-01");
    // The handler logs "Esc" before it calls Close, so that entry precedes "closequery" and
    // "close".
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(f.Showing());
    EXPECT_THAT(f.log, ElementsAre("enter EdtNome", "F2 EdtNome", "F5", "exit EdtNome", "enter EdtCPF", "Esc",
                                   "closequery", "close"));
}

// A key's release reaches the previewing form, then the focused control; a
// key the form zeroes stops there.
TEST_F(FormTest, KeyUpReachesTheFormThenTheControl) {
    SampleForm f;
    f.Show();
    std::vector<std::string> vistos;
    f.OnKeyUp = [&](Component&, Word& k, ShiftState) {
        vistos.push_back("form " + std::to_string(k));
        // k is a reference, so the zero written here is what stops the key: F9 leaves one entry
        // and Down leaves two.
        if (k == VK_F9) k = 0;
    };
    f.EdtNome->OnKeyUp = [&](Component&, Word& k, ShiftState) { vistos.push_back("edit " + std::to_string(k)); };
    Focus(*f.EdtNome);
    PressKey(VK_DOWN);
    PressKey(VK_F9);
    EXPECT_THAT(vistos, ElementsAre("form " + std::to_string(VK_DOWN), "edit " + std::to_string(VK_DOWN),
                                    "form " + std::to_string(VK_F9)));
}

// A fixed border takes its size when shown; a new client size afterwards
// (a line added below) still reaches the window, both ways.
TEST_F(FormTest, AFixedBorderFormShownTakesANewClientSize) {
    for (BorderStyle b : {BorderStyle::Single, BorderStyle::Dialog, BorderStyle::Sizeable}) {
        Form f;
        f.SetBorderStyle(b);
        f.SetClientSize(300, 60);
        f.Show();
        ProcessEvents();
        // Read once the events have settled. The checks compare differences so that no frame size
        // is assumed: a client height going from 60 to 100 must add 40, and going back must
        // restore this value.
        const int antes = f.Height();
        f.SetClientSize(300, 100);
        ProcessEvents();
        EXPECT_EQ(f.ClientHeight(), 100);
        EXPECT_EQ(f.Height(), antes + 40) << static_cast<int>(b);
        f.SetClientSize(300, 60);
        ProcessEvents();
        EXPECT_EQ(f.Height(), antes) << static_cast<int>(b);
    }
}

TEST_F(FormTest, CloseQueryCanRefuse) {
    SampleForm f;
    // OnCloseQuery copies this flag into its answer at each attempt, so flipping it between two
    // Close calls turns a refusal into a close.
    f.allowClose = false;
    f.Show();
    f.Close();
    ProcessEvents();
    EXPECT_TRUE(f.Showing());
    f.allowClose = true;
    f.Close();
    EXPECT_FALSE(f.Showing());
}

TEST_F(FormTest, ShowModalReturnsOkFromTheButtonAndCancelFromTheCloseBox) {
    SampleForm f;
    // Queued first because ShowModal blocks; the button's own modal result, mrOk, then becomes the
    // return value.
    OnNextModal([](Form& m) { static_cast<SampleForm&>(m).BtnOK->Click(); });
    EXPECT_EQ(f.ShowModal(), mrOk);
    OnNextModal([](Form& m) { CloseBox(m); });
    EXPECT_EQ(f.ShowModal(), mrCancel);
    // A refused close keeps the form up and the result back at mrNone.
    f.allowClose = false;
    OnNextModal([&](Form& m) {
        // Setting a result asks the form to close. The query refuses, so the result must fall back
        // to mrNone or the modal loop would still hold a stale mrOk.
        m.SetModalResult(mrOk);
        ProcessEvents();
        EXPECT_EQ(m.ModalResult(), mrNone);
        EXPECT_TRUE(m.Showing());
        f.allowClose = true;
        // Closing is allowed again just above, so this click can end the loop and let ShowModal
        // return.
        static_cast<SampleForm&>(m).BtnCancelar->Click();
    });
    EXPECT_EQ(f.ShowModal(), mrCancel);
}

TEST_F(FormTest, ComponentsAreVisitedInCreationOrder) {
    SampleForm f;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < f.ComponentCount(); ++i)
        if (!f.Components(i)->Name().empty()) names.push_back(f.Components(i)->Name());
    EXPECT_THAT(names, ElementsAre("EdtNome", "EdtCPF", "EdtValor"));
    // The cast picks out the edits by type. EdtNome turns "x" into "X", while the currency edit
    // fails the cast and keeps its initial "0,00".
    for (std::size_t i = 0; i < f.ComponentCount(); ++i)
        if (auto* e = dynamic_cast<Edit*>(f.Components(i))) e->SetText("x");
    EXPECT_EQ(f.EdtNome->Text(), "X");
    EXPECT_EQ(f.EdtValor->Text(), "0,00");  // a currency edit is no plain edit
}

TEST_F(FormTest, KeyPressMayChangeOrSwallowTheCharacter) {
    SampleForm f;
    f.Show();
    f.EdtValor->OnKeyPress = nullptr;
    // SampleForm starts the memo with a line of text, which would otherwise precede the typed
    // characters.
    f.MemObs->Clear();
    f.MemObs->OnKeyPress = [](Component&, char32_t& k) {
        if (k == U'a') k = U'á';
        if (k == U'x') k = 0;
    };
    Focus(*f.MemObs);
    Type("axb");
    EXPECT_EQ(f.MemObs->Text(), "áb");
    Focus(*f.EdtValor);
    f.EdtValor->SelectAll();
    // No handler is set on this field, so the control itself must drop the "x". Tab then leaves
    // the field before the value and the formatted text are read.
    Type("1234x,5");
    PressKey(VK_TAB);
    EXPECT_DOUBLE_EQ(f.EdtValor->Value(), 1234.5);
    EXPECT_EQ(f.EdtValor->Text(), "1.234,50");
}

TEST_F(FormTest, ShiftStateAndLettersReachKeyDown) {
    SampleForm f;
    std::vector<std::pair<Word, unsigned>> seen;
    // Replaces SampleForm's own handler, so no key is zeroed here and each one is recorded with
    // its shift bits.
    f.OnKeyDown = [&](Component&, Word& key, ShiftState s) { seen.push_back({key, s.bits}); };
    f.Show();
    Focus(*f.EdtNome);
    PressKey('P', ssCtrl);
    PressKey('N', ssAlt);
    PressKey(VK_F10);
    PressKey(VK_DOWN, ssShift);
    // Four presses must give exactly four entries: the modifiers add none of their own. Stopping
    // here also keeps the indexes below in range.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (std::pair<Word, unsigned>{'P', ssCtrl}));
    EXPECT_EQ(seen[1], (std::pair<Word, unsigned>{'N', ssAlt}));
    EXPECT_EQ(seen[2], (std::pair<Word, unsigned>{VK_F10, 0u}));
    EXPECT_EQ(seen[3], (std::pair<Word, unsigned>{VK_DOWN, ssShift}));
}

TEST_F(FormTest, ControlStateAndTimerAndMenu) {
    SampleForm f;
    f.Tmr->Fire();
    EXPECT_TRUE(f.log.empty());  // disabled
    f.Tmr->SetEnabled(true);
    Fire(*f.Tmr);
    f.MnuClientes->Click();
    f.MnuClientes->SetEnabled(false);
    // A disabled item ignores the click, which is why the log holds "menu" once.
    f.MnuClientes->Click();
    EXPECT_THAT(f.log, ElementsAre("timer", "menu"));
    f.CmbTipo->SetItemIndex(1);
    EXPECT_EQ(f.CmbTipo->Text(), "Jurídica");
    f.CmbTipo->SetItemIndex(-1);
    EXPECT_EQ(f.CmbTipo->ItemIndex(), -1);
    f.Rdg->SetItemIndex(1);
    EXPECT_EQ(f.Rdg->ItemIndex(), 1);
    f.Rdg->SetItemIndex(-1);
    EXPECT_EQ(f.Rdg->ItemIndex(), -1);
    f.EdtNome->SetColor(0xB0B0FF);
    EXPECT_EQ(f.EdtNome->Color(), 0xB0B0FFu);
    f.EdtNome->SetEnabled(false);
    f.EdtNome->Click();
    EXPECT_FALSE(f.EdtNome->CanFocus());
    EXPECT_EQ(f.SB->PanelText(1), "Empresa Ação Ltda");
    OnNextFileDialog(std::string("/tmp/nota.xml"));
    ASSERT_TRUE(f.Abrir->Execute());
    EXPECT_EQ(f.Abrir->FileName(), "/tmp/nota.xml");
}

// Without a task-bar button a window is still an ordinary top-level window:
// shown, switched while shown and shown again, it stays up and keeps its state.
TEST_F(FormTest, AWindowWithoutATaskBarButtonStaysAnOrdinaryWindow) {
    // On an X display the window's state is read back as the window manager sees it.
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    Form f;
    EXPECT_TRUE(f.ShowInTaskBar());
    f.SetShowInTaskBar(false);
    f.Show();
    ProcessEvents();
    EXPECT_TRUE(f.Showing());
    EXPECT_FALSE(f.ShowInTaskBar());
    // The task-bar button must not be removed by turning the window into another Qt window type,
    // such as a tool window.
    EXPECT_EQ(f.Widget()->windowType(), Qt::Window);
    if (x11) {
        EXPECT_EQ(detail::SkipsTaskBar(f.Widget()), true);
    }
    // Switched both ways while visible: Qt hides a widget whose window flags are changed, so a
    // change made that way would fail the Showing check below.
    f.SetShowInTaskBar(true);
    f.SetShowInTaskBar(false);
    ProcessEvents();
    EXPECT_TRUE(f.Showing());
    f.Close();
    f.Show();
    ProcessEvents();
    EXPECT_TRUE(f.Showing());
    EXPECT_FALSE(f.ShowInTaskBar());
    f.Close();
    // Given its button back while hidden, it is shown with it.
    f.SetShowInTaskBar(true);
    f.Show();
    ProcessEvents();
    if (x11) {
        EXPECT_EQ(detail::SkipsTaskBar(f.Widget()), false);
    }
    f.Close();
    // The application's setting takes every window's button.
    Application::SetShowInTaskBar(false);
    // Created after the application-wide setting changed and given no setting of its own, yet it
    // must report no button.
    Form outra;
    EXPECT_FALSE(outra.ShowInTaskBar());
    outra.Show();
    ProcessEvents();
    if (x11) {
        EXPECT_EQ(detail::SkipsTaskBar(outra.Widget()), true);
    }
    outra.Close();
    // The setting is shared by the whole process, so it is put back for later tests. The checks
    // above use EXPECT, which does not return early and skip this line.
    Application::SetShowInTaskBar(true);
}

TEST_F(FormTest, MaskedEditsFollowTheSaveLiteralsFlag) {
    struct Case { const char* mask; const char* typed; const char* text; const char* shown; };
    // The date mask keeps its slashes in Text and the others drop their literals. The empty date
    // comes after a full one on the same control, so it also proves that the old digits are
    // cleared.
    const Case cases[] = {
        {kMaskCPF, "12345678901", "12345678901", "123.456.789-01"},
        {kMaskCNPJ, "12345678000199", "12345678000199", "12.345.678/0001-99"},
        {kMaskCEP, "01310100", "01310100", "01310-100"},
        {kMaskPhone, "1133334444", "1133334444", "(11)3333-4444"},
        {kMaskDate, "25122026", "25/12/2026", "25/12/2026"},
        {kMaskDate, "", "  /  /    ", "__/__/____"},
    };
    Form f;
    auto* e = new MaskEdit(&f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        e->SetEditMask(c.mask);
        e->SetText(c.typed);
        EXPECT_EQ(e->Text(), c.text);
        EXPECT_EQ(e->EditText(), c.shown);
    }
}

TEST_F(FormTest, FormFreesItselfOnCloseWithFree) {
    bool destroyed = false;
    // Allocated with new because CloseAction::Free makes the form delete itself; the test must not
    // touch f after the events are processed.
    auto* f = new Form;
    f->OnClose = [](Component&, CloseAction& a) { a = CloseAction::Free; };
    f->OnDestroy = [&](Component&) { destroyed = true; };
    f->Show();
    f->Close();
    // Destruction waits for the event loop, so the form still exists when Close returns.
    EXPECT_FALSE(destroyed);
    ProcessEvents();
    EXPECT_TRUE(destroyed);
}

TEST_F(FormTest, ExceptionInAHandlerShowsTheErrorBox) {
    SampleForm f;
    f.BtnOK->SetModalResult(mrNone);
    // Thrown while a key event is being delivered. Qt does not support exceptions passing through
    // its event handling, so it has to be caught around the handler and shown as a box.
    f.BtnOK->OnClick = [](Component&) { throw platform::sys::Exception("Erro ao Gravar"); };
    f.Show();
    Focus(*f.BtnOK);
    PressKey(VK_SPACE);
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Last().text, "Erro ao Gravar");
    EXPECT_EQ(Messages().Last().Icon(), MsgIcon::Error);
}

TEST_F(FormTest, PngShowsTheSampleForm) {
    SampleForm f;
    f.Show();
    ProcessEvents();
    const std::string dir = ::testing::TempDir();
    // The process id keeps test processes that share the temporary directory from writing the same
    // file.
    const std::string path = dir + "/sample-form-" + std::to_string(::getpid()) + ".png";
    SavePng(f, path);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 5000u);
    // Copied before the temporary file is removed; the variable names the target file, and an
    // existing one is replaced.
    if (const char* keep = std::getenv("MV_UI_PNG")) std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform::ui::testing
