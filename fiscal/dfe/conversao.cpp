/*
 * Converts the DF-e enumerations to layout codes and back by means of constant text tables. The
 * link between a value and its code is position alone: the enumerator's ordinal in conversao.h is
 * the index into the table here, so an insertion or reordering must be made in both places at the
 * same index. The public functions only pair an enumeration with its table and leave the search to
 * the helpers of directtable.h. ICMS CST is the exception with separate tables for writing and
 * reading, and CSOSNToGrupoSN is a switch instead of a table.
 */
#include "conversao.h"

#include "directtable.h"

namespace fiscal::dfe {

using detail::TableCode;
using detail::TableValue;
using detail::TryTableValue;

namespace {

constexpr std::initializer_list<const char*> kTipoImpressao = {"0", "1", "2", "3", "4", "5"};
// Codes start at 1 but ordinals at 0: taProducao (0) gives "1" and taHomologacao (1) gives "2".
constexpr std::initializer_list<const char*> kTipoAmbiente = {"1", "2"};
constexpr std::initializer_list<const char*> kProcessoEmissao = {"0", "1", "2", "3", "4"};
// Code and ordinal part ways here: tieSim (1) gives "1", but tieNao (2) gives "0".
constexpr std::initializer_list<const char*> kIndicadorEx = {"", "1", "0"};
constexpr std::initializer_list<const char*> kTipoNFe = {"0", "1"};
// For ordinals 0 to 9 the code is the same digit; oeVazio holds the last place, at 10, so that
// this stays true.
constexpr std::initializer_list<const char*> kOrigem = {"0", "1", "2", "3", "4", "5",
                                                         "6", "7", "8", "9", ""};
// Written codes, in which several values share one text. Index 2 (cst10) and index 17 (cstPart10)
// both give "10"; indexes 14 (cst90), 15 (cstICMSOutraUF) and 18 (cstPart90) all give "90". With a
// first-match search this table could not lead back to the later values, which is why reading has
// its own.
constexpr std::initializer_list<const char*> kCSTIcmsEscrito = {
    "",   "00", "10", "20", "30", "40", "41", "45", "50", "51", "60", "70",
    "80", "81", "90", "90", "SN", "10", "90", "41", "60", "02", "15", "53",
    "61", "01", "12", "13", "14", "21", "72", "73", "74", "20"};
// Same 34 positions as the written table, but with distinct texts, so that each value can be
// found. "10part" is at index 17 and yields cstPart10; "91" is at index 15 and yields
// cstICMSOutraUF, which is then written as "90". A change to the order of TCSTIcms has to be
// carried into both tables.
constexpr std::initializer_list<const char*> kCSTIcmsLido = {
    "",   "00", "10",     "20",     "30",    "40",    "41", "45", "50",
    "51", "60", "70",     "80",     "81",    "90",    "91", "SN", "10part",
    "90part", "41rep", "60rep", "02", "15", "53", "61", "01", "12", "13",
    "14", "21", "72", "73", "74", "20part"};
constexpr std::initializer_list<const char*> kCSOSN = {"",    "101", "102", "103", "201", "202",
                                                        "203", "300", "400", "500", "900"};
// Serves both TCSTPis and TCSTCofins, so the two enumerations must keep the same order. The codes
// have gaps: index 8 is "09" and index 9 is "49", so a code cannot be computed from the ordinal.
constexpr std::initializer_list<const char*> kCSTPisCofins = {
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
    "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
    "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
constexpr std::initializer_list<const char*> kTpIntegra = {"", "1", "2"};
// inNaoContribuinte has ordinal 2 but code "9".
constexpr std::initializer_list<const char*> kIndIEDest = {"1", "2", "9"};
// The first six codes are ordinal plus one; RTISSNenhum, last at ordinal 6, gives "0".
constexpr std::initializer_list<const char*> kRegTribISSQN = {"1", "2", "3", "4", "5", "6", "0"};
constexpr std::initializer_list<const char*> kIndIncentivo = {"1", "2"};
constexpr std::initializer_list<const char*> kTpEnteGov = {"", "1", "2", "3", "4", "5", "6"};
constexpr std::initializer_list<const char*> kTpOperGov = {"", "1", "2", "3", "4"};
// Codes are three digits wide and compared as text, so "10" does not match "010".
constexpr std::initializer_list<const char*> kCSTIBSCBS = {
    "",    "000", "010", "011", "200", "220", "221", "222", "400", "410",
    "510", "515", "550", "620", "800", "810", "811", "820", "830"};
constexpr std::initializer_list<const char*> kCredPres = {"",   "01", "02", "03", "04",
                                                           "05", "06", "07", "08", "09",
                                                           "10", "11", "12", "13"};
constexpr std::initializer_list<const char*> kIndAceitacao = {"0", "1"};

}  // namespace

std::string TipoImpressaoToCodigo(TOrviTipoImpressao v) { return TableCode(v, kTipoImpressao); }

std::string TipoAmbienteToCodigo(TOrviTipoAmbiente v) { return TableCode(v, kTipoAmbiente); }
TOrviTipoAmbiente CodigoToTipoAmbiente(std::string_view s) {
  return TableValue<TOrviTipoAmbiente>(s, kTipoAmbiente, "TOrviTipoAmbiente");
}
bool TryCodigoToTipoAmbiente(std::string_view s, TOrviTipoAmbiente& out) {
  return TryTableValue(s, kTipoAmbiente, out);
}

std::string ProcessoEmissaoToCodigo(TOrviProcessoEmissao v) { return TableCode(v, kProcessoEmissao); }
std::string IndicadorExToCodigo(TIndicadorEx v) { return TableCode(v, kIndicadorEx); }
std::string TipoNFeToCodigo(TTipoNFe v) { return TableCode(v, kTipoNFe); }

std::string OrigemMercadoriaToCodigo(TOrigemMercadoria v) { return TableCode(v, kOrigem); }
TOrigemMercadoria CodigoToOrigemMercadoria(std::string_view s) {
  return TableValue<TOrigemMercadoria>(s, kOrigem, "TOrigemMercadoria");
}
bool TryCodigoToOrigemMercadoria(std::string_view s, TOrigemMercadoria& out) {
  return TryTableValue(s, kOrigem, out);
}

// Not reversible for the values with shared codes: cstRep41 is written as "41", and reading "41"
// gives cst41. Code that needs the distinction must keep the enumeration value or pass the
// suffixed text.
std::string CSTICMSToCodigo(TCSTIcms v) { return TableCode(v, kCSTIcmsEscrito); }
TCSTIcms CodigoToCSTICMS(std::string_view s) {
  return TableValue<TCSTIcms>(s, kCSTIcmsLido, "TCSTIcms");
}
bool TryCodigoToCSTICMS(std::string_view s, TCSTIcms& out) {
  return TryTableValue(s, kCSTIcmsLido, out);
}

std::string CSOSNToCodigo(TCSOSNIcms v) { return TableCode(v, kCSOSN); }
TCSOSNIcms CodigoToCSOSN(std::string_view s) { return TableValue<TCSOSNIcms>(s, kCSOSN, "TCSOSNIcms"); }
bool TryCodigoToCSOSN(std::string_view s, TCSOSNIcms& out) { return TryTableValue(s, kCSOSN, out); }

// Several CSOSN share a group: csosn103, csosn300 and csosn400 go to "102", csosn203 goes to
// "202". The group code is therefore not a replacement for CSOSNToCodigo, which still gives the
// precise code, for example "300".
std::string CSOSNToGrupoSN(TCSOSNIcms v) {
  switch (v) {
    case csosn101: return "101";
    case csosn102:
    case csosn103:
    case csosn300:
    case csosn400: return "102";
    case csosn201: return "201";
    case csosn202:
    case csosn203: return "202";
    case csosn500: return "500";
    case csosn900: return "900";
    // Of the declared values only csosnVazio ends here. A newly added CSOSN would also land here
    // without a compile error, so it needs its own case.
    default: return "";
  }
}

std::string CSTPISToCodigo(TCSTPis v) { return TableCode(v, kCSTPisCofins); }
// Differs from the COFINS reader in the result type and in the type name passed for the error
// message; the texts accepted are the same.
TCSTPis CodigoToCSTPIS(std::string_view s) { return TableValue<TCSTPis>(s, kCSTPisCofins, "TCSTPIS"); }
bool TryCodigoToCSTPIS(std::string_view s, TCSTPis& out) { return TryTableValue(s, kCSTPisCofins, out); }

std::string CSTCOFINSToCodigo(TCSTCofins v) { return TableCode(v, kCSTPisCofins); }
TCSTCofins CodigoToCSTCOFINS(std::string_view s) {
  return TableValue<TCSTCofins>(s, kCSTPisCofins, "TCSTCofins");
}
bool TryCodigoToCSTCOFINS(std::string_view s, TCSTCofins& out) {
  return TryTableValue(s, kCSTPisCofins, out);
}

std::string tpIntegraToCodigo(TtpIntegra v) { return TableCode(v, kTpIntegra); }
std::string indIEDestToCodigo(TindIEDest v) { return TableCode(v, kIndIEDest); }
std::string RegTribISSQNToCodigo(TRegTribISSQN v) { return TableCode(v, kRegTribISSQN); }
std::string indIncentivoToCodigo(TindIncentivo v) { return TableCode(v, kIndIncentivo); }

std::string tpEnteGovToCodigo(TtpEnteGov v) { return TableCode(v, kTpEnteGov); }
TtpEnteGov CodigoTotpEnteGov(std::string_view s) {
  return TableValue<TtpEnteGov>(s, kTpEnteGov, "TtpEnteGov");
}
bool TryCodigoTotpEnteGov(std::string_view s, TtpEnteGov& out) { return TryTableValue(s, kTpEnteGov, out); }

std::string tpOperGovToCodigo(TtpOperGov v) { return TableCode(v, kTpOperGov); }
TtpOperGov CodigoTotpOperGov(std::string_view s) {
  return TableValue<TtpOperGov>(s, kTpOperGov, "TtpOperGov");
}
bool TryCodigoTotpOperGov(std::string_view s, TtpOperGov& out) { return TryTableValue(s, kTpOperGov, out); }

std::string CSTIBSCBSToCodigo(TCSTIBSCBS v) { return TableCode(v, kCSTIBSCBS); }
TCSTIBSCBS CodigoToCSTIBSCBS(std::string_view s) {
  return TableValue<TCSTIBSCBS>(s, kCSTIBSCBS, "TCSTIBSCBS");
}
bool TryCodigoToCSTIBSCBS(std::string_view s, TCSTIBSCBS& out) { return TryTableValue(s, kCSTIBSCBS, out); }

// Here the ordinal equals the number in the code, as cp07 is at index 7 and gives "07", with the
// leading zero coming from the table.
std::string cCredPresToCodigo(TcCredPres v) { return TableCode(v, kCredPres); }
TcCredPres CodigoTocCredPres(std::string_view s) {
  return TableValue<TcCredPres>(s, kCredPres, "TcCredPres");
}
bool TryCodigoTocCredPres(std::string_view s, TcCredPres& out) { return TryTableValue(s, kCredPres, out); }

std::string IndAceitacaoToCodigo(TIndAceitacao v) { return TableCode(v, kIndAceitacao); }
TIndAceitacao CodigoToIndAceitacao(std::string_view s) {
  return TableValue<TIndAceitacao>(s, kIndAceitacao, "TIndAceitacao");
}
bool TryCodigoToIndAceitacao(std::string_view s, TIndAceitacao& out) {
  return TryTableValue(s, kIndAceitacao, out);
}

}  // namespace fiscal::dfe
