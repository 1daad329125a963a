#include "value.h"

#include <cmath>
#include <cstdio>
#include <charconv>
#include <cstdlib>

#include "format.h"

namespace platform::report {

namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

constexpr long long kDelphiEpochFromUnix = -25569;  // 1899-12-30 in Unix days

}  // namespace

Value Value::date(double dayNumber) {
    Value v;
    v.kind_ = Kind::Date;
    v.number_ = dayNumber;
    return v;
}

namespace detail {

// from_chars instead of strtod: a program's GUI application sets the C locale
// from the environment, and a Brazilian one reads "2.5" as 2.
double readNumber(const std::string& text, size_t& used) {
    size_t i = text.find_first_not_of(" \t");
    used = 0;
    if (i == std::string::npos) return 0;
    if (text[i] == '+') ++i;
    double n = 0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), n);
    if (ec != std::errc()) return 0;
    used = static_cast<size_t>(end - text.data());
    return n;
}

}  // namespace detail

double Value::toNumber() const {
    switch (kind_) {
    case Kind::Number:
    case Kind::Date: return number_;
    case Kind::String: {
        std::string s = text_;
        for (char& c : s)
            if (c == ',') c = '.';
        size_t used = 0;
        const double n = detail::readNumber(s, used);
        return used ? n : 0.0;
    }
    case Kind::Null: break;
    }
    return 0.0;
}

std::string Value::toText() const {
    switch (kind_) {
    case Kind::Null: return {};
    case Kind::String: return text_;
    case Kind::Number: return formatGeneral(number_);
    case Kind::Date: {
        const double frac = number_ - std::floor(number_);
        return formatDateTime(number_, frac > 1e-9 ? "dd/mm/yyyy hh:nn:ss" : "dd/mm/yyyy");
    }
    }
    return {};
}

bool Value::operator==(const Value& other) const {
    if (kind_ == Kind::Null || other.kind_ == Kind::Null) return kind_ == other.kind_;
    if (kind_ == Kind::String || other.kind_ == Kind::String) return toText() == other.toText();
    return std::fabs(number_ - other.number_) < 1e-9;
}

CivilDateTime toCivil(double dayNumber) {
    CivilDateTime c;
    // Round to the millisecond first so 23:59:59.9996 does not print as 24:00.
    const long long ms = std::llround(dayNumber * 86400000.0);
    long long days = ms / 86400000;
    long long rest = ms % 86400000;
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    civilFromDays(days + kDelphiEpochFromUnix, c.year, c.month, c.day);
    c.hour = static_cast<int>(rest / 3600000);
    c.minute = static_cast<int>(rest / 60000 % 60);
    c.second = static_cast<int>(rest / 1000 % 60);
    c.millisecond = static_cast<int>(rest % 1000);
    return c;
}

double fromCivil(const CivilDateTime& c) {
    const long long days = daysFromCivil(c.year, static_cast<unsigned>(c.month),
                                         static_cast<unsigned>(c.day)) - kDelphiEpochFromUnix;
    const double time = (c.hour * 3600000.0 + c.minute * 60000.0 + c.second * 1000.0 + c.millisecond) / 86400000.0;
    return static_cast<double>(days) + time;
}

}  // namespace platform::report
