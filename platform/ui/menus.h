#pragma once
// Main and pop-up menus with their items.

#include <platform/ui/component.h>

#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace platform::ui {

class MenuItem : public Component {
public:
    // A top-level item of a menu, or a sub-item of another item.
    explicit MenuItem(MenuItem& parent);
    ~MenuItem() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);  // "-" makes a separator
    TShortCut ShortCut() const { return shortcut_; }
    void SetShortCut(TShortCut s);
    bool Enabled() const;
    void SetEnabled(bool on);
    bool Visible() const;
    void SetVisible(bool on);
    bool Checked() const;
    void SetChecked(bool on);
    int Count() const { return static_cast<int>(items_.size()); }
    MenuItem& Items(int i) const { return *items_.at(static_cast<std::size_t>(i)); }
    MenuItem* Parent() const { return parentItem_; }
    // Runs OnClick when enabled, as choosing the item does (also for an
    // item hidden from the menu, as on Windows).
    void Click();

    NotifyEvent OnClick;

protected:
    MenuItem(Component* owner, QMenu* root);  // the root of a menu
    QMenu* SubMenu();

private:
    MenuItem* parentItem_ = nullptr;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;   // when the item has sub-items
    bool ownsMenu_ = false;
    std::vector<MenuItem*> items_;
    TShortCut shortcut_ = 0;
    bool enabled_ = true;  // Qt disables hidden actions; the item's own switch
};

// A form's menu bar; Items() is the invisible root whose sub-items are the
// bar's entries. Give it to Form::SetMenu.
class MainMenu : public Component {
public:
    explicit MainMenu(Component* owner);
    ~MainMenu() override;
    MenuItem& Items() { return *root_; }
    QMenuBar* Bar() const { return bar_; }

private:
    QMenuBar* bar_;
    MenuItem* root_;
};

class PopupMenu : public Component {
public:
    explicit PopupMenu(Component* owner);
    ~PopupMenu() override;
    MenuItem& Items() { return *root_; }
    void Popup(int x, int y);
    QMenu* Menu() const { return menu_; }  // for a notification-area icon

    NotifyEvent OnPopup;

private:
    QMenu* menu_;
    MenuItem* root_;
};

}  // namespace platform::ui
