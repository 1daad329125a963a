/*
 * Calls a TGerador directly and compares the XML text it builds up in ArquivoFormatoXML and the
 * alerts it collects in ListaDeAlertas. A table of single fields runs through one parameterised
 * test; the other tests write groups, prefixes, indentation and document numbers by hand. A value
 * that breaks a field's limits is still written and adds an alert, while a type without a rule
 * throws. wGrupo opens a group and, given the name with a slash before it, closes it, so the order
 * of those calls decides the path an alert shows.
 */
#include <fiscal/dfe/gerador.h>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace fiscal::dfe {
namespace {

using platform::sys::Currency;

// One wCampo call and its two results. An empty value with occ 1 still writes <campo/>, and with
// min above zero it also raises an alert; with occ 0 it writes nothing; occ -1 writes nothing even
// when there is a value.
struct CampoCase {
  const char* name;
  TOrviTipoCampo tipo;
  int min, max, occ;
  TOrviValor valor;
  std::string xml;                  // what wCampo appends
  std::vector<std::string> alerts;  // laid out "%ID% %TAG% %MSG%"
  // Defaulted so that a row may stop after its alerts; with false the text is appended without
  // escaping.
  bool parseTextoXML = true;
};

class GeradorCampo : public ::testing::TestWithParam<CampoCase> {};

TEST_P(GeradorCampo, WritesTextByTypeSizeAndOccurrence) {
  const CampoCase& c = GetParam();
  TGerador g;
  // A short layout keeps the expected alerts down to id, tag and message.
  g.Opcoes.FormatoAlerta = "%ID% %TAG% %MSG%";
  g.wCampo(c.tipo, "X01", "campo", c.min, c.max, c.occ, c.valor, "Campo", c.parseTextoXML);
  EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
  // The whole list is compared, so a row with {} also asserts that no alert was raised.
  EXPECT_EQ(g.ListaDeAlertas, c.alerts);
}

// The 5 seconds show the zero padding: 14:30:05 in tcDatHor, 143005 in tcDatHorCFe.
const platform::sys::TDateTime kData = platform::sys::EncodeDateTime(2024, 5, 10, 14, 30, 5);

// For tcInt the minimum is a width to pad to: 5 with min 2 gives 05. Decimals round half up, so
// 2.25 in tcDe1 gives 2.3. Text over the maximum is kept whole: abcd with max 3 is written as
// abcd. The row's name becomes the test's name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, GeradorCampo,
    ::testing::Values(
        // The older writer reports a single character below min (the tree engine does not).
        CampoCase{"UmCaractereAbaixoDoMinimo", tcStr, 2, 5, 1, "a", "<campo>a</campo>",
                  {"X01 campo Tamanho menor que o mínimo permitido [a]"}},
        CampoCase{"DoisAbaixoDoMinimo", tcStr, 3, 5, 1, "ab", "<campo>ab</campo>",
                  {"X01 campo Tamanho menor que o mínimo permitido [ab]"}},
        CampoCase{"ObrigatorioVazio", tcStr, 1, 5, 1, "", "<campo/>", {"X01 campo Nenhum valor informado"}},
        CampoCase{"OpcionalVazio", tcStr, 0, 5, 0, "", "", {}},
        CampoCase{"AcimaDoMaximo", tcStr, 1, 3, 1, "abcd", "<campo>abcd</campo>",
                  {"X01 campo Tamanho maior que o máximo permitido [abcd]"}},
        CampoCase{"EscapaMarcacao", tcStr, 0, 30, 1, "a<b & \"c\"", "<campo>a&lt;b &amp; &quot;c&quot;</campo>", {}},
        CampoCase{"SemParseFicaComoVeio", tcStr, 0, 30, 1, "a&amp;b", "<campo>a&amp;b</campo>", {}, false},
        CampoCase{"QuebraDeLinhaRemovida", tcStr, 0, 30, 1, "linha1\r\nlinha2", "<campo>linha1linha2</campo>", {}},
        CampoCase{"InteiroComZeros", tcInt, 2, 2, 1, 5, "<campo>05</campo>", {}},
        CampoCase{"InteiroZeroOpcional", tcInt, 1, 2, 0, 0, "", {}},
        CampoCase{"Decimal1", tcDe1, 1, 5, 1, 2.25, "<campo>2.3</campo>", {}},
        CampoCase{"Decimal2Moeda", tcDe2, 1, 15, 1, Currency::FromString("12.5"), "<campo>12.50</campo>", {}},
        CampoCase{"EspComLetra", tcEsp, 0, 14, 1, "12a4", "<campo>12a4</campo>", {"X01 campo Conteúdo inválido"}},
        CampoCase{"DataHora", tcDatHor, 0, 19, 1, kData, "<campo>2024-05-10T14:30:05</campo>", {}},
        CampoCase{"DataHoraCFe", tcDatHorCFe, 0, 14, 1, kData, "<campo>20240510143005</campo>", {}},
        CampoCase{"DataHoraCFeZero", tcDatHorCFe, 0, 14, 0, 0.0, "", {}},
        CampoCase{"BoolStr", tcBoolStr, 0, 5, 1, false, "<campo>false</campo>", {}},
        CampoCase{"Ignorado", tcStr, 0, 5, -1, "x", "", {}}),
    [](const ::testing::TestParamInfo<CampoCase>& i) { return std::string(i.param.name); });

