/*
 * Checks the conversions between the enumerations of the fiscal layouts and their codes in the
 * XML, in both directions. Two tables hold single cases: text to value, with the exact message
 * when the text is refused, and value to code. A templated loop then writes the values of an
 * enumeration and reads them back, which catches a pair of functions that disagree. Values that
 * share a code with another cannot survive that trip, so the loop skips them and a test of their
 * own says what they turn into.
 */
#include <fiscal/dfe/conversao.h>
#include <fiscal/dfe/exceptions.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace fiscal::dfe {
namespace {

// One reverse conversion applied to one text: the value it gives, or that it raises.
struct ReverseCase {
  // Also becomes the end of the test's name, so it must be unique in its table and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  // Returns int whatever the enumeration, so that one table can mix conversions of different
  // types; R makes the adapter.
  std::function<int(std::string_view)> convert;
  std::string text;
  // Otherwise the ordinal of the expected value, which works as long as no enumerator used here is
  // negative.
  int expected;  // -1: raises
  // The whole text of the exception, compared only when a raise is expected; empty in the other
  // cases.
  std::string message;
};

class DirectReverse : public ::testing::TestWithParam<ReverseCase> {};

TEST_P(DirectReverse, GivesValueOrRaisesWithItsMessage) {
  const ReverseCase& c = GetParam();
  if (c.expected < 0) {
    try {
      // The value is dropped because only the exception matters; if none comes, the next line
      // fails the test.
      c.convert(c.text);
      FAIL() << "no exception";
    } catch (const EOrviException& e) {
      // One side is a std::string, so the texts are compared and not their addresses.
      EXPECT_EQ(e.what(), c.message);
    }
  } else {
    EXPECT_EQ(c.convert(c.text), c.expected);
  }
}

template <class F>
std::function<int(std::string_view)> R(F f) {
  // The conversion is captured by value, so the adapter stays usable after R returns. The cast is
  // what removes the enumeration's own type.
  return [f](std::string_view s) { return static_cast<int>(f(s)); };
}

// Several cases probe the edges of the match: "10PART" shows that case counts, " 01" that blanks
// are not trimmed, "1" that a leading zero is not supplied and "51" that the start of 515 is not
// enough. Empty text is a value of its own for the CST, CSOSN, origin, IBSCBS and EnteGov
// conversions, but an error for the environment. The suffixes "part" and "rep" choose between
// values with the same number: "10" gives cst10, "10part" gives cstPart10.
INSTANTIATE_TEST_SUITE_P(
    Tables, DirectReverse,
    ::testing::Values(
        ReverseCase{"CST10", R(CodigoToCSTICMS), "10", cst10, ""},
        ReverseCase{"CST10part", R(CodigoToCSTICMS), "10part", cstPart10, ""},
        ReverseCase{"CST91", R(CodigoToCSTICMS), "91", cstICMSOutraUF, ""},
        ReverseCase{"CST20part", R(CodigoToCSTICMS), "20part", cstPart20, ""},
        ReverseCase{"CST41rep", R(CodigoToCSTICMS), "41rep", cstRep41, ""},
        ReverseCase{"CSTEmpty", R(CodigoToCSTICMS), "", cstVazio, ""},
        ReverseCase{"CSTCapitalsRaise", R(CodigoToCSTICMS), "10PART", -1,
                    "Valor string inválido para TCSTIcms: 10PART"},
        ReverseCase{"CSOSNEmpty", R(CodigoToCSOSN), "", csosnVazio, ""},
        ReverseCase{"CSOSN900", R(CodigoToCSOSN), "900", csosn900, ""},
        ReverseCase{"CSOSNUnknown", R(CodigoToCSOSN), "999", -1,
                    "Valor string inválido para TCSOSNIcms: 999"},
        ReverseCase{"OrigemEmpty", R(CodigoToOrigemMercadoria), "", oeVazio, ""},
        ReverseCase{"OrigemUnknown", R(CodigoToOrigemMercadoria), "X", -1,
                    "Valor string inválido para TOrigemMercadoria: X"},
        ReverseCase{"IBSCBSEmpty", R(CodigoToCSTIBSCBS), "", cstNenhum, ""},
        ReverseCase{"IBSCBS515", R(CodigoToCSTIBSCBS), "515", cst515, ""},
        ReverseCase{"IBSCBSUnknown", R(CodigoToCSTIBSCBS), "51", -1,
                    "Valor string inválido para TCSTIBSCBS: 51"},
        ReverseCase{"AmbienteEmptyRaises", R(CodigoToTipoAmbiente), "", -1,
                    "Valor string inválido para TOrviTipoAmbiente: "},
        ReverseCase{"Ambiente2", R(CodigoToTipoAmbiente), "2", taHomologacao, ""},
        ReverseCase{"PIS1Raises", R(CodigoToCSTPIS), "1", -1, "Valor string inválido para TCSTPIS: 1"},
        ReverseCase{"PISBlankRaises", R(CodigoToCSTPIS), " 01", -1,
                    "Valor string inválido para TCSTPIS:  01"},
        ReverseCase{"PIS99", R(CodigoToCSTPIS), "99", pis99, ""},
        ReverseCase{"COFINS49", R(CodigoToCSTCOFINS), "49", cof49, ""},
        ReverseCase{"COFINSUnknown", R(CodigoToCSTCOFINS), "10", -1,
                    "Valor string inválido para TCSTCofins: 10"},
        ReverseCase{"EnteGovEmpty", R(CodigoTotpEnteGov), "", tcgNenhum, ""},
        ReverseCase{"EnteGovUnknown", R(CodigoTotpEnteGov), "7", -1,
                    "Valor string inválido para TtpEnteGov: 7"},
        ReverseCase{"OperGovUnknown", R(CodigoTotpOperGov), "5", -1,
                    "Valor string inválido para TtpOperGov: 5"},
        ReverseCase{"CredPres13", R(CodigoTocCredPres), "13", cp13, ""},
        ReverseCase{"CredPresUnknown", R(CodigoTocCredPres), "1", -1,
                    "Valor string inválido para TcCredPres: 1"},
        ReverseCase{"AceitacaoUnknown", R(CodigoToIndAceitacao), "2", -1,
                    "Valor string inválido para TIndAceitacao: 2"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForwardCase {
  const char* name;
  // Already converted when the case is built, so forward functions of different types need no
  // adapter like R.
  std::string got;
  std::string expected;
};

class DirectForward : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(DirectForward, FollowsTheLayoutNotTheOrdinal) { EXPECT_EQ(GetParam().got, GetParam().expected); }

// The suffix is not written: cstPart20 gives plain "20" and cstRep60 plain "60". CSOSNToGrupoSN
// gives a group instead of the code itself: 400 falls under 102 and 203 under 202, while 101
// stands for itself and the empty value has none. The values for "none" differ as well:
// RTISSNenhum is written "0", tieNenhum as empty text.
INSTANTIATE_TEST_SUITE_P(
    Tables, DirectForward,
    ::testing::Values(ForwardCase{"RegTribNenhum", RegTribISSQNToCodigo(RTISSNenhum), "0"},
                      ForwardCase{"IEDestNaoContribuinte", indIEDestToCodigo(inNaoContribuinte), "9"},
                      ForwardCase{"CSTOutraUF", CSTICMSToCodigo(cstICMSOutraUF), "90"},
                      ForwardCase{"CSTPart20", CSTICMSToCodigo(cstPart20), "20"},
                      ForwardCase{"CSTRep60", CSTICMSToCodigo(cstRep60), "60"},
                      ForwardCase{"CSTSN", CSTICMSToCodigo(cstICMSSN), "SN"},
                      ForwardCase{"CST74", CSTICMSToCodigo(cst74), "74"},
                      ForwardCase{"CSOSN400", CSOSNToCodigo(csosn400), "400"},
                      ForwardCase{"GrupoSN400", CSOSNToGrupoSN(csosn400), "102"},
                      ForwardCase{"GrupoSN101", CSOSNToGrupoSN(csosn101), "101"},
                      ForwardCase{"GrupoSN203", CSOSNToGrupoSN(csosn203), "202"},
                      ForwardCase{"GrupoSNVazio", CSOSNToGrupoSN(csosnVazio), ""},
                      ForwardCase{"IndicadorExNenhum", IndicadorExToCodigo(tieNenhum), ""},
                      ForwardCase{"IndicadorExNao", IndicadorExToCodigo(tieNao), "0"},
                      ForwardCase{"TipoImpressaoNFCe", TipoImpressaoToCodigo(tiNFCe), "4"},
                      ForwardCase{"ProcessoEmissao4", ProcessoEmissaoToCodigo(peProvedorAssinaturaAutorizacao), "4"},
                      ForwardCase{"TipoNFeSaida", TipoNFeToCodigo(tnSaida), "1"},
                      ForwardCase{"tpIntegraNaoInformado", tpIntegraToCodigo(tiNaoInformado), ""},
                      ForwardCase{"IncentivoNao", indIncentivoToCodigo(iiNao), "2"},
                      ForwardCase{"PIS75", CSTPISToCodigo(pis75), "75"},
                      ForwardCase{"IBSCBS830", CSTIBSCBSToCodigo(cst830), "830"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every value written and read back gives itself, except the values that
// share an ordinary CST code in the XML.
template <class E>
void ExpectRoundTrip(int count, std::string (*fwd)(E), E (*rev)(std::string_view),
                     std::vector<E> except = {}) {
  // Walks the ordinals from 0, so it relies on an enumeration without gaps whose number of values
  // is the count given.
  for (int i = 0; i < count; ++i) {
    E v = static_cast<E>(i);
    if (std::find(except.begin(), except.end(), v) != except.end()) continue;
    // The ordinal and the code are printed because the loop goes on after a failure, and the line
    // number alone would not tell which value broke.
    EXPECT_EQ(rev(fwd(v)), v) << "ordinal " << i << " code '" << fwd(v) << "'";
  }
}

TEST(DirectRoundTrip, EveryEnumerationThroughItsCode) {
  // The counts are written by hand: a value added to the end of an enumeration goes untested until
  // its count is raised here.
  ExpectRoundTrip<TOrviTipoAmbiente>(2, TipoAmbienteToCodigo, CodigoToTipoAmbiente);
  ExpectRoundTrip<TOrigemMercadoria>(11, OrigemMercadoriaToCodigo, CodigoToOrigemMercadoria);
  ExpectRoundTrip<TCSOSNIcms>(11, CSOSNToCodigo, CodigoToCSOSN);
  ExpectRoundTrip<TCSTPis>(33, CSTPISToCodigo, CodigoToCSTPIS);
  ExpectRoundTrip<TCSTCofins>(33, CSTCOFINSToCodigo, CodigoToCSTCOFINS);
  ExpectRoundTrip<TtpEnteGov>(7, tpEnteGovToCodigo, CodigoTotpEnteGov);
  ExpectRoundTrip<TtpOperGov>(5, tpOperGovToCodigo, CodigoTotpOperGov);
  ExpectRoundTrip<TCSTIBSCBS>(19, CSTIBSCBSToCodigo, CodigoToCSTIBSCBS);
  ExpectRoundTrip<TcCredPres>(14, cCredPresToCodigo, CodigoTocCredPres);
  ExpectRoundTrip<TIndAceitacao>(2, IndAceitacaoToCodigo, CodigoToIndAceitacao);
  // Six of the 34 values are skipped because their code reads back as another value: cstPart90 is
  // written "90", which gives cst90. The other 28 must return unchanged.
  ExpectRoundTrip<TCSTIcms>(34, CSTICMSToCodigo, CodigoToCSTICMS,
                            {cstICMSOutraUF, cstPart10, cstPart90, cstRep41, cstRep60, cstPart20});
}

// Pins the loss itself: cstPart90 and cstICMSOutraUF both come back as cst90. The special value is
// reached only from a text of its own, as "41rep" gives cstRep41 in the table above.
TEST(DirectRoundTrip, SharedCstCodesReadAsTheOrdinaryCst) {
  EXPECT_EQ(CodigoToCSTICMS(CSTICMSToCodigo(cstPart90)), cst90);
  EXPECT_EQ(CodigoToCSTICMS(CSTICMSToCodigo(cstRep41)), cst41);
  EXPECT_EQ(CodigoToCSTICMS(CSTICMSToCodigo(cstICMSOutraUF)), cst90);
}

TEST(DirectTry, MissLeavesTheOutputUntouched) {
  // Starts from a value neither call can give, so any write on a miss would show. "10 " misses
  // because of its trailing blank, and the Try form answers false where the plain conversion
  // raises.
  TCSTIcms v = cst70;
  EXPECT_FALSE(TryCodigoToCSTICMS("10 ", v));
  EXPECT_EQ(v, cst70);
  EXPECT_TRUE(TryCodigoToCSTICMS("60rep", v));
  EXPECT_EQ(v, cstRep60);
}

}  // namespace
}  // namespace fiscal::dfe
