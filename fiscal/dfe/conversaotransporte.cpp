/*
 * Translates the transport enumerations to and from their codes with lists written into each call.
 * In both directions a value is paired with the text at the same position, so the ordinal plays no
 * part here, unlike in conversao.cpp. Every pair of functions repeats its two lists, with the
 * argument order swapped for reading; a new value must be added at matching places in all four.
 * The readers report through the ok reference, which callers need to check before using the
 * result.
 */
#include "conversaotransporte.h"

#include "lookup.h"

namespace fiscal::dfe {

// trToco stands third in the values and so takes the third text, "02".
std::string TipoRodadoToStr(TTipoRodado v) { return LookupTextByValue<TTipoRodado>(v, {trNaoAplicavel, trTruck, trToco, trCavaloMecanico, trVAN, trUtilitario, trOutros}, {"00", "01", "02", "03", "04", "05", "06"}); }
// The texts are two characters wide, so "2" is not the listed text "02".
TTipoRodado StrToTipoRodado(bool& ok, std::string_view s) { return LookupValueByText<TTipoRodado>(ok, s, {"00", "01", "02", "03", "04", "05", "06"}, {trNaoAplicavel, trTruck, trToco, trCavaloMecanico, trVAN, trUtilitario, trOutros}); }
std::string TipoCarroceriaToStr(TTipoCarroceria v) { return LookupTextByValue<TTipoCarroceria>(v, {tcNaoAplicavel, tcAberta, tcFechada, tcGraneleira, tcPortaContainer, tcSider}, {"00", "01", "02", "03", "04", "05"}); }
TTipoCarroceria StrToTipoCarroceria(bool& ok, std::string_view s) { return LookupValueByText<TTipoCarroceria>(ok, s, {"00", "01", "02", "03", "04", "05"}, {tcNaoAplicavel, tcAberta, tcFechada, tcGraneleira, tcPortaContainer, tcSider}); }
// Codes begin at "1" here, for utRodoTracao, and not at zero as for the wheel and body types
// above.
std::string UnidTranspToStr(TUnidTransp v) { return LookupTextByValue<TUnidTransp>(v, {utRodoTracao, utRodoReboque, utNavio, utBalsa, utAeronave, utVagao, utOutros}, {"1", "2", "3", "4", "5", "6", "7"}); }
TUnidTransp StrToUnidTransp(bool& ok, std::string_view s) { return LookupValueByText<TUnidTransp>(ok, s, {"1", "2", "3", "4", "5", "6", "7"}, {utRodoTracao, utRodoReboque, utNavio, utBalsa, utAeronave, utVagao, utOutros}); }
std::string UnidCargaToStr(TUnidCarga v) { return LookupTextByValue<TUnidCarga>(v, {ucContainer, ucULD, ucPallet, ucOutros}, {"1", "2", "3", "4"}); }
TUnidCarga StrToUnidCarga(bool& ok, std::string_view s) { return LookupValueByText<TUnidCarga>(ok, s, {"1", "2", "3", "4"}, {ucContainer, ucULD, ucPallet, ucOutros}); }
// uM3 has the code "00", so a zero code is a real unit and not a missing one.
std::string UnidMedToStr(TUnidMed v) { return LookupTextByValue<TUnidMed>(v, {uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU}, {"00", "01", "02", "03", "04", "05"}); }
TUnidMed StrToUnidMed(bool& ok, std::string_view s) { return LookupValueByText<TUnidMed>(ok, s, {"00", "01", "02", "03", "04", "05"}, {uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU}); }
std::string TipoNavegacaoToStr(TTipoNavegacao v) { return LookupTextByValue<TTipoNavegacao>(v, {tnInterior, tnCabotagem}, {"0", "1"}); }
TTipoNavegacao StrToTipoNavegacao(bool& ok, std::string_view s) { return LookupValueByText<TTipoNavegacao>(ok, s, {"0", "1"}, {tnInterior, tnCabotagem}); }
// The lists run from yes to no: tiSim pairs with "1" and tiNao with "0". Sorting one list without
// the other would invert the flag.
std::string IndicadorToStr(TIndicador v) { return LookupTextByValue<TIndicador>(v, {tiSim, tiNao}, {"1", "0"}); }
TIndicador StrToIndicador(bool& ok, std::string_view s) { return LookupValueByText<TIndicador>(ok, s, {"1", "0"}, {tiSim, tiNao}); }
std::string tpPropToStr(TtpProp v) { return LookupTextByValue<TtpProp>(v, {tpTACAgregado, tpTACIndependente, tpOutros}, {"0", "1", "2"}); }
// Takes one-digit texts, "0" to "2"; "2" gives tpOutros.
TtpProp StrTotpProp(bool& ok, std::string_view s) { return LookupValueByText<TtpProp>(ok, s, {"0", "1", "2"}, {tpTACAgregado, tpTACIndependente, tpOutros}); }

}  // namespace fiscal::dfe
