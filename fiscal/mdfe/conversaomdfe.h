/*
 * Declares the MDF-e enumerations and the functions that convert them to and from text, numbers,
 * services and schemas. The enumerations are unscoped, so their enumerators share one namespace
 * and must differ from each other across types. Their numeric values are positions and not XML
 * codes, so a value goes into a document through its ToStr function. Including this header also
 * registers the event converter while the program starts.
 */
#pragma once
// Codes that only the MDF-e uses: enumerations, their XML codes, layout
// versions, services, schema names and the MDF-e event codes.
#include <fiscal/dfe/conversao.h>
#include <fiscal/dfe/conversaotransporte.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace fiscal::mdfe {

using dfe::TIndicador;
using dfe::TOrviTipoEvento;

// The steps a component can be in; no function declared here converts them to a code.
enum TStatusOrviMDFe : uint8_t {
  stMDFeIdle, stMDFeStatusServico, stMDFeRecepcao, stMDFeRetRecepcao, stMDFeConsulta, stMDFeRecibo,
  stMDFeEmail, stMDFeEvento, stMDFeDistDFeInt, stMDFeEnvioWebService
};
// The conversions treat a value other than ve300 as version 1.00.
enum TVersaoMDFe : uint8_t { ve100, ve300 };
// The order is fixed by the array of names in SchemaMDFeToStr, which is indexed by these values. A
// new schema has to be added at the same place in both.
enum TSchemaMDFe : uint8_t {
  schErro, schMDFe, schEventoMDFe, schconsReciMDFe, schconsSitMDFe, schconsStatServMDFe, schmdfeModalAereo,
  schmdfeModalAquaviario, schmdfeModalFerroviario, schmdfeModalRodoviario, schevCancMDFe, schevEncMDFe,
  schevIncCondutorMDFe, schdistDFeInt, schconsMDFeNaoEnc, schevInclusaoDFeMDFe, schevPagtoOperMDFe,
  schevConfirmaServMDFe, schevAlteracaoPagtoServMDFe
};
// The first eight have a service name and a schema. The last two have neither: LayOutMDFeToSchema
// answers schErro for them.
enum TLayOutMDFe : uint8_t {
  LayMDFeRecepcao, LayMDFeRetRecepcao, LayMDFeConsulta, LayMDFeStatusServico, LayMDFeEvento,
  LayMDFeConsNaoEnc, LayMDFeDistDFeInt, LayMDFeRecepcaoSinc, LayMDFeURLQRCode, LayURLConsultaMDFe
};
enum TTpEmitenteMDFe : uint8_t { teTransportadora, teTranspCargaPropria, teTranspCTeGlobalizado };
// CarregaDados switches on this value to choose which modal dataset of the DAMDFE receives a row.
enum TModalMDFe : uint8_t { moRodoviario, moAereo, moAquaviario, moFerroviario };
enum TTransportadorMDFe : uint8_t { ttNenhum, ttETC, ttTAC, ttCTC };
enum TRspSegMDFe : uint8_t { rsEmitente, rsTomadorServico };
// Shares the prefix "tc" with TComp and TcategCombVeic, so a new name here must not exist in those
// two.
enum TCarga : uint8_t {
  tcGranelSolido, tcGranelLiquido, tcFrigorificada, tcConteinerizada, tcCargaGeral, tcNeogranel,
  tcPerigosaGranelSolido, tcPerigosaGranelLiquido, tcPerigosaCargaFrigorificada, tcPerigosaConteinerizada,
  tcPerigosaCargaGeral, tcGranelPressurizada
};
enum TIndPag : uint8_t { ipVista, ipPrazo };
enum TComp : uint8_t { tcValePedagio, tcImpostos, tcDespesas, tcFrete, tcOutros };
// tvpNenhum is the zero value and has an empty code, so a value-initialised field is written as an
// empty text.
enum TtpValePed : uint8_t { tvpNenhum, tvpTAG, tvpCupom, tvpCartao, tvpLeituraPlaca };
// Position and axle count differ by one from the second entry on: tcVeicCom2Eixos has the value 1.
// The XML code is a third number, "02" for that entry.
enum TcategCombVeic : uint8_t {
  tcNenhum, tcVeicCom2Eixos, tcVeicCom3Eixos, tcVeicCom4Eixos, tcVeicCom5Eixos, tcVeicCom6Eixos,
  tcVeicCom7Eixos, tcVeicCom8Eixos, tcVeicCom9Eixos, tcVeicCom10Eixos, tcVeicComAcima10Eixos
};
enum TtpAntecip : uint8_t { taNenhum, taNaoPermiteAntecipar, taPermiteAntecipar, taPermiteAnteciparComConfirmacao };

