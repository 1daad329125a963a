#pragma once
// Locale settings the number and date functions use; the default is a
// Brazilian station.
#include <string>

namespace platform::sys {

struct FormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongDateFormat = "dddd, d 'de' mmmm 'de' yyyy";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string ShortTimeFormat = "hh:nn";
};

// FormatSettings{} is Brazilian; the functions default to this shared copy.
const FormatSettings& DefaultFormatSettings();

// This one uses "." decimals and no grouping,
// for files and XML that want the invariant form.
inline FormatSettings InvariantFormatSettings() {
    FormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    return fs;
}

}  // namespace platform::sys
