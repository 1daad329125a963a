/*
 * Holds the data of block C as a tree of plain structs, which the caller fills and the block's
 * writers walk to produce lines. TRegistroC001 is the root; each nested RegistroList holds the
 * child records that belong under one parent, so a child's place in the tree is its only link to
 * that parent. Children are declared before their parents, an order that records held by value,
 * such as RegistroC815, cannot do without. The numeric, date and enum members have explicit
 * defaults, so a fresh record has defined contents before the caller sets anything. Nothing here
 * checks, adds up or formats values.
 */
#pragma once
// Register records of block C of the EFD ICMS/IPI file: goods documents (C100 tree),
// consumer notes and fiscal-printer registers (C300 to C495), utility bills and
// electronic coupons (C500 to C897).
#include <string>

#include "fiscal/sped/efdicms/tipos.h"

namespace fiscal::sped::efdicms {

// ---- C100 tree -------------------------------------------------------------
struct TRegistroC101 {
  Currency VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM;
};
struct TRegistroC105 {
  // An enum member has no unset state: a record whose OPER is never assigned reads as
  // toCombustiveisLubrificantes. The same holds for the other enums here whose default is a real
  // code and not a "none" value.
  TOrviIndTipoOperacaoST OPER = TOrviIndTipoOperacaoST::toCombustiveisLubrificantes;
  std::string UF;
};
struct TRegistroC111 {
  std::string NUM_PROC;
  TOrviOrigemProcesso IND_PROC = TOrviOrigemProcesso::opSefaz;
};
struct TRegistroC112 {
  TOrviDoctoArrecada COD_DA = TOrviDoctoArrecada::daEstadualArrecadacao;
  std::string UF, NUM_DA, COD_AUT;
  Currency VL_DA;
  TDateTime DT_VCTO = 0, DT_PGTO = 0;
};
struct TRegistroC113 {
  // Direction and issuer of the referenced document, kept apart from the IND_OPER and IND_EMIT of
  // the C100 above it; neither is copied from the other.
  TOrviIndOper IND_OPER = TOrviIndOper::tpEntradaAquisicao;
  TOrviIndEmit IND_EMIT = TOrviIndEmit::edEmissaoPropria;
  std::string COD_PART, COD_MOD, SER, SUB, NUM_DOC;
  TDateTime DT_DOC = 0;
  std::string CHV_DOCe;
};
struct TRegistroC114 {
  std::string COD_MOD, ECF_FAB, ECF_CX, NUM_DOC;
  TDateTime DT_DOC = 0;
};
struct TRegistroC115 {
  TOrviTipoTransporte IND_CARGA = TOrviTipoTransporte::ttRodoviario;
  // Two matching groups of four, _COL and _ENTG. Each has both a CNPJ and a CPF field, and nothing
  // here stops both from being filled.
  std::string CNPJ_COL, IE_COL, CPF_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, CPF_ENTG, COD_MUN_ENTG;
};
struct TRegistroC116 {
  std::string COD_MOD, NR_SAT, CHV_CFE, NUM_CFE;
  TDateTime DT_DOC = 0;
};
// The six lists below hang from this record and not from C100, so a process, payment document or
// referenced document can only be given once a C110 exists to hold it.
struct TRegistroC110 {
  std::string COD_INF, TXT_COMPL;
  RegistroList<TRegistroC111> RegistroC111;
  RegistroList<TRegistroC112> RegistroC112;
  RegistroList<TRegistroC113> RegistroC113;
  RegistroList<TRegistroC114> RegistroC114;
  RegistroList<TRegistroC115> RegistroC115;
  RegistroList<TRegistroC116> RegistroC116;
};
struct TRegistroC120 {
  TOrviDoctoImporta COD_DOC_IMP = TOrviDoctoImporta::diImportacao;
  std::string NUM_DOC__IMP;
  Currency PIS_IMP, COFINS_IMP;
  std::string NUM_ACDRAW;
};
struct TRegistroC130 {
  Currency VL_SERV_NT, VL_BC_ISSQN, VL_ISSQN, VL_BC_IRRF, VL_IRRF, VL_BC_PREV, VL_PREV;
};
struct TRegistroC141 {
  std::string NUM_PARC;
  TDateTime DT_VCTO = 0;
  Currency VL_PARC;
};
struct TRegistroC140 {
  TOrviIndEmit IND_EMIT = TOrviIndEmit::edEmissaoPropria;
  TOrviTipoTitulo IND_TIT = TOrviTipoTitulo::tcDuplicata;
  std::string DESC_TIT, NUM_TIT;
  // Set by the caller and not derived from RegistroC141: with three instalments in the list and
  // this field untouched, it still reads 0.
  int QTD_PARC = 0;
  Currency VL_TIT;
  RegistroList<TRegistroC141> RegistroC141;
};
struct TRegistroC160 {
  std::string COD_PART, VEIC_ID;
  int QTD_VOL = 0;
  Currency PESO_BRT, PESO_LIQ;
  std::string UF_ID;
};
struct TRegistroC165 {
  // HORA and TEMPER are text, unlike the dates elsewhere, so their format is up to whoever fills
  // them.
  std::string COD_PART, VEIC_ID, COD_AUT, NR_PASSE, HORA, TEMPER;
  int QTD_VOL = 0;
  Currency PESO_BRT, PESO_LIQ;
  std::string NOM_MOT, CPF, UF_ID;
};

struct TRegistroC171 {
  std::string NUM_TANQUE;
  // The C171 writer asks for three decimals, so finer digits in this double do not reach the file.
  double QTDE = 0;
};
struct TRegistroC172 {
  Currency VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN;
};
struct TRegistroC173 {
  std::string LOTE_MED;
  double QTD_ITEM = 0;
  TDateTime DT_FAB = 0, DT_VAL = 0;
  // Both enums of this record are written as ordinals; reordering their enumerators changes the
  // file.
  TOrviTipoBaseMedicamento IND_MED = TOrviTipoBaseMedicamento::bmCalcTabeladoSugerido;
  TOrviTipoProduto TP_PROD = TOrviTipoProduto::tpSimilar;
  Currency VL_TAB_MAX;
};
struct TRegistroC174 {
  TOrviTipoArmaFogo IND_ARM = TOrviTipoArmaFogo::tafPermitido;
  std::string NUM_ARM, DESCR_COMPL;
};
struct TRegistroC175 {
  // Written through a five-entry code table in the C175 writer, so a new enumerator needs a new
  // entry there too.
  TOrviIndVeicOper IND_VEIC_OPER = TOrviIndVeicOper::tovVendaPConcess;
  std::string CNPJ, UF, CHASSI_VEIC;
};
struct TRegistroC176 {
  std::string COD_MOD_ULT_E, NUM_DOC_ULT_E, SER_ULT_E;
  TDateTime DT_ULT_E = 0;
  std::string COD_PART_ULT_E;
  // The last fields that go out for every period; those below depend on the period or on the
  // layout version.
  double QUANT_ULT_E = 0, VL_UNIT_ULT_E = 0, VL_UNIT_BC_ST = 0;
  // From here down to NUM_DA the fields are written only when the period starts in 2017 or later.
  // Values given for an older period are ignored.
  std::string CHAVE_NFE_ULT_E, NUM_ITEM_ULT_E;
  Currency VL_UNIT_BC_ICMS_ULT_E, ALIQ_ICMS_ULT_E, VL_UNIT_LIMITE_BC_ICMS_ULT_E, VL_UNIT_ICMS_ULT_E,
      ALIQ_ST_ULT_E, VL_UNIT_RES;
  std::string COD_RESP_RET;
  // Turned into text by CodMotResToStr, not by its ordinal as most enums of the item complements
  // are.
  TOrviCodMotRes COD_MOT_RES = TOrviCodMotRes::crNenhum;
  std::string CHAVE_NFE_RET, COD_PART_NFE_RET, SER_NFE_RET, NUM_NFE_RET, ITEM_NFE_RET, COD_DA, NUM_DA;
  // Needs both the 2017 period test and layout vlVersao112 or later to be written, and is then the
  // last field of the line.
  Currency VL_UNIT_RES_FCP_ST;
};
// Carries two layouts at once. Before vlVersao112 the writer takes COD_SELO_IPI and QT_SELO_IPI,
// from that version on only COD_INF_ITEM, so a caller must fill the part that matches the version.
struct TRegistroC177 {
  std::string COD_SELO_IPI;
  Currency QT_SELO_IPI;
  std::string COD_INF_ITEM;
};
struct TRegistroC178 {
  std::string CL_ENQ;
  Currency VL_UNID;
  double QUANT_PAD = 0;
};
struct TRegistroC179 {
  Currency BC_ST_ORIG_DEST, ICMS_ST_REP, ICMS_ST_COMPL, BC_RET, ICMS_RET;
};
struct TRegistroC180 {
  std::string COD_RESP_RET;
  // The quantity and unit amounts are written with six decimals; before changing them from double
  // to another type, check that it can hold that many.
  double QUANT_CONV = 0;
  std::string UNID;
  double VL_UNIT_CONV = 0, VL_UNIT_ICMS_OP_CONV = 0, VL_UNIT_BC_ICMS_ST_CONV = 0, VL_UNIT_ICMS_ST_CONV = 0,
         VL_UNIT_FCP_ST_CONV = 0;
  std::string COD_DA, NUM_DA;
};
struct TRegistroC181 {
  std::string COD_MOT_REST_COMPL;
  double QUANT_CONV = 0;
  std::string UNID, COD_MOD_SAIDA, SERIE_SAIDA, ECF_FAB_SAIDA, NUM_DOC_SAIDA, CHV_DFE_SAIDA;
  TDateTime DT_DOC_SAIDA = 0;
  std::string NUM_ITEM_SAIDA;
  double VL_UNIT_CONV_SAIDA = 0;
  // Variant lets an amount be absent, which a double starting at 0 cannot show. Assign 0 only
  // where zero is the real amount.
  Variant VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA,
      VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA, VL_UNIT_ICMS_OP_CONV_SAIDA,
      VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
// One item of a C100 document. The fields stand in the order of the C170 line, but the writer
// names each one, so reordering them here would not change the file; it would break code that
// initialises the struct by position. The eleven lists at the end are its complements, and most
// items leave them empty.
struct TRegistroC170 {
  std::string NUM_ITEM, COD_ITEM, DESCR_COMPL;
  double QTD = 0;
  std::string UNID;
  Currency VL_ITEM, VL_DESC;
  // Written as its ordinal, so an untouched item goes out with the ordinal of mfSim.
  TOrviIndMovFisica IND_MOV = TOrviIndMovFisica::mfSim;
  std::string CST_ICMS, CFOP, COD_NAT;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
  TOrviApuracaoIPI IND_APUR = TOrviApuracaoIPI::iaMensal;
  std::string CST_IPI, COD_ENQ;
  Currency VL_BC_IPI, ALIQ_IPI, VL_IPI;
  std::string CST_PIS;
  // PIS can be given by value, with VL_BC_PIS and a percent rate, or by quantity, with
  // QUANT_BC_PIS and a rate per unit. VL_PIS is taken as given and never computed from either
  // pair. COFINS below has the same shape.
  Currency VL_BC_PIS, ALIQ_PIS_PERC;
  double QUANT_BC_PIS = 0, ALIQ_PIS_R = 0;
  Currency VL_PIS;
  std::string CST_COFINS;
  Currency VL_BC_COFINS, ALIQ_COFINS_PERC;
  double QUANT_BC_COFINS = 0, ALIQ_COFINS_R = 0;
  Currency VL_COFINS;
  std::string COD_CTA;
  // Part of the line only from layout vlVersao112 on; a value set for an older layout is dropped.
  Currency VL_ABAT_NT;
  RegistroList<TRegistroC171> RegistroC171;
  RegistroList<TRegistroC172> RegistroC172;
  RegistroList<TRegistroC173> RegistroC173;
  RegistroList<TRegistroC174> RegistroC174;
  RegistroList<TRegistroC175> RegistroC175;
  RegistroList<TRegistroC176> RegistroC176;
  RegistroList<TRegistroC177> RegistroC177;
  RegistroList<TRegistroC178> RegistroC178;
  RegistroList<TRegistroC179> RegistroC179;
  RegistroList<TRegistroC180> RegistroC180;
  RegistroList<TRegistroC181> RegistroC181;
};

struct TRegistroC185 {
  std::string NUM_ITEM, COD_ITEM, CST_ICMS, CFOP, COD_MOT_REST_COMPL;
  double QUANT_CONV = 0;
  std::string UNID;
  double VL_UNIT_CONV = 0;
  // All nine unit amounts may be absent, while the converted quantity and VL_UNIT_CONV always have
  // a number, 0 at first.
  Variant VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
      VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, VL_UNIT_ICMS_ST_CONV_REST,
      VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
struct TRegistroC186 {
  std::string NUM_ITEM, COD_ITEM, CST_ICMS, CFOP, COD_MOT_REST_COMPL;
  double QUANT_CONV = 0;
  std::string UNID, COD_MOD_ENTRADA, SERIE_ENTRADA, NUM_DOC_ENTRADA, CHV_DFE_ENTRADA;
  TDateTime DT_DOC_ENTRADA = 0;
  std::string NUM_ITEM_ENTRADA;
  // Plain doubles here, not the Variants of C185, so an amount never set cannot be told from a
  // true zero.
  double VL_UNIT_CONV_ENTRADA = 0, VL_UNIT_ICMS_OP_CONV_ENTRADA = 0, VL_UNIT_BC_ICMS_ST_CONV_ENTRADA = 0,
         VL_UNIT_ICMS_ST_CONV_ENTRADA = 0, VL_UNIT_FCP_ST_CONV_ENTRADA = 0;
};
struct TRegistroC191 {
  Currency VL_FCP_OP, VL_FCP_ST, VL_FCP_RET;
};
// Totals per CST_ICMS, CFOP and ALIQ_ICMS. They are not derived from the C170 items in these
// records, so the caller must keep the two in step.
struct TRegistroC190 {
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI;
  std::string COD_OBS;
  RegistroList<TRegistroC191> RegistroC191;
};
struct TRegistroC197 {
  std::string COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
// Adjustments in C197 belong to an observation, so one cannot be given without a C195 to hold it.
struct TRegistroC195 {
  std::string COD_OBS, TXT_COMPL;
  RegistroList<TRegistroC197> RegistroC197;
};

struct TRegistroC100 {
  // The C180 and C181 writers test this for tpSaidaPrestacao. A document left at the default
  // counts as an entry and passes that half of their test; the profile half still applies.
  TOrviIndOper IND_OPER = TOrviIndOper::tpEntradaAquisicao;
  TOrviIndEmit IND_EMIT = TOrviIndEmit::edEmissaoPropria;
  std::string COD_PART, COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdRegular;
  std::string SER, NUM_DOC, CHV_NFE;
  TDateTime DT_DOC = 0, DT_E_S = 0;
  Currency VL_DOC;
  TOrviIndPgto IND_PGTO = TOrviIndPgto::tpVista;
  Currency VL_DESC, VL_ABAT_NT, VL_MERC;
  TOrviIndFrt IND_FRT = TOrviIndFrt::tfPorContaEmitente;
  Currency VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS,
      VL_PIS_ST, VL_COFINS_ST;
  RegistroList<TRegistroC101> RegistroC101;
  RegistroList<TRegistroC105> RegistroC105;
  RegistroList<TRegistroC110> RegistroC110;
  RegistroList<TRegistroC120> RegistroC120;
  RegistroList<TRegistroC130> RegistroC130;
  RegistroList<TRegistroC140> RegistroC140;
  RegistroList<TRegistroC160> RegistroC160;
  RegistroList<TRegistroC165> RegistroC165;
  // Items go out in list order. NUM_ITEM is text set by the caller and does not follow from the
  // position in this list.
  RegistroList<TRegistroC170> RegistroC170;
  RegistroList<TRegistroC185> RegistroC185;
  RegistroList<TRegistroC186> RegistroC186;
  RegistroList<TRegistroC190> RegistroC190;
  RegistroList<TRegistroC195> RegistroC195;
};

// ---- C300 to C495 ----------------------------------------------------------
struct TRegistroC330 {
  // Also the base of C380, C430 and C480, so a field added here appears in those records as well.
  std::string COD_MOT_REST_COMPL;
  // A Currency here, whereas C185 and C815 hold the same quantity as a double.
  Currency QUANT_CONV;
  std::string UNID;
  Currency VL_UNIT_CONV, VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
      VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV;
  // Only the refund and complement amounts can be absent in this record; in C185 and C815 the
  // other five unit amounts are Variants too.
  Variant VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
// C380, C430 and C480: the fields of C330, then CST_ICMS and CFOP.
struct TRegistroC380 : TRegistroC330 {
  // C430 and C480 are aliases of this struct and not types of their own, so two overloads taking
  // C380 and C430 would clash. Copying one of these into a plain C330 loses both fields.
  std::string CST_ICMS, CFOP;
};
using TRegistroC430 = TRegistroC380;
using TRegistroC480 = TRegistroC380;

struct TRegistroC321 {
  std::string COD_ITEM;
  double QTD = 0;
  std::string UNID;
  Currency VL_ITEM, VL_DESC, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
  RegistroList<TRegistroC330> RegistroC330;
};
struct TRegistroC320 {
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
  std::string COD_OBS;
  RegistroList<TRegistroC321> RegistroC321;
};
struct TRegistroC310 {
  std::string NUM_DOC_CANC;
};
struct TRegistroC300 {
  // One record stands for a run of notes from NUM_DOC_INI to NUM_DOC_FIN; the cancelled numbers
  // are listed one by one in RegistroC310.
  std::string COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN;
  TDateTime DT_DOC = 0;
  Currency VL_DOC, VL_PIS, VL_COFINS;
  std::string COD_CTA;
  RegistroList<TRegistroC310> RegistroC310;
  RegistroList<TRegistroC320> RegistroC320;
};
struct TRegistroC370 {
  std::string NUM_ITEM, COD_ITEM;
  double QTD = 0;
  std::string UNID;
  Currency VL_ITEM, VL_DESC;
  RegistroList<TRegistroC380> RegistroC380;
};
struct TRegistroC390 {
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
  std::string COD_OBS;
};
struct TRegistroC350 {
  std::string SER, SUB_SER, NUM_DOC;
  TDateTime DT_DOC = 0;
  std::string CNPJ_CPF;
  Currency VL_MERC, VL_DOC, VL_DESC, VL_PIS, VL_COFINS;
  std::string COD_CTA;
  // Items and totals are sibling lists: C370 has the items with their C380 data, C390 the sums per
  // CST_ICMS, CFOP and rate.
  RegistroList<TRegistroC370> RegistroC370;
  RegistroList<TRegistroC390> RegistroC390;
};
struct TRegistroC410 {
  Currency VL_PIS, VL_COFINS;
};
struct TRegistroC425 {
  std::string COD_ITEM;
  double QTD = 0;
  std::string UNID;
  Currency VL_ITEM, VL_PIS, VL_COFINS;
  RegistroList<TRegistroC430> RegistroC430;
};
struct TRegistroC420 {
  std::string COD_TOT_PAR;
  Currency VLR_ACUM_TOT;
  int NR_TOT = 0;
  std::string DESCR_NR_TOT;
  RegistroList<TRegistroC425> RegistroC425;
};
struct TRegistroC465 {
  std::string CHV_CFE, NUM_CCF;
};
struct TRegistroC470 {
  std::string COD_ITEM;
  // Sold and cancelled quantities are separate fields, and nothing here subtracts one from the
  // other.
  double QTD = 0, QTD_CANC = 0;
  std::string UNID;
  Currency VL_ITEM;
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_PIS, VL_COFINS;
  RegistroList<TRegistroC480> RegistroC480;
};
struct TRegistroC460 {
  std::string COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdRegular;
  std::string NUM_DOC;
  TDateTime DT_DOC = 0;
  Currency VL_DOC, VL_PIS, VL_COFINS;
  std::string CPF_CNPJ, NOM_ADQ;
  RegistroList<TRegistroC465> RegistroC465;
  RegistroList<TRegistroC470> RegistroC470;
};
struct TRegistroC490 {
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
  std::string COD_OBS;
};
// The deepest part of the tree starts here: C405 leads through C420 and C425 to C430, and through
// C460 and C470 to C480, so an entry at the bottom needs each record above it.
struct TRegistroC405 {
  TDateTime DT_DOC = 0;
  int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
  Currency GT_FIN, VL_BRT;
  RegistroList<TRegistroC410> RegistroC410;
  RegistroList<TRegistroC420> RegistroC420;
  RegistroList<TRegistroC460> RegistroC460;
  RegistroList<TRegistroC490> RegistroC490;
};
struct TRegistroC400 {
  // ECF_FAB is the key LocalizaRegistroC400 looks for. The match is exact, so "0123" and "123"
  // count as different printers.
  std::string COD_MOD, ECF_MOD, ECF_FAB, ECF_CX;
  RegistroList<TRegistroC405> RegistroC405;
};
// True when a C400 of the list has exactly this printer serial number.
bool LocalizaRegistroC400(const RegistroList<TRegistroC400>& list, std::string_view ecfFab);

// Hangs from C001 beside the C400 list and not under a printer, so it carries no link to any one
// C400.
struct TRegistroC495 {
  Currency ALIQ_ICMS;
  std::string COD_ITEM;
  double QTD = 0, QTD_CANC = 0;
  std::string UNID;
  Currency VL_ITEM, VL_DESC, VL_CANC, VL_ACMO, VL_BC_ICMS, VL_ICMS, VL_ISEN, VL_NT, VL_ICMS_ST;
};

// ---- C500 to C897 ----------------------------------------------------------
struct TRegistroC510 {
  std::string NUM_ITEM, COD_ITEM, COD_CLASS;
  double QTD = 0;
  std::string UNID;
  Currency VL_ITEM, VL_DESC;
  std::string CST_ICMS, CFOP;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
  TOrviIndRec IND_REC = TOrviIndRec::trPropria;
  std::string COD_PART;
  Currency VL_PIS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC591 {
  Currency VL_FCP_OP, VL_FCP_ST;
};
struct TRegistroC590 {
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC;
  std::string COD_OBS;
  RegistroList<TRegistroC591> RegistroC591;
};
struct TRegistroC597 {
  std::string COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
struct TRegistroC595 {
  std::string COD_OBS, TXT_COMPL;
  RegistroList<TRegistroC597> RegistroC597;
};
struct TRegistroC500 {
  TOrviIndOper IND_OPER = TOrviIndOper::tpEntradaAquisicao;
  TOrviIndEmit IND_EMIT = TOrviIndEmit::edEmissaoPropria;
  std::string COD_PART, COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdRegular;
  std::string SER, SUB, COD_CONS, NUM_DOC;
  TDateTime DT_DOC = 0, DT_E_S = 0;
  Currency VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST;
  std::string COD_INF;
  Currency VL_PIS, VL_COFINS;
  // The none values let these two start out as not given.
  TOrviTpLigacao TP_LIGACAO = TOrviTpLigacao::tlNenhum;
  TOrviGrupoTensao COD_GRUPO_TENSAO = TOrviGrupoTensao::gtNenhum;
  std::string CHV_DOCe;
  TOrviFinalidadeEmissaoDocumentoEletronico FIN_DOCe = TOrviFinalidadeEmissaoDocumentoEletronico::fedcNaoDefinida;
  std::string CHV_DOCe_REF;
  // Unlike the two enums above it, this starts at a real code, so other kinds of recipient must be
  // set explicitly.
  TOrviIndicadorDestinatarioAcessante IND_DEST = TOrviIndicadorDestinatarioAcessante::iedaContribuinteICMS;
  std::string COD_MUN_DEST, COD_CTA, COD_MOD_DOC_REF, HASH_DOC_REF, SER_DOC_REF, NUM_DOC_REF, MES_DOC_REF;
  // Variants, so that an amount not given stays distinct from one that is zero.
  Variant OUTRAS_DED, ENER_INJET;
  RegistroList<TRegistroC510> RegistroC510;
  RegistroList<TRegistroC590> RegistroC590;
  RegistroList<TRegistroC595> RegistroC595;
};
struct TRegistroC601 {
  std::string NUM_DOC_CANC;
};
struct TRegistroC610 {
  std::string COD_CLASS, COD_ITEM;
  double QTD = 0;
  std::string UNID;
  Currency VL_ITEM, VL_DESC;
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroC690 {
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC, VL_BC_ICMS_ST, VL_ICMS_ST;
  std::string COD_OBS;
};
struct TRegistroC600 {
  std::string COD_MOD, COD_MUN, SER, SUB, COD_CONS;
  // QTD_CANC is independent of RegistroC601: adding a cancelled number to that list does not raise
  // this count.
  int QTD_CONS = 0, QTD_CANC = 0;
  TDateTime DT_DOC = 0;
  Currency VL_DOC, VL_DESC;
  int CONS = 0;
  Currency VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;
  RegistroList<TRegistroC601> RegistroC601;
  RegistroList<TRegistroC610> RegistroC610;
  RegistroList<TRegistroC690> RegistroC690;
};
struct TRegistroC791 {
  std::string UF;
  Currency VL_BC_ICMS_ST, VL_ICMS_ST;
};
struct TRegistroC790 {
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC;
  std::string COD_OBS;
  RegistroList<TRegistroC791> RegistroC791;
};
struct TRegistroC700 {
  std::string COD_MOD, SER;
  // First and last order numbers, matched by the first and last dates below; no order between the
  // ends of either range is enforced here.
  int NRO_ORD_INI = 0, NRO_ORD_FIN = 0;
  TDateTime DT_DOC_INI = 0, DT_DOC_FIN = 0;
  std::string NOM_MEST, CHV_COD_DIG;
  RegistroList<TRegistroC790> RegistroC790;
};
// Used for C880 as well through an alias, so any change to its fields reaches both the C810 and
// the C870 items.
struct TRegistroC815 {
  std::string COD_MOT_REST_COMPL;
  double QUANT_CONV = 0;
  std::string UNID;
  double VL_UNIT_CONV = 0;
  Variant VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
      VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, VL_UNIT_ICMS_ST_CONV_REST,
      VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
using TRegistroC880 = TRegistroC815;
struct TRegistroC810 {
  std::string NUM_ITEM, COD_ITEM;
  double QTD = 0;
  std::string UNID;
  Currency VL_ITEM;
  std::string CST_ICMS, CFOP;
  // A single record and not a list, so it exists for every item and there is no Empty() to ask.
  // Whether it holds anything can only be told from its fields.
  TRegistroC815 RegistroC815;
};
// C890 is an alias of this struct, which makes the totals under C800 and C860 the same type.
struct TRegistroC850 {
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
  std::string COD_OBS;
};
using TRegistroC890 = TRegistroC850;
// C897 is an alias of this struct, so the adjustments under C855 and C895 share their fields.
struct TRegistroC857 {
  Currency ALIQ_ICMS;
  std::string COD_AJ, COD_ITEM, DESCR_COMPL_AJ;
  Currency VL_BC_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroC897 = TRegistroC857;
struct TRegistroC855 {
  std::string COD_OBS, TXT_COMPL;
  RegistroList<TRegistroC857> RegistroC857;
};
struct TRegistroC800 {
  std::string COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdRegular;
  std::string NUM_CFE;
  TDateTime DT_DOC = 0;
  Currency VL_CFE;
  // These and the two _ST amounts below are Variants while the other totals are Currency, so only
  // these four can be left without a value.
  Variant VL_PIS, VL_COFINS;
  std::string CNPJ_CPF, NR_SAT, CHV_CFE;
  Currency VL_DESC, VL_MERC, VL_OUT_DA, VL_ICMS;
  Variant VL_PIS_ST, VL_COFINS_ST;
  RegistroList<TRegistroC810> RegistroC810;
  RegistroList<TRegistroC850> RegistroC850;
  RegistroList<TRegistroC855> RegistroC855;
};
struct TRegistroC870 {
  std::string COD_ITEM;
  double QTD = 0;
  std::string UNID, CST_ICMS, CFOP;
  // Held by value like RegistroC815 in C810, and of the same type.
  TRegistroC880 RegistroC880;
};
// Has the same text fields as C855 but is a struct of its own, because its child list goes by the
// name RegistroC897.
struct TRegistroC895 {
  std::string COD_OBS, TXT_COMPL;
  RegistroList<TRegistroC897> RegistroC897;
};
struct TRegistroC860 {
  std::string COD_MOD, NR_SAT;
  TDateTime DT_DOC = 0;
  // A range of documents for one NR_SAT and day, where C800 describes a single coupon.
  std::string DOC_INI, DOC_FIN;
  RegistroList<TRegistroC870> RegistroC870;
  RegistroList<TRegistroC890> RegistroC890;
  RegistroList<TRegistroC895> RegistroC895;
};

// Root of the block, adding ten lists to what TOpenBlocos provides. Records of different lists do
// not refer to one another; each list is the top of its own subtree.
struct TRegistroC001 : TOpenBlocos {
  RegistroList<TRegistroC100> RegistroC100;
  RegistroList<TRegistroC300> RegistroC300;
  RegistroList<TRegistroC350> RegistroC350;
  RegistroList<TRegistroC400> RegistroC400;
  RegistroList<TRegistroC495> RegistroC495;
  RegistroList<TRegistroC500> RegistroC500;
  RegistroList<TRegistroC600> RegistroC600;
  RegistroList<TRegistroC700> RegistroC700;
  RegistroList<TRegistroC800> RegistroC800;
  RegistroList<TRegistroC860> RegistroC860;
};

}  // namespace fiscal::sped::efdicms
