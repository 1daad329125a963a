/*
 * Formats numbers by Delphi-style masks and parses them back. FormatFloat and FormatCurr turn the
 * value into a Decimal and pass it to FormatDecimal, which chooses a mask section; RenderSection
 * then rounds, and SectionWriter puts the digits into the placeholders. Analyse and
 * SectionWriter::Write each scan the section, so a change to the mask syntax has to be made in
 * both. On the parsing side the Try functions do the work and leave their output untouched on
 * failure, while the others throw or return a default.
 */
#include "platform/sys/format.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/sys/decimal_detail.h"
#include "platform/sys/error.h"

namespace platform::sys {
namespace {

using detail::Decimal;
using detail::RoundMode;

// Splits a mask at ";" outside quotes.
std::vector<std::string> SplitSections(std::string_view mask) {
    // Starting with one entry means that an empty mask still has a sections[0]. Quote marks stay
    // in the text because the later scans need them to recognise literals: "0;'a;b'" gives two
    // sections, the second being 'a;b' with its quotes.
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : mask) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

// What a section asks for, read in one pass.
struct SectionInfo {
    int intPlaces = 0;       // '0' and '#' before the decimal point
    int intZeros = 0;        // placeholders from the first '0' to the point
    int fracPlaces = 0;      // placeholders after the point
    int fracZeros = 0;       // up to the last '0' after the point
    // Set by a ',' anywhere before the point; its position has no effect on where the groups fall.
    bool thousands = false;
    bool scientific = false;
    bool expAlwaysSign = false;
    // Zeros after the exponent's sign, which give its minimum width.
    int expDigits = 0;
};

// Counts placeholders so that Write knows how many digits have a slot before it starts. "#,##0.0#"
// gives intPlaces 4, intZeros 1, thousands on, fracPlaces 2 and fracZeros 1.
SectionInfo Analyse(std::string_view s) {
    SectionInfo info;
    bool afterPoint = false, seenZero = false;
    char quote = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if ((c == 'E' || c == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-') &&
                   !info.scientific) {
            info.scientific = true;
            info.expAlwaysSign = s[i + 1] == '+';
            std::size_t j = i + 2;
            while (j < s.size() && s[j] == '0') ++j, ++info.expDigits;
            // Leaves i on the last zero, or on the sign when there is none, for the loop's ++i to
            // step past.
            i = j - 1;
        } else if (info.scientific) {
            continue;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == ',' && !afterPoint) {
            info.thousands = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++info.fracPlaces;
                if (c == '0') info.fracZeros = info.fracPlaces;
            } else {
                ++info.intPlaces;
                // Once a '0' was seen, a '#' counts as well: "#0#" has intZeros 2, so 5 is written
                // as "05".
                if (c == '0') seenZero = true;
                if (seenZero) ++info.intZeros;
            }
        }
    }
    return info;
}

// Writes digits into the section's placeholders, keeping literals in place.
class SectionWriter {
public:
    SectionWriter(const SectionInfo& info, const FormatSettings& fs) : info_(info), fs_(fs) {}

