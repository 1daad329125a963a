#include "platform/ui/skin.h"
#include "platform/ui/component.h"
#include "platform/ui/types.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace platform::ui {

namespace {
bool g_active = false;
// Marks the application whose style we already replaced (the flag dies with it).
constexpr const char* kFusionProperty = "mvSkinFusion";

const char* kSheet =
    "QPushButton, QToolButton { padding: 3px 8px; }"
    "QPushButton { border: 1px solid #8fa4bf; border-radius: 3px;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcfe, stop:1 #dde6f1); }"
    "QPushButton:hover { background: #e6eefa; }"
    "QPushButton:pressed { background: #c9d7ea; }"
    "QPushButton:disabled { color: #8a8a8a; border-color: #c0c0c0; }"
    "QTabWidget::pane { border: 1px solid #a9b7c9; }";

void RestoreOwnFonts() {
    for (QWidget* w : QApplication::allWidgets())
        if (Control* c = ControlOf(w); c && c->Widget() == w && c->HasOwnFont()) c->SetFont(c->Font());
}
}  // namespace

void Skin::Install() {
    for (const char* family : {"Tahoma", "MS Sans Serif", "Segoe UI", "Arial", "Verdana", "Courier New"})
        QFont::insertSubstitution(family, QString(family) == "Courier New" ? "DejaVu Sans Mono" : "DejaVu Sans");
    QFont base("DejaVu Sans");
    base.setPointSize(9);
    QApplication::setFont(base);
    SetActive(true);
}

void Skin::SetActive(bool on) {
    g_active = on;
    auto* app = qobject_cast<QApplication*>(QApplication::instance());
    if (!app) return;
    // Each change of style or sheet re-polishes every widget, and Qt then
    // drops a font set on a widget that was already polished under a sheet
    // (the main window's title after the login). So change only what
    // differs, and give the controls their own fonts back afterwards.
    bool changed = false;
    if (!app->property(kFusionProperty).toBool()) {
        if (QStyle* s = QStyleFactory::create("Fusion")) {
            app->setStyle(s);
            changed = true;
        }
        app->setProperty(kFusionProperty, true);
    }
    QPalette p = app->style()->standardPalette();
    if (on) {
        p.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
        p.setColor(QPalette::Highlight, QColor(0x33, 0x66, 0x99));
    }
    app->setPalette(p);
    const QString sheet = on ? QString(kSheet) : QString();
    if (app->styleSheet() != sheet) {
        app->setStyleSheet(sheet);
        changed = true;
    }
    if (changed) RestoreOwnFonts();
}

bool Skin::Active() { return g_active; }

}  // namespace platform::ui

namespace platform::ui {

TColor ColorToRGB(TColor c) {
    if ((c & 0xFF000000) != clSystemColor) return c & 0xFFFFFF;
    switch (c) {
        case clWindow: return 0xFFFFFF;
        case clWindowText: return 0x000000;
        case clBtnFace: return 0xF0F0F0;
        case clHighlight: return 0x996633;
        default: return 0xF0F0F0;
    }
}

}  // namespace platform::ui
