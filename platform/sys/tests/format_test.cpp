/*
 * Pins number formatting and parsing under default settings where the comma is the decimal
 * separator and the dot groups thousands. FormatFloat, FormatCurr and FloatToStr turn values into
 * text; the StrTo and TryStrTo functions read text back. The two mask formatters round
 * differently: FormatFloat rounds the double it is given with halves away from zero, while
 * FormatCurr works on a fixed-point amount with four decimals and sends halves to even.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <platform/sys/error.h>
#include <platform/sys/format.h>

namespace platform::sys {
namespace {

struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

TEST(FormatFloat, MasksWithBrazilianSeparators) {
    // Up to three sections split by semicolons serve positive, negative and zero values. A
    // negative section writes its own sign, so -5 under 0.00;(0.00) gives (5,00). The zero section
    // is chosen after rounding: 0.001 with two decimals counts as zero. A comma in the mask,
    // leading or between digits, turns grouping on. Integer digits beyond the placeholders are
    // still printed, as 12.5 under .00 shows.
    const MaskCase cases[] = {
        {",0.00", 1234567.891, "1.234.567,89"},
        {",#0.00", 1234.5, "1.234,50"},
        {",#0.00", 0.5, "0,50"},
        {"#,##0.000", 1234.5, "1.234,500"},
        {"#,##0", 999, "999"},
        {"#,##0", 1000, "1.000"},
        {"#,##0", -1234567, "-1.234.567"},
        {"0.##", 1.5, "1,5"},
        {"0.##", 2, "2"},
        {"#.##", 0.5, ",5"},
        {"0.000", 0.125, "0,125"},
        {"0.00", 0.125, "0,13"},   // exact binary half: away from zero
        {"0.00", 2.675, "2,67"},   // 2.67499999999999982 at 18 digits
        {"0.00", 1234.5, "1234,50"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"00000", 42, "00042"},
        {"#", 0, ""},
        {"0.00", -0.001, "0,00"},  // rounds to zero: no sign
        {"0.00;(0.00)", -5, "(5,00)"},
        {"0.00;-0.00;'zero'", 0, "zero"},
        {"0.00;;'zero'", 0.001, "zero"},
        {"R$ #,##0.00", 1234.5, "R$ 1.234,50"},
        {"\"Total: \"0.0", 3.25, "Total: 3,3"},
        {".00", 12.5, "12,50"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"0.0E-0", 0.00012, "1,2E-4"},
        {"00-000", 12345, "12-345"},
        {"0.0000", 1.23456789, "1,2346"},
        {"#0.00", 99.995, "100,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected);
    }
}

TEST(FormatFloat, SettingsOverridePerCall) {
    const FormatSettings inv = InvariantFormatSettings();
    // In the mask, comma and dot are symbols and not output: the settings decide which characters
    // they become, so one mask gives 1,234.50 or 1.234,50.
    EXPECT_EQ(FormatFloat("0.00", 1234.5, inv), "1234.50");
    EXPECT_EQ(FormatFloat(",0.00", 1234.5, inv), "1,234.50");
    EXPECT_EQ(FormatFloat(",0.00", 1234.5), "1.234,50");
}

TEST(FormatCurr, RoundsTheExactAmountTiesToEven) {
    const struct {
        const char* mask;
        double value;
        const char* expected;
    } cases[] = {
        {"#0.00", 2.665, "2,66"},   {"#0.00", 2.675, "2,68"},  {"#0.00", 2.685, "2,68"},
        {"#0.00", 1234.5, "1234,50"}, {"#0.00", -0.5, "-0,50"}, {",0.00", 1234567.8, "1.234.567,80"},
        {"0", 2.5, "2"},            {"0", 3.5, "4"},           {"0.000", 1.2345, "1,234"},
    };
    // Ties are exact here because the amount is held in ten-thousandths: 2.675 is 26750, halfway
    // between 2.67 and 2.68, and goes to the even 2.68. FormatFloat gives 2,67 for the same
    // number, since the nearest double lies just below the half.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
        EXPECT_EQ(FormatCurr(c.mask, Currency::FromDouble(c.value)), c.expected);
    }
}

// The usual amount written straight is what the same mask gives through the
// general path (",#0.00;" reads alike): ties to even, grouping, a negative
// shown as zero without its sign, the extremes, other separators.
TEST(FormatCurr, TheUsualAmountAsTheGeneralMask) {
    // Raw units are ten-thousandths, so 50, 150 and 250 are ties at two decimals (0.005, 0.015,
    // 0.025) that go to 0.00, 0.02 and 0.02. INT64_MIN is an edge of its own: its magnitude does
    // not fit in int64_t, so it cannot simply be negated.
    const std::int64_t raws[] = {0,        1,         49,          50,          150,          250,
                                 -50,      -150,      -49,         9999,        10000,        123456789,
                                 -123456789, 9999995000, 10000000000, 12345678901234, INT64_MAX, INT64_MIN,
                                 INT64_MIN + 1};
    FormatSettings outro;
    outro.DecimalSeparator = '.';
    outro.ThousandSeparator = ' ';
    for (const std::int64_t raw : raws) {
        // The cast gives both entries the same pointer type, which the braced list needs for its
        // element type to be deduced.
        for (const FormatSettings* fs : {&DefaultFormatSettings(), static_cast<const FormatSettings*>(&outro)}) {
            SCOPED_TRACE(std::to_string(raw));
            EXPECT_EQ(FormatCurr(",#0.00", Currency::FromRaw(raw), *fs), FormatCurr(",#0.00;", Currency::FromRaw(raw), *fs));
        }
    }
    EXPECT_EQ(FormatCurr(",#0.00", Currency::FromRaw(-12345678)), "-1.234,57");
    EXPECT_EQ(FormatCurr(",#0.00", Currency::FromRaw(-49)), "0,00");
}

TEST(FloatToStr, ShortestWithFifteenDigits) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {{1.5, "1,5"},         {10, "10"},       {0.1 + 0.2, "0,3"},  {-0.0001, "-0,0001"},
                 {0.00001, "1E-5"},    {1.5e20, "1,5E20"}, {123456789012345.0, "123456789012345"},
                 {0, "0"},             {-2.5, "-2,5"},   {1.0 / 3, "0,333333333333333"}};
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0,3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FloatToStr(c.value), c.expected);
    }
}

TEST(StrToFloat, AcceptsCommaAndDot) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"1234,56", 1234.56}, {"1.234,56", 1234.56}, {"1234.56", 1234.56}, {"1,234.56", 1234.56},
                 {" -1,5 ", -1.5},     {"1.234.567", 1234567}, {"1e3", 1000},       {"2,5E-2", 0.025},
                 {"+0,5", 0.5},        {"0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value);
    }
    // When both separators appear, the last one is the decimal and the other must mark groups of
    // three, which is why 1.234,56 is read while 1.2,5 and 1.2345,6 are refused.
    for (const char* bad : {"", "abc", "1,5x", "1-2", "e5", "1e", ",", "--1", "1..2", "1,2,3", "12,,5", "1.2,5", "1.2345,6"}) {
        SCOPED_TRACE(bad);
        double v = 7;
        EXPECT_FALSE(TryStrToFloat(bad, v));
        // A failed parse leaves the output variable as it was.
        EXPECT_EQ(v, 7);
        EXPECT_EQ(StrToFloatDef(bad, -1), -1);
    }
    try {
        StrToFloat("abc");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
}

TEST(StrToInt, DecimalAndHex) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"42", true, 42},          {" -7 ", true, -7},     {"$1F", true, 31},       {"0x10", true, 16},
                 {"2147483647", true, 2147483647}, {"2147483648", false, 0}, {"-2147483648", true, INT32_MIN},
                 {"12a", false, 0},         {"", false, 0},         {"1.0", false, 0},       {"+", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok);
        // The value is compared only on success; the zero in a failing row is just filler.
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
        EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99);
    }
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(IntToStr(-123), "-123");
    try {
        StrToInt("x");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
}

}  // namespace
}  // namespace platform::sys
