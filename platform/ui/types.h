#pragma once
// Values the forms are written in: colours as $BBGGRR integers, modal
// results, Windows virtual-key codes, shift states and the event types.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace platform::ui {

class Component;

// $00BBGGRR like the Parts give them; values with the top byte $FF name a
// system colour that the current look resolves.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clHighlight = clSystemColor | 13;
// The plain $BBGGRR value of a colour (system colours resolved).
TColor ColorToRGB(TColor c);
inline constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// The values equal the Windows dialog answers (IDOK = 1 ... IDNO = 7).
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
};

using Word = std::uint16_t;

enum ShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
struct ShiftState {
    unsigned bits = 0;
    constexpr ShiftState() = default;
    constexpr ShiftState(ShiftFlag f) : bits(f) {}
    constexpr ShiftState(std::initializer_list<ShiftFlag> fs) { for (auto f : fs) bits |= f; }
    constexpr bool Has(ShiftFlag f) const { return (bits & f) != 0; }
    constexpr bool Empty() const { return bits == 0; }
    friend constexpr bool operator==(ShiftState, ShiftState) = default;
};

// Windows virtual-key codes. Letters and digits are their upper-case ASCII.
inline constexpr Word VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
    VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21,
    VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
    VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72,
    VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78,
    VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B;

// Menu shortcuts the Delphi way: key | scShift | scCtrl | scAlt.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
inline constexpr TShortCut ShortCut(Word key, ShiftState s = {}) {
    return static_cast<TShortCut>(key | (s.Has(ssShift) ? scShift : 0) |
                                  (s.Has(ssCtrl) ? scCtrl : 0) | (s.Has(ssAlt) ? scAlt : 0));
}

enum class Alignment { LeftJustify, RightJustify, Center };
enum class CharCase { Normal, UpperCase, LowerCase };
enum class Align { None, Top, Bottom, Left, Right, Client };
enum class BorderStyle { None, Single, Dialog, Sizeable };
enum class Position { Designed, ScreenCenter, DesktopCenter };
enum class WindowState { Normal, Maximized, Minimized };
enum class CloseAction { None, Hide, Free, Minimize };
enum class Cursor { Default, HourGlass };

struct Font {
    std::string name = "Tahoma";  // mapped to an installed family by the look
    int size = 8;                 // points
    bool bold = false, italic = false, underline = false;
    TColor color = clWindowText;
};

using NotifyEvent = std::function<void(Component& sender)>;
using KeyEvent = std::function<void(Component& sender, Word& key, ShiftState shift)>;
// The character may be changed by the handler; 0 swallows it.
using KeyPressEvent = std::function<void(Component& sender, char32_t& key)>;
using CloseQueryEvent = std::function<void(Component& sender, bool& canClose)>;
using CloseEvent = std::function<void(Component& sender, CloseAction& action)>;

}  // namespace platform::ui
