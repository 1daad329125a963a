/*
 * Converts text between UTF-8 and UTF-16 so that Criptografa can scramble it one UTF-16 unit at a
 * time, and strips punctuation from document numbers.
 */
#include "estacao/texto.h"

#include <string_view>

namespace estacao {

std::u16string Utf16(const std::string& s) {
    std::u16string r;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        std::size_t n = 1;
        // The lead byte gives the length and its own payload bits: C3 A9 has n = 2 and cp = 3,
        // then (3 << 6) | 0x29 = 0xE9.
        if (c >= 0xF0) n = 4, cp = c & 0x07;
        else if (c >= 0xE0) n = 3, cp = c & 0x0F;
        else if (c >= 0xC0) n = 2, cp = c & 0x1F;
        // A sequence cut off by the end of the text falls to the else branch, so s[i + k] stays
        // inside the string.
        if (n > 1 && i + n <= s.size()) {
            for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        } else {
            n = 1;
            cp = c;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            r += static_cast<char16_t>(0xD800 + (cp >> 10));
            r += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            r += static_cast<char16_t>(cp);
        }
        i += n;
    }
    return r;
}

std::string Utf8(const std::u16string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A lone half
        // takes the three-byte form, which Utf16 turns back into the same unit.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
        if (cp < 0x80) r += static_cast<char>(cp);
        else if (cp < 0x800) r += static_cast<char>(0xC0 | (cp >> 6)), r += static_cast<char>(0x80 | (cp & 0x3F));
        else if (cp < 0x10000)
            r += static_cast<char>(0xE0 | (cp >> 12)), r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                r += static_cast<char>(0x80 | (cp & 0x3F));
        else
            r += static_cast<char>(0xF0 | (cp >> 18)), r += static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), r += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return r;
}

std::string Criptografa(const std::string& texto, const std::string& chave) {
    // Without this return k.size() would be zero and the modulo below undefined.
    if (chave.empty()) return texto;
    const std::u16string t = Utf16(texto), k = Utf16(chave);
    std::u16string r = t;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t c = k[i % k.size()];
        if (t[i] != c) r[i] = static_cast<char16_t>(t[i] ^ c);
    }
    return Utf8(r);
}

std::string RetiraMascaraCompleta(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if (std::string_view(".-,/:()").find(c) == std::string_view::npos) r += c;
    return r;
}

}  // namespace estacao
