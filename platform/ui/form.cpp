/*
 * Takes a window through its life: Show and ShowModal run OnCreate once, place and show the
 * window, focus a control and fire the events, while closing goes through CloseRequested, which
 * can refuse, minimize, hide or free. A modal run is marked by loop_, which points at an event
 * loop on ShowModal's stack, and modalResult_ carries the answer out of it. Work that must wait
 * for the current handler is posted with zero-delay timers. The keyboard methods choose their
 * target from TabList, the depth-first list of the form's controls.
 */
#include "platform/ui/form.h"

#include "platform/ui/application.h"
#include "platform/ui/detail/qt.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

#include <platform/sys/error.h>

#include <QApplication>
#include <QEventLoop>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace platform::ui {

Form::Form(Component* owner) : Control(owner, new QWidget(nullptr, Qt::Window), true) {
    QWidget* w = Widget();
    layout_ = new QVBoxLayout(w);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    client_ = new QWidget(w);
    layout_->addWidget(client_);
    // A Qt event filter sees only the object it is installed on, and the client area is a widget
    // of its own.
    client_->installEventFilter(filter_);
    w->resize(640, 480);
    w->setFocusPolicy(Qt::StrongFocus);
    SetColor(clBtnFace);
}

Form::~Form() {
    // The handler runs before DestroyComponents, so it can still use the form's controls. Quitting
    // loop_ lets a ShowModal that is still waiting come back.
    if (OnDestroy) Guard([&] { OnDestroy(*this); });
    if (loop_) loop_->quit();
    DestroyComponents();
}

QWidget* Form::ClientWidget() const { return client_; }

std::string Form::Caption() const { return Widget() ? detail::S(Widget()->windowTitle()) : std::string(); }
void Form::SetCaption(std::string caption) { Widget()->setWindowTitle(detail::Q(caption)); }

void Form::SetBorderStyle(ui::BorderStyle b) {
    border_ = b;
    QWidget* w = Widget();
    Qt::WindowFlags f = Qt::Window;
    if (b == ui::BorderStyle::None) f |= Qt::FramelessWindowHint;
    if (b == ui::BorderStyle::Dialog || b == ui::BorderStyle::Single)
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    // Read before the flags change, because setWindowFlags hides a visible window.
    const bool shown = w->isVisible();
    w->setWindowFlags(f);
    if (shown) w->show();
}

void Form::SetWindowState(ui::WindowState s) {
    windowState_ = s;
    QWidget* w = Widget();
    // On a hidden form the state is only stored; Show applies a stored Maximized.
    if (!w->isVisible()) return;
    if (s == ui::WindowState::Maximized) w->showMaximized();
    else if (s == ui::WindowState::Minimized) w->showMinimized();
    else w->showNormal();
}

int Form::ClientWidth() const { return client_->width(); }
int Form::ClientHeight() const { return client_->height(); }
void Form::SetClientSize(int width, int height) {
    // The menu bar sits above the client area.
    QWidget* bar = layout_->menuBar();
    // The window has to hold both: a client height of 480 under a menu bar of 22 makes a window of
    // 502.
    const int extra = bar ? bar->sizeHint().height() : 0;
    // A fixed border keeps its size from the showing on: a new one is fixed anew.
    QWidget* w = Widget();
    if (w->minimumSize() == w->maximumSize()) w->setFixedSize(width, height + extra);
    else w->resize(width, height + extra);
    // The layout may not run until later, so client_ is sized here too and ClientWidth and
    // ClientHeight answer the new size at once.
    client_->resize(width, height);
}

void Form::SetMenu(MainMenu* menu) {
    layout_->setMenuBar(menu ? menu->Bar() : nullptr);
}

void Form::DoCreate() {
    if (created_) return;
    // Set before the handler runs, so an OnCreate that calls Show does not start itself again.
    created_ = true;
    if (OnCreate) OnCreate(*this);
}

void Form::PlaceOnShow() {
    QWidget* w = Widget();
    if (position_ != ui::Position::Designed) {
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                              : QRect(0, 0, 1024, 768);
        // Every position but Designed is centred on the primary screen. A 640 by 480 window on a
        // 1024 by 768 screen goes from centre (511, 383) to top left (191, 143).
        w->move(screen.center() - QPoint(w->width() / 2, w->height() / 2));
    }
    // Equal minimum and maximum sizes stop the user from resizing the window; SetClientSize
    // recognizes a fixed form by them.
    if (border_ == ui::BorderStyle::Dialog || border_ == ui::BorderStyle::Single) w->setFixedSize(w->size());
}

