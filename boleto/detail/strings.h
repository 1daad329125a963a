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
// No byte above 0x7F.
bool IsAscii(std::string_view s);
// Copy (1-based) and Length of platform::util, taking the bytes directly
// while the text up to the field's end is ASCII, as return lines almost always are.
std::string Copy(std::string_view s, long index, long count);
std::size_t Length(std::string_view s);
// Copy's field as a view: into the line itself when a LinhaAscii holds it (no
// copy), else into `tmp`, which then holds Copy's text.
std::string_view CopyView(std::string_view s, long index, long count, std::string& tmp);
// Writes v over the characters of linha from the 1-based column pos on.
void PorNaColuna(std::string& linha, long pos, std::string_view v);
// While it lives, Copy and Length on this very line (same bytes in memory)
// skip the ASCII scan when the line is ASCII: readers take dozens of fields
// from each line. The line must stay unchanged meanwhile.
class LinhaAscii {
public:
    explicit LinhaAscii(const std::string& linha);
    // `ascii`: the line is known to be ASCII (no scan).
    LinhaAscii(const std::string& linha, bool ascii);
    ~LinhaAscii();
    LinhaAscii(const LinhaAscii&) = delete;
    LinhaAscii& operator=(const LinhaAscii&) = delete;

private:
    std::string_view anterior_;
};
// Whole days between two dates (b - a, truncated dates).
int WholeDays(platform::sys::TDateTime from, platform::sys::TDateTime to);

}  // namespace boleto::detail