    // Expects digits already rounded to the section. A writer serves one call only, since expDone_
    // is not reset.
    std::string Write(std::string_view s, std::string intDigits, std::string fracDigits, int exponent) {
        // Pads to the width the zeros demand, so "000" turns "7" into "007".
        if (static_cast<int>(intDigits.size()) < info_.intZeros)
            intDigits.insert(0, info_.intZeros - intDigits.size(), '0');
        int_ = intDigits;
        frac_ = fracDigits;
        exponent_ = exponent;
        std::string out;
        bool afterPoint = false;
        int intSlot = 0, fracSlot = 0;
        char quote = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            if (quote) {
                if (c == quote) quote = 0;
                else out += c;
                continue;
            }
            if (c == '"' || c == '\'') {
                quote = c;
            } else if (info_.scientific && (c == 'E' || c == 'e') && i + 1 < s.size() &&
                       (s[i + 1] == '+' || s[i + 1] == '-') && !expDone_) {
                out += WriteExponent(c);
                // Skips the sign and the exponent's zeros, which WriteExponent has already
                // replaced.
                i += 1 + info_.expDigits;
                expDone_ = true;
            } else if (c == '.' && !afterPoint) {
                afterPoint = true;
                if (info_.intPlaces == 0) out += AllIntDigits();
                // No separator without fraction digits behind it: "0.##" writes 5 as "5", not
                // "5,".
                if (!frac_.empty()) out += fs_.DecimalSeparator;
            } else if (c == ',' && !afterPoint) {
                continue;
            } else if (c == '0' || c == '#') {
                if (afterPoint) {
                    // Slots past the end of frac_ write nothing; they are the optional places
                    // whose zeros RenderSection cut off.
                    if (fracSlot < static_cast<int>(frac_.size())) out += frac_[fracSlot];
                    ++fracSlot;
                } else {
                    out += IntSlot(intSlot++);
                }
            } else {
                out += c;
            }
        }
        return out;
    }

private:
    // The first placeholder also takes the digits that have no slot.
    std::string IntSlot(int slot) {
        const int len = static_cast<int>(int_.size());
        // With "#,##0" and 123456, start is 6 - 4 = 2, so slot 0 takes indexes 0 to 2 and writes
        // "123." and the other three slots write "456". With 5, start is -3: the first three slots
        // are empty and the last writes "5".
        const int start = len - info_.intPlaces;  // index of this slot's digit
        int from = start + slot, to = from + 1;
        if (slot == 0) from = 0;
        if (to <= 0) return {};
        if (from < 0) from = 0;
        std::string out;
        for (int k = from; k < to; ++k) {
            out += int_[k];
            // Digits still to come after this one. Grouping counts from the right, so a separator
            // follows wherever a multiple of three remains, but not after the last digit.
            const int remaining = len - k - 1;
            if (info_.thousands && remaining > 0 && remaining % 3 == 0) out += fs_.ThousandSeparator;
        }
        return out;
    }

    // A mask without integer placeholders (".00") still shows the integer part.
    std::string AllIntDigits() {
        // With a count of one, slot 0 is also the last slot, so IntSlot returns the whole integer
        // part. The count is restored because info_ is used for the rest of the scan.
        const int saved = info_.intPlaces;
        info_.intPlaces = 1;
        std::string out = IntSlot(0);
        info_.intPlaces = saved;
        return out;
    }

    std::string WriteExponent(char e) const {
        std::string digits = std::to_string(std::abs(exponent_));
        // The width is a minimum: "E+00" writes 4 as "E+04", and 123 keeps its three digits.
        if (static_cast<int>(digits.size()) < info_.expDigits) digits.insert(0, info_.expDigits - digits.size(), '0');
        std::string sign = exponent_ < 0 ? "-" : (info_.expAlwaysSign ? "+" : "");
        return std::string(1, e) + sign + digits;
    }

    // A copy, not a reference, because AllIntDigits changes it for a moment.
    SectionInfo info_;
    // Held by reference, so the settings must outlive the writer.
    const FormatSettings& fs_;
    std::string int_, frac_;
    int exponent_ = 0;
    bool expDone_ = false;
};

// Rounds d for the section and renders it without a sign.
std::string RenderSection(std::string_view section, Decimal d, RoundMode mode, const FormatSettings& fs) {
    const SectionInfo info = Analyse(section);
    int exponent = 0;
    if (info.scientific && !d.IsZero()) {
        const int intDigits = info.intPlaces > 0 ? info.intPlaces : 1;
        // Decimal stands for 0.digits times ten to its exponent. For 12345 under "0.00E+00" the
        // exponent is 5, so 4 goes to the printed exponent, d becomes 1.2345, rounds to 1.23 and
        // the text is "1,23E+04".
        exponent = d.exponent - intDigits;
        d.exponent = intDigits;
        d.Round(info.fracPlaces, mode);
        if (d.exponent > intDigits) {  // 9.99 rounded up to 10.0
            d.exponent = intDigits;
            ++exponent;
        }
    } else {
        d.Round(info.fracPlaces, mode);
    }
    // All places are fetched first, then optional zeros are dropped from the right down to
    // fracZeros: under "0.0#" the value 1.5 has "50" and keeps "5".
    std::string frac = d.FractionDigits(info.fracPlaces);
    while (static_cast<int>(frac.size()) > info.fracZeros && frac.back() == '0') frac.pop_back();
    SectionWriter writer(info, fs);
    return writer.Write(section, d.IntegerDigits(), frac, exponent);
}