TEST(Gerador, TagNivelFollowsTheOpenGroups) {
  TGerador g;
  g.Opcoes.FormatoAlerta = "%TAGNIVEL%|%ID%|%TAG%|%MSG%";
  g.wGrupo("NFe");
  g.wGrupo("infNFe");
  // An empty value below its minimum raises an alert, used here and below to print the path at
  // that point.
  g.wCampo(tcStr, "B01", "natOp", 2, 60, 1, "");
  g.wGrupo("det");
  g.wGrupo("prod");
  g.wCampo(tcStr, "I01", "cProd", 1, 60, 1, "");
  g.wGrupo("/prod");
  g.wGrupo("/det");  // closing an item cuts the whole item
  g.wCampo(tcStr, "W01", "vNF", 1, 15, 1, "");
  g.wGrupo("/infNFe");
  g.wCampo(tcStr, "Z01", "x", 1, 15, 1, "");
  g.wGrupo("consReciNFe versao=\"4.00\"");
  g.wGrupo("/consReciNFe");  // an entry with attributes does not match its closing tag
  g.wCampo(tcStr, "Z02", "y", 1, 15, 1, "");
  EXPECT_EQ(g.ListaDeAlertas, (std::vector<std::string>{
                                  "<NFe><infNFe>|B01|natOp|Nenhum valor informado",
                                  "<NFe><infNFe><det><prod>|I01|cProd|Nenhum valor informado",
                                  "<NFe><infNFe>|W01|vNF|Nenhum valor informado",
                                  "<NFe>|Z01|x|Nenhum valor informado",
                                  "<NFe><consReciNFe versao=\"4.00\">|Z02|y|Nenhum valor informado",
                              }));
  // None of these groups was opened with an id, so there is none to report.
  EXPECT_EQ(g.IDNivel, "");
}

// With no layout set, the alert gives the path, then id/tag, the description in brackets, and the
// message with the value. The number has 3 characters where 15 are the minimum.
TEST(Gerador, DefaultAlertLayout) {
  TGerador g;
  g.wGrupo("consReciNFe");
  g.wCampo(tcEsp, "BP04", "nRec", 15, 15, 1, "123", "Numero do recibo");
  EXPECT_EQ(g.ListaDeAlertas,
            (std::vector<std::string>{
                "TAG:<consReciNFe> ID:BP04/nRec(Numero do recibo) - Tamanho menor que o mínimo permitido [123]."}));
}

