// Text forms of TDateTime: FormatDateTime tokens, dd/mm/yyyy parsing, ISO 8601.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/sys/datetime.h"
#include "platform/sys/error.h"

namespace platform::sys {
namespace {

// Indexed by dow_, which runs from 0 for Sunday, so the order of both day tables must stay Sunday
// first.
const char* const kShortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const kLongDays[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                 "quinta-feira", "sexta-feira", "sábado"};
// Both month tables are read at mo_ - 1, so January sits at index 0.
const char* const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char* const kLongMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                   "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};

// The width is a minimum: snprintf pads with zeros but does not cut a longer number. 16 bytes hold
// a full 32-bit int with its sign.
std::string Pad(int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

// The cast matters because tolower is undefined for negative values, which bytes above 127 become
// where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Only s is folded, so word must already be lower case. The position must not lie past the end of
// s, since the unsigned subtraction would wrap and let the loop read out of bounds.
bool StartsNoCase(std::string_view s, std::size_t at, std::string_view word) {
    if (s.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(s[at + i]) != word[i]) return false;
    return true;
}

// Looks ahead over the whole format because the marker normally follows the hour: in "hh:nn am/pm"
// the hour is written before the marker is reached. Quoted text is skipped, so a literal 'a/p'
// does not switch the clock to 12 hours.
bool UsesAmPm(std::string_view f) {
    char quote = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (quote) {
            if (f[i] == quote) quote = 0;
        } else if (f[i] == '\'' || f[i] == '"') {
            quote = f[i];
        } else if (StartsNoCase(f, i, "am/pm") || StartsNoCase(f, i, "a/p") || StartsNoCase(f, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// Splits the date once in the constructor; Format then walks the pattern and calls itself for
// tokens that stand for a whole format from the settings. Day, Month and AmPm append to the
// caller's output string.
class DateFormatter {
public:
    DateFormatter(TDateTime dt, const FormatSettings& fs) : dt_(dt), fs_(fs) {
        DecodeDate(dt, y_, mo_, d_);
        DecodeTime(dt, h_, mi_, s_, ms_);
        dow_ = DayOfWeek(dt) - 1;
    }

    // The depth stops endless recursion: tokens that expand to a settings format do so only at
    // depth 0. Inside such a format, "t" and "c" are copied as plain letters and five or more "d"
    // write nothing.
    std::string Format(std::string_view f, int depth = 0) {
        std::string out;
        // Decided separately for each nested format, so a marker in ShortTimeFormat affects only
        // the hours written by that format.
        const bool ampm = UsesAmPm(f);
        bool lastWasHour = false;
        std::size_t i = 0;
        while (i < f.size()) {
            const char c = f[i];
            const char lc = Lower(c);
            // Counts equal letters regardless of case, so "Dd" is a run of two. Branches that use
            // fewer characters lower run before it is added to i.
            std::size_t run = 1;
            while (i + run < f.size() && Lower(f[i + run]) == lc) ++run;
            // An unclosed quote takes the rest of the format as text. The continue also skips the
            // lastWasHour update, so quoted text keeps the hour link: in "hh'h'mm" the "mm" still
            // means minutes.
            if (c == '\'' || c == '"') {
                const std::size_t end = f.find(c, i + 1);
                out += f.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
                i = end == std::string_view::npos ? f.size() : end + 1;
                continue;
            }
            bool hour = false;
            // Tested on the full word, because a lone "a" is ordinary text. AmPm returns how many
            // characters it used, replacing the run of one.
            if (lc == 'a' && (StartsNoCase(f, i, "am/pm") || StartsNoCase(f, i, "a/p") || StartsNoCase(f, i, "ampm"))) {
                run = AmPm(f, i, out);
            } else if (lc == 'd') {
                Day(run, out, depth);
            } else if (lc == 'm') {
                // After an hour only "m" and "mm" become minutes; "mmm" and longer still give the
                // month name. Writing the minutes clears the link, so in "hh:mm mm" the second
                // "mm" is the month.
                if (lastWasHour && run <= 2) out += run == 1 ? std::to_string(mi_) : Pad(mi_, 2);
                else Month(run, out);
            } else if (lc == 'y') {
                out += run <= 2 ? Pad(y_ % 100, 2) : Pad(y_, 4);
            } else if (lc == 'h') {
                int h = h_;
                // Maps 0 and 12 to 12, and 13 to 1, as a 12-hour clock shows them.
                if (ampm) h = h % 12 == 0 ? 12 : h % 12;
                out += run == 1 ? std::to_string(h) : Pad(h, 2);
                // Takes at most two letters at a time, so "hhh" is read as "hh" followed by "h".
                // The minute, second and millisecond tokens are capped in the same way.
                run = std::min<std::size_t>(run, 2);
                hour = true;
            } else if (lc == 'n') {
                out += run == 1 ? std::to_string(mi_) : Pad(mi_, 2);
                run = std::min<std::size_t>(run, 2);
            } else if (lc == 's') {
                out += run == 1 ? std::to_string(s_) : Pad(s_, 2);
                run = std::min<std::size_t>(run, 2);
            } else if (lc == 'z') {
                // Seven milliseconds give "007" for "zzz" but "7" for "z" or "zz".
                out += run >= 3 ? Pad(ms_, 3) : std::to_string(ms_);
                run = std::min<std::size_t>(run, 3);
            } else if (lc == 't' && depth == 0) {
                out += Format(run == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, depth + 1);
                run = std::min<std::size_t>(run, 2);
            } else if (lc == 'c' && depth == 0) {
                out += Format(fs_.ShortDateFormat, depth + 1);
                // The time is added only when it is not midnight, so a pure date prints without a
                // trailing 00:00:00.
                if (TimeOf(dt_) != 0) out += " " + Format(fs_.LongTimeFormat, depth + 1);
                run = 1;
            } else if (c == '/') {
                // The slash is a placeholder for the configured separator; a format that needs a
                // real slash has to quote it.
                out += fs_.DateSeparator;
                run = 1;
            } else if (c == ':') {
                out += fs_.TimeSeparator;
                run = 1;
            } else {
                out += c;
                run = 1;
            }
            // "m" right after an hour means minutes; blanks and separators do
            // not break that link.
            if (hour) lastWasHour = true;
            else if (lc != ':' && lc != ' ') lastWasHour = false;
            i += run;
        }
        return out;
    }

private:
    // Five letters select the short date format and six or more the long one, both only from the
    // outermost format.
    void Day(std::size_t run, std::string& out, int depth) {
        if (run == 1) out += std::to_string(d_);
        else if (run == 2) out += Pad(d_, 2);
        else if (run == 3) out += kShortDays[dow_];
        else if (run == 4) out += kLongDays[dow_];
        else if (depth == 0) out += Format(run == 5 ? fs_.ShortDateFormat : fs_.LongDateFormat, depth + 1);
    }

    void Month(std::size_t run, std::string& out) {
        if (run == 1) out += std::to_string(mo_);
        else if (run == 2) out += Pad(mo_, 2);
        else if (run == 3) out += kShortMonths[mo_ - 1];
        else out += kLongMonths[mo_ - 1];
    }

    // Keeps the case the format wrote ("AM/PM" -> "PM", "am/pm" -> "pm").
    std::size_t AmPm(std::string_view f, std::size_t i, std::string& out) {
        // Noon counts as PM and midnight as AM.
        const bool pm = h_ >= 12;
        if (StartsNoCase(f, i, "am/pm")) {
            out += pm ? f.substr(i + 3, 2) : f.substr(i, 2);
            return 5;
        }
        if (StartsNoCase(f, i, "a/p")) {
            out += pm ? f[i + 2] : f[i];
            return 3;
        }
        // Format has already checked that one of the three spellings is present, so this is
        // "ampm". It is written in upper case whatever case the format used.
        out += pm ? "PM" : "AM";
        return 4;
    }

    TDateTime dt_;
    // Held by reference, so the settings must outlive the formatter.
    const FormatSettings& fs_;
    int y_, mo_, d_, h_, mi_, s_, ms_, dow_;
};

// Reads an unsigned number of 1..maxDigits digits at pos.
bool ReadNumber(std::string_view s, std::size_t& pos, int maxDigits, int& out) {
    int n = 0, v = 0;
    while (pos < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[pos]))) {
        v = v * 10 + (s[pos++] - '0');
        ++n;
    }
    out = v;
    return n > 0;
}

// Drops blanks and control characters at both ends. The result points into the same storage as the
// argument, so it lives no longer than that text.
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// Order of day, month and year in the short date format ("dmy", "mdy", "ymd").
std::string DateOrder(const std::string& fmt) {
    std::string order;
    for (char c : fmt) {
        const char lc = Lower(c);
        if ((lc == 'd' || lc == 'm' || lc == 'y') && order.find(lc) == std::string::npos) order += lc;
    }
    // A format that lacks one of the three letters falls back to day, month, year.
    return order.size() == 3 ? order : "dmy";
}

// Two-digit years fall within 50 years of the current one.
int ExpandYear(int yy) {
    const int now = YearOf(Now());
    // With 2024 as the current year, 73 gives 2073, while 74 first gives 2074 and then becomes
    // 1974. The result lies between now - 50 and now + 49.
    int year = now / 100 * 100 + yy;
    if (year < now - 50) year += 100;
    else if (year >= now + 50) year -= 100;
    return year;
}

// Collects two or three numbers first and gives them their meaning afterwards from the settings'
// order. It leaves pos behind the date, so the callers decide whether more text may follow.
bool ParseDatePart(std::string_view s, std::size_t& pos, TDateTime& out, const FormatSettings& fs) {
    const std::string order = DateOrder(fs.ShortDateFormat);
    int values[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    for (; count < 3; ++count) {
        if (count > 0) {
            // A missing separator ends the date, which is what allows "10/05". Once a separator
            // has been taken a number must follow, so "10/05/" is refused.
            if (pos >= s.size() || s[pos] != fs.DateSeparator) break;
            ++pos;
        }
        const std::size_t start = pos;
        if (!ReadNumber(s, pos, 4, values[count])) return false;
        // The digit count is kept because the value alone cannot tell "24", which is expanded to a
        // full year, from "0024", which is taken as the year 24.
        digits[count] = static_cast<int>(pos - start);
    }
    int d = 0, m = 0, y = YearOf(Now());
    bool yearGiven = false;
    int k = 0;
    for (char part : order) {
        if (part == 'y' && count < 3) continue;  // d/m without year: this year
        // Reached with a single number: it fills the first part and nothing is left for the
        // second.
        if (k >= count) return false;
        if (part == 'd') d = values[k];
        else if (part == 'm') m = values[k];
        else {
            y = digits[k] <= 2 ? ExpandYear(values[k]) : values[k];
            yearGiven = true;
        }
        ++k;
    }
    if (count < 2 || (count == 3 && !yearGiven)) return false;
    return TryEncodeDate(y, m, d, out);
}

// Hours and minutes are required, seconds are optional, and a fraction is accepted only after
// seconds. Range checks are left to TryEncodeTime.
bool ParseTimePart(std::string_view s, std::size_t& pos, TDateTime& out, const FormatSettings& fs) {
    int h = 0, mi = 0, sec = 0, ms = 0;
    if (!ReadNumber(s, pos, 2, h)) return false;
    if (pos >= s.size() || s[pos] != fs.TimeSeparator) return false;
    ++pos;
    if (!ReadNumber(s, pos, 2, mi)) return false;
    if (pos < s.size() && s[pos] == fs.TimeSeparator) {
        ++pos;
        if (!ReadNumber(s, pos, 2, sec)) return false;
        if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
            ++pos;
            const std::size_t start = pos;
            if (!ReadNumber(s, pos, 3, ms)) return false;
            // Scales the fraction to milliseconds: ".5" reads as 5 and becomes 500, ".05" becomes
            // 50.
            for (std::size_t n = pos - start; n < 3; ++n) ms *= 10;
        }
    }
    return TryEncodeTime(h, mi, sec, ms, out);
}

// Because this never returns, the callers reach their return statement only with a value that was
// set.
[[noreturn]] void BadText(std::string_view text, const char* what) {
    throw Exception("'" + std::string(text) + "' is not a valid " + what);
}

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime dt, const FormatSettings& fs) {
    DateFormatter f(dt, fs);
    return f.Format(format.empty() ? std::string_view("c") : format);
}

std::string DateToStr(TDateTime dt, const FormatSettings& fs) {
    // The usual short date written straight: grids show one on every row.
    if (fs.ShortDateFormat == "dd/mm/yyyy") {
        int y = 0, m = 0, d = 0;
        DecodeDate(dt, y, m, d);
        // The fixed layout has room for exactly four year digits; other years go through the
        // general formatter.
        if (y >= 0 && y <= 9999) {
            // Starts as ten separators. The digit pairs overwrite everything except positions 2
            // and 5, where the separators remain.
            std::string s(10, fs.DateSeparator);
            const auto dois = [&s](std::size_t at, int v) {
                s[at] = static_cast<char>('0' + v / 10);
                s[at + 1] = static_cast<char>('0' + v % 10);
            };
            dois(0, d);
            dois(3, m);
            dois(6, y / 100);
            dois(8, y % 100);
            return s;
        }
    }
    return FormatDateTime(fs.ShortDateFormat, dt, fs);
}
std::string TimeToStr(TDateTime dt, const FormatSettings& fs) { return FormatDateTime(fs.LongTimeFormat, dt, fs); }
std::string DateTimeToStr(TDateTime dt, const FormatSettings& fs) { return FormatDateTime("c", dt, fs); }

// The whole trimmed text must be used up, so a date followed by a time fails here. The output is
// written only on success, as in the two functions below.
bool TryStrToDate(std::string_view text, TDateTime& out, const FormatSettings& fs) {
    const std::string_view s = TrimView(text);
    std::size_t pos = 0;
    TDateTime d;
    if (!ParseDatePart(s, pos, d, fs) || pos != s.size()) return false;
    out = d;
    return true;
}

bool TryStrToTime(std::string_view text, TDateTime& out, const FormatSettings& fs) {
    const std::string_view s = TrimView(text);
    std::size_t pos = 0;
    TDateTime t;
    if (!ParseTimePart(s, pos, t, fs) || pos != s.size()) return false;
    out = t;
    return true;
}

bool TryStrToDateTime(std::string_view text, TDateTime& out, const FormatSettings& fs) {
    const std::string_view s = TrimView(text);
    std::size_t pos = 0;
    TDateTime d, t = 0;
    if (!ParseDatePart(s, pos, d, fs)) return false;
    if (pos < s.size()) {
        if (s[pos] != ' ') return false;
        while (pos < s.size() && s[pos] == ' ') ++pos;
        if (!ParseTimePart(s, pos, t, fs) || pos != s.size()) return false;
    }
    // Before 1899-12-30 the day number is negative while the fraction still counts forward from
    // midnight. Day -1 at 06:00 is therefore -1.25, not -0.75.
    out = d >= 0 ? d + t : d - t;
    return true;
}

TDateTime StrToDate(std::string_view text, const FormatSettings& fs) {
    TDateTime dt;
    if (!TryStrToDate(text, dt, fs)) BadText(text, "date");
    return dt;
}

TDateTime StrToTime(std::string_view text, const FormatSettings& fs) {
    TDateTime dt;
    if (!TryStrToTime(text, dt, fs)) BadText(text, "time");
    return dt;
}

TDateTime StrToDateTime(std::string_view text, const FormatSettings& fs) {
    TDateTime dt;
    if (!TryStrToDateTime(text, dt, fs)) BadText(text, "date and time");
    return dt;
}

std::string DateTimeToISO8601(TDateTime dt, int offsetMinutes) {
    // The quotes keep "T" and ":" literal; unquoted, they would expand to a time and to the
    // configured separator. Milliseconds are not written.
    std::string s = FormatDateTime("yyyy'-'mm'-'dd'T'hh':'nn':'ss", dt);
    // The sign is written separately, so -210 splits into 3 and 30 and gives "-03:30".
    const int a = std::abs(offsetMinutes);
    return s + (offsetMinutes < 0 ? "-" : "+") + Pad(a / 60, 2) + ":" + Pad(a % 60, 2);
}

int LocalUtcOffsetMinutes(TDateTime dt) {
    int y, mo, d, h, mi, s, ms;
    DecodeDate(dt, y, mo, d);
    DecodeTime(dt, h, mi, s, ms);
    std::tm tm{};
    tm.tm_year = y - 1900, tm.tm_mon = mo - 1, tm.tm_mday = d;
    // A tm_isdst of -1 makes mktime work out whether daylight saving time applies on that date.
    tm.tm_hour = h, tm.tm_min = mi, tm.tm_sec = s, tm.tm_isdst = -1;
    const time_t t = mktime(&tm);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC, so -10800 becomes -180.
    return static_cast<int>(local.tm_gmtoff / 60);
}

bool TryISO8601ToDateTime(std::string_view text, TDateTime& out, int* offsetMinutes, bool* hasOffset) {
    const std::string_view s = TrimView(text);
    std::size_t pos = 0;
    int y, mo, d, h = 0, mi = 0, sec = 0, ms = 0;
    // Moves on even when the character does not match, which is harmless because each mismatch
    // ends the parse.
    auto expect = [&](char c) { return pos < s.size() && s[pos++] == c; };
    // The year needs exactly four digits, while month and day may have one or two.
    if (!ReadNumber(s, pos, 4, y) || pos != 4 || !expect('-') || !ReadNumber(s, pos, 2, mo) || !expect('-') ||
        !ReadNumber(s, pos, 2, d))
        return false;
    int offset = 0;
    bool withOffset = false;
    if (pos < s.size()) {
        if (s[pos] != 'T' && s[pos] != ' ') return false;
        ++pos;
        if (!ReadNumber(s, pos, 2, h) || !expect(':') || !ReadNumber(s, pos, 2, mi)) return false;
        if (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (!ReadNumber(s, pos, 2, sec)) return false;
        }
        if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
            ++pos;
            const std::size_t start = pos;
            int frac = 0;
            while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
                // Further fraction digits are read but dropped, so ".123987" gives 123 without
                // rounding.
                if (pos - start < 3) frac = frac * 10 + (s[pos] - '0');
                ++pos;
            }
            if (pos == start) return false;
            for (std::size_t n = std::min<std::size_t>(pos - start, 3); n < 3; ++n) frac *= 10;
            ms = frac;
        }
        if (pos < s.size() && s[pos] == 'Z') {
            ++pos;
            withOffset = true;
        } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
            const int sign = s[pos++] == '-' ? -1 : 1;
            int oh = 0, om = 0;
            if (!ReadNumber(s, pos, 2, oh)) return false;
            // The colon is optional, so "-03:00" and "-0300" give the same offset.
            if (pos < s.size() && s[pos] == ':') ++pos;
            if (!ReadNumber(s, pos, 2, om) || oh > 23 || om > 59) return false;
            offset = sign * (oh * 60 + om);
            withOffset = true;
        }
        if (pos != s.size()) return false;
    }
    TDateTime date, time;
    if (!TryEncodeDate(y, mo, d, date) || !TryEncodeTime(h, mi, sec, ms, time)) return false;
    out = date + time;
    // Both optional outputs are set only after the date and time have been encoded, so a failed
    // call leaves them untouched.
    if (offsetMinutes) *offsetMinutes = offset;
    if (hasOffset) *hasOffset = withOffset;
    return true;
}

TDateTime ISO8601ToDateTime(std::string_view text, int* offsetMinutes) {
    TDateTime dt;
    if (!TryISO8601ToDateTime(text, dt, offsetMinutes)) BadText(text, "ISO 8601 date and time");
    return dt;
}

}  // namespace platform::sys
