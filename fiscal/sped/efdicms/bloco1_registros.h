/*
 * Plain data holders for the register tree: the caller fills them and the Write methods of
 * TBloco_1 turn them into lines. Apart from one shared base, each struct stands for one kind of
 * line, and its RegistroList members hold the child lines, so the nesting of the lists is the
 * nesting of the file. The tree hangs from TRegistro1001, whose lists hold the top-level
 * registers. Child structs are declared ahead of their parents because a parent names them in its
 * members. The structs check nothing themselves; tests such as the one for digits in form numbers
 * run while writing.
 */
#pragma once
// Register records of block 1 of the EFD ICMS/IPI file.
#include <string>

#include "fiscal/sped/efdicms/tipos.h"

namespace fiscal::sped::efdicms {

enum class TOrviTipoDocto { docDeclaracaoExportacao, docDeclaracaoSimplesExportacao, docDeclaracaoUnicaExportacao };
enum class TOrviExportacao { exDireta, exIndireta };
enum class TOrviConhecEmbarque {
  ceAWB, ceMAWB, ceHAWB, ceCOMAT, ceRExpressas, ceEtiqREspressas, ceHrExpressas, ceAV7, ceBL, ceMBL, ceHBL,
  ceCTR, ceDSIC, ceComatBL, ceRWB, ceHRWB, ceTifDta, ceCP2, ceNaoIATA, ceMNaoIATA, ceHNaoIATA, ceCOutros
};
enum class TOrviMedicao { medAnalogico, medDigital };
// The order is part of the file format: WriteRegistro1500 writes the ordinal plus one, so
// ccIndustrial (3) becomes "04". Inserting or moving a value changes the codes after it.
enum class TOrviClasseConsumo {
  ccComercial, ccConsumoProprio, ccIluminacaoPublica, ccIndustrial, ccPoderPublico, ccResidencial, ccRural,
  ccServicoPublico
};
// Written by WriteRegistro1700 as the two-digit ordinal, so the order must stay: cdaNFe (2)
// becomes "02".
enum class TOrviDispositivo { cdaFormSeguranca, cdaFSDA, cdaNFe, cdaFormContinuo, cdaBlocos, cdaJogosSoltos };

// The indicators are free strings that start empty, so nothing here supplies a default answer; the
// caller has to set each one.
struct TRegistro1010 {
  std::string IND_EXP, IND_CCRF, IND_COMB, IND_USINA, IND_VA, IND_EE, IND_CART, IND_FORM, IND_AER, IND_GIAF1,
      IND_GIAF3, IND_GIAF4, IND_REST_RESSARC_COMPL_ICMS;
};
struct TRegistro1110 {
  std::string COD_PART, COD_MOD, SER, NUM_DOC;
  // Dates, like the double and int members, need an explicit zero, since a plain number would
  // otherwise start with an undefined value. Strings start empty by themselves.
  TDateTime DT_DOC = 0;
  std::string CHV_NFE, NR_MEMO;
  double QTD = 0;
  std::string UNID;
};
// The middle level of 1100, 1105 and 1110: it belongs to one export document and holds its own
// list of 1110 records.
struct TRegistro1105 {
  std::string COD_MOD, SERIE, NUM_DOC, CHV_NFE;
  TDateTime DT_DOC = 0;
  std::string COD_ITEM;
  RegistroList<TRegistro1110> Registro1110;
};
struct TRegistro1100 {
  // Enum fields start at a real value, not at an "unset" one, so a caller who forgets this field
  // gets an export declaration without any notice.
  TOrviTipoDocto IND_DOC = TOrviTipoDocto::docDeclaracaoExportacao;
  std::string NRO_DE;
  TDateTime DT_DE = 0;
  TOrviExportacao NAT_EXP = TOrviExportacao::exDireta;
  std::string NRO_RE;
  TDateTime DT_RE = 0;
  std::string CHC_EMB;
  TDateTime DT_CHC = 0, DT_AVB = 0;
  TOrviConhecEmbarque TP_CHC = TOrviConhecEmbarque::ceAWB;
  std::string PAIS;
  RegistroList<TRegistro1105> Registro1105;
};
struct TRegistro1210 {
  std::string TIPO_UTIL, NR_DOC;
  Currency VL_CRED_UTIL;
  std::string CHV_DOCe;
};
struct TRegistro1200 {
  std::string COD_AJ_APUR;
  Currency SLD_CRED, CRED_APR, CRED_RECEB, CRED_UTIL, SLD_CRED_FIM;
  RegistroList<TRegistro1210> Registro1210;
};
struct TRegistro1255 {
  std::string COD_MOT_REST_COMPL;
  Currency VL_CREDITO_ICMS_OP_MOT, VL_ICMS_ST_REST_MOT, VL_FCP_ST_REST_MOT, VL_ICMS_ST_COMPL_MOT, VL_FCP_ST_COMPL_MOT;
};
// Holds the totals, while the 1255 children hold the same five kinds of amount per reason code.
// Nothing in the structs keeps the two in step.
struct TRegistro1250 {
  Currency VL_CREDITO_ICMS_OP, VL_ICMS_ST_REST, VL_FCP_ST_REST, VL_ICMS_ST_COMPL, VL_FCP_ST_COMPL;
  RegistroList<TRegistro1255> Registro1255;
};
struct TRegistro1320 {
  std::string NUM_BICO, NR_INTERV, MOT_INTERV, NOM_INTERV, CNPJ_INTERV, CPF_INTERV;
  double VAL_FECHA = 0, VAL_ABERT = 0, VOL_AFERI = 0, VOL_VENDAS = 0;
};
// The stock movement of 1300 and 1310.
struct TMovimentoCombustivel {
  // A field added here appears in both the 1300 and the 1310 records, so both writers have to be
  // looked at.
  double ESTQ_ABERT = 0, VOL_ENTR = 0, VOL_DISP = 0, VOL_SAIDAS = 0, ESTQ_ESCR = 0, VAL_AJ_PERDA = 0,
         VAL_AJ_GANHO = 0, FECH_FISICO = 0;
};
// One tank's share of the day's movement; the nozzle readings of 1320 hang from the tank, not from
// the 1300 above it.
struct TRegistro1310 : TMovimentoCombustivel {
  std::string NUM_TANQUE;
  int CAP_TANQUE = 0;
  RegistroList<TRegistro1320> Registro1320;
};
struct TRegistro1300 : TMovimentoCombustivel {
  std::string COD_ITEM;
  TDateTime DT_FECH = 0;
  RegistroList<TRegistro1310> Registro1310;
};
struct TRegistro1360 {
  std::string NUM_LACRE;
  TDateTime DT_APLICACAO = 0;
};
struct TRegistro1370 {
  std::string NUM_BICO, COD_ITEM, NUM_TANQUE;
};
struct TRegistro1350 {
  std::string SERIE, FABRICANTE, MODELO;
  TOrviMedicao TIPO_MEDICAO = TOrviMedicao::medAnalogico;
  RegistroList<TRegistro1360> Registro1360;
  RegistroList<TRegistro1370> Registro1370;
};
struct TRegistro1391 {
  TDateTime DT_REGISTRO = 0;
  // These quantities use Currency although they are not money, while the residue quantities below
  // are double; keep the type in mind when choosing how to format them.
  Currency QTD_MOID, ESTQ_INI, QTD_PRODUZ, ENT_ANID_HID, OUTR_ENTR, PERDA, CONS, SAI_ANI_HID, SAIDAS, ESTQ_FIN,
      ESTQ_INI_MEL, PROD_DIA_MEL, UTIL_MEL, PROD_ALC_MEL;
  std::string OBS, COD_ITEM;
  int TP_RESIDUO = 0;
  double QTD_RESIDUO = 0, QTD_RESIDUO_DDG = 0, QTD_RESIDUO_WDG = 0, QTD_RESIDUO_CANA = 0;
};
struct TRegistro1390 {
  std::string COD_PROD;
  RegistroList<TRegistro1391> Registro1391;
};
struct TRegistro1400 {
  std::string COD_ITEM, COD_ITEM_IPM, MUN;
  Currency VALOR;
};
struct TRegistro1510 {
  std::string NUM_ITEM, COD_ITEM, COD_CLASS;
  // A double, because the quantity is written with three decimals through Dec, unlike the Currency
  // amounts around it.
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
struct TRegistro1500 {
  std::string IND_OPER, IND_EMIT, COD_PART, COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdRegular;
  std::string SER, SUB;
  // An untouched record counts as commercial and is written as "01".
  TOrviClasseConsumo COD_CONS = TOrviClasseConsumo::ccComercial;
  std::string NUM_DOC;
  TDateTime DT_DOC = 0, DT_E_S = 0;
  Currency VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST;
  std::string COD_INF;
  Currency VL_PIS, VL_COFINS;
  TOrviTpLigacao TP_LIGACAO = TOrviTpLigacao::tlNenhum;
  // Unless the caller sets it, the field is written empty, because GrupoTensao maps gtNenhum to no
  // text.
  TOrviGrupoTensao COD_GRUPO_TENSAO = TOrviGrupoTensao::gtNenhum;
  RegistroList<TRegistro1510> Registro1510;
};
struct TRegistro1600 {
  std::string COD_PART;
  Currency TOT_CREDITO, TOT_DEBITO;
};
struct TRegistro1601 {
  std::string COD_PART_IP, COD_PART_IT;
  Currency TOT_VS, TOT_ISS, TOT_OUTROS;
};
struct TRegistro1710 {
  std::string NUM_DOC_INI, NUM_DOC_FIN;
};
struct TRegistro1700 {
  TOrviDispositivo COD_DISP = TOrviDispositivo::cdaFormSeguranca;
  // NUM_DOC_INI, NUM_DOC_FIN and NUM_AUT must be filled with digits: they start empty, and
  // CheckNumeracao reports an empty value. COD_MOD, SER and SUB get no such test.
  std::string COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN, NUM_AUT;
  RegistroList<TRegistro1710> Registro1710;
};
struct TRegistro1800 {
  Currency VL_CARGA, VL_PASS, VL_FAT, IND_RAT, VL_ICMS_ANT, VL_BC_ICMS, VL_ICMS_APUR, VL_BC_ICMS_APUR, VL_DIF;
};
struct TRegistro1922 {
  std::string NUM_DA, NUM_PROC, IND_PROC, PROC, TXT_COMPL;
};
struct TRegistro1923 {
  std::string COD_PART, COD_MOD, SER, SUB, NUM_DOC;
  TDateTime DT_DOC = 0;
  std::string COD_ITEM;
  Currency VL_AJ_ITEM;
  std::string CHV_DOCe;
};
// Has two independent child lists, which are written in declaration order: first the processes,
// then the documents.
struct TRegistro1921 {
  std::string COD_AJ_APUR, DESCR_COMPL_AJ;
  Currency VL_AJ_APUR;
  RegistroList<TRegistro1922> Registro1922;
  RegistroList<TRegistro1923> Registro1923;
};
struct TRegistro1925 {
  std::string COD_INF_ADIC;
  Currency VL_INF_ADIC;
  std::string DESCR_COMPL_AJ;
};
struct TRegistro1926 {
  std::string COD_OR;
  Currency VL_OR;
  TDateTime DT_VCTO = 0;
  // MES_REF is text, not a date, so a leading zero in the month survives up to the writer.
  std::string COD_REC, NUM_PROC, IND_PROC, PROC, TXT_COMPL, MES_REF;
};
// The caller supplies these totals ready made; they are not derived from the child lists below.
struct TRegistro1920 {
  Currency VL_TOT_TRANSF_DEBITOS_OA, VL_TOT_AJ_DEBITOS_OA, VL_ESTORNOS_CRED_OA, VL_TOT_TRANSF_CREDITOS_OA,
      VL_TOT_AJ_CREDITOS_OA, VL_ESTORNOS_DEB_OA, VL_SLD_CREDOR_ANT_OA, VL_SLD_APURADO_OA, VL_TOT_DED,
      VL_ICMS_RECOLHER_OA, VL_SLD_CREDOR_TRANSP_OA, DEB_ESP_OA;
  RegistroList<TRegistro1921> Registro1921;
  RegistroList<TRegistro1925> Registro1925;
  RegistroList<TRegistro1926> Registro1926;
};
struct TRegistro1910 {
  TDateTime DT_INI = 0, DT_FIN = 0;
  RegistroList<TRegistro1920> Registro1920;
};
// Root of the deepest branch: 1900, 1910, 1920, 1921 and then 1922 or 1923. A document at the
// bottom is reached only through all the levels above it.
struct TRegistro1900 {
  std::string IND_APUR_ICMS, DESCR_COMPL_OUT_APUR;
  RegistroList<TRegistro1910> Registro1910;
};
struct TRegistro1960 {
  std::string IND_AP;
  Currency G1_01, G1_02, G1_03, G1_04, G1_05, G1_06, G1_07, G1_08, G1_09, G1_10, G1_11;
};
struct TRegistro1975 {
  Currency ALIQ_IMP_BASE, G3_10, G3_11, G3_12;
};
struct TRegistro1970 {
  std::string IND_AP;
  // Declared in the order in which WriteRegistro1970 writes them, with G3_T after G3_07.
  Currency G3_01, G3_02, G3_03, G3_04, G3_05, G3_06, G3_07, G3_T, G3_08, G3_09;
  RegistroList<TRegistro1975> Registro1975;
};
struct TRegistro1980 {
  std::string IND_AP;
  Currency G4_01, G4_02, G4_03, G4_04, G4_05, G4_06, G4_07, G4_08, G4_09, G4_10, G4_11, G4_12;
};

// Inherits the opening record's fields from TOpenBlocos, so the block's opening and its data share
// one object. Destroying it destroys the lists and what they hold by value.
struct TRegistro1001 : TOpenBlocos {
  RegistroList<TRegistro1010> Registro1010;
  RegistroList<TRegistro1100> Registro1100;
  RegistroList<TRegistro1200> Registro1200;
  RegistroList<TRegistro1250> Registro1250;
  RegistroList<TRegistro1300> Registro1300;
  RegistroList<TRegistro1350> Registro1350;
  RegistroList<TRegistro1390> Registro1390;
  RegistroList<TRegistro1400> Registro1400;
  RegistroList<TRegistro1500> Registro1500;
  RegistroList<TRegistro1600> Registro1600;
  RegistroList<TRegistro1601> Registro1601;
  RegistroList<TRegistro1700> Registro1700;
  RegistroList<TRegistro1800> Registro1800;
  RegistroList<TRegistro1900> Registro1900;
  RegistroList<TRegistro1960> Registro1960;
  RegistroList<TRegistro1970> Registro1970;
  RegistroList<TRegistro1980> Registro1980;
};

}  // namespace fiscal::sped::efdicms
