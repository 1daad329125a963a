#pragma once
// The form base: a top-level window that owns its controls.
//
// Close() runs OnCloseQuery (which may refuse), then OnClose with the
// action Hide (a handler may choose Free or None). Free deletes the form
// once the event loop runs again, so a form that frees itself must have
// been created with new and must not be held by anyone else.
// ShowModal returns when the form is closed: the ModalResult that was set,
// or mrCancel when it was closed another way (the close box, Close()).
// Setting ModalResult on a modal form closes it; a refused close sets it
// back to mrNone. Buttons with a ModalResult set it when clicked.

#include <platform/ui/component.h>

#include <functional>
#include <string>
#include <vector>

class QEventLoop;
class QVBoxLayout;

namespace platform::ui {

class MainMenu;

class Form : public Control {
public:
    explicit Form(Component* owner = nullptr);
    ~Form() override;

    std::string Caption() const;
    void SetCaption(std::string caption);
    ui::BorderStyle BorderStyle() const { return border_; }
    void SetBorderStyle(ui::BorderStyle b);
    ui::Position Position() const { return position_; }
    void SetPosition(ui::Position p) { position_ = p; }
    ui::WindowState WindowState() const { return windowState_; }
    void SetWindowState(ui::WindowState s);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);
    void SetMenu(MainMenu* menu);
    // Kept above the other windows (a notice); BringToFront raises it now.
    void SetStayOnTop(bool on);
    // Off: the window has no task-bar button (the window system's skip-taskbar
    // state); off for every window while the application's is.
    bool ShowInTaskBar() const;
    void SetShowInTaskBar(bool on);
    void BringToFront();
    // To the front and the active window (a window shown and closed over it took the activation).
    void Activate();

    // Runs OnCreate once; Show and ShowModal call it when a form has not.
    // A form built in its constructor calls it at the end to behave like a
    // designed form.
    void DoCreate();
    void Show();
    int ShowModal();
    void Close();
    void Release();  // frees the form once the event loop runs again
    bool Showing() const;
    bool Modal() const { return loop_ != nullptr; }

    ui::ModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(ui::ModalResult r);

    // The focused control of this form (nullptr when none).
    Control* ActiveControl() const;
    void SetActiveControl(Control* c);
    // Moves the focus to the next (or previous) focusable control in tab
    // order, wrapping around, as Enter does on the suite's forms.
    void SelectNext(Control* current, bool forward = true, bool checkTabStop = true);
    // Every control on the form in tab order, depth first.
    std::vector<Control*> TabList() const;

    NotifyEvent OnCreate, OnShow, OnActivate, OnDeactivate, OnDestroy, OnResize;
    CloseQueryEvent OnCloseQuery;
    CloseEvent OnClose;

    // For Application::Run: called after the form closed (hidden or freed).
    void SetOnClosed(std::function<void()> f) { onClosed_ = std::move(f); }
    void UpdateTabChain();
    // Enter on a default button, Esc on a cancel button; true when one was pressed.
    bool DialogKey(char32_t ch, Control* focused);
    // Alt+letter: presses the button whose caption marks that letter with '&'.
    bool Accelerator(Word key);
    // A letter two captions mark: by default it presses the first button in tab
    // order; on, each press only moves the focus to the next of them, from the
    // focused one (as the toolkit does for shared mnemonics).
    bool SharedLettersCycle() const { return sharedLettersCycle_; }
    void SetSharedLettersCycle(bool on) { sharedLettersCycle_ = on; }
    // The focus to the next button marking `key` after the focused control; true when one took it.
    bool AcceleratorFocusNext(Word key);

protected:
    QWidget* ClientWidget() const override;
    virtual bool CloseQuery();  // fires OnCloseQuery

private:
    friend class detail::ControlFilter;
    bool CloseRequested();  // the close event: query, OnClose, hide or free
    void PlaceOnShow();
    void FocusFirst();
    void ApplyTaskBar();

    QWidget* client_;
    QVBoxLayout* layout_;
    ui::BorderStyle border_ = ui::BorderStyle::Sizeable;
    ui::Position position_ = ui::Position::Designed;
    ui::WindowState windowState_ = ui::WindowState::Normal;
    bool keyPreview_ = false;
    bool sharedLettersCycle_ = false;
    bool taskBar_ = true;
    bool created_ = false;
    bool closing_ = false;
    bool freeing_ = false;
    ui::ModalResult modalResult_ = mrNone;
    QEventLoop* loop_ = nullptr;
    std::function<void()> onClosed_;
};

}  // namespace platform::ui
