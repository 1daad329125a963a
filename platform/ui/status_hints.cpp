#include "platform/ui/status_hints.h"

#include "platform/ui/detail/qt.h"
#include "platform/ui/extctrls.h"

#include <QEvent>
#include <QStatusTipEvent>
#include <QWidget>

#include <functional>

namespace platform::ui {

namespace {
// A control's hint reaches its window as a status tip when the mouse enters it.
struct HintWatch : QObject {
    std::function<void(const QString&)> onTip;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::StatusTip) onTip(static_cast<QStatusTipEvent*>(e)->tip());
        return false;
    }
};
}  // namespace

void ShowHintsIn(StatusBar& bar) {
    auto* watch = new HintWatch;
    watch->setParent(bar.Widget());  // goes with the bar
    // Not while the bar is being destroyed (its control has let its widget go).
    watch->onTip = [&bar](const QString& tip) {
        if (bar.Widget()) bar.SetSimpleText(detail::S(tip));
    };
    bar.Widget()->window()->installEventFilter(watch);
}

}  // namespace platform::ui