// Each setting gets a generator of its own, because the text accumulates from call to call.
TEST(Gerador, GroupsPrefixIndentationAndEmptyTags) {
  TGerador g;
  g.Prefixo = "nfe:";
  g.wGrupo("retorno versao=\"1.00\"", "R01");
  EXPECT_EQ(g.IDNivel, "R01");
  g.wCampo(tcStr, "R02", "a", 0, 5, 1, "x", "", true, "id=\"1\"");
  g.wGrupo("/retorno");
  // The prefix goes after the slash in a closing tag, and attributes appear in the opening tag
  // only.
  EXPECT_EQ(g.ArquivoFormatoXML, "<nfe:retorno versao=\"1.00\"><nfe:a id=\"1\">x</nfe:a></nfe:retorno>");

  TGerador longa;
  // With the short form off, an empty field is written as an opening and a closing tag, attributes
  // included.
  longa.Opcoes.TagVaziaNoFormatoResumido = false;
  longa.wCampo(tcStr, "A", "vazio", 0, 5, 1, "", "", true, "x=\"1\"");
  EXPECT_EQ(longa.ArquivoFormatoXML, "<vazio x=\"1\"></vazio>");

  TGerador identada;
  identada.Opcoes.IdentarXML = true;
  identada.wGrupo("a");
  identada.wCampo(tcStr, "B", "b", 0, 5, 1, "1");
  identada.wCampo(tcStr, "C", "c", 0, 5, 1, "");
  identada.wGrupo("/a");
  EXPECT_EQ(identada.ArquivoFormatoXML, "<a>\r\n   <b>1</b>\r\n   <c/>\r\n</a>\r\n");
  // Opening a group adds a level of three spaces and closing takes it off, so balanced calls end
  // at 0.
  EXPECT_EQ(identada.Opcoes.NivelIdentacao, 0);

  TGerador quebra;
  // A line break inside a value becomes this text; the table's default case simply drops it.
  quebra.Opcoes.QuebraLinha = "|";
  quebra.wCampo(tcStr, "Q", "q", 0, 30, 1, "um\ndois");
  // wTexto appends ready markup as it is, without escaping it.
  quebra.wTexto("<pronto/>");
  EXPECT_EQ(quebra.ArquivoFormatoXML, "<q>um|dois</q><pronto/>");
}

TEST(Gerador, DocumentNumbers) {
  TGerador g;
  g.Opcoes.FormatoAlerta = "%ID% %TAG% %MSG%";
  // Letters are dropped before the length picks CPF or CNPJ.
  g.wCampoCNPJCPF("C02", "C02a", "1a1.222.333/0001-81b");
  g.wCampoCNPJCPF("C02", "C02a", "123.456.789-09");
  // Ends in 80 where the valid number above ends in 81: the check digit is wrong, which raises an
  // alert, but the number is still written.
  g.wCampoCNPJ("E02", "11.222.333/0001-80", 1058);
  // Empty with 1600 as the last argument: an empty tag and no alert.
  g.wCampoCNPJ("E02", "", 1600);
  g.wCampoCPF("E03", "12345678909", 1058);
  EXPECT_EQ(g.ArquivoFormatoXML,
            "<CNPJ>11222333000181</CNPJ><CPF>12345678909</CPF><CNPJ>11222333000180</CNPJ><CNPJ/>"
            "<CPF>12345678909</CPF>");
  EXPECT_EQ(g.ListaDeAlertas, (std::vector<std::string>{"E02 CNPJ Conteúdo inválido"}));
}

TEST(Gerador, RefusesTypesWithoutARuleAndSaves) {
  TGerador g;
  // A refused type must leave no text behind; the exact comparison of the saved file at the end
  // would show it.
  EXPECT_THROW(g.wCampo(tcDatUSA, "X", "x", 0, 10, 1, 1.0), std::invalid_argument);
  EXPECT_THROW(g.wCampo(tcBool, "X", "x", 0, 10, 1, true), std::invalid_argument);
  g.wCampo(tcStr, "X", "x", 0, 10, 1, "ç");
  platform::sys::TempFolder dir("gerador");
  ASSERT_TRUE(g.SalvarArquivo(dir.File("a.xml")));
  std::ifstream in(dir.File("a.xml"), std::ios::binary);
  // The accent is gone by the time the text is on disk, and SalvarArquivo adds neither a
  // declaration nor a byte order mark.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<x>c</x>");
}

}  // namespace
}  // namespace fiscal::dfe
