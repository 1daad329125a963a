#pragma once
// Conversions of return-file fields: numbers that do not convert count as 0,
// amounts carry two implied decimals, dates count only when not all zeros.
#include <string_view>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

namespace boleto::detail {

enum class DateForm { ddmmyy, ddmmyyyy };

// "ddmmyy" / "ddmmyyyy" digits; 0 for zeros, blanks or an invalid date.
// Two-digit years: 00-69 are 2000-2069, 70-99 are 1970-1999.
platform::sys::TDateTime ReadDate(std::string_view digits, DateForm form);
// The number divided by 100; 0 when not a number.
platform::sys::Currency ReadAmount(std::string_view digits);

}  // namespace boleto::detail
