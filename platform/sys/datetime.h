#pragma once
// Delphi-like date and time: a TDateTime is days since 1899-12-30, the
// fraction being the time of day.
#include <string>
#include <string_view>

#include "platform/sys/format_settings.h"

namespace platform::sys {

using TDateTime = double;

// Encoders throw Exception("Invalid argument to date encode" / "... time
// encode") on out-of-range parts; TryEncode* return false instead.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& out);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec);

// Local wall clock, unless a test fixed it.
TDateTime Now();
TDateTime Date();  // Now() without the time
TDateTime Time();  // Now() without the date
void SetFixedNow(TDateTime dt);
void ClearFixedNow();

int YearOf(TDateTime dt);
int MonthOf(TDateTime dt);
int DayOf(TDateTime dt);
int HourOf(TDateTime dt);
int MinuteOf(TDateTime dt);
int SecondOf(TDateTime dt);
int DayOfWeek(TDateTime dt);  // Sunday = 1 ... Saturday = 7
TDateTime IncDay(TDateTime dt, int days = 1);
TDateTime IncMonth(TDateTime dt, int months = 1);  // clamps the day: 31/01 + 1 = 28/02 or 29/02
int DaysBetween(TDateTime a, TDateTime b);         // whole days, always >= 0
TDateTime StartOfTheMonth(TDateTime dt);           // day 1, 00:00:00.000
TDateTime EndOfTheMonth(TDateTime dt);             // last day, 23:59:59.999
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
TDateTime DateOf(TDateTime dt);
TDateTime TimeOf(TDateTime dt);

// Delphi tokens: d dd ddd dddd ddddd(short date) m mm mmm mmmm yy yyyy
// h hh n nn s ss z zzz t(short time) tt(long time) c am/pm a/p ampm, "/" ":"
// (separators of fs), 'quoted' and "quoted" text. Names are Brazilian
// ("dom", "domingo", "jan", "janeiro").
std::string FormatDateTime(std::string_view format, TDateTime dt, const FormatSettings& fs = DefaultFormatSettings());
std::string DateToStr(TDateTime dt, const FormatSettings& fs = DefaultFormatSettings());      // dd/mm/yyyy
std::string TimeToStr(TDateTime dt, const FormatSettings& fs = DefaultFormatSettings());      // hh:nn:ss
std::string DateTimeToStr(TDateTime dt, const FormatSettings& fs = DefaultFormatSettings());  // date + " " + time (time left out at midnight)

// "dd/mm/yyyy" in the order of fs.ShortDateFormat (also d/m/yy, two-digit
// years taken within 50 years of today, and d/m for this year), optionally
// followed by " hh:nn[:ss[.zzz]]". Throw Exception("'<text>' is not a valid
// date" / "... date and time").
TDateTime StrToDate(std::string_view text, const FormatSettings& fs = DefaultFormatSettings());
bool TryStrToDate(std::string_view text, TDateTime& out, const FormatSettings& fs = DefaultFormatSettings());
TDateTime StrToDateTime(std::string_view text, const FormatSettings& fs = DefaultFormatSettings());
bool TryStrToDateTime(std::string_view text, TDateTime& out, const FormatSettings& fs = DefaultFormatSettings());
TDateTime StrToTime(std::string_view text, const FormatSettings& fs = DefaultFormatSettings());
bool TryStrToTime(std::string_view text, TDateTime& out, const FormatSettings& fs = DefaultFormatSettings());

// ISO 8601 "2024-05-10T14:30:00-03:00". offsetMinutes is the local offset
// from UTC the wall time dt is in (Brasilia: -180).
std::string DateTimeToISO8601(TDateTime dt, int offsetMinutes);
// The local offset of this machine at dt, in minutes (e.g. -180).
int LocalUtcOffsetMinutes(TDateTime dt);
// Reads "yyyy-mm-dd", "yyyy-mm-ddThh:nn:ss[.fff][Z|±hh:mm|±hhmm]". The result
// is the wall time as written; offsetMinutes receives the offset (0 for Z or
// when absent, and hasOffset tells which).
bool TryISO8601ToDateTime(std::string_view text, TDateTime& out, int* offsetMinutes = nullptr, bool* hasOffset = nullptr);
TDateTime ISO8601ToDateTime(std::string_view text, int* offsetMinutes = nullptr);

}  // namespace platform::sys
