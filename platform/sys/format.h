#pragma once
// Delphi-like number formatting and parsing with Brazilian separators.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/currency.h"
#include "platform/sys/format_settings.h"

namespace platform::sys {

// Mask semantics of FormatFloat: "0" digit, "#" optional digit, "." decimal
// point, "," thousands grouping anywhere in the integer part, "E+"/"E-"
// exponent, 'quoted' or "quoted" literals, up to three ";" sections
// (positive;negative;zero). Output uses fs separators (Brazil: "1.234,56").
// Halves round away from zero on the value's 18-significant-digit decimal
// form, as the original did: "0.00" gives 0.125 -> "0,13" but 2.675 (stored
// as 2.67499999...) -> "2,67"; FormatCurr or SimpleRoundTo round on the
// decimal the user typed. The negative section is written without a minus;
// a value shown as all zeros has no sign. |value| >= 1e18 gives FloatToStr.
std::string FormatFloat(std::string_view mask, double value, const FormatSettings& fs = DefaultFormatSettings());
// Same mask on the exact amount; halves round to even, as the original's
// currency formatting did ("#0.00": 2,665 -> "2,66", 2,675 -> "2,68").
std::string FormatCurr(std::string_view mask, Currency value, const FormatSettings& fs = DefaultFormatSettings());
// Shortest text with up to 15 significant digits: 1.5 -> "1,5", 10 -> "10".
std::string FloatToStr(double value, const FormatSettings& fs = DefaultFormatSettings());

// Accept "1234,56", "1.234,56" and "1234.56" (a lone "." or ",", whichever,
// is the decimal point; with both, the last one is; one repeated, as in
// "1.234.567", groups thousands; fs is not consulted), leading/trailing blanks,
// a sign and an exponent. StrToFloat throws Exception("'<text>' is not a
// valid floating point value").
double StrToFloat(std::string_view text, const FormatSettings& fs = DefaultFormatSettings());
double StrToFloatDef(std::string_view text, double def, const FormatSettings& fs = DefaultFormatSettings());
bool TryStrToFloat(std::string_view text, double& out, const FormatSettings& fs = DefaultFormatSettings());

std::string IntToStr(std::int64_t value);
// Decimal, or hexadecimal with "$" / "0x". Throw Exception("'<text>' is not a
// valid integer value") on bad text or out of range.
int StrToInt(std::string_view text);
int StrToIntDef(std::string_view text, int def);
bool TryStrToInt(std::string_view text, int& out);
std::int64_t StrToInt64(std::string_view text);
std::int64_t StrToInt64Def(std::string_view text, std::int64_t def);
bool TryStrToInt64(std::string_view text, std::int64_t& out);

}  // namespace platform::sys
