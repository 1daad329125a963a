/*
 * Translates values between the platform's own types and Qt's: text, colours, fonts, alignment and
 * keyboard input. The functions keep no state, so they can be called in any order. Key codes go
 * both ways through one shared table plus arithmetic on the contiguous ranges, while typed
 * characters take a separate path that yields code points, with 0 meaning no character.
 */
#include "platform/ui/detail/qt.h"

#include <QKeyEvent>

namespace platform::ui::detail {

// A lone CR, even at the very end, becomes LF, while the CR of a CRLF pair stays: "a\rb\r\nc"
// turns into "a\nb\r\nc". The length never changes.
QString QLinhas(std::string_view s) {
    std::string t;
    t.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        t += s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n') ? '\n' : s[i];
    return Q(t);
}

// Red sits in the lowest byte, the reverse of the usual 0xRRGGBB: 0x0000FF is pure red.
QColor ToQColor(TColor c) {
    c = ColorToRGB(c);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QFont ToQFont(const Font& f) {
    QFont q(Q(f.name));
    // Qt accepts only point sizes above zero, so zero or a negative size falls back to 8.
    q.setPointSize(f.size > 0 ? f.size : 8);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

Qt::Alignment ToQAlign(Alignment a) {
    switch (a) {
        case Alignment::RightJustify: return Qt::AlignRight | Qt::AlignVCenter;
        case Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

namespace {
struct KeyPair { int qt; Word vk; };
// Both lookups take the first match, so order matters where a code repeats: VK_RETURN maps back to
// Key_Return, not Key_Enter, and VK_TAB to Key_Tab.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Asterisk, VK_MULTIPLY},
    {Qt::Key_Plus, VK_ADD}, {Qt::Key_Minus, VK_SUBTRACT}, {Qt::Key_Slash, VK_DIVIDE},
};
}  // namespace

Word VirtualKey(const QKeyEvent& e) {
    const int k = e.key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<Word>(VK_F1 + (k - Qt::Key_F1));
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<Word>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        // Qt gives keypad and top-row digits the same key; only the modifier tells them apart.
        if (e.modifiers() & Qt::KeypadModifier) return static_cast<Word>(VK_NUMPAD0 + (k - Qt::Key_0));
        return static_cast<Word>('0' + (k - Qt::Key_0));
    }
    for (const auto& p : kKeys)
        if (p.qt == k) return p.vk;
    // Accented letters and other characters: their upper-case code when it fits.
    const QString t = e.text();
    // For example, é gives 201, the code of É.
    if (t.size() == 1 && t[0].isLetter()) return static_cast<Word>(t[0].toUpper().unicode());
    return 0;
}

ShiftState Shift(Qt::KeyboardModifiers m) {
    ShiftState s;
    if (m & Qt::ShiftModifier) s.bits |= ssShift;
    if (m & Qt::ControlModifier) s.bits |= ssCtrl;
    if (m & Qt::AltModifier) s.bits |= ssAlt;
    return s;
}

// Not an exact inverse of VirtualKey: VK_NUMPAD0 + 5 comes back as plain Key_5, without the keypad
// modifier, and accented letters as Key_unknown.
int QtKey(Word vk) {
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return Qt::Key_0 + (vk - VK_NUMPAD0);
    for (const auto& p : kKeys)
        if (p.vk == vk) return p.qt;
    return Qt::Key_unknown;
}

Qt::KeyboardModifiers QtModifiers(ShiftState s) {
    Qt::KeyboardModifiers m;
    if (s.Has(ssShift)) m |= Qt::ShiftModifier;
    if (s.Has(ssCtrl)) m |= Qt::ControlModifier;
    if (s.Has(ssAlt)) m |= Qt::AltModifier;
    return m;
}

char32_t KeyChar(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Return: case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Backspace: return 8;
        // Tab moves the focus, Ctrl+Tab the pages: never a typed character
        // for a field that refuses characters to swallow.
        case Qt::Key_Tab: case Qt::Key_Backtab: return 0;
        default: break;
    }
    const QString t = e.text();
    if (t.isEmpty()) return 0;
    const auto u = t.toUcs4();
    if (u.isEmpty()) return 0;
    const char32_t c = u[0];
    // Control codes pass only with Ctrl held, so Ctrl+A arrives as 1.
    return (c < 32 && !(e.modifiers() & Qt::ControlModifier)) ? 0 : c;
}

QString CharText(char32_t c) {
    const char32_t s[1] = {c};
    return QString::fromUcs4(s, 1);
}

char32_t ApplyCase(char32_t c, CharCase cc) {
    if (cc == CharCase::Normal || c < 32) return c;
    const QString t = CharText(c);
    const QString r = cc == CharCase::UpperCase ? t.toUpper() : t.toLower();
    const auto u = r.toUcs4();
    // A case change that expands is dropped to keep one character: ß would become "SS", so it
    // stays ß.
    return u.size() == 1 ? u[0] : c;
}

}  // namespace platform::ui::detail
