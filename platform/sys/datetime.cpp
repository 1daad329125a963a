#include "platform/sys/datetime.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <mutex>

#include "platform/sys/error.h"

namespace platform::sys {
namespace {

constexpr double kMsPerDay = 86400000.0;
// Days from 0001-01-01 (proleptic Gregorian, day 0) to 1899-12-30.
constexpr long kEpochOffset = 693593;

std::mutex gClockMutex;
bool gFixed = false;
TDateTime gFixedNow = 0;

// Days since 0001-01-01 for a civil date (Howard Hinnant's algorithm, shifted).
long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 719162;  // 719162 = days 0001-01-01..1970-01-01
}

void CivilFromDays(long days, int& y, int& m, int& d) {
    long z = days - 719162 + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Splits into whole days and milliseconds of the day; the time part of a
// negative value counts forward from its date, as in the original.
void Split(TDateTime dt, long& days, long& ms) {
    days = static_cast<long>(std::trunc(dt));
    ms = std::lround(std::fabs(dt - std::trunc(dt)) * kMsPerDay);
    if (ms >= 86400000L) {
        ms -= 86400000L;
        days += dt < 0 ? -1 : 1;
    }
}

TDateTime Compose(long days, long ms) {
    const double t = ms / kMsPerDay;
    return days >= 0 ? days + t : days - t;
}

struct Parts {
    int y, mo, d, h, mi, s, ms, dow;
};

Parts PartsOf(TDateTime dt) {
    Parts p{};
    long days, ms;
    Split(dt, days, ms);
    CivilFromDays(days + kEpochOffset, p.y, p.mo, p.d);
    p.h = static_cast<int>(ms / 3600000);
    p.mi = static_cast<int>(ms / 60000 % 60);
    p.s = static_cast<int>(ms / 1000 % 60);
    p.ms = static_cast<int>(ms % 1000);
    p.dow = static_cast<int>(((days + kEpochOffset) % 7 + 7) % 7);  // 0001-01-01 was a Monday
    p.dow = (p.dow + 1) % 7;                                        // 0 = Sunday
    return p;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    out = static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& out) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        return false;
    out = (((hour * 60 + minute) * 60 + second) * 1000.0 + msec) / kMsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime dt;
    if (!TryEncodeDate(year, month, day, dt)) throw Exception("Invalid argument to date encode");
    return dt;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime dt;
    if (!TryEncodeTime(hour, minute, second, msec, dt)) throw Exception("Invalid argument to time encode");
    return dt;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    const TDateTime d = EncodeDate(year, month, day);
    const TDateTime t = EncodeTime(hour, minute, second, msec);
    return d >= 0 ? d + t : d - t;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
    const Parts p = PartsOf(dt);
    year = p.y, month = p.mo, day = p.d;
}

void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec) {
    const Parts p = PartsOf(dt);
    hour = p.h, minute = p.mi, second = p.s, msec = p.ms;
}

TDateTime Now() {
    {
        std::lock_guard lock(gClockMutex);
        if (gFixed) return gFixedNow;
    }
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                          tm.tm_sec > 59 ? 59 : tm.tm_sec, static_cast<int>(ts.tv_nsec / 1000000));
}

TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }

void SetFixedNow(TDateTime dt) {
    std::lock_guard lock(gClockMutex);
    gFixed = true;
    gFixedNow = dt;
}

void ClearFixedNow() {
    std::lock_guard lock(gClockMutex);
    gFixed = false;
}

int YearOf(TDateTime dt) { return PartsOf(dt).y; }
int MonthOf(TDateTime dt) { return PartsOf(dt).mo; }
int DayOf(TDateTime dt) { return PartsOf(dt).d; }
int HourOf(TDateTime dt) { return PartsOf(dt).h; }
int MinuteOf(TDateTime dt) { return PartsOf(dt).mi; }
int SecondOf(TDateTime dt) { return PartsOf(dt).s; }
int DayOfWeek(TDateTime dt) { return PartsOf(dt).dow + 1; }

TDateTime DateOf(TDateTime dt) {
    long days, ms;
    Split(dt, days, ms);
    return static_cast<double>(days);
}

TDateTime TimeOf(TDateTime dt) {
    long days, ms;
    Split(dt, days, ms);
    return ms / kMsPerDay;
}

TDateTime IncDay(TDateTime dt, int days) {
    long d, ms;
    Split(dt, d, ms);
    return Compose(d + days, ms);
}

TDateTime IncMonth(TDateTime dt, int months) {
    Parts p = PartsOf(dt);
    long total = static_cast<long>(p.y) * 12 + (p.mo - 1) + months;
    const int y = static_cast<int>(total / 12), m = static_cast<int>(total % 12) + 1;
    const int d = std::min(p.d, DaysInMonth(y, m));
    long days, ms;
    Split(dt, days, ms);
    return Compose(DaysFromCivil(y, m, d) - kEpochOffset, ms);
}

int DaysBetween(TDateTime a, TDateTime b) {
    // Half a millisecond absorbs the noise of the subtraction.
    return static_cast<int>(std::trunc(std::fabs(a - b) + 0.5 / kMsPerDay));
}

TDateTime StartOfTheMonth(TDateTime dt) {
    const Parts p = PartsOf(dt);
    return EncodeDate(p.y, p.mo, 1);
}

TDateTime EndOfTheMonth(TDateTime dt) {
    const Parts p = PartsOf(dt);
    return EncodeDateTime(p.y, p.mo, DaysInMonth(p.y, p.mo), 23, 59, 59, 999);
}

}  // namespace platform::sys
