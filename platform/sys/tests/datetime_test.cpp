#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <array>
#include <string>

#include <platform/sys/datetime.h>
#include <platform/sys/error.h>

namespace platform::sys {
namespace {

// Fixes the clock for tests that read "now" (two-digit years, d/m dates).
class FixedClock : public ::testing::Test {
protected:
    void SetUp() override { SetFixedNow(EncodeDateTime(2026, 12, 19, 10, 0, 0)); }
    void TearDown() override { ClearFixedNow(); }
};

TEST(DateTime, SerialNumbersMatchTheOriginal) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2024, 5, 10), 45422);
    EXPECT_DOUBLE_EQ(EncodeDateTime(2024, 5, 10, 12, 0, 0), 45422.5);
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 5, 10)), 6);  // Friday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 5, 12)), 1);  // Sunday
    int y, m, d, h, n, s, z;
    DecodeDate(-1.25, y, m, d);
    DecodeTime(-1.25, h, n, s, z);
    EXPECT_EQ((std::array{y, m, d, h}), (std::array{1899, 12, 29, 6}));
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, z);
    EXPECT_EQ((std::array{h, n, s, z}), (std::array{23, 59, 59, 999}));
    TDateTime out;
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, out));
    EXPECT_TRUE(TryEncodeDate(2024, 2, 29, out));
    EXPECT_THROW(EncodeDate(2024, 13, 1), Exception);
    EXPECT_THROW(EncodeTime(24, 0, 0), Exception);
}

TEST(DateTime, CalendarHelpers) {
    const auto D = [](int y, int m, int d) { return EncodeDate(y, m, d); };
    EXPECT_EQ(IncMonth(D(2024, 1, 31)), D(2024, 2, 29));
    EXPECT_EQ(IncMonth(D(2023, 1, 31)), D(2023, 2, 28));
    EXPECT_EQ(IncMonth(D(2024, 3, 31), -1), D(2024, 2, 29));
    EXPECT_EQ(IncMonth(D(2024, 12, 15)), D(2025, 1, 15));
    EXPECT_EQ(IncMonth(D(2024, 1, 15), -13), D(2022, 12, 15));
    EXPECT_EQ(IncDay(D(2024, 2, 28), 2), D(2024, 3, 1));
    EXPECT_EQ(DaysBetween(EncodeDateTime(2024, 5, 10, 12, 0, 0), EncodeDateTime(2024, 5, 12, 11, 59, 0)), 1);
    EXPECT_EQ(DaysBetween(D(2024, 5, 12), D(2024, 5, 10)), 2);
    EXPECT_EQ(StartOfTheMonth(EncodeDateTime(2024, 2, 10, 8, 0, 0)), D(2024, 2, 1));
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", EndOfTheMonth(D(2024, 2, 10))), "29/02/2024 23:59:59.999");
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(YearOf(D(2024, 5, 10)) * 10000 + MonthOf(D(2024, 5, 10)) * 100 + DayOf(D(2024, 5, 10)), 20240510);
}

TEST(DateTime, FixedClock) {
    SetFixedNow(EncodeDateTime(2024, 5, 10, 14, 30, 0));
    EXPECT_EQ(Date(), EncodeDate(2024, 5, 10));
    EXPECT_DOUBLE_EQ(Time(), EncodeTime(14, 30, 0));
    ClearFixedNow();
    EXPECT_GT(Now(), EncodeDate(2024, 1, 1));
}

TEST(FormatDateTime, Tokens) {
    const TDateTime dt = EncodeDateTime(2024, 5, 10, 14, 30, 5, 7);
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "10/05/2024"},
        {"d/m/yy", "10/5/24"},
        {"DD/MM/YYYY", "10/05/2024"},
        {"hh:nn:ss", "14:30:05"},
        {"hh:mm", "14:30"},
        {"h:n:s", "14:30:5"},
        {"ddd dddd", "sex sexta-feira"},
        {"mmm mmmm", "mai maio"},
        {"zzz", "007"},
        {"h:nn am/pm", "2:30 pm"},
        {"hh:nn AM/PM", "02:30 PM"},
        {"h a/p", "2 p"},
        {"yyyymmdd", "20240510"},
        {"yyyymmddhhnnss", "20240510143005"},
        {"'Data:' dd/mm", "Data: 10/05"},
        {"\"x\"yyyy", "x2024"},
        {"c", "10/05/2024 14:30:05"},
        {"ddddd", "10/05/2024"},
        {"dddddd", "sexta-feira, 10 de maio de 2024"},
        {"yyyy-mm-dd\"T\"hh:nn:ss", "2024-05-10T14:30:05"},
        {"t", "14:30"},
        {"tt", "14:30:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatDateTime(c.format, dt), c.expected);
    }
    EXPECT_EQ(FormatDateTime("dddd, d 'de' mmmm", EncodeDate(2024, 3, 3)), "domingo, 3 de março");
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 3)), "03/03/2024");
    EXPECT_EQ(FormatDateTime("hh:nn am/pm", EncodeTime(0, 5, 0)), "12:05 am");
    FormatSettings fs;
    fs.DateSeparator = '-';
    EXPECT_EQ(FormatDateTime("dd/mm", dt, fs), "10-05");
    EXPECT_EQ(DateToStr(dt), "10/05/2024");
    EXPECT_EQ(TimeToStr(dt), "14:30:05");
}

