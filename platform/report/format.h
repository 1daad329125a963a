#pragma once
// Display formats of the report engine, with Brazilian separators
// (decimal ",", thousands "."):
//  - number masks as the Delphi FormatFloat reads them: "0", "0.000", ",0.00",
//    ",#0.00", "#,##0.00", literal text around the digits ("-,0.00",
//    "R$ ,0.00"), up to three ";"-separated sections (positive;negative;zero);
//  - date masks: d dd m mm yyyy yy h hh n nn s ss zzz ("mm" after "h" or "hh"
//    means minutes, as in Delphi), anything else literal;
//  - text masks for documents: "999.999.999-99", "99.999.999/9999-99";
//    9, 0 and # take the next digit of the text, A/a/L/l/C/c the next
//    character, anything else is written as is. A Delphi edit mask suffix
//    (";0;_") is ignored.
#include <string>

#include "value.h"

namespace platform::report {

std::string formatGeneral(double value);
std::string formatNumber(double value, const std::string& mask);
std::string formatDateTime(double dayNumber, const std::string& mask);
std::string applyTextMask(const std::string& text, const std::string& mask);

// Formats by the kind of the value: numbers by a number mask, dates by a date
// mask, strings by a text mask; an empty format gives Value::toText().
std::string formatValue(const Value& value, const std::string& format);

}  // namespace platform::report
