/*
 * Builds Qt mouse events by hand and sends them straight to a widget, so that a test can click
 * with no real pointer. Both functions run the event loop once at the end, so effects the click
 * queued can happen before they return.
 */
#include "platform/ui/testing/mouse.h"

#include <QAbstractItemView>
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

void MouseDoubleClick(Control& c) {
    QWidget* w = c.Widget();
    QWidget* alvo = w;
    QPoint p = w->rect().center();
    // An item view takes its mouse events on the viewport, and visualRect is in viewport
    // coordinates, so target and point change together; with no rows the point stays the widget's
    // centre.
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        alvo = view->viewport();
        const QModelIndex atual = view->currentIndex();
        const QModelIndex i = atual.isValid() ? view->model()->index(atual.row(), 0) : view->model()->index(0, 0);
        if (i.isValid()) p = view->visualRect(i).center();
    }
    const QPointF local(p), global(alvo->mapToGlobal(p));
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
        // Qt's buttons() is the state after the event, so a release reports none held.
        const Qt::MouseButtons agora = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(t, local, global, Qt::LeftButton, agora, Qt::NoModifier);
        QApplication::sendEvent(alvo, &e);
    }
    QApplication::processEvents();
}

}  // namespace platform::ui::testing
