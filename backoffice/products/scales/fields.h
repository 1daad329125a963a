#pragma once
// Fixed-width fields of the scale load files. Texts are UTF-8 and counted in
// characters (code points); the file writer converts to Windows-1252.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/currency.h"

namespace backoffice::products::scales {

using platform::sys::Currency;

// T n: left-aligned, cut to n characters or filled with blanks.
std::string FieldT(std::string_view text, int n);
// Z n: decimal digits (a negative keeps its "-"), right-aligned with zeros,
// cut to the first n characters when longer.
std::string FieldZ(std::int64_t value, int n);
// X n: text filled with "0" on the left, cut to the first n characters.
std::string FieldX(std::string_view text, int n);
// D n.d: value * 10^d truncated toward zero, written as Z n.
std::string FieldD(Currency value, int n, int d);
// A double is first rounded to four places as a currency.
std::string FieldD(double value, int n, int d);
// B n: integer right-aligned with blanks, cut to the first n characters.
std::string FieldB(std::int64_t value, int n);

// Number of characters of UTF-8 text.
std::size_t CharCount(std::string_view text);
// First n characters of UTF-8 text.
std::string FirstChars(std::string_view text, std::size_t n);

}  // namespace backoffice::products::scales
