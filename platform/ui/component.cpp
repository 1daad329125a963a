/*
 * Builds a tree of owned components and lets the visual ones wrap a Qt widget, turning its events
 * into handler calls. Ownership decides who deletes whom, while the separate parent link decides
 * placement, tab order and focus. An event filter on the widget, and on its viewport if it
 * scrolls, sees events before Qt's own handling and runs the handlers under Guard. Focus changes
 * also go through a few file-wide flags, which tell an exit or enter handler how the focus moved.
 * A widget may die before its control, so the methods test widget_ for null.
 */
#include "platform/ui/component.h"

#include "platform/ui/application.h"
#include "platform/ui/detail/qt.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

#include <platform/sys/error.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QWidget>

#include <algorithm>

namespace platform::ui {

namespace {
// Both flags describe the focus change being handled at the moment: the filter sets them around
// DoEnter or DoExit and then restores the earlier values, so outside such a handler they read
// false.
bool leavingByKeyboard = false;
bool byWindowChange = false;
// True only while SetFocusAsNextField moves the focus, so that the control being left sees a
// keyboard exit although Qt reports another reason.
bool movingToNextField = false;
// The control whose own drop-down holds the focus: it is not left until the
// focus lands on another control.
Control* inItsPopup = nullptr;
}

namespace {
constexpr const char* kControlProperty = "mvControl";
}

// The owner keeps a raw pointer and deletes it later, so an owned component must live on the heap;
// deleting it earlier by hand is fine, since the destructor takes it off the list.
Component::Component(Component* owner) : owner_(owner) {
    if (owner_) owner_->components_.push_back(this);
}

Component::~Component() {
    DestroyComponents();
    if (owner_) {
        auto& v = owner_->components_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

// Each deleted component erases itself from components_ in its own destructor, which is what makes
// this loop end.
void Component::DestroyComponents() {
    // Newest first, so a control goes before the container it sits on.
    while (!components_.empty()) delete components_.back();
}

// Takes over the widget, which must not be null, and deletes it in the destructor. The property
// set here is what ControlOf later reads to get from a widget back to its control.
Control::Control(Component* owner, QWidget* widget, bool window)
    : Component(owner), widget_(widget), filter_(new detail::ControlFilter(*this)) {
    widget_->setProperty(kControlProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(this)));
    widget_->installEventFilter(filter_);
    if (QWidget* vp = detail::ViewportOf(widget_)) vp->installEventFilter(filter_);
    // Deleting a Qt parent deletes its child widgets too, so a control can outlive its widget;
    // clearing the pointer keeps the destructor from deleting it twice.
    QObject::connect(widget_, &QObject::destroyed, [this] { widget_ = nullptr; });
    // An owner that is itself a control also becomes the visual parent, except for windows, which
    // stay top-level and are merely owned.
    if (auto* parent = dynamic_cast<Control*>(owner); parent && !window) SetParent(parent);
}

Control::~Control() {
    if (inItsPopup == this) inItsPopup = nullptr;
    // Children may outlive this control, and their destructors would otherwise call ChildRemoved
    // on a dead parent.
    for (Control* c : std::vector<Control*>(children_)) c->parent_ = nullptr;
    if (parent_) parent_->ChildRemoved(this);
    if (widget_) {
        widget_->removeEventFilter(filter_);
        QWidget* w = widget_;
        widget_ = nullptr;
        // Disconnecting first keeps the widget's signals, including the destroyed one connected in
        // the constructor, from calling into a control that is half gone.
        w->disconnect();
        delete w;
    }
    delete filter_;
}

QWidget* Control::Widget() const { return widget_; }
QWidget* Control::ClientWidget() const { return widget_; }

void Control::SetParent(Control* parent) {
    if (parent == parent_) return;
    if (parent_) parent_->ChildRemoved(this);
    parent_ = parent;
    if (!widget_) return;
    // Qt moves a reparented widget to 0,0 and hides it, so the bounds are saved and put back, and
    // the wanted visibility is applied again once there is a parent.
    const QRect g = widget_->geometry();
    widget_->setParent(parent ? parent->ClientWidget() : nullptr);
    widget_->setGeometry(g);
    if (parent) {
        parent->ChildAdded(this);
        widget_->setVisible(visible_);
    }
}

// The newcomer goes last, and tabOrder_ equals its index in children_; ChildRemoved and
// SetTabOrder renumber to keep that true.
void Control::ChildAdded(Control* c) {
    c->tabOrder_ = static_cast<int>(children_.size());
    children_.push_back(c);
    if (c->align_ != ui::Align::None) Realign();
}

void Control::ChildRemoved(Control* c) {
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->tabOrder_ = static_cast<int>(i);
}

std::vector<Control*> Control::Controls() const { return children_; }

// The search starts at the control itself, so a form gets itself back; callers that must not treat
// a form as its own parent compare the result with the control.
Form* Control::ParentForm() const {
    for (const Control* c = this; c; c = c->parent_)
        if (auto* f = dynamic_cast<const Form*>(c)) return const_cast<Form*>(f);
    return nullptr;
}

bool Control::Enabled() const { return widget_ && widget_->isEnabled(); }
void Control::SetEnabled(bool on) { if (widget_) widget_->setEnabled(on); }

void Control::SetVisible(bool on) {
    visible_ = on;
    // Showing a control without a parent is only remembered in visible_, since Qt would open it as
    // a window of its own; SetParent applies it later. Hiding takes effect at once.
    if (widget_ && (parent_ || !on)) widget_->setVisible(on);
    if (parent_) parent_->Realign();
}

int Control::Left() const { return widget_ ? widget_->x() : 0; }
int Control::Top() const { return widget_ ? widget_->y() : 0; }
int Control::Width() const { return widget_ ? widget_->width() : 0; }
int Control::Height() const { return widget_ ? widget_->height() : 0; }

// Negative sizes become 0. For an aligned control the parent's Realign has the last word and may
// override the bounds just given.
void Control::SetBounds(int left, int top, int width, int height) {
    if (!widget_) return;
    widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
    Realign();
    if (parent_ && align_ != ui::Align::None) parent_->Realign();
}

void Control::SetAlign(ui::Align a) {
    align_ = a;
    if (parent_) parent_->Realign();
}

// The rectangle r is the space still free, and each placed control cuts its slice off it. In a
// 200x100 area, a Top of height 20 and a Bottom of height 10 leave rows 20 to 89; a Left of width
// 50 then gets 50x70, and the Client control the remaining 150x70 at 50,20.
void Control::Realign() {
    QWidget* client = ClientWidget();
    if (!client) return;
    QRect r = client->contentsRect();
    // Top and bottom first, then left and right, then the client one: the
    // order the Windows form library gives aligned controls.
    auto place = [&](ui::Align which) {
        // Controls with the same alignment stack in children_ order, the first one outermost, so
        // SetTabOrder can also change how they stack at the next Realign.
        for (Control* c : children_) {
            // Tests the control's own visible_ flag rather than Qt's isVisible, which is false for
            // everything on a form not yet shown.
            if (c->align_ != which || !c->visible_ || !c->widget_) continue;
            QWidget* w = c->widget_;
            switch (which) {
                case ui::Align::Top: w->setGeometry(r.left(), r.top(), r.width(), w->height()); r.setTop(r.top() + w->height()); break;
                // Qt's bottom() and right() are the last pixel inside the rectangle, hence the +
                // 1: with bottom 99 and height 10 the control starts at 90 and the free space ends
                // at 89.
                case ui::Align::Bottom: w->setGeometry(r.left(), r.bottom() - w->height() + 1, r.width(), w->height()); r.setBottom(r.bottom() - w->height()); break;
                case ui::Align::Left: w->setGeometry(r.left(), r.top(), w->width(), r.height()); r.setLeft(r.left() + w->width()); break;
                case ui::Align::Right: w->setGeometry(r.right() - w->width() + 1, r.top(), w->width(), r.height()); r.setRight(r.right() - w->width()); break;
                case ui::Align::Client: w->setGeometry(r); break;
                default: break;
            }
            // Called directly because Qt sends no resize event when the size is unchanged, and
            // delays it for a widget not yet shown.
            c->Realign();
        }
    };
    for (auto a : {ui::Align::Top, ui::Align::Bottom, ui::Align::Left, ui::Align::Right, ui::Align::Client}) place(a);
}

void Control::SetColor(TColor c) {
    color_ = c;
    ApplyColor();
}

void Control::ApplyColor() {
    if (!widget_) return;
    QPalette p = widget_->palette();
    const QColor q = detail::ToQColor(color_);
    // Controls that paint on the palette's base role take the colour there; the others fill their
    // own background, except with clBtnFace, where the parent's background shows through.
    if (ColorIsBase()) {
        p.setColor(QPalette::Base, q);
    } else {
        p.setColor(QPalette::Window, q);
        widget_->setAutoFillBackground(color_ != clBtnFace);
    }
    widget_->setPalette(p);
}

void Control::SetFont(const ui::Font& f) {
    font_ = f;
    fontSet_ = true;
    if (!widget_) return;
    // A control's inner parts (a panel's caption) follow its font: under the
    // look's style sheet Qt no longer passes it down to them by itself.
    std::vector<QWidget*> parts{widget_};
    // A label that is a control of its own carries its own property, so ControlOf returns that
    // control and its font is left alone.
    for (QLabel* w : widget_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (ControlOf(w) == this) parts.push_back(w);
    for (QWidget* w : parts) {
        w->setFont(detail::ToQFont(f));
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, detail::ToQColor(f.color));
        p.setColor(QPalette::Text, detail::ToQColor(f.color));
        w->setPalette(p);
    }
    // An auto-sized label grows with its font: a larger font never cuts its text.
    if (auto* l = dynamic_cast<Label*>(this)) l->FitFont();
}

void Control::SetHint(std::string hint) {
    hint_ = std::move(hint);
    if (widget_) {
        widget_->setToolTip(detail::Q(hint_));
        widget_->setStatusTip(detail::Q(hint_));  // for a bar showing the hints (ShowHintsIn)
    }
}

// Taking the control out before clamping makes the list's size the last valid position: with A B C
// D, moving A to 9 clamps to 3 and gives B C D A. Without a parent the number is just stored.
void Control::SetTabOrder(int order) {
    if (!parent_) { tabOrder_ = order; return; }
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    order = std::clamp(order, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + order, this);
    for (std::size_t i = 0; i < v.size(); ++i) v[i]->tabOrder_ = static_cast<int>(i);
    if (Form* f = ParentForm()) f->UpdateTabChain();
}

void Control::SetTabStop(bool on) {
    tabStop_ = on;
    // Turning the tab stop off still lets a click focus the control, and a widget that takes no
    // focus at all stays that way.
    if (widget_ && widget_->focusPolicy() != Qt::NoFocus)
        widget_->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

bool Control::Focused() const {
    if (!widget_) return false;
    // Asks the control's window rather than the application, so the answer stays true while
    // another window is active. Focus on an inner part of the widget counts as well.
    QWidget* f = widget_->window()->focusWidget();
    return f && ControlOf(f) == this;
}

bool Control::CanFocus() const {
    if (!widget_ || widget_->focusPolicy() == Qt::NoFocus) return false;
    // One disabled or hidden ancestor is enough to refuse. A window is exempt from the isHidden
    // test, so that test does not stop focus being set on a form before it is shown.
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_ || !c->widget_ || !c->widget_->isEnabled()) return false;
        else if (!c->widget_->isWindow() && c->widget_->isHidden()) return false;  // e.g. a page not shown
    return true;
}

void Control::SetFocus() {
    if (!CanFocus()) throw platform::sys::Exception("Cannot focus a disabled or invisible window");
    widget_->setFocus(Qt::OtherFocusReason);
}

void Control::SetFocusAsNextField() {
    if (!CanFocus()) throw platform::sys::Exception("Cannot focus a disabled or invisible window");
    // In an active window Qt delivers the focus-out event inside setFocus, so the flag needs to be
    // up only for this one call.
    movingToNextField = true;
    widget_->setFocus(Qt::OtherFocusReason);
    movingToNextField = false;
}

bool Control::LeavingByKeyboard() { return leavingByKeyboard; }
bool Control::FocusByWindowChange() { return byWindowChange; }

void Control::Click() {
    if (!Enabled()) return;
    DoClick();
}

void Control::DoEnter() { if (OnEnter) OnEnter(*this); }
void Control::DoExit() { if (OnExit) OnExit(*this); }
void Control::DoClick() { if (OnClick) OnClick(*this); }
void Control::DoKeyDown(Word& key, ShiftState shift) { if (OnKeyDown) OnKeyDown(*this, key, shift); }
void Control::DoKeyPress(char32_t& key) { if (OnKeyPress) OnKeyPress(*this, key); }

// Exceptions must not unwind through Qt's event loop. The rest of f is skipped after a throw, so
// results that callers capture keep their starting values, which therefore have to be the right
// answer for a failure.
void Control::Guard(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        Application::HandleException(std::current_exception());
    }
}

void Control::HandleError(std::exception_ptr e) { Application::HandleException(e); }

// Climbs from any inner Qt part to the nearest widget that carries a control's property; gives
// null when none does, or for a null widget.
Control* ControlOf(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(kControlProperty);
        if (v.isValid()) return reinterpret_cast<Control*>(v.value<quintptr>());
    }
    return nullptr;
}

