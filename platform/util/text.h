#pragma once
// Text helpers on UTF-8 strings. Positions, lengths and padding count
// characters (code points), not bytes, so "ção" has length 3.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::util {

// Case mapping right for Portuguese: ASCII plus the Latin-1 letters
// (ç <-> Ç, ã <-> Ã, é <-> É ...); other characters are kept.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Accented Latin letters become their base letter ("Ação" -> "Acao"); any
// other character outside printable ASCII, CR, LF and backspace becomes a
// blank ("Nº" -> "N ").
std::string RemoveAccents(std::string_view s);

// Remove characters <= ' ' (blanks and control characters) at the ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string OnlyNumbers(std::string_view s);  // keeps '0'..'9'
// Runs of blanks become one blank.
std::string ReplaceRepeatedBlanks(std::string_view s);

std::size_t Length(std::string_view s);  // characters
// Pad to 'width' characters with fill; a longer text is cut to its first
// 'width' characters. PadLeft puts the fill on the left (right-aligns).
std::string PadLeft(std::string_view s, std::size_t width, char fill = ' ');
std::string PadRight(std::string_view s, std::size_t width, char fill = ' ');
std::string PadCenter(std::string_view s, std::size_t width, char fill = ' ');

enum ReplaceFlags : unsigned { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
std::string StringReplace(std::string_view s, std::string_view from, std::string_view to, unsigned flags);

// 1-based, like the original: Copy("abcdef", 2, 3) == "bcd"; an index below 1
// counts as 1; past the end gives "".
std::string Copy(std::string_view s, long index, long count);
// 1-based character position of sub in s, 0 when absent.
std::size_t Pos(std::string_view sub, std::string_view s);
std::string LeftStr(std::string_view s, std::size_t count);
std::string RightStr(std::string_view s, std::size_t count);
std::string StringOfChar(char c, std::size_t count);
// 'text' -> "'text'" with inner quotes doubled.
std::string QuotedStr(std::string_view s, char quote = '\'');
// Splits at any of the delimiter characters; empty pieces are kept.
std::vector<std::string> SplitString(std::string_view s, std::string_view delimiters);
bool CharIsNum(char c);
// Lines of a text broken at LF or CR LF, without their line ends; a final
// line end makes no empty last line.
std::vector<std::string> SplitLines(std::string_view text);
// Decimal and hexadecimal character references, then the named entities of
// markup and of the Portuguese accented letters, replaced by their characters.
std::string DecodeHtmlEntities(std::string_view s);

}  // namespace platform::util
