/*
 * Pins the tables that turn the codes of fiscal documents into enum values and back. The readers
 * report success through a bool reference and still return a value on a miss, so value and flag
 * are checked apart. Fixed tables are tested by direct calls or parameterized rows. The event
 * registry is different: its entries live outside the tests, so the kind names used here must not
 * clash with names registered elsewhere in the same program.
 */
#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/lookup.h>
#include <fiscal/dfe/pcnconversao.h>

#include <gtest/gtest.h>

namespace fiscal::dfe {
namespace {

TEST(PairedLookup, LastMatchWinsAndMissGivesFirstValue) {
  // Starts true because the empty text is a listed code here; the later miss has to turn it to
  // false.
  bool ok = true;
  // The empty text paired first with a value that is also listed later.
  EXPECT_EQ(LookupValueByText(ok, "", {"", "1", "3"}, {teSCAN, teNormal, teSCAN}), teSCAN);
  EXPECT_TRUE(ok);
  // "x" is in no list, so the first value, teDPEC, comes back with the flag cleared.
  EXPECT_EQ(LookupValueByText(ok, "x", {"1", "2"}, {teDPEC, teNormal}), teDPEC);
  EXPECT_FALSE(ok);
  // teSCAN stands at positions 0 and 2. The later one wins and gives "3", not the empty text
  // paired with position 0.
  EXPECT_EQ(LookupTextByValue(teSCAN, {teSCAN, teNormal, teSCAN}, {"", "1", "3"}), "3");
  // This direction has no flag: an unlisted value shows only as an empty text.
  EXPECT_EQ(LookupTextByValue(teFSDA, {teSCAN}, {"3"}), "");
}

struct EmissaoCase {
  const char* text;
  TOrviTipoEmissao value;
  bool ok;
};

class TipoEmissao : public ::testing::TestWithParam<EmissaoCase> {};

TEST_P(TipoEmissao, ReadsItsCode) {
  // Starts as the opposite of the expected flag, so a reader that forgets to set it fails the
  // test.
  bool ok = !GetParam().ok;
  EXPECT_EQ(StrToTipoEmissao(ok, GetParam().text), GetParam().value);
  EXPECT_EQ(ok, GetParam().ok);
}

// Codes are compared as text, not as numbers: "01" misses although "1" is listed. Misses return
// teNormal, the same value as a good "1", so callers have to look at the flag.
INSTANTIATE_TEST_SUITE_P(Table, TipoEmissao,
                         ::testing::Values(EmissaoCase{"1", teNormal, true},
                                           EmissaoCase{"9", teOffLine, true},
                                           EmissaoCase{"6", teSVCAN, true},
                                           EmissaoCase{"0", teNormal, false},
                                           EmissaoCase{"", teNormal, false},
                                           EmissaoCase{"01", teNormal, false}));

// TEST does not use the fixture of the same name; the parameterized runs are reported under the
// "Table/" prefix, so the two do not collide.
TEST(TipoEmissao, EveryValueRoundTrips) {
  // Relies on the enum having no gaps between teNormal and teOffLine. A value added after
  // teOffLine is not covered until this bound moves.
  for (int i = teNormal; i <= teOffLine; ++i) {
    bool ok = false;
    auto v = static_cast<TOrviTipoEmissao>(i);
    EXPECT_EQ(StrToTipoEmissao(ok, TipoEmissaoToStr(v)), v);
    EXPECT_TRUE(ok);
  }
  // A round trip would still pass if two codes were swapped in both directions, so one code is
  // fixed by hand.
  EXPECT_EQ(TipoEmissaoToStr(teSVCRS), "7");
}

TEST(ModalSituacao, ReadTheirCodes) {
  bool ok = false;
  EXPECT_EQ(StrToModal(ok, "06"), mdMultimodal);
  EXPECT_TRUE(ok);
  // The flag is still true from the call above, so false here proves that the reader cleared it.
  // The code needs its two digits, and a miss gives mdRodoviario.
  EXPECT_EQ(StrToModal(ok, "1"), mdRodoviario);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToSituacaoDFe(ok, "4"), snEncerrado);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToSituacaoDFe(ok, "5"), snAutorizado);
  EXPECT_FALSE(ok);
}

struct SchemaCase {
  const char* text;
  TSchemaDFe value;
};

class SchemaDFe : public ::testing::TestWithParam<SchemaCase> {};

