/*
 * Defines the closed lists of values used by the registers and declares the functions that turn
 * them into codes. The conversions in tipos.cpp read the numeric value through Ord, so the
 * position of an enumerator usually decides what reaches the file. Adding one in the middle of a
 * list shifts the codes of those after it. Enumerations without a conversion declared here carry
 * just their values.
 */
#pragma once
// Enumerations of the EFD ICMS/IPI registers and their conversions to layout codes
// (Guia Prático da EFD ICMS/IPI, layouts 001 to 020).
#include <string>

#include "fiscal/sped/sped.h"

namespace fiscal::sped::efdicms {

using fiscal::sped::TOrviIndMov;

// The layout number is the ordinal plus 1, so layout 013 is vlVersao112 and layout 018 is
// vlVersao117. A new layout belongs at the end.
enum class TOrviVersaoLeiauteSPEDFiscal {
  vlVersao100, vlVersao101, vlVersao102, vlVersao103, vlVersao104, vlVersao105, vlVersao106,
  vlVersao107, vlVersao108, vlVersao109, vlVersao110, vlVersao111, vlVersao112, vlVersao113,
  vlVersao114, vlVersao115, vlVersao116, vlVersao117, vlVersao118, vlVersao119
};
// The "none" value stands last, so that profiles A to D keep indexes 0 to 3 of the conversion
// table.
enum class TOrviIndPerfil { pfPerfilA, pfPerfilB, pfPerfilC, pfPerfilD, pfNenhum };
// Written with two digits, from "00" to "08". The values 2 to 5 are the "02" to "05" that
// ObrigatoriosVazios in leiautes.cpp treats as documents with reduced identification.
enum class TOrviCodSit {
  sdRegular, sdExtempRegular, sdCancelado, sdCanceladoExtemp, sdDoctoDenegado,
  sdDoctoNumInutilizada, sdFiscalCompl, sdExtempCompl, sdRegimeEspecNEsp
};
enum class TOrviIndOper { tpEntradaAquisicao, tpSaidaPrestacao };
enum class TOrviIndEmit { edEmissaoPropria, edTerceiros };
// Here "none" comes first and takes 0, which makes the real groups start at 1: gtA1 is written
// "01" and gtB4b "14".
enum class TOrviGrupoTensao {
  gtNenhum, gtA1, gtA2, gtA3, gtA3a, gtA4, gtAS, gtB107, gtB108, gtB209, gtB2Rural,
  gtB2Irrigacao, gtB3, gtB4a, gtB4b
};
// tlNenhum converts to the number 0, not to an empty text, because TpLigacaoToInt returns an int;
// a caller that wants an empty field must test for it.
enum class TOrviTpLigacao { tlNenhum, tlMonofasico, tlBifasico, tlTrifasico };
enum class TOrviFinalidadeEmissaoDocumentoEletronico {
  fedcNaoDefinida, fedcNormal, fedcSubstituicao, fedcNormalComAjuste
};
// Converted by table to 1, 2 and 9, so these ordinals are not the codes.
enum class TOrviIndicadorDestinatarioAcessante {
  iedaContribuinteICMS, iedaContribuinteIsentoInscricaoCadastroICMS, iedaNaoContribuinte
};
// The ordinals are one step away from a plain numbering because the undefined value comes first;
// the codes are "", "0", "3" and "4".
enum class TOrviFinEmissaoFaturaEletronica { ffcNaoDefinida, ffcNormal, ffcSubstituicao, ffcAjuste };
enum class TOrviTipoFaturamentoDocumentoEletronico {
  tfdeFaturamentoNormal, tfdeFaturamentoCentralizado, tfdeCofaturamento
};
enum class TOrviIndicadorFormaPagto { fpgPrePago, fpgPosPago };
enum class TOrviIndTipoOperacaoST { toCombustiveisLubrificantes, toLeasingVeiculos, toRecusadeRecebimento };
// Restitution reason of C176 (ordinals 0 to 6 and 9).
enum class TOrviCodMotRes {
  // Explicit numbers, because CodMotResToStr prints them as they are and the sequence jumps from 6
  // to 9. Without the "= 9", crOutros would be written as 7.
  crNenhum = 0, crSaidaOutraUF = 1, crSaidaIsenta = 2, crPerda = 3, crSaidaSemST = 4,
  crSaidaComBCMenor = 5, crRessarcimentoComplemento = 6, crOutros = 9
};
// Each position picks a two-letter code from a table of nine entries, so this list and that table
// must change together.
enum class TOrviMovimentoBens { mbcSI, mbcIM, mbcIA, mbcCI, mbcMC, mbcBA, mbcAT, mbcPE, mbcOT };
// The last value of this enumeration and of TOrviIndicadorProcesso is written as 9 rather than 3.
// A fifth value added after it would be written as 4.
enum class TOrviIndicadorDeducao { tidCompensacaoISS, tidBeneficioFiscal, tidDecisaoAdministrativa, tidOutros };
enum class TOrviIndicadorProcesso { tipSefin, tipJusticaFederal, tipJusticaEstadual, tipOutros };
enum class TOrviIndicadorObrigacao { tioISSProprio, tioISSSubstituto, tioISSUniprofissionais };

enum class TOrviCodFin { raOriginal, raSubstituto };
enum class TOrviIndAtiv { atIndustrial, atOutros };
enum class TOrviTipoItem {
  tiMercadoriaRevenda, tiMateriaPrima, tiEmbalagem, tiProdutoProcesso, tiProdutoAcabado,
  tiSubproduto, tiProdutoIntermediario, tiMaterialConsumo, tiAtivoImobilizado, tiServicos,
  tiOutrosInsumos, tiOutras
};
// "None" is last, so a zero-initialized variable means tpVista and not "not informed". The same
// holds for TOrviIndFrt, TOrviOrigemProcesso and TOrviApuracaoIPI.
enum class TOrviIndPgto { tpVista, tpPrazo, tpOutros, tpSemPagamento, tpNenhum };
enum class TOrviIndFrt {
  tfPorContaEmitente, tfPorContaDestinatario, tfPorContaTerceiros, tfProprioPorContaRemetente,
  tfProprioPorContaDestinatario, tfSemCobrancaFrete, tfNenhum
};
enum class TOrviOrigemProcesso { opSefaz, opJusticaFederal, opJusticaEstadual, opSecexRFB, opOutros, opNenhum };
enum class TOrviApuracaoIPI { iaMensal, iaDecendial, iaNenhum };
enum class TOrviMovimentoST { mstSemOperacaoST, mstComOperacaoST };
enum class TOrviMovimentoDIFAL { mDifalSemOperacaoICMS, mDifalComOperacaoICMS };
enum class TOrviTipoAjuste { ajDebito, ajCredito };
enum class TOrviMotInv {
  miFinalPeriodo, miMudancaTributacao, miBaixaCadastral, miRegimePagamento, miDeterminacaoFiscos,
  miControleMercadoriaSujeitaST
};
enum class TOrviIndProp { piInformante, piInformanteNoTerceiro, piTerceiroNoInformante };
// itlSimplificado, with value 0, is what K010 starts with; the complete layout has to be chosen
// explicitly.
enum class TOrviIndTipoLeiaute { itlSimplificado, itlCompleto, itlRestritoSaldoEstoque };
// Block K uses the first value as the default in K200 and K280.
enum class TOrviIndEstoque { estPropInformantePoder, estPropInformanteTerceiros, estPropTerceirosInformante };

// Block C enumerations.
enum class TOrviDoctoArrecada { daEstadualArrecadacao, daGNRE };
enum class TOrviTipoTransporte {
  ttRodoviario, ttFerroviario, ttRodoFerroviario, ttAquaviario, ttDutoviario, ttAereo, ttOutros
};
// Yes is 0 and no is 1, the reverse of a bool, so a bool cast to this type would invert the
// meaning.
enum class TOrviIndMovFisica { mfSim, mfNao };
enum class TOrviTipoBaseMedicamento {
  bmCalcTabeladoSugerido, bmCalMargemAgregado, bmCalListNegativa, bmCalListaPositiva, bmCalListNeutra
};
enum class TOrviTipoProduto { tpSimilar, tpGenerico, tpMarca };
enum class TOrviTipoArmaFogo { tafPermitido, tafRestrito };
enum class TOrviIndVeicOper { tovVendaPConcess, tovFaturaDireta, tovVendaDireta, tovVendaDConcess, tovVendaOutros };
enum class TOrviDoctoImporta { diImportacao, diSimplificadaImport, diUnicaImport };
enum class TOrviTipoTitulo { tcDuplicata, tcCheque, tcPromissoria, tcRecibo, tcOutros };
enum class TOrviIndRec { trPropria, trTerceiro };

// Scoped enumerations do not convert to int by themselves; this is the one place where the cast is
// spelled out. It checks no range, which is left to the conversions that index a table.
template <class E>
constexpr int Ord(E e) {
  return static_cast<int>(e);
}

// The functions return text ready for a field, except TpLigacaoToInt and IndDestToInt, which
// return numbers.
std::string CodVerToStr(TOrviVersaoLeiauteSPEDFiscal v);
std::string IndPerfilToStr(TOrviIndPerfil v);
std::string CodSitToStr(TOrviCodSit v);
std::string IndOperToStr(TOrviIndOper v);
std::string IndEmitToStr(TOrviIndEmit v);
std::string GrupoTensaoToStr(TOrviGrupoTensao v);
int TpLigacaoToInt(TOrviTpLigacao v);
std::string FinDoceToStr(TOrviFinalidadeEmissaoDocumentoEletronico v);
int IndDestToInt(TOrviIndicadorDestinatarioAcessante v);
std::string FinFaturaToStr(TOrviFinEmissaoFaturaEletronica v);
std::string TipFatToStr(TOrviTipoFaturamentoDocumentoEletronico v);
std::string IndPrepagoToStr(TOrviIndicadorFormaPagto v);
std::string TipoOperacaoSTToStr(TOrviIndTipoOperacaoST v);
std::string CodMotResToStr(TOrviCodMotRes v);
std::string TipoMovG125ToStr(TOrviMovimentoBens v);
std::string IndDedToStr(TOrviIndicadorDeducao v);
std::string IndProcToStr(TOrviIndicadorProcesso v);
std::string IndObrToStr(TOrviIndicadorObrigacao v);

}  // namespace fiscal::sped::efdicms
