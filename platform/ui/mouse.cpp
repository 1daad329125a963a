/*
 * Reports mouse presses on a control to a single handler, through an event filter on the control's
 * widget. The first SetOnMouseDown installs the filter and later calls only swap its handler, so
 * one press never fires two. The filter is a child of the widget and is deleted with it.
 */
#include "platform/ui/mouse.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

namespace platform::ui {

namespace {

class FiltroMouse : public QObject {
public:
    FiltroMouse(Control& c, MouseDownEvent e) : QObject(c.Widget()), c_(c), e_(std::move(e)) {
        setObjectName(kNome);
    }
    static constexpr const char* kNome = "mvFiltroMouse";
    void Troca(MouseDownEvent e) { e_ = std::move(e); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Testing e_ is what lets an empty handler switch the reports off while the filter stays
        // installed.
        if (watched == c_.Widget() && event->type() == QEvent::MouseButtonPress && e_ && c_.Enabled()) {
            const Qt::MouseButton b = static_cast<QMouseEvent*>(event)->button();
            const MouseButton botao = b == Qt::RightButton    ? MouseButton::Right
                                      : b == Qt::MiddleButton ? MouseButton::Middle
                                                              : MouseButton::Left;
            Control::Guard([&] { e_(c_, botao); });
        }
        // The press goes on to the widget, so its normal click still follows.
        return false;
    }

private:
    Control& c_;
    MouseDownEvent e_;
};

}  // namespace

void SetOnMouseDown(Control& c, MouseDownEvent e) {
    QWidget* w = c.Widget();
    if (!w) return;
    // The control's own filter, found by its name (it has no meta-object of its own).
    if (auto* f = w->findChild<QObject*>(FiltroMouse::kNome, Qt::FindDirectChildrenOnly)) {
        // The cast relies on no other direct child bearing this name.
        static_cast<FiltroMouse*>(f)->Troca(std::move(e));
        return;
    }
    w->installEventFilter(new FiltroMouse(c, std::move(e)));
}

}  // namespace platform::ui
