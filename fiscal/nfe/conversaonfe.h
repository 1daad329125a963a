/*
 * Gives the document model typed values in place of layout codes, and the functions that cross
 * between the two. Text read from a document passes through a StrTo function into an enumeration,
 * and the matching ToStr gives the code back for writing. An ordinal is not a code, so values must
 * cross through these functions and not by a cast. The enumerations are unscoped and share one
 * namespace, which is why their names carry prefixes. Their uint8_t base also lets a value outside
 * the named ones, such as 255, be held.
 */
#pragma once
// NF-e enumerations of the document, its items, taxes, transport and payment,
// with their layout codes. Paired-list pairs (…ToStr / StrTo…(ok, text)):
// forward gives the empty text for an unlisted value; reverse ignores case,
// the last matching pair wins, and a miss sets ok false and returns the value
// the layout table names. Pairs marked "direct" compare exactly and raise
// EOrviException "Valor string inválido para <type>: <text>".

#include <fiscal/dfe/conversao.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace fiscal::nfe {

using namespace fiscal::dfe;

// --- document as a whole ---
enum TpcnModeloDF : uint8_t { moNFe, moNFCe };
// Listed from oldest to newest layout, so the values can be compared by order.
enum TpcnVersaoDF : uint8_t { ve200, ve300, ve310, ve400 };
// Codes run one above the ordinals: fnNormal is 0 here and "1" in the document.
enum TpcnFinalidadeNFe : uint8_t { fnNormal, fnComplementar, fnAjuste, fnDevolucao, fnCredito, fnDebito };
// ipNenhum stands for the empty code. The direct pair IndPagToStr and StrToIndPag relies on this
// order, so a new value must take the same position in the code table.
enum TpcnIndicadorPagamento : uint8_t { ipVista, ipPrazo, ipOutras, ipNenhum };
enum TpcnDestinoOperacao : uint8_t { doInterna, doInterestadual, doExterior };
enum TpcnConsumidorFinal : uint8_t { cfNao, cfConsumidorFinal };
// Ordinals match the codes up to 5, but pcOutros has ordinal 6 and code "9".
enum TpcnPresencaComprador : uint8_t {
  pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio,
  pcPresencialForaEstabelecimento, pcOutros
};
// The first value has the empty code, which puts the others one above their codes:
// iiOperacaoSemIntermediador is 1 here and "0" in the document.
enum TindIntermed : uint8_t { iiSemOperacao, iiOperacaoSemIntermediador, iiOperacaoComIntermediador };
// Ordinal 0 is crtSimplesNacional, a real regime, so a zeroed field does not mean that none was
// given.
enum TpcnCRT : uint8_t { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
enum TpcnECFModRef : uint8_t { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
// ipOutros has ordinal 5 but code "9". Its name differs by one letter from ipOutras of the payment
// indicator, which has another meaning.
enum TpcnIndicadorProcesso : uint8_t { ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipCONFAZ, ipOutros };
// The codes behind these values have gaps ("08", "10", "12", "14", "15"), so they cannot be worked
// out from the ordinal.
enum TtpAto : uint8_t {
  taNenhum, taTermoAcordo, taRegimeEspecial, taAutorizacaoEspecifica, taAjusteSNIEF, taConvenioICMS
};
// Converted by position: the ordinal selects the code, as in tdAnulacao, 2, giving "02". Inserting
// or reordering values shifts the codes after them unless the table changes too.
enum TtpNFDebito : uint8_t {
  tdNenhum, tdTransferenciaCreditoCooperativa, tdAnulacao, tdDebitosNaoProcessadas, tdMultaJuros,
  tdTransferenciaCreditoSucessao, tdPagamentoAntecipado, tdPerdaEmEstoque, tdDesenquadramentodoSN
};
// Also converted by position: tcRetorno, 3, gives "03".
enum TtpNFCredito : uint8_t {
  tcNenhum, tcMultaJuros, tcApropriacaoCreditoPresumido, tcRetorno, tcReducaoValores,
  tcTransferenciaCreditoSucessao, tcRetornoRecusaParcial
};
enum TpcnVersaoQrCode : uint8_t { veqr000, veqr100, veqr200, veqr300 };
enum TForcarGeracaoTag : uint8_t { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };

std::string ModeloDFToStr(TpcnModeloDF v);
TpcnModeloDF StrToModeloDF(bool& ok, std::string_view s);
// "NFCe" for moNFCe, "NFe" for every other value.
std::string ModeloDFToPrefixo(TpcnModeloDF v);

std::string VersaoDFToStr(TpcnVersaoDF v);
// Returns 0 for a value outside the four named versions.
double VersaoDFToDbl(TpcnVersaoDF v);
// Classifies the number: below 3.00 ve200, below 3.10 ve300, below 4.00 ve310, else ve400.
TpcnVersaoDF DblToVersaoDF(bool& ok, double d);

std::string FinalidadeNFeToStr(TpcnFinalidadeNFe v);
TpcnFinalidadeNFe StrToFinalidadeNFe(bool& ok, std::string_view s);

std::string IndicadorPagamentoToStr(TpcnIndicadorPagamento v);
TpcnIndicadorPagamento StrToIndicadorPagamento(bool& ok, std::string_view s);
// Shares its codes with IndicadorPagamentoToStr. The pairs differ in how reading fails:
// StrToIndPag raises where StrToIndicadorPagamento reports through ok.
std::string IndPagToStr(TpcnIndicadorPagamento v);             // direct
TpcnIndicadorPagamento StrToIndPag(std::string_view s);        // direct, raises

std::string DestinoOperacaoToStr(TpcnDestinoOperacao v);
TpcnDestinoOperacao StrToDestinoOperacao(bool& ok, std::string_view s);
std::string ConsumidorFinalToStr(TpcnConsumidorFinal v);
TpcnConsumidorFinal StrToConsumidorFinal(bool& ok, std::string_view s);
std::string PresencaCompradorToStr(TpcnPresencaComprador v);
TpcnPresencaComprador StrToPresencaComprador(bool& ok, std::string_view s);
std::string indIntermedToStr(TindIntermed v);
TindIntermed StrToindIntermed(bool& ok, std::string_view s);
// The empty text also reads as crtRegimeNormal, which is written "3".
std::string CRTToStr(TpcnCRT v);
// Reading is not fully reversible: an empty text becomes crtRegimeNormal and is then written as
// "3".
TpcnCRT StrToCRT(bool& ok, std::string_view s);
std::string ECFModRefToStr(TpcnECFModRef v);
TpcnECFModRef StrToECFModRef(bool& ok, std::string_view s);
std::string IndicadorProcessoToStr(TpcnIndicadorProcesso v);
TpcnIndicadorProcesso StrToIndicadorProcesso(bool& ok, std::string_view s);
std::string tpAtoToStr(TtpAto v);
TtpAto StrTotpAto(bool& ok, std::string_view s);
std::string tpNFDebitoToStr(TtpNFDebito v);      // direct
// The empty text is a valid code here and reads as tdNenhum, so a missing element does not raise.
TtpNFDebito StrTotpNFDebito(std::string_view s);  // direct, raises
std::string tpNFCreditoToStr(TtpNFCredito v);      // direct
TtpNFCredito StrTotpNFCredito(std::string_view s);  // direct, raises
std::string VersaoQrCodeToStr(TpcnVersaoQrCode v);
// 0 is the result for veqr000 and for an unlisted value alike, so it cannot be used to detect an
// error.
double VersaoQrCodeToDbl(TpcnVersaoQrCode v);

// --- items, taxes, transport and payment ---
enum TpcnDeterminacaoBaseIcms : uint8_t { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum };
// Ordinal 0 is a real method, so absence needs the separate marker dbisNaoInformado declared
// below.
enum TpcnDeterminacaoBaseIcmsST : uint8_t {
  dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra,
  dbisMargemValorAgregado, dbisPauta, dbisValordaOperacao
};
enum TpcnMotivoDesoneracaoICMS : uint8_t {
  mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora,
  mdiDiplomaticoConsular, mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros,
  mdiDeficienteCondutor, mdiDeficienteNaoCondutor, mdiOrgaoFomento, mdiOlimpiadaRio2016,
  mdiSolicitadoFisco
};
// Not in numeric order: ipi00, ipi49, ipi50 and ipi99 come first, and ipi01 has ordinal 4.
// Comparing with < or casting to a number does not follow the CST.
enum TpcnCstIpi : uint8_t {
  ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55
};
enum TpcnISSQNcSitTrib : uint8_t {
  ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA,
  ISSQNcSitTribISENTA
};
enum TpcnindISS : uint8_t {
  iiExigivel, iiNaoIncidencia, iiIsencao, iiExportacao, iiImunidade, iiExigSuspDecisaoJudicial,
  iiExigSuspProcessoAdm
};
// Yes comes first, so iirSim is 0 and iirNao is 1. Testing the value as a boolean gives the
// opposite answer; compare by name.
enum TpcnindISSRet : uint8_t { iirSim, iirNao };
// Here too the affirmative value is 0: an item with a zeroed indicator counts towards the total.
enum TpcnIndicadorTotal : uint8_t { itSomaTotalNFe, itNaoSomaTotalNFe };
enum TIndSomaPISST : uint8_t { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
enum TIndSomaCOFINSST : uint8_t { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
enum TindImport : uint8_t { iiNacional, iiImportado };
enum TmotRedAdRem : uint8_t { motTranspColetivo, motOutros };
// Converted by position, so the order must stay in step with the code table.
enum TTpCredPresIBSZFM : uint8_t {
  tcpNenhum, tcpSemCredito, tcpBensConsumoFinal, tcpBensCapital, tcpBensIntermediarios,
  tcpBensInformaticaOutros
};
enum TpcnTipoViaTransp : uint8_t {
  tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal, tvFerroviaria, tvRodoviaria, tvConduto,
  tvMeiosProprios, tvEntradaSaidaFicta, tvCourier, tvEmMaos, tvPorReboque
};
enum TpcnTipoIntermedio : uint8_t { tiContaPropria, tiContaOrdem, tiEncomenda };
enum TpcnTipoOperacao : uint8_t { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
enum TpcnCondicaoVeiculo : uint8_t { cvAcabado, cvInacabado, cvSemiAcabado };
enum TpcnTipoArma : uint8_t { taUsoPermitido, taUsoRestrito };
// The "none" value is last here, not first as in TtpGuia, so a zeroed field means ieRelevante.
enum TpcnIndEscala : uint8_t { ieRelevante, ieNaoRelevante, ieNenhum };
enum TtpGuia : uint8_t { tpgNenhum, tpgGTA, tpgTTA, tpgDTA, tpgATV, tpgPTV, tpgGTV, tpgGuiaFlorestal };
enum TpcnModalidadeFrete : uint8_t {
  mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfProprioRemetente,
  mfProprioDestinatario, mfSemFrete
};
// fpOutro is not the last value: it has ordinal 17 and six more follow. A range that ends at
// fpOutro misses them.
enum TpcnFormaPagamento : uint8_t {
  fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao,
  fpValeRefeicao, fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpBoletoBancario,
  fpDepositoBancario, fpPagamentoInstantaneo, fpTransfBancario, fpProgramaFidelidade,
  fpSemPagamento, fpRegimeEspecial, fpOutro, fpPagamentoInstantaneoEstatico,
  fpCreditoEmLojaPorDevolucao, fpFalhaHardware, fpPagamentoPosterior,
  fpPagInstantaneoPIXAutomatico, fpTEFBookTransfer
};
// bcOutros is a stated brand outside the list, which differs from bcNaoInformado, where no brand
// was given.
enum TpcnBandeiraCartao : uint8_t {
  bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard, bcAura,
  bcCabal, bcAlelo, bcBanesCard, bcCalCard, bcCredz, bcDiscover, bcGoodCard, bcGreenCard,
  bcHiper, bcJcB, bcMais, bcMaxVan, bcPolicard, bcRedeCompras, bcSodexo, bcValeCard,
  bcVerocheque, bcVR, bcTicket, bcOutros
};

// The "not informed" marker of these three types: ordinal 255, paired with
// the empty code (it is not the next ordinal after the named values).
inline constexpr auto dbisNaoInformado = static_cast<TpcnDeterminacaoBaseIcmsST>(255);
// Any array or loop indexed by the ordinal must treat this value apart, since 255 lies far beyond
// mdiSolicitadoFisco, 13.
inline constexpr auto mdiNaoInformado = static_cast<TpcnMotivoDesoneracaoICMS>(255);
inline constexpr auto bcNaoInformado = static_cast<TpcnBandeiraCartao>(255);

std::string DeterminacaoBaseIcmsToStr(TpcnDeterminacaoBaseIcms v);
TpcnDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool& ok, std::string_view s);
std::string DeterminacaoBaseIcmsSTToStr(TpcnDeterminacaoBaseIcmsST v);
TpcnDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool& ok, std::string_view s);
std::string MotivoDesoneracaoICMSToStr(TpcnMotivoDesoneracaoICMS v);
TpcnMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool& ok, std::string_view s);
std::string CstIpiToStr(TpcnCstIpi v);
TpcnCstIpi StrToCstIpi(bool& ok, std::string_view s);
std::string ISSQNcSitTribToStr(TpcnISSQNcSitTrib v);
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, std::string_view s);
std::string indISSToStr(TpcnindISS v);
TpcnindISS StrToindISS(bool& ok, std::string_view s);
std::string IndicadorTotalToStr(TpcnIndicadorTotal v);
TpcnIndicadorTotal StrToIndicadorTotal(bool& ok, std::string_view s);
std::string IndSomaPISSTToStr(TIndSomaPISST v);
TIndSomaPISST StrToIndSomaPISST(bool& ok, std::string_view s);
std::string IndSomaCOFINSSTToStr(TIndSomaCOFINSST v);
TIndSomaCOFINSST StrToIndSomaCOFINSST(bool& ok, std::string_view s);
std::string indImportToStr(TindImport v);
TindImport StrToindImport(bool& ok, std::string_view s);
std::string motRedAdRemToStr(TmotRedAdRem v);
TmotRedAdRem StrTomotRedAdRem(bool& ok, std::string_view s);
std::string TpCredPresIBSZFMToStr(TTpCredPresIBSZFM v);      // direct
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(std::string_view s);  // direct, raises
std::string TipoViaTranspToStr(TpcnTipoViaTransp v);
TpcnTipoViaTransp StrToTipoViaTransp(bool& ok, std::string_view s);
std::string TipoIntermedioToStr(TpcnTipoIntermedio v);
TpcnTipoIntermedio StrToTipoIntermedio(bool& ok, std::string_view s);
std::string TipoOperacaoToStr(TpcnTipoOperacao v);
TpcnTipoOperacao StrToTipoOperacao(bool& ok, std::string_view s);
std::string CondicaoVeiculoToStr(TpcnCondicaoVeiculo v);
TpcnCondicaoVeiculo StrToCondicaoVeiculo(bool& ok, std::string_view s);
std::string TipoArmaToStr(TpcnTipoArma v);
TpcnTipoArma StrToTipoArma(bool& ok, std::string_view s);
std::string IndEscalaToStr(TpcnIndEscala v);
TpcnIndEscala StrToIndEscala(bool& ok, std::string_view s);
std::string tpGuiaToStr(TtpGuia v);       // direct
// Unlike the ok pairs around it, this has no failure flag, so callers that read outside text must
// be ready for the exception.
TtpGuia StrTotpGuia(std::string_view s);  // direct, raises
std::string ModalidadeFreteToStr(TpcnModalidadeFrete v);
TpcnModalidadeFrete StrToModalidadeFrete(bool& ok, std::string_view s);
std::string FormaPagamentoToStr(TpcnFormaPagamento v);
TpcnFormaPagamento StrToFormaPagamento(bool& ok, std::string_view s);
std::string BandeiraCartaoToStr(TpcnBandeiraCartao v);
TpcnBandeiraCartao StrToBandeiraCartao(bool& ok, std::string_view s);

}  // namespace fiscal::nfe