// The short date written straight is the one its format gives: days and
// months of one and two digits, years of one to four, a time part, days
// before the serial's origin, another separator, another format.
TEST(FormatDateTime, ShortDateAsItsFormat) {
    FormatSettings outro;
    outro.DateSeparator = '.';
    FormatSettings longo;
    longo.ShortDateFormat = "d/m/yy";
    const TDateTime datas[] = {EncodeDate(2024, 5, 10), EncodeDate(1999, 12, 31), EncodeDate(1, 1, 1),
                               EncodeDate(999, 2, 9),   EncodeDate(9999, 12, 31), EncodeDate(1850, 7, 4),
                               EncodeDateTime(2026, 1, 2, 23, 59, 59)};
    for (const TDateTime d : datas) {
        for (const FormatSettings* fs : {&DefaultFormatSettings(), static_cast<const FormatSettings*>(&outro),
                                         static_cast<const FormatSettings*>(&longo)}) {
            SCOPED_TRACE(FormatDateTime("yyyy-mm-dd hh:nn:ss", d) + " " + fs->ShortDateFormat + fs->DateSeparator);
            EXPECT_EQ(DateToStr(d, *fs), FormatDateTime(fs->ShortDateFormat, d, *fs));
        }
    }
    EXPECT_EQ(DateToStr(EncodeDate(999, 2, 9)), "09/02/0999");
}

TEST_F(FixedClock, StrToDateAndDateTime) {
    const struct {
        const char* text;
        bool ok;
        const char* asShown;  // "dd/mm/yyyy hh:nn:ss" of the result
    } cases[] = {
        {"10/05/2024", true, "10/05/2024 00:00:00"},
        {"1/2/2024", true, "01/02/2024 00:00:00"},
        {" 10/05/2024 ", true, "10/05/2024 00:00:00"},
        {"10/05/24", true, "10/05/2024 00:00:00"},
        {"10/05/80", true, "10/05/1980 00:00:00"},
        {"10/05", true, "10/05/2026 00:00:00"},
        {"10/05/2024 14:30", true, "10/05/2024 14:30:00"},
        {"10/05/2024 14:30:15", true, "10/05/2024 14:30:15"},
        {"29/02/2023", false, ""},
        {"31/04/2024", false, ""},
        {"2024-05-10", false, ""},
        {"", false, ""},
        {"10/05/2024 25:00", false, ""},
        {"10/05/2024x", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TDateTime dt = -1;
        EXPECT_EQ(TryStrToDateTime(c.text, dt), c.ok);
        if (c.ok) {
            EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", dt), c.asShown);
        }
    }
    EXPECT_EQ(StrToDate("10/05/2024"), EncodeDate(2024, 5, 10));
    TDateTime dt;
    EXPECT_FALSE(TryStrToDate("10/05/2024 14:30", dt));
    EXPECT_DOUBLE_EQ(StrToTime("14:30:15"), EncodeTime(14, 30, 15));
    try {
        StrToDate("32/01/2024");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "'32/01/2024' is not a valid date");
    }
}

TEST(ISO8601, WriteAndRead) {
    const TDateTime dt = EncodeDateTime(2024, 5, 10, 14, 30, 0);
    EXPECT_EQ(DateTimeToISO8601(dt, -180), "2024-05-10T14:30:00-03:00");
    EXPECT_EQ(DateTimeToISO8601(dt, 330), "2024-05-10T14:30:00+05:30");
    EXPECT_EQ(DateTimeToISO8601(dt, 0), "2024-05-10T14:30:00+00:00");
    EXPECT_THROW(ISO8601ToDateTime("10/05/2024"), Exception);

    const struct {
        const char* text;
        bool ok;
        int offset;
        bool hasOffset;
        const char* wall;
    } cases[] = {
        {"2024-05-10T14:30:00-03:00", true, -180, true, "10/05/2024 14:30:00.000"},
        {"2024-05-10T14:30:00Z", true, 0, true, "10/05/2024 14:30:00.000"},
        {"2024-05-10T14:30:00.123-0300", true, -180, true, "10/05/2024 14:30:00.123"},
        {"2024-05-10 14:30", true, 0, false, "10/05/2024 14:30:00.000"},
        {"2024-05-10", true, 0, false, "10/05/2024 00:00:00.000"},
        {"2024-13-01", false, 0, false, ""},
        {"2024-05-10T14:30:00-03:00x", false, 0, false, ""},
        {"24-05-10", false, 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TDateTime out;
        int offset = 99;
        bool has = false;
        EXPECT_EQ(TryISO8601ToDateTime(c.text, out, &offset, &has), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(has, c.hasOffset);
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", out), c.wall);
    }
}

TEST(ISO8601, LocalOffsetFollowsTheTimeZone) {
    const char* old = getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "<-03>3", 1);  // Brasilia without daylight saving, no tz database needed
    tzset();
    const int offset = LocalUtcOffsetMinutes(EncodeDateTime(2024, 5, 10, 14, 30, 0));
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    EXPECT_EQ(offset, -180);
}

}  // namespace
}  // namespace platform::sys
