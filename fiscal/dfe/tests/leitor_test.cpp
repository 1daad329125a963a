/*
 * Gives short XML texts to a TLeitor and checks what it cuts out of them. The text enters through
 * Arquivo or CarregarArquivo, rExtrai narrows it level by level into Grupo, and rCampo and
 * rAtributo then read from Grupo, which is why many tests set Grupo directly. It searches text and
 * accepts fragments with no closing tag. What is missing reads as empty, while malformed dates and
 * refused types throw.
 */
#include <fiscal/dfe/leitor.h>

#include <fiscal/dfe/exceptions.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fiscal::dfe {
namespace {

// Two items of the same name: the first infProt has no attributes and the second has an Id, so
// both ways of opening a tag are met.
const char* const kRetorno =
    "<retConsReciNFe><protNFe versao=\"4.00\"><infProt><chNFe>1</chNFe></infProt></protNFe>"
    "<protNFe versao=\"4.00\"><infProt Id=\"ID2\"><chNFe>2</chNFe><xMotivo>Autorizado o uso"
    "</xMotivo></infProt></protNFe></retConsReciNFe>";

// EXPECT_TRUE does not stop the test, so d starts at -1, a value no test here expects.
double Num(const TOrviValor& v) {
  double d = -1;
  EXPECT_TRUE(v.TryToDouble(d)) << v.ToText();
  return d;
}

TEST(TLeitor, ExtractsTheItemAskedForWithItsTags) {
  TLeitor l;
  l.Arquivo = kRetorno;
  // The last argument picks the item, counted from 1.
  std::string g = l.rExtrai(1, "protNFe", "", 2);
  EXPECT_EQ(g, "<protNFe versao=\"4.00\"><infProt Id=\"ID2\"><chNFe>2</chNFe><xMotivo>Autorizado o uso"
               "</xMotivo></infProt></protNFe>");
  EXPECT_EQ(l.Grupo, g);
  // Level 2 searches inside the level 1 result, so it finds ID2 and not the first infProt of the
  // file.
  EXPECT_EQ(l.rExtrai(2, "infProt"), "<infProt Id=\"ID2\"><chNFe>2</chNFe><xMotivo>Autorizado o uso"
                                     "</xMotivo></infProt>");
  EXPECT_EQ(l.rCampo(tcStr, "chNFe").ToText(), "2");
  // Going down a level keeps the text of the level above.
  EXPECT_EQ(l.Nivel(1), g);
}

TEST(TLeitor, MissingGroupGivesEmptyGroupAndEmptyValues) {
  TLeitor l;
  l.Arquivo = kRetorno;
  EXPECT_EQ(l.rExtrai(1, "protNFe", "", 3), "");
  EXPECT_EQ(l.rExtrai(1, "retEnviNFe"), "");
  // A failed search empties Grupo too, so the next rCampo cannot read from the group found before.
  EXPECT_EQ(l.Grupo, "");
  EXPECT_EQ(l.rCampo(tcStr, "chNFe").ToText(), "");
  EXPECT_THROW(l.rExtrai(11, "protNFe"), std::out_of_range);
  EXPECT_THROW(l.rExtrai(0, "protNFe"), std::out_of_range);
}

// The value is what lies between the last tag inside the element and its closing tag: here sobra,
// after </cStat>.
TEST(TLeitor, ElementWithAttributesReadsTheTextAfterItsLastTag) {
  TLeitor l;
  l.Grupo = "<infProt Id=\"ID1\"><cStat>100</cStat>sobra</infProt>";
  EXPECT_EQ(l.rCampo(tcStr, "infProt").ToText(), "sobra");
}

TEST(TLeitor, TagNamesMatchWithoutRegardToCase) {
  TLeitor l;
  l.Grupo = "<emit><XNOME>Loja &amp; Cia &#233;</XNOME></emit>";
  EXPECT_EQ(l.rCampo(tcStr, "xNome").ToText(), "Loja & Cia é");
  // tcEsp returns the text as it stands, while tcStr decodes the entities.
  EXPECT_EQ(l.rCampo(tcEsp, "xNome").ToText(), "Loja &amp; Cia &#233;");
}

TEST(TLeitor, TagAfterTheStopTagReadsEmpty) {
  TLeitor l;
  l.Grupo = "<a><det><x>1</x></det><cStat>5</cStat><infProt Id=\"1\">7</infProt></a>";
  // The third argument is the stop tag. cStat opens after det, so it reads empty; x opens before
  // cStat, so it reads 1.
  EXPECT_EQ(l.rCampo(tcStr, "cStat", "det").ToText(), "");
  EXPECT_EQ(l.rCampo(tcStr, "x", "cStat").ToText(), "1");
  EXPECT_EQ(l.rCampo(tcStr, "cStat").ToText(), "5");
  // Written with attributes, the tag is still compared by where it opens.
  EXPECT_EQ(l.rCampo(tcStr, "infProt", "det").ToText(), "");
  EXPECT_EQ(l.rCampo(tcStr, "infProt").ToText(), "7");
}

TEST(TLeitor, Latin1BytesDoNotShiftTheValues) {
  // An answer handed over as a Latin-1 stream: the bytes are no UTF-8.
  TLeitor l;
  // The two bytes stand before the fields read below: if ignoring case changed the length of the
  // text, the positions of cStat and nRec would shift.
  l.Grupo = "<ret><xMotivo>Rejei\xE7\xE3o</xMotivo><cStat>539</cStat><nRec>12</nRec></ret>";
  EXPECT_EQ(l.rCampo(tcStr, "cStat").ToText(), "539");
  EXPECT_EQ(l.rCampo(tcInt, "NREC").ToText(), "12");
}

// 99999999999 does not fit in 32 bits, whose signed maximum is 2147483647; tcInt gives 0 instead
// of a wrapped number.
TEST(TLeitor, IntegersBeyondTheirWidthReadZero) {
  TLeitor l;
  l.Grupo = "<a><n>99999999999</n></a>";
  EXPECT_EQ(l.rCampo(tcInt, "n").ToText(), "0");
  EXPECT_EQ(l.rCampo(tcInt64, "n").ToText(), "99999999999");
}

struct DecimalCase {
  const char* name;
  const char* text;
  TOrviTipoCampo tipo;
  bool intString;
  double expected;
};

class TLeitorDecimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(TLeitorDecimal, ReadsByTheDecimalRules) {
  TLeitor l;
  // When set, the text has no separator and the field type says how many of its last digits are
  // decimals.
  l.FloatIsIntString = GetParam().intString;
  l.Grupo = std::string("<v>") + GetParam().text + "</v>";
  EXPECT_DOUBLE_EQ(Num(l.rCampo(GetParam().tipo, "v")), GetParam().expected);
}

// When both separators appear, the later one is the decimal: 1.234,56 and 1,234.56 are both
// 1234.56. With implied decimals, 12345 in tcDe2 is 123.45 and 5 in tcDe3 is 0.005. Letters read
// as 0 only without implied decimals.
INSTANTIATE_TEST_SUITE_P(
    Table, TLeitorDecimal,
    ::testing::Values(DecimalCase{"Brazilian", "1.234,56", tcDe2, false, 1234.56},
                      DecimalCase{"English", "1,234.56", tcDe2, false, 1234.56},
                      DecimalCase{"Plain", "1234.56", tcDe2, false, 1234.56},
                      DecimalCase{"Letters", "abc", tcDe2, false, 0},
                      DecimalCase{"Empty", "", tcDe4, false, 0},
                      DecimalCase{"ImpliedTwo", "12345", tcDe2, true, 123.45},
                      DecimalCase{"ImpliedPadded", "5", tcDe3, true, 0.005}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the plain reading, which turns abc into 0, this mode throws, so a caller that sets the
// flag must expect the exception.
TEST(TLeitor, ImpliedDecimalsRefuseLetters) {
  TLeitor l;
  l.FloatIsIntString = true;
  l.Grupo = "<vNF>12a</vNF>";
  EXPECT_THROW(l.rCampo(tcDe2, "vNF"), EOrviException);
}

// The -03:00 is dropped and not applied: 10:20:30 stays 10:20:30. The same type also takes the
// day-first form, where 06/05/2024 is 6 May.
TEST(TLeitor, DateTimeWithOffsetKeepsTheClockTime) {
  TLeitor l;
  l.Grupo = "<a><dh>2024-05-06T10:20:30-03:00</dh><br>06/05/2024 10:20:30</br><d>2024-05-06</d></a>";
  const double expected = platform::sys::EncodeDateTime(2024, 5, 6, 10, 20, 30);
  EXPECT_DOUBLE_EQ(Num(l.rCampo(tcDatHor, "dh")), expected);
  EXPECT_DOUBLE_EQ(Num(l.rCampo(tcDatHor, "br")), expected);
  EXPECT_DOUBLE_EQ(Num(l.rCampo(tcDat, "d")), platform::sys::EncodeDate(2024, 5, 6));
}

TEST(TLeitor, MalformedDatesAndRefusedTypesRaise) {
  TLeitor l;
  l.Grupo = "<a><d>2024-13-45</d><x>ab</x><b>1</b></a>";
  EXPECT_THROW(l.rCampo(tcDat, "d"), EOrviException);
  EXPECT_THROW(l.rCampo(tcDatHor, "x"), EOrviException);
  // Caught by hand because the message matters: it names the tag in capitals, though b was asked
  // for, and ends with the value.
  try {
    l.rCampo(tcBool, "b");
    FAIL() << "tcBool accepted";
  } catch (const EOrviException& e) {
    EXPECT_STREQ(e.what(), "Tag <B> com conteúdo inválido. 1");
  }
}

TEST(TLeitor, AttributeInEitherQuote) {
  TLeitor l;
  l.Grupo = "<infNFe versao=\"4.00\" Id='NFe35'>";
  EXPECT_EQ(l.rAtributo("versao"), "4.00");
  // The name may be given with its equals sign.
  EXPECT_EQ(l.rAtributo("Id="), "NFe35");
  // The empty value must end at its own closing quote and not run on into Id.
  l.Grupo = "<infNFe versao='' Id=\"A&amp;B&#x41;\">";
  EXPECT_EQ(l.rAtributo("versao"), "");
  EXPECT_EQ(l.rAtributo("Id"), "A&BA");
  EXPECT_EQ(l.rAtributo("nada"), "");
  EXPECT_EQ(l.rAtributo(" "), "");
}

TEST(TLeitor, AttributeIsSearchedFromTheTagGiven) {
  TLeitor l;
  l.Grupo = "<protNFe versao=\"1.00\"><infProt versao=\"2.00\">";
  // The search starts at the tag given; without one, the first versao in the group is taken.
  EXPECT_EQ(l.rAtributo("versao", "infProt"), "2.00");
  EXPECT_EQ(l.rAtributo("versao"), "1.00");
}

TEST(TLeitor, CnpjOrCpf) {
  TLeitor l;
  // A CNPJ holding only a space counts as empty, so the CPF is returned.
  l.Grupo = "<dest><CNPJ> </CNPJ><CPF>12345678909</CPF></dest>";
  EXPECT_EQ(l.rCampoCNPJCPF(), "12345678909");
}

TEST(TLeitor, GroupStackAndRestore) {
  TLeitor l;
  l.Arquivo = "<a/>";
  // With nothing stored, restoring falls back to the whole Arquivo.
  l.GroupRestore();
  EXPECT_EQ(l.Grupo, "<a/>");
  l.Grupo = "um";
  l.GroupStore();
  l.Grupo = "dois";
  // With false the stored group stays on the stack, so the next restore gives um again and removes
  // it; the one after that finds the stack empty.
  l.GroupRestore(false);
  EXPECT_EQ(l.Grupo, "um");
  l.Grupo = "";
  l.GroupRestore();
  EXPECT_EQ(l.Grupo, "um");
  l.GroupRestore();
  EXPECT_EQ(l.Grupo, "<a/>");
  // Positions count from 1, and 0 means not found: the last ab in xabyab starts at the fifth
  // character.
  EXPECT_EQ(TLeitor::PosLast("ab", "xabyab"), 5u);
  EXPECT_EQ(TLeitor::PosLast("zz", "xabyab"), 0u);
}

TEST(TLeitor, LoadsFilesByTheirByteOrderMark) {
  auto path = std::filesystem::temp_directory_path() /
              ("leitor-bom-" + std::to_string(::getpid()) + ".xml");
  {
    std::ofstream f(path, std::ios::binary);
    // FF FE marks UTF-16 little-endian. The length, 20 bytes for 10 characters, must be given
    // because the text holds zero bytes that would end it early. It is read back as UTF-8, with CR
    // LF turned into LF.
    f << "\xFF\xFE" << std::string("<\0a\0>\0\xE9\0<\0/\0a\0>\0\r\0\n\0", 20);
  }
  TLeitor l;
  EXPECT_TRUE(l.CarregarArquivo(path.string()));
  EXPECT_EQ(l.Arquivo, "<a>é</a>\n");
  std::filesystem::remove(path);
  EXPECT_THROW(l.CarregarArquivo(path.string()), EOrviException);
  std::istringstream in("<b>1</b>");
  l.CarregarArquivo(in);
  EXPECT_EQ(l.Arquivo, "<b>1</b>");
}

}  // namespace
}  // namespace fiscal::dfe
