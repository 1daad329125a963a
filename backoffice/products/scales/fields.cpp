/*
 * Formats values as fixed-width record fields. Widths count characters and not UTF-8 bytes, so an
 * accented letter takes one place, as it does once the line is converted to cp1252. FieldT fills
 * on the right and the others on the left; whatever is too wide keeps its first n characters.
 */
#include "backoffice/products/scales/fields.h"

namespace backoffice::products::scales {

namespace {

// Bytes of the first n characters; continuation bytes (10xxxxxx) are not
// counted, so a stray invalid byte still counts as one character.
std::size_t PrefixBytes(std::string_view text, std::size_t n) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Tested before counting, so the cut falls where the next character starts and never
            // inside one: "pão" with n = 2 gives 3 bytes, "pã".
            if (chars == n) return i;
            ++chars;
        }
    }
    return text.size();
}

std::string PadLeft(std::string_view text, int n, char fill) {
    const std::size_t count = CharCount(text);
    if (count >= static_cast<std::size_t>(n)) return FirstChars(text, n);
    // count is below n here, so the unsigned subtraction cannot wrap.
    std::string out(n - count, fill);
    out.append(text);
    return out;
}

}  // namespace

std::size_t CharCount(std::string_view text) {
    std::size_t chars = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    return chars;
}

std::string FirstChars(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, PrefixBytes(text, n)));
}

std::string FieldT(std::string_view text, int n) {
    const std::size_t count = CharCount(text);
    if (count >= static_cast<std::size_t>(n)) return FirstChars(text, n);
    std::string out(text);
    out.append(n - count, ' ');
    return out;
}

// 42 at width 6 gives 000042. The value must fit: 1234567 at width 6 gives 123456, without its
// last digit.
std::string FieldZ(std::int64_t value, int n) {
    return PadLeft(std::to_string(value), n, '0');
}

// Empty text gives n zeros.
std::string FieldX(std::string_view text, int n) { return PadLeft(text, n, '0'); }

std::string FieldD(Currency value, int n, int d) {
    std::int64_t raw = value.Raw();
    // Raw holds four decimals, so 12.34 is 123400; with d = 2 two divisions leave 1234, and width
    // 6 gives 001234. 1.999 becomes 199, not 200.
    for (int i = d; i < 4; ++i) raw /= 10;  // integer division truncates toward zero
    for (int i = 4; i < d; ++i) raw *= 10;
    return FieldZ(raw, n);
}

std::string FieldD(double value, int n, int d) { return FieldD(Currency::FromDouble(value), n, d); }

std::string FieldB(std::int64_t value, int n) { return PadLeft(std::to_string(value), n, ' '); }

}  // namespace backoffice::products::scales
