#include "platform/ui/tray.h"

#include "platform/ui/menus.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

#include <vector>

namespace platform::ui {

namespace {

// Drawn here: the program ships no image files for its icons. Frame -1 is
// the still icon; the others turn a quarter arc round it.
QIcon Desenho(int frame, int frames) {
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x1f, 0x5f, 0xa8));
    g.drawEllipse(3, 3, 18, 18);
    g.setBrush(Qt::white);
    g.drawRect(9, 8, 6, 8);
    if (frame >= 0 && frames > 0) {
        QPen arco(QColor(0xf2, 0xa9, 0x00));
        arco.setWidth(3);
        g.setPen(arco);
        g.setBrush(Qt::NoBrush);
        g.drawArc(2, 2, 20, 20, -frame * (360 / frames) * 16, 90 * 16);
    }
    return QIcon(p);
}

}  // namespace

struct TrayIcon::Impl {
    std::unique_ptr<QSystemTrayIcon> icone;
    QTimer timer;
    std::vector<QIcon> quadros;
    QIcon parado;
    int quadro = 0;
    bool animando = false;
};

TrayIcon::TrayIcon(std::string hint, PopupMenu* menu, std::function<void()> ativar)
    : hint_(std::move(hint)), impl_(std::make_unique<Impl>()) {
    impl_->parado = Desenho(-1, 0);
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] {
        if (impl_->quadros.empty()) return;
        impl_->quadro = (impl_->quadro + 1) % static_cast<int>(impl_->quadros.size());
        if (impl_->icone) impl_->icone->setIcon(impl_->quadros[static_cast<std::size_t>(impl_->quadro)]);
    });
    if (!Available()) return;
    impl_->icone = std::make_unique<QSystemTrayIcon>(impl_->parado);
    impl_->icone->setToolTip(QString::fromStdString(hint_));
    if (menu) impl_->icone->setContextMenu(menu->Menu());
    if (ativar)
        QObject::connect(impl_->icone.get(), &QSystemTrayIcon::activated,
                         [ativar](QSystemTrayIcon::ActivationReason r) {
                             if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) ativar();
                         });
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::Available() { return QApplication::instance() && QSystemTrayIcon::isSystemTrayAvailable(); }

void TrayIcon::SetVisible(bool on) {
    visible_ = on;
    if (impl_->icone) impl_->icone->setVisible(on);
}

void TrayIcon::Animate(bool on, int frames, int intervalMs) {
    if (on == impl_->animando) return;
    impl_->animando = on;
    impl_->quadro = 0;
    if (on) {
        impl_->quadros.clear();
        for (int i = 0; i < frames; ++i) impl_->quadros.push_back(Desenho(i, frames));
        if (impl_->icone && !impl_->quadros.empty()) impl_->icone->setIcon(impl_->quadros[0]);
        impl_->timer.start(intervalMs);
    } else {
        impl_->timer.stop();
        if (impl_->icone) impl_->icone->setIcon(impl_->parado);
    }
}

bool TrayIcon::Animating() const { return impl_->animando; }
int TrayIcon::Frame() const { return impl_->quadro; }

}  // namespace platform::ui
