#pragma once
// Text helpers the scale drivers share: 1-based positions as the answer
// frames are documented, the trim that also drops control bytes, and the
// weight conversions every protocol is described with.
#include <string>
#include <string_view>

#include <platform/sys/error.h>

namespace devices::scale::detail {

inline constexpr char SOH = '\x01', STX = '\x02', ETX = '\x03', EOT = '\x04', ENQ = '\x05', ACK = '\x06',
                      TAB = '\x09', LF = '\x0a', CR = '\x0d';

// Position of sub in s at or after from (1-based); 0 when absent.
std::size_t Pos(std::string_view sub, std::string_view s, std::size_t from = 1);
std::size_t LastPos(std::string_view sub, std::string_view s);
// count characters from index (1-based); an index below 1 starts at 1.
std::string Copy(std::string_view s, long index, long count = 1L << 30);
// The character at a 1-based position, or NUL outside the text.
char At(std::string_view s, long position);
// Drops every byte from 00h to 20h at both ends.
std::string Trim(std::string_view s);
std::string Upper(std::string_view s);
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);
std::string DigitsOnly(std::string_view s);

// The station's decimal separator.
char Sep();
// Every "." and "," becomes the decimal separator.
std::string WithSeparator(std::string_view s);

// Strict number reading as the original's runtime did: optional blanks
// around, a sign, digits, at most one decimal separator, an exponent.
bool TryDecimal(std::string_view text, double& out, char separator);
bool TryInteger(std::string_view text, long long& out);

// Thrown by the conversions; drivers catch it or LeSerial records -9.
// A plain library exception, so that a caller of InterpretarRepostaPeso
// can catch it as any other failure.
struct EConvertError : platform::sys::Exception {
    explicit EConvertError(const std::string& t) : Exception("\"" + t + "\" não é um número válido"), text(t) {}
    std::string text;
};

// Standard conversion with divisor d.
double StandardConversion(std::string_view text, double divisor);
// Decimal conversion (separators replaced first).
double DecimalConversion(std::string_view text);
// Decimal conversion with the separator as it is.
double RawDecimal(std::string_view text);
// Status letter of a text that did not convert.
double StatusLetter(std::string_view text, double fallback);

}  // namespace devices::scale::detail
