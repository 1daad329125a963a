/*
 * Checks how values become printed text, using tables of input, mask and expected result. Numbers,
 * dates and digit masks are first tested through their own functions, then formatValue is tested
 * for picking the right one from the value and the mask. Dates are day numbers counted from 30
 * December 1899, with the time of day as the fraction.
 */
#include <gtest/gtest.h>

#include <platform/report/format.h>

using namespace platform::report;

namespace {

struct NumberCase {
    double value;
    const char* mask;
    const char* expected;
};

class NumberMask : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberMask, FormatsWithBrazilianSeparators) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(formatNumber(c.value, c.mask), c.expected) << c.value << " with " << c.mask;
}

INSTANTIATE_TEST_SUITE_P(Masks, NumberMask, ::testing::Values(
    NumberCase{1234.5, ",0.00", "1.234,50"},
    NumberCase{1234567.891, ",0.00", "1.234.567,89"},
    NumberCase{0.5, ",0.00", "0,50"},
    NumberCase{-1234.5, ",0.00", "-1.234,50"},
    NumberCase{-0.001, ",0.00", "0,00"},
    NumberCase{2.5, ",#0.000", "2,500"},
    NumberCase{12, "0", "12"},
    NumberCase{12.6, "0", "13"},
    NumberCase{1234.5678, ",0.0000", "1.234,5678"},
    NumberCase{1234.5678, "0", "1235"},
    NumberCase{2.5, "0.##", "2,5"},
    NumberCase{2, "0.##", "2"},
    NumberCase{15.3, "-,0.00", "-15,30"},
    NumberCase{7, "+,0.00", "+7,00"},
    NumberCase{999.999, "#,##0.00", "1.000,00"},
    NumberCase{-3, "0.00;(0.00)", "(3,00)"},
    NumberCase{0, "0.00;-0.00;'zero'", "zero"},
    NumberCase{12.5, "'R$ ',0.00", "R$ 12,50"},
    NumberCase{5, "", "5,00"}));

struct DateCase {
    const char* mask;
    const char* expected;
};

class DateMask : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateMask, FormatsDelphiTokens) {
    // 2026-03-07 09:05:04.250
    const double when = fromCivil({2026, 3, 7, 9, 5, 4, 250});
    EXPECT_EQ(formatDateTime(when, GetParam().mask), GetParam().expected) << GetParam().mask;
}

// "mm" is the month in "dd/mm/yyyy" (03) but the minutes after "hh" (05); month and minute differ
// in the sample date so that a mix-up shows.
INSTANTIATE_TEST_SUITE_P(Masks, DateMask, ::testing::Values(
    DateCase{"dd/mm/yyyy", "07/03/2026"},
    DateCase{"d/m/yy", "7/3/26"},
    DateCase{"dd/mm/yyyy hh:nn:ss", "07/03/2026 09:05:04"},
    DateCase{"hh:mm", "09:05"},
    DateCase{"yyyy-mm-dd", "2026-03-07"},
    DateCase{"hh:nn:ss.zzz", "09:05:04.250"},
    DateCase{"'Dia' dd", "Dia 07"}));

TEST(DateNumbers, DelphiEpochAndRoundTrip) {
    EXPECT_EQ(fromCivil({1899, 12, 30}), 0.0);
    EXPECT_EQ(fromCivil({2026, 12, 19}), 46375.0);
    // The fraction .75 of a day is 18 hours.
    const CivilDateTime c = toCivil(46375.75);
    EXPECT_EQ(c.year, 2026);
    EXPECT_EQ(c.day, 19);
    EXPECT_EQ(c.hour, 18);
    // Just under midnight stays on the same day.
    EXPECT_EQ(formatDateTime(46375.0 + 86399.9996 / 86400.0, "dd hh:nn:ss"), "20 00:00:00");
}

struct TextCase {
    const char* text;
    const char* mask;
    const char* expected;
};

class TextMask : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextMask, PlacesDigitsIntoTheMask) {
    EXPECT_EQ(applyTextMask(GetParam().text, GetParam().mask), GetParam().expected);
}

// Punctuation already in the text is dropped before the digits are placed, so a formatted number
// comes out unchanged. Three digits cannot fill an eleven-digit mask and are returned as they are.
// The leading "!" and the parts after the semicolons do not print.
INSTANTIATE_TEST_SUITE_P(Documents, TextMask, ::testing::Values(
    TextCase{"11222333000181", "99.999.999/9999-99", "11.222.333/0001-81"},
    TextCase{"11.222.333/0001-81", "99.999.999/9999-99", "11.222.333/0001-81"},
    TextCase{"12345678909", "999.999.999-99", "123.456.789-09"},
    TextCase{"95010000", "99999-999", "95010-000"},
    TextCase{"5133334444", "!(99)9999-9999;0;_", "(51)3333-4444"},
    TextCase{"123", "999.999.999-99", "123"}));

// Text can go either way: "12.5" with a numeric mask is read as a number and gives "12,50", while
// a mask of nines places the digits one by one. A null value prints as nothing, even with a
// numeric mask.
TEST(FormatValue, ChoosesTheMaskByTheKindOfValue) {
    EXPECT_EQ(formatValue(Value(1234.5), ",0.00"), "1.234,50");
    EXPECT_EQ(formatValue(Value::date(46375), "dd/mm/yyyy"), "19/12/2026");
    EXPECT_EQ(formatValue(Value("11222333000181"), "99.999.999/9999-99"), "11.222.333/0001-81");
    EXPECT_EQ(formatValue(Value("12.5"), ",0.00"), "12,50");
    EXPECT_EQ(formatValue(Value(), ",0.00"), "");
    EXPECT_EQ(formatValue(Value(2.5), ""), "2,5");
    EXPECT_EQ(formatValue(Value(12), ""), "12");
    EXPECT_EQ(formatValue(Value::date(46375.5), ""), "19/12/2026 12:00:00");
}

}  // namespace
