/*
 * Covers the reader side: typed field values, the choice between CNPJ and CPF, and loading a file
 * into a reader. Field tests hand a node and a field type to ObterConteudo; the loading test needs
 * CarregarArquivo before LerXml, since the second parses what the first has loaded. Bad dates
 * raise, while bad numbers read as zero.
 */
#include <fiscal/dfe/xmlreader.h>

#include <fiscal/dfe/exceptions.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fiscal::dfe {
namespace {

using platform::xml::Document;

double Num(const TOrviValor& v) {
  double d = -1;
  EXPECT_TRUE(v.TryToDouble(d)) << v.ToText();
  return d;
}

struct DateCase {
  const char* name;
  const char* text;
  TOrviTipoCampo tipo;
  double expected;
};

class ObterConteudoData : public ::testing::TestWithParam<DateCase> {};

// Time zones are not applied: 10:20:30-03:00 and 10:20:30Z both give 10:20:30, so values with
// different offsets cannot be compared as instants.
TEST_P(ObterConteudoData, ReadsTheClockTimeAsWritten) {
  Document d = Document::parse(std::string("<r><v>") + GetParam().text + "</v></r>");
  EXPECT_DOUBLE_EQ(Num(ObterConteudo(d.root().child("v"), GetParam().tipo)), GetParam().expected);
}

using platform::sys::EncodeDate;
using platform::sys::EncodeDateTime;

// tcDatVcto reads the day first and tcDatUSA the month first, so "06/05/2024" and "05/06/2024" are
// the same 6 May. An all-zero date reads 0 instead of raising. Fractions of a second are dropped.
// A time alone falls on 1899-12-30, day zero, which leaves just the fraction of the day.
INSTANTIATE_TEST_SUITE_P(
    Table, ObterConteudoData,
    ::testing::Values(
        DateCase{"Offset", "2024-05-06T10:20:30-03:00", tcDatHor, EncodeDateTime(2024, 5, 6, 10, 20, 30)},
        DateCase{"Zulu", "2024-05-06T10:20:30Z", tcDatHor, EncodeDateTime(2024, 5, 6, 10, 20, 30)},
        DateCase{"Fraction", "2024-05-06T10:20:30.123", tcDatHor, EncodeDateTime(2024, 5, 6, 10, 20, 30)},
        DateCase{"Date", "2024-05-06", tcDat, EncodeDate(2024, 5, 6)},
        DateCase{"YearZero", "0000-00-00", tcDat, 0},
        DateCase{"Empty", "", tcDat, 0},
        DateCase{"DayFirst", "06/05/2024", tcDatVcto, EncodeDate(2024, 5, 6)},
        DateCase{"MonthFirst", "05/06/2024", tcDatUSA, EncodeDate(2024, 5, 6)},
        DateCase{"Time", "10:20:30", tcHor, EncodeDateTime(1899, 12, 30, 10, 20, 30)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObterConteudo, MalformedDatesRaiseAndOtherTypesNever) {
  Document d = Document::parse("<r><v>2024-02-30</v><w>x</w><n>-1.2.3,5</n><b>true</b></r>");
  // Well formed, but February has no day 30: the calendar is checked, not just the layout.
  EXPECT_THROW(ObterConteudo(d.root().child("v"), tcDat), EOrviException);
  EXPECT_THROW(ObterConteudo(d.root().child("w"), tcDatHor), EOrviException);
  EXPECT_THROW(ObterConteudo(d.root().child("w"), tcHor), EOrviException);
  EXPECT_DOUBLE_EQ(Num(ObterConteudo(d.root().child("w"), tcDe2)), 0);
  // The last separator, the comma, is the decimal one and the dots before it are dropped, while
  // the sign stays: -123.5. Read as tcInt below, the same text keeps only its digits and gives
  // 1235.
  EXPECT_DOUBLE_EQ(Num(ObterConteudo(d.root().child("n"), tcDe2)), -123.5);
  EXPECT_EQ(ObterConteudo(d.root().child("n"), tcInt).ToText(), "1235");
  EXPECT_EQ(ObterConteudo(d.root().child("b"), tcBool).ToText(), "True");
  EXPECT_EQ(ObterConteudo(d.root().child("nada"), tcBool).ToText(), "False");
  EXPECT_EQ(ObterConteudo(d.root().child("nada"), tcStr).ToText(), "");
}

// "inf", "nan" and "1e308" are texts a plain floating-point parser accepts, yet none may come
// through as an amount. The 22 digits of the last element exceed 64 bits and give 0, not the
// largest integer.
TEST(ObterConteudo, NumbersThatAreNotAmountsReadZero) {
  Document d = Document::parse("<r><a>inf</a><b>nan</b><c>1e308</c><d>9999999999999999999999</d></r>");
  for (const char* tag : {"a", "b", "c"}) EXPECT_DOUBLE_EQ(Num(ObterConteudo(d.root().child(tag), tcDe2)), 0) << tag;
  EXPECT_EQ(ObterConteudo(d.root().child("d"), tcInt).ToText(), "0");
}

TEST(ObterCNPJCPF, BlankCnpjFallsBackToCpf) {
  Document d = Document::parse("<dest><CNPJ></CNPJ><CPF>12345678909</CPF></dest>");
  EXPECT_EQ(ObterCNPJCPF(d.root()), "12345678909");
  Document e = Document::parse("<dest><CNPJ>11222333000181</CNPJ><CPF>1</CPF></dest>");
  EXPECT_EQ(ObterCNPJCPF(e.root()), "11222333000181");
  EXPECT_EQ(ObterCNPJCPF(platform::xml::Node()), "");
}

// Smallest usable reader: LerXml only parses the loaded text, so the test sees the base class at
// work.
class LeitorDeTeste : public TOrviXmlReader {
 public:
  bool LerXml() override {
    Parse();
    return true;
  }
};

TEST(TOrviXmlReader, FileInTheEncodingItsDeclarationNamesReadsOnce) {
  // The process id in the name keeps test processes running side by side from overwriting each
  // other's file.
  auto path = std::filesystem::temp_directory_path() /
              ("xmlreader-latin1-" + std::to_string(::getpid()) + ".xml");
  {
    // The inner block closes the stream, which flushes the bytes to disk before the reader opens
    // the file.
    std::ofstream f(path, std::ios::binary);
    f << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<emit><xNome>S\xE3o Jo\xE3o</xNome></emit>";
  }
  LeitorDeTeste r;
  r.CarregarArquivo(path.string());
  // Removed before parsing, so the load must have taken the whole content into memory.
  std::filesystem::remove(path);
  r.LerXml();
  // The Latin-1 byte E3 becomes C3 A3 in UTF-8. A second conversion would treat these two bytes as
  // letters and give four.
  EXPECT_EQ(r.Document().root().child("xNome").text(), "S\xC3\xA3o Jo\xC3\xA3o");
}

}  // namespace
}  // namespace fiscal::dfe
