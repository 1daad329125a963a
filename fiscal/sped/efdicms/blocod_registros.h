/*
 * Holds the content of block D as a tree of plain structs, filled first and turned into text lines
 * later by the writers. TRegistroD001 is the root and owns a list for each top record; a child
 * list sits inside its parent, so nesting alone says which bill an item belongs to. The structs
 * carry no checks and no record codes: the writer supplies the code, pads the numbers and maps the
 * enums. Records with the same layout share a base or an alias, so one change can reach several of
 * them.
 */
#pragma once
// Register records of block D of the EFD ICMS/IPI file: transport documents (D100
// tree), passenger transport (D300 to D420), communication bills (D500 to D697) and
// electronic communication bills (D700 to D761).
#include <string>

#include "fiscal/sped/efdicms/tipos.h"

namespace fiscal::sped::efdicms {

// D130 starts with the first enumerator, value 0. frNenhum is a separate choice, value 4, and has
// to be set explicitly.
enum class TOrviTipoFreteRedespacho { frSemRedespacho, frPorContaEmitente, frPorContaDestinatario, frOutros, frNenhum };
enum class TOrviTipoVeiculo { tvEmbarcacao, tvEmpuradorRebocador };
enum class TOrviTipoNavegacao { tnInterior, tnCabotagem };
enum class TOrviTipoTarifa { tipExp, tipEnc, tipCI, tipOutra };
enum class TOrviNaturezaFrete { nfNegociavel, nfNaoNegociavel };
// The code written is the position in this list: assComercialIndustrial gives 1 and assOutros 6,
// while assNenhum, position 0, leaves the field empty. An enumerator added in the middle would
// shift the codes after it.
enum class TOrviTpAssinante {
  assNenhum, assComercialIndustrial, assPodrPublico, assResidencial, assPublico, assSemiPublico, assOutros
};
// Positions 0 to 5 are written as they are; recTerceiroOutras, position 6, goes out as 9. Keep the
// order, since the writer takes the number from it.
enum class TOrviIndReceita {
  recServicoPrestado, recCobrancaDebitos, recVendaMerc, recServicoPrePago, recOutrasProprias,
  recTerceiroCoFaturamento, recTerceiroOutras
};
// Written by position from 0 to 4, with spOutros, position 5, turned into 9 by the writer.
enum class TOrviServicoPrestado { spTelefonia, spComunicacaoDados, spTVAssinatura, spAcessoInternet, spMultimidia, spOutros };

// ---- D100 tree --------------------------------------------------------------
struct TRegistroD101 {
  Currency VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM;
};
struct TRegistroD120 {
  std::string COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, UF_ID;
};
// The item number is an int here but text in D510. The D120 list hangs from the item, not from the
// document.
struct TRegistroD110 {
  int NUN_ITEM = 0;
  std::string COD_ITEM;
  Currency VL_SERV, VL_OUT;
  RegistroList<TRegistroD120> RegistroD120;
};
struct TRegistroD130 {
  std::string COD_PART_CONSG, COD_PART_RED;
  TOrviTipoFreteRedespacho IND_FRT_RED = TOrviTipoFreteRedespacho::frSemRedespacho;
  std::string COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID;
  Currency VL_LIQ_FRT, VL_SEC_CAT, VL_DESP, VL_PEDG, VL_OUT, VL_FRT;
  std::string UF_ID;
};
struct TRegistroD140 {
  std::string COD_PART_CONSG, COD_MUN_ORIG, COD_MUN_DEST;
  TOrviTipoVeiculo IND_VEIC = TOrviTipoVeiculo::tvEmbarcacao;
  std::string VEIC_ID;
  TOrviTipoNavegacao IND_NAV = TOrviTipoNavegacao::tnInterior;
  std::string VIAGEM;
  Currency VL_FRT_LIQ, VL_DESP_PORT, VL_DESP_CAR_DESC, VL_OUT, VL_FRT_BRT, VL_FRT_MM;
};
struct TRegistroD150 {
  std::string COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, VIAGEM;
  TOrviTipoTarifa IND_TFA = TOrviTipoTarifa::tipExp;
  Currency VL_PESO_TX, VL_TX_TERR, VL_TX_RED, VL_OUT, VL_TX_ADV;
};
struct TRegistroD161 {
  TOrviTipoTransporte IND_CARGA = TOrviTipoTransporte::ttRodoviario;
  std::string CNPJ_COL, IE_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, COD_MUN_ENTG;
};
struct TRegistroD162 {
  std::string COD_MOD, SER, NUM_DOC;
  TDateTime DT_DOC = 0;
  Currency VL_DOC, VL_MERC;
  int QTD_VOL = 0;
  Currency PESO_BRT, PESO_LIQ;
};
// D161 and D162 are siblings under one D160, so a document in D162 is not tied to a particular
// D161.
struct TRegistroD160 {
  std::string DESPACHO, CNPJ_CPF_REM, IE_REM, COD_MUN_ORI, CNPJ_CPF_DEST, IE_DEST, COD_MUN_DEST;
  RegistroList<TRegistroD161> RegistroD161;
  RegistroList<TRegistroD162> RegistroD162;
};
struct TRegistroD170 {
  std::string COD_PART_CONSG, COD_PART_RED, COD_MUN_ORIG, COD_MUN_DEST, OTM;
  TOrviNaturezaFrete IND_NAT_FRT = TOrviNaturezaFrete::nfNegociavel;
  Currency VL_LIQ_FRT, VL_GRIS, VL_PDG, VL_OUT, VL_FRT;
  std::string VEIC_ID, UF_ID;
};
struct TRegistroD180 {
  std::string NUM_SEQ;
  TOrviIndEmit IND_EMIT = TOrviIndEmit::edEmissaoPropria;
  std::string CNPJ_EMIT, UF_EMIT, IE_EMIT, COD_MUN_ORIG, CNPJ_CPF_TOM, UF_TOM, IE_TOM, COD_MUN_DEST, COD_MOD, SER,
      SUB, NUM_DOC;
  TDateTime DT_DOC = 0;
  Currency VL_DOC;
};
// The analytic totals of D190, D590, D690, D696, D730, D760.
struct TAnaliticoD {
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
};
// Extends the short base and not TAnaliticoUFD, because this record has a base reduction and a
// note code but no _UF amounts.
struct TRegistroD190 : TAnaliticoD {
  Currency VL_RED_BC;
  std::string COD_OBS;
};
// TRegistroD737 is only another name for this struct: a field added for D197 appears in D737 too,
// and overloads cannot tell the two apart.
struct TRegistroD197 {  // also D737
  std::string COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
struct TRegistroD195 {
  std::string COD_OBS, TXT_COMPL;
  RegistroList<TRegistroD197> RegistroD197;
};
// An untouched record already states something: an incoming document, issued by the company
// itself, in regular standing. Other cases need IND_OPER, IND_EMIT and COD_SIT set.
struct TRegistroD100 {
  TOrviIndOper IND_OPER = TOrviIndOper::tpEntradaAquisicao;
  TOrviIndEmit IND_EMIT = TOrviIndEmit::edEmissaoPropria;
  std::string COD_PART, COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdRegular;
  std::string SER, SUB, NUM_DOC, CHV_CTE;
  TDateTime DT_DOC = 0, DT_A_P = 0;
  std::string TP_CT_e, CHV_CTE_REF;
  Currency VL_DOC, VL_DESC;
  TOrviIndFrt IND_FRT = TOrviIndFrt::tfNenhum;
  Currency VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
  std::string COD_INF, COD_CTA, COD_MUN_ORIG, COD_MUN_DEST;
  RegistroList<TRegistroD101> RegistroD101;
  RegistroList<TRegistroD110> RegistroD110;
  RegistroList<TRegistroD130> RegistroD130;
  RegistroList<TRegistroD140> RegistroD140;
  RegistroList<TRegistroD150> RegistroD150;
  RegistroList<TRegistroD160> RegistroD160;
  RegistroList<TRegistroD170> RegistroD170;
  RegistroList<TRegistroD180> RegistroD180;
  RegistroList<TRegistroD190> RegistroD190;
  RegistroList<TRegistroD195> RegistroD195;
};

// ---- D300 to D420 -------------------------------------------------------------
struct TRegistroD301 {
  std::string NUM_DOC_CANC;
};
// Both records print the same four fields and differ only in the code the writer puts in front, so
// keep any new field valid for D310 and D420 alike.
struct TRegistroD310 {  // also D420
  std::string COD_MUN_ORIG;
  Currency VL_SERV, VL_BC_ICMS, VL_ICMS;
};
// Covers a range of tickets, NUM_DOC_INI to NUM_DOC_FIN, with the cancelled ones listed singly:
// for 100 to 120 with 105 cancelled, RegistroD301 holds one entry, 105.
struct TRegistroD300 {
  std::string COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN, CST_ICMS, CFOP;
  Currency ALIQ_ICMS;
  TDateTime DT_DOC = 0;
  Currency VL_OPR, VL_DESC, VL_SERV, VL_SEG, VL_OUT_DESP, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
  std::string COD_OBS, COD_CTA;
  RegistroList<TRegistroD301> RegistroD301;
  RegistroList<TRegistroD310> RegistroD310;
};
struct TRegistroD360 {
  Currency VL_PIS, VL_COFINS;
};
struct TRegistroD370 {
  std::string COD_MUN_ORIG;
  Currency VL_SERV;
  int QTD_BILH = 0;
  Currency VL_BC_ICMS, VL_ICMS;
};
// One totalizer of a daily reduction; its D370 entries split the value by town of origin, so they
// belong here and not directly under D355.
struct TRegistroD365 {
  std::string COD_TOT_PAR;
  Currency VLR_ACUM_TOT;
  std::string NR_TOT, DESCR_NR_TOT;
  RegistroList<TRegistroD370> RegistroD370;
};
struct TRegistroD390 {
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN, VL_BC_ICMS, VL_ICMS;
  std::string COD_OBS;
};
// One daily reduction of a printer. The three counters are plain ints and get their leading zeros
// only on writing, so CRZ 42 becomes 000042.
struct TRegistroD355 {
  TDateTime DT_DOC = 0;
  int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
  Currency GT_FIN, VL_BRT;
  RegistroList<TRegistroD360> RegistroD360;
  RegistroList<TRegistroD365> RegistroD365;
  RegistroList<TRegistroD390> RegistroD390;
};
// Only identifies the printer; the figures of each day are in RegistroD355.
struct TRegistroD350 {
  std::string COD_MOD, ECF_MOD, ECF_FAB, ECF_CX;
  RegistroList<TRegistroD355> RegistroD355;
};
struct TRegistroD411 {
  std::string NUM_DOC_CANC;
};
struct TRegistroD410 {
  std::string COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN;
  TDateTime DT_DOC = 0;
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS;
  RegistroList<TRegistroD411> RegistroD411;
};
using TRegistroD420 = TRegistroD310;
// D410 and D420 are independent lists of the same summary: one by document range, the other by
// town of origin.
struct TRegistroD400 {
  std::string COD_PART, COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdRegular;
  std::string SER, SUB, NUM_DOC;
  TDateTime DT_DOC = 0;
  Currency VL_DOC, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
  std::string COD_CTA;
  RegistroList<TRegistroD410> RegistroD410;
  RegistroList<TRegistroD420> RegistroD420;
};

// ---- D500 to D697 -------------------------------------------------------------
struct TRegistroD510 {
  std::string NUM_ITEM, COD_ITEM, COD_CLASS;
  // Written with three decimals, so finer fractions do not reach the file.
  double QTD = 0;
  std::string UNID;
  Currency VL_ITEM, VL_DESC;
  std::string CST_ICMS, CFOP;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF;
  TOrviIndReceita IND_REC = TOrviIndReceita::recServicoPrestado;
  std::string COD_PART;
  Currency VL_PIS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroD530 {
  TOrviServicoPrestado IND_SERV = TOrviServicoPrestado::spTelefonia;
  TDateTime DT_INI_SERV = 0, DT_FIN_SERV = 0;
  std::string PER_FISCAL, COD_AREA, TERMINAL;
};
// D590, D690, D696: analytic totals with the state amounts.
struct TAnaliticoUFD : TAnaliticoD {
  // These fields follow those of TAnaliticoD in the written line. D590, D690 and D696 derive from
  // here so that a single method, taking this base by reference, can format all three.
  Currency VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
  std::string COD_OBS;
};
// Adds nothing, but stays a type of its own, so a D690 entry cannot be put in a D590 list by
// mistake.
struct TRegistroD590 : TAnaliticoUFD {};
// COD_SIT also steers the writing: for a cancelled, denied or voided bill the main amounts go
// through another formatter.
struct TRegistroD500 {
  TOrviIndOper IND_OPER = TOrviIndOper::tpEntradaAquisicao;
  TOrviIndEmit IND_EMIT = TOrviIndEmit::edEmissaoPropria;
  std::string COD_PART, COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdRegular;
  std::string SER, SUB, NUM_DOC;
  TDateTime DT_DOC = 0, DT_A_P = 0;
  Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
  std::string COD_INF;
  Currency VL_PIS, VL_COFINS;
  std::string COD_CTA;
  TOrviTpAssinante TP_ASSINANTE = TOrviTpAssinante::assNenhum;
  RegistroList<TRegistroD510> RegistroD510;
  RegistroList<TRegistroD530> RegistroD530;
  RegistroList<TRegistroD590> RegistroD590;
};
struct TRegistroD610 {
  int COD_CLASS = 0;  // written with four digits (0101)
  std::string COD_ITEM;
  double QTD = 0;
  std::string UNID;
  Currency VL_ITEM, VL_DESC;
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC, VL_PIS, VL_COFINS;
  std::string COD_CTA;
};
struct TRegistroD690 : TAnaliticoUFD {};
// SUB and COD_CONS are ints, unlike the text SUB of D500, and are padded on writing to three and
// two digits: SUB 1 becomes 001.
struct TRegistroD600 {
  std::string COD_MOD, COD_MUN, SER;
  int SUB = 0, COD_CONS = 0, QTD_CONS = 0;
  TDateTime DT_DOC = 0;
  Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
  RegistroList<TRegistroD610> RegistroD610;
  RegistroList<TRegistroD690> RegistroD690;
};
struct TRegistroD697 {
  std::string UF;
  Currency VL_BC_ICMS, VL_ICMS;
};
// The inherited part holds the totals; RegistroD697 splits them by state and is written by the
// caller of the shared formatter, which does not see this list.
struct TRegistroD696 : TAnaliticoUFD {
  RegistroList<TRegistroD697> RegistroD697;
};
// Describes a batch and not a single bill: both the order numbers and the dates are a first and
// last pair.
struct TRegistroD695 {
  std::string COD_MOD, SER;
  int NRO_ORD_INI = 0, NRO_ORD_FIN = 0;
  TDateTime DT_DOC_INI = 0, DT_DOC_FIN = 0;
  std::string NOM_MEST, CHV_COD_DIG;
  RegistroList<TRegistroD696> RegistroD696;
};

// ---- D700 to D761 -------------------------------------------------------------
struct TRegistroD731 {  // also D761
  Currency VL_FCP_OP;
};
// RegistroD731 serves both uses: under D760 its entries are the D761 records.
struct TRegistroD730 : TAnaliticoD {  // also D760
  Currency VL_RED_BC;
  std::string COD_OBS;
  RegistroList<TRegistroD731> RegistroD731;
};
using TRegistroD737 = TRegistroD197;
// Same shape as TRegistroD195 but a separate type, so a change to one has to be repeated in the
// other if both need it.
struct TRegistroD735 {
  std::string COD_OBS, TXT_COMPL;
  RegistroList<TRegistroD737> RegistroD737;
};
struct TRegistroD700 {
  TOrviIndOper IND_OPER = TOrviIndOper::tpEntradaAquisicao;
  TOrviIndEmit IND_EMIT = TOrviIndEmit::edEmissaoPropria;
  std::string COD_PART, COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdRegular;
  Currency DED;
  std::string SER, NUM_DOC;
  TDateTime DT_DOC = 0, DT_E_S = 0;
  Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
  std::string COD_INF;
  Currency VL_PIS, VL_COFINS;
  std::string CHV_DOCe;
  TOrviFinEmissaoFaturaEletronica FIN_DOCe = TOrviFinEmissaoFaturaEletronica::ffcNaoDefinida;
  TOrviTipoFaturamentoDocumentoEletronico TIP_FAT = TOrviTipoFaturamentoDocumentoEletronico::tfdeFaturamentoNormal;
  std::string COD_MOD_DOC_REF, CHV_DOCe_REF, HASH_DOC_REF, SER_DOC_REF, NUM_DOC_REF, MES_DOC_REF, COD_MUN_DEST;
  RegistroList<TRegistroD730> RegistroD730;
  RegistroList<TRegistroD735> RegistroD735;
};
using TRegistroD760 = TRegistroD730;
// QTD_CONS is a Currency here while D600 holds it as an int, so the two consolidated records
// cannot share one formatter for it.
struct TRegistroD750 {
  std::string COD_MOD;
  Currency DED;
  std::string SER;
  TDateTime DT_DOC = 0;
  Currency QTD_CONS;
  TOrviIndicadorFormaPagto IND_PREPAGO = TOrviIndicadorFormaPagto::fpgPrePago;
  Currency VL_DOC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DESC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
  RegistroList<TRegistroD760> RegistroD760;
};

// The starting point of the writers. Each loops over its own list, so an empty list simply yields
// no lines of that record.
struct TRegistroD001 : TOpenBlocos {
  RegistroList<TRegistroD100> RegistroD100;
  RegistroList<TRegistroD300> RegistroD300;
  RegistroList<TRegistroD350> RegistroD350;
  RegistroList<TRegistroD400> RegistroD400;
  RegistroList<TRegistroD500> RegistroD500;
  RegistroList<TRegistroD600> RegistroD600;
  RegistroList<TRegistroD695> RegistroD695;
  RegistroList<TRegistroD700> RegistroD700;
  RegistroList<TRegistroD750> RegistroD750;
};

}  // namespace fiscal::sped::efdicms
