#include "platform/sys/currency.h"

#include <cmath>
#include <limits>

#include "platform/sys/decimal_detail.h"
#include "platform/sys/error.h"

namespace platform::sys {
namespace {

using Wide = __int128;
using detail::RoundMode;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

[[noreturn]] void Overflow() { throw Exception("Currency overflow"); }

std::int64_t Narrow(Wide v) {
    if (v > kMax || v < kMin) Overflow();
    return static_cast<std::int64_t>(v);
}

// num / den rounded by mode; den != 0.
Wide DivRound(Wide num, Wide den, RoundMode mode) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    Wide q = num / den;
    Wide r = num % den;  // same sign as num
    if (r == 0 || mode == RoundMode::Truncate) return q;
    const Wide twice = (r < 0 ? -r : r) * 2;
    bool away = false;
    if (mode == RoundMode::HalfAwayFromZero) away = twice >= den;
    else away = twice > den || (twice == den && (q % 2 != 0));
    if (away) q += num < 0 ? -1 : 1;
    return q;
}

Wide Pow10(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

Currency RoundRaw(std::int64_t raw, int places, RoundMode mode) {
    if (places >= 4) return Currency::FromRaw(raw);
    if (places < -14) places = -14;
    const Wide unit = Pow10(4 - places);
    return Currency::FromRaw(Narrow(DivRound(raw, unit, mode) * unit));
}

double RoundDouble(double value, int decimals, RoundMode mode) {
    if (!std::isfinite(value)) return value;
    // Fifteen significant digits drop the binary noise (2.675 is stored as
    // 2.67499999...) before the decimal rule is applied.
    detail::Decimal d = detail::DecimalFromDouble(value, 15);
    d.Round(decimals, mode);
    return d.ToDouble();
}

}  // namespace

Currency Currency::FromDouble(double value) {
    if (!std::isfinite(value)) throw Exception("Invalid floating point operation");
    // Extended precision keeps value * 10000 exact enough that 2.665 lands on
    // 26650 and not on 26650.000000000004 rounded up.
    const long double scaled = static_cast<long double>(value) * 10000.0L;
    if (scaled >= 9.2233720368547758e18L || scaled < -9.2233720368547758e18L) Overflow();
    return FromRaw(static_cast<std::int64_t>(std::nearbyintl(scaled)));
}

bool Currency::TryFromString(std::string_view text, Currency& out) {
    std::string plain;
    if (!detail::NormalizeNumberText(text, plain) || plain.find('e') != std::string::npos) return false;
    const bool negative = !plain.empty() && plain[0] == '-';
    // Only the integer digits and the first four decimals are kept; the rest
    // decide the rounding through their first digit and whether any later one
    // is not zero, so a text of any length needs no power of ten beyond 10^4.
    Wide units = 0;  // in ten-thousandths once the decimals are added
    int fracDigits = -1;
    int firstDropped = -1;
    bool stickyDropped = false;
    for (char c : plain) {
        if (c == '-') continue;
        if (c == '.') {
            fracDigits = 0;
            continue;
        }
        const int digit = c - '0';
        if (fracDigits >= 4) {
            if (firstDropped < 0) firstDropped = digit;
            else if (digit != 0) stickyDropped = true;
            continue;
        }
        if (units > Wide(kMax)) return false;
        units = units * 10 + digit;
        if (fracDigits >= 0) ++fracDigits;
    }
    for (int i = fracDigits < 0 ? 0 : fracDigits; i < 4; ++i) units *= 10;
    // Ties to even, as before: 0,00005 is 0 and 0,00015 is 0,0002.
    if (firstDropped > 5 || (firstDropped == 5 && (stickyDropped || units % 2 != 0))) ++units;
    Wide raw = negative ? -units : units;
    if (raw > kMax || raw < kMin) return false;
    out = FromRaw(static_cast<std::int64_t>(raw));
    return true;
}

Currency Currency::FromString(std::string_view text) {
    Currency c;
    if (!TryFromString(text, c)) throw Exception("'" + std::string(text) + "' is not a valid currency value");
    return c;
}

std::string Currency::ToString(char decimalSeparator) const {
    detail::Decimal d = detail::DecimalFromRaw(raw_, 4);
    std::string s = d.negative ? "-" : "";
    const std::string whole = d.IntegerDigits();
    s += whole.empty() ? "0" : whole;
    std::string frac = d.FractionDigits(4);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) s += decimalSeparator + frac;
    return s;
}

Currency Currency::RoundTo(int places) const { return RoundRaw(raw_, places, RoundMode::HalfAwayFromZero); }
Currency Currency::Truncate(int places) const { return RoundRaw(raw_, places, RoundMode::Truncate); }
Currency Currency::RoundHalfEven(int places) const { return RoundRaw(raw_, places, RoundMode::HalfEven); }

Currency& Currency::operator+=(Currency o) { return *this = *this + o; }
Currency& Currency::operator-=(Currency o) { return *this = *this - o; }
Currency& Currency::operator*=(std::int64_t n) { return *this = *this * n; }
Currency& Currency::operator*=(Currency o) { return *this = *this * o; }
Currency& Currency::operator/=(std::int64_t n) { return *this = *this / n; }
Currency& Currency::operator/=(Currency o) { return *this = *this / o; }

Currency operator+(Currency a, Currency b) { return Currency::FromRaw(Narrow(Wide(a.Raw()) + b.Raw())); }
Currency operator-(Currency a, Currency b) { return Currency::FromRaw(Narrow(Wide(a.Raw()) - b.Raw())); }
Currency operator*(Currency a, std::int64_t n) { return Currency::FromRaw(Narrow(Wide(a.Raw()) * n)); }
Currency operator*(std::int64_t n, Currency a) { return a * n; }

Currency operator*(Currency a, Currency b) {
    return Currency::FromRaw(Narrow(DivRound(Wide(a.Raw()) * b.Raw(), Currency::kScale, RoundMode::HalfEven)));
}

Currency operator/(Currency a, std::int64_t n) {
    if (n == 0) throw Exception("Division by zero");
    return Currency::FromRaw(Narrow(DivRound(a.Raw(), n, RoundMode::HalfEven)));
}

Currency operator/(Currency a, Currency b) {
    if (b.Raw() == 0) throw Exception("Division by zero");
    return Currency::FromRaw(Narrow(DivRound(Wide(a.Raw()) * Currency::kScale, b.Raw(), RoundMode::HalfEven)));
}

double SimpleRoundTo(double value, int digits) { return RoundDouble(value, -digits, RoundMode::HalfAwayFromZero); }
double RoundABNT(double value, int decimals) { return RoundDouble(value, decimals, RoundMode::HalfEvenAbnt); }
double TruncTo(double value, int decimals) { return RoundDouble(value, decimals, RoundMode::Truncate); }

}  // namespace platform::sys
