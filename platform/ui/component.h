#pragma once
// Components own the components created with them (a form owns its
// controls) and free them when they go, newest first. Controls wrap one
// widget each and give it the properties and events the forms use.

#include <platform/ui/types.h>

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

class QWidget;

namespace platform::ui {

class Form;
class PopupMenu;
namespace detail { class ControlFilter; }

class Component {
public:
    explicit Component(Component* owner);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Component* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // The owned components in creation order, for forms that visit them.
    std::size_t ComponentCount() const { return components_.size(); }
    Component* Components(std::size_t i) const { return components_.at(i); }
    void DestroyComponents();

private:
    Component* owner_;
    std::string name_;
    int tag_ = 0;
    std::vector<Component*> components_;
};

// A visible control. Events fired by the user run inside a guard that sends
// an escaping exception to Application::HandleException; the same events
// fired from code (Click(), SetText()) let exceptions reach the caller.
class Control : public Component {
public:
    ~Control() override;

    QWidget* Widget() const;  // for the layer itself and for tests

    Control* Parent() const { return parent_; }
    void SetParent(Control* parent);
    Form* ParentForm() const;

    bool Enabled() const;
    void SetEnabled(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    virtual void SetBounds(int left, int top, int width, int height);
    ui::Align Align() const { return align_; }
    void SetAlign(ui::Align a);

    TColor Color() const { return color_; }
    void SetColor(TColor c);
    const ui::Font& Font() const { return font_; }
    void SetFont(const ui::Font& f);
    // True once SetFont was called: the control no longer follows the look's font.
    bool HasOwnFont() const { return fontSet_; }
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint);
    void SetShowHint(bool on) { showHint_ = on; }
    bool ShowHint() const { return showHint_; }

    // Position among the parent's controls for Tab and Enter (0 = first).
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on);

    bool Focused() const;
    bool CanFocus() const;   // visible and enabled up to the form
    void SetFocus();
    // The focus as the next-field keys give it (Enter moving on): the control
    // left counts as left by the keyboard.
    void SetFocusAsNextField();
    // While OnExit runs: true when the control is left by the next-field keys
    // (Tab, Shift+Tab, Enter moving on), false for a click or a program's move.
    static bool LeavingByKeyboard();
    // While OnEnter / OnExit runs: true when the focus moves only because the
    // control's window was activated or deactivated (a box over it), not
    // from one control to another.
    static bool FocusByWindowChange();
    void SetPopupMenu(PopupMenu* menu) { popup_ = menu; }
    PopupMenu* GetPopupMenu() const { return popup_; }

    // Runs the click the way a mouse click would (handlers, then focus).
    virtual void Click();

    // The children placed on this control, in tab order.
    std::vector<Control*> Controls() const;

    NotifyEvent OnEnter, OnExit, OnClick, OnDblClick;

    // Fires an event from a Qt callback: exceptions go to the application.
    static void Guard(const std::function<void()>& f);
    static void HandleError(std::exception_ptr e);
    KeyEvent OnKeyDown, OnKeyUp;
    KeyPressEvent OnKeyPress;

protected:
    // A window (a form) is never placed on its owner.
    Control(Component* owner, QWidget* widget, bool window = false);

    // Override points, in the order the events fire; the defaults call the
    // event members. A derived control that changes how a step looks
    // overrides it and calls the base.
    virtual void DoEnter();
    virtual void DoExit();
    virtual void DoClick();
    virtual void DoKeyDown(Word& key, ShiftState shift);
    virtual void DoKeyPress(char32_t& key);
    // Applies CharCase and similar to a typed character.
    virtual void AdjustChar(char32_t&) {}
    // Whether a mouse release on the widget counts as a click (buttons use
    // their own signal).
    virtual bool ClicksOnMouseRelease() const { return true; }
    // Where this control's children go.
    virtual QWidget* ClientWidget() const;
    // Where the colour lands: the base (text) colour or the background.
    virtual bool ColorIsBase() const { return false; }
    void ApplyColor();
    void Realign();  // lays out children that have an Align


    friend class detail::ControlFilter;
    friend class Form;

private:
    void ChildAdded(Control* c);
    void ChildRemoved(Control* c);

    QWidget* widget_;
    detail::ControlFilter* filter_;
    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    bool visible_ = true;
    ui::Align align_ = ui::Align::None;
    TColor color_ = clBtnFace;
    ui::Font font_;
    bool fontSet_ = false;
    std::string hint_;
    bool showHint_ = true;
    int tabOrder_ = 0;
    bool tabStop_ = true;
    PopupMenu* popup_ = nullptr;
};

// Finds the control that wraps a widget (or one of its parents).
Control* ControlOf(QWidget* w);

}  // namespace platform::ui
