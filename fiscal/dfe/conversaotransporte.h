#pragma once
// Shared DF-e codes of the transport documents (MDF-e, CT-e): wheel and body
// types, owner type, transport and cargo units, weight unit, navigation type
// and the yes/no indicator, each with its table-driven conversions.
#include <cstdint>
#include <string>
#include <string_view>

namespace fiscal::dfe {

enum TTipoRodado : uint8_t { trNaoAplicavel, trTruck, trToco, trCavaloMecanico, trVAN, trUtilitario, trOutros };
enum TTipoCarroceria : uint8_t { tcNaoAplicavel, tcAberta, tcFechada, tcGraneleira, tcPortaContainer, tcSider };
enum TtpProp : uint8_t { tpTACAgregado, tpTACIndependente, tpOutros };
enum TUnidTransp : uint8_t { utRodoTracao, utRodoReboque, utNavio, utBalsa, utAeronave, utVagao, utOutros };
enum TUnidCarga : uint8_t { ucContainer, ucULD, ucPallet, ucOutros };
enum TUnidMed : uint8_t { uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU };
enum TTipoNavegacao : uint8_t { tnInterior, tnCabotagem };
enum TIndicador : uint8_t { tiSim, tiNao };

// Value to code: empty for a value outside the table. Code to value: case
// ignored; an unknown code gives the first value and ok false.
std::string TipoRodadoToStr(TTipoRodado v);
TTipoRodado StrToTipoRodado(bool& ok, std::string_view s);
std::string TipoCarroceriaToStr(TTipoCarroceria v);
TTipoCarroceria StrToTipoCarroceria(bool& ok, std::string_view s);
std::string tpPropToStr(TtpProp v);
TtpProp StrTotpProp(bool& ok, std::string_view s);
std::string UnidTranspToStr(TUnidTransp v);
TUnidTransp StrToUnidTransp(bool& ok, std::string_view s);
std::string UnidCargaToStr(TUnidCarga v);
TUnidCarga StrToUnidCarga(bool& ok, std::string_view s);
std::string UnidMedToStr(TUnidMed v);
TUnidMed StrToUnidMed(bool& ok, std::string_view s);
std::string TipoNavegacaoToStr(TTipoNavegacao v);
TTipoNavegacao StrToTipoNavegacao(bool& ok, std::string_view s);
std::string IndicadorToStr(TIndicador v);
TIndicador StrToIndicador(bool& ok, std::string_view s);

}  // namespace fiscal::dfe
