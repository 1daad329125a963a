/*
 * Defines the block M register tree and the class that owns it. The root M001 holds the PIS half
 * and a mirrored COFINS half; credits, deferred amounts and untaxed revenues are lists, while the
 * summaries M200 and M600 and the payroll register M350 are single structs. Callers fill the tree
 * through New methods that attach to the last parent added, or find an existing revenue row with
 * the Localiza methods to avoid a duplicate. The amounts are the caller's: nothing here adds,
 * multiplies or compares one half with the other. Opening and closing are then written through the
 * base class interface.
 */
#pragma once
// Block M of the EFD Contribuições file: the assessment of PIS/PASEP (M100 to M410) and
// COFINS (M500 to M810). M210/M610 follow the layout version of block 0; the
// cooperative registers M211/M611 are written only for cooperatives.
#include "fiscal/sped/efdcontrib/bloco0.h"

namespace fiscal::sped::efdcontrib {

// One part of the credit base, by kind of credit and CST. The amounts are Variant here but
// Currency in most summary registers, and the writer picks its formatting helper by that type.
struct TRegistroM105 {
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Variant VL_BC_PIS_TOT, VL_BC_PIS_CUM, VL_BC_PIS_NC, VL_BC_PIS, QUANT_BC_PIS_TOT, QUANT_BC_PIS;
  std::string DESC_CRED;
};
// Detail behind one adjustment. It has the same fields as TRegistroM225 but is a separate type, so
// a credit detail cannot be put under a contribution adjustment by mistake.
struct TRegistroM115 {
  Currency DET_VALOR_AJ;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency DET_BC_CRED, DET_ALIQ;
  TDateTime DT_OPER_AJ = 0;
  std::string DESC_AJ, COD_CTA, INFO_COMPL;
};
// The defaults are real codes, a reduction based on a court action, so an increase must set IND_AJ
// and the reason must set COD_AJ.
struct TRegistroM110 {
  TOrviIndAJ IND_AJ = TOrviIndAJ::indAjReducao;
  Currency VL_AJ;
  TOrviCodAj COD_AJ = TOrviCodAj::codAjAcaoJudicial;
  std::string NUM_DOC, DESCR_AJ;
  // Zero is the starting value of the dates in this block and stands for a date nobody has set.
  TDateTime DT_REF = 0;
  RegistroList<TRegistroM115> RegistroM115;
};
// One credit by type and origin. The base may be given as value and percentage rate or as quantity
// and rate per unit; the fields for both are present and neither pair is checked against VL_CRED.
struct TRegistroM100 {
  std::string COD_CRED;
  TOrviIndCredOri IND_CRED_ORI = TOrviIndCredOri::icoOperProprias;
  Variant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT;
  Currency VL_CRED, VL_AJUS_ACRES, VL_AJUS_REDUC, VL_CRED_DIF, VL_CRED_DISP;
  TOrviIndDescCred IND_DESC_CRED = TOrviIndDescCred::idcTotal;
  Variant VL_CRED_DESC;
  Currency SLD_CRED;
  RegistroList<TRegistroM105> RegistroM105;
  RegistroList<TRegistroM110> RegistroM110;
};
// Splits the payable total by revenue code. NUM_CAMPO says which field of the M200 summary the
// debit belongs to; nothing checks the debits against that field.
struct TRegistroM205 {
  std::string NUM_CAMPO, COD_REC;
  Currency VL_DEBITO;
};
struct TRegistroM211 {
  TOrviIndTipCoop IND_TIP_COOP = TOrviIndTipCoop::itcProdAgropecuaria;
  Currency VL_BC_CONT_ANT_EXC_COOP, VL_EXC_COOP_GER, VL_EXC_ESP_COOP, VL_BC_CONT;
};
// Adjusts the base of the contribution, while TRegistroM220 adjusts the contribution itself, hence
// the different reason table in COD_AJ_BC.
struct TRegistroM215 {
  TOrviIndAJ IND_AJ_BC = TOrviIndAJ::indAjReducao;
  Currency VL_AJ_BC;
  TOrviTabCodAjBaseCalcContrib COD_AJ_BC = TOrviTabCodAjBaseCalcContrib::tcaVendasCanceladas;
  std::string NUM_DOC, DESCR_AJ_BC;
  TDateTime DT_REF = 0;
  std::string COD_CTA, CNPJ, INFO_COMPL;
};
struct TRegistroM225 {
  Currency DET_VALOR_AJ;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency DET_BC_CRED, DET_ALIQ;
  TDateTime DT_OPER_AJ = 0;
  std::string DESC_AJ, COD_CTA, INFO_COMPL;
};
// Same shape as TRegistroM110 apart from its detail type, but it hangs under a contribution and
// not under a credit.
struct TRegistroM220 {
  TOrviIndAJ IND_AJ = TOrviIndAJ::indAjReducao;
  Currency VL_AJ;
  TOrviCodAj COD_AJ = TOrviCodAj::codAjAcaoJudicial;
  std::string NUM_DOC, DESCR_AJ;
  TDateTime DT_REF = 0;
  RegistroList<TRegistroM225> RegistroM225;
};
struct TRegistroM230 {
  std::string CNPJ;
  Currency VL_VEND, VL_NAO_RECEB, VL_CONT_DIF, VL_CRED_DIF;
  std::string COD_CRED;
};
// One contribution by COD_CONT. The fields with BC in the adjustment name change the base and the
// plain VL_AJUS ones change the contribution, so the two pairs are easy to confuse.
struct TRegistroM210 {
  TOrviCodCont COD_CONT = TOrviCodCont::ccNaoAcumAliqBasica;
  // The last three fields reach the file only from layout version 310 on; for an older layout
  // their values are dropped without notice. VL_BC_CONT_AJUS is not derived from the other two.
  Currency VL_REC_BRT, VL_BC_CONT, VL_AJUS_ACRES_BC_PIS, VL_AJUS_REDUC_BC_PIS, VL_BC_CONT_AJUS;
  Variant ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT;
  Currency VL_CONT_APUR, VL_AJUS_ACRES, VL_AJUS_REDUC;
  Variant VL_CONT_DIFER, VL_CONT_DIFER_ANT;
  Currency VL_CONT_PER;
  // Held by value, so each contribution has exactly one, while the adjustments and deferrals below
  // may repeat.
  TRegistroM211 RegistroM211;
  RegistroList<TRegistroM215> RegistroM215;
  RegistroList<TRegistroM220> RegistroM220;
  RegistroList<TRegistroM230> RegistroM230;
};
// Summary for the period. Its totals are not summed from the M210 list, so a caller that adds an
// M210 has to update them as well.
struct TRegistroM200 {
  Currency VL_TOT_CONT_NC_PER, VL_TOT_CRED_DESC, VL_TOT_CRED_DESC_ANT, VL_TOT_CONT_NC_DEV, VL_RET_NC, VL_OUT_DED_NC,
      VL_CONT_NC_REC, VL_TOT_CONT_CUM_PER, VL_RET_CUM, VL_OUT_DED_CUM, VL_CONT_CUM_REC, VL_TOT_CONT_REC;
  RegistroList<TRegistroM205> RegistroM205;
  RegistroList<TRegistroM210> RegistroM210;
};
// Contribution deferred in earlier periods and now due. PER_APUR is text and not a date, so the
// caller decides its form.
struct TRegistroM300 {
  TOrviCodCont COD_CONT = TOrviCodCont::ccNaoAcumAliqBasica;
  Currency VL_CONT_APUR_DIFER;
  TOrviNatCredDesc NAT_CRED_DESC = TOrviNatCredDesc::ncdAliqBasica;
  Currency VL_CRED_DESC_DIFER, VL_CONT_DIFER_ANT;
  std::string PER_APUR;
  TDateTime DT_RECEB = 0;
};
struct TRegistroM410 {
  std::string NAT_REC;
  Currency VL_REC;
  std::string COD_CTA, DESC_COMPL;
};
// Untaxed revenue grouped by CST, account and description; the three together are the key that
// LocalizaRegistroM400 searches.
struct TRegistroM400 {
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency VL_TOT_REC;
  std::string COD_CTA, DESC_COMPL;
  RegistroList<TRegistroM410> RegistroM410;
  // The first M410 of exactly this key, or none.
  TRegistroM410* LocalizaRegistroM410(std::string_view ANAT_REC, std::string_view ACOD_CTA,
                                      std::string_view ADESC_COMPL) const {
    // Compares character by character, so an empty account matches only an empty account. VL_REC
    // is not part of the key, which lets a caller find the row and add to its amount. The mutable
    // pointer comes out of a const method, so constness of an M400 does not protect its rows.
    for (auto& r : RegistroM410)
      if (r.NAT_REC == ANAT_REC && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL) return &r;
    return nullptr;
  }
};

// COFINS twin of TRegistroM105, with its own CST enum, so PIS codes cannot be assigned to it.
struct TRegistroM505 {
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Variant VL_BC_COFINS_TOT, VL_BC_COFINS_CUM, VL_BC_COFINS_NC, VL_BC_COFINS, QUANT_BC_COFINS_TOT, QUANT_BC_COFINS;
  std::string DESC_CRED;
};
struct TRegistroM515 {
  Currency DET_VALOR_AJ;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency DET_BC_CRED, DET_ALIQ;
  TDateTime DT_OPER_AJ = 0;
  std::string DESC_AJ, COD_CTA, INFO_COMPL;
};
struct TRegistroM510 {
  TOrviIndAJ IND_AJ = TOrviIndAJ::indAjReducao;
  Currency VL_AJ;
  TOrviCodAj COD_AJ = TOrviCodAj::codAjAcaoJudicial;
  std::string NUM_DOC, DESCR_AJ;
  TDateTime DT_REF = 0;
  RegistroList<TRegistroM515> RegistroM515;
};
// Mirrors TRegistroM100, except that the deferred credit is called VL_CRED_DIFER here and
// VL_CRED_DIF there.
struct TRegistroM500 {
  std::string COD_CRED;
  TOrviIndCredOri IND_CRED_ORI = TOrviIndCredOri::icoOperProprias;
  Variant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT;
  Currency VL_CRED, VL_AJUS_ACRES, VL_AJUS_REDUC, VL_CRED_DIFER, VL_CRED_DISP;
  TOrviIndDescCred IND_DESC_CRED = TOrviIndDescCred::idcTotal;
  Variant VL_CRED_DESC;
  Currency SLD_CRED;
  RegistroList<TRegistroM505> RegistroM505;
  RegistroList<TRegistroM510> RegistroM510;
};
struct TRegistroM605 {
  std::string NUM_CAMPO, COD_REC;
  Currency VL_DEBITO;
};
struct TRegistroM611 {
  TOrviIndTipCoop IND_TIP_COOP = TOrviIndTipCoop::itcProdAgropecuaria;
  Currency VL_BC_CONT_ANT_EXC_COOP, VL_EXC_COOP_GER, VL_EXC_ESP_COOP, VL_BC_CONT;
};
struct TRegistroM615 {
  TOrviIndAJ IND_AJ_BC = TOrviIndAJ::indAjReducao;
  Currency VL_AJ_BC;
  TOrviTabCodAjBaseCalcContrib COD_AJ_BC = TOrviTabCodAjBaseCalcContrib::tcaVendasCanceladas;
  std::string NUM_DOC, DESCR_AJ_BC;
  TDateTime DT_REF = 0;
  std::string COD_CTA, CNPJ, INFO_COMPL;
};
// Same fields as TRegistroM515, kept as a separate type for the contribution side.
struct TRegistroM625 {
  Currency DET_VALOR_AJ;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency DET_BC_CRED, DET_ALIQ;
  TDateTime DT_OPER_AJ = 0;
  std::string DESC_AJ, COD_CTA, INFO_COMPL;
};
struct TRegistroM620 {
  TOrviIndAJ IND_AJ = TOrviIndAJ::indAjReducao;
  Currency VL_AJ;
  TOrviCodAj COD_AJ = TOrviCodAj::codAjAcaoJudicial;
  std::string NUM_DOC, DESCR_AJ;
  TDateTime DT_REF = 0;
  RegistroList<TRegistroM625> RegistroM625;
};
struct TRegistroM630 {
  std::string CNPJ;
  Currency VL_VEND, VL_NAO_RECEB, VL_CONT_DIF, VL_CRED_DIF;
  std::string COD_CRED;
};
// COFINS twin of TRegistroM210, with the same rule for the three base adjustment fields and older
// layouts.
struct TRegistroM610 {
  TOrviCodCont COD_CONT = TOrviCodCont::ccNaoAcumAliqBasica;
  Currency VL_REC_BRT, VL_BC_CONT, VL_AJUS_ACRES_BC_COFINS, VL_AJUS_REDUC_BC_COFINS, VL_BC_CONT_AJUS;
  Variant ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT;
  Currency VL_CONT_APUR, VL_AJUS_ACRES, VL_AJUS_REDUC;
  Variant VL_CONT_DIFER, VL_CONT_DIFER_ANT;
  Currency VL_CONT_PER;
  TRegistroM611 RegistroM611;
  RegistroList<TRegistroM615> RegistroM615;
  RegistroList<TRegistroM620> RegistroM620;
  RegistroList<TRegistroM630> RegistroM630;
};
// Has the same totals as TRegistroM200, but nothing copies them across; each tax must be filled in
// by itself.
struct TRegistroM600 {
  Currency VL_TOT_CONT_NC_PER, VL_TOT_CRED_DESC, VL_TOT_CRED_DESC_ANT, VL_TOT_CONT_NC_DEV, VL_RET_NC, VL_OUT_DED_NC,
      VL_CONT_NC_REC, VL_TOT_CONT_CUM_PER, VL_RET_CUM, VL_OUT_DED_CUM, VL_CONT_CUM_REC, VL_TOT_CONT_REC;
  RegistroList<TRegistroM605> RegistroM605;
  RegistroList<TRegistroM610> RegistroM610;
};
struct TRegistroM700 {
  TOrviCodCont COD_CONT = TOrviCodCont::ccNaoAcumAliqBasica;
  Currency VL_CONT_APUR_DIFER;
  TOrviNatCredDesc NAT_CRED_DESC = TOrviNatCredDesc::ncdAliqBasica;
  Currency VL_CRED_DESC_DIFER, VL_CONT_DIFER_ANT;
  std::string PER_APUR;
  TDateTime DT_RECEB = 0;
};
struct TRegistroM810 {
  std::string NAT_REC;
  Currency VL_REC;
  std::string COD_CTA, DESC_COMPL;
};
// COFINS side of TRegistroM400. A revenue untaxed for both taxes needs a row in each list.
struct TRegistroM800 {
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency VL_TOT_REC;
  std::string COD_CTA, DESC_COMPL;
  RegistroList<TRegistroM810> RegistroM810;
  // The first M810 of exactly this key, or none.
  TRegistroM810* LocalizaRegistroM810(std::string_view ANAT_REC, std::string_view ACOD_CTA,
                                      std::string_view ADESC_COMPL) const {
    // Searches only the details of this M800. The same key under another M800 is not found, so the
    // parent has to be located first.
    for (auto& r : RegistroM810)
      if (r.NAT_REC == ANAT_REC && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL) return &r;
    return nullptr;
  }
};

// VL_TOT_FOL also works as the switch: the writer leaves the register out unless it is above zero.
struct TRegistroM350 {
  Currency VL_TOT_FOL, VL_EXC_BC, VL_TOT_BC, ALIQ_PIS_FOL, VL_TOT_CONT_FOL;
};

// Everything in the block hangs from here. The single structs exist from the start, while the
// lists are empty until something is added.
struct TRegistroM001 : TOpenBlocos {
  RegistroList<TRegistroM100> RegistroM100;
  TRegistroM200 RegistroM200;
  RegistroList<TRegistroM300> RegistroM300;
  TRegistroM350 RegistroM350;
  RegistroList<TRegistroM400> RegistroM400;
  RegistroList<TRegistroM500> RegistroM500;
  TRegistroM600 RegistroM600;
  RegistroList<TRegistroM700> RegistroM700;
  RegistroList<TRegistroM800> RegistroM800;
  // The first M400 (M800) of exactly this key, or none.
  TRegistroM400* LocalizaRegistroM400(TOrviCstPis ACST_PIS, std::string_view ACOD_CTA,
                                      std::string_view ADESC_COMPL) const {
    // The pointer leads into the tree and dies with it when CriaRegistros or LiberaRegistros runs.
    // If two rows share a key the earlier one is returned, so later duplicates are never reached
    // this way.
    for (auto& r : RegistroM400)
      if (r.CST_PIS == ACST_PIS && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL) return &r;
    return nullptr;
  }
  // Key and rules are those of LocalizaRegistroM400, but the CST is the COFINS enum.
  TRegistroM800* LocalizaRegistroM800(TOrviCstCofins ACST_COFINS, std::string_view ACOD_CTA,
                                      std::string_view ADESC_COMPL) const {
    for (auto& r : RegistroM800)
      if (r.CST_COFINS == ACST_COFINS && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL) return &r;
    return nullptr;
  }
};
struct TRegistroM990 {
  // Stays 0 until WriteRegistroM990 stores the line total, so reading it earlier tells nothing.
  int QTD_LIN_M = 0;
};

// Owns the tree alone and cannot be copied because of the unique_ptr member. The accessors
// dereference m001_ without a check, so they are valid only while a tree exists.
class TBloco_M : public TBlocoContrib {
 public:
  TBloco_M();

