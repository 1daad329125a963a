#pragma once
// A GoogleTest fixture for forms: an offscreen application, scripted
// message boxes and modal forms, keys typed into the focused control,
// and a PNG of a form.

#include <platform/ui/application.h>
#include <platform/ui/component.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/form.h>
#include <platform/ui/messages.h>
#include <platform/ui/testing/tabela_teclas.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace platform::ui::testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boxes answered in order; unanswered questions fail the test and get
    // their default button.
    ScriptedMessages& Messages() { return messages_; }
    // The next form shown modally runs f (inside its modal loop); a modal
    // form with nothing queued fails the test and is cancelled.
    void OnNextModal(std::function<void(Form&)> f) {
        modal_.push_back(std::move(f));
        ++modalEmpurrados_;
    }
    // Forgets the steps queued for modal forms that did not come (an opener
    // that may show its window either way).
    void DropModalSteps() { modal_.clear(); }
    // The same, before the steps already queued: a modal form a step's own window opens
    // (a question in a dialog the step is answering) comes first.
    void OnNestedModal(std::function<void(Form&)> f) { modal_.push_front(std::move(f)); }
    // The next file dialogs answer these paths (nullopt = Cancel).
    void OnNextFileDialog(std::optional<std::string> path) { files_.push_back(std::move(path)); }

    // Keys go to the focused control of the active form, as typed.
    static void PressKey(Word key, ShiftState shift = {});
    static void Type(const std::string& text);  // each character as a key
    static void Focus(Control& c);
    static void CloseBox(Form& f);  // the window's close box
    // A window a test left open (an opener after the window it opened) closed as a row's
    // window is: a modal one cancelled, what its closing asks answered by default.
    void CloseLeftOpen(Form& f);
    // A click of the mouse on a grid's row as a desktop delivers it: the window made active,
    // the focus given to the grid, then press and release on the row with the keys held.
    static void ClickRow(DBGrid& grid, int row, ShiftState shift = {});
    // A double click on the row, as the mouse gives it after its first click.
    static void DoubleClickRow(DBGrid& grid, int row);
    static void Fire(Timer& t) { t.Fire(); }
    static void ProcessEvents();
    // Runs events until pred holds or ms pass; returns pred().
    static bool WaitUntil(const std::function<bool()>& pred, int ms = 2000);
    // Renders the form (shown or not) to a PNG file.
    static void SavePng(Form& f, const std::string& path);
    // The pixels the screen shows of a shown form (offscreen: its backing
    // store) once the pending updates are painted; with `repinta`, after the
    // whole window is painted again. The two equal: the partial updates left
    // nothing stale on the screen.
    static std::string ScreenPixels(Form& f, bool repinta = false);

    // One row of a window's key table (tabela_teclas.h) on the window shown:
    // the focus, the keys (as SendKeys types them), the effect; a failure names
    // the row, the focus found, the boxes shown and the screen's text.
    void RodaLinha(Form& janela, const LinhaTecla& linha);
    // Every row, each on a window `abre` opens afresh; a modal window left open
    // by a row is cancelled, a modeless one closed.
    void RodaTabela(const std::vector<LinhaTecla>& linhas, const AbreJanela& abre);
    // The same, a window left open by a row first handed to `desfaz` (what
    // must be undone before it may close: an open sale, a record in edit).
    void RodaTabela(const std::vector<LinhaTecla>& linhas, const AbreJanela& abre,
                    const std::function<void(Form&)>& desfaz);
    // The modal steps queued and not yet taken; a row's own step its keys did
    // not take is dropped with DescartaModaisAlem(count before the row).
    std::size_t ModaisNaFila() const { return modal_.size(); }
    void DescartaModaisAlem(std::size_t n) {
        while (modal_.size() > n) modal_.pop_back();
    }
    // A program's own message window (a modal form of its own, not the
    // platform's box): given a modal form, its text when it is one, answered
    // with `resposta` (0, IDYES, IDOK: its yes or OK button; otherwise the
    // other one); nullopt for any other form. The rows' Mensagem checks these
    // boxes too; a row that neither expects a box nor gives an answer fails
    // when one shows.
    using CaixaDoPrograma = std::function<std::optional<std::string>(Form&, int resposta)>;
    void CaixasDoPrograma(CaixaDoPrograma reconhece) { caixa_ = std::move(reconhece); }

private:
    ScriptedMessages messages_;
    std::deque<std::function<void(Form&)>> modal_;
    std::deque<std::optional<std::string>> files_;
    CaixaDoPrograma caixa_;
    std::function<bool(Form&)> naLinha_;  // a row's own boxes, before the queued steps
    std::size_t modalEmpurrados_ = 0;     // steps OnNextModal queued, for a row to find its own
};

}  // namespace platform::ui::testing
