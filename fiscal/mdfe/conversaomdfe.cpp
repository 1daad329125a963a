/*
 * Turns the MDF-e enumerations into the short codes written in the XML and back, and maps layouts
 * to service names and schemas. Most conversions hand a value, a list of codes and a list of
 * enumerators to EnumeradoToStr or StrToEnumerado, which pair the two lists by position. Both
 * directions of a conversion must therefore list the same codes in the same order. Versions and
 * schemas are chosen by direct comparison, a switch or an array index instead. The event code
 * converter is also registered under "MDFe", so that shared code can reach it by that name.
 */
#include "conversaomdfe.h"

#include <fiscal/dfe/lookup.h>
#include <fiscal/dfe/pcnconversao.h>

#include <cmath>

namespace fiscal::mdfe {

using dfe::EnumeradoToStr;
using dfe::StrToEnumerado;

// The codes start at 1 while the enumerators start at 0, so a cast would be one off:
// teTransportadora has the value 0 but the code "1".
std::string TpEmitenteMDFeToStr(TTpEmitenteMDFe v) {
  return EnumeradoToStr<TTpEmitenteMDFe>(v, {"1", "2", "3"}, {teTransportadora, teTranspCargaPropria, teTranspCTeGlobalizado});
}
TTpEmitenteMDFe StrToTpEmitenteMDFe(bool& ok, std::string_view s) {
  return StrToEnumerado<TTpEmitenteMDFe>(ok, s, {"1", "2", "3"},
                                         {teTransportadora, teTranspCargaPropria, teTranspCTeGlobalizado});
}
// The order of the enumerators is road, air, water, rail, and CarregaDados in the DAMDFE turns the
// code given here into the integer its template reads.
std::string ModalMDFeToStr(TModalMDFe v) {
  return EnumeradoToStr<TModalMDFe>(v, {"1", "2", "3", "4"}, {moRodoviario, moAereo, moAquaviario, moFerroviario});
}
TModalMDFe StrToModalMDFe(bool& ok, std::string_view s) {
  return StrToEnumerado<TModalMDFe>(ok, s, {"1", "2", "3", "4"}, {moRodoviario, moAereo, moAquaviario, moFerroviario});
}
// ttNenhum has a code of its own, "0", unlike tvpNenhum, taNenhum and tcNenhum, whose code is the
// empty string.
std::string TransportadorMDFeToStr(TTransportadorMDFe v) {
  return EnumeradoToStr<TTransportadorMDFe>(v, {"0", "1", "2", "3"}, {ttNenhum, ttETC, ttTAC, ttCTC});
}
TTransportadorMDFe StrToTransportadorMDFe(bool& ok, std::string_view s) {
  return StrToEnumerado<TTransportadorMDFe>(ok, s, {"0", "1", "2", "3"}, {ttNenhum, ttETC, ttTAC, ttCTC});
}
std::string RspSegMDFeToStr(TRspSegMDFe v) {
  return EnumeradoToStr<TRspSegMDFe>(v, {"1", "2"}, {rsEmitente, rsTomadorServico});
}
TRspSegMDFe StrToRspSegMDFe(bool& ok, std::string_view s) {
  return StrToEnumerado<TRspSegMDFe>(ok, s, {"1", "2"}, {rsEmitente, rsTomadorServico});
}
// One way only: no function here reads this text back into the enumeration.
std::string RspSegMDFeToStrText(TRspSegMDFe v) {
  return EnumeradoToStr<TRspSegMDFe>(v, {"EMITENTE", "TOMADOR SERVICO"}, {rsEmitente, rsTomadorServico});
}

namespace {
// Kept once and used by both directions, so the two cannot drift apart. An enumerator added here
// needs its code at the same position in kCargasCod.
constexpr std::initializer_list<TCarga> kCargas = {
    tcGranelSolido, tcGranelLiquido, tcFrigorificada, tcConteinerizada, tcCargaGeral, tcNeogranel,
    tcPerigosaGranelSolido, tcPerigosaGranelLiquido, tcPerigosaCargaFrigorificada, tcPerigosaConteinerizada,
    tcPerigosaCargaGeral, tcGranelPressurizada};
constexpr std::initializer_list<const char*> kCargasCod = {"01", "02", "03", "04", "05", "06",
                                                           "07", "08", "09", "10", "11", "12"};
// Paired by position with kCategCod. The codes skip numbers, so they cannot be computed from the
// number of axles: tcVeicCom5Eixos is the fifth entry and gives "07", tcVeicCom7Eixos is the
// seventh and gives "10".
constexpr std::initializer_list<TcategCombVeic> kCateg = {
    tcNenhum, tcVeicCom2Eixos, tcVeicCom3Eixos, tcVeicCom4Eixos, tcVeicCom5Eixos, tcVeicCom6Eixos,
    tcVeicCom7Eixos, tcVeicCom8Eixos, tcVeicCom9Eixos, tcVeicCom10Eixos, tcVeicComAcima10Eixos};
constexpr std::initializer_list<const char*> kCategCod = {"", "02", "04", "06", "07", "08",
                                                          "10", "11", "12", "13", "14"};
}  // namespace

std::string CargaMDFeToStr(TCarga v) { return EnumeradoToStr<TCarga>(v, kCargasCod, kCargas); }
TCarga StrToCargaMDFe(bool& ok, std::string_view s) { return StrToEnumerado<TCarga>(ok, s, kCargasCod, kCargas); }
std::string IndPagMDFeToStr(TIndPag v) { return EnumeradoToStr<TIndPag>(v, {"0", "1"}, {ipVista, ipPrazo}); }
TIndPag StrToIndPagMDFe(bool& ok, std::string_view s) {
  return StrToEnumerado<TIndPag>(ok, s, {"0", "1"}, {ipVista, ipPrazo});
}
// The last code breaks the sequence: tcOutros has the value 4 but is written "99", so the code
// cannot be derived from the value.
std::string CompMDFeToStr(TComp v) {
  return EnumeradoToStr<TComp>(v, {"01", "02", "03", "04", "99"}, {tcValePedagio, tcImpostos, tcDespesas, tcFrete, tcOutros});
}
TComp StrToCompMDFe(bool& ok, std::string_view s) {
  return StrToEnumerado<TComp>(ok, s, {"01", "02", "03", "04", "99"},
                               {tcValePedagio, tcImpostos, tcDespesas, tcFrete, tcOutros});
}
// The empty code stands for tvpNenhum, so an empty text is a listed value here and not an unknown
// one.
std::string TpValePedToStr(TtpValePed v) {
  return EnumeradoToStr<TtpValePed>(v, {"", "01", "02", "03", "04"}, {tvpNenhum, tvpTAG, tvpCupom, tvpCartao, tvpLeituraPlaca});
}
TtpValePed StrToTpValePed(bool& ok, std::string_view s) {
  return StrToEnumerado<TtpValePed>(ok, s, {"", "01", "02", "03", "04"},
                                    {tvpNenhum, tvpTAG, tvpCupom, tvpCartao, tvpLeituraPlaca});
}
std::string CategCombVeicToStr(TcategCombVeic v) { return EnumeradoToStr<TcategCombVeic>(v, kCategCod, kCateg); }
TcategCombVeic StrToCategCombVeic(bool& ok, std::string_view s) {
  return StrToEnumerado<TcategCombVeic>(ok, s, kCategCod, kCateg);
}
// taNenhum, written as an empty text, is kept apart from taNaoPermiteAntecipar, written "0": the
// first says nothing, the second is an explicit refusal.
std::string TpAntecipToStr(TtpAntecip v) {
  return EnumeradoToStr<TtpAntecip>(v, {"", "0", "1", "2"},
                                    {taNenhum, taNaoPermiteAntecipar, taPermiteAntecipar, taPermiteAnteciparComConfirmacao});
}
TtpAntecip StrToTpAntecip(bool& ok, std::string_view s) {
  return StrToEnumerado<TtpAntecip>(ok, s, {"", "0", "1", "2"},
                                    {taNenhum, taNaoPermiteAntecipar, taPermiteAntecipar, taPermiteAnteciparComConfirmacao});
}
std::string IndAltoDesempToStr(TIndicador v) {
  return EnumeradoToStr<TIndicador>(v, {"1", ""}, {dfe::tiSim, dfe::tiNao});
}
TIndicador StrToIndAltoDesemp(bool& ok, std::string_view s) {
  return StrToEnumerado<TIndicador>(ok, s, {"1", ""}, {dfe::tiSim, dfe::tiNao});
}

namespace {
// Eight of the ten layouts are paired with a service name. LayMDFeURLQRCode and LayURLConsultaMDFe
// are not in the list, as they name addresses and not services.
constexpr std::initializer_list<TLayOutMDFe> kLayServ = {
    LayMDFeRecepcao, LayMDFeRetRecepcao, LayMDFeConsulta, LayMDFeStatusServico,
    LayMDFeEvento, LayMDFeConsNaoEnc, LayMDFeDistDFeInt, LayMDFeRecepcaoSinc};
// Same order as kLayServ. The name does not follow from the enumerator: LayMDFeConsulta is
// "MDFeConsultaProtocolo" and LayMDFeEvento is "RecepcaoEvento".
constexpr std::initializer_list<const char*> kServ = {
    "MDFeRecepcao", "MDFeRetRecepcao", "MDFeConsultaProtocolo", "MDFeStatusServico",
    "RecepcaoEvento", "MDFeConsNaoEnc", "MDFeDistDFeInt", "MDFeRecepcaoSinc"};
}  // namespace

std::string LayOutMDFeToServico(TLayOutMDFe v) { return EnumeradoToStr<TLayOutMDFe>(v, kServ, kLayServ); }
TLayOutMDFe ServicoToLayOutMDFe(bool& ok, std::string_view s) {
  return StrToEnumerado<TLayOutMDFe>(ok, s, kServ, kLayServ);
}

// Both ways of sending a manifest share one schema, so two layouts lead to schMDFe. A layout
// without a case, such as LayMDFeURLQRCode, ends in schErro.
TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe v) {
  switch (v) {
    case LayMDFeRecepcao:
    case LayMDFeRecepcaoSinc: return schMDFe;
    case LayMDFeRetRecepcao: return schconsReciMDFe;
    case LayMDFeConsulta: return schconsSitMDFe;
    case LayMDFeStatusServico: return schconsStatServMDFe;
    case LayMDFeEvento: return schEventoMDFe;
    case LayMDFeConsNaoEnc: return schconsMDFeNaoEnc;
    case LayMDFeDistDFeInt: return schdistDFeInt;
    default: return schErro;
  }
}

