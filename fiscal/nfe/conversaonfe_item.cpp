// Codes of the item, tax, transport and payment enumerations of the NF-e.
#include "conversaonfe.h"

#include <fiscal/dfe/directtable.h>
#include <fiscal/dfe/lookup.h>

namespace fiscal::nfe {

using dfe::LookupTextByValue;
using dfe::LookupValueByText;

namespace {

// The lists live at namespace scope, so their backing arrays last for the whole run and can be
// handed to a lookup at any time. Values and codes are paired by position, and nothing here checks
// that two partner lists are equally long: an entry added to one needs its partner at the same
// place in the other.
template <class E>
using List = std::initializer_list<E>;
using Codes = std::initializer_list<const char*>;

// dbiPrecoTabelado stands third and so pairs with the third code, "2". dbiNenhum pairs with the
// empty string, which gives a field without content a value of its own.
constexpr List<TpcnDeterminacaoBaseIcms> kModBC = {dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado,
                                                    dbiValorOperacao, dbiNenhum};
constexpr Codes kModBCCod = {"0", "1", "2", "3", ""};
// The order differs from that of kModBC: dbisPauta is sixth and pairs with "5", while dbiPauta
// pairs with "1". The two tables cannot share their codes.
constexpr List<TpcnDeterminacaoBaseIcmsST> kModBCST = {
    dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra,
    dbisMargemValorAgregado, dbisPauta, dbisValordaOperacao, dbisNaoInformado};
constexpr Codes kModBCSTCod = {"0", "1", "2", "3", "4", "5", "6", ""};
constexpr List<TpcnMotivoDesoneracaoICMS> kMotDes = {
    mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora,
    mdiDiplomaticoConsular, mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos,
    mdiOutros, mdiDeficienteCondutor, mdiDeficienteNaoCondutor, mdiOrgaoFomento,
    mdiOlimpiadaRio2016, mdiSolicitadoFisco, mdiNaoInformado};
// The codes run from "1" to "12" and then jump to "16" and "90", so a code cannot be worked out
// from a position. mdiOlimpiadaRio2016 is the thirteenth entry and pairs with "16".
constexpr Codes kMotDesCod = {"1", "2", "3", "4", "5", "6", "7", "8",
                              "9", "10", "11", "12", "16", "90", ""};
// The entries are not in numeric order: 00, 49, 50 and 99 come before 01. Sorting this list
// without sorting kCstIpiCod in the same way would shift the pairs.
constexpr List<TpcnCstIpi> kCstIpi = {ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03,
                                      ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55};
constexpr Codes kCstIpiCod = {"00", "49", "50", "99", "01", "02", "03",
                              "04", "05", "51", "52", "53", "54", "55"};
constexpr List<TpcnISSQNcSitTrib> kSitTrib = {ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA,
                                              ISSQNcSitTribSUBSTITUTA, ISSQNcSitTribISENTA};
// These codes are letters, and the empty one comes first here instead of last, matching
// ISSQNcSitTribVazio at the head of kSitTrib.
constexpr Codes kSitTribCod = {"", "N", "R", "S", "I"};
constexpr List<TpcnindISS> kIndISS = {iiExigivel,   iiNaoIncidencia,           iiIsencao,
                                      iiExportacao, iiImunidade,               iiExigSuspDecisaoJudicial,
                                      iiExigSuspProcessoAdm};
// There is no empty code in this list, so an empty text has no entry of its own, unlike in
// kModBCCod or kMotDesCod.
constexpr Codes kIndISSCod = {"1", "2", "3", "4", "5", "6", "7"};
// "0" is paired first, so a code outside the list reads as not summed.
constexpr List<TpcnIndicadorTotal> kIndTot = {itNaoSomaTotalNFe, itSomaTotalNFe};
constexpr Codes kIndTotCod = {"0", "1"};
// PIS and COFINS have enumerations of their own but share kSomaCod, so both lists must keep the
// same order. The third entry of either one, ispPISSTCompoe or iscCOFINSSTCompoe, pairs with "1".
constexpr List<TIndSomaPISST> kSomaPIS = {ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe};
constexpr List<TIndSomaCOFINSST> kSomaCOFINS = {iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe};
// The empty code and "0" are different answers: the first pairs with the Nenhum values, the second
// with the NaoCompoe values. An edit here changes PIS and COFINS together.
constexpr Codes kSomaCod = {"", "0", "1"};
// No list of values goes with these codes. The table helpers get just the enumeration and this
// list, so the order here has to agree with the enumerators themselves.
constexpr Codes kCredPresZFMCod = {"", "0", "1", "2", "3", "4"};
constexpr List<TpcnTipoViaTransp> kVia = {tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal,
                                          tvFerroviaria, tvRodoviaria, tvConduto, tvMeiosProprios,
                                          tvEntradaSaidaFicta, tvCourier, tvEmMaos, tvPorReboque};
constexpr Codes kViaCod = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
constexpr List<TpcnTipoOperacao> kTpOp = {toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros};
// toOutros pairs with "0" although it stands last, so the code is not the position plus one
// throughout.
constexpr Codes kTpOpCod = {"1", "2", "3", "0"};
constexpr List<TpcnIndEscala> kEscala = {ieRelevante, ieNaoRelevante, ieNenhum};
constexpr Codes kEscalaCod = {"S", "N", ""};
// As with kCredPresZFMCod, there is no partner list of values; the empty code holds the first
// place and "1" the second.
constexpr Codes kGuiaCod = {"", "1", "2", "3", "4", "5", "6", "7"};
constexpr List<TpcnModalidadeFrete> kFrete = {mfContaEmitente,    mfContaDestinatario,
                                              mfContaTerceiros,   mfProprioRemetente,
                                              mfProprioDestinatario, mfSemFrete};
// The codes skip from "4" to "9", which belongs to mfSemFrete in the sixth place.
constexpr Codes kFreteCod = {"0", "1", "2", "3", "4", "9"};
constexpr List<TpcnFormaPagamento> kForma = {
    fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao,
    fpValeRefeicao, fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpBoletoBancario,
    fpDepositoBancario, fpPagamentoInstantaneo, fpTransfBancario, fpProgramaFidelidade,
    fpSemPagamento, fpRegimeEspecial, fpOutro, fpPagamentoInstantaneoEstatico,
    fpCreditoEmLojaPorDevolucao, fpFalhaHardware, fpPagamentoPosterior,
    fpPagInstantaneoPIXAutomatico, fpTEFBookTransfer};
// The leading zero is part of the code: "01" is listed, "1" is not. Codes "20" to "24" and "91"
// are not in numeric order here, so a new payment form is best appended at the end of both lists.
constexpr Codes kFormaCod = {"01", "02", "03", "04", "05", "10", "11", "12", "13", "14", "15", "16",
                             "17", "18", "19", "90", "98", "99", "20", "21", "22", "91", "23", "24"};
constexpr List<TpcnBandeiraCartao> kBandeira = {
    bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard,
    bcAura, bcCabal, bcAlelo, bcBanesCard, bcCalCard, bcCredz, bcDiscover, bcGoodCard,
    bcGreenCard, bcHiper, bcJcB, bcMais, bcMaxVan, bcPolicard, bcRedeCompras, bcSodexo,
    bcValeCard, bcVerocheque, bcVR, bcTicket, bcOutros, bcNaoInformado};
// DescricaoBandeira in the DANFE code turns "01" to "27" into an index of its own table of names
// and treats "99" apart. A code added here needs a matching change there, or the receipt shows an
// empty name.
constexpr Codes kBandeiraCod = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10",
                                "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
                                "21", "22", "23", "24", "25", "26", "27", "99", ""};

}  // namespace

