#pragma once
// Conversions of return-file fields: numbers that do not convert count as 0,
// amounts carry two implied decimals, dates count only when not all zeros.
#include <cstdint>
#include <string>
#include <string_view>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include "boleto/detail/strings.h"

namespace boleto {
class TOrviTitulo;
}

namespace boleto::detail {

enum class DateForm { ddmmyy, ddmmyyyy };

// "ddmmyy" / "ddmmyyyy" digits; 0 for zeros, blanks or an invalid date.
// Two-digit years: 00-69 are 2000-2069, 70-99 are 1970-1999.
platform::sys::TDateTime ReadDate(std::string_view digits, DateForm form);
// The number divided by 100; 0 when not a number.
// Inline: a return line has a dozen amounts.
inline platform::sys::Currency ReadAmount(std::string_view digits) {
    return platform::sys::Currency::FromRaw(ToInt(digits, 0) * 100);
}

// A whole number zero-filled to n digits for a remittance field. A number with
// more digits (or a negative one) raises EOrviBoleto naming `onde` (the
// title and field, or the record) instead of being cut to its first digits.
std::string NumeroCampo(std::int64_t v, std::size_t n, const std::string& onde);
// "Título <document number>, <field>" (the nosso número when the title has no
// document number), for NumeroCampo.
std::string TituloCampo(const TOrviTitulo& t, const char* campo);

}  // namespace boleto::detail
