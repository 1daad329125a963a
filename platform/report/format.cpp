#include "format.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace platform::report {

namespace {

struct NumberSection {
    std::string prefix, suffix;
    int minInt = 0;      // '0' before the decimal point
    int minFrac = 0;     // '0' after it
    int maxFrac = 0;     // '0' and '#' after it
    bool thousands = false;
    bool hasDigits = false;
};

// Halves round away from zero, as FormatFloat does; the nudge keeps values
// such as 2.675 (stored as 2.67499...) from rounding down.
double roundTo(double value, int places) {
    const double f = std::pow(10.0, places);
    const double scaled = value * f;
    return std::round(scaled + (scaled >= 0 ? 1e-7 : -1e-7)) / f;
}

bool isPlaceholder(char c) { return c == '0' || c == '#' || c == '.' || c == ','; }

NumberSection parseSection(const std::string& mask) {
    NumberSection s;
    bool inDigits = false, afterDigits = false, afterPoint = false;
    for (size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (c == '\'' || c == '"') {
            const size_t end = mask.find(c, i + 1);
            const std::string lit = mask.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            (inDigits || afterDigits ? s.suffix : s.prefix) += lit;
            if (inDigits) afterDigits = true, inDigits = false;
            i = end == std::string::npos ? mask.size() : end;
            continue;
        }
        if (isPlaceholder(c) && !afterDigits) {
            inDigits = true;
            if (c == ',') s.thousands = true;
            else if (c == '.') afterPoint = true;
            else {
                s.hasDigits = true;
                if (afterPoint) {
                    ++s.maxFrac;
                    if (c == '0') s.minFrac = s.maxFrac;
                } else if (c == '0') {
                    ++s.minInt;
                }
            }
            continue;
        }
        if (inDigits) afterDigits = true, inDigits = false;
        (afterDigits ? s.suffix : s.prefix) += c;
    }
    return s;
}

std::vector<std::string> splitSections(const std::string& mask) {
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : mask) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

std::string groupThousands(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

// Formats a non-negative value by one section; the caller adds the sign.
std::string formatAbsolute(double value, const NumberSection& s) {
    if (!s.hasDigits) return s.prefix + s.suffix;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", s.maxFrac, roundTo(value, s.maxFrac));
    std::string text = buf;
    std::string intPart = text.substr(0, text.find('.'));
    std::string frac = s.maxFrac > 0 ? text.substr(text.find('.') + 1) : std::string();
    while (static_cast<int>(frac.size()) > s.minFrac && !frac.empty() && frac.back() == '0') frac.pop_back();
    if (intPart == "0" && s.minInt == 0) intPart.clear();
    while (static_cast<int>(intPart.size()) < s.minInt) intPart.insert(intPart.begin(), '0');
    if (s.thousands) intPart = groupThousands(intPart);
    std::string out = s.prefix + intPart;
    if (!frac.empty()) out += "," + frac;
    return out + s.suffix;
}


std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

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

std::string formatGeneral(double value) {
    if (std::fabs(value - std::round(value)) < 1e-9 && std::fabs(value) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", std::round(value) == 0 ? 0.0 : std::round(value));
        return buf;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

std::string formatNumber(double value, const std::string& mask) {
    if (mask.empty()) return formatNumber(value, ",0.00");
    const std::vector<std::string> parts = splitSections(mask);
    const NumberSection pos = parseSection(parts[0]);
    const double rounded = roundTo(value, pos.maxFrac);
    if (parts.size() >= 3 && rounded == 0) return formatAbsolute(0, parseSection(parts[2]));
    if (rounded < 0 && parts.size() >= 2 && !parts[1].empty())
        return formatAbsolute(-value, parseSection(parts[1]));
    std::string text = formatAbsolute(std::fabs(value), pos);
    return rounded < 0 ? "-" + text : text;
}

std::string formatDateTime(double dayNumber, const std::string& mask) {
    const CivilDateTime c = toCivil(dayNumber);
    std::string out;
    bool lastWasHour = false;
    for (size_t i = 0; i < mask.size();) {
        const char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(mask[i])));
        if (mask[i] == '"' || mask[i] == '\'') {
            const size_t end = mask.find(mask[i], i + 1);
            out += mask.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? mask.size() : end + 1;
            continue;
        }
        if (startsWithCI(mask, i, "yyyy")) { out += std::to_string(c.year); i += 4; continue; }
        if (startsWithCI(mask, i, "yy")) { out += two(c.year % 100); i += 2; continue; }
        if (startsWithCI(mask, i, "zzz")) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%03d", c.millisecond);
            out += buf;
            i += 3;
            continue;
        }
        const bool doubled = i + 1 < mask.size() && std::tolower(static_cast<unsigned char>(mask[i + 1])) == lc;
        int value = -1;
        switch (lc) {
        case 'd': value = c.day; break;
        case 'm': value = lastWasHour ? c.minute : c.month; break;
        case 'h': value = c.hour; break;
        case 'n': value = c.minute; break;
        case 's': value = c.second; break;
        default: break;
        }
        if (value < 0) {
            out += mask[i++];
            continue;
        }
        lastWasHour = lc == 'h';
        out += doubled ? two(value) : std::to_string(value);
        i += doubled ? 2 : 1;
    }
    return out;
}

std::string applyTextMask(const std::string& text, const std::string& maskIn) {
    const std::string mask = maskIn.substr(0, maskIn.find(';'));
    std::string digits, chars;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
        if (std::isalnum(static_cast<unsigned char>(c))) chars += c;
    }
    const bool anyChar = mask.find_first_of("AaLlCc") != std::string::npos;
    const std::string& source = anyChar ? chars : digits;
    std::string out, pending;  // literals wait for the character that follows them
    size_t next = 0;
    bool complete = true;
    for (char m : mask) {
        if (m == '!' || m == '>' || m == '<') continue;
        if (m == '9' || m == '0' || m == '#' || std::string("AaLlCc").find(m) != std::string::npos) {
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
        if (looksLikeDateMask(format)) return value.rawText();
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