  TRegistroM001& RegistroM001() { return *m001_; }
  TRegistroM990& RegistroM990() { return m990_; }
  TOpenBlocos& Abertura() override { return *m001_; }

  TRegistroM001& RegistroM001New() { return *m001_; }
  // M200, M350 and M600 exist once, so despite the name these methods return the same struct each
  // time, with the values already stored in it.
  TRegistroM200& RegistroM200New() { return m001_->RegistroM200; }
  TRegistroM350& RegistroM350New() { return m001_->RegistroM350; }
  TRegistroM600& RegistroM600New() { return m001_->RegistroM600; }
  TRegistroM100& RegistroM100New() { return m001_->RegistroM100.New(); }
  TRegistroM300& RegistroM300New() { return m001_->RegistroM300.New(); }
  TRegistroM400& RegistroM400New() { return m001_->RegistroM400.New(); }
  TRegistroM500& RegistroM500New() { return m001_->RegistroM500.New(); }
  TRegistroM700& RegistroM700New() { return m001_->RegistroM700.New(); }
  TRegistroM800& RegistroM800New() { return m001_->RegistroM800.New(); }
  // Attaches to the last M100. To give an earlier credit another detail, keep its reference or go
  // through its own list.
  TRegistroM105& RegistroM105New() { return m001_->RegistroM100.Last().RegistroM105.New(); }
  TRegistroM110& RegistroM110New() { return m001_->RegistroM100.Last().RegistroM110.New(); }
  TRegistroM115& RegistroM115New() { return m001_->RegistroM100.Last().RegistroM110.Last().RegistroM115.New(); }
  TRegistroM205& RegistroM205New() { return m001_->RegistroM200.RegistroM205.New(); }
  TRegistroM210& RegistroM210New() { return m001_->RegistroM200.RegistroM210.New(); }
  // Gives access to the M211 inside the last M210, so an M210 has to be added first.
  TRegistroM211& RegistroM211New() { return m001_->RegistroM200.RegistroM210.Last().RegistroM211; }
  TRegistroM215& RegistroM215New() { return m001_->RegistroM200.RegistroM210.Last().RegistroM215.New(); }
  TRegistroM220& RegistroM220New() { return m001_->RegistroM200.RegistroM210.Last().RegistroM220.New(); }
  TRegistroM230& RegistroM230New() { return m001_->RegistroM200.RegistroM210.Last().RegistroM230.New(); }
  // Needs an M220 under the last M210. After a new M210, the adjustments of the previous one no
  // longer count as parent.
  TRegistroM225& RegistroM225New() {
    return m001_->RegistroM200.RegistroM210.Last().RegistroM220.Last().RegistroM225.New();
  }
  // Always uses the last M400, not one found by LocalizaRegistroM400. With rows A and B added,
  // locating A and calling this puts the detail under B; the list of the located row has to be
  // used instead.
  TRegistroM410& RegistroM410New() { return m001_->RegistroM400.Last().RegistroM410.New(); }
  TRegistroM505& RegistroM505New() { return m001_->RegistroM500.Last().RegistroM505.New(); }
  TRegistroM510& RegistroM510New() { return m001_->RegistroM500.Last().RegistroM510.New(); }
  TRegistroM515& RegistroM515New() { return m001_->RegistroM500.Last().RegistroM510.Last().RegistroM515.New(); }
  TRegistroM605& RegistroM605New() { return m001_->RegistroM600.RegistroM605.New(); }
  TRegistroM610& RegistroM610New() { return m001_->RegistroM600.RegistroM610.New(); }
  TRegistroM611& RegistroM611New() { return m001_->RegistroM600.RegistroM610.Last().RegistroM611; }
  TRegistroM615& RegistroM615New() { return m001_->RegistroM600.RegistroM610.Last().RegistroM615.New(); }
  TRegistroM620& RegistroM620New() { return m001_->RegistroM600.RegistroM610.Last().RegistroM620.New(); }
  TRegistroM630& RegistroM630New() { return m001_->RegistroM600.RegistroM610.Last().RegistroM630.New(); }
  // Follows the last M610 and its last M620, with the same order of calls as RegistroM225New.
  TRegistroM625& RegistroM625New() {
    return m001_->RegistroM600.RegistroM610.Last().RegistroM620.Last().RegistroM625.New();
  }
  TRegistroM810& RegistroM810New() { return m001_->RegistroM800.Last().RegistroM810.New(); }

