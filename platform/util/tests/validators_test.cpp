/*
 * Checks the Brazilian document, tax registration, postal code, municipality and barcode
 * validators against fixed inputs with known verdicts. The CPF, CNPJ and state registration groups
 * are parameterized: a table of cases feeds one test body and a lambda turns each case into a test
 * name, so a new case is one more table entry. The remaining groups are plain tests with inline
 * expectations. No state passes between tests; one test reads an external list through an
 * environment variable and skips itself when the list is absent.
 */
#include <platform/util/validators.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace platform::util {
namespace {

struct DocCase {
  // Becomes the suffix of the test name, so it has to be unique within its table and made of
  // letters and digits.
  const char* name;
  const char* value;
  bool valid;
};

class CpfTest : public ::testing::TestWithParam<DocCase> {};
TEST_P(CpfTest, CheckDigits) { EXPECT_EQ(ValidaCPF(GetParam().value), GetParam().valid); }
// Each wrong-digit case differs from the good number in one check digit. For 529982247 the
// weighted sum is 295, remainder 9 by 11, so the tenth digit must be 2 and a 3 there fails. The
// repeated number is listed because its check digits do come out right and a separate test has to
// refuse it.
INSTANTIATE_TEST_SUITE_P(Cases, CpfTest,
                         ::testing::Values(DocCase{"bare", "52998224725", true},
                                           DocCase{"masked", "529.982.247-25", true},
                                           DocCase{"firstDigitWrong", "52998224735", false},
                                           DocCase{"secondDigitWrong", "52998224726", false},
                                           DocCase{"repeated", "11111111111", false},
                                           DocCase{"short", "5299822472", false},
                                           DocCase{"letters", "5299822472A", false},
                                           DocCase{"empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class CnpjTest : public ::testing::TestWithParam<DocCase> {};
TEST_P(CnpjTest, CheckDigits) { EXPECT_EQ(ValidaCNPJ(GetParam().value), GetParam().valid); }
// In the alphanumeric number a letter counts as its character code minus that of '0', so A is 17
// and E is 21. The sum for 12ABC34501DE is 459, remainder 8 by 11, which gives the 3 at position
// 13. The letterInDigits case puts a letter where a check digit belongs.
INSTANTIATE_TEST_SUITE_P(Cases, CnpjTest,
                         ::testing::Values(DocCase{"bare", "11222333000181", true},
                                           DocCase{"masked", "11.222.333/0001-81", true},
                                           DocCase{"wrongDigit", "11222333000182", false},
                                           DocCase{"zeros", "00000000000000", false},
                                           DocCase{"alphanumeric", "12ABC34501DE35", true},
                                           DocCase{"alphanumericWrong", "12ABC34501DE36", false},
                                           DocCase{"letterInDigits", "12ABC34501DEA5", false},
                                           DocCase{"lowercase", "12abc34501de35", false},
                                           DocCase{"short", "1122233300018", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IeCase {
  const char* uf;
  const char* ie;
  bool valid;
};

// One registration per state built from its public rule, and the same with its last
// check digit changed.
class IeTest : public ::testing::TestWithParam<IeCase> {};
TEST_P(IeTest, StateRule) { EXPECT_EQ(ValidaIE(GetParam().ie, GetParam().uf), GetParam().valid) << GetParam().ie; }
// Extra rows cover the branches inside one state's rule: 8 and 9 digits for BA with both moduli, 9
// and 14 digits for PE and RO, 9 and 10 for RN, 9 and 11 for TO. The bad rural SP row changes the
// digit before the check digit, since in that form the last three digits are not verified. The bad
// TO row has 05 at places 3 and 4, a category outside the accepted set.
INSTANTIATE_TEST_SUITE_P(
    States, IeTest,
    ::testing::Values(IeCase{"AC", "0100482300112", true}, IeCase{"AC", "0100482300113", false},
                      IeCase{"AL", "240000048", true}, IeCase{"AL", "240000049", false},
                      IeCase{"AP", "030123459", true}, IeCase{"AP", "030123458", false},
                      IeCase{"AM", "999999990", true}, IeCase{"AM", "999999991", false},
                      IeCase{"BA", "12345663", true}, IeCase{"BA", "12345664", false},
                      IeCase{"BA", "100000306", true}, IeCase{"BA", "61234557", true},
                      IeCase{"CE", "060000015", true}, IeCase{"CE", "060000016", false},
                      IeCase{"DF", "0730000100109", true}, IeCase{"DF", "0730000100108", false},
                      IeCase{"ES", "999999990", true}, IeCase{"ES", "999999991", false},
                      IeCase{"GO", "109876547", true}, IeCase{"GO", "109876548", false},
                      IeCase{"MA", "120000385", true}, IeCase{"MA", "120000386", false},
                      IeCase{"MT", "00130000019", true}, IeCase{"MT", "00130000018", false},
                      IeCase{"MS", "283115947", true}, IeCase{"MS", "283115948", false},
                      IeCase{"MG", "0623079040081", true}, IeCase{"MG", "0623079040082", false},
                      IeCase{"PA", "159999995", true}, IeCase{"PA", "159999996", false},
                      IeCase{"PB", "060000015", true}, IeCase{"PB", "060000016", false},
                      IeCase{"PR", "1234567850", true}, IeCase{"PR", "1234567851", false},
                      IeCase{"PE", "032141840", true}, IeCase{"PE", "032141841", false},
                      IeCase{"PE", "18100100000049", true},
                      IeCase{"PI", "012345679", true}, IeCase{"PI", "012345678", false},
                      IeCase{"RJ", "99999993", true}, IeCase{"RJ", "99999994", false},
                      IeCase{"RN", "200400401", true}, IeCase{"RN", "2000400400", true},
                      IeCase{"RN", "200400402", false},
                      IeCase{"RS", "2243658792", true}, IeCase{"RS", "2243658793", false},
                      IeCase{"RO", "00000001721593", true}, IeCase{"RO", "00000001721594", false},
                      IeCase{"RO", "101625213", true},
                      IeCase{"RR", "240066281", true}, IeCase{"RR", "240066282", false},
                      IeCase{"SC", "251040852", true}, IeCase{"SC", "251040853", false},
                      IeCase{"SP", "110042490114", true}, IeCase{"SP", "110042490115", false},
                      IeCase{"SP", "P011004243002", true}, IeCase{"SP", "P011004253002", false},
                      IeCase{"SE", "271234563", true}, IeCase{"SE", "271234564", false},
                      IeCase{"TO", "29010227836", true}, IeCase{"TO", "290227836", true},
                      IeCase{"TO", "29050227836", false},
                      IeCase{"SP", "ISENTO", true}, IeCase{"SP", "", false}, IeCase{"XX", "110042490114", false},
                      IeCase{"SP", "110.042.490.114", true}),
    [](const auto& info) {
      // The state is part of the name because numbers repeat across states: CE and PB share
      // 060000015.
      std::string n = std::string(info.param.uf) + "_" + info.param.ie + (info.param.valid ? "_ok" : "_bad");
      // googletest refuses names with characters such as dots, so the masked SP row becomes
      // 110_042_490_114, still distinct from the unmasked one. The cast keeps isalnum from
      // receiving a negative value.
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST(CepTest, RangesOfTheState) {
  EXPECT_TRUE(ValidaCEP("01310100", "SP"));
  EXPECT_TRUE(ValidaCEP("01310-100", "SP"));
  EXPECT_FALSE(ValidaCEP("01310100", "RJ"));
  // AM has two ranges with RR between them, and DF and GO interleave in the same way, so these
  // four fall on pieces that a single from-to pair per state would get wrong.
  EXPECT_TRUE(ValidaCEP("69400000", "AM"));
  EXPECT_TRUE(ValidaCEP("69301000", "RR"));
  EXPECT_TRUE(ValidaCEP("73000000", "DF"));
  EXPECT_TRUE(ValidaCEP("72800000", "GO"));
  EXPECT_FALSE(ValidaCEP("0131010", "SP"));
  // An empty state accepts the range of any state, yet prefix 00000 belongs to none.
  EXPECT_FALSE(ValidaCEP("00000000", ""));
  EXPECT_TRUE(ValidaCEP("90000000", ""));
}

TEST(UfTest, KnownStates) {
  EXPECT_TRUE(ValidaUF("SP"));
  EXPECT_TRUE(ValidaUF("DF"));
  EXPECT_FALSE(ValidaUF("sp"));
  EXPECT_FALSE(ValidaUF("EX"));
  EXPECT_EQ(CodigoUF("SP"), 35);
  EXPECT_EQ(CodigoUF("XX"), 0);
}

TEST(MunicipioTest, OnlyCodesOfTheList) {
  struct Caso {
    long long code;
    bool ok;
  };
  for (auto [code, ok] : {Caso{3550308, true},    // São Paulo
                          Caso{5300108, true},    // Brasília, the last of the list
                          Caso{1100015, true},    // the first of the list
                          Caso{2201919, true},    // issued before the check-digit rule
                          Caso{5101837, true},    // the newest municipality
                          Caso{9999999, true},    // abroad
                          Caso{3500006, false},   // right check digit, no municipality
                          Caso{3550309, false},
                          Caso{9900009, false},   // no such state
                          Caso{355030, false},
                          Caso{0, false},
                          Caso{-3550308, false}})
    EXPECT_EQ(ValidaCodigoMunicipio(code), ok) << code;
}

// Every code of the public IBGE list passes.
TEST(MunicipioTest, WholeIbgeList) {
  const char* shared = std::getenv("MV_SHARED_DATA");
  if (!shared) GTEST_SKIP() << "MV_SHARED_DATA not set";
  std::ifstream in(std::string(shared) + "/ibge/municipios.csv");
  if (!in) GTEST_SKIP() << "IBGE list not found under MV_SHARED_DATA";
  std::string line;
  std::getline(in, line);
  int count = 0;
  while (std::getline(in, line)) {
    // With no comma, find gives npos and the whole line is taken as the code. An empty field is
    // skipped because stoll throws on it.
    std::string code = line.substr(0, line.find(','));
    if (code.empty()) continue;
    EXPECT_TRUE(ValidaCodigoMunicipio(std::stoll(code))) << code;
    ++count;
  }
  // Without this floor an empty or truncated file would pass, as the loop would check few codes or
  // none.
  EXPECT_GT(count, 5500);
}

TEST(GtinTest, Lengths) {
  EXPECT_TRUE(ValidaGTIN("7891000315507"));
  EXPECT_FALSE(ValidaGTIN("7891000315508"));
  EXPECT_TRUE(ValidaGTIN("96385074"));
  EXPECT_TRUE(ValidaGTIN("036000291452"));
  // The 13-digit code with a 1 in front: it adds 3 to the sum of 73, so the check digit moves from
  // 7 to 4.
  EXPECT_TRUE(ValidaGTIN("17891000315504"));
  // Twelve digits is an accepted length, so this cut number fails on its check digit: the sum is
  // 83, which needs 7 where it has 0.
  EXPECT_FALSE(ValidaGTIN("789100031550"));
  EXPECT_FALSE(ValidaGTIN(""));
}

}  // namespace
}  // namespace platform::util
