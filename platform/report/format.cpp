/*
 * Turns a Value into display text. formatValue() chooses the path by the kind of the value:
 * numbers and dates go to the platform formatters, while for strings the mask itself is examined
 * to tell a date, number or text mask. applyTextMask() handles the last case by walking the mask
 * and taking characters from the text.
 */
#include "format.h"

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace platform::report {

namespace {

// The token must be in lower case, since only s is converted.
bool startsWithCI(const std::string& s, size_t i, const char* token) {
    for (size_t k = 0; token[k]; ++k) {
        if (i + k >= s.size() || std::tolower(static_cast<unsigned char>(s[i + k])) != token[k]) return false;
    }
    return true;
}

bool looksLikeDateMask(const std::string& f) {
    for (const char* t : {"dd", "yy", "hh", "nn", "ss"})
        for (size_t i = 0; i < f.size(); ++i)
            if (startsWithCI(f, i, t)) return true;
    return false;
}

}  // namespace

std::string formatGeneral(double value) { return platform::sys::FloatToStr(value); }

std::string formatNumber(double value, const std::string& mask) {
    return platform::sys::FormatFloat(mask.empty() ? ",0.00" : mask, value);
}

std::string formatDateTime(double dayNumber, const std::string& mask) {
    return platform::sys::FormatDateTime(mask, dayNumber);
}

std::string applyTextMask(const std::string& text, const std::string& maskIn) {
    // Without a ";" find() gives npos and the whole mask is kept.
    const std::string mask = maskIn.substr(0, maskIn.find(';'));
    std::string digits, chars;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
        if (std::isalnum(static_cast<unsigned char>(c))) chars += c;
    }
    // One letter placeholder anywhere makes every placeholder, digits included, draw from letters
    // and digits together.
    const bool anyChar = mask.find_first_of("AaLlCc") != std::string::npos;
    const std::string& source = anyChar ? chars : digits;
    std::string out, pending;  // literals wait for the character that follows them
    size_t next = 0;
    bool complete = true;
    for (char m : mask) {
        if (m == '!' || m == '>' || m == '<') continue;
        if (m == '9' || m == '0' || m == '#' || std::string("AaLlCc").find(m) != std::string::npos) {
            // The text ran out, so output stops without the waiting literals: "1234" with
            // "999.999.999-99" gives "123.4", and "123" gives "123" with no trailing point.
            if (next >= source.size()) {
                complete = false;
                break;
            }
            out += pending;
            pending.clear();
            out += source[next++];
        } else {
            pending += m;
        }
    }
    if (complete) out += pending;  // a closing literal, as in "(99)"
    return out;
}

std::string formatValue(const Value& value, const std::string& format) {
    if (format.empty() || value.isNull()) return value.toText();
    switch (value.kind()) {
    case Value::Kind::Number: return formatNumber(value.toNumber(), format);
    case Value::Kind::Date: return formatDateTime(value.toNumber(), format);
    case Value::Kind::String: {
        // Checked before the other masks: a string under a date mask is shown as it is.
        if (looksLikeDateMask(format)) return value.rawText();
        // A number mask needs a "." or "," and nothing but number mask characters.
        // "999.999.999-99" fails because of its nines, and "00000" for lack of a separator, so
        // both are applied as text masks.
        bool numberMask = format.find_first_of(".,") != std::string::npos &&
                          format.find_first_not_of("0#.,;-+ ") == std::string::npos;
        if (numberMask) {
            // Text that reads as a number (a field kept as text) takes the number mask.
            const std::string& t = value.rawText();
            if (!t.empty() && t.find_first_not_of("0123456789.,- ") == std::string::npos)
                return formatNumber(value.toNumber(), format);
            return t;
        }
        return applyTextMask(value.rawText(), format);
    }
    case Value::Kind::Null: break;
    }
    return {};
}

}  // namespace platform::report