namespace detail {

QWidget* ViewportOf(QWidget* w) {
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    return area ? area->viewport() : nullptr;
}

// Returning true stops the event before the widget sees it, false lets Qt go on with it. Handlers
// called here thus run before the widget has acted on the event.
bool ControlFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_.widget_) {
        if (event->type() == QEvent::Resize && watched == control_.ClientWidget()) control_.Realign();
        // A scroll area gets its mouse events on its viewport: a click there
        // (not the release that ends a double click) is the control's click.
        if (QWidget* vp = ViewportOf(control_.widget_); vp && watched == vp) {
            if (event->type() == QEvent::MouseButtonDblClick) {
                doubleOnViewport_ = true;
                if (control_.OnDblClick) Control::Guard([&] { control_.OnDblClick(control_); });
            } else if (event->type() == QEvent::MouseButtonRelease) {
                const auto* m = static_cast<QMouseEvent*>(event);
                // A double click arrives as press, release, double click, release: the first
                // release gives OnClick, the third event OnDblClick, and the last release only
                // clears the flag.
                if (doubleOnViewport_) doubleOnViewport_ = false;
                else if (m->button() == Qt::LeftButton && control_.OnClick && control_.Enabled() &&
                         vp->rect().contains(m->position().toPoint()))
                    Control::Guard([&] { control_.DoClick(); });
            }
        }
        return false;
    }
    switch (event->type()) {
        // A control's own drop-down or pop-up menu takes the focus for a
        // moment without the control being left or entered.
        case QEvent::FocusIn: {
            if (inItsPopup == &control_) {  // back from its own drop-down
                inItsPopup = nullptr;
                break;
            }
            if (Control* left = inItsPopup) {  // its drop-down closed by a click elsewhere
                inItsPopup = nullptr;
                // The exit held back when the drop-down opened runs now, before the new control's
                // DoEnter, so handlers still see exit first and enter second.
                Control::Guard([&] { left->DoExit(); });
            }
            // Saved and restored rather than simply cleared, because a handler may move the focus
            // itself and bring a nested focus event through here.
            const bool antes = byWindowChange;
            byWindowChange = static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
            Control::Guard([&] { control_.DoEnter(); });
            byWindowChange = antes;
            break;
        }
        case QEvent::FocusOut: {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            // Opening the drop-down only marks the control; DoExit waits until a FocusIn shows
            // whether the focus came back or went to another control.
            if (why == Qt::PopupFocusReason) inItsPopup = &control_;
            if (inItsPopup == &control_) break;
            // A window being closed is not left by its controls: their exit
            // checks would run (and show their boxes) on a form going away.
            if (QWidget* janela = control_.widget_->window(); janela && janela->isHidden()) break;
            const bool before = leavingByKeyboard, antes = byWindowChange;
            // Leaving with Tab, Shift+Tab or SetFocusAsNextField counts as by keyboard; a mouse
            // click on another control does not.
            leavingByKeyboard = why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || movingToNextField;
            byWindowChange = why == Qt::ActiveWindowFocusReason;
            Control::Guard([&] { control_.DoExit(); });
            leavingByKeyboard = before;
            byWindowChange = antes;
            break;
        }
        case QEvent::KeyPress:
            return Key(static_cast<QKeyEvent&>(*event));
        case QEvent::Shortcut: {
            // Two captions marking one letter: the letter presses the first
            // button the window can reach in its tab order, as a unique one
            // would, rather than only moving the focus between them.
            auto& se = static_cast<QShortcutEvent&>(*event);
            if (!se.isAmbiguous() || se.key().count() != 1) break;
            // For a letter, Qt's key code equals the virtual key code, 0x53 for S in both, so it
            // can be handed to the form as a Word.
            const int k = se.key()[0].key();
            Form* form = control_.ParentForm();
            if (!form || (k >= 'a' && k <= 'z')) break;
            bool pressed = false;
            Control::Guard([&] {
                pressed = form->SharedLettersCycle() ? form->AcceleratorFocusNext(static_cast<Word>(k))
                                                     : form->Accelerator(static_cast<Word>(k));
            });
            if (pressed) return true;
            break;
        }
        case QEvent::KeyRelease: {
            // Key-up as key-down: the previewing form first, then the focused control.
            auto& k = static_cast<QKeyEvent&>(*event);
            // An unused key travels up to the parent widgets, whose filters see it too; only the
            // control holding the focus may handle it.
            if (QWidget* fw = control_.widget_->window()->focusWidget(); fw && ControlOf(fw) != &control_) break;
            Word key = VirtualKey(k);
            if (!key) break;
            const ShiftState shift = Shift(k.modifiers());
            Form* form = control_.ParentForm();
            // When the form itself has the focus, leaving it out here keeps its OnKeyUp from
            // running twice. A form that zeroes the key also hides it from the control.
            const bool preview = form && form != &control_ && form->KeyPreview();
            bool swallowed = false;
            Control::Guard([&] {
                if (preview && form->OnKeyUp) form->OnKeyUp(*form, key, shift);
                if (key && control_.OnKeyUp) control_.OnKeyUp(control_, key, shift);
                swallowed = key == 0;
            });
            return swallowed;
        }
        case QEvent::MouseButtonRelease:
            // Releasing outside the control cancels the click. The focus moves only after the
            // handler, and CanFocus is asked then because the handler may have disabled or hidden
            // the control, which would make SetFocus throw.
            if (control_.ClicksOnMouseRelease() && control_.Enabled() &&
                control_.widget_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                Control::Guard([&] {
                    control_.DoClick();
                    if (control_.CanFocus() && !control_.Focused()) control_.SetFocus();
                });
            break;
        case QEvent::MouseButtonDblClick:
            if (control_.OnDblClick) Control::Guard([&] { control_.OnDblClick(control_); });
            break;
        case QEvent::ContextMenu:
            if (control_.popup_) {
                control_.popup_->Popup(static_cast<QContextMenuEvent*>(event)->globalPos().x(),
                                       static_cast<QContextMenuEvent*>(event)->globalPos().y());
                // Consumed, so that the widget's own context menu does not open as well; without a
                // popup_ Qt's handling goes on.
                return true;
            }
            break;
        case QEvent::Resize:
            // Aligned children are placed before OnResize, so the handler finds them at their new
            // bounds.
            control_.Realign();
            if (auto* form = dynamic_cast<Form*>(&control_); form && form->OnResize)
                Control::Guard([&] { form->OnResize(*form); });
            break;
        case QEvent::WindowDeactivate:
            if (auto* form = dynamic_cast<Form*>(&control_); form && form->OnDeactivate)
                Control::Guard([&] { form->OnDeactivate(*form); });
            break;
        case QEvent::Close:
            if (auto* form = dynamic_cast<Form*>(&control_)) {
                // Starts as false, so a close check that throws keeps the form open.
                bool accept = false;
                Control::Guard([&] { accept = form->CloseRequested(); });
                // Both steps are needed: ignore() tells Qt not to close the window, and returning
                // true keeps the widget from handling the event afterwards.
                if (!accept) event->ignore();
                return !accept;
            }
            break;
        default:
            break;
    }
    return false;
}

