#pragma once
// Exact money: a 64-bit integer of ten-thousandths, with the rounding rules
// the fiscal and boleto code rely on.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::sys {

class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    // Whole units: Currency(5) is 5.0000.
    constexpr explicit Currency(std::int64_t units) : raw_(units * kScale) {}

    static constexpr Currency FromRaw(std::int64_t raw) { Currency c; c.raw_ = raw; return c; }
    // value * 10000 rounded to the nearest integer, ties to even, in extended
    // precision (so 2.665 is 2.6650 and 2.675 is 2.6750).
    static Currency FromDouble(double value);
    // Accepts "1.234,56", "1234,56", "1234.56", "-0,5", " 12 ". Throws Exception
    // ("'<text>' is not a valid currency value") otherwise or on overflow.
    static Currency FromString(std::string_view text);
    static bool TryFromString(std::string_view text, Currency& out);

    constexpr std::int64_t Raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / kScale; }
    // Like CurrToStr: no trailing zeros, "1234,56", "0", "-0,5".
    std::string ToString(char decimalSeparator = ',') const;

    // Rounding to 'places' decimals (0..4; negative rounds to tens, hundreds...).
    // Where the programs' RoundTo sends exact halves to the even neighbour
    // (document totals, printer amounts), use RoundHalfEven, not RoundTo.
    Currency RoundTo(int places) const;        // half away from zero
    Currency Truncate(int places) const;       // toward zero
    Currency RoundHalfEven(int places) const;  // ties to the even digit (ABNT)

    constexpr Currency operator-() const { return FromRaw(-raw_); }
    Currency& operator+=(Currency o);
    Currency& operator-=(Currency o);
    Currency& operator*=(std::int64_t n);
    Currency& operator*=(Currency o);
    Currency& operator/=(std::int64_t n);
    Currency& operator/=(Currency o);

    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr std::strong_ordering operator<=>(Currency a, Currency b) = default;

private:
    std::int64_t raw_ = 0;
};

// Overflow of the 64-bit range and division by zero throw Exception.
// Products and quotients are rounded to 4 places with ties to even, as the
// original's floating-point unit did.
Currency operator+(Currency a, Currency b);
Currency operator-(Currency a, Currency b);
Currency operator*(Currency a, std::int64_t n);
Currency operator*(std::int64_t n, Currency a);
Currency operator*(Currency a, Currency b);
Currency operator/(Currency a, std::int64_t n);
Currency operator/(Currency a, Currency b);

// Double helpers. SimpleRoundTo uses the negative-digit convention
// (-2 = two decimals) and rounds half away from zero on the value's shortest
// decimal form, so 2.675 gives 2.68.
double SimpleRoundTo(double value, int digits = -2);
// Round half to even on 'decimals' decimals (ABNT NBR 5891): 10.125 -> 10.12,
// 10.135 -> 10.14. A part past the half of at most 0.00001 of the first
// discarded digit still counts as a half: 2.665000001 -> 2.66, 2.66501 -> 2.67.
double RoundABNT(double value, int decimals);
// Truncates toward zero to 'decimals' decimals, ignoring binary noise
// (TruncTo(0.29, 2) is 0.29, not 0.28).
double TruncTo(double value, int decimals);

}  // namespace platform::sys
