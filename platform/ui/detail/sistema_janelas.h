#pragma once
// Exported by QtGui (QTest uses them): a key and a mouse button handed to Qt
// as the window system hands them, so they take the path a user's do
// (shortcut map, focus change on a click, the child under the pointer, the
// spontaneous events controls such as the date picker act on).

#include <QEvent>
#include <QPointF>
#include <QString>
#include <QWindow>

Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods, const QString& text,
                                    bool autorep, ushort count);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* w, const QPointF& local, const QPointF& global, Qt::MouseButtons state,
                                      Qt::MouseButton b, QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