// The text is cut at the underscore and gets the prefix "sch" when it lacks it:
// "procMDFe_v3.00.xsd" becomes "procMDFe", then "schprocMDFe". The name is then matched without
// regard to case, as the PROCEVENTONFE row shows.
TEST_P(SchemaDFe, ReadsTheNameBeforeTheUnderscore) {
  EXPECT_EQ(StrToSchemaDFe(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table, SchemaDFe,
                         ::testing::Values(SchemaCase{"procMDFe_v3.00.xsd", schprocMDFe},
                                           SchemaCase{"resNFe_v1.01.xsd", schresNFe},
                                           SchemaCase{"schprocCTeOS", schprocCTeOS},
                                           SchemaCase{"PROCEVENTONFE_v1.00.xsd", schprocEventoNFe},
                                           SchemaCase{"procCTeSimp", schprocCTeSimp}));

// The test for an existing prefix does respect case: "SCH" is not taken as "sch", so a second
// prefix is added and the message carries the doubled name.
TEST(SchemaDFe, UnknownNameRaisesWithThePrefixedName) {
  try {
    StrToSchemaDFe("SCHprocNFe_v4.00.xsd");
    // Without this line a call that raises nothing would let the test pass.
    FAIL() << "no exception";
  } catch (const EOrviException& e) {
    EXPECT_STREQ(e.what(), "\"schSCHprocNFe\" não é um valor TSchemaDFe válido.");
  }
  EXPECT_THROW(StrToSchemaDFe("retDistDFeInt_v1.01.xsd"), EOrviException);
}

TEST(TipoEvento, CodesByOrdinal) {
  EXPECT_EQ(TipoEventoToStr(teNaoMapeado), "-99999");
  EXPECT_EQ(TipoEventoToStr(teCCe), "110110");
  EXPECT_EQ(TipoEventoToStr(teCancelamento), "110111");
  // Two event values share 110112, so the code alone cannot tell which of them was written.
  EXPECT_EQ(TipoEventoToStr(teEncerramento), "110112");
  EXPECT_EQ(TipoEventoToStr(teCancSubst), "110112");
  EXPECT_EQ(TipoEventoToStr(teCTeAutorizado), "000000");
  EXPECT_EQ(TipoEventoToStr(teAtualizacaoDataPrevisaoEntrega), "112150");
  EXPECT_EQ(TipoEventoToStr(teCancVinculoPgto), "110301");
}

// Accepts a single code, while SecondKind accepts any code with another value; the result
// therefore tells which converter ran.
TOrviTipoEvento FirstKind(bool& ok, std::string_view code) {
  ok = code == "110112";
  return ok ? teEncerramento : teNaoMapeado;
}
TOrviTipoEvento SecondKind(bool& ok, std::string_view) {
  ok = true;
  return teCCe;
}

TEST(EventRegistry, KindsIgnoreCaseAndKeepTheirFirstConverter) {
  RegisterStrToTpEventoDFe(&FirstKind, "TesteKind");
  // Same kind in other letter case, so this registration must be ignored, not replace the first.
  RegisterStrToTpEventoDFe(&SecondKind, "TESTEKIND");
  bool ok = false;
  EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "testekind"), teEncerramento);
  EXPECT_TRUE(ok);
  // SecondKind would have given teCCe and true here; the miss confirms that FirstKind is still in
  // place.
  EXPECT_EQ(StrToTpEventoDFe(ok, "110110", "TesteKind"), teNaoMapeado);
  EXPECT_FALSE(ok);
}

TEST(EventRegistry, UnregisteredKindGivesNaoMapeado) {
  bool ok = true;
  // With no converter to call, the lookup itself must clear the flag, which starts as true.
  EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "NinguemRegistrou"), teNaoMapeado);
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace fiscal::dfe