  // Looked up by register code and not by the size of a list, so the literal must match the code
  // used when writing.
  int RegistroM210Count() const { return RegistroCount("M210"); }
  int RegistroM211Count() const { return RegistroCount("M211"); }
  int RegistroM350Count() const { return RegistroCount("M350"); }
  int RegistroM611Count() const { return RegistroCount("M611"); }

  void WriteRegistroM001();
  void WriteRegistroM990();
  // The base class interface leads here: this call writes the opening line and all data registers,
  // and WriteEncerramento has to follow it because the closing line counts them.
  void WriteAbertura() override { WriteRegistroM001(); }
  void WriteEncerramento() override { WriteRegistroM990(); }
  std::span<const std::string_view> CodigosContados() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;

 private:
  // These methods are private because they rely on WriteRegistroM001 for the opening line, the
  // data check and the order of the registers.
  void WriteRegistroM100();
  void WriteRegistroM200();
  void WriteRegistroM300();
  void WriteRegistroM400();
  void WriteRegistroM500();
  void WriteRegistroM600();
  void WriteRegistroM700();
  void WriteRegistroM800();

  // Null after LiberaRegistros and set again by CriaRegistros, while m990_ is a plain value that
  // outlives the tree.
  std::unique_ptr<TRegistroM001> m001_;
  TRegistroM990 m990_;
};

}  // namespace fiscal::sped::efdcontrib