// Key-down goes to the form first when it previews keys, then to the
// control; then the character goes the same way as a key-press. A handler
// that zeroes the key swallows it; a changed character is typed instead.
bool ControlFilter::Key(QKeyEvent& e) {
    // The replayed character sent below passes through this same filter; without this test its
    // handlers would run again and could change it once more.
    if (replaying_) return false;
    // A key the focused control left unused travels up to its parents;
    // it was already seen.
    if (QWidget* fw = control_.widget_->window()->focusWidget(); fw && ControlOf(fw) != &control_) return false;
    Form* form = control_.ParentForm();
    const bool preview = form && form != &control_ && form->KeyPreview();
    Word key = VirtualKey(e);
    const ShiftState shift = Shift(e.modifiers());
    // Stays false if a handler throws, so the key then still reaches the widget.
    bool swallowed = false;
    Control::Guard([&] {
        if (key && preview) form->DoKeyDown(key, shift);
        if (key) control_.DoKeyDown(key, shift);
        // Tells a key zeroed by a handler from one that had no virtual code to begin with; the
        // latter must go on, as it may still produce a character.
        if (key == 0 && VirtualKey(e) != 0) { swallowed = true; return; }
        // Enter on a focused button presses it before any form sees the
        // character: the dialog key comes with the key going down.
        if (key == VK_RETURN && shift.Empty())
            if (auto* b = dynamic_cast<Button*>(&control_); b && b->Enabled()) {
                b->Click();
                swallowed = true;
                return;
            }
        // Alt together with Ctrl is left out because Windows reports AltGr as that pair, and AltGr
        // is used to type characters.
        if (form && shift.Has(ssAlt) && !shift.Has(ssCtrl) && form->Accelerator(key)) { swallowed = true; return; }
        char32_t ch = KeyChar(e);
        // Keys without a character, such as the arrows, end here unswallowed and are left to the
        // widget.
        if (ch == 0) return;
        const char32_t original = ch;
        // The form, the control and AdjustChar see the character in turn, each with the changes of
        // the one before; a zero skips the rest and also keeps DialogKey from seeing it.
        if (preview) form->DoKeyPress(ch);
        if (ch) control_.DoKeyPress(ch);
        if (ch) control_.AdjustChar(ch);
        if (ch == 0) { swallowed = true; return; }
        if (form && form->DialogKey(ch, &control_)) { swallowed = true; return; }
        // If a handler turns 'a' (97) into 'A' (65), the original event is swallowed and a new one
        // carrying the text "A" is sent instead. Key_unknown without modifiers makes the widget
        // take it as plain text, not as a command key.
        if (ch != original && ch >= 32) {
            QKeyEvent replay(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, CharText(ch));
            replaying_ = true;
            QApplication::sendEvent(control_.widget_, &replay);
            replaying_ = false;
            swallowed = true;
        }
    });
    return swallowed;
}

}  // namespace detail

}  // namespace platform::ui
