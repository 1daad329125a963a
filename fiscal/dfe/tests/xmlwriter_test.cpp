/*
 * Exercises the field engine that turns typed values into XML elements and collects alerts about
 * doubtful ones. An alert does not raise: the element is usually still written, so tests compare
 * both the returned node and the alert list. Options are set on the writer before the call they
 * should affect, and alerts pile up in the same writer, which is why table rows each use a fresh
 * one. The last tests cover the document number helpers and the signature tree.
 */
#include <fiscal/dfe/xmlwriter.h>

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fiscal::dfe {
namespace {

using platform::sys::Currency;
using platform::xml::Node;

// GerarXml is a stub; the tests call the field methods of the base class directly.
class TestWriter : public TOrviXmlWriter {
 public:
  bool GerarXml() override { return true; }
};

// Keeps a field left out, "(none)", apart from one written empty, such as "<campo/>".
std::string Xml(const Node& n) { return n.isNull() ? std::string("(none)") : n.toString(); }

struct FieldCase {
  const char* name;
  TOrviTipoCampo tipo;
  // With occ 1 the field is required: an empty text still writes its element, with an alert unless
  // min is 0. With occ 0 an empty text, a zero number or a zero date is left out. Times count as
  // zero by their clock part, so a date at midnight in a tcHor field is left out as well. Booleans
  // are the exception: false is written even when optional. With occ -1 nothing is written or
  // reported.
  int min, max, occ;
  TOrviValor valor;
  std::string element;              // "(none)" when left out
  std::vector<std::string> alerts;  // laid out "%ID% %TAG% %MSG%"
  // The defaults let most rows of the table stop at the alerts.
  char decimalChar = '.';
  bool suprimirDecimais = false;
};

class FieldEngine : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldEngine, WritesByTypeSizeAndOccurrence) {
  const FieldCase& c = GetParam();
  TestWriter w;
  w.Opcoes().FormatoAlerta = "%ID% %TAG% %MSG%";
  w.Opcoes().DecimalChar = c.decimalChar;
  w.Opcoes().SuprimirDecimais = c.suprimirDecimais;
  Node n = w.AdicionarCampo(c.tipo, "X01", "campo", c.min, c.max, c.occ, c.valor);
  EXPECT_EQ(Xml(n), c.element);
  // Compares the whole list, so an alert no one expected fails the row as well.
  EXPECT_EQ(w.ListaDeAlertas(), c.alerts);
}

// The two size alerts get the value appended in brackets, as in "[abcd]"; the other two end with
// the message. Text that is too long is reported but not cut.
const std::string kMaior = "X01 campo Tamanho maior que o máximo permitido";
// A single character below the minimum is not reported: "a" with min 2 passes silently, while "ab"
// with min 3 raises this alert.
const std::string kMenor = "X01 campo Tamanho menor que o mínimo permitido";
const std::string kNenhum = "X01 campo Nenhum valor informado";
// tcEsp accepts digits only. "12A4" is reported yet written unchanged, and an empty optional value
// is reported although its element is left out.
const std::string kInvalido = "X01 campo Conteúdo inválido";
// Dates are whole days and times are fractions of a day, so kDia + kHora is 2024-05-10 14:30:05.
const double kDia = platform::sys::EncodeDate(2024, 5, 10);
const double kHora = platform::sys::EncodeTime(14, 30, 5);

// Integers are padded with zeros to min: 5 with min 2 gives "05". 5000000000 exceeds 2147483647,
// so tcInt writes 0 where tcInt64 keeps it. Halves round away from zero by their decimal form:
// 2.675 is stored slightly below itself in a double and must still give 2.68. Currency counts
// ten-thousandths, so raw 26750 is 2.6750. SuprimirDecimais drops the decimals of whole amounts
// only: 3.0 gives "3", but 3.5 keeps "3.5000". "ação" is 6 bytes but 4 characters, and fits a
// maximum of 4.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldEngine,
    ::testing::Values(
        FieldCase{"IntPadsToMin", tcInt, 2, 2, 1, 5, "<campo>05</campo>", {}},
        FieldCase{"IntZeroOptionalLeftOut", tcInt, 2, 2, 0, 0, "(none)", {}},
        FieldCase{"IntZeroRequiredEightZeros", tcInt, 8, 8, 1, 0, "<campo>00000000</campo>", {}},
        FieldCase{"IntNotANumberIsZero", tcInt, 1, 9, 1, "abc", "<campo>0</campo>", {}},
        FieldCase{"IntOutOf32Bits", tcInt, 1, 15, 1, 5000000000LL, "<campo>0</campo>", {}},
        FieldCase{"Int64Keeps64Bits", tcInt64, 1, 15, 1, 5000000000LL, "<campo>5000000000</campo>", {}},
        FieldCase{"De2Comma", tcDe2, 1, 15, 1, 12.5, "<campo>12,50</campo>", {}, ','},
        FieldCase{"De2ZeroOptionalLeftOut", tcDe2, 1, 15, 0, 0.0, "(none)", {}},
        FieldCase{"De2ZeroRequired", tcDe2, 1, 15, 1, 0.0, "<campo>0.00</campo>", {}},
        FieldCase{"De2HalfAwayFromZero", tcDe2, 1, 15, 1, 2.675, "<campo>2.68</campo>", {}},
        FieldCase{"De2NegativeHalf", tcDe2, 1, 15, 1, -2.675, "<campo>-2.68</campo>", {}},
        FieldCase{"De2CurrencyExact", tcDe2, 1, 15, 1, Currency::FromRaw(26750), "<campo>2.68</campo>", {}},
        FieldCase{"De4CurrencyExact", tcDe4, 1, 15, 1, Currency::FromRaw(12345), "<campo>1.2345</campo>", {}},
        FieldCase{"De10", tcDe10, 1, 21, 1, 0.1, "<campo>0.1000000000</campo>", {}},
        FieldCase{"De4SuppressWhole", tcDe4, 1, 15, 1, 3.0, "<campo>3</campo>", {}, '.', true},
        FieldCase{"De4SuppressNotWhole", tcDe4, 1, 15, 1, 3.5, "<campo>3.5000</campo>", {}, '.', true},
        FieldCase{"De2NotANumber", tcDe2, 1, 15, 1, "x", "<campo>0.00</campo>", {}},
        FieldCase{"De2OverMax", tcDe2, 1, 15, 1, 123456789012345.0,
                  "<campo>123456789012345.00</campo>", {kMaior + " [123456789012345]"}},
        FieldCase{"StrRequiredEmpty", tcStr, 1, 60, 1, "", "<campo/>", {kNenhum}},
        FieldCase{"StrRequiredEmptyMinZero", tcStr, 0, 60, 1, "", "<campo/>", {}},
        FieldCase{"StrOptionalEmpty", tcStr, 1, 60, 0, "", "(none)", {}},
        FieldCase{"StrTrimmed", tcStr, 1, 60, 1, "  abc ", "<campo>abc</campo>", {}},
        FieldCase{"StrOneCharUnderMin", tcStr, 2, 60, 1, "a", "<campo>a</campo>", {}},
        FieldCase{"StrTwoCharsUnderMin", tcStr, 3, 60, 1, "ab", "<campo>ab</campo>", {kMenor + " [ab]"}},
        FieldCase{"StrOverMax", tcStr, 1, 3, 1, "abcd", "<campo>abcd</campo>", {kMaior + " [abcd]"}},
        FieldCase{"StrLengthInCharacters", tcStr, 1, 4, 1, "ação", "<campo>acao</campo>", {}},
        FieldCase{"EspLetterAmongDigits", tcEsp, 1, 14, 1, "12A4", "<campo>12A4</campo>", {kInvalido}},
        FieldCase{"EspEmptyOptional", tcEsp, 0, 14, 0, "", "(none)", {kInvalido}},
        FieldCase{"EspDigits", tcEsp, 1, 14, 1, "0123", "<campo>0123</campo>", {}},
        FieldCase{"DatOptionalZero", tcDat, 10, 10, 0, 0.0, "(none)", {}},
        FieldCase{"DatRequiredZero", tcDat, 10, 10, 1, 0.0, "<campo/>", {kNenhum}},
        FieldCase{"Dat", tcDat, 10, 10, 1, kDia + kHora, "<campo>2024-05-10</campo>", {}},
        FieldCase{"DatHor", tcDatHor, 19, 19, 1, kDia + kHora, "<campo>2024-05-10T14:30:05</campo>", {}},
        FieldCase{"Hor", tcHor, 8, 8, 1, kHora, "<campo>14:30:05</campo>", {}},
        FieldCase{"HorMidnightOptional", tcHor, 8, 8, 0, kDia, "(none)", {}},
        FieldCase{"DatVcto", tcDatVcto, 10, 10, 1, kDia, "<campo>10/05/2024</campo>", {}},
        FieldCase{"DatCFe", tcDatCFe, 8, 8, 1, kDia, "<campo>20240510</campo>", {}},
        FieldCase{"HorCFe", tcHorCFe, 6, 6, 1, kHora, "<campo>143005</campo>", {}},
        FieldCase{"BoolNeverEmpty", tcBool, 4, 5, 0, false, "<campo>false</campo>", {}},
        FieldCase{"NumStrPads", tcNumStr, 3, 3, 1, "7", "<campo>007</campo>", {}},
        FieldCase{"NumStrEmptyOptional", tcNumStr, 3, 3, 0, "", "(none)", {}},
        FieldCase{"StrOrigKeepsBlanksOutside", tcStrOrig, 0, 9, 1, "a b", "<campo>a b</campo>", {}},
        FieldCase{"SkippedField", tcStr, 1, 9, -1, "", "(none)", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldEngine, DefaultAlertLayout) {
  TestWriter w;
  // The description ends in a blank on purpose; the alert must show it trimmed before the closing
  // parenthesis.
  w.AdicionarCampo(tcStr, "B04", "natOp", 1, 60, 1, "", "Descrição da Natureza da Operação ");
  ASSERT_EQ(w.ListaDeAlertas().size(), 1u);
  EXPECT_EQ(w.ListaDeAlertas()[0],
            "TAG: ID:B04/natOp(Descrição da Natureza da Operação) - Nenhum valor informado.");
}

TEST(FieldEngine, AlertLayoutOfIdTagAndMessage) {
  TestWriter w;
  w.Opcoes().FormatoAlerta = "%ID% %TAG% %MSG%";
  // Blanks around the id and the tag name must not reach the alert.
  w.AdicionarCampo(tcStr, " B04 ", "natOp ", 1, 60, 1, "");
  EXPECT_EQ(w.ListaDeAlertas(), std::vector<std::string>{"B04 natOp Nenhum valor informado"});
}

TEST(FieldEngine, TextTreatmentFollowsTheOptions) {
  TestWriter w;
  // Default options remove accents, shrink runs of blanks and turn "\r\n" into one ";".
  Node n = w.AdicionarCampo(tcStr, "X", "xNome", 1, 60, 1, "José  da   Conceição\r\nLtda");
  EXPECT_EQ(n.text(), "Jose da Conceicao;Ltda");
  // Options are read at each call, so changing them between fields of the same writer takes effect
  // at once.
  w.Opcoes().RetirarAcentos = false;
  w.Opcoes().RetirarEspacos = false;
  w.Opcoes().QuebraLinha = "|";
  n = w.AdicionarCampo(tcStr, "X", "xNome", 1, 60, 1, "José  da\nSilva");
  EXPECT_EQ(n.text(), "José  da|Silva");
  n = w.AdicionarCampo(tcStr, "X", "xNome", 1, 60, 1, "José  da", "", false);
  EXPECT_EQ(n.text(), "José  da");
}

TEST(FieldEngine, CdataValueBecomesACdataSection) {
  TestWriter w;
  // The markers around the value are recognized and become a real CDATA section, so "&" stays as
  // it is. Written as plain text, the markers themselves would be escaped. The final false turns
  // off the text treatment.
  Node n = w.AdicionarCampo(tcStr, "X", "qrCode", 1, 600, 1, "<![CDATA[https://x?p=1&q=2]]>", "", false);
  EXPECT_EQ(n.toString(), "<qrCode><![CDATA[https://x?p=1&q=2]]></qrCode>");
}

TEST(FieldEngine, MarkupIsEscapedByTheTree) {
  TestWriter w;
  // Escaping must happen once, when the tree is written; a value escaped beforehand would come out
  // as "&amp;amp;".
  Node n = w.AdicionarCampo(tcStr, "X", "xNome", 1, 60, 1, "A & B <C>");
  EXPECT_EQ(n.toString(), "<xNome>A &amp; B &lt;C&gt;</xNome>");
}

TEST(FieldEngine, AttributeIsSplitAtTheEqualsSign) {
  TestWriter w;
  // Only the first "=" splits the attribute. Blanks around the name and the quotes around the
  // value are removed, and the second "=" stays in the value.
  Node n = w.AdicionarCampo(tcStr, "X", "obsCont", 1, 60, 1, "texto", "", true, " xCampo = \"a=b\" ");
  EXPECT_EQ(n.attributeOr("xCampo"), "a=b");
}

// Both the overlong and the empty required value leave an alert, while the returned nodes are
// null, so callers in this mode must cope with null nodes.
TEST(FieldEngine, SomenteValidarRecordsAlertsAndWritesNothing) {
  TestWriter w;
  w.Opcoes().SomenteValidar = true;
  EXPECT_TRUE(w.AdicionarCampo(tcStr, "X", "a", 1, 3, 1, "abcd").isNull());
  EXPECT_TRUE(w.AdicionarCampo(tcStr, "X", "b", 1, 3, 1, "").isNull());
  EXPECT_EQ(w.ListaDeAlertas().size(), 2u);
}

TEST(FieldEngine, DefaultPrefixNamesTheElements) {
  TestWriter w;
  w.PrefixoPadrao = "nfe";
  Node n = w.CriarElemento("infNFe", "http://www.portalfiscal.inf.br/nfe", "nfe");
  // name() includes the prefix, so comparing it with the bare element name would fail.
  EXPECT_EQ(n.name(), "nfe:infNFe");
}

// One row gives the raw number and the two switches, required and fill with zeros, which together
// decide between a full, an empty and an absent element.
struct DocCase {
  const char* name;
  std::string value;
  bool obrigatorio;
  bool preencheZeros;
  std::string element;
  std::vector<std::string> alerts;
};

class CnpjCpf : public ::testing::TestWithParam<DocCase> {};

TEST_P(CnpjCpf, ChoosesByLength) {
  const DocCase& c = GetParam();
  TestWriter w;
  w.Opcoes().FormatoAlerta = "%ID% %TAG% %MSG%";
  // Takes one id for each possible element, C02 for CNPJ and C02a for CPF; alerts carry the id of
  // the one chosen.
  Node n = w.AdicionarCampoCNPJCPF("C02", "C02a", c.value, c.obrigatorio, c.preencheZeros);
  EXPECT_EQ(Xml(n), c.element);
  EXPECT_EQ(w.ListaDeAlertas(), c.alerts);
}

// Masks are stripped first, then the digits are counted. Eight digits are taken as a CPF and
// padded to 11, but "00012345678" fails its check digits. Twelve digits go to CNPJ; left unpadded
// they fit neither length, which adds a second alert under both ids. An empty required value
// becomes 14 zeros with an alert when padded, or an empty element without one when not.
INSTANTIATE_TEST_SUITE_P(
    Table, CnpjCpf,
    ::testing::Values(
        DocCase{"MaskedCpf", "123.456.789-09", true, true, "<CPF>12345678909</CPF>", {}},
        DocCase{"EightDigitsPadded", "12345678", true, true, "<CPF>00012345678</CPF>",
                {"C02a CPF Conteúdo inválido"}},
        DocCase{"ValidCnpj", "11.222.333/0001-81", true, true, "<CNPJ>11222333000181</CNPJ>", {}},
        DocCase{"TwelveDigits", "112223330001", true, false, "<CNPJ>112223330001</CNPJ>",
                {"C02 CNPJ Conteúdo inválido", "C02-C02a CNPJ-CPF Conteúdo inválido"}},
        DocCase{"EmptyRequiredPadded", "", true, true, "<CNPJ>00000000000000</CNPJ>",
                {"C02 CNPJ Conteúdo inválido"}},
        DocCase{"EmptyRequiredNotPadded", "", true, false, "<CNPJ/>", {}},
        DocCase{"EmptyOptional", "", false, false, "(none)", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Country 249 is not Brazil, so the number is discarded, even a valid one, but the element stays
// as a placeholder and no alert is made.
TEST(CnpjOnly, ForeignCountryGivesAnEmptyElement) {
  TestWriter w;
  EXPECT_EQ(Xml(w.AdicionarCampoCNPJ("E02", "11222333000181", 249)), "<CNPJ/>");
  EXPECT_TRUE(w.ListaDeAlertas().empty());
}

TEST(CnpjOnly, BrazilValidatesTheNumber) {
  TestWriter w;
  w.Opcoes().FormatoAlerta = "%ID% %TAG% %DESCRICAO% %MSG%";
  EXPECT_EQ(Xml(w.AdicionarCampoCNPJ("E02", "11.222.333/0001-81", 1058)), "<CNPJ>11222333000181</CNPJ>");
  EXPECT_TRUE(w.ListaDeAlertas().empty());
  // The last digit is 2 instead of 1, which breaks the check digits. The list was empty until
  // here, so it must now hold this alert alone, with the description filled in by the method.
  w.AdicionarCampoCNPJ("E02", "11222333000182", 1058);
  EXPECT_EQ(w.ListaDeAlertas(), std::vector<std::string>{"E02 CNPJ CNPJ(MF) Conteúdo inválido"});
}

TEST(Signature, TreeHasTheTemplateStructure) {
  TestWriter w;
  TSignature s;
  s.URI = "#NFe1";
  s.DigestValue = "d";
  Node sig = w.GerarSignature(s);
  EXPECT_EQ(sig.namespaceUri(), "http://www.w3.org/2000/09/xmldsig#");
  EXPECT_EQ(sig.child("SignedInfo").child("Reference").attributeOr("URI"), "#NFe1");
  EXPECT_EQ(sig.child("SignedInfo").child("Reference").child("DigestValue").text(), "d");
  EXPECT_EQ(sig.child("SignedInfo").child("Reference").child("Transforms").childrenNamed("Transform").size(), 2u);
  // No certificate was set, yet its element must be there, since the structure does not depend on
  // which fields are filled.
  EXPECT_FALSE(sig.child("KeyInfo").child("X509Data").child("X509Certificate").isNull());
  // The tree and the text form of the record are the same XML.
  w.Document().setRoot(sig);
  // Canonical form writes "<a/>" and "<a></a>" alike, so the empty elements of the tree match the
  // open and close pairs of the text form. Comparing the raw texts would fail on such differences.
  EXPECT_EQ(w.Document().canonical(), platform::xml::Document::parse(s.GerarXML()).canonical());
}

}  // namespace
}  // namespace fiscal::dfe
