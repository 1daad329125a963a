/*
 * Plain records that hold the data of block 0 until it is written. Their nesting mirrors the file:
 * 0001 owns the registers of the company, each 0140 owns its participants, units, items and other
 * tables, and each 0200 owns its own children. Repeating registers are lists and single ones are
 * members, so a single one needs a field value or a null pointer to say that it is absent. Nothing
 * is checked here; that happens when the lines are written.
 */
#pragma once
// Register records of block 0 of the EFD Contribuições file.
#include <memory>
#include <string>
#include <string_view>

#include "fiscal/sped/efdcontrib/bloco.h"

namespace fiscal::sped::efdcontrib {

struct TRegistro0000 {
  // The layout version also decides which fields 0110 has, so it must be set before the block is
  // written.
  TOrviVersaoLeiauteSPEDContribuicoes COD_VER = TOrviVersaoLeiauteSPEDContribuicoes::vlVersao100;
  TOrviTipoEscrit TIPO_ESCRIT = TOrviTipoEscrit::tpEscrOriginal;
  TOrviIndSitEsp IND_SIT_ESP = TOrviIndSitEsp::indSitAbertura;
  // Reaches the file only when TIPO_ESCRIT is tpEscrRetificadora.
  std::string NUM_REC_ANTERIOR;
  TDateTime DT_INI = 0, DT_FIN = 0;
  std::string NOME, CNPJ, UF;
  // Written with seven digits, zero-filled.
  int COD_MUN = 0;
  std::string SUFRAMA;
  TOrviIndNatPJ IND_NAT_PJ = TOrviIndNatPJ::indNatPJSocEmpresariaGeral;
  TOrviIndAtiv IND_ATIV = TOrviIndAtiv::indAtivIndustrial;
};

struct TRegistro0035 {
  std::string COD_SCP, DESC_SCP, INF_COMP;
};

struct TRegistro0100 {
  std::string NOME, CPF, CRC, CNPJ, CEP, END, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
  int COD_MUN = 0;
};

struct TRegistro0111 {
  Currency REC_BRU_NCUM_TRIB_MI, REC_BRU_NCUM_NT_MI, REC_BRU_NCUM_EXP, REC_BRU_CUM, REC_BRU_TOTAL;
};

// IND_APRO_CRED decides whether Registro0111 is written, and COD_INC_TRIB whether the method
// itself appears.
struct TRegistro0110 {
  TOrviCodIncTrib COD_INC_TRIB = TOrviCodIncTrib::codEscrOpIncNaoCumulativo;
  TOrviIndAproCred IND_APRO_CRED = TOrviIndAproCred::indMetodoApropriacaoDireta;
  TOrviCodTipoCont COD_TIPO_CONT = TOrviCodTipoCont::codIndTipoConExclAliqBasica;
  // Used from version 201, for a purely cumulative regime outside the financial activity.
  TOrviIndRegCum IND_REG_CUM = TOrviIndRegCum::codRegimeCaixa;
  TRegistro0111 Registro0111;
};

struct TRegistro0120 {
  std::string MES_DISPENSA, INF_COMP;
};

struct TRegistro0145 {
  // Doubles as the presence mark: while it is empty no 0145 line is written.
  std::string COD_INC_TRIB;
  Currency VL_REC_TOT, VL_REC_ATIV, VL_REC_DEMAIS_ATIV;
  std::string INFO_COMPL;
};

struct TRegistro0150 {
  // COD_PAIS also controls COD_MUN, which is written only for Brazil.
  std::string COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE;
  int COD_MUN = 0;
  std::string SUFRAMA, END, NUM, COMPL, BAIRRO;
};

struct TRegistro0190 {
  std::string UNID, DESCR;
};

struct TRegistro0205 {
  std::string DESCR_ANT_ITEM;
  TDateTime DT_INI = 0, DT_FIM = 0;
  std::string COD_ANT_ITEM;
};

struct TRegistro0206 {
  std::string COD_COMB;
};

struct TRegistro0208 {
  // The default means no beverage table, and the item then gets no 0208 line.
  TOrviIndCodIncidencia COD_TAB = TOrviIndCodIncidencia::codIndiTabNaoTem;
  std::string COD_GRU, MARCA_COM;
};

struct TRegistro0200 {
  std::string COD_ITEM, DESCR_ITEM, COD_BARRA, COD_ANT_ITEM, UNID_INV;
  TOrviTipoItem TIPO_ITEM = TOrviTipoItem::tiMercadoriaRevenda;
  std::string COD_NCM, EX_IPI, COD_GEN, COD_LST;
  // A variant, so that an item without a rate differs from one whose rate is 0.
  Variant ALIQ_ICMS;
  // A list, as an item may have had several former descriptions; 0206 and 0208 occur at most once
  // and are plain members.
  RegistroList<TRegistro0205> Registro0205;
  TRegistro0206 Registro0206;
  TRegistro0208 Registro0208;
};

struct TRegistro0400 {
  std::string COD_NAT, DESCR_NAT;
};

struct TRegistro0450 {
  std::string COD_INF, TXT;
};

// Owns the tables used by one establishment, so two establishments that share a participant or
// item each hold their own record of it.
struct TRegistro0140 {
  std::string COD_EST, NOME, CNPJ, UF, IE;
  int COD_MUN = 0;
  std::string IM, SUFRAMA;
  TRegistro0145 Registro0145;
  // The lists are written in this order, and within a list the records keep their own.
  RegistroList<TRegistro0150> Registro0150;
  RegistroList<TRegistro0190> Registro0190;
  RegistroList<TRegistro0200> Registro0200;
  RegistroList<TRegistro0400> Registro0400;
  RegistroList<TRegistro0450> Registro0450;
};

struct TRegistro0500 {
  TDateTime DT_ALT = 0;
  TOrviNaturezaConta COD_NAT_CC = TOrviNaturezaConta::ncgAtivo;
  // Written as "S" for this default and as "A" otherwise.
  TOrviIndCTA IND_CTA = TOrviIndCTA::indCTASintetica;
  std::string NIVEL, COD_CTA, NOME_CTA, COD_CTA_REF, CNPJ_EST;
};

struct TRegistro0600 {
  TDateTime DT_ALT = 0;
  std::string COD_CCUS, CCUS;
};

// Totals of revenue per block; a variant left unassigned is written empty.
struct TRegistro0900 {
  double REC_TOTAL_BLOCO_A = 0;
  Variant REC_NRB_BLOCO_A;
  double REC_TOTAL_BLOCO_C = 0;
  Variant REC_NRB_BLOCO_C;
  double REC_TOTAL_BLOCO_D = 0;
  Variant REC_NRB_BLOCO_D;
  double REC_TOTAL_BLOCO_F = 0;
  Variant REC_NRB_BLOCO_F;
  double REC_TOTAL_BLOCO_I = 0;
  Variant REC_NRB_BLOCO_I;
  double REC_TOTAL_BLOCO_1 = 0;
  Variant REC_NRB_BLOCO_1;
  double REC_TOTAL_PERIODO = 0;
  Variant REC_TOTAL_NRB_PERIODO;
};

// Root of the block's data. When IND_MOV says there is none, the lists may be filled but are not
// written.
struct TRegistro0001 : TOpenBlocos {
  RegistroList<TRegistro0035> Registro0035;
  RegistroList<TRegistro0100> Registro0100;
  TRegistro0110 Registro0110;
  RegistroList<TRegistro0120> Registro0120;
  RegistroList<TRegistro0140> Registro0140;
  RegistroList<TRegistro0500> Registro0500;
  RegistroList<TRegistro0600> Registro0600;
  std::unique_ptr<TRegistro0900> Registro0900;  // only once asked for
};

struct TRegistro0990 {
  // Set when 0990 is written, that line included.
  int QTD_LIN_0 = 0;
};

// Lookups for callers who want to avoid adding a record twice; the lists themselves do not depend
// on them. The value may be a CNPJ, a CPF or a participant code.
bool LocalizaRegistro0150(const RegistroList<TRegistro0150>& list, std::string_view value);
bool LocalizaRegistro0190(const RegistroList<TRegistro0190>& list, std::string_view pUNID);
bool LocalizaRegistro0200(const RegistroList<TRegistro0200>& list, std::string_view pCOD_ITEM);
bool LocalizaRegistro0400(const RegistroList<TRegistro0400>& list, std::string_view pCOD_NAT);
bool LocalizaRegistro0500(const RegistroList<TRegistro0500>& list, std::string_view acod_cta);

}  // namespace fiscal::sped::efdcontrib
