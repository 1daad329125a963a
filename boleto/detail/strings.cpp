#include "boleto/detail/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace boleto::detail {

namespace util = platform::util;
namespace sys = platform::sys;

bool IsAscii(std::string_view s) { return sys::IsAscii(s); }

namespace {

thread_local std::string_view tlLinhaAscii;

bool LinhaConhecida(std::string_view s) {
    return !tlLinhaAscii.empty() && s.data() == tlLinhaAscii.data() && s.size() == tlLinhaAscii.size();
}

}  // namespace

LinhaAscii::LinhaAscii(const std::string& linha) : anterior_(tlLinhaAscii) {
    tlLinhaAscii = IsAscii(linha) ? std::string_view(linha) : std::string_view();
}

LinhaAscii::LinhaAscii(const std::string& linha, bool ascii) : anterior_(tlLinhaAscii) {
    tlLinhaAscii = ascii || IsAscii(linha) ? std::string_view(linha) : std::string_view();
}

LinhaAscii::~LinhaAscii() { tlLinhaAscii = anterior_; }

std::string Copy(std::string_view s, long index, long count) {
    if (index < 1) index = 1;
    if (count <= 0) return {};
    const std::size_t start = static_cast<std::size_t>(index - 1);
    const std::size_t end = std::min(s.size(), start + static_cast<std::size_t>(count));
    if (LinhaConhecida(s) || IsAscii(s.substr(0, end))) return start < s.size() ? std::string(s.substr(start, end - start)) : std::string();
    return util::Copy(s, index, count);
}

std::string_view CopyView(std::string_view s, long index, long count, std::string& tmp) {
    if (!LinhaConhecida(s)) {
        tmp = Copy(s, index, count);
        return tmp;
    }
    if (index < 1) index = 1;
    if (count <= 0) return {};
    const std::size_t start = static_cast<std::size_t>(index - 1);
    if (start >= s.size()) return {};
    return s.substr(start, static_cast<std::size_t>(count));
}

void PorNaColuna(std::string& linha, long pos, std::string_view v) {
    const long n = static_cast<long>(Length(v));
    linha = Copy(linha, 1, pos - 1) + std::string(v) + Copy(linha, pos + n, static_cast<long>(Length(linha)));
}

std::size_t Length(std::string_view s) { return LinhaConhecida(s) || IsAscii(s) ? s.size() : util::Length(s); }

std::string DigitsOnly(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string LettersDigitsUpper(std::string_view s) {
    std::string out;
    for (char ch : s) {
        if (ch >= 'a' && ch <= 'z') out += static_cast<char>(ch - 'a' + 'A');
        else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) out += ch;
    }
    return out;
}

std::string StripAccents(std::string_view s) {
    const std::u32string cps = sys::Utf8ToCodePoints(util::RemoveAccents(s));
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) {
        const bool keep = (c >= 0x20 && c < 0x7F) || c == 0x08 || c == 0x0A || c == 0x0D;
        out += keep ? static_cast<char>(c) : ' ';
    }
    return out;
}

std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (auto& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

namespace {

// ASCII text is filled by bytes (one character each); other text by code points.
std::string FillLeft(std::string_view s, std::size_t n, char fill) {
    if (!IsAscii(s)) return util::PadLeft(s, n, fill);
    if (s.size() >= n) return std::string(s.substr(0, n));
    std::string out(n, fill);
    out.replace(n - s.size(), s.size(), s);
    return out;
}

}  // namespace

std::string ZeroLeft(std::string_view s, std::size_t n) { return FillLeft(s, n, '0'); }
std::string BlankRight(std::string_view s, std::size_t n) {
    if (!IsAscii(s)) return util::PadRight(s, n, ' ');
    std::string out(s.substr(0, n));
    out.resize(n, ' ');
    return out;
}
std::string BlankLeft(std::string_view s, std::size_t n) { return FillLeft(s, n, ' '); }

std::string IntDigits(std::int64_t v, std::size_t n) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return FillLeft(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), n, '0');
}

std::int64_t Cents(sys::Currency v) { return v.RoundHalfEven(2).Raw() / 100; }

// Rounded as the decimal value the double stands for (1.015 is 101.4999... in binary).
std::int64_t Cents(double v) { return static_cast<std::int64_t>(sys::RoundABNT(v * 100.0, 0)); }

namespace {

// The value of eight ASCII digits, or -1 when any of the bytes is not one.
inline std::int64_t OitoDigitos(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    const std::uint64_t d = w - 0x3030303030303030ULL;
    // Every byte '0'..'9': no borrow below '0' and none reaching past '9'.
    if (((w | (w + 0x4646464646464646ULL)) & 0x8080808080808080ULL) != 0 ||
        ((d | (d + 0x7676767676767676ULL)) & 0x8080808080808080ULL) != 0)
        return -1;
    std::uint64_t x = d;
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFULL;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFULL;
    x = (x * 10000 + (x >> 32)) & 0xFFFFFFFFULL;
    return static_cast<std::int64_t>(x);
}

// The last k (0..8) decimal digits of v, with constant divisors.
inline std::int64_t UltimosDigitos(std::int64_t v, std::size_t k) {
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

constexpr std::int64_t kPotencia10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

}  // namespace

std::int64_t ToInt(std::string_view s, std::int64_t def) {
    // Plain digits, as nearly every return field is, skip the general parse.
    const std::size_t n = s.size();
    if (n >= 8 && n <= 16) {
        // Two overlapping words: the first eight digits and the last eight.
        const std::int64_t alto = OitoDigitos(s.data()), baixo = OitoDigitos(s.data() + n - 8);
        if (alto >= 0 && baixo >= 0) return alto * kPotencia10[n - 8] + UltimosDigitos(baixo, n - 8);
    } else if (n > 0 && n <= 18) {
        std::int64_t v = 0;
        bool digits = true;
        std::string_view r = s;
        if (r.size() >= 8) {
            const std::int64_t x = OitoDigitos(r.data());
            digits = x >= 0;
            v = x;
            r.remove_prefix(8);
        }
        for (char ch : digits ? r : std::string_view()) {
            if (ch < '0' || ch > '9') {
                digits = false;
                break;
            }
            v = v * 10 + (ch - '0');
        }
        if (digits) return v;
    }
    std::int64_t v = 0;
    const std::string t = util::Trim(s);
    if (t.empty() || t[0] == '$' || t.find("0x") != std::string::npos) return def;
    return sys::TryStrToInt64(t, v) ? v : def;
}

bool IsPositiveInteger(std::string_view s) { return ToInt(s, 0) > 0; }

int WholeDays(sys::TDateTime from, sys::TDateTime to) {
    return static_cast<int>(std::trunc(to) - std::trunc(from));
}

}  // namespace boleto::detail
