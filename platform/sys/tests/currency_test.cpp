#include <gtest/gtest.h>

#include <platform/sys/currency.h>
#include <platform/sys/error.h>

namespace platform::sys {
namespace {

struct ParseCase {
    const char* text;
    std::int64_t raw;
};

TEST(Currency, ParsesBrazilianAndDotDecimals) {
    const ParseCase cases[] = {
        {"1.234,56", 12345600}, {"1234,56", 12345600},   {"1234.56", 12345600},      {"1,234.56", 12345600},
        {" -0,5 ", -5000},      {"0,00005", 0},           {"0,00015", 2},             {"0,12345", 1234},
        {"1.234.567", 12345670000}, {"+7", 70000},         {"922337203685477,5807", INT64_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Currency::FromString(c.text).Raw(), c.raw);
    }
}

TEST(Currency, RejectsBadText) {
    for (const char* text : {"", "abc", "1,5x", "1e3", "-", "922337203685477,5808"}) {
        SCOPED_TRACE(text);
        Currency c;
        EXPECT_FALSE(Currency::TryFromString(text, c));
    }
    EXPECT_THROW(
        {
            try {
                Currency::FromString("abc");
            } catch (const Exception& e) {
                EXPECT_STREQ(e.what(), "'abc' is not a valid currency value");
                throw;
            }
        },
        Exception);
}

// Long and odd texts from outside (imported files, pasted amounts): digits
// past the fourth decimal only round, whatever their number.
TEST(Currency, LongAndOddTextsGiveTheValueOrARefusal) {
    const std::string zeros130(130, '0');
    const std::string zeros131(131, '0');
    struct Case {
        std::string text;
        bool valid;
        std::int64_t raw;
    };
    const Case cases[] = {
        {"0," + zeros130 + "5", true, 0},                       // 131 decimals
        {"0," + zeros131 + "5", true, 0},                       // 132 decimals
        {"-0," + zeros130 + "5", true, 0},
        {"1,0000" + std::string(126, '0') + "1", true, 10000},
        {"0,00005" + std::string(126, '0'), true, 0},           // exact half: to even
        {"0,00015" + std::string(126, '0'), true, 2},
        {"0,00005" + std::string(125, '0') + "1", true, 1},    // past the half
        {"-0,00005" + std::string(125, '0') + "1", true, -1},
        {"1.234,5678" + std::string(123, '9'), true, 12345679},
        {"922337203685477,5807" + std::string(112, '4'), true, INT64_MAX},
        {"922337203685477,58075", false, 0},                    // rounds past the range
        {"-922337203685477,5808", true, INT64_MIN},
        {"-922337203685477,5809", false, 0},
        {"12345678901234567890", false, 0},                     // 20-digit integer
        {"-12345678901234567890,5", false, 0},
        {"00000000000000000000001,5", true, 15000},
        {"99999999999999999999" + std::string(200, '9'), false, 0},
        {"+1.234.567,891", true, 12345678910},
        {"1,234,567.891", true, 12345678910},
        {"-0," + zeros131, true, 0},
        {"+-1", false, 0},
        {"1,2.3,4", false, 0},
        {"1." + zeros131 + "x", false, 0},
        {",5", true, 5000},
        {"5,", true, 50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Currency v;
        ASSERT_EQ(Currency::TryFromString(c.text, v), c.valid);
        if (c.valid) EXPECT_EQ(v.Raw(), c.raw);
        else EXPECT_THROW(Currency::FromString(c.text), Exception);
    }
}

struct RoundCase {
    const char* value;
    int places;
    const char* halfUp;
    const char* truncated;
    const char* halfEven;
};

TEST(Currency, RoundingRules) {
    const RoundCase cases[] = {
        {"10,125", 2, "10,13", "10,12", "10,12"},  {"10,135", 2, "10,14", "10,13", "10,14"},
        {"-10,125", 2, "-10,13", "-10,12", "-10,12"}, {"2,665", 2, "2,67", "2,66", "2,66"},
        {"2,6651", 2, "2,67", "2,66", "2,67"},      {"0,5", 0, "1", "0", "0"},
        {"1,5", 0, "2", "1", "2"},                  {"-1,5", 0, "-2", "-1", "-2"},
        {"1,2345", 4, "1,2345", "1,2345", "1,2345"}, {"1250", -2, "1300", "1200", "1200"},
        {"0,0049", 2, "0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const Currency v = Currency::FromString(c.value);
        EXPECT_EQ(v.RoundTo(c.places).ToString(), c.halfUp);
        EXPECT_EQ(v.Truncate(c.places).ToString(), c.truncated);
        EXPECT_EQ(v.RoundHalfEven(c.places).ToString(), c.halfEven);
    }
}

TEST(Currency, FromDoubleRoundsTiesToEvenInExtendedPrecision) {
    const struct {
        double value;
        std::int64_t raw;
    } cases[] = {{2.665, 26650}, {2.675, 26750}, {0.1 + 0.2, 3000}, {0.03125, 312},
                 {0.09375, 938}, {-0.03125, -312}, {0.33333, 3333}, {123456.78, 1234567800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Currency::FromDouble(c.value).Raw(), c.raw);
    }
}

TEST(Currency, ArithmeticIsExact) {
    const Currency a = Currency::FromString("0,1");
    Currency sum;
    for (int i = 0; i < 10; ++i) sum += a;
    EXPECT_EQ(sum, Currency(1));
    EXPECT_EQ((Currency::FromString("19,99") * 3).ToString(), "59,97");
    // 1,2345 x 1,0005 = 1,23511725 -> 1,2351
    EXPECT_EQ((Currency::FromString("1,2345") * Currency::FromString("1,0005")).ToString(), "1,2351");
    // 0,56475 and 0,94125 tie to even
    EXPECT_EQ((Currency::FromString("6,275") * Currency::FromString("0,09")).ToString(), "0,5648");
    EXPECT_EQ((Currency::FromString("6,275") * Currency::FromString("0,15")).ToString(), "0,9412");
    EXPECT_EQ((Currency(10) / 3).ToString(), "3,3333");
    EXPECT_EQ((Currency(2) / Currency(3)).ToString(), "0,6667");
    EXPECT_EQ((Currency(1) - Currency::FromString("0,0001")).Raw(), 9999);
    EXPECT_LT(Currency::FromString("-0,0001"), Currency());
    EXPECT_EQ(Currency::FromString("-12,5").ToString('.'), "-12.5");
    EXPECT_DOUBLE_EQ(Currency::FromString("1234,5678").ToDouble(), 1234.5678);
}

TEST(Currency, OverflowAndDivisionByZeroThrow) {
    const Currency max = Currency::FromRaw(INT64_MAX);
    EXPECT_THROW(max + Currency::FromRaw(1), Exception);
    EXPECT_THROW(max * 2, Exception);
    EXPECT_THROW(Currency(1) / 0, Exception);
    EXPECT_THROW(Currency(1) / Currency(), Exception);
    EXPECT_THROW(Currency::FromDouble(1e300), Exception);
}

struct DoubleRoundCase {
    double value;
    int digits;
    double expected;
};

TEST(DoubleRounding, SimpleRoundToIsHalfAwayFromZeroOnDecimals) {
    const DoubleRoundCase cases[] = {
        {2.675, -2, 2.68}, {2.665, -2, 2.67}, {-2.675, -2, -2.68}, {1.005, -2, 1.01}, {1234.5678, -2, 1234.57},
        {1234.5, 0, 1235}, {15, 1, 20},      {0.125, -2, 0.13},   {1.0049999, -2, 1.0}, {0, -2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(SimpleRoundTo(c.value, c.digits), c.expected);
    }
    EXPECT_DOUBLE_EQ(SimpleRoundTo(3.14159), 3.14);
}

TEST(DoubleRounding, RoundABNTTiesToEven) {
    const DoubleRoundCase cases[] = {
        {10.125, 2, 10.12}, {10.135, 2, 10.14}, {10.1251, 2, 10.13}, {2.665, 2, 2.66}, {2.675, 2, 2.68},
        {-10.125, 2, -10.12}, {0.5, 0, 0},      {1.5, 0, 2},         {10.124999, 2, 10.12}, {0.56475, 4, 0.5648},
        // Past the half by no more than the 0.00001 tolerance: still a half.
        {2.665000001, 2, 2.66}, {2.66500001, 2, 2.66}, {2.6650000101, 2, 2.67}, {2.66501, 2, 2.67},
        {-2.665000001, 2, -2.66}, {2.675000001, 2, 2.68},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(RoundABNT(c.value, c.digits), c.expected);
    }
}

TEST(DoubleRounding, TruncToIgnoresBinaryNoise) {
    const DoubleRoundCase cases[] = {
        {0.29, 2, 0.29}, {1.999, 2, 1.99}, {-1.999, 2, -1.99}, {1.15 * 100, 0, 115}, {4.35 * 100, 0, 435},
        {0.0999, 1, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(TruncTo(c.value, c.digits), c.expected);
    }
}

}  // namespace
}  // namespace platform::sys
