/*
 * Cuts text out of scale answers and converts it to numbers for the drivers. Positions are
 * 1-based, with 0 for not found, and the cutting helpers return an empty string or NUL outside the
 * text, so short answers need no bounds checks. The Try functions report failure by returning
 * false, whereas the conversions built on them throw EConvertError, which drivers can catch to
 * fall back on StatusLetter.
 */
#include "convert.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <platform/sys/format_settings.h>

namespace devices::scale::detail {

std::size_t Pos(std::string_view sub, std::string_view s, std::size_t from) {
    // A start of 0 counts as 1; otherwise from - 1 below would wrap around.
    if (from < 1 || sub.empty()) from = std::max<std::size_t>(from, 1);
    if (from > s.size()) return 0;
    auto at = s.find(sub, from - 1);
    return at == std::string_view::npos ? 0 : at + 1;
}

std::size_t LastPos(std::string_view sub, std::string_view s) {
    auto at = s.rfind(sub);
    return at == std::string_view::npos ? 0 : at + 1;
}

std::string Copy(std::string_view s, long index, long count) {
    // Raising the index does not shorten count: Copy("ABC", -1, 2) gives "AB".
    if (index < 1) index = 1;
    if (count <= 0 || static_cast<std::size_t>(index) > s.size()) return {};
    return std::string(s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
}

char At(std::string_view s, long position) {
    if (position < 1 || static_cast<std::size_t>(position) > s.size()) return '\0';
    return s[static_cast<std::size_t>(position - 1)];
}

std::string Trim(std::string_view s) {
    auto low = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    std::size_t b = 0, e = s.size();
    while (b < e && low(s[b])) ++b;
    while (e > b && low(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::string Upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    if (from.empty()) return s;
    // The search resumes after the inserted text, so a replacement containing the searched text
    // cannot loop forever.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string DigitsOnly(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// Read on each call, so a changed format setting takes effect at once.
char Sep() { return platform::sys::DefaultFormatSettings().DecimalSeparator; }

std::string WithSeparator(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c == '.' || c == ',') c = Sep();
    return r;
}

namespace {

// Strips spaces only, unlike Trim; a leftover control byte makes the number invalid.
std::string_view Blanks(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

}  // namespace

// Rebuilds the number with a point for strtod: with separator ',' the text "-1,5" becomes "-1.5".
// out is written only on success.
bool TryDecimal(std::string_view text, double& out, char separator) {
    std::string_view t = Blanks(text);
    std::string c;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        char ch = t[i];
        if (ch >= '0' && ch <= '9') {
            c += ch;
            digits = true;
        } else if (ch == separator && !point) {
            c += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
        bool expDigits = false;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            c += t[i];
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    // Anything left over, such as a second separator or a unit, rejects the whole text.
    if (i != t.size()) return false;
    out = std::strtod(c.c_str(), nullptr);
    return true;
}

bool TryInteger(std::string_view text, long long& out) {
    std::string_view t = Blanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    // At most 18 digits, leading zeros included, so the value cannot overflow a long long.
    if (i == t.size() || t.size() - i > 18) return false;
    long long value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        value = value * 10 + (t[i] - '0');
    }
    out = negative ? -value : value;
    return true;
}

double StandardConversion(std::string_view text, double divisor) {
    std::string t = WithSeparator(text);
    // A separator means the scale already placed the decimals, so the divisor is skipped: with
    // divisor 100, "1234" and "12.34" both give 12.34.
    if (t.find(Sep()) != std::string::npos) return RawDecimal(t);
    long long n = 0;
    if (!TryInteger(t, n)) throw EConvertError{t};
    return static_cast<double>(n) / divisor;
}

double DecimalConversion(std::string_view text) { return RawDecimal(WithSeparator(text)); }

double RawDecimal(std::string_view text) {
    double v = 0;
    if (!TryDecimal(text, v, Sep())) throw EConvertError{std::string(text)};
    return v;
}

// The negative results are status codes, not weights. Only the first character after trimming
// counts, and only as a capital.
double StatusLetter(std::string_view text, double fallback) {
    std::string t = Trim(text);
    char first = t.empty() ? ' ' : t[0];
    switch (first) {
        case 'I': return -1;
        case 'N': return -2;
        case 'S': return -10;
        default: return fallback;
    }
}

}  // namespace devices::scale::detail
