/*
 * Builds menu trees out of Qt actions and menus and passes their signals to the OnClick handlers.
 * An item puts its action into its parent's menu, which is created with the first sub-item; a root
 * has a menu but no action, hence the null checks on action_. MainMenu mirrors its root's actions
 * into a bar, while PopupMenu shows its root's menu directly. Destructors take the sub-items down
 * first, because those still reach into their parent.
 */
#include "platform/ui/menus.h"

#include "platform/ui/detail/qt.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <functional>

namespace platform::ui {

using detail::Q;
using detail::S;

MenuItem::MenuItem(Component* owner, QMenu* root) : Component(owner), menu_(root) {}

MenuItem::MenuItem(MenuItem& parent) : Component(&parent), parentItem_(&parent) {
    action_ = new QAction(parent.SubMenu());
    parent.SubMenu()->addAction(action_);
    parent.items_.push_back(this);
    QObject::connect(action_, &QAction::triggered, [this] {
        if (OnClick) Control::Guard([this] { OnClick(*this); });
    });
}

MenuItem::~MenuItem() {
    // Sub-items erase themselves from items_ and delete actions parented to menu_, so they must go
    // while both still exist.
    DestroyComponents();
    if (parentItem_) {
        auto& v = parentItem_->items_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    delete action_;
    // A root's menu is not its own: the bar or the PopupMenu that made it deletes it.
    if (ownsMenu_) delete menu_;
}

QMenu* MenuItem::SubMenu() {
    if (!menu_) {
        menu_ = new QMenu;
        ownsMenu_ = true;
        menu_->setTitle(action_->text());
        action_->setMenu(menu_);
        // As on Windows, a heading's OnClick runs when it opens.
        QObject::connect(menu_, &QMenu::aboutToShow, [this] {
            if (OnClick) Control::Guard([this] { OnClick(*this); });
        });
    }
    return menu_;
}

std::string MenuItem::Caption() const { return action_ ? S(action_->text()) : std::string(); }
void MenuItem::SetCaption(const std::string& caption) {
    if (!action_) return;
    action_->setSeparator(caption == "-");
    action_->setText(Q(caption));
    if (menu_) menu_->setTitle(Q(caption));
}

void MenuItem::SetShortCut(TShortCut s) {
    shortcut_ = s;
    if (!action_) return;
    // The low 13 bits are the key; the modifier flags are tested on the full value below.
    const int key = detail::QtKey(static_cast<Word>(s & 0x1FFF));
    int mods = 0;
    if (s & scShift) mods |= Qt::SHIFT;
    if (s & scCtrl) mods |= Qt::CTRL;
    if (s & scAlt) mods |= Qt::ALT;
    action_->setShortcut(s ? QKeySequence(key | mods) : QKeySequence());
}

bool MenuItem::Enabled() const { return enabled_; }
void MenuItem::SetEnabled(bool on) {
    enabled_ = on;
    if (action_) action_->setEnabled(on);
}
bool MenuItem::Visible() const { return !action_ || action_->isVisible(); }
void MenuItem::SetVisible(bool on) { if (action_) action_->setVisible(on); }
bool MenuItem::Checked() const { return action_ && action_->isChecked(); }
void MenuItem::SetChecked(bool on) {
    if (!action_) return;
    // Qt ignores setChecked on an action that is not checkable.
    action_->setCheckable(true);
    action_->setChecked(on);
}
void MenuItem::Click() {
    // Called without Control::Guard, so an exception from the handler reaches the caller.
    if (Enabled() && OnClick) OnClick(*this);
}

namespace {
class RootItem : public MenuItem {
public:
    RootItem(Component* owner, QMenu* m) : MenuItem(owner, m) {}
};
// Calls f whenever the watched menu gains or loses an action; returning false lets the menu handle
// the event too.
struct ActionWatch : QObject {
    std::function<void()> f;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ActionAdded || e->type() == QEvent::ActionRemoved) f();
        return false;
    }
};
}  // namespace

MainMenu::MainMenu(Component* owner) : Component(owner), bar_(new QMenuBar) {
    // The bar's entries are the sub-items of a root whose menu feeds the bar.
    auto* rootMenu = new QMenu(bar_);
    root_ = new RootItem(this, rootMenu);
    // Rebuilds the whole bar instead of patching it, so its entries keep the root menu's order.
    auto sync = [this, rootMenu] {
        bar_->clear();
        for (QAction* a : rootMenu->actions()) bar_->addAction(a);
    };
    auto* w = new ActionWatch;
    w->setParent(rootMenu);
    w->f = sync;
    rootMenu->installEventFilter(w);
}
MainMenu::~MainMenu() {
    DestroyComponents();
    // A bar that was given a parent widget is left for that parent to delete.
    if (!bar_->parent()) delete bar_;
}

PopupMenu::PopupMenu(Component* owner) : Component(owner), menu_(new QMenu) {
    root_ = new RootItem(this, menu_);
}
PopupMenu::~PopupMenu() {
    DestroyComponents();
    delete menu_;
}
void PopupMenu::Popup(int x, int y) {
    // Runs before the menu shows, so the handler can still change the items.
    if (OnPopup) OnPopup(*this);
    menu_->popup(QPoint(x, y));
}

}  // namespace platform::ui
