#pragma once
// Internal: a decimal number as a digit string, used to round doubles and
// currency amounts on their decimal digits rather than on binary noise.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::sys::detail {

// HalfEvenAbnt is HalfEven where a discarded part that exceeds one half by
// at most a millionth of the last kept place still counts as an exact half
// (ABNT NBR 5891 with its 0.00001 tolerance on the digits past the half).
enum class RoundMode { HalfAwayFromZero, HalfEven, HalfEvenAbnt, Truncate };

// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^exponent; digits has no
// leading zeros ("" for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
    // Rounds to 'places' decimals (negative: tens, hundreds ...).
    void Round(int places, RoundMode mode);
    // Integer part digits ("" when below 1) and the first 'places' decimals.
    std::string IntegerDigits() const;
    std::string FractionDigits(int places) const;
    double ToDouble() const;
};

// significant = number of significant decimal digits taken from the double.
Decimal DecimalFromDouble(double value, int significant);
Decimal DecimalFromRaw(std::int64_t raw, int scaleDigits);
// Parses text with "," or "." decimals (see StrToFloat) into a plain
// "[-]digits[.digits][e[-]n]" text; false when it is not a number.
bool NormalizeNumberText(std::string_view text, std::string& out);

}  // namespace platform::sys::detail
