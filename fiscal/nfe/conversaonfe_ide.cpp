// Codes of the document-level NF-e enumerations.
#include "conversaonfe.h"

#include <fiscal/dfe/directtable.h>
#include <fiscal/dfe/lookup.h>

namespace fiscal::nfe {

using dfe::LookupTextByValue;
using dfe::LookupValueByText;

namespace {

template <class E>
using List = std::initializer_list<E>;
using Codes = std::initializer_list<const char*>;

// Each value list is paired with the code list after it by position. Both must have the same
// length and order, so a new value goes into both at the same place.
constexpr List<TpcnModeloDF> kModelo = {moNFe, moNFCe};
constexpr Codes kModeloCod = {"55", "65"};
constexpr List<TpcnFinalidadeNFe> kFinalidade = {fnNormal, fnComplementar, fnAjuste,
                                                  fnDevolucao, fnCredito, fnDebito};
constexpr Codes kFinalidadeCod = {"1", "2", "3", "4", "5", "6"};
constexpr List<TpcnIndicadorPagamento> kIndPag = {ipVista, ipPrazo, ipOutras, ipNenhum};
// Serves two kinds of lookup: paired with kIndPag, and directly by ordinal in IndPagToStr. Its
// order must therefore follow the enumeration itself and not just kIndPag.
constexpr Codes kIndPagCod = {"0", "1", "2", ""};
constexpr List<TpcnDestinoOperacao> kDestino = {doInterna, doInterestadual, doExterior};
constexpr Codes kDestinoCod = {"1", "2", "3"};
constexpr List<TpcnConsumidorFinal> kConsumidor = {cfNao, cfConsumidorFinal};
constexpr Codes kConsumidorCod = {"0", "1"};
constexpr List<TpcnPresencaComprador> kPresenca = {
    pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio,
    pcPresencialForaEstabelecimento, pcOutros};
// The step from "5" to "9" is why these codes are looked up and not computed from the ordinal.
constexpr Codes kPresencaCod = {"0", "1", "2", "3", "4", "5", "9"};
constexpr List<TindIntermed> kIntermed = {iiSemOperacao, iiOperacaoSemIntermediador,
                                           iiOperacaoComIntermediador};
// The empty code is a real entry, so an absent indicator reads as iiSemOperacao and counts as
// found.
constexpr Codes kIntermedCod = {"", "0", "1"};
// The empty text comes first so that it also reads as the normal regime,
// while the last pair makes the normal regime write "3".
constexpr List<TpcnCRT> kCRT = {crtRegimeNormal, crtSimplesNacional, crtSimplesExcessoReceita,
                                crtRegimeNormal, crtMEI};
// crtRegimeNormal stands at positions 0 and 3, with "" and "3". Moving the "3" pair ahead of the
// empty one would make the normal regime write an empty code.
constexpr Codes kCRTCod = {"", "1", "2", "3", "4"};
constexpr List<TpcnECFModRef> kECF = {ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D};
constexpr Codes kECFCod = {"", "2B", "2C", "2D"};
constexpr List<TpcnIndicadorProcesso> kProcesso = {ipSEFAZ,    ipJusticaFederal, ipJusticaEstadual,
                                                    ipSecexRFB, ipCONFAZ,         ipOutros};
constexpr Codes kProcessoCod = {"0", "1", "2", "3", "4", "9"};
constexpr List<TtpAto> kAto = {taNenhum,                taTermoAcordo, taRegimeEspecial,
                               taAutorizacaoEspecifica, taAjusteSNIEF, taConvenioICMS};
// Codes are compared as text, leading zero included: "08" is found, "8" is not.
constexpr Codes kAtoCod = {"", "08", "10", "12", "14", "15"};
// Has no value list beside it: the position is the ordinal of TtpNFDebito. Nine codes stand for
// nine values, from "" for tdNenhum to "08" for tdDesenquadramentodoSN.
constexpr Codes kNFDebitoCod = {"", "01", "02", "03", "04", "05", "06", "07", "08"};
// Same rule for TtpNFCredito, with seven codes for seven values.
constexpr Codes kNFCreditoCod = {"", "01", "02", "03", "04", "05", "06"};

}  // namespace

std::string ModeloDFToStr(TpcnModeloDF v) { return LookupTextByValue(v, kModelo, kModeloCod); }
TpcnModeloDF StrToModeloDF(bool& ok, std::string_view s) {
  // The lists go in the opposite order to the writing call: codes first, then values.
  return LookupValueByText(ok, s, kModeloCod, kModelo);
}
std::string ModeloDFToPrefixo(TpcnModeloDF v) { return v == moNFCe ? "NFCe" : "NFe"; }

std::string VersaoDFToStr(TpcnVersaoDF v) {
  // The lists are written in place because this is their only use; the way back starts from a
  // number, in DblToVersaoDF.
  return LookupTextByValue(v, {ve200, ve300, ve310, ve400}, {"2.00", "3.00", "3.10", "4.00"});
}
double VersaoDFToDbl(TpcnVersaoDF v) {
  switch (v) {
    case ve200: return 2.00;
    case ve300: return 3.00;
    case ve310: return 3.10;
    case ve400: return 4.00;
  }
  // Reached only by a value outside the four named ones. With no default label above, a compiler
  // that checks enumeration switches can point out a version added later.
  return 0;
}
TpcnVersaoDF DblToVersaoDF(bool& ok, double d) {
  // No number is refused, since each one falls in some band: 1.00 gives ve200 and 9.00 gives
  // ve400. Callers cannot use ok to detect an unknown version.
  ok = true;
  // The limit 3.10 is taken at a precision above the argument's: the double
  // nearest 3.10 lies just above it, so an argument of 3.10 gives ve310.
  const long double x = d;
  // The limits must be tested in rising order, because each test relies on the ones before it
  // having failed: 3.05 is not below 3.00 but is below 3.10, so it gives ve300.
  if (x < 3.00L) return ve200;
  if (x < 3.10L) return ve300;
  if (x < 4.00L) return ve310;
  return ve400;
}

std::string FinalidadeNFeToStr(TpcnFinalidadeNFe v) { return LookupTextByValue(v, kFinalidade, kFinalidadeCod); }
TpcnFinalidadeNFe StrToFinalidadeNFe(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kFinalidadeCod, kFinalidade);
}

