#include "platform/sys/decimal_detail.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace platform::sys::detail {
namespace {

// Removes zeros at both ends. Each leading zero lowers the exponent by one, so "0012" with
// exponent 4 becomes "12" with exponent 2; trailing zeros do not change the value. Zero also loses
// its sign, so a small negative amount rounded away does not show as -0.
void StripLeadingZeros(Decimal& d) {
    std::size_t n = 0;
    while (n < d.digits.size() && d.digits[n] == '0') ++n;
    d.digits.erase(0, n);
    d.exponent -= static_cast<int>(n);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) {
        d.exponent = 0;
        d.negative = false;
    }
}

// Adds one unit at the last kept digit position.
void IncrementDigits(Decimal& d) {
    int i = static_cast<int>(d.digits.size()) - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
        d.digits.insert(d.digits.begin(), '1');
        ++d.exponent;
    } else {
        ++d.digits[i];
    }
}

// True when the digits from 'from' on, read as 0.r1r2r3..., exceed 0.00001.
bool BeyondHalfTolerance(const std::string& digits, std::size_t from) {
    std::string r = from < digits.size() ? digits.substr(from) : std::string();
    r.resize(std::max<std::size_t>(r.size(), 5), '0');
    if (r.compare(0, 4, "0000") != 0 || r[4] > '1') return true;
    return r[4] == '1' && r.find_first_not_of('0', 5) != std::string::npos;
}

}  // namespace

// For 2.675 at two places the digits are "2675" and the exponent is 1, so three digits stay and
// the next one, 5, decides. HalfEven sees the odd 7 before it and gives 2.68, whereas 2.665 stays
// at 2.66.
void Decimal::Round(int places, RoundMode mode) {
    if (digits.empty()) return;
    const int keep = exponent + places;  // digits kept
    // Nothing would be dropped. This also guarantees that digits[keep] exists below.
    if (keep >= static_cast<int>(digits.size())) return;
    if (keep < 0) {  // below half of the last place
        digits.clear();
        StripLeadingZeros(*this);
        return;
    }
    const char first = digits[keep];
    const bool restNonZero = digits.find_first_not_of('0', keep + 1) != std::string::npos;
    // Stays false for Truncate, which matches none of the modes tested here.
    bool up = false;
    if (mode == RoundMode::HalfAwayFromZero) {
        up = first >= '5';
    } else if (mode == RoundMode::HalfEven) {
        const bool lastOdd = keep > 0 && ((digits[keep - 1] - '0') % 2 == 1);
        up = first > '5' || (first == '5' && (restNonZero || lastOdd));
    } else if (mode == RoundMode::HalfEvenAbnt) {
        const bool lastOdd = keep > 0 && ((digits[keep - 1] - '0') % 2 == 1);
        up = first > '5' || (first == '5' && (lastOdd || BeyondHalfTolerance(digits, keep + 1)));
    }
    digits.resize(keep);
    if (up) {
        // No digit is kept, so rounding up yields one unit of the last place: 0.7 at zero places
        // becomes "1" with exponent 1.
        if (keep == 0) {
            digits = "1";
            exponent = exponent + 1;
        } else {
            IncrementDigits(*this);
        }
    }
    StripLeadingZeros(*this);
}

std::string Decimal::IntegerDigits() const {
    if (exponent <= 0) return {};
    // Zeros stripped earlier are put back: "12" with exponent 4 gives "1200".
    std::string s = digits.substr(0, static_cast<std::size_t>(exponent));
    s.resize(static_cast<std::size_t>(exponent), '0');
    return s;
}

// Cuts off after the requested places without rounding. For 0.05 the exponent is -1, so the first
// index is negative and gives '0', and the next gives '5'.
std::string Decimal::FractionDigits(int places) const {
    std::string s;
    for (int i = 0; i < places; ++i) {
        const int idx = exponent + i;
        s += (idx >= 0 && idx < static_cast<int>(digits.size())) ? digits[idx] : '0';
    }
    return s;
}

