/*
 * Covers the helpers that read typed values out of parsed XML and those that prepare text for
 * writing. Most reading tests parse a small document, pass one node with a field type and compare
 * the value as a double. The signature test closes the loop by writing a record and reading it
 * back.
 */
#include <fiscal/dfe/xmlbase.h>

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

namespace fiscal::dfe {
namespace {

using platform::xml::Document;

// A value that is no number is recorded as a failure but does not stop the test, so the caller's
// comparison still runs.
double Num(const TOrviValor& v) {
  double d = -1;
  EXPECT_TRUE(v.TryToDouble(d));
  return d;
}

struct TagCase {
  const char* name;
  std::string content;
  TOrviTipoCampo tipo;
  double expected;
};

class ReadTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(ReadTag, ReadsByFieldType) {
  Document d = Document::parse("<r><v>" + GetParam().content + "</v></r>");
  EXPECT_DOUBLE_EQ(Num(ObterConteudoTag(d.root().child("v"), GetParam().tipo)), GetParam().expected);
}

// The separator further to the right is the decimal one, so "1.234,56" and "1,234.56" both give
// 1234.56. Integer types keep digits alone, which drops a minus sign: "-5" reads 5. A time is a
// fraction of a day: 14:05 is 14/24 + 5/1440.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadTag,
    ::testing::Values(TagCase{"BrazilianThousands", "1.234,56", tcDe2, 1234.56},
                      TagCase{"EnglishThousands", "1,234.56", tcDe2, 1234.56},
                      TagCase{"Comma", "12,5", tcDe2, 12.5},
                      TagCase{"Unreadable", "abc", tcDe2, 0},
                      TagCase{"LeadingZeros", "00123", tcInt, 123},
                      TagCase{"LettersBetweenDigits", "1a2b3", tcInt, 123},
                      TagCase{"MinusDropped", "-5", tcInt, 5},
                      TagCase{"Trimmed", "  42 ", tcInt64, 42},
                      TagCase{"HourMinute", "14:05", tcHor, 14 / 24.0 + 5 / 1440.0},
                      TagCase{"HourMinuteSecond", "14:05:09", tcHor, 14 / 24.0 + 5 / 1440.0 + 9 / 86400.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A default node stands for a missing element; it reads as an empty text or zero and does not
// raise.
TEST(ReadTag, AbsentElementGivesEmptyValues) {
  platform::xml::Node none;
  EXPECT_EQ(ObterConteudoTag(none, tcStr).ToText(), "");
  EXPECT_DOUBLE_EQ(Num(ObterConteudoTag(none, tcInt)), 0);
  EXPECT_DOUBLE_EQ(Num(ObterConteudoTag(none, tcDe2)), 0);
  EXPECT_DOUBLE_EQ(Num(ObterConteudoTag(none, tcDat)), 0);
}

TEST(ReadTag, DatesReadYearMonthDay) {
  Document d = Document::parse("<r><a>2024-05-10</a><b>2024-05-10T14:30:00-03:00</b><c>xx</c></r>");
  EXPECT_DOUBLE_EQ(Num(ObterConteudoTag(d.root().child("a"), tcDat)), platform::sys::EncodeDate(2024, 5, 10));
  EXPECT_DOUBLE_EQ(Num(ObterConteudoTag(d.root().child("b"), tcDatHor)),
                   platform::sys::EncodeDateTime(2024, 5, 10, 14, 30, 0));
  // Unlike an unreadable amount, which reads 0, an unreadable date raises.
  EXPECT_ANY_THROW(ObterConteudoTag(d.root().child("c"), tcDat));
}

TEST(ReadTag, CnpjThenCpf) {
  // The CNPJ holds one blank, which counts as empty, so the CPF is used. When both are filled, the
  // CNPJ wins.
  Document a = Document::parse("<dest><CNPJ> </CNPJ><CPF>12345678909</CPF></dest>");
  EXPECT_EQ(ObterCNPJCPFTag(a.root()), "12345678909");
  Document b = Document::parse("<dest><CNPJ>11222333000181</CNPJ><CPF>12345678909</CPF></dest>");
  EXPECT_EQ(ObterCNPJCPFTag(b.root()), "11222333000181");
}

TEST(ReadTag, AttributeTrimmed) {
  Document d = Document::parse("<r versao=\" 4.00 \"/>");
  EXPECT_EQ(ObterConteudoAtributo(d.root(), "versao"), "4.00");
  EXPECT_EQ(ObterConteudoAtributo(d.root(), "nada"), "");
}

TEST(Signature, ReadBackFromItsXml) {
  TSignature s;
  s.URI = "#NFe1";
  s.DigestValue = "dig";
  s.SignatureValue = "sig";
  s.X509Certificate = "cert";
  Document d = Document::parse("<NFe>" + s.GerarXML() + "</NFe>");
  TSignature r;
  // The reader leaves this field alone, so a value set beforehand survives the call.
  r.IdSignature = " keep";
  LerSignature(d.root().child("Signature"), r);
  EXPECT_EQ(r.URI, "#NFe1");
  EXPECT_EQ(r.DigestValue, "dig");
  EXPECT_EQ(r.SignatureValue, "sig");
  EXPECT_EQ(r.X509Certificate, "cert");
  EXPECT_EQ(r.IdSignature, " keep");
}

TEST(TextTreatment, BlanksAccentsAndLineBreaks) {
  // Runs of blanks shrink to one and the ends are trimmed. "\r\n" counts as a single break and a
  // lone "\r" as another, each replaced by ";".
  EXPECT_EQ(TratarConteudoXml(true, "  Ação  de   teste\r\nlinha\rfim  ", true, true, ";"),
            "Acao de teste;linha;fim");
  EXPECT_EQ(TratarConteudoXml(false, "a  b\nc", false, true, "\n"), "a  b\nc");
  // The euro sign has no plain letter to become and is dropped, and a single blank remains where
  // it stood.
  EXPECT_EQ(TratarConteudoXml(true, "preço € 5", true, false, ";"), "preco 5");
  EXPECT_EQ(TratarTextoGerador(false, "a<b & 'c'", false, true, ";"), "a&lt;b &amp; &#39;c&#39;");
}

TEST(SmallChecks, SomenteNumerosAndPosicao) {
  EXPECT_TRUE(SomenteNumeros("0123"));
  EXPECT_FALSE(SomenteNumeros(""));
  EXPECT_FALSE(SomenteNumeros("12 3"));
  // Positions count from 1 and 0 means not found. "ab" stands at 3 and 7, so a search from 4 gives
  // 7 and one from 8 gives 0.
  EXPECT_EQ(PosicaoAPartirDe("ab", "xxabyyab", 4), 7u);
  EXPECT_EQ(PosicaoAPartirDe("ab", "xxabyyab", 1), 3u);
  EXPECT_EQ(PosicaoAPartirDe("ab", "xxabyyab", 8), 0u);
  EXPECT_TRUE(CNPJValido("11222333000181"));
  // Only the last check digit is wrong; the same number ending in 09 is used as a valid CPF in the
  // writer tests.
  EXPECT_FALSE(CPFValido("12345678900"));
}

}  // namespace
}  // namespace fiscal::dfe
