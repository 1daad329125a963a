/*
 * Converts text between UTF-8, Windows-1252, ISO-8859-1 and plain code points. Input taken as
 * UTF-8 is walked by one strict decoder, NextCodePoint, and its callers decide what a bad byte
 * becomes: FromUtf8 writes '?', Utf8ToCodePoints reads the byte as Windows-1252, and IsValidUtf8
 * stops. In the other direction each byte or code point goes through AppendUtf8. DecodeText and
 * EncodeText only pick a converter by TextEncoding. The functions share no mutable state, only the
 * constant table kCp1252High.
 */
#include "platform/sys/encoding.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::sys {
namespace {

// Windows-1252 bytes 0x80..0x9F; the five undefined ones map to C1 controls.
const char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The size of cp picks one to four bytes; the lead byte's high bits tell the length and each later
// byte carries six bits under 0x80. U+20AC takes three: 0xE0|0x02, 0x80|0x02 and 0x80|0x2C, giving
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one code point at pos; returns false (and skips a byte) when the
// sequence is malformed, overlong, a surrogate or beyond U+10FFFF.
bool NextCodePoint(std::string_view s, std::size_t& pos, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int len = 0;
    // The smallest value that needs this length. A smaller result is overlong, so C0 80, which
    // spells 0 in two bytes, is refused below.
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return false;
    }
    // Tested before any continuation byte is read, so the loop stays inside s. As in the other
    // failures pos moves one byte only, so a good character right after the bad byte is still
    // decoded.
    if (pos + len > s.size()) {
        ++pos;
        return false;
    }
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += len;
    return true;
}

// ASCII and 0xA0..0xFF have the same numbers in both sets. Other characters are searched in the
// table, where the index is the distance from 0x80: U+20AC is at index 0 and gives 0x80.
char ToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

char ToLatin1(char32_t cp) { return cp <= 0xFF ? static_cast<char>(cp) : '?'; }

// map runs only after a successful decode, so it never gets the partial cp of a broken sequence.
// Each step takes at least one byte and adds exactly one, so the reserved size is enough.
template <typename Map>
std::string FromUtf8(std::string_view utf8, Map map) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < utf8.size()) out += NextCodePoint(utf8, pos, cp) ? map(cp) : '?';
    return out;
}

}  // namespace

// ORs the bytes together and tests the top bits afterwards. The 64-byte, 8-byte and single-byte
// loops share i, so each goes on where the one before stopped. Empty text counts as ASCII.
bool IsAscii(std::string_view text) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Long texts (files read whole, return lines) are checked 64 bytes a step.
    __m128i vacc = _mm_setzero_si128();
    for (; i + 64 <= text.size(); i += 64) {
        const char* p = text.data() + i;
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
        vacc = _mm_or_si128(vacc, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
    }
    if (_mm_movemask_epi8(vacc) != 0) return false;
#endif
    std::uint64_t acc = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        // memcpy allows any alignment, and byte order does not matter because the mask tests the
        // top bit of all eight bytes.
        std::memcpy(&w, text.data() + i, 8);
        acc |= w;
    }
    for (; i < text.size(); ++i) acc |= static_cast<unsigned char>(text[i]);
    return (acc & 0x8080808080808080ULL) == 0;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size())
        if (!NextCodePoint(text, pos, cp)) return false;
    return true;
}

std::u32string Utf8ToCodePoints(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Kept because NextCodePoint moves pos even on failure and may leave partial bits in cp;
        // the fallback needs the byte it started from.
        const std::size_t at = pos;
        char32_t cp = 0;
        if (!NextCodePoint(utf8, pos, cp)) {
            const auto b = static_cast<unsigned char>(utf8[at]);
            cp = b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b;
        }
        out += cp;
    }
    return out;
}

std::string CodePointsToUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) AppendUtf8(out, cp);
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) { return FromUtf8(utf8, ToCp1252); }
std::string Utf8ToLatin1(std::string_view utf8) { return FromUtf8(utf8, ToLatin1); }

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    // Room for some growth only; a character can take up to three bytes, and the string then
    // reallocates.
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (char c : cp1252) {
        const auto b = static_cast<unsigned char>(c);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
    }
    return out;
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size() + latin1.size() / 4);
    for (char c : latin1) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::string DecodeText(std::string_view bytes, TextEncoding from) {
    switch (from) {
    case TextEncoding::Utf8:
        // The fallback covers the whole text, not just the bad byte: a single stray E9 makes every
        // byte read as Windows-1252.
        return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
    case TextEncoding::Windows1252:
        return Cp1252ToUtf8(bytes);
    case TextEncoding::Latin1:
        return Latin1ToUtf8(bytes);
    }
    return std::string(bytes);
}

std::string EncodeText(std::string_view utf8, TextEncoding to) {
    switch (to) {
    case TextEncoding::Utf8:
        return std::string(utf8);
    case TextEncoding::Windows1252:
        return Utf8ToCp1252(utf8);
    case TextEncoding::Latin1:
        return Utf8ToLatin1(utf8);
    }
    return std::string(utf8);
}

}  // namespace platform::sys