namespace fiscal::dfe {
namespace {

TEST(SharedPaired, CstIcmsWritesAndReadsByItsOwnTables) {
  bool ok = false;
  EXPECT_EQ(StrToCSTIcms(ok, "sn"), cstICMSSN);
  EXPECT_TRUE(ok);
  // Reading and writing are not inverse here: "91" reads as cstICMSOutraUF, which is written as
  // "90".
  EXPECT_EQ(StrToCSTIcms(ok, "91"), cstICMSOutraUF);
  EXPECT_EQ(CSTIcmsToStr(cstICMSOutraUF), "90");
  EXPECT_EQ(CSTIcmsToStr(cst72), "");
  EXPECT_EQ(StrToCSTIcms(ok, ""), cstVazio);
  EXPECT_TRUE(ok);
  // Same value as for the empty text above; only the flag separates an unknown code from an empty
  // one.
  EXPECT_EQ(StrToCSTIcms(ok, "72"), cstVazio);
  EXPECT_FALSE(ok);
}

// Holds results already converted to int, so that readers returning different enum types fit in
// one table.
struct SharedCase {
  const char* name;
  int got;
  bool ok;
  int expected;
  bool expectedOk;
};

// Calls the reader while the table is being built, not in the test body; the test only compares
// the stored results. The flag starts as the opposite of the expected one.
template <class F>
SharedCase Run(const char* name, F f, std::string_view text, int expected, bool expectedOk) {
  bool ok = !expectedOk;
  int v = static_cast<int>(f(ok, text));
  return {name, v, ok, expected, expectedOk};
}

class SharedReverse : public ::testing::TestWithParam<SharedCase> {};

TEST_P(SharedReverse, ValueAndOk) {
  EXPECT_EQ(GetParam().got, GetParam().expected);
  EXPECT_EQ(GetParam().ok, GetParam().expectedOk);
}

// Empty text is a listed code for some readers (IndicadorEx, CSOSN, tpIntegra) and a miss for
// StrToTipoAmbiente. RegTrib "0" and "7" give the same value and differ only in the flag.
INSTANTIATE_TEST_SUITE_P(
    Table, SharedReverse,
    ::testing::Values(Run("Pis10", StrToCSTPis, "10", pis01, false),
                      Run("Pis99", StrToCSTPis, "99", pis99, true),
                      Run("RegTrib0", StrToRegTribISSQN, "0", RTISSNenhum, true),
                      Run("RegTrib7", StrToRegTribISSQN, "7", RTISSNenhum, false),
                      Run("IndicadorExEmpty", StrToIndicadorEx, "", tieNenhum, true),
                      Run("AmbienteEmpty", StrToTipoAmbiente, "", taProducao, false),
                      Run("Origem8", StrToOrigemMercadoria, "8", oeNacionalConteudoImportacaoSuperior70, true),
                      Run("CSOSNEmpty", StrToCSOSNIcms, "", csosnVazio, true),
                      Run("IEDest9", StrToindIEDest, "9", inNaoContribuinte, true),
                      Run("tpIntegraEmpty", StrTotpIntegra, "", tiNaoInformado, true)),
    [](const auto& info) { return std::string(info.param.name); });

// Literals cannot be derived from the enum names: teVinculoPgto gives "VinculoPagamento", and
// tePagamentoOperacao has none and gives an empty text.
TEST(SharedPaired, LiteralsAndStates) {
  EXPECT_EQ(TipoEventoToLiteral(teNaoMapeado), "NaoMapeado");
  EXPECT_EQ(TipoEventoToLiteral(teCancSubst), "CancelamentoPorSubstituicao");
  EXPECT_EQ(TipoEventoToLiteral(tePagamentoOperacao), "");
  EXPECT_EQ(TipoEventoToLiteral(teautorizadoRedespIntermed), "AutorizadoRedespIntermed");
  EXPECT_EQ(TipoEventoToLiteral(teVinculoPgto), "VinculoPagamento");
  EXPECT_EQ(TipoEventoToLiteral(teInclusaoCondutor), "InclusaoCondutor");
  EXPECT_EQ(CodigoUFToUF(35), "SP");
  EXPECT_EQ(CodigoUFToUF(91), "");
  EXPECT_EQ(UFToCodigoUF("RS"), 43);
  // State letters must be upper case, unlike the paired lookups; an unknown state gives -1.
  EXPECT_EQ(UFToCodigoUF("sp"), -1);
}

}  // namespace
}  // namespace fiscal::dfe

namespace fiscal::dfe {
namespace {

// Case folding has to cover accented letters, not just ASCII: "não" matches "NÃO", while "nao"
// matches nothing and falls back to the first value.
TEST(PairedLookup, CaseIgnoredForAccentedLetters) {
  bool ok = false;
  EXPECT_EQ(LookupValueByText(ok, "não", {"SIM", "NÃO"}, {tieSim, tieNao}), tieNao);
  EXPECT_TRUE(ok);
  EXPECT_EQ(LookupValueByText(ok, "nao", {"SIM", "NÃO"}, {tieSim, tieNao}), tieSim);
  EXPECT_FALSE(ok);
  // The text is not trimmed before the search. The fallback equals the listed value here, so only
  // the flag shows the miss.
  EXPECT_EQ(LookupValueByText(ok, "1 ", {"1"}, {tieSim}), tieSim);
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace fiscal::dfe
