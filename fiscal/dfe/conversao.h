/*
 * Defines the vocabulary that the request writers and answer readers of this library share:
 * enumerations in place of raw layout codes, and functions that translate at the XML boundary. The
 * order of the enumerators is part of the contract, because conversao.cpp uses the ordinal as a
 * table index. The enumerations are unscoped, so all enumerator names live together in fiscal::dfe
 * and must be unique across them, which explains the prefixes. Some types have only a forward
 * conversion here, while those that are also read have a raising and a Try form.
 */
#pragma once
// DF-e enumerations shared by NF-e, NFC-e and MDF-e, with the direct-table
// conversions to and from their layout codes. A forward conversion returns
// the table entry at the value's ordinal; a reverse one compares exactly
// (case and blanks count) and returns the first equal entry, or raises
// EOrviException ("Valor string inválido para <type>: <text>"); the Try form
// returns false and leaves the output untouched instead.

#include <cstdint>
#include <string>
#include <string_view>

namespace fiscal::dfe {

enum TOrviTipoImpressao : uint8_t { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
// An ordinal is not a code. Casting the digit 1 to this type would give taHomologacao, whereas the
// code "1" means taProducao; go through the conversion functions. taProducao is also what a
// zero-initialised value holds.
enum TOrviTipoAmbiente : uint8_t { taProducao, taHomologacao };
enum TOrviProcessoEmissao : uint8_t {
  peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco,
  peProvedorAssinaturaAutorizacao
};
// Three states, so that "not stated" can be told from a plain no. tieNao is not zero: its ordinal
// is 2 and its code "0", so a test for truth on the raw value would take tieNao for yes.
enum TIndicadorEx : uint8_t { tieNenhum, tieSim, tieNao };
enum TTipoNFe : uint8_t { tnEntrada, tnSaida };
// oeVazio must stay last: moving it to the front would shift the other ten values away from their
// equal digits.
enum TOrigemMercadoria : uint8_t {
  oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil,
  oeNacionalConteudoImportacaoSuperior40, oeNacionalProcessosBasicos,
  oeNacionalConteudoImportacaoInferiorIgual40, oeEstrangeiraImportacaoDiretaSemSimilar,
  oeEstrangeiraAdquiridaBrasilSemSimilar, oeNacionalConteudoImportacaoSuperior70,
  oeReservadoParaUsoFuturo, oeVazio
};
// Ordinals do not follow the numeric codes: cst02 is 21 and cst01 is 25, so comparisons by size or
// ranges over codes are meaningless. The values from cstPart10 to cstRep60, and cstPart20 at the
// end, stand for variants whose written code equals that of an ordinary CST. A new value needs an
// entry at the same index in the written and in the read table.
enum TCSTIcms : uint8_t {
  cstVazio, cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80,
  cst81, cst90, cstICMSOutraUF, cstICMSSN, cstPart10, cstPart90, cstRep41, cstRep60, cst02,
  cst15, cst53, cst61, cst01, cst12, cst13, cst14, cst21, cst72, cst73, cst74, cstPart20
};
// csosnVazio takes ordinal 0, so a zero-initialised field does not pass for a real code; csosn101
// follows at 1.
enum TCSOSNIcms : uint8_t {
  csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400,
  csosn500, csosn900
};
// There is no empty member: a zero-initialised value is pis01 and is written as "01", so a caller
// has to set the field on purpose.
enum TCSTPis : uint8_t {
  pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52,
  pis53, pis54, pis55, pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70,
  pis71, pis72, pis73, pis74, pis75, pis98, pis99
};
// Must match TCSTPis position for position, since both index one table; for example pis49 and
// cof49 are both ordinal 9. They remain separate types, so one cannot be passed for the other
// without a cast.
enum TCSTCofins : uint8_t {
  cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52,
  cof53, cof54, cof55, cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70,
  cof71, cof72, cof73, cof74, cof75, cof98, cof99
};
enum TtpIntegra : uint8_t { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
// Codes are "1", "2" and "9", so the last one follows neither the ordinal nor ordinal plus one.
enum TindIEDest : uint8_t { inContribuinte, inIsento, inNaoContribuinte };
// RTISSNenhum is the last member, not the zero one; a zero-initialised value is
// RTISSMicroempresaMunicipal, written as "1".
enum TRegTribISSQN : uint8_t {
  RTISSMicroempresaMunicipal, RTISSEstimativa, RTISSSociedadeProfissionais, RTISSCooperativa,
  RTISSMEI, RTISSMEEPP, RTISSNenhum
};
// Yes comes first: iiSim is ordinal 0 with code "1" and iiNao is ordinal 1 with code "2". Used as
// a boolean, the raw value would read the wrong way round.
enum TindIncentivo : uint8_t { iiSim, iiNao };
// Some members begin with tcg and others with tc, a prefix that TOrviTipoCampo uses as well, so
// check both lists before adding a name.
enum TtpEnteGov : uint8_t {
  tcgNenhum, tcgUniao, tcgEstados, tcgDistritoFederal, tcgMunicipios, tcConsorcioPublico,
  tcComiteGestorIBS
};
enum TtpOperGov : uint8_t {
  togNenhum, togFornecimento, togRecebimentoPag, togFornecimentoPagRealizado,
  togRecebimentoPagFornecPosterior
};
// Three digits in the names keep these apart from TCSTIcms: cst010 is a different enumerator from
// cst10. Likewise the unset value is cstNenhum because cstVazio is taken.
enum TCSTIBSCBS : uint8_t {
  cstNenhum, cst000, cst010, cst011, cst200, cst220, cst221, cst222, cst400, cst410, cst510,
  cst515, cst550, cst620, cst800, cst810, cst811, cst820, cst830
};
enum TcCredPres : uint8_t {
  cpNenhum, cp01, cp02, cp03, cp04, cp05, cp06, cp07, cp08, cp09, cp10, cp11, cp12, cp13
};
enum TIndAceitacao : uint8_t { iaNaoAceite, iaAceite };

// Declared here, converted elsewhere (field engine, printed documents, pcnconversao.h).
enum TOrviTipoCampo : uint8_t {
  // The kind tells the field engine how to treat a value. The receipt query writes tpAmb as tcStr
  // and nRec as tcEsp, and its answer is read with tcStr, tcInt and tcDatHor.
  tcStr, tcInt, tcInt64, tcDat, tcDatHor, tcEsp, tcDe1, tcDe2, tcDe3, tcDe4, tcDe5, tcDe6,
  tcDe7, tcDe8, tcDe10, tcHor, tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBool, tcStrOrig,
  tcNumStr, tcDatUSA, tcBoolStr, tcDatBol
};
enum TOrviTagAssinatura : uint8_t { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
enum TPosRecibo : uint8_t { prCabecalho, prRodape, prEsquerda };
enum TPosReciboLayout : uint8_t { prlPadrao, prlBarra };
// Shares the te prefix with TOrviTipoEvento; teDPEC here and teEPEC there differ by one letter but
// belong to different types.
enum TOrviTipoEmissao : uint8_t {
  teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine
};
enum TModal : uint8_t { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };
enum TSituacaoDFe : uint8_t { snAutorizado, snDenegado, snCancelado, snEncerrado };
enum TSchemaDFe : uint8_t {
  schresNFe, schresEvento, schprocNFe, schprocEventoNFe, schresCTe, schprocCTe, schprocCTeOS,
  schprocEventoCTe, schresMDFe, schprocMDFe, schprocEventoMDFe, schresBPe, schprocBPe,
  schprocEventoBPe, schprocGTVe, schprocCTeSimp
};
// teNaoMapeado is the zero value, so a zero-initialised event type counts as unmapped.
// Near-identical names are separate values, among them teMDFeAutorizado and teMDFeAutorizado2, or
// teLiberacaoPrazoCanc and teLiberacaoPrazoCancelado, so pick by the exact name.
enum TOrviTipoEvento : uint8_t {
  teNaoMapeado, teCCe, teCancelamento, teManifDestConfirmacao, teManifDestCiencia,
  teManifDestDesconhecimento, teManifDestOperNaoRealizada, teEncerramento, teEPEC,
  teInclusaoCondutor, teMultiModal, teRegistroPassagem, teRegistroPassagemBRId, teEPECNFe,
  teRegistroCTe, teRegistroPassagemNFeCancelado, teRegistroPassagemNFeRFID, teCTeCancelado,
  teMDFeCancelado, teVistoriaSuframa, tePedProrrog1, tePedProrrog2, teCanPedProrrog1,
  teCanPedProrrog2, teEventoFiscoPP1, teEventoFiscoPP2, teEventoFiscoCPP1, teEventoFiscoCPP2,
  teRegistroPassagemNFe, teConfInternalizacao, teCTeAutorizado, teMDFeAutorizado,
  tePrestDesacordo, teGTV, teMDFeAutorizado2, teNaoEmbarque, teMDFeCancelado2,
  teMDFeAutorizadoComCTe, teRegPasNfeProMDFe, teRegPasNfeProMDFeCte, teRegPasAutMDFeComCte,
  teCancelamentoMDFeAutComCTe, teAverbacaoExportacao, teAutCteComplementar,
  teCancCteComplementar, teCTeSubstituicao, teCTeAnulacao, teLiberacaoEPEC, teLiberacaoPrazoCanc,
  teAutorizadoRedespacho, teautorizadoRedespIntermed, teAutorizadoSubcontratacao,
  teautorizadoServMultimodal, teCancSubst, teAlteracaoPoltrona, teComprEntrega,
  teCancComprEntrega, teInclusaoDFe, teAutorizadoSubstituicao, teAutorizadoAjuste,
  teLiberacaoPrazoCancelado, tePagamentoOperacao, teExcessoBagagem, teEncerramentoFisco,
  teComprEntregaNFe, teCancComprEntregaNFe, teAtorInteressadoNFe, teComprEntregaCTe,
  teCancComprEntregaCTe, teConfirmaServMDFe, teAlteracaoPagtoServMDFe, teCancPrestDesacordo,
  teInsucessoEntregaCTe, teCancInsucessoEntregaCTe, teInsucessoEntregaNFe,
  teCancInsucessoEntregaNFe, teConcFinanceira, teCancConcFinanceira, teRegistroPassagemMDFe,
  teCancGenerico, tePagIntegLibCredPresAdq, teImporALCZFM,
  tePerecPerdaRouboFurtoTranspContratFornec, teFornecNaoRealizPagAntec, teSolicApropCredPres,
  teDestItemConsPessoal, tePerecPerdaRouboFurtoTranspContratAqu,
  teAceiteDebitoApuracaoNotaCredito, teImobilizacaoItem, teSolicApropCredCombustivel,
  teSolicApropCredBensServicos, teManifPedTransfCredIBSSucessao, teManifPedTransfCredCBSSucessao,
  teAtualizacaoDataPrevisaoEntrega, teVinculoPgto, teCancVinculoPgto
};

std::string TipoImpressaoToCodigo(TOrviTipoImpressao v);

std::string TipoAmbienteToCodigo(TOrviTipoAmbiente v);
// The status answer uses this raising form, so a bad code fails the whole reading.
TOrviTipoAmbiente CodigoToTipoAmbiente(std::string_view s);
// Preset the output with the fallback before the call, as the receipt answer does with taProducao.
bool TryCodigoToTipoAmbiente(std::string_view s, TOrviTipoAmbiente& out);

std::string ProcessoEmissaoToCodigo(TOrviProcessoEmissao v);
std::string IndicadorExToCodigo(TIndicadorEx v);
std::string TipoNFeToCodigo(TTipoNFe v);

std::string OrigemMercadoriaToCodigo(TOrigemMercadoria v);
TOrigemMercadoria CodigoToOrigemMercadoria(std::string_view s);
bool TryCodigoToOrigemMercadoria(std::string_view s, TOrigemMercadoria& out);

// Written codes; the partition, repass and other-state values share the code
// of the ordinary CST (the ICMS group tells them apart).
std::string CSTICMSToCodigo(TCSTIcms v);
// Reads the suffixed texts ("10part", "41rep", "91") for those values.
TCSTIcms CodigoToCSTICMS(std::string_view s);
// A plain "10" gives cst10, not cstPart10; to obtain a partition value the caller has to add the
// suffix from what it knows of the group being read.
bool TryCodigoToCSTICMS(std::string_view s, TCSTIcms& out);

std::string CSOSNToCodigo(TCSOSNIcms v);
TCSOSNIcms CodigoToCSOSN(std::string_view s);
bool TryCodigoToCSOSN(std::string_view s, TCSOSNIcms& out);
// Code of the ICMSSN group that carries the CSOSN ("102" for 102, 103, 300, 400).
std::string CSOSNToGrupoSN(TCSOSNIcms v);

std::string CSTPISToCodigo(TCSTPis v);
TCSTPis CodigoToCSTPIS(std::string_view s);
bool TryCodigoToCSTPIS(std::string_view s, TCSTPis& out);

std::string CSTCOFINSToCodigo(TCSTCofins v);
TCSTCofins CodigoToCSTCOFINS(std::string_view s);
bool TryCodigoToCSTCOFINS(std::string_view s, TCSTCofins& out);

std::string tpIntegraToCodigo(TtpIntegra v);
std::string indIEDestToCodigo(TindIEDest v);
std::string RegTribISSQNToCodigo(TRegTribISSQN v);
std::string indIncentivoToCodigo(TindIncentivo v);

std::string tpEnteGovToCodigo(TtpEnteGov v);
TtpEnteGov CodigoTotpEnteGov(std::string_view s);
bool TryCodigoTotpEnteGov(std::string_view s, TtpEnteGov& out);

std::string tpOperGovToCodigo(TtpOperGov v);
TtpOperGov CodigoTotpOperGov(std::string_view s);
bool TryCodigoTotpOperGov(std::string_view s, TtpOperGov& out);

std::string CSTIBSCBSToCodigo(TCSTIBSCBS v);
TCSTIBSCBS CodigoToCSTIBSCBS(std::string_view s);
bool TryCodigoToCSTIBSCBS(std::string_view s, TCSTIBSCBS& out);

std::string cCredPresToCodigo(TcCredPres v);
TcCredPres CodigoTocCredPres(std::string_view s);
bool TryCodigoTocCredPres(std::string_view s, TcCredPres& out);

std::string IndAceitacaoToCodigo(TIndAceitacao v);
TIndAceitacao CodigoToIndAceitacao(std::string_view s);
bool TryCodigoToIndAceitacao(std::string_view s, TIndAceitacao& out);

}  // namespace fiscal::dfe
