/*
 * Edits UTF-8 text by character. Functions that map, measure, pad or cut characters decode the
 * bytes to code points, work on those and encode the result again. Trimming and digit filtering
 * scan the bytes directly, since the bytes of a multi-byte character are all 0x80 or above and
 * cannot be mistaken for ASCII. Results are new values and no state is kept between calls, so the
 * functions can be used in any order.
 */
#include "platform/util/text.h"

#include <platform/sys/encoding.h>
#include <cstring>
#include <charconv>

namespace platform::util {
namespace {

using platform::sys::CodePointsToUtf8;
using platform::sys::Utf8ToCodePoints;

// Lower-case letters in these blocks sit 32 above their capitals. 0xF7 is the division sign and
// 0xD7 the multiplication sign, so that pair is left out. ÿ needs its own line because its capital
// lies outside Latin-1, and 0xFF minus 32 would give ß.
char32_t UpperCp(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    return c;
}

// Inverse of UpperCp over the same letters; the range stops at 0xDE because 0xDF, ß, has no pair
// here.
char32_t LowerCp(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    return c;
}

// Base letters of U+00C0..U+00FF; 0 where the character is no accented letter.
constexpr char kLatin1Base[] =
    "AAAAAAACEEEEIIII"   // C0-CF (Æ kept as A)
    "\0NOOOOO\0OUUUUY\0\0"  // D0-DF
    "aaaaaaaceeeeiiii"   // E0-EF
    "\0nooooo\0ouuuuy\0y";  // F0-FF

char32_t BaseLetter(char32_t c) {
    // ç is 0xE7, index 39 in the table, which holds c. An entry of 0, as for × and ÷, tells the
    // caller there is no base letter.
    if (c >= 0xC0 && c <= 0xFF) return static_cast<unsigned char>(kLatin1Base[c - 0xC0]);
    if (c == 0x152) return 'O';
    if (c == 0x153) return 'o';
    if (c == 0x160) return 'S';
    if (c == 0x161) return 's';
    if (c == 0x178) return 'Y';
    if (c == 0x17D) return 'Z';
    if (c == 0x17E) return 'z';
    return 0;
}

// Takes unsigned char because a signed one would make UTF-8 bytes from 0x80 up negative, and they
// would count as blanks.
bool IsBlankOrControl(unsigned char c) { return c <= ' '; }

// One code point maps to one code point, so a position in the folded text is valid in the unfolded
// one; StringReplace depends on it.
std::u32string Fold(std::string_view s) {
    std::u32string cps = Utf8ToCodePoints(s);
    for (char32_t& c : cps) c = UpperCp(c);
    return cps;
}

}  // namespace

std::string UpperCase(std::string_view s) {
    std::u32string cps = Utf8ToCodePoints(s);
    for (char32_t& c : cps) c = UpperCp(c);
    return CodePointsToUtf8(cps);
}

std::string LowerCase(std::string_view s) {
    std::u32string cps = Utf8ToCodePoints(s);
    for (char32_t& c : cps) c = LowerCp(c);
    return CodePointsToUtf8(cps);
}

std::string RemoveAccents(std::string_view s) {
    std::u32string cps = Utf8ToCodePoints(s);
    // One character in, one out, so the character count stays the same. A tab or DEL has no base
    // letter and becomes a blank too.
    for (char32_t& c : cps) {
        if (c >= 0x20 && c < 0x7F) continue;
        if (c == '\n' || c == '\r' || c == '\b') continue;
        const char32_t base = BaseLetter(c);
        c = base ? base : U' ';
    }
    return CodePointsToUtf8(cps);
}

std::string TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlankOrControl(static_cast<unsigned char>(s[i]))) ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && IsBlankOrControl(static_cast<unsigned char>(s[n - 1]))) --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) {
    // One string, not the right-trimmed copy and then the left-trimmed one.
    std::size_t i = 0, n = s.size();
    while (n > 0 && IsBlankOrControl(static_cast<unsigned char>(s[n - 1]))) --n;
    while (i < n && IsBlankOrControl(static_cast<unsigned char>(s[i]))) ++i;
    return std::string(s.substr(i, n - i));
}

