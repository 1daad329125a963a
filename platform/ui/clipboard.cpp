/*
 * Text goes straight to and from the window system's clipboard through one accessor that first
 * runs Application::Initialize, so the shared object holds no text and nothing needs
 * synchronising.
 */
#include "platform/ui/clipboard.h"

#include "platform/ui/application.h"
#include "platform/ui/detail/qt.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform::ui {

namespace {
QClipboard* Sistema() {
    Application::Initialize();
    return QGuiApplication::clipboard();
}
}  // namespace

void TClipboard::SetText(const std::string& text) { Sistema()->setText(detail::Q(text)); }

std::string TClipboard::AsText() const { return detail::S(Sistema()->text()); }

void TClipboard::Clear() { Sistema()->clear(); }

TClipboard& Clipboard() {
    static TClipboard c;
    return c;
}

}  // namespace platform::ui
