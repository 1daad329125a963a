/*
 * Checks the conversions between enumeration values and their layout codes in both directions.
 * Reverse conversions come in two shapes: one reports failure through a bool flag and still
 * returns a value, the other takes only the text and raises EOrviException. Small adapters turn
 * the different enumeration types into int, so that one case type can serve a whole table. The
 * tables hold chosen edge cases, such as empty, unknown and unpadded codes. The round trips at the
 * end walk through the ordinals from zero and so cover the ordinary values.
 */
#include <fiscal/dfe/exceptions.h>
#include <fiscal/nfe/conversaonfe.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace fiscal::nfe {
namespace {

// A paired-list reverse applied to one text: value and ok flag.
struct PairedCase {
  // Becomes the last part of the test name through the lambda that closes the table, so it must be
  // unique there and hold only characters that GoogleTest accepts in names.
  const char* name;
  // Holds the conversion with its enumeration type erased, as built by P.
  std::function<int(bool&, std::string_view)> convert;
  std::string text;
  // The ordinal of the expected value. The enumerators are stored without a cast, which works
  // because they are unscoped.
  int expected;
  // Needed beside the value because a refused code also returns one: for StrToCRT both empty text
  // and "5" give crtRegimeNormal, and only the flag tells them apart.
  bool ok;
};

// Adapts a reverse conversion of any enumeration to a common signature. The conversion is captured
// by value, so the result does not depend on the lifetime of the argument f.
template <class F>
std::function<int(bool&, std::string_view)> P(F f) {
  return [f](bool& ok, std::string_view s) { return static_cast<int>(f(ok, s)); };
}

// Adds nothing to its base; it fixes the parameter type, and its name links the test body to the
// table below.
class PairedReverse : public ::testing::TestWithParam<PairedCase> {};

TEST_P(PairedReverse, GivesValueAndOkFlag) {
  const PairedCase& c = GetParam();
  // Starts as the opposite of the expected flag, so a conversion that forgets to write it fails
  // the test. For "CRT5", which expects false, it starts as true.
  bool ok = !c.ok;
  EXPECT_EQ(c.convert(ok, c.text), c.expected);
  EXPECT_EQ(ok, c.ok);
}

// Rows worth knowing before a table is changed: empty text is accepted where a default or a "not
// informed" value exists. Letter case is ignored, as "2b", "s" and "r" show. Leading zeros count,
// so "8" is refused for StrTotpAto although taTermoAcordo is written as "08", and "1" is refused
// for StrToCstIpi. Gaps in the numbering are refused as well, such as "6" for
// StrToPresencaComprador, while its "9" is valid.
INSTANTIATE_TEST_SUITE_P(
    Tables, PairedReverse,
    ::testing::Values(
        PairedCase{"CRTEmpty", P(StrToCRT), "", crtRegimeNormal, true},
        PairedCase{"CRT5", P(StrToCRT), "5", crtRegimeNormal, false},
        PairedCase{"CRT1", P(StrToCRT), "1", crtSimplesNacional, true},
        PairedCase{"CRT4", P(StrToCRT), "4", crtMEI, true},
        PairedCase{"ECF2b", P(StrToECFModRef), "2b", ECFModRef2B, true},
        PairedCase{"Modelo57", P(StrToModeloDF), "57", moNFe, false},
        PairedCase{"Modelo65", P(StrToModeloDF), "65", moNFCe, true},
        PairedCase{"IndicadorPagamento3", P(StrToIndicadorPagamento), "3", ipVista, false},
        PairedCase{"IndicadorPagamentoEmpty", P(StrToIndicadorPagamento), "", ipNenhum, true},
        PairedCase{"FinalidadeDebito", P(StrToFinalidadeNFe), "6", fnDebito, true},
        PairedCase{"Presenca9", P(StrToPresencaComprador), "9", pcOutros, true},
        PairedCase{"Presenca6", P(StrToPresencaComprador), "6", pcNao, false},
        PairedCase{"IntermedEmpty", P(StrToindIntermed), "", iiSemOperacao, true},
        PairedCase{"IntermedX", P(StrToindIntermed), "x", iiSemOperacao, false},
        PairedCase{"Ato15", P(StrTotpAto), "15", taConvenioICMS, true},
        PairedCase{"Ato8", P(StrTotpAto), "8", taNenhum, false},
        PairedCase{"Processo9", P(StrToIndicadorProcesso), "9", ipOutros, true},
        PairedCase{"IndTot2", P(StrToIndicadorTotal), "2", itNaoSomaTotalNFe, false},
        PairedCase{"IndTot1", P(StrToIndicadorTotal), "1", itSomaTotalNFe, true},
        PairedCase{"ModBCSTEmpty", P(StrToDeterminacaoBaseIcmsST), "", dbisNaoInformado, true},
        PairedCase{"ModBCSTX", P(StrToDeterminacaoBaseIcmsST), "9", dbisPrecoTabelado, false},
        PairedCase{"ModBCEmpty", P(StrToDeterminacaoBaseIcms), "", dbiNenhum, true},
        PairedCase{"MotDes13", P(StrToMotivoDesoneracaoICMS), "13", mdiTaxi, false},
        PairedCase{"MotDes90", P(StrToMotivoDesoneracaoICMS), "90", mdiSolicitadoFisco, true},
        PairedCase{"MotDesEmpty", P(StrToMotivoDesoneracaoICMS), "", mdiNaoInformado, true},
        PairedCase{"Escalas", P(StrToIndEscala), "s", ieRelevante, true},
        PairedCase{"EscalaEmpty", P(StrToIndEscala), "", ieNenhum, true},
        PairedCase{"Forma06", P(StrToFormaPagamento), "06", fpDinheiro, false},
        PairedCase{"Forma91", P(StrToFormaPagamento), "91", fpPagamentoPosterior, true},
        PairedCase{"BandeiraEmpty", P(StrToBandeiraCartao), "", bcNaoInformado, true},
        PairedCase{"Bandeira99", P(StrToBandeiraCartao), "99", bcOutros, true},
        PairedCase{"Bandeira28", P(StrToBandeiraCartao), "28", bcVisa, false},
        PairedCase{"CstIpi55", P(StrToCstIpi), "55", ipi55, true},
        PairedCase{"CstIpi1", P(StrToCstIpi), "1", ipi00, false},
        PairedCase{"SitTribr", P(StrToISSQNcSitTrib), "r", ISSQNcSitTribRETIDA, true},
        PairedCase{"IndISS8", P(StrToindISS), "8", iiExigivel, false},
        PairedCase{"SomaPISEmpty", P(StrToIndSomaPISST), "", ispNenhum, true},
        PairedCase{"SomaCOFINS1", P(StrToIndSomaCOFINSST), "1", iscCOFINSSTCompoe, true},
        PairedCase{"ViaTransp13", P(StrToTipoViaTransp), "13", tvPorReboque, true},
        PairedCase{"TpOp0", P(StrToTipoOperacao), "0", toOutros, true},
        PairedCase{"TpOp4", P(StrToTipoOperacao), "4", toVendaConcessionaria, false},
        PairedCase{"Frete9", P(StrToModalidadeFrete), "9", mfSemFrete, true},
        PairedCase{"Frete5", P(StrToModalidadeFrete), "5", mfContaEmitente, false},
        PairedCase{"MotRedAdRem9", P(StrTomotRedAdRem), "9", motOutros, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForwardCase {
  const char* name;
  // Filled while the table is being built, so the conversion has already run when the test body
  // compares the two strings.
  std::string got;
  std::string expected;
};

class Forward : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(Forward, GivesTheLayoutCode) { EXPECT_EQ(GetParam().got, GetParam().expected); }

// Marker values such as mdiNaoInformado are written as empty text, and so is the number 200, which
// matches no payment form. A real "none" can still have a code: tcpSemCredito gives "0" but
// tcpNenhum gives empty text. Zeros are part of the codes, as in "08" and "3.10".
INSTANTIATE_TEST_SUITE_P(
    Tables, Forward,
    ::testing::Values(
        ForwardCase{"CRTNormal", CRTToStr(crtRegimeNormal), "3"},
        ForwardCase{"PrefixoNFe", ModeloDFToPrefixo(moNFe), "NFe"},
        ForwardCase{"PrefixoNFCe", ModeloDFToPrefixo(moNFCe), "NFCe"},
        ForwardCase{"Versao310", VersaoDFToStr(ve310), "3.10"},
        ForwardCase{"IndPagNenhum", IndPagToStr(ipNenhum), ""},
        ForwardCase{"IndPagPrazo", IndicadorPagamentoToStr(ipPrazo), "1"},
        ForwardCase{"NFDebitoNenhum", tpNFDebitoToStr(tdNenhum), ""},
        ForwardCase{"NFDebito08", tpNFDebitoToStr(tdDesenquadramentodoSN), "08"},
        ForwardCase{"NFCredito06", tpNFCreditoToStr(tcRetornoRecusaParcial), "06"},
        ForwardCase{"QrCode2", VersaoQrCodeToStr(veqr200), "2"},
        ForwardCase{"MotDes16", MotivoDesoneracaoICMSToStr(mdiOlimpiadaRio2016), "16"},
        ForwardCase{"MotDes90", MotivoDesoneracaoICMSToStr(mdiSolicitadoFisco), "90"},
        ForwardCase{"MotDesMarker", MotivoDesoneracaoICMSToStr(mdiNaoInformado), ""},
        ForwardCase{"ModBCSTMarker", DeterminacaoBaseIcmsSTToStr(dbisNaoInformado), ""},
        ForwardCase{"BandeiraMarker", BandeiraCartaoToStr(bcNaoInformado), ""},
        ForwardCase{"Forma91", FormaPagamentoToStr(fpPagamentoPosterior), "91"},
        ForwardCase{"Forma23", FormaPagamentoToStr(fpPagInstantaneoPIXAutomatico), "23"},
        ForwardCase{"CredZFMSem", TpCredPresIBSZFMToStr(tcpSemCredito), "0"},
        ForwardCase{"CredZFMNenhum", TpCredPresIBSZFMToStr(tcpNenhum), ""},
        ForwardCase{"GuiaFlorestal", tpGuiaToStr(tpgGuiaFlorestal), "7"},
        ForwardCase{"IndTotSoma", IndicadorTotalToStr(itSomaTotalNFe), "1"},
        ForwardCase{"SitTribIsenta", ISSQNcSitTribToStr(ISSQNcSitTribISENTA), "I"},
        ForwardCase{"ViaCourier", TipoViaTranspToStr(tvCourier), "11"},
        ForwardCase{"Ato08", tpAtoToStr(taTermoAcordo), "08"},
        ForwardCase{"Unlisted", FormaPagamentoToStr(static_cast<TpcnFormaPagamento>(200)), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One case for a conversion without a flag, where a refused text shows up as an exception.
struct DirectCase {
  const char* name;
  std::function<int(std::string_view)> convert;
  std::string text;
  int expected;  // -1: raises
  // Read only when expected is negative; rows that convert leave it empty.
  std::string message;
};

// Does the work of P for conversions that take only the text. An exception from f passes through
// the wrapper unchanged, which the raising cases depend on.
template <class F>
std::function<int(std::string_view)> D(F f) {
  return [f](std::string_view s) { return static_cast<int>(f(s)); };
}

class DirectReverse : public ::testing::TestWithParam<DirectCase> {};

TEST_P(DirectReverse, ComparesExactly) {
  const DirectCase& c = GetParam();
  // A negative number can mark the raising cases because the expected values in this table are
  // ordinals from zero up.
  if (c.expected < 0) {
    // Written out by hand so that the message can be compared as well as the type. An exception of
    // another type is not caught here and is reported by GoogleTest as a failure.
    try {
      c.convert(c.text);
      // Reached only if the conversion returned. FAIL also leaves the test body, so nothing after
      // it runs.
      FAIL() << "no exception";
    } catch (const dfe::EOrviException& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  } else {
    EXPECT_EQ(c.convert(c.text), c.expected);
  }
}

// Here too the code must match in full: "1" is refused for StrTotpNFDebito, which uses two digits.
// The same enumeration can have both kinds of reverse: for "3", StrToIndPag raises, while
// StrToIndicadorPagamento returns ipVista with a false flag. Empty text gives ipNenhum in both.
INSTANTIATE_TEST_SUITE_P(
    Tables, DirectReverse,
    ::testing::Values(
        DirectCase{"IndPag3", D(StrToIndPag), "3", -1, "Valor string inválido para TpcnIndicadorPagamento: 3"},
        DirectCase{"IndPagEmpty", D(StrToIndPag), "", ipNenhum, ""},
        DirectCase{"NFDebitoEmpty", D(StrTotpNFDebito), "", tdNenhum, ""},
        DirectCase{"NFDebito1", D(StrTotpNFDebito), "1", -1, "Valor string inválido para TtpNFDebito: 1"},
        DirectCase{"NFCredito07", D(StrTotpNFCredito), "07", -1, "Valor string inválido para TtpNFCredito: 07"},
        DirectCase{"NFCredito02", D(StrTotpNFCredito), "02", tcApropriacaoCreditoPresumido, ""},
        DirectCase{"GuiaEmpty", D(StrTotpGuia), "", tpgNenhum, ""},
        DirectCase{"Guia8", D(StrTotpGuia), "8", -1, "Valor string inválido para TtpGuia: 8"},
        DirectCase{"CredZFM5", D(StrToTpCredPresIBSZFM), "5", -1,
                   "Valor string inválido para TTpCredPresIBSZFM: 5"},
        DirectCase{"CredZFM4", D(StrToTpCredPresIBSZFM), "4", tcpBensInformaticaOutros, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct VersaoCase {
  double number;
  TpcnVersaoDF versao;
};

class Versao : public ::testing::TestWithParam<VersaoCase> {};

TEST_P(Versao, ClassifiesTheNumber) {
  // Starts false, so the check below proves that the conversion sets the flag.
  bool ok = false;
  EXPECT_EQ(DblToVersaoDF(ok, GetParam().number), GetParam().versao);
  EXPECT_TRUE(ok);
}

// The rows fit a rule of thresholds rather than of equality: 3.099 is still ve300 and 3.1 is
// already ve310, 5.0 falls to ve400 and 2.5 to ve200. Even 0 gives ve200 with a true flag, so the
// flag does not reveal an odd number. The literals 3.1 and 3.10 are the same double.
INSTANTIATE_TEST_SUITE_P(Table, Versao,
                         ::testing::Values(VersaoCase{3.099, ve300}, VersaoCase{3.1, ve310},
                                           VersaoCase{3.10, ve310}, VersaoCase{2.5, ve200},
                                           VersaoCase{5.0, ve400}, VersaoCase{4.0, ve400},
                                           VersaoCase{3.0, ve300}, VersaoCase{0, ve200}));

// A plain test that does not use the Versao fixture. The cases above are registered under the
// prefix Table, so the two groups do not collide.
TEST(Versao, ToNumber) {
  EXPECT_DOUBLE_EQ(VersaoDFToDbl(ve310), 3.10);
  EXPECT_DOUBLE_EQ(VersaoQrCodeToDbl(veqr000), 0);
  EXPECT_DOUBLE_EQ(VersaoQrCodeToDbl(veqr300), 3);
}

// Every declared value written and read back gives itself.
template <class E>
void ExpectRoundTrip(int count, std::string (*fwd)(E), E (*rev)(bool&, std::string_view)) {
  // Assumes ordinals without gaps from 0 to count - 1. A value written as empty text passes only
  // if the reverse maps empty text back to that same value.
  for (int i = 0; i < count; ++i) {
    // Reset for each ordinal, so a true flag left by the previous one cannot hide a failure.
    bool ok = false;
    E v = static_cast<E>(i);
    EXPECT_EQ(rev(ok, fwd(v)), v) << "ordinal " << i << " code '" << fwd(v) << "'";
    EXPECT_TRUE(ok) << "ordinal " << i;
  }
}

// The variant without a flag: a code the reverse does not know raises, which ends the whole test
// instead of failing one comparison.
template <class E>
void ExpectDirectRoundTrip(int count, std::string (*fwd)(E), E (*rev)(std::string_view)) {
  for (int i = 0; i < count; ++i) EXPECT_EQ(rev(fwd(static_cast<E>(i))), static_cast<E>(i));
}

// The counts are written by hand. TpcnFormaPagamento with 24 covers ordinals 0 to 23, so a value
// appended to the enumeration stays untested until its count is raised. A count that is too high
// casts to a number with no enumerator. The explicit template argument names the enumeration that
// both functions must share.
TEST(RoundTrip, EveryEnumerationThroughItsCode) {
  ExpectRoundTrip<TpcnModeloDF>(2, ModeloDFToStr, StrToModeloDF);
  ExpectRoundTrip<TpcnFinalidadeNFe>(6, FinalidadeNFeToStr, StrToFinalidadeNFe);
  ExpectRoundTrip<TpcnIndicadorPagamento>(4, IndicadorPagamentoToStr, StrToIndicadorPagamento);
  ExpectRoundTrip<TpcnDestinoOperacao>(3, DestinoOperacaoToStr, StrToDestinoOperacao);
  ExpectRoundTrip<TpcnConsumidorFinal>(2, ConsumidorFinalToStr, StrToConsumidorFinal);
  ExpectRoundTrip<TpcnPresencaComprador>(7, PresencaCompradorToStr, StrToPresencaComprador);
  ExpectRoundTrip<TindIntermed>(3, indIntermedToStr, StrToindIntermed);
  ExpectRoundTrip<TpcnCRT>(4, CRTToStr, StrToCRT);
  ExpectRoundTrip<TpcnECFModRef>(4, ECFModRefToStr, StrToECFModRef);
  ExpectRoundTrip<TpcnIndicadorProcesso>(6, IndicadorProcessoToStr, StrToIndicadorProcesso);
  ExpectRoundTrip<TtpAto>(6, tpAtoToStr, StrTotpAto);
  ExpectRoundTrip<TpcnDeterminacaoBaseIcms>(5, DeterminacaoBaseIcmsToStr, StrToDeterminacaoBaseIcms);
  ExpectRoundTrip<TpcnDeterminacaoBaseIcmsST>(7, DeterminacaoBaseIcmsSTToStr, StrToDeterminacaoBaseIcmsST);
  ExpectRoundTrip<TpcnMotivoDesoneracaoICMS>(14, MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS);
  ExpectRoundTrip<TpcnCstIpi>(14, CstIpiToStr, StrToCstIpi);
  ExpectRoundTrip<TpcnISSQNcSitTrib>(5, ISSQNcSitTribToStr, StrToISSQNcSitTrib);
  ExpectRoundTrip<TpcnindISS>(7, indISSToStr, StrToindISS);
  ExpectRoundTrip<TpcnIndicadorTotal>(2, IndicadorTotalToStr, StrToIndicadorTotal);
  ExpectRoundTrip<TIndSomaPISST>(3, IndSomaPISSTToStr, StrToIndSomaPISST);
  ExpectRoundTrip<TIndSomaCOFINSST>(3, IndSomaCOFINSSTToStr, StrToIndSomaCOFINSST);
  ExpectRoundTrip<TindImport>(2, indImportToStr, StrToindImport);
  ExpectRoundTrip<TmotRedAdRem>(2, motRedAdRemToStr, StrTomotRedAdRem);
  ExpectRoundTrip<TpcnTipoViaTransp>(13, TipoViaTranspToStr, StrToTipoViaTransp);
  ExpectRoundTrip<TpcnTipoIntermedio>(3, TipoIntermedioToStr, StrToTipoIntermedio);
  ExpectRoundTrip<TpcnTipoOperacao>(4, TipoOperacaoToStr, StrToTipoOperacao);
  ExpectRoundTrip<TpcnCondicaoVeiculo>(3, CondicaoVeiculoToStr, StrToCondicaoVeiculo);
  ExpectRoundTrip<TpcnTipoArma>(2, TipoArmaToStr, StrToTipoArma);
  ExpectRoundTrip<TpcnIndEscala>(3, IndEscalaToStr, StrToIndEscala);
  ExpectRoundTrip<TpcnModalidadeFrete>(6, ModalidadeFreteToStr, StrToModalidadeFrete);
  ExpectRoundTrip<TpcnFormaPagamento>(24, FormaPagamentoToStr, StrToFormaPagamento);
  ExpectRoundTrip<TpcnBandeiraCartao>(28, BandeiraCartaoToStr, StrToBandeiraCartao);
  // The same enumeration was tested above through its flagged pair; this covers its second pair of
  // functions.
  ExpectDirectRoundTrip<TpcnIndicadorPagamento>(4, IndPagToStr, StrToIndPag);
  ExpectDirectRoundTrip<TtpNFDebito>(9, tpNFDebitoToStr, StrTotpNFDebito);
  ExpectDirectRoundTrip<TtpNFCredito>(7, tpNFCreditoToStr, StrTotpNFCredito);
  ExpectDirectRoundTrip<TTpCredPresIBSZFM>(6, TpCredPresIBSZFMToStr, StrToTpCredPresIBSZFM);
  ExpectDirectRoundTrip<TtpGuia>(8, tpGuiaToStr, StrTotpGuia);
}

}  // namespace
}  // namespace fiscal::nfe
