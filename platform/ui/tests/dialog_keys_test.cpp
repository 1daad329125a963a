#include <platform/ui/automation.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/form.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>
#include <platform/ui/thread.h>

#include <atomic>
#include <stdexcept>

namespace platform::ui::testing {
namespace {

// A question box built like the suite's own dialog: Não first in tab
// order (cancel), Sim the default.
class QuestionForm : public Form {
public:
    int OP = 0;
    Label* Men = new Label(this);
    Button* Nao = new Button(this);
    Button* Sim = new Button(this);
    QuestionForm() {
        SetBorderStyle(BorderStyle::Dialog);
        SetPosition(Position::ScreenCenter);
        Men->SetCaption("Confirma a Exclusão?");
        Nao->SetCaption("&Não");
        Nao->SetCancel(true);
        Sim->SetCaption("&Sim");
        Sim->SetDefault(true);
        Nao->SetBounds(10, 60, 75, 25);
        Sim->SetBounds(95, 60, 75, 25);
        Nao->OnClick = [this](Component&) { OP = 0; Close(); };
        Sim->OnClick = [this](Component&) { OP = 1; Close(); };
        OnShow = [this](Component&) { Nao->SetFocus(); };
    }
};

class DialogKeysTest : public UiTest {};

TEST_F(DialogKeysTest, KeysPressTheButtons) {
    struct Case { const char* name; Word key; ShiftState shift; int op; };
    const Case cases[] = {
        {"Enter presses the focused Não", VK_RETURN, {}, 0},
        {"Esc presses the cancel button", VK_ESCAPE, {}, 0},
        {"Alt+S presses Sim by its caption", 'S', ssAlt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestionForm f;
        f.OP = -1;
        OnNextModal([&](Form& m) {
            Focus(*static_cast<QuestionForm&>(m).Nao);
            PressKey(c.key, c.shift);
        });
        f.ShowModal();
        EXPECT_EQ(f.OP, c.op);
    }
}

// Two captions marking one letter: the letter, typed as a keyboard gives it,
// presses the first of the two the window can reach in its tab order.
TEST_F(DialogKeysTest, ALetterTwoCaptionsShareIsTheFirstReachableButtons) {
    struct Case { const char* name; bool primeiraLigada; int primeira, segunda; };
    const Case cases[] = {
        {"both on: the first in tab order, once", true, 1, 0},
        {"the first off: the second", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        f.SetClientSize(300, 120);
        auto* edt = new Edit(&f);
        edt->SetBounds(10, 10, 100, 21);
        auto* dev = new Button(&f);
        dev->SetCaption("&Devolução");
        dev->SetBounds(10, 60, 100, 25);
        auto* dados = new Button(&f);
        dados->SetCaption("&Dados Venda");
        dados->SetBounds(120, 60, 100, 25);
        int vezesDev = 0, vezesDados = 0;
        dev->OnClick = [&](Component&) { ++vezesDev; };
        dados->OnClick = [&](Component&) { ++vezesDados; };
        dev->SetEnabled(c.primeiraLigada);
        f.Show();
        Focus(*edt);
        std::string why;
        ASSERT_TRUE(automation::SendKeys("{Alt+d}", &why)) << why;
        WaitUntil([&] { return vezesDev + vezesDados > 0; }, 1000);
        ProcessEvents();
        EXPECT_EQ(vezesDev, c.primeira);
        EXPECT_EQ(vezesDados, c.segunda);
        f.Close();
    }
}

// The same letter on a form that cycles shared letters: each press moves the
// focus to the next of the two (from the focused one), pressing neither; with
// one of them off the other's letter is its own and presses it.
TEST_F(DialogKeysTest, ASharedLetterOnACyclingFormOnlyMovesTheFocus) {
    struct Case { const char* name; bool primeiraLigada; const char* teclas; const char* foco; int vezes; };
    const Case cases[] = {
        {"once: the first", true, "{Alt+d}", "dev", 0},
        {"twice: the second", true, "{Alt+d}{Alt+d}", "dados", 0},
        {"three times: the first again", true, "{Alt+d}{Alt+d}{Alt+d}", "dev", 0},
        {"the first off: the second pressed, as a letter of its own", false, "{Alt+d}", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        f.SetSharedLettersCycle(true);
        f.SetClientSize(300, 120);
        auto* edt = new Edit(&f);
        edt->SetBounds(10, 10, 100, 21);
        auto* dev = new Button(&f);
        dev->SetName("dev");
        dev->SetCaption("&Devolução");
        dev->SetBounds(10, 60, 100, 25);
        auto* dados = new Button(&f);
        dados->SetName("dados");
        dados->SetCaption("&Dados Venda");
        dados->SetBounds(120, 60, 100, 25);
        int vezes = 0;
        dev->OnClick = [&](Component&) { ++vezes; };
        dados->OnClick = [&](Component&) { ++vezes; };
        dev->SetEnabled(c.primeiraLigada);
        f.Show();
        Focus(*edt);
        std::string why;
        ASSERT_TRUE(automation::SendKeys(c.teclas, &why)) << why;
        ProcessEvents();
        EXPECT_EQ(vezes, c.vezes);
        if (*c.foco) {
            EXPECT_EQ(std::string(c.foco), dev->Focused() ? "dev" : dados->Focused() ? "dados" : "neither");
        }
        f.Close();
    }
}

// No handler places the focus: the form opens on the first button in tab
// order that can take it, not on one hidden since the last showing.
TEST_F(DialogKeysTest, FormOpensOnTheFirstFocusableControl) {
    QuestionForm f;
    f.OnShow = nullptr;
    struct Case { const char* name; bool naoVisible; Word key; int op; bool closed; };
    const Case cases[] = {
        {"question: Enter without moving the focus answers Não", true, VK_RETURN, 0, true},
        {"info: Não hidden, Enter presses Sim", false, VK_RETURN, 1, true},
        {"info: Esc does not press a hidden cancel button", false, VK_ESCAPE, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.OP = -1;
        f.Nao->SetVisible(c.naoVisible);
        bool closed = true;
        OnNextModal([&](Form& m) {
            EXPECT_EQ(f.Nao->Focused(), c.naoVisible);
            EXPECT_EQ(f.Sim->Focused(), !c.naoVisible);
            PressKey(c.key);
            ProcessEvents();
            closed = !m.Showing();
            if (!closed) m.Close();
        });
        f.ShowModal();
        EXPECT_EQ(f.OP, c.op);
        EXPECT_EQ(closed, c.closed);
    }
}

TEST_F(DialogKeysTest, EnterOnAnEditPressesTheDefaultButton) {
    QuestionForm f;
    auto* edt = new Edit(&f);
    edt->SetBounds(10, 30, 100, 21);
    OnNextModal([&](Form&) {
        Focus(*edt);
        PressKey(VK_RETURN);
    });
    f.ShowModal();
    EXPECT_EQ(f.OP, 1);
}

// A radio group is a stop of the tab order as a classic one is: the next control after an
// edit, focused on its chosen option, the focus counted as the group's.
TEST_F(DialogKeysTest, ARadioGroupTakesTheFocusOnItsChosenOption) {
    Form f;
    auto* antes = new Edit(&f);
    antes->SetBounds(10, 10, 100, 21);
    auto* grupo = new RadioGroup(&f);
    grupo->SetParent(&f);
    grupo->SetBounds(10, 40, 200, 60);
    grupo->Items().Add("1 Emitente");
    grupo->Items().Add("2 Destinatário");
    grupo->SetItemIndex(1);
    auto* depois = new Edit(&f);
    depois->SetBounds(10, 110, 100, 21);
    f.Show();
    Focus(*antes);
    f.SelectNext(antes);
    ProcessEvents();
    EXPECT_TRUE(grupo->Focused());
    EXPECT_EQ(f.ActiveControl(), grupo);
    EXPECT_EQ(grupo->ItemIndex(), 1) << "focusing the group keeps its choice";
    f.SelectNext(grupo);
    ProcessEvents();
    EXPECT_TRUE(depois->Focused());
    f.Close();
}

// A window whose Enter moves to the next control (the form previewing its
// keys): Enter on a focused button still presses it, and only it; in an edit
// Enter moves on.
TEST_F(DialogKeysTest, EnterOnAFocusedButtonPressesItWhereEnterMovesOn) {
    Form f;
    f.SetKeyPreview(true);
    f.OnKeyPress = [&f](Component&, char32_t& k) {
        if (k != 13) return;
        k = 0;
        f.SelectNext(f.ActiveControl());
    };
    auto* edt = new Edit(&f);
    edt->SetBounds(10, 10, 100, 21);
    auto* sair = new Button(&f);
    sair->SetCaption("&Sair");
    sair->SetBounds(10, 40, 75, 25);
    auto* outro = new Button(&f);
    outro->SetCaption("&OK");
    outro->SetBounds(95, 40, 75, 25);
    int cliques = 0;
    sair->OnClick = [&](Component&) { ++cliques; };
    f.Show();
    Focus(*edt);
    PressKey(VK_RETURN);
    EXPECT_TRUE(sair->Focused());
    EXPECT_EQ(cliques, 0);
    PressKey(VK_RETURN);
    EXPECT_EQ(cliques, 1);
    EXPECT_TRUE(sair->Focused());
}

// Closing a window does not leave its focused control: its exit check does
// not run on the window going away (leaving it within the window does).
TEST_F(DialogKeysTest, ClosingAWindowDoesNotLeaveItsFocusedControl) {
    Form f;
    auto* a = new Edit(&f);
    a->SetBounds(10, 10, 100, 21);
    auto* b = new Edit(&f);
    b->SetBounds(10, 40, 100, 21);
    int saidas = 0;
    a->OnExit = [&](Component&) { ++saidas; };
    f.Show();
    Focus(*a);
    Focus(*b);
    EXPECT_EQ(saidas, 1);
    Focus(*a);
    CloseBox(f);
    EXPECT_FALSE(f.Showing());
    EXPECT_EQ(saidas, 1);
}

TEST_F(DialogKeysTest, WorkerResultsReachTheWindowThread) {
    Form f;
    auto* lbl = new Label(&f);
    std::atomic<bool> onWindowThread{false};
    bool ended = false;
    WorkerThread w([&](WorkerThread& self) {
        int sum = 0;
        for (int i = 1; i <= 100 && !self.Terminated(); ++i) sum += i;
        self.Synchronize([&] {
            onWindowThread = IsWindowThread();
            lbl->SetCaption("Total: " + std::to_string(sum));
        });
        self.Queue([&] { lbl->SetCaption(lbl->Caption() + " ok"); });
    });
    w.OnTerminate = [&] { ended = true; };
    w.Start();
    ASSERT_TRUE(WaitUntil([&] { return ended; }));
    w.WaitFor();
    EXPECT_TRUE(onWindowThread);
    EXPECT_EQ(lbl->Caption(), "Total: 5050 ok");
}

TEST_F(DialogKeysTest, WorkerFailureShowsTheErrorBox) {
    bool ended = false;
    WorkerThread w([](WorkerThread&) { throw std::runtime_error("Falha na consulta"); });
    w.OnTerminate = [&] { ended = true; };
    w.Start();
    ASSERT_TRUE(WaitUntil([&] { return ended; }));
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Last().text, "Falha na consulta");
}

TEST_F(DialogKeysTest, ShowMessageUsesTheApplicationTitle) {
    Application::SetTitle("Mirvanel");
    ShowMessage("Registro gravado");
    EXPECT_EQ(Messages().Last().title, "Mirvanel");
    EXPECT_EQ(Messages().Last().Buttons(), std::vector<int>{IDOK});
    Application::SetTitle("");
}

}  // namespace
}  // namespace platform::ui::testing