// The enumerator's value is the index into the names, so this array must keep the order of
// TSchemaMDFe: schconsReciMDFe has the value 3 and gives "consReciMDFe".
std::string SchemaMDFeToStr(TSchemaMDFe v) {
  static const char* const nomes[] = {
      "Erro", "MDFe", "EventoMDFe", "consReciMDFe", "consSitMDFe", "consStatServMDFe", "mdfeModalAereo",
      "mdfeModalAquaviario", "mdfeModalFerroviario", "mdfeModalRodoviario", "evCancMDFe", "evEncMDFe",
      "evIncCondutorMDFe", "distDFeInt", "consMDFeNaoEnc", "evInclusaoDFeMDFe", "evPagtoOperMDFe",
      "evConfirmaServMDFe", "evAlteracaoPagtoServMDFe"};
  // The enumeration is unsigned, so the upper bound is the one check needed; a value past the last
  // name gives an empty text.
  return v < std::size(nomes) ? nomes[v] : "";
}

// An unknown version also returns ve100, so the caller has to test ok to tell it from a real 1.00.
// The exact comparison works because 1.00 and 3.00 have exact binary values.
TVersaoMDFe DblToVersaoMDFe(bool& ok, double d) {
  ok = true;
  if (d == 1.00) return ve100;
  if (d == 3.00) return ve300;
  ok = false;
  return ve100;
}