// Keeps the minus sign off a section that is only text.
bool HasPlaceholders(std::string_view section) { return section.find_first_of("0#") != std::string_view::npos; }

std::string FormatDecimal(std::string_view mask, const Decimal& value, RoundMode mode, const FormatSettings& fs) {
    std::vector<std::string> sections = SplitSections(mask);
    // The section is chosen by the value as rounded for the first one.
    Decimal probe = value;
    // With "0.00;-0.00;'nil'" the value 0.004 rounds to zero here and takes the third section,
    // although it is not zero itself.
    probe.Round(Analyse(sections[0]).fracPlaces, mode);
    if (probe.IsZero() && sections.size() >= 3 && !sections[2].empty())
        return RenderSection(sections[2], probe, mode, fs);
    // An empty negative section, as in "0.00;;'nil'", is passed over, and the first one is used
    // with a minus sign.
    if (value.negative && sections.size() >= 2 && !sections[1].empty()) {
        Decimal abs = value;
        abs.negative = false;
        return RenderSection(sections[1], abs, mode, fs);
    }
    Decimal abs = value;
    abs.negative = false;
    std::string text = RenderSection(sections[0], abs, mode, fs);
    // A value that rounds to zero loses its sign, as in the original.
    const bool shownZero = text.find_first_of("123456789") == std::string::npos;
    if (value.negative && !shownZero && HasPlaceholders(sections[0])) text.insert(0, "-");
    return text;
}

[[noreturn]] void BadFloat(std::string_view text) {
    throw Exception("'" + std::string(text) + "' is not a valid floating point value");
}

[[noreturn]] void BadInteger(std::string_view text) {
    throw Exception("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

// Built once on the first call, even when threads race for it, and handed out by const reference,
// so callers share one object.
const FormatSettings& DefaultFormatSettings() {
    static const FormatSettings settings;
    return settings;
}

std::string FormatFloat(std::string_view mask, double value, const FormatSettings& fs) {
    // Below 1e18 the integer part has at most 18 digits, so the 18 significant digits taken below
    // cover all of it. NaN and infinity have no digits to place in a mask.
    if (mask.empty() || !std::isfinite(value) || std::fabs(value) >= 1e18) return FloatToStr(value, fs);
    // Eighteen significant digits, then halves away from zero: the original
    // formatted through an extended-precision decimal conversion.
    return FormatDecimal(mask, detail::DecimalFromDouble(value, 18), RoundMode::HalfAwayFromZero, fs);
}

namespace {

// ",#0.00", the usual amount, written straight (a grid formats one in many
// cells of every row): halves to even, grouped, no sign once it shows zero.
std::string Moeda(Currency value, const FormatSettings& fs) {
    const std::int64_t raw = value.Raw();
    const bool negativo = raw < 0;
    // Negated as unsigned, because the smallest int64 has no positive counterpart.
    std::uint64_t m = negativo ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    // Raw counts ten-thousandths, so resto is the part below a cent. 2.665 is 26650: centavos 266,
    // resto 50, and the even 266 stays. 2.675 is 26750, where the odd 267 goes up to 268.
    std::uint64_t centavos = m / 100;
    const std::uint64_t resto = m % 100;
    if (resto > 50 || (resto == 50 && centavos % 2 == 1)) ++centavos;
    // An int64 of ten-thousandths has at most 15 integer digits; with 4 separators, 2 decimals,
    // the decimal separator and a sign that makes 23 characters.
    char buf[40];
    int n = 0;
    // Digits come out from the lowest up, so buf holds the text backwards until the last loop
    // turns it round.
    buf[n++] = static_cast<char>('0' + centavos % 10);
    buf[n++] = static_cast<char>('0' + centavos / 10 % 10);
    buf[n++] = fs.DecimalSeparator;
    std::uint64_t inteiro = centavos / 100;
    int digitos = 0;
    do {
        if (digitos > 0 && digitos % 3 == 0) buf[n++] = fs.ThousandSeparator;
        buf[n++] = static_cast<char>('0' + inteiro % 10);
        inteiro /= 10;
        ++digitos;
    } while (inteiro > 0);
    // Tests the rounded amount: -0.004 has centavos 0 and prints "0,00" without a sign.
    if (negativo && centavos > 0) buf[n++] = '-';
    std::string text(static_cast<std::size_t>(n), ' ');
    for (int i = 0; i < n; ++i) text[static_cast<std::size_t>(i)] = buf[n - 1 - i];
    return text;
}

}  // namespace

std::string FormatCurr(std::string_view mask, Currency value, const FormatSettings& fs) {
    if (mask.empty()) return value.ToString(fs.DecimalSeparator);
    // A shortcut for this exact mask; its rounding and grouping must stay equal to what
    // FormatDecimal would give.
    if (mask == ",#0.00") return Moeda(value, fs);
    return FormatDecimal(mask, detail::DecimalFromRaw(value.Raw(), 4), RoundMode::HalfEven, fs);
}

std::string FloatToStr(double value, const FormatSettings& fs) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0,3.
    Decimal d = detail::DecimalFromDouble(value, 15);
    if (d.IsZero()) return "0";
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    // The exponent counts the digits before the point, so 1E15 has 16 and is the first power of
    // ten in scientific form. 0.0001 has -3 and is still written out in full.
    if (d.exponent > 15 || d.exponent < -3) {  // scientific: 1,5E20, 1E-5
        out += d.digits[0];
        if (n > 1) out += fs.DecimalSeparator + d.digits.substr(1);
        const int e = d.exponent - 1;
        return out + "E" + (e < 0 ? "-" : "") + std::to_string(std::abs(e));
    }
    const std::string whole = d.IntegerDigits();
    out += whole.empty() ? "0" : whole;
    // Significant digits right of the point, including zeros after it: 0.05 has one digit and
    // exponent -1, so 2 places give "05". Zero or less means a whole number.
    const int fracLen = n - d.exponent;
    if (fracLen > 0) out += fs.DecimalSeparator + d.FractionDigits(fracLen);
    return out;
}

// NormalizeNumberText resolves the separators first, because from_chars ignores the locale and
// accepts only '.' as decimal point. Text left over after the number, or a value out of range, is
// a failure.
bool TryStrToFloat(std::string_view text, double& out, const FormatSettings&) {
    std::string plain;
    if (!detail::NormalizeNumberText(text, plain)) return false;
    double v = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) return false;
    out = v;
    return true;
}

