/*
 * Checks how TOrviTXTClass turns values into delimited fields and how it collects and writes
 * lines, and then the TXTValida functions. The formatter cases run from one table, each with a new
 * writer, while the Writer tests use a fixture that gives each test its own folder and output
 * file. Decimal formatting is compared with a slow reference built from printf digits, and fields
 * appended to a TLinha with the string formatters. File tests read the bytes back, so line ends
 * and code page are checked too.
 */
#include "fiscal/sped/txtclass.h"

#include <platform/sys/paths.h>

#include <gtest/gtest.h>
#include <cstdlib>
#include <algorithm>
#include <vector>
#include <iomanip>
#include <random>
#include <cmath>
#include <cstring>
#include <cstdio>

#include "fiscal/sped/txtvalidators.h"
#include "testutil.h"

namespace fiscal::sped {
namespace {

using testutil::Cur;

// Gives each test a writer whose file sits in a folder of its own, so no test sees lines another
// one wrote. The file does not exist until the first write.
class Writer : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Delimitador = "|";
    w.NomeArquivo = dir.File("out.txt");
  }
  // Declared before w: members are destroyed in reverse order, so the writer is gone before its
  // folder is removed.
  testutil::TempDir dir;
  TOrviTXTClass w;
};

struct FillCase {
  const char* name;
  std::function<std::string(TOrviTXTClass&)> call;
  const char* expected;
};

class Formatters : public ::testing::TestWithParam<FillCase> {};

