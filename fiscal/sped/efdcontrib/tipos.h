/*
 * Defines the closed sets of values that EFD Contribuições records carry, and declares the
 * functions that turn them into file text. Every set is a scoped enumeration without explicit
 * values, so a member's number is its place in the list, counted from 0. That number is not the
 * published code, which comes from the Contrib...ToStr functions. For PIS and COFINS two readers
 * go the other way, from text to member. Inserting or moving a member renumbers those behind it
 * and affects whatever relies on Ord.
 */
#pragma once
// Enumerations of the EFD Contribuições registers and their conversions to the codes
// of the published layout (layouts 001 to 006).
#include <string>
#include <string_view>

#include "fiscal/sped/sped.h"

namespace fiscal::sped::efdcontrib {

using fiscal::sped::TOrviIndMov;

// Scoped enumerations do not convert to int by themselves, so comparing or printing a position
// goes through here. The result is the place in the declaration, not a meaning:
// Ord(TOrviIndNrParc::inr6Meses) is 4, because four members stand before it.
template <class E>
constexpr int Ord(E e) {
  return static_cast<int>(e);
}

// Members run from the lowest suffix to the highest, numbered 0 to 6, so comparing ordinals
// compares layout ages. There are seven members for layouts 001 to 006, so the ordinal plus one
// cannot serve as the layout number; use ContribCodVerToStr.
enum class TOrviVersaoLeiauteSPEDContribuicoes {
  vlVersao100, vlVersao101, vlVersao200, vlVersao201, vlVersao202, vlVersao310, vlVersao320
};
enum class TOrviTipoEscrit { tpEscrOriginal, tpEscrRetificadora };
// The "none" member comes last, at 5. A value-initialised field therefore reads as indSitAbertura,
// not as indNenhum, and has to be set explicitly when there is no special situation.
enum class TOrviIndSitEsp { indSitAbertura, indSitCisao, indSitFusao, indSitIncorporacao, indSitEncerramento, indNenhum };
// The SCP variants of the first two members sit three places further on: 0 becomes 3 and 1 becomes
// 4. indNatPJNenhum closes the list at 6, so zero means a general company rather than no
// information.
enum class TOrviIndNatPJ {
  indNatPJSocEmpresariaGeral, indNatPJSocCooperativa, indNatPJEntExclusivaFolhaSal, indNatPJSocEmpresariaGeralSCP,
  indNatPJSocCooperativaSCP, indNatPJSocContaParticante, indNatPJNenhum
};
enum class TOrviIndAtiv {
  indAtivIndustrial, indAtivPrestadorServico, indAtivComercio, indAtivoFincanceira, indAtivoImobiliaria, indAtivoOutros
};
enum class TOrviCodIncTrib { codEscrOpIncNaoCumulativo, codEscrOpIncCumulativo, codEscrOpIncAmbos };
enum class TOrviIndAproCred { indMetodoApropriacaoDireta, indMetodoDeRateioProporcional };
enum class TOrviCodTipoCont { codIndTipoConExclAliqBasica, codIndTipoAliqEspecificas };
enum class TOrviIndRegCum { codRegimeCaixa, codRegimeCompetEscritConsolidada, codRegimeCompetEscritDetalhada };
// Twelve members, 0 to 11. The catch-all tiOutras is at 11 by position only, so a code for it has
// to come from a table and not from the number.
enum class TOrviTipoItem {
  tiMercadoriaRevenda, tiMateriaPrima, tiEmbalagem, tiProdutoProcesso, tiProdutoAcabado, tiSubproduto,
  tiProdutoIntermediario, tiMaterialConsumo, tiAtivoImobilizado, tiServicos, tiOutrosInsumos, tiOutras
};
enum class TOrviIndOper { itoContratado, itoPrestado };
enum class TOrviIndEmit { iedfProprio, iedfTerceiro };
// tpNenhum (3) means no indicator at all and differs from tpSemPagamento (2), which is itself a
// payment condition.
enum class TOrviIndPgto { tpVista, tpPrazo, tpSemPagamento, tpNenhum };
// Here the empty member comes first, unlike in most neighbouring lists, so a value-initialised
// field already means "no credit base". The real natures occupy 1 to 18.
enum class TOrviNatBcCred {
  bccVazio, bccAqBensRevenda, bccAqBensUtiComoInsumo, bccAqServUtiComoInsumo, bccEnergiaEletricaTermica,
  bccAluguelPredios, bccAluguelMaqEquipamentos, bccArmazenagemMercadoria, bccConArrendamentoMercantil,
  bccMaqCredDepreciacao, bccMaqCredAquisicao, bccAmortizacaoDepreciacaoImoveis, bccDevolucaoSujeita,
  bccOutrasOpeComDirCredito, bccAtTransporteSubcontratacao, bccAtImobCustoIncorrido, bccAtImobCustoOrcado,
  bccAtPresServ, bccEstoqueAberturaBens
};
// opcVazio is last, at 2. A field left at zero states domestic origin, so an empty origin must be
// assigned on purpose.
enum class TOrviIndOrigCred { opcMercadoInterno, opcImportacao, opcVazio };
enum class TOrviIdentBemImob {
  iocEdificacoesBenfeitorias, iocInstalacoes, iocMaquinas, iocEquipamentos, iocVeiculos, iocOutros
};
enum class TOrviIndUtilBemImob { ubiProducaoBensDestinadosVenda, ubiPrestacaoServicos, ubiLocacaoTerceiros, ubiOutros };
// The order does not follow the number of months: 6 months (4) comes after 48 months (3).
// Comparing ordinals says nothing about which term is longer.
enum class TOrviIndNrParc { inrIntegral, inr12Meses, inr24Meses, inr48Meses, inr6Meses, inrOutra };
enum class TOrviIndTipoOper { tpEntradaAquisicao, tpSaidaPrestacao };
enum class TOrviEmitente { edEmissaoPropria, edTerceiros };
// The two "próprio" members repeat the first two three places later: issuer 0 and 3, recipient 1
// and 4. tfSemCobrancaFrete (5) states that no freight is charged, while tfNenhum (6) stands for
// no indicator.
enum class TOrviIndFrt {
  tfPorContaEmitente, tfPorContaDestinatario, tfPorContaTerceiros, tfProprioPorContaEmitente,
  tfProprioPorContaDestinatario, tfSemCobrancaFrete, tfNenhum
};
// opNenhum is at 3, after the catch-all opOutros, so zero already names the federal courts.
enum class TOrviOrigemProcesso { opJusticaFederal, opSecexRFB, opOutros, opNenhum };
enum class TOrviDoctoImporta { diImportacao, diSimplificadaImport };
// Yes is 0 and no is 1, so a cast to or from bool would invert the meaning. Compare with the
// members by name.
enum class TOrviIndMovFisica { mfSim, mfNao };
// Zero is the monthly period; a record without an IPI period needs iaVazio, at 2.
enum class TOrviApuracaoIPI { iaMensal, iaDecendial, iaVazio };
// Three situations have an "Ext" twin directly behind them: regular 0 and 1, cancelled 2 and 3,
// complementary 6 and 7. Denied (4), voided (5) and special (8) have none, so adding one to a
// member gives a twin in those three cases only.
enum class TOrviCodSit {
  sdfRegular, sdfExtRegular, sdfCancelado, sdfExtCancelado, sdfDenegado, sdfInutilizado, sdfComplementar,
  sdfExtComplementar, sdfEspecial
};
// A shorter list than TOrviCodSit, with its own converter. The ordinals do not correspond:
// cancelled is 1 here and 2 there, so a cast between the two types would change the situation.
enum class TOrviCodSitF { csffRegular, csfCancelado, csfOutros };
enum class TOrviNaturezaFrtContratado {
  nfcVendaOnusEstVendedor, nfcVendaOnusAdquirente, nfcCompraGeraCred, nfcCompraNaoGeraCred, nfcTransfAcabadosPJ,
  nfcTransfNaoAcabadosPJ, nfcOutras
};
enum class TOrviNaturezaConta { ncgAtivo, ncgPassivo, ncgLiquido, ncgResultado, ncgCompensacao, ncgOutras };

// 122 members: none, eleven per origin 0 to 8, ten of the Simples Nacional, twelve of
// the single-phase fuels (ContribCstIcmsToStr gives their codes).
enum class TOrviCstIcms : int {
  // Zero is "none". For the eleven members of each origin the ordinal is 11 times the origin plus
  // the place within the group, counted from 1. Exempt (isenta) is fifth, so it is 5 for origin 0
  // and 16 for origin 1.
  sticmsNenhum,
  sticmsTributadaIntegralmente, sticmsTributadaComCobracaPorST, sticmsComReducao, sticmsIsentaComCobracaPorST,
  sticmsIsenta, sticmsNaoTributada, sticmsSuspensao, sticmsDiferimento, sticmsCobradoAnteriormentePorST,
  sticmsComReducaoPorST, sticmsOutros,
  sticmsEstrangeiraImportacaoDiretaTributadaIntegralmente, sticmsEstrangeiraImportacaoDiretaTributadaComCobracaPorST,
  sticmsEstrangeiraImportacaoDiretaComReducao, sticmsEstrangeiraImportacaoDiretaIsentaComCobracaPorST,
  sticmsEstrangeiraImportacaoDiretaIsenta, sticmsEstrangeiraImportacaoDiretaNaoTributada,
  sticmsEstrangeiraImportacaoDiretaSuspensao, sticmsEstrangeiraImportacaoDiretaDiferimento,
  sticmsEstrangeiraImportacaoDiretaCobradoAnteriormentePorST, sticmsEstrangeiraImportacaoDiretaComReducaoPorST,
  sticmsEstrangeiraImportacaoDiretaOutros,
  sticmsEstrangeiraAdqMercIntTributadaIntegralmente, sticmsEstrangeiraAdqMercIntTributadaComCobracaPorST,
  sticmsEstrangeiraAdqMercIntComReducao, sticmsEstrangeiraAdqMercIntIsentaComCobracaPorST,
  sticmsEstrangeiraAdqMercIntIsenta, sticmsEstrangeiraAdqMercIntNaoTributada, sticmsEstrangeiraAdqMercIntSuspensao,
  sticmsEstrangeiraAdqMercIntDiferimento, sticmsEstrangeiraAdqMercIntCobradoAnteriormentePorST,
  sticmsEstrangeiraAdqMercIntComReducaoPorST, sticmsEstrangeiraAdqMercIntOutros,
  // From origin 3 on the names carry the digits themselves: origin first, then the two-digit
  // situation. The order within a group stays that of the named origins, so csticms541 is sixth in
  // group 5 and has ordinal 11 * 5 + 6 = 61.
  csticms300, csticms310, csticms320, csticms330, csticms340, csticms341, csticms350, csticms351, csticms360,
  csticms370, csticms390,
  csticms400, csticms410, csticms420, csticms430, csticms440, csticms441, csticms450, csticms451, csticms460,
  csticms470, csticms490,
  csticms500, csticms510, csticms520, csticms530, csticms540, csticms541, csticms550, csticms551, csticms560,
  csticms570, csticms590,
  csticms600, csticms610, csticms620, csticms630, csticms640, csticms641, csticms650, csticms651, csticms660,
  csticms670, csticms690,
  csticms700, csticms710, csticms720, csticms730, csticms740, csticms741, csticms750, csticms751, csticms760,
  csticms770, csticms790,
  csticms800, csticms810, csticms820, csticms830, csticms840, csticms841, csticms850, csticms851, csticms860,
  csticms870, csticms890,
  // The eleven-per-origin arithmetic ends at 99. The Simples Nacional members take 100 to 109 and
  // form one group that is not repeated by origin.
  sticmsSimplesNacionalTributadaComPermissaoCredito, sticmsSimplesNacionalTributadaSemPermissaoCredito,
  sticmsSimplesNacionalIsencaoPorFaixaReceitaBruta, sticmsSimplesNacionalTributadaComPermissaoCreditoComST,
  sticmsSimplesNacionalTributadaSemPermissaoCreditoComST, sticmsSimplesNacionalIsencaoPorFaixaReceitaBrutaComST,
  sticmsSimplesNacionalImune, sticmsSimplesNacionalNaoTributada, sticmsSimplesNacionalCobradoAnteriormentePorST,
  sticmsSimplesNacionalOutros,
  // The same four fuel cases appear under three prefixes: without prefix at 110 to 113, direct
  // import at 114 to 117, and foreign goods bought domestically at 118 to 121. They were added
  // behind the other members, so they are not next to the groups of their origins.
  sticmsTributacaoMonofasicaPropriaCombustives, sticmsTributacaoMonofasicaPropriacomRetencaoCombustiveis,
  sticmsTributacaoMonofasicaRecolhimentoDiferidoCombustiveis, sticmsTributacaoMonofasicaCombustiveisCobradoAnteriormente,
  sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriaCombustives,
  sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriacomRetencaoCombustiveis,
  sticmsEstrangeiraImpDiretaTributacaoMonofasicaRecolhimentoDiferidoCombustiveis,
  sticmsEstrangeiraImpDiretaTributacaoMonofasicaCombustiveisCobradoAnteriormente,
  sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriaCombustives,
  sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriacomRetencaoCombustiveis,
  sticmsEstrangeiraAdqMercIntTributacaoMonofasicaRecolhimentoDiferidoCombustiveis,
  sticmsEstrangeiraAdqMercIntTributacaoMonofasicaCombustiveisCobradoAnteriormente
};
// Entries fill 0 to 6 and exits 7 to 13 in parallel order, so each exit is its entry counterpart
// plus 7: exempt is 2 on entry and 9 on exit. stipiVazio, at 14, stands outside that pattern.
enum class TOrviCstIpi {
  stipiEntradaRecuperacaoCredito, stipiEntradaTributradaZero, stipiEntradaIsenta, stipiEntradaNaoTributada,
  stipiEntradaImune, stipiEntradaComSuspensao, stipiOutrasEntradas, stipiSaidaTributada, stipiSaidaTributadaZero,
  stipiSaidaIsenta, stipiSaidaNaoTributada, stipiSaidaImune, stipiSaidaComSuspensao, stipiOutrasSaidas, stipiVazio
};
// 34 members, with "none" at the end (33), so a value-initialised field means the normal rate. The
// seven ordinary credit cases at 10 to 16 recur as presumed credit seven places later: 10 becomes
// 17 and 16 becomes 23.
enum class TOrviCstPis {
  stpisValorAliquotaNormal, stpisValorAliquotaDiferenciada, stpisQtdeAliquotaUnidade, stpisMonofaticaAliquotaZero,
  stpisValorAliquotaPorST, stpisAliquotaZero, stpisIsentaContribuicao, stpisSemIncidenciaContribuicao,
  stpisSuspensaoContribuicao, stpisOutrasOperacoesSaida, stpisOperCredExcRecTribMercInt,
  stpisOperCredExcRecNaoTribMercInt, stpisOperCredExcRecExportacao, stpisOperCredRecTribNaoTribMercInt,
  stpisOperCredRecTribMercIntEExportacao, stpisOperCredRecNaoTribMercIntEExportacao,
  stpisOperCredRecTribENaoTribMercIntEExportacao, stpisCredPresAquiExcRecTribMercInt,
  stpisCredPresAquiExcRecNaoTribMercInt, stpisCredPresAquiExcExcRecExportacao, stpisCredPresAquiRecTribNaoTribMercInt,
  stpisCredPresAquiRecTribMercIntEExportacao, stpisCredPresAquiRecNaoTribMercIntEExportacao,
  stpisCredPresAquiRecTribENaoTribMercIntEExportacao, stpisOutrasOperacoes_CredPresumido, stpisOperAquiSemDirCredito,
  stpisOperAquiComIsensao, stpisOperAquiComSuspensao, stpisOperAquiAliquotaZero,
  stpisOperAqui_SemIncidenciaContribuicao, stpisOperAquiPorST, stpisOutrasOperacoesEntrada, stpisOutrasOperacoes,
  stpisNenhum
};
// Follows TOrviCstPis member by member, so equal ordinals mean the same situation for the two
// contributions, with "none" at 33 in both. A member added to one list only would break that match
// from its position onwards.
enum class TOrviCstCofins {
  stcofinsValorAliquotaNormal, stcofinsValorAliquotaDiferenciada, stcofinsQtdeAliquotaUnidade,
  stcofinsMonofaticaAliquotaZero, stcofinsValorAliquotaPorST, stcofinsAliquotaZero, stcofinsIsentaContribuicao,
  stcofinsSemIncidenciaContribuicao, stcofinsSuspensaoContribuicao, stcofinsOutrasOperacoesSaida,
  stcofinsOperCredExcRecTribMercInt, stcofinsOperCredExcRecNaoTribMercInt, stcofinsOperCredExcRecExportacao,
  stcofinsOperCredRecTribNaoTribMercInt, stcofinsOperCredRecTribMercIntEExportacao,
  stcofinsOperCredRecNaoTribMercIntEExportacao, stcofinsOperCredRecTribENaoTribMercIntEExportacao,
  stcofinsCredPresAquiExcRecTribMercInt, stcofinsCredPresAquiExcRecNaoTribMercInt,
  stcofinsCredPresAquiExcExcRecExportacao, stcofinsCredPresAquiRecTribNaoTribMercInt,
  stcofinsCredPresAquiRecTribMercIntEExportacao, stcofinsCredPresAquiRecNaoTribMercIntEExportacao,
  stcofinsCredPresAquiRecTribENaoTribMercIntEExportacao, stcofinsOutrasOperacoes_CredPresumido,
  stcofinsOperAquiSemDirCredito, stcofinsOperAquiComIsensao, stcofinsOperAquiComSuspensao,
  stcofinsOperAquiAliquotaZero, stcofinsOperAqui_SemIncidenciaContribuicao, stcofinsOperAquiPorST,
  stcofinsOutrasOperacoesEntrada, stcofinsOutrasOperacoes, stcofinsNenhum
};
// A reduced list with an order of its own. Zero rate is 1 here but 5 in TOrviCstPis, so values
// must be mapped by name and not by number.
enum class TOrviCstPisCofins {
  stpiscofinsOperTribuComAliqBasica, stpiscofinsOperTribuAliqZero, stpiscofinsOperIsentaContribuicao,
  stpiscofinsOperSemIncidenciaContribuicao, stpiscofinsOperComSuspensaoContribuicao, stpiscofinsOutrasOperacoesSaida,
  stpiscofinsOutrasDespesas, stpiscofinsNenhum
};
enum class TOrviLocalExecServico { lesExecutPais, lesExecutExterior };
// codIndiTabNaoTem takes 0, so each table's ordinal equals its Roman numeral: codIndTabIV is 4 and
// codIndiTabXII is 12.
enum class TOrviIndCodIncidencia {
  codIndiTabNaoTem, codIndTabI, codIndTabII, codIndTabIII, codIndTabIV, codIndTabV, codIndTabVI, codIndTabVII,
  codIndTabVIII, codIndTabIX, codIndTabX, codIndTabXI, codIndiTabXII
};
enum class TOrviIndCTA { indCTASintetica, indCTAnalitica };
enum class TOrviIndEscrituracao { IndEscriConsolidado, IndEscriIndividualizado };
// Reduction is zero, so an adjustment whose direction was not set reads as one that lowers the
// amount.
enum class TOrviIndAJ { indAjReducao, indAjAcressimo };
enum class TOrviCodAj {
  codAjAcaoJudicial, codAjProAdministrativo, codAjLegTributaria, codAjEspRTI, codAjOutrasSituacaoes, codAjEstorno,
  codAjCPRBAdocaoRegCaixa, codAjCPRBDiferValRecPer, codAjCPRBAdicValDifPerAnt, codAjLCP224Isencao,
  codAjLCP224AliqZero, codAjLCP224ConcesCredTrib, codAjIcmsDestDFCompl
};
enum class TOrviNatCredDesc { ncdAliqBasica, ncdAliqDiferenciada, ncdAliqUnidProduto, ncdPresAgroindustria };
// Three groups: RTMI at 0 to 8, RNTMI at 9 to 16 and RE at 17 to 25. No fixed step leads from one
// to the next, since AtivImobiliaria exists only in the first and PreAgroindustriaPCR only in the
// third. Import, for example, is at 6, 15 and 24.
enum class TOrviCodCred {
  ccRTMIAliqBasica, ccRTMIAliqDiferenciada, ccRTMIAliqUnidProduto, ccRTMIEstAbertura, ccRTMIAquiEmbalagem,
  ccRTMIPreAgroindustria, ccRTMIImportacao, ccRTMIAtivImobiliaria, ccRTMIOutros, ccRNTMIAliqBasica,
  ccRNTMIAliqDiferenciada, ccRNTMIAliqUnidProduto, ccRNTMIEstAbertura, ccRNTMIAquiEmbalagem,
  ccRNTMIPreAgroindustria, ccRNTMIImportacao, ccRNTMIOutros, ccREAliqBasica, ccREAliqDiferenciada,
  ccREAliqUnidProduto, ccREEstAbertura, ccREAquiEmbalagem, ccREPreAgroindustria, ccREPreAgroindustriaPCR,
  ccREImportacao, ccREOutros
};
enum class TOrviIndTipCoop {
  itcProdAgropecuaria, itcConsumo, itcCredito, itcEletRural, itcTransCargas, itcMedicos, itcOutras
};
enum class TOrviIndCredOri { icoOperProprias, icoEvenFusaoCisao };
// A different type from TOrviInd_Rec further down, whose name differs by just an underscore. As
// both are scoped, passing one for the other does not compile.
enum class TOrviIndRec {
  irPropServPrestados, irPropCobDebitos, irPropServPrePagAnterior, irPropServPrePagAtual, irPropServOutrosComunicacao,
  irCFaturamento, irServAFaturar, irNaoAcumulativa, irTerceiros, irOutras
};
enum class TOrviIndDescCred { idcTotal, idcParcial };
// The four non-cumulative cases at 0 to 3 recur as cumulative at 6 to 9, so the step is 6. The
// "cc" prefix is shared with TOrviCodCred; the scope keeps the names apart.
enum class TOrviCodCont {
  ccNaoAcumAliqBasica, ccNaoAcumAliqDiferenciada, ccNaoAcumAliqUnidProduto, ccNaoAcumAliqBasicaAtivImobiliaria,
  ccApuradaPorST, ccApuradaPorSTManaus, ccAcumAliqBasica, ccAcumAliqDiferenciada, ccAcumAliqUnidProduto,
  ccAcumAliqBasicaAtivImobiliaria, ccApuradaAtivImobiliaria, ccApuradaSCPNaoCumulativa, ccApuradaSCPCumulativa,
  ccPISPasepSalarios
};
enum class TOrviIndNatRetFonte {
  indRetOrgAutarquiasFundFederais, indRetEntAdmPublicaFederal, indRetPesJuridicasDireitoPri,
  indRecolhimentoSociedadeCoop, indRetFabricanteMaqVeiculos, indOutrasRetencoes
};
enum class TOrviIndOrigemDiversas {
  indCredPreMed, indCredAdmRegCumulativoBeb, indContribSTZFM, indSTNaoOCFatoGeradorPres, indOutrasDeducoes
};
enum class TOrviIndNatDeducao { indNaoAcumulativa, indAcumulativa };
enum class TOrviIndTpOperacaoReceita { indRepCustosDespesasEncargos, indRepReceitaAuferida, indRepReceitaNaoAuferida };
// Six members against the ten of TOrviIndRec, and no shared order, so the two cannot stand in for
// each other.
enum class TOrviInd_Rec { crCliente, crAdministradora, crTituloDeCredito, crDocumentoFiscal, crItemVendido, crOutros };
enum class TOrviTabCodAjBaseCalcContrib {
  tcaVendasCanceladas, tcaDevolucoesVendas, tcaICMSaRecolher, tcaICMSDestacado, tcaOutrVlrsDecJudicial,
  tcaOutrVlrsSemDecJudicial
};
enum class TOrviIndicadorApropAjuste { iaaRefPisCofins, iaaUnicaPISPasep, iaaRefUnicaCofins };

// Code tables. Those that raise give EOrviSPEDException "Valor informado inválido para
// ser convertido em <type>" for a value outside their members.
std::string ContribCodVerToStr(TOrviVersaoLeiauteSPEDContribuicoes v);
// The layout in force for a period starting on `dtIni` (the published validity table:
// 002 from 2011, 003 from July 2012, 004 from June 2018, 005 in 2019, 006 from 2020).
TOrviVersaoLeiauteSPEDContribuicoes ContribVersaoDoPeriodo(TDateTime dtIni);
// Takes the long list of document situations; the next function serves the short one. The enum
// types keep a caller from mixing them up.
std::string ContribCodSitToStr(TOrviCodSit v);
std::string ContribCodSitFToStr(TOrviCodSitF v);
std::string ContribNatBcCredToStr(TOrviNatBcCred v);
std::string ContribIndTpOperacaoReceitaToStr(TOrviIndTpOperacaoReceita v);
std::string ContribOrigemProcessoToStr(TOrviOrigemProcesso v);
std::string ContribIndAJToStr(TOrviIndAJ v);
std::string ContribCodContToStr(TOrviCodCont v);
std::string ContribIndTipCoopToStr(TOrviIndTipCoop v);
std::string ContribCodAjToStr(TOrviCodAj v);
std::string ContribCodAjBaseCalcToStr(TOrviTabCodAjBaseCalcContrib v);
std::string ContribIndicadorApropAjusteToStr(TOrviIndicadorApropAjuste v);
std::string ContribIndOrigCredToStr(TOrviIndOrigCred v);
std::string ContribIdentBemImobToStr(TOrviIdentBemImob v);
std::string ContribIndUtilBemImobToStr(TOrviIndUtilBemImob v);
std::string ContribIndNrParcToStr(TOrviIndNrParc v);
// The counterpart of ContribStrToCstPis, which looks for the member whose code equals a given
// text.
std::string ContribCstPisToStr(TOrviCstPis v);
std::string ContribCstCofinsToStr(TOrviCstCofins v);
std::string ContribCstPisCofinsToStr(TOrviCstPisCofins v);
std::string ContribCstIcmsToStr(TOrviCstIcms v);
std::string ContribCstIpiToStr(TOrviCstIpi v);
std::string ContribIndTipoOperToStr(TOrviIndTipoOper v);
std::string ContribIndFrtToStr(TOrviIndFrt v);

// The member whose code equals the text exactly; stpisNenhum (stcofinsNenhum) otherwise.
TOrviCstPis ContribStrToCstPis(std::string_view s);
// Unknown text does not raise here, so a caller that must refuse it has to test for
// stcofinsNenhum. The match is exact: surrounding blanks turn a good code into "none".
TOrviCstCofins ContribStrToCstCofins(std::string_view s);
// The names the back office's EFD driver uses for the same readers.
inline TOrviCstPis StrToCstPisEFD(std::string_view s) { return ContribStrToCstPis(s); }
// Only forwards, so a change to the reader above reaches callers of both names.
inline TOrviCstCofins StrToCstCofinsEFD(std::string_view s) { return ContribStrToCstCofins(s); }

}  // namespace fiscal::sped::efdcontrib