// Whatever is not ve300 counts as 1.00; a third version would need a branch here, in
// GetVersaoModalMDFe and in DblToVersaoMDFe.
double VersaoMDFeToDbl(TVersaoMDFe v) { return v == ve300 ? 3.00 : 1.00; }

// The modal group's version follows the document's version alone, so the modal argument has no
// name and does not affect the result.
std::string GetVersaoModalMDFe(TVersaoMDFe versao, TModalMDFe) { return versao == ve300 ? "3.00" : "1.00"; }

// The event enumerators live in fiscal::dfe; importing that namespace inside the body keeps its
// names out of the rest of this namespace. The lists pair by position, so "310112" gives
// teEncerramentoFisco and "110112" gives teEncerramento.
TOrviTipoEvento StrToTpEventoMDFe(bool& ok, std::string_view code) {
  using namespace fiscal::dfe;
  return StrToEnumerado<TOrviTipoEvento>(
      ok, code, {"-99999", "110111", "110112", "110114", "110115", "110116", "310112", "510620", "110117", "110118"},
      {teNaoMapeado, teCancelamento, teEncerramento, teInclusaoCondutor, teInclusaoDFe, tePagamentoOperacao,
       teEncerramentoFisco, teRegistroPassagemBRId, teConfirmaServMDFe, teAlteracaoPagtoServMDFe});
}

void RegisterMDFeEventConverter() { dfe::RegisterStrToTpEventoDFe(&StrToTpEventoMDFe, "MDFe"); }

}  // namespace fiscal::mdfe
