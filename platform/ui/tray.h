#pragma once
// A notification-area icon with its menu and an optional animation. Where the
// desktop has no notification area (the offscreen platform, a bare X server)
// nothing is shown and Available() says so, so a program can keep its window
// open instead of hiding it where no one could bring it back.
#include <functional>
#include <memory>
#include <string>

namespace platform::ui {

class PopupMenu;

class TrayIcon {
public:
    // `menu` (may be null) is the icon's context menu; `ativar` runs on a
    // click of the icon itself.
    TrayIcon(std::string hint, PopupMenu* menu, std::function<void()> ativar = {});
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Whether this desktop shows notification-area icons.
    static bool Available();

    void SetVisible(bool on);
    bool Visible() const { return visible_; }
    const std::string& Hint() const { return hint_; }

    // The busy animation: `frames` frames every `intervalMs`; off shows the still icon.
    void Animate(bool on, int frames = 6, int intervalMs = 150);
    bool Animating() const;
    int Frame() const;

private:
    struct Impl;
    std::string hint_;
    bool visible_ = false;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::ui