std::string OnlyNumbers(std::string_view s) {
    std::string out;
    for (char c : s)
        if (CharIsNum(c)) out += c;
    return out;
}

std::string ReplaceRepeatedBlanks(std::string_view s) {
    std::string out;
    // Compares with the last character written, so a run at the start shrinks to one blank and is
    // not removed. Tabs are copied and break a run.
    for (char c : s)
        if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    return out;
}

std::size_t Length(std::string_view s) { return Utf8ToCodePoints(s).size(); }

std::string PadLeft(std::string_view s, std::size_t width, char fill) {
    std::u32string cps = Utf8ToCodePoints(s);
    if (cps.size() >= width) return CodePointsToUtf8(std::u32string_view(cps).substr(0, width));
    // The fill count comes from characters, not bytes: ção is 5 bytes but 3 characters, so width 5
    // adds two fills. The early return above keeps the subtraction from wrapping.
    return std::string(width - cps.size(), fill) + std::string(s);
}

std::string PadRight(std::string_view s, std::size_t width, char fill) {
    std::u32string cps = Utf8ToCodePoints(s);
    if (cps.size() >= width) return CodePointsToUtf8(std::u32string_view(cps).substr(0, width));
    return std::string(s) + std::string(width - cps.size(), fill);
}

std::string PadCenter(std::string_view s, std::size_t width, char fill) {
    std::u32string cps = Utf8ToCodePoints(s);
    if (cps.size() >= width) return CodePointsToUtf8(std::u32string_view(cps).substr(0, width));
    // An odd remainder goes to the right: ab in width 5 gets one fill on the left and two on the
    // right.
    const std::size_t left = (width - cps.size()) / 2;
    return std::string(left, fill) + std::string(s) + std::string(width - cps.size() - left, fill);
}

std::string StringReplace(std::string_view s, std::string_view from, std::string_view to, unsigned flags) {
    // An empty needle would match without moving pos, so the replace-all loop would not end.
    if (from.empty()) return std::string(s);
    // Ignoring case compares folded code points, then copies the original text.
    const std::u32string text = Utf8ToCodePoints(s);
    const std::u32string hay = (flags & rfIgnoreCase) ? Fold(s) : text;
    const std::u32string needle = (flags & rfIgnoreCase) ? Fold(from) : Utf8ToCodePoints(from);
    std::u32string out;
    const std::u32string repl = Utf8ToCodePoints(to);
    std::size_t pos = 0;
    while (pos <= hay.size()) {
        const std::size_t at = hay.find(needle, pos);
        if (at == std::u32string::npos) break;
        // Matches are located in hay but the text between them is copied from the unfolded
        // original, so its case survives.
        out.append(text, pos, at - pos);
        out += repl;
        // The search goes on in the source after the match, so inserted text is not searched again
        // and matches do not overlap: aa to b turns aaa into ba.
        pos = at + needle.size();
        if (!(flags & rfReplaceAll)) break;
    }
    if (pos < text.size()) out.append(text, pos, std::u32string::npos);
    return CodePointsToUtf8(out);
}

std::string Copy(std::string_view s, long index, long count) {
    const std::u32string cps = Utf8ToCodePoints(s);
    // Moving the index does not shorten count, so Copy("abc", -1, 2) gives ab. The next check
    // keeps substr from throwing on a start past the end and a negative count from becoming a huge
    // unsigned one.
    if (index < 1) index = 1;
    if (count <= 0 || static_cast<std::size_t>(index) > cps.size()) return {};
    return CodePointsToUtf8(std::u32string_view(cps).substr(index - 1, count));
}

std::size_t Pos(std::string_view sub, std::string_view s) {
    if (sub.empty()) return 0;
    const auto at = s.find(sub);
    // The match is found in bytes and converted by counting the characters before it: o in ação is
    // at byte offset 5, the prefix açã has 3 characters, so the result is 4.
    return at == std::string_view::npos ? 0 : Length(s.substr(0, at)) + 1;
}

std::string LeftStr(std::string_view s, std::size_t count) {
    const std::u32string cps = Utf8ToCodePoints(s);
    return CodePointsToUtf8(std::u32string_view(cps).substr(0, count));
}

