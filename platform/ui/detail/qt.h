#pragma once
#include <optional>
// Conversions between the layer's values and Qt's; internal to platform/ui.

#include <platform/ui/types.h>

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

#include <string>
#include <string_view>

class QKeyEvent;
class QWidget;

namespace platform::ui {
class Control;
}

namespace platform::ui::detail {

inline QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
inline std::string S(const QString& s) { return s.toStdString(); }
// Text drawn on a label or a message box: a lone CR breaks the line, as
// Windows draws it (Qt would run the two lines together).
QString QLinhas(std::string_view s);

QColor ToQColor(TColor c);
QFont ToQFont(const Font& f);
Qt::Alignment ToQAlign(Alignment a);

// Windows virtual key and shift state of a Qt key event, and back.
Word VirtualKey(const QKeyEvent& e);
ShiftState Shift(Qt::KeyboardModifiers m);
int QtKey(Word vk);
Qt::KeyboardModifiers QtModifiers(ShiftState s);
// The character a key-press event carries (Enter 13, Esc 27, Backspace 8), 0 if none.
char32_t KeyChar(const QKeyEvent& e);
QString CharText(char32_t c);
char32_t ApplyCase(char32_t c, CharCase cc);

// The window system's skip-taskbar state of a top-level window (X11's
// _NET_WM_STATE_SKIP_TASKBAR); nothing on a platform without one.
void SetSkipTaskBar(QWidget* window, bool skip);
// The state as the window system holds it; none on a platform without one.
std::optional<bool> SkipsTaskBar(QWidget* window);

// The viewport of a scroll area (grids, lists, memos), or nullptr.
QWidget* ViewportOf(QWidget* w);

// Watches a control's widget: focus, keys with preview, clicks, close.
class ControlFilter : public QObject {
public:
    explicit ControlFilter(Control& c) : control_(c) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Key(QKeyEvent& e);
    Control& control_;
    bool replaying_ = false;
    bool doubleOnViewport_ = false;  // the release after a double click is no click of its own
};

}  // namespace platform::ui::detail
