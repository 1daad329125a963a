#pragma once
// Text is UTF-8 inside the suite; these convert at the edges where a file
// format or device asks for Windows-1252 or ISO-8859-1.
#include <string>
#include <string_view>

namespace platform::sys {

enum class TextEncoding { Utf8, Windows1252, Latin1 };

bool IsValidUtf8(std::string_view text);
// No byte above 0x7F (eight bytes at a time: files of megabytes are checked).
bool IsAscii(std::string_view text);

// Code points of UTF-8 text; a byte that is not valid UTF-8 is taken as a
// Windows-1252 character, so nothing is lost.
std::u32string Utf8ToCodePoints(std::string_view utf8);
std::string CodePointsToUtf8(std::u32string_view cps);

// Characters the target cannot hold, and invalid UTF-8 bytes, become '?'.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Utf8ToLatin1(std::string_view utf8);
// Every byte maps (the five bytes Windows-1252 leaves undefined map to the
// C1 controls, as Windows does).
std::string Cp1252ToUtf8(std::string_view cp1252);
std::string Latin1ToUtf8(std::string_view latin1);

// From / to UTF-8 by TextEncoding (Utf8 passes through; decoding UTF-8 that is
// not valid falls back to Windows-1252).
std::string DecodeText(std::string_view bytes, TextEncoding from);
std::string EncodeText(std::string_view utf8, TextEncoding to);

}  // namespace platform::sys