std::string TpEmitenteMDFeToStr(TTpEmitenteMDFe v);
// As in the other StrTo functions, ok is an output; the returned enumerator alone cannot tell an
// unknown text from a known one.
TTpEmitenteMDFe StrToTpEmitenteMDFe(bool& ok, std::string_view s);
std::string ModalMDFeToStr(TModalMDFe v);
TModalMDFe StrToModalMDFe(bool& ok, std::string_view s);
std::string TransportadorMDFeToStr(TTransportadorMDFe v);
TTransportadorMDFe StrToTransportadorMDFe(bool& ok, std::string_view s);
std::string RspSegMDFeToStr(TRspSegMDFe v);
TRspSegMDFe StrToRspSegMDFe(bool& ok, std::string_view s);
// The printed form: "EMITENTE", "TOMADOR SERVICO".
std::string RspSegMDFeToStrText(TRspSegMDFe v);
std::string CargaMDFeToStr(TCarga v);
TCarga StrToCargaMDFe(bool& ok, std::string_view s);
std::string IndPagMDFeToStr(TIndPag v);
TIndPag StrToIndPagMDFe(bool& ok, std::string_view s);
std::string CompMDFeToStr(TComp v);
TComp StrToCompMDFe(bool& ok, std::string_view s);
std::string TpValePedToStr(TtpValePed v);
TtpValePed StrToTpValePed(bool& ok, std::string_view s);
std::string CategCombVeicToStr(TcategCombVeic v);
TcategCombVeic StrToCategCombVeic(bool& ok, std::string_view s);
std::string TpAntecipToStr(TtpAntecip v);
TtpAntecip StrToTpAntecip(bool& ok, std::string_view s);
// "1" for tiSim, empty for tiNao (the element is then left out).
std::string IndAltoDesempToStr(TIndicador v);
TIndicador StrToIndAltoDesemp(bool& ok, std::string_view s);

std::string LayOutMDFeToServico(TLayOutMDFe v);
TLayOutMDFe ServicoToLayOutMDFe(bool& ok, std::string_view s);
// Gives schErro for a layout that has no schema of its own.
TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe v);
std::string SchemaMDFeToStr(TSchemaMDFe v);

// Sets ok to false and returns ve100 for a number other than 1.00 or 3.00.
TVersaoMDFe DblToVersaoMDFe(bool& ok, double d);
double VersaoMDFeToDbl(TVersaoMDFe v);
std::string GetVersaoModalMDFe(TVersaoMDFe versao, TModalMDFe modal);

// Its signature is the one dfe::RegisterStrToTpEventoDFe takes, since its address is handed over
// there.
TOrviTipoEvento StrToTpEventoMDFe(bool& ok, std::string_view code);
// Registers StrToTpEventoMDFe under "MDFe" (a second call changes nothing).
void RegisterMDFeEventConverter();

namespace detail {
// An inline variable exists once in the program however many sources include this header, so its
// initialiser runs once. The comma expression makes the call and then yields true as the value to
// store.
inline const bool kMDFeEventConverterRegistered = (RegisterMDFeEventConverter(), true);
}  // namespace detail

}  // namespace fiscal::mdfe
