#pragma once
// Text reductions and fills shared by the layouts and the component.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

namespace boleto::detail {

// Keeps 0-9.
std::string DigitsOnly(std::string_view s);
// Keeps A-Z, a-z, 0-9, upper-cased.
std::string LettersDigitsUpper(std::string_view s);
// Accented letters become plain ones; anything else outside printable ASCII
// (but backspace, line feed, carriage return) becomes a blank.
std::string StripAccents(std::string_view s);
// util::Trim's text (blanks and control bytes off both ends) as a view into s.
inline std::string_view TrimView(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}
// Upper-cases a..z only.
std::string UpperAscii(std::string_view s);
// The same on a text the caller gives up (a record just written): no copy.
std::string UpperAscii(std::string&& s);
// The parts joined by one blank each (an address from its fields), in one string.
std::string JuntarComBrancos(std::initializer_list<std::string_view> partes);
// util::PadRight (fill on the right to width characters, or the first width
// characters), by bytes when s is ASCII.
std::string PadRight(std::string_view s, std::size_t width, char fill);
// util::RightStr (the last count characters), by bytes when s is ASCII.
std::string RightStr(std::string_view s, std::size_t count);
// Fills, cutting a longer value to its first n characters.
std::string ZeroLeft(std::string_view s, std::size_t n);
std::string BlankRight(std::string_view s, std::size_t n);
std::string BlankLeft(std::string_view s, std::size_t n);
std::string IntDigits(std::int64_t v, std::size_t n);
// value * 100 rounded half to even.
std::int64_t Cents(platform::sys::Currency v);
std::int64_t Cents(double v);
namespace digitos {

inline std::uint64_t Palavra(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

inline constexpr std::uint64_t kOitoZeros = 0x3030303030303030ULL;  // "00000000"

// The value of eight digit values 0..9 (bytes in memory order: the digits less '0').
inline std::int64_t Valor8(std::uint64_t d) {
    std::uint64_t x = d;
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFULL;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFULL;
    x = (x * 10000 + (x >> 32)) & 0xFFFFFFFFULL;
    return static_cast<std::int64_t>(x);
}

// The value of eight ASCII digits (bytes in memory order), or -1 when any of the bytes is not one.
inline std::int64_t Oito(std::uint64_t w) {
    const std::uint64_t d = w - 0x3030303030303030ULL;
    // Every byte '0'..'9': no borrow below '0' and none reaching past '9'.
    if (((w | (w + 0x4646464646464646ULL)) & 0x8080808080808080ULL) != 0 ||
        ((d | (d + 0x7676767676767676ULL)) & 0x8080808080808080ULL) != 0)
        return -1;
    return Valor8(d);
}

// The last k (0..8) decimal digits of v, with constant divisors.
inline std::int64_t Ultimos(std::int64_t v, std::size_t k) {
    switch (k) {
        case 0: return 0;
        case 1: return v % 10;
        case 2: return v % 100;
        case 3: return v % 1000;
        case 4: return v % 10000;
        case 5: return v % 100000;
        case 6: return v % 1000000;
        case 7: return v % 10000000;
        default: return v;
    }
}

inline constexpr std::int64_t kPotencia10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

}  // namespace digitos

// The general parse of ToInt (blanks trimmed, a sign).
std::int64_t ToIntLento(std::string_view s, std::int64_t def);
// Whole integer of a text (blanks trimmed), or def when it is not one.
// Plain digits, as nearly every return field is, skip the general parse.
inline std::int64_t ToInt(std::string_view s, std::int64_t def) {
    const std::size_t n = s.size();
    if (n >= 8 && n <= 16) {
        // Two overlapping words: the first eight digits and the last eight;
        // an amount field holding zeros, as most of a return's do, is known at once.
        const std::uint64_t a = digitos::Palavra(s.data()), b = digitos::Palavra(s.data() + n - 8);
        if (a == digitos::kOitoZeros && b == digitos::kOitoZeros) return 0;
        // Both words checked at once (Oito's test on each), then converted.
        const std::uint64_t da = a - digitos::kOitoZeros, db = b - digitos::kOitoZeros;
        if ((((a | (a + 0x4646464646464646ULL)) | (b | (b + 0x4646464646464646ULL)) | (da | (da + 0x7676767676767676ULL)) |
              (db | (db + 0x7676767676767676ULL))) &
             0x8080808080808080ULL) == 0)
            return digitos::Valor8(da) * digitos::kPotencia10[n - 8] + digitos::Ultimos(digitos::Valor8(db), n - 8);
    } else if (n > 0 && n <= 18) {
        std::int64_t v = 0;
        bool ok = true;
        std::string_view r = s;
        if (r.size() >= 8) {
            v = digitos::Oito(digitos::Palavra(r.data()));
            ok = v >= 0;
            r.remove_prefix(8);
        }
        for (char ch : ok ? r : std::string_view()) {
            if (ch < '0' || ch > '9') {
                ok = false;
                break;
            }
            v = v * 10 + (ch - '0');
        }
        if (ok) return v;
    }
    return ToIntLento(s, def);
}
bool IsPositiveInteger(std::string_view s);
bool IsAsciiLongo(std::string_view s);
// No byte above 0x7F. Fields are short: up to 16 bytes in two words.
inline bool IsAscii(std::string_view s) {
    const std::size_t n = s.size();
    if (n > 16) return IsAsciiLongo(s);
    std::uint64_t w = 0;
    if (n >= 8) {
        w = digitos::Palavra(s.data()) | digitos::Palavra(s.data() + n - 8);
    } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, s.data(), 4);
        std::memcpy(&b, s.data() + n - 4, 4);
        w = a | b;
    } else {
        for (char c : s) w |= static_cast<unsigned char>(c);
    }
    return (w & 0x8080808080808080ULL) == 0;
}
// Copy (1-based) and Length of platform::util, taking the bytes directly
// while the text up to the field's end is ASCII, as return lines almost always are.
// (Copy is inline below: a line of a return being read needs no scan.)
std::string CopyLento(std::string_view s, long index, long count);
// The line a LinhaAscii holds on this thread (empty when none).
inline thread_local std::string_view tlLinhaAscii;
// The bytes of a return being read whose every byte is ASCII (RegiaoAscii).
inline thread_local std::uintptr_t tlRegiaoAsciiInicio = 0, tlRegiaoAsciiFim = 0;
// s is that very line, or lies in that text (known to be ASCII).
inline bool LinhaAsciiDaThread(std::string_view s) {
    if (!tlLinhaAscii.empty() && s.data() == tlLinhaAscii.data() && s.size() == tlLinhaAscii.size()) return true;
    const auto p = reinterpret_cast<std::uintptr_t>(s.data());
    return p >= tlRegiaoAsciiInicio && p + s.size() <= tlRegiaoAsciiFim && tlRegiaoAsciiFim != 0;
}
// While it lives, every view into `texto` (all ASCII, unchanged meanwhile) is
// taken as ASCII by Copy, Length and CopyView: the readers of a return read
// fields of its lines without scanning each one.
class RegiaoAscii {
public:
    explicit RegiaoAscii(std::string_view texto)
        : inicio_(tlRegiaoAsciiInicio), fim_(tlRegiaoAsciiFim) {
        tlRegiaoAsciiInicio = reinterpret_cast<std::uintptr_t>(texto.data());
        tlRegiaoAsciiFim = tlRegiaoAsciiInicio + texto.size();
    }
    ~RegiaoAscii() {
        tlRegiaoAsciiInicio = inicio_;
        tlRegiaoAsciiFim = fim_;
    }
    RegiaoAscii(const RegiaoAscii&) = delete;
    RegiaoAscii& operator=(const RegiaoAscii&) = delete;

private:
    std::uintptr_t inicio_, fim_;
};
// Copy's field of an ASCII line, as a view into it.
inline std::string_view CampoAscii(std::string_view s, long index, long count) {
    if (index < 1) index = 1;
    if (count <= 0) return {};
    const std::size_t start = static_cast<std::size_t>(index - 1);
    if (start >= s.size()) return {};
    return s.substr(start, static_cast<std::size_t>(count));
}
inline std::string Copy(std::string_view s, long index, long count) {
    return LinhaAsciiDaThread(s) ? std::string(CampoAscii(s, index, count)) : CopyLento(s, index, count);
}
std::size_t LengthLento(std::string_view s);
inline std::size_t Length(std::string_view s) { return LinhaAsciiDaThread(s) || IsAscii(s) ? s.size() : LengthLento(s); }
std::string_view CopyViewLento(std::string_view s, long index, long count, std::string& tmp);
// Copy's field as a view: into the line itself when a LinhaAscii holds it (no
// copy), else into `tmp`, which then holds Copy's text.
inline std::string_view CopyView(std::string_view s, long index, long count, std::string& tmp) {
    return LinhaAsciiDaThread(s) ? CampoAscii(s, index, count) : CopyViewLento(s, index, count, tmp);
}
// The fields of one line by 1-based column, as CopyView gives them; whether a
// LinhaAscii holds the line is asked once, not per field. A field of a line
// that is not ASCII is Copy's text in the object's buffer, valid until the next.
class CamposDaLinha {
public:
    explicit CamposDaLinha(std::string_view linha) : linha_(linha), ascii_(LinhaAsciiDaThread(linha)) {}
    std::string_view operator()(long index, long count) {
        return ascii_ ? CampoAscii(linha_, index, count) : CopyViewLento(linha_, index, count, tmp_);
    }

private:
    std::string_view linha_;
    bool ascii_;
    std::string tmp_;
};
// Writes v over the characters of linha from the 1-based column pos on.
void PorNaColuna(std::string& linha, long pos, std::string_view v);
// While it lives, Copy and Length on this very line (same bytes in memory)
// skip the ASCII scan when the line is ASCII: readers take dozens of fields
// from each line. The line must stay unchanged meanwhile.
class LinhaAscii {
public:
    explicit LinhaAscii(std::string_view linha);
    // `ascii`: the line is known to be ASCII (no scan).
    LinhaAscii(std::string_view linha, bool ascii);
    ~LinhaAscii();
    LinhaAscii(const LinhaAscii&) = delete;
    LinhaAscii& operator=(const LinhaAscii&) = delete;

private:
    std::string_view anterior_;
};
// Whole days between two dates (b - a, truncated dates).
int WholeDays(platform::sys::TDateTime from, platform::sys::TDateTime to);

}  // namespace boleto::detail