// The conversions come in pairs over the same two lists: towards text the values go first and the
// codes second, and the way back swaps them.
std::string DeterminacaoBaseIcmsToStr(TpcnDeterminacaoBaseIcms v) { return LookupTextByValue(v, kModBC, kModBCCod); }
// The ok flag is handed on to the lookup and not tested here, so it is for the caller to check it
// before relying on the returned value.
TpcnDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kModBCCod, kModBC);
}
std::string DeterminacaoBaseIcmsSTToStr(TpcnDeterminacaoBaseIcmsST v) {
  return LookupTextByValue(v, kModBCST, kModBCSTCod);
}
TpcnDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kModBCSTCod, kModBCST);
}
std::string MotivoDesoneracaoICMSToStr(TpcnMotivoDesoneracaoICMS v) {
  return LookupTextByValue(v, kMotDes, kMotDesCod);
}
TpcnMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kMotDesCod, kMotDes);
}
std::string CstIpiToStr(TpcnCstIpi v) { return LookupTextByValue(v, kCstIpi, kCstIpiCod); }
TpcnCstIpi StrToCstIpi(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kCstIpiCod, kCstIpi); }
std::string ISSQNcSitTribToStr(TpcnISSQNcSitTrib v) { return LookupTextByValue(v, kSitTrib, kSitTribCod); }
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kSitTribCod, kSitTrib);
}
std::string indISSToStr(TpcnindISS v) { return LookupTextByValue(v, kIndISS, kIndISSCod); }
TpcnindISS StrToindISS(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kIndISSCod, kIndISS); }
std::string IndicadorTotalToStr(TpcnIndicadorTotal v) { return LookupTextByValue(v, kIndTot, kIndTotCod); }
TpcnIndicadorTotal StrToIndicadorTotal(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kIndTotCod, kIndTot);
}
std::string IndSomaPISSTToStr(TIndSomaPISST v) { return LookupTextByValue(v, kSomaPIS, kSomaCod); }
TIndSomaPISST StrToIndSomaPISST(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kSomaCod, kSomaPIS); }
std::string IndSomaCOFINSSTToStr(TIndSomaCOFINSST v) { return LookupTextByValue(v, kSomaCOFINS, kSomaCod); }
TIndSomaCOFINSST StrToIndSomaCOFINSST(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kSomaCod, kSomaCOFINS);
}
// For a table this short the lists are written in the calls. They appear once per direction, so
// both functions have to be edited together.
std::string indImportToStr(TindImport v) { return LookupTextByValue(v, {iiNacional, iiImportado}, {"0", "1"}); }
TindImport StrToindImport(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"0", "1"}, {iiNacional, iiImportado});
}
// The two codes are "1" and "9", not neighbours, so motOutros is "9" in both directions.
std::string motRedAdRemToStr(TmotRedAdRem v) {
  return LookupTextByValue(v, {motTranspColetivo, motOutros}, {"1", "9"});
}
TmotRedAdRem StrTomotRedAdRem(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"1", "9"}, {motTranspColetivo, motOutros});
}
std::string TpCredPresIBSZFMToStr(TTpCredPresIBSZFM v) { return dfe::detail::TableCode(v, kCredPresZFMCod); }
// This reader has no ok flag. It passes the name of the type to the helper instead, so callers
// cannot handle it like the other readers.
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(std::string_view s) {
  return dfe::detail::TableValue<TTpCredPresIBSZFM>(s, kCredPresZFMCod, "TTpCredPresIBSZFM");
}
std::string TipoViaTranspToStr(TpcnTipoViaTransp v) { return LookupTextByValue(v, kVia, kViaCod); }
TpcnTipoViaTransp StrToTipoViaTransp(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kViaCod, kVia); }
std::string TipoIntermedioToStr(TpcnTipoIntermedio v) {
  return LookupTextByValue(v, {tiContaPropria, tiContaOrdem, tiEncomenda}, {"1", "2", "3"});
}
TpcnTipoIntermedio StrToTipoIntermedio(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"1", "2", "3"}, {tiContaPropria, tiContaOrdem, tiEncomenda});
}
std::string TipoOperacaoToStr(TpcnTipoOperacao v) { return LookupTextByValue(v, kTpOp, kTpOpCod); }
TpcnTipoOperacao StrToTipoOperacao(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kTpOpCod, kTpOp); }
// Although cvInacabado and cvSemiAcabado have similar names, they are different codes, "2" and
// "3"; the reader below repeats the same order.
std::string CondicaoVeiculoToStr(TpcnCondicaoVeiculo v) {
  return LookupTextByValue(v, {cvAcabado, cvInacabado, cvSemiAcabado}, {"1", "2", "3"});
}
TpcnCondicaoVeiculo StrToCondicaoVeiculo(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"1", "2", "3"}, {cvAcabado, cvInacabado, cvSemiAcabado});
}
std::string TipoArmaToStr(TpcnTipoArma v) { return LookupTextByValue(v, {taUsoPermitido, taUsoRestrito}, {"0", "1"}); }
TpcnTipoArma StrToTipoArma(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"0", "1"}, {taUsoPermitido, taUsoRestrito});
}
std::string IndEscalaToStr(TpcnIndEscala v) { return LookupTextByValue(v, kEscala, kEscalaCod); }
TpcnIndEscala StrToIndEscala(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kEscalaCod, kEscala); }
std::string tpGuiaToStr(TtpGuia v) { return dfe::detail::TableCode(v, kGuiaCod); }
// The reader follows the pattern of StrToTpCredPresIBSZFM: the enumeration is named as the
// template argument and again as text.
TtpGuia StrTotpGuia(std::string_view s) { return dfe::detail::TableValue<TtpGuia>(s, kGuiaCod, "TtpGuia"); }
std::string ModalidadeFreteToStr(TpcnModalidadeFrete v) { return LookupTextByValue(v, kFrete, kFreteCod); }
TpcnModalidadeFrete StrToModalidadeFrete(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kFreteCod, kFrete);
}
std::string FormaPagamentoToStr(TpcnFormaPagamento v) { return LookupTextByValue(v, kForma, kFormaCod); }
TpcnFormaPagamento StrToFormaPagamento(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kFormaCod, kForma);
}
std::string BandeiraCartaoToStr(TpcnBandeiraCartao v) { return LookupTextByValue(v, kBandeira, kBandeiraCod); }
TpcnBandeiraCartao StrToBandeiraCartao(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kBandeiraCod, kBandeira);
}

}  // namespace fiscal::nfe
