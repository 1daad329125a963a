#include "platform/ui/testing/mouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace platform::ui::testing {

void MouseClick(Control& c, MouseButton button) {
    QWidget* w = c.Widget();
    const Qt::MouseButton b = button == MouseButton::Right    ? Qt::RightButton
                              : button == MouseButton::Middle ? Qt::MiddleButton
                                                              : Qt::LeftButton;
    const QPointF local(w->rect().center()), global(w->mapToGlobal(w->rect().center()));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, b, b, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

}  // namespace platform::ui::testing