// A form opens with its active control focused, or else the first control
// in tab order, before OnShow (which may move it). Qt would only pick one
// when the window gets activated, and keeps a control hidden meanwhile.
void Form::FocusFirst() {
    Control* a = ActiveControl();
    if (a && a->CanFocus()) a->SetFocus();
    else SelectNext(nullptr);
}

// DoCreate comes first so that controls made in OnCreate get into the tab chain. The focus and
// OnShow belong to the change from hidden to visible, while OnActivate fires on each call.
void Form::Show() {
    DoCreate();
    UpdateTabChain();
    QWidget* w = Widget();
    const bool wasVisible = w->isVisible();
    PlaceOnShow();
    if (!ShowInTaskBar()) ApplyTaskBar();
    if (windowState_ == ui::WindowState::Maximized) w->showMaximized();
    else w->show();
    w->raise();
    w->activateWindow();
    Realign();
    if (!wasVisible) FocusFirst();
    if (!wasVisible && OnShow) OnShow(*this);
    if (OnActivate) OnActivate(*this);
}

void Form::SetStayOnTop(bool on) {
    QWidget* w = Widget();
    const bool visible = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) w->show();  // Qt hides a window whose flags change
}

void Form::SetShowInTaskBar(bool on) {
    if (taskBar_ == on) return;
    taskBar_ = on;
    ApplyTaskBar();
}

bool Form::ShowInTaskBar() const { return taskBar_ && Application::ShowInTaskBar(); }

void Form::ApplyTaskBar() { detail::SetSkipTaskBar(Widget(), !ShowInTaskBar()); }

void Form::BringToFront() { Widget()->raise(); }

void Form::Activate() {
    Widget()->raise();
    Widget()->activateWindow();
}

int Form::ShowModal() {
    if (Modal()) throw platform::sys::Exception("Cannot make a visible window modal");
    DoCreate();
    modalResult_ = mrNone;
    QEventLoop loop;
    loop_ = &loop;
    // Tells after the loop whether the window still exists, since a handler may delete the form
    // during the modal run.
    QPointer<QWidget> alive(Widget());
    // Set before Show, because Qt applies a changed modality only when the window is next shown.
    Widget()->setWindowModality(Qt::ApplicationModal);
    Show();
    if (const auto& hook = Application::GetModalHook())
        QTimer::singleShot(0, &loop, [this, &hook] { Guard([&] { hook(*this); }); });
    // OnShow may already have closed the form. A quit sent before exec has no effect, so entering
    // the loop then would wait for a close that is already over.
    if (Widget()->isVisible()) loop.exec();
    // With the window gone the form is gone too, so no member may be touched from here.
    if (!alive) return mrCancel;
    loop_ = nullptr;
    Widget()->setWindowModality(Qt::NonModal);
    return modalResult_;
}

bool Form::Showing() const { return Widget() && Widget()->isVisible(); }

void Form::Close() {
    // Through the window's own close event, so the close box and Close()
    // take one path.
    Widget()->close();
}

bool Form::CloseQuery() {
    bool can = true;
    if (OnCloseQuery) OnCloseQuery(*this, can);
    return can;
}

bool Form::CloseRequested() {
    // A Close() called from OnCloseQuery or OnClose comes back here and is turned away. Reset
    // clears the flag on every way out, an exception included.
    if (closing_) return false;
    closing_ = true;
    struct Reset { bool& b; ~Reset() { b = false; } } reset{closing_};
    if (!CloseQuery()) {
        // Back to mrNone, so the modal run goes on without a leftover answer.
        modalResult_ = mrNone;
        return false;
    }
    CloseAction action = CloseAction::Hide;
    if (OnClose) OnClose(*this, action);
    if (action == CloseAction::None) {
        modalResult_ = mrNone;
        return false;
    }
    if (action == CloseAction::Minimize) {
        Widget()->showMinimized();
        return false;
    }
    if (loop_) {
        // No result was set, so the close came from the close box or Close().
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        loop_->quit();
    }
    // Posted without a context object and with its own copy of the function, so it does not depend
    // on the form living on.
    if (onClosed_) QTimer::singleShot(0, onClosed_);
    if (action == CloseAction::Free) Release();
    return true;  // Qt hides the window
}

void Form::Release() {
    // A second Release before the timer fires must not post a second delete.
    if (freeing_) return;
    freeing_ = true;
    QTimer::singleShot(0, Widget(), [this] { delete this; });
}

void Form::SetModalResult(ui::ModalResult r) {
    modalResult_ = r;
    // Like the modal loop of the Windows form library, the close comes
    // after the current handler, which may still set mrNone.
    if (loop_ && r != mrNone)
        QTimer::singleShot(0, Widget(), [this] {
            // Tested again when the timer fires, as the modal run may have ended in the meantime.
            if (loop_ && modalResult_ != mrNone) Widget()->close();  // a refused close leaves mrNone
        });
}