double StrToFloat(std::string_view text, const FormatSettings& fs) {
    double v = 0;
    if (!TryStrToFloat(text, v, fs)) BadFloat(text);
    return v;
}

double StrToFloatDef(std::string_view text, double def, const FormatSettings& fs) {
    double v = 0;
    return TryStrToFloat(text, v, fs) ? v : def;
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

// Takes blanks, sign, base prefix and digits in that order, so "-$10" gives -16. A bare "0x" is
// too short for the prefix test and fails as a decimal.
bool TryStrToInt64(std::string_view text, std::int64_t& out) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    std::uint64_t mag = 0;
    // Parsed as unsigned, where from_chars accepts no sign; a second one, as in "--5", therefore
    // fails.
    const auto res = std::from_chars(text.data(), text.data() + text.size(), mag, base);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The negative side reaches one further, so -9223372036854775808 is accepted and its positive
    // twin is not. Hexadecimal follows the same limit: "$FFFFFFFFFFFFFFFF" is refused, not read as
    // -1.
    if (mag > limit + (negative ? 1 : 0)) return false;
    out = negative ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
    return true;
}

bool TryStrToInt(std::string_view text, int& out) {
    std::int64_t v = 0;
    // Parsed at 64 bits and then checked, so a number too large for int fails instead of being cut
    // off.
    if (!TryStrToInt64(text, v) || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return false;
    out = static_cast<int>(v);
    return true;
}

int StrToInt(std::string_view text) {
    int v = 0;
    if (!TryStrToInt(text, v)) BadInteger(text);
    return v;
}

int StrToIntDef(std::string_view text, int def) {
    int v = 0;
    return TryStrToInt(text, v) ? v : def;
}

std::int64_t StrToInt64(std::string_view text) {
    std::int64_t v = 0;
    if (!TryStrToInt64(text, v)) BadInteger(text);
    return v;
}

std::int64_t StrToInt64Def(std::string_view text, std::int64_t def) {
    std::int64_t v = 0;
    return TryStrToInt64(text, v) ? v : def;
}

}  // namespace platform::sys