std::string IndicadorPagamentoToStr(TpcnIndicadorPagamento v) { return LookupTextByValue(v, kIndPag, kIndPagCod); }
TpcnIndicadorPagamento StrToIndicadorPagamento(bool& ok, std::string_view s) {
  // An empty text matches the last pair and gives ipNenhum, so it is not a miss.
  return LookupValueByText(ok, s, kIndPagCod, kIndPag);
}
std::string IndPagToStr(TpcnIndicadorPagamento v) { return dfe::detail::TableCode(v, kIndPagCod); }
TpcnIndicadorPagamento StrToIndPag(std::string_view s) {
  // The type name is passed only for the text of the exception raised when the code is not listed.
  return dfe::detail::TableValue<TpcnIndicadorPagamento>(s, kIndPagCod, "TpcnIndicadorPagamento");
}

std::string DestinoOperacaoToStr(TpcnDestinoOperacao v) { return LookupTextByValue(v, kDestino, kDestinoCod); }
TpcnDestinoOperacao StrToDestinoOperacao(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kDestinoCod, kDestino);
}
std::string ConsumidorFinalToStr(TpcnConsumidorFinal v) { return LookupTextByValue(v, kConsumidor, kConsumidorCod); }
TpcnConsumidorFinal StrToConsumidorFinal(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kConsumidorCod, kConsumidor);
}
std::string PresencaCompradorToStr(TpcnPresencaComprador v) { return LookupTextByValue(v, kPresenca, kPresencaCod); }
TpcnPresencaComprador StrToPresencaComprador(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kPresencaCod, kPresenca);
}
std::string indIntermedToStr(TindIntermed v) { return LookupTextByValue(v, kIntermed, kIntermedCod); }
TindIntermed StrToindIntermed(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kIntermedCod, kIntermed);
}
std::string CRTToStr(TpcnCRT v) { return LookupTextByValue(v, kCRT, kCRTCod); }
// Both "" and "3" give crtRegimeNormal, and neither counts as a miss.
TpcnCRT StrToCRT(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kCRTCod, kCRT); }
std::string ECFModRefToStr(TpcnECFModRef v) { return LookupTextByValue(v, kECF, kECFCod); }
TpcnECFModRef StrToECFModRef(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kECFCod, kECF); }
std::string IndicadorProcessoToStr(TpcnIndicadorProcesso v) { return LookupTextByValue(v, kProcesso, kProcessoCod); }
TpcnIndicadorProcesso StrToIndicadorProcesso(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kProcessoCod, kProcesso);
}
std::string tpAtoToStr(TtpAto v) { return LookupTextByValue(v, kAto, kAtoCod); }
TtpAto StrTotpAto(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kAtoCod, kAto); }

std::string tpNFDebitoToStr(TtpNFDebito v) { return dfe::detail::TableCode(v, kNFDebitoCod); }
TtpNFDebito StrTotpNFDebito(std::string_view s) {
  // Compares the text exactly and turns the position found into the value: "04" is at position 4,
  // which is tdMultaJuros.
  return dfe::detail::TableValue<TtpNFDebito>(s, kNFDebitoCod, "TtpNFDebito");
}
std::string tpNFCreditoToStr(TtpNFCredito v) { return dfe::detail::TableCode(v, kNFCreditoCod); }
TtpNFCredito StrTotpNFCredito(std::string_view s) {
  // The same code can mean something else than for debit notes: "04" here is tcReducaoValores. The
  // two tables cannot be swapped.
  return dfe::detail::TableValue<TtpNFCredito>(s, kNFCreditoCod, "TtpNFCredito");
}

std::string VersaoQrCodeToStr(TpcnVersaoQrCode v) {
  return LookupTextByValue(v, {veqr000, veqr100, veqr200, veqr300}, {"0", "1", "2", "3"});
}
double VersaoQrCodeToDbl(TpcnVersaoQrCode v) {
  switch (v) {
    case veqr100: return 1;
    case veqr200: return 2;
    case veqr300: return 3;
    // Covers veqr000, whose number is 0, together with any value outside the enumeration.
    default: return 0;
  }
}

}  // namespace fiscal::nfe