Control* Form::ActiveControl() const {
    // The window's focusWidget is remembered while the window is inactive, so this answers for a
    // background form too. The form itself does not count as an active control.
    QWidget* f = Widget()->focusWidget();
    Control* c = f ? ControlOf(f) : nullptr;
    return c == this ? nullptr : c;
}

void Form::SetActiveControl(Control* c) {
    if (c) c->SetFocus();
}

namespace {
// A parent goes before its children: a panel holding A and B, followed by C, gives panel, A, B, C.
void Collect(const Control& c, std::vector<Control*>& out) {
    for (Control* child : c.Controls()) {
        out.push_back(child);
        Collect(*child, out);
    }
}
}  // namespace

std::vector<Control*> Form::TabList() const {
    std::vector<Control*> out;
    Collect(*this, out);
    return out;
}

void Form::SelectNext(Control* current, bool forward, bool checkTabStop) {
    std::vector<Control*> list;
    for (Control* c : TabList())
        if (c->CanFocus() && (!checkTabStop || c->TabStop())) list.push_back(c);
    if (list.empty()) return;
    auto it = std::find(list.begin(), list.end(), current);
    // A current control outside the list starts so that forward lands on the first entry (-1 + 1 =
    // 0) and backward on the last: with three entries, (0 - 1 + 3) % 3 = 2. Forward from the last
    // wraps, (2 + 1) % 3 = 0.
    std::ptrdiff_t i = it == list.end() ? (forward ? -1 : 0) : it - list.begin();
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    i = forward ? (i + 1) % n : (i - 1 + n) % n;
    list[static_cast<std::size_t>(i)]->SetFocusAsNextField();
}

// 13 is Enter and 27 is Esc. A focused button takes Enter ahead of the default button; otherwise
// the first matching button in tab order that can take the focus is clicked.
bool Form::DialogKey(char32_t ch, Control* focused) {
    if (ch != 13 && ch != 27) return false;
    if (ch == 13)
        if (auto* b = dynamic_cast<Button*>(focused)) {  // Enter presses the focused button
            b->Click();
            return true;
        }
    for (Control* c : TabList()) {
        auto* b = dynamic_cast<Button*>(c);
        if (!b || !b->CanFocus()) continue;
        if ((ch == 13 && b->Default()) || (ch == 27 && b->Cancel())) {
            b->Click();
            return true;
        }
    }
    return false;
}

namespace {
// The letter after a single '&' of a caption, upper case; 0 when none.
char32_t AcceleratorOf(const std::string& caption) {
    const std::u32string c = detail::Q(caption).toStdU32String();
    // A doubled '&' is a literal one and is skipped as a pair, so "Save && &Quit" gives Q. An '&'
    // at the very end has no letter after it and marks nothing.
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
        if (c[i] != U'&') continue;
        if (c[i + 1] == U'&') { ++i; continue; }
        return detail::ApplyCase(c[i + 1], CharCase::UpperCase);
    }
    return 0;
}
}  // namespace

bool Form::Accelerator(Word key) {
    // The key is compared with an upper-case letter, so only A to Z and 0 to 9 can match.
    if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) return false;
    for (Control* c : TabList()) {
        auto* b = dynamic_cast<Button*>(c);
        if (b && b->CanFocus() && AcceleratorOf(b->Caption()) == key) {
            b->Click();
            return true;
        }
    }
    return false;
}

bool Form::AcceleratorFocusNext(Word key) {
    if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) return false;
    std::vector<Button*> marcados;
    for (Control* c : TabList())
        if (auto* b = dynamic_cast<Button*>(c); b && b->CanFocus() && AcceleratorOf(b->Caption()) == key)
            marcados.push_back(b);
    if (marcados.empty()) return false;
    std::size_t i = 0;
    // i ends one past the focused button, or at 0 when none of them has the focus. With three
    // buttons and the last focused, i is 3 and 3 % 3 goes back to the first.
    for (std::size_t j = 0; j < marcados.size(); ++j)
        if (marcados[j]->Focused()) i = j + 1;
    marcados[i % marcados.size()]->SetFocus();
    return true;
}

// Links neighbours pair by pair, so Qt's own Tab order follows TabList. Widgets that refuse the
// focus are left out, and prev stays on the last one linked.
void Form::UpdateTabChain() {
    QWidget* prev = nullptr;
    for (Control* c : TabList()) {
        QWidget* w = c->Widget();
        if (!w || w->focusPolicy() == Qt::NoFocus) continue;
        if (prev) QWidget::setTabOrder(prev, w);
        prev = w;
    }
}

}  // namespace platform::ui