// from_chars ignores the locale, so the point in the text is read as such everywhere.
double Decimal::ToDouble() const {
    if (digits.empty()) return 0.0;
    std::string text = (negative ? "-0." : "0.") + digits + "e" + std::to_string(exponent);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// Scientific form puts one digit before the point, hence the precision of significant - 1. With
// six digits 1234.5 becomes "1.23450e+03"; the exponent is raised to 4 because a Decimal has its
// point before the first digit.
Decimal DecimalFromDouble(double value, int significant) {
    Decimal d;
    char buf[64];
    // to_chars, not printf: the digits must not follow the process locale's separator.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    if (!s.empty() && s[0] == '-') {
        d.negative = true;
        s.remove_prefix(1);
    }
    const auto e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') d.digits += c;
    d.exponent = std::atoi(std::string(s.substr(e + 1)).c_str()) + 1;
    StripLeadingZeros(d);
    return d;
}

// The raw value counts units of 10^-scaleDigits: 12345 with scale 4 gives exponent 1, meaning
// 1.2345, and 5 gives exponent -3, meaning 0.0005.
Decimal DecimalFromRaw(std::int64_t raw, int scaleDigits) {
    Decimal d;
    d.negative = raw < 0;
    // Negate through unsigned so INT64_MIN is safe.
    std::uint64_t mag = d.negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    d.digits = std::to_string(mag);
    d.exponent = static_cast<int>(d.digits.size()) - scaleDigits;
    StripLeadingZeros(d);
    return d;
}

// The output is built while reading, so it may hold a partial number when the result is false.
bool NormalizeNumberText(std::string_view text, std::string& out) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    out.clear();
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') out += '-';
        ++i;
    }
    std::string_view mantissa = text.substr(i);
    std::string_view exponent;
    const auto e = mantissa.find_first_of("eE");
    if (e != std::string_view::npos) {
        exponent = mantissa.substr(e + 1);
        mantissa = mantissa.substr(0, e);
    }
    // With both separators the last one is the decimal point; a single kind
    // is the decimal point unless it repeats (then it groups thousands).
    const auto lastDot = mantissa.rfind('.');
    const auto lastComma = mantissa.rfind(',');
    char decimal = 0;
    if (lastDot != std::string_view::npos && lastComma != std::string_view::npos) {
        // "1.234,56" takes the comma as decimal and becomes "1234.56".
        decimal = lastDot > lastComma ? '.' : ',';
    } else if (lastDot != std::string_view::npos) {
        // A single dot is a decimal point, so "1.234" stays as it is, while "1.234.567" becomes
        // "1234567".
        decimal = mantissa.find('.') == lastDot ? '.' : 0;
    } else if (lastComma != std::string_view::npos) {
        decimal = mantissa.find(',') == lastComma ? ',' : 0;
    }
    bool anyDigit = false, seenDecimal = false;
    // Digits since the last thousands separator; -1 before the first one.
    // A group must hold exactly three digits, so "1..2" or "1,2,3" is a typo,
    // not 12 or 123.
    int groupDigits = -1;
    for (char c : mantissa) {
        if (c >= '0' && c <= '9') {
            out += c;
            anyDigit = true;
            if (groupDigits >= 0 && !seenDecimal) ++groupDigits;
        } else if (c == decimal && !seenDecimal) {
            // The group before the decimal point must be complete, so "1.23,4" is refused.
            if (groupDigits >= 0 && groupDigits != 3) return false;
            out += '.';
            seenDecimal = true;
        } else if ((c == '.' || c == ',') && !seenDecimal && anyDigit) {
            if (groupDigits >= 0 && groupDigits != 3) return false;
            groupDigits = 0;  // thousands separator
        } else {
            return false;
        }
    }
    // Without a decimal part the last group is still unchecked; this refuses "1,234,56". Text with
    // no digit, such as "-" or ".", fails as well.
    if (!anyDigit || (groupDigits >= 0 && !seenDecimal && groupDigits != 3)) return false;
    if (e != std::string_view::npos) {
        std::size_t j = 0;
        std::string exp;
        if (j < exponent.size() && (exponent[j] == '+' || exponent[j] == '-')) {
            if (exponent[j] == '-') exp += '-';
            ++j;
        }
        // An "e" must be followed by at least one digit, after an optional sign.
        if (j >= exponent.size()) return false;
        for (; j < exponent.size(); ++j) {
            if (exponent[j] < '0' || exponent[j] > '9') return false;
            exp += exponent[j];
        }
        out += 'e' + exp;
    }
    return true;
}

}  // namespace platform::sys::detail
