#pragma once
// Text reductions and fills shared by the layouts and the component.
#include <cstdint>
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
// Upper-cases a..z only.
std::string UpperAscii(std::string_view s);
// Fills, cutting a longer value to its first n characters.
std::string ZeroLeft(std::string_view s, std::size_t n);
std::string BlankRight(std::string_view s, std::size_t n);
std::string BlankLeft(std::string_view s, std::size_t n);
std::string IntDigits(std::int64_t v, std::size_t n);
// value * 100 rounded half to even.
std::int64_t Cents(platform::sys::Currency v);
std::int64_t Cents(double v);
// Whole integer of a text (blanks trimmed), or def when it is not one.
std::int64_t ToInt(std::string_view s, std::int64_t def);
bool IsPositiveInteger(std::string_view s);
// Whole days between two dates (b - a, truncated dates).
int WholeDays(platform::sys::TDateTime from, platform::sys::TDateTime to);

}  // namespace boleto::detail