std::string RightStr(std::string_view s, std::size_t count) {
    const std::u32string cps = Utf8ToCodePoints(s);
    // The comparison keeps the unsigned subtraction from wrapping when count exceeds the length;
    // the whole text is returned then.
    return CodePointsToUtf8(std::u32string_view(cps).substr(cps.size() > count ? cps.size() - count : 0));
}

std::string StringOfChar(char c, std::size_t count) { return std::string(count, c); }

std::string QuotedStr(std::string_view s, char quote) {
    std::string out(1, quote);
    for (char c : s) {
        out += c;
        if (c == quote) out += quote;
    }
    return out + quote;
}

std::vector<std::string> SplitString(std::string_view s, std::string_view delimiters) {
    // Starts with one empty piece, so empty input gives one piece, where SplitLines gives none.
    std::vector<std::string> out(1);
    for (char c : s) {
        if (delimiters.find(c) != std::string_view::npos) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

bool CharIsNum(char c) { return c >= '0' && c <= '9'; }

std::string DecodeHtmlEntities(std::string_view in) {
  // Character references first; the named entities follow in a fixed order,
  // "&amp;" leading, so a doubly escaped ampersand ends as one character.
  std::string s;
  s.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    if (in.compare(i, 2, "&#") == 0) {
      std::size_t semi = in.find(';', i);
      bool hex = i + 2 < in.size() && (in[i + 2] == 'x' || in[i + 2] == 'X');
      std::size_t start = i + (hex ? 3 : 2);
      unsigned long cp = 0;
      if (semi != std::string_view::npos && semi > start && semi - start <= 8) {
        auto [end, ec] = std::from_chars(in.data() + start, in.data() + semi, cp, hex ? 16 : 10);
        // The number has to fill all the space up to the semicolon, and surrogates are refused
        // because they have no UTF-8 form. A refused reference is not dropped: its ampersand is
        // copied below and scanning goes on from the next byte.
        if (ec == std::errc() && end == in.data() + semi && cp > 0 && cp <= 0x10FFFF &&
            !(cp >= 0xD800 && cp < 0xE000)) {
          s += platform::sys::CodePointsToUtf8(std::u32string(1, static_cast<char32_t>(cp)));
          i = semi + 1;
          continue;
        }
      }
    }
    s += in[i++];
  }
  static constexpr std::pair<const char*, const char*> kEntities[] = {
      {"&amp;", "&"},     {"&lt;", "<"},       {"&gt;", ">"},       {"&quot;", "\""},
      {"&#39;", "'"},     {"&#45;", "-"},      {"&aacute;", "á"},   {"&Aacute;", "Á"},
      {"&acirc;", "â"},   {"&Acirc;", "Â"},    {"&atilde;", "ã"},   {"&Atilde;", "Ã"},
      {"&agrave;", "à"},  {"&Agrave;", "À"},   {"&eacute;", "é"},   {"&Eacute;", "É"},
      {"&ecirc;", "ê"},   {"&Ecirc;", "Ê"},    {"&iacute;", "í"},   {"&Iacute;", "Í"},
      {"&oacute;", "ó"},  {"&Oacute;", "Ó"},   {"&otilde;", "õ"},   {"&Otilde;", "Õ"},
      {"&ocirc;", "ô"},   {"&Ocirc;", "Ô"},    {"&uacute;", "ú"},   {"&Uacute;", "Ú"},
      {"&uuml;", "ü"},    {"&Uuml;", "Ü"},     {"&ccedil;", "ç"},   {"&Ccedil;", "Ç"},
      {"&apos;", "'"}};
  // Each pair runs over the whole string before the next starts, so text uncovered by the
  // ampersand entry is still seen by later ones. The search resumes after the inserted bytes,
  // which keeps a pair from matching its own output.
  for (const auto& [from, to] : kEntities) for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + std::strlen(to)))
      s.replace(p, std::strlen(from), to);
  return s;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        std::string line(text.substr(start, nl - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // On a last line without LF, nl is the size, so start passes the end and the loop stops.
        start = nl + 1;
    }
    return lines;
}

}  // namespace platform::util