TEST_P(Formatters, Field) {
  TOrviTXTClass w;
  w.Delimitador = "|";
  // Used by the calls that pass no mask of their own; the Digits rows pass "#" to get past it.
  w.CurMascara = "#0.00";
  EXPECT_EQ(GetParam().call(w), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Formatters,
    ::testing::Values(
        FillCase{"TextCut", [](auto& w) { return w.LFill("ABCDEF", 4); }, "|ABCD"},
        FillCase{"TextFill", [](auto& w) { return w.LFill("7", 3); }, "|007"},
        FillCase{"TextEmptyNulo", [](auto& w) { return w.LFill("", 5, true); }, "|"},
        FillCase{"TextSizeZero", [](auto& w) { return w.LFill("abc", 0); }, "|abc"},
        FillCase{"TextUtf8Cut", [](auto& w) { return w.LFill("AÇÃOX", 3); }, "|AÇÃ"},
        FillCase{"IntNegative", [](auto& w) { return w.LFillInt(-5, 5); }, "|000-5"},
        FillCase{"IntZeroNulo", [](auto& w) { return w.LFillInt(0, 3, true); }, "|"},
        FillCase{"MaskHalfEvenDown", [](auto& w) { return w.LFillNum(2.665); }, "|2,66"},
        FillCase{"MaskHalfEvenUp", [](auto& w) { return w.LFillNum(2.675); }, "|2,68"},
        FillCase{"MaskHalfEven2685", [](auto& w) { return w.LFillNum(2.685); }, "|2,68"},
        FillCase{"MaskZero", [](auto& w) { return w.LFillNum(0.0); }, "|0,00"},
        FillCase{"MaskZeroNulo", [](auto& w) { return w.LFillNum(0.0, 0, 2, true); }, "|"},
        FillCase{"MaskTwoDecimals", [](auto& w) { return w.LFillNum(1234.5); }, "|1234,50"},
        FillCase{"MaskNegative", [](auto& w) { return w.LFillNum(-0.5); }, "|-0,50"},
        FillCase{"MaskCurrency", [](auto& w) { return w.LFillNum(Cur(2.665)); }, "|2,66"},
        FillCase{"MaskFiveDecimals", [](auto& w) { return w.LFillNum(1.23456, 0, 2, false, '0', "#0.00000"); },
                 "|1,23460"},
        FillCase{"MaskLeadingZeros", [](auto& w) { return w.LFillNum(5.0, 0, 2, false, '0', "00.00"); }, "|05,00"},
        FillCase{"MaskWithText", [](auto& w) { return w.LFillNum(5.0, 0, 2, false, '0', "R$ #0.00"); },
                 "|R$ 5,00"},
        FillCase{"MaskGrouped", [](auto& w) { return w.LFillNum(Cur(1234.5), 0, 2, false, '0', "#,##0.00"); },
                 "|1.234,50"},
        FillCase{"MaskNoDecimals", [](auto& w) { return w.LFillNum(2.5, 0, 2, false, '0', "#0"); }, "|2"},
        FillCase{"MaskNegativeRoundsToZero", [](auto& w) { return w.LFillNum(Cur(-0.004)); }, "|0,00"},
        FillCase{"MaskOneDecimal", [](auto& w) { return w.LFillNum(Cur(-7.25), 0, 2, false, '0', "#0.0"); },
                 "|-7,2"},
        FillCase{"MaskThreeDecimals", [](auto& w) { return w.LFillNum(Cur(0.0015), 0, 2, false, '0', "#0.000"); },
                 "|0,002"},
        FillCase{"MaskLargest", [](auto& w) { return w.LFillNum(Currency::FromRaw(INT64_MIN)); },
                 "|-922337203685477,58"},
        FillCase{"MaskTwentyDecimals",
                 [](auto& w) { return w.LFillNum(Cur(-1.5), 0, 2, false, '0', "#0.00000000000000000000"); },
                 "|-1,50000000000000000000"},
        FillCase{"MaskZeroTwentyDecimals",
                 [](auto& w) { return w.LFillNum(0.0, 0, 2, false, '0', "#0.00000000000000000000"); },
                 "|0,00000000000000000000"},
        FillCase{"DigitsFill", [](auto& w) { return w.LFillNum(12.5, 6, 2, false, '0', "#"); }, "|001250"},
        FillCase{"DigitsNegative", [](auto& w) { return w.LFillNum(-12.5, 0, 2, false, '0', "#"); }, "|-1250"},
        FillCase{"DigitsSmall", [](auto& w) { return w.LFillNum(0.05, 0, 2, false, '0', "#"); }, "|005"},
        FillCase{"DigitsSmallNulo", [](auto& w) { return w.LFillNum(0.05, 0, 2, true, '0', "#"); }, "|5"},
        FillCase{"DigitsRoundsToZeroNulo", [](auto& w) { return w.LFillNum(0.001, 0, 2, true, '0', "#"); }, "|"},
        FillCase{"DFillZero", [](auto& w) { return w.DFill(0, 2); }, "|0,00"},
        FillCase{"DFillZeroNulo", [](auto& w) { return w.DFill(0, 2, true); }, "|"},
        FillCase{"DFillNoDecimals", [](auto& w) { return w.DFill(3.14159, 0); }, "|3"},
        FillCase{"DFillThree", [](auto& w) { return w.DFill(1234.5, 3); }, "|1234,500"},
        FillCase{"DFillHalfAway", [](auto& w) { return w.DFill(0.125, 2); }, "|0,13"},
        FillCase{"DateNulo", [](auto& w) { return w.LFillDate(0, "ddmmyyyy", true); }, "|"},
        FillCase{"DateZero", [](auto& w) { return w.LFillDate(0, "ddmmyyyy", false); }, "|30121899"},
        FillCase{"DateMonthYear", [](auto& w) { return w.LFillDate(testutil::Data(2024, 3, 5), "mmyyyy"); },
                 "|032024"},
        FillCase{"RFillBlank", [](auto& w) { return w.RFill("AB", 4); }, "|AB  "},
        FillCase{"RFillQuestion", [](auto& w) { return w.RFill("A B", 5, '?'); }, "|A?B??"},
        FillCase{"VDFillUnassigned", [](auto& w) { return w.VDFill(Variant{}, 6); }, "|"},
        FillCase{"VDFillZero", [](auto& w) { return w.VDFill(Variant{0.0}, 6); }, "|0,000000"},
        FillCase{"VLFillUnassigned", [](auto& w) { return w.VLFill(Variant{}); }, "|"},
        FillCase{"VLFillNumber", [](auto& w) { return w.VLFill(Variant{18.0}); }, "|18,00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The decimal form of a real: the digits printf's "%.17e" gives, halves up at the
// decimals asked (the writer's DFill). The reference is that formula itself.
std::string DecimalReferencia(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
  std::string mant;
  for (const char* p = buf; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') mant += *p;
  // Digits kept from the mantissa: the exponent, plus one, plus the decimals. For 0.125 and two
  // decimals that is -1 + 1 + 2 = 2, so "12" is kept and the 5 after it rounds up to "13".
  const int keep = std::atoi(std::strchr(buf, 'e') + 1) + 1 + decimals;
  std::string digits;
  // Stays false when keep is negative: the first digit then lies beyond the place that decides, as
  // with 1e-7 at two decimals.
  bool up = false;
  if (keep >= static_cast<int>(mant.size()))
    digits = mant + std::string(static_cast<std::size_t>(keep) - mant.size(), '0');
  else if (keep >= 0)
    digits = mant.substr(0, static_cast<std::size_t>(keep)), up = mant[static_cast<std::size_t>(keep)] >= '5';
  if (up) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    // When i is 0 the kept digits were all nines, or none was kept, so the carry opens a new
    // place: 99.5 with no decimals gives 100, and 0.5 gives 1.
    if (i == 0) digits.insert(digits.begin(), '1'); else ++digits[i - 1];
  }
  // A value rounded to zero loses its sign: -1e-7 at two decimals is 0,00.
  const bool neg = value < 0 && digits.find_first_not_of('0') != std::string::npos;
  if (digits.size() < static_cast<std::size_t>(decimals) + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
  const std::size_t inteiros = digits.size() - static_cast<std::size_t>(decimals);
  const std::size_t nz = digits.find_first_not_of('0');
  digits.erase(0, std::min(nz == std::string::npos ? inteiros - 1 : nz, inteiros - 1));
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, ',');
  return (neg ? "-" : "") + digits;
}

TEST(FormatDecimal, SameDigitsAsThePrintfFormulaOverTiesLimitsAndRandomValues) {
  // Hand-picked limits: both zeros, exact ties such as 2.5, near ties such as 1.005 whose double
  // lies just below, and 1e22, which is too large for DecimalExato and DecimalDezoito.
  std::vector<double> valores = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.005, 0.015, 0.125, 12.345, 1.005, 2.675, 9.995,
                                 99.995, 999999.995, 1e-7, -1e-7, 0.0000499, 123456789012.345, 1e15, 9.999999999e17,
                                 1e22, 5e-5, 4.9999999999999996e-3, 0.3, 1.0 / 3, 2.0 / 3, -1234.5678};
  // A fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 g(42);
  std::uniform_real_distribution<double> u(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    const double v = u(g);
    valores.push_back(v);
    valores.push_back(std::round(v * 1000) / 1000);  // the three-decimal values amounts come as
  }
  // Halves at every number of decimals, and the doubles just beside them.
  for (int d = 1; d <= 6; ++d)
    for (int k = 0; k < 3000; ++k) {
      // A whole number and a half over 10^d puts a 5 right after d decimals: 12345.5 / 100 is
      // 123.455 for d = 2.
      const double meio = (static_cast<double>(g() % 100000000) + 0.5) / std::pow(10.0, d);
      valores.insert(valores.end(), {meio, -meio, std::nextafter(meio, 0.0), std::nextafter(meio, 1e300)});
    }
  // ASSERT_EQ stops at the first difference, and 17 digits in the message identify the double
  // exactly.
  for (double v : valores)
    for (int d : {0, 2, 3, 4, 5, 6})
      ASSERT_EQ(detail::FormatDecimal(v, d), DecimalReferencia(v, d)) << std::setprecision(17) << v << " with " << d;
}

TEST(FormattersDelimiter, ReplaceDelimitadorOnlyInLFill) {
  TOrviTXTClass w;
  w.Delimitador = "|";
  w.ReplaceDelimitador = true;
  EXPECT_EQ(w.LFill("A|B"), "|AB");
  EXPECT_EQ(w.RFill("A|B", 3), "|A|B");
}

// Fields written in place into a line give the text of the string formatters, also
// once the line outgrows its own buffer and with a delimiter of more than one byte.
TEST(FormattersDelimiter, FieldsInPlaceMatchTheStringForms) {
  for (const char* delimitador : {"|", "<;>"}) {
    TOrviTXTClass w;
    w.Delimitador = delimitador;
    w.CurMascara = "#0.00";
    TLinha linha;
    std::string esperado;
    for (int i = 0; i < 40; ++i) {
      // Lengths run from 0 to 6 against a size of 5 or none, so texts are padded, cut and left
      // empty.
      const std::string texto(static_cast<std::size_t>(i % 7), static_cast<char>('A' + i % 26));
      w.AcrescentaTexto(linha, texto, i % 3 == 0 ? 5 : 0);
      esperado += w.LFill(texto, i % 3 == 0 ? 5 : 0);
      // Raw units are ten-thousandths: i = 1 is -12345.6789, written -12345,68. At i = 0 nulo is
      // set, so the field is just the delimiter.
      w.AcrescentaNum(linha, Currency::FromRaw(-123456789LL * i), 0, 2, i % 2 == 0);
      esperado += w.LFillNum(Currency::FromRaw(-123456789LL * i), 0, 2, i % 2 == 0);
      w.AcrescentaInt(linha, i - 20, i % 4 == 0 ? 6 : 0);
      esperado += w.LFillInt(i - 20, i % 4 == 0 ? 6 : 0);
      w.AcrescentaData(linha, testutil::Data(2024, 1 + i % 12, 1 + i % 28));
      esperado += w.LFillDate(testutil::Data(2024, 1 + i % 12, 1 + i % 28));
    }
    // Proves that the line has left its built-in space; a shorter text would exercise just the
    // first buffer.
    ASSERT_GT(esperado.size(), TLinha::kNoLugar);
    EXPECT_EQ(linha.View(), esperado) << delimitador;
  }
}

TEST(FormattersDelimiter, VLFillOfTextRaises) {
  TOrviTXTClass w;
  try {
    w.VLFill(Variant{std::string("abc")});
    FAIL();
  } catch (const EOrviTXTClassErro& e) {
    EXPECT_STREQ(e.what(), "Parâmetro \"Value\" não possui um valor numérico.");
  }
}

// Trim takes blanks and tabs, and a dropped line uses up no index: the next one added still gets
// 0.
TEST_F(Writer, EmptyLinesAreDropped) {
  w.TrimString = true;
  EXPECT_EQ(w.Add("", true), -1);
  EXPECT_EQ(w.Add("   \t", true), -1);
  EXPECT_TRUE(w.Conteudo().empty());
  EXPECT_EQ(w.Add("  |A", true), 0);
  EXPECT_EQ(w.Conteudo()[0], "|A|");
}

TEST_F(Writer, LinhasBufferFlushesOnTheThirdLine) {
  w.SetLinhasBuffer(3);
  w.Add("|1");
  w.Add("|2");
  EXPECT_FALSE(platform::sys::FileExists(w.NomeArquivo));
  // The index is the line's place before the flush, which has already emptied the buffer when Add
  // returns.
  EXPECT_EQ(w.Add("|3"), 2);
  EXPECT_TRUE(w.Conteudo().empty());
  EXPECT_EQ(testutil::ReadBytes(w.NomeArquivo), "|1|\r\n|2|\r\n|3|\r\n");
}

// A second buffered write appends only what came after the first.
TEST_F(Writer, SecondWriteDoesNotRepeatLines) {
  w.Add("|1");
  w.WriteBuffer();
  w.Add("|2");
  w.WriteBuffer();
  w.WriteBuffer();
  EXPECT_EQ(testutil::ReadBytes(w.NomeArquivo), "|1|\r\n|2|\r\n");
}

TEST_F(Writer, ResetDeletesTheFile) {
  w.Add("|1");
  w.WriteBuffer();
  w.Reset();
  EXPECT_FALSE(platform::sys::FileExists(w.NomeArquivo));
  // Appending to a missing file creates it, even with no lines to write.
  w.WriteBuffer();
  EXPECT_EQ(testutil::ReadBytes(w.NomeArquivo), "");
}

TEST_F(Writer, WritesTheChosenCodePage) {
  w.Codificacao = platform::sys::TextEncoding::Latin1;
  w.Add("|AÇÃO€");
  w.WriteBuffer();
  // C7 and C3 are the Latin-1 bytes of Ç and Ã; € has none there and becomes a question mark for
  // good, as the reload shows.
  EXPECT_EQ(testutil::ReadBytes(w.NomeArquivo), "|A\xC7\xC3O?|\r\n");
  w.LoadFromFile();
  EXPECT_EQ(w.Conteudo()[0], "|AÇÃO?|");
}

TEST_F(Writer, NoFileName) {
  w.NomeArquivo.clear();
  w.Add("|1");
  try {
    w.WriteBuffer();
    FAIL();
  } catch (const EOrviTXTClassErro& e) {
    EXPECT_STREQ(e.what(), "\"NomeArquivo\" não especificado");
  }
  EXPECT_EQ(w.Conteudo().size(), 1u);
  EXPECT_THROW(w.LoadFromFile(), EOrviTXTClassErro);
}

TEST_F(Writer, UnwritableFileKeepsTheBuffer) {
  // The parent folders do not exist and the writer does not create them, so opening fails.
  w.NomeArquivo = dir.File("missing/folder/out.txt");
  w.Add("|1");
  EXPECT_THROW(w.WriteBuffer(), platform::sys::Exception);
  EXPECT_EQ(w.Conteudo().size(), 1u);
}

// Each %s takes the next argument in order. A true condition reports nothing, and without a
// handler a failed check is dropped silently.
TEST_F(Writer, CheckReportsFormattedMessage) {
  std::vector<std::string> got;
  w.OnError = [&](const std::string& m) { got.push_back(m); };
  w.Check(true, "never");
  w.Check(false, "O CNPJ \"%s\" de %s", {"123", "X"});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], "O CNPJ \"123\" de X");
  w.OnError = nullptr;
  w.Check(false, "silent");
}

// Empty CNPJ and CPF count as valid, and punctuation is refused even around digits that pass
// without it. The second code of TXTValidaCodCons is judged by the first: "08" is accepted with
// "06" but not with "29". TXTPadZeros lengthens a text but does not cut a longer one.
TEST(TxtValidators, Table) {
  EXPECT_TRUE(TXTValidaCNPJ(""));
  EXPECT_TRUE(TXTValidaCPF(""));
  EXPECT_TRUE(TXTValidaCNPJ("11222333000181"));
  EXPECT_FALSE(TXTValidaCNPJ("11.222.333/0001-81"));
  EXPECT_FALSE(TXTValidaCPF("529.982.247-25"));
  EXPECT_TRUE(TXTValidaIE("110042490114", "SP"));
  EXPECT_FALSE(TXTValidaIE("110.042.490.114", "SP"));
  EXPECT_TRUE(TXTValidaCEP("01310100", "SP"));
  EXPECT_FALSE(TXTValidaCEP("01310-100", "SP"));
  EXPECT_TRUE(TXTValidaCodMunicipio(9999999));
  EXPECT_FALSE(TXTValidaCodMunicipio(3500006));  // a right check digit is not enough
  EXPECT_TRUE(TXTValidaCodGenero("07"));
  EXPECT_FALSE(TXTValidaCodGenero("7"));
  EXPECT_TRUE(TXTValidaCodCons("06", "08"));
  EXPECT_FALSE(TXTValidaCodCons("06", "09"));
  EXPECT_TRUE(TXTValidaCodCons("29", "27"));
  EXPECT_FALSE(TXTValidaCodCons("29", "08"));
  EXPECT_TRUE(TXTValidaCodCons("55", "anything"));
  EXPECT_EQ(TXTPadZeros("7", 2), "07");
  EXPECT_EQ(TXTPadZeros("123", 2), "123");
}

}  // namespace
}  // namespace fiscal::sped
