/*
 * Keeps the records of block 1 in memory as a tree and declares the class that fills, counts and
 * writes it. A caller adds a parent through its New method and then the children, since a child
 * goes under the last parent added. The tree hangs from one opening record owned by the block. PIS
 * and COFINS registers whose fields agree share a struct, and the private writers take the
 * register code as an argument to tell them apart. The base class reaches the opening and closing
 * lines through WriteAbertura and WriteEncerramento.
 */
#pragma once
// Block 1 of the EFD Contribuições file: processes, base adjustments, the control of
// credits carried between periods, late contributions, withholdings, real estate and
// the documents of companies under the cash regime.
#include "fiscal/sped/efdcontrib/blococ_registros.h"

namespace fiscal::sped::efdcontrib {

// Carries two parallel sets of tax fields, one plain and one ending in _SUSP. The amounts are
// Variants, so one that was never assigned stays distinct from one set to zero.
struct TRegistro1011 {
  std::string REG_REF, CHAVE_DOC, COD_PART, COD_ITEM;
  TDateTime DT_OPER = 0;
  Currency VL_OPER;
  int CST_PIS = 0;
  Variant VL_BC_PIS, ALIQ_PIS, VL_PIS;
  int CST_COFINS = 0;
  Variant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  int CST_PIS_SUSP = 0;
  Variant VL_BC_PIS_SUSP, ALIQ_PIS_SUSP, VL_PIS_SUSP;
  int CST_COFINS_SUSP = 0;
  Variant VL_BC_COFINS_SUSP, ALIQ_COFINS_SUSP, VL_COFINS_SUSP;
  std::string COD_CTA, COD_CCUS, DESC_DOC_OPER;
};
struct TRegistro1010 {
  std::string NUM_PROC, ID_SEC_JUD, ID_VARA;
  int IND_NAT_ACAO = 0;
  std::string DESC_DEC_JUD;
  TDateTime DT_SENT_JUD = 0;
  RegistroList<TRegistro1011> Registro1011;
};
struct TRegistro1020 {
  std::string NUM_PROC;
  int IND_NAT_ACAO = 0;
  TDateTime DT_DEC_ADM = 0;
};
// VL_AJ_TOT and the amounts per CST are separate fields, and the record does no adding up:
// changing one part leaves the total as it was.
struct TRegistro1050 {
  TDateTime DT_REF = 0;
  // Starts at a concrete code, so a caller who forgets this field cannot be told from one who
  // chose tcaVendasCanceladas. IND_APROP below behaves the same way.
  TOrviTabCodAjBaseCalcContrib IND_AJ_BC = TOrviTabCodAjBaseCalcContrib::tcaVendasCanceladas;
  std::string CNPJ;
  Currency VL_AJ_TOT, VL_AJ_CST01, VL_AJ_CST02, VL_AJ_CST03, VL_AJ_CST04, VL_AJ_CST05, VL_AJ_CST06, VL_AJ_CST07,
      VL_AJ_CST08, VL_AJ_CST09, VL_AJ_CST49, VL_AJ_CST99;
  TOrviIndicadorApropAjuste IND_APROP = TOrviIndicadorApropAjuste::iaaRefPisCofins;
  std::string NUM_REC, INFO_COMPL;
};
// 1100 (PIS) and 1500 (COFINS): a credit carried between periods.
struct TRegistroControleCredito {
  // An int keeps no leading zero: a period of month and year such as January 2015 is held as
  // 12015. Do not type it as 012015 in source, which C++ reads as octal, giving 5133.
  int PER_APU_CRED = 0, ORIG_CRED = 0;
  std::string CNPJ_SUC;
  int COD_CRED = 0;
  Currency VL_CRED_APU, VL_CRED_EXT_APU, VL_TOT_CRED_APU, VL_CRED_DESC_PA_ANT, VL_CRED_PER_PA_ANT,
      VL_CRED_DCOMP_PA_ANT, SD_CRED_DISP_EFD, VL_CRED_DESC_EFD, VL_CRED_PER_EFD, VL_CRED_DCOMP_EFD, VL_CRED_TRANS,
      VL_CRED_OUT, SLD_CRED_FIM;
};
struct TRegistro1102 {
  Variant VL_CRED_PIS_TRIB_MI, VL_CRED_PIS_NT_MI, VL_CRED_PIS_EXP;
};
struct TRegistro1101 {
  std::string COD_PART, COD_ITEM, COD_MOD, SER, SUB_SER;
  // Held as a number, so leading zeros are lost, while the key in CHV_NFE is text because 44
  // digits fit no integer type.
  int NUM_DOC = 0;
  TDateTime DT_OPER = 0;
  std::string CHV_NFE;
  Currency VL_OPER;
  int CFOP = 0;
  std::string NAT_BC_CRED;
  int IND_ORIG_CRED = 0, CST_PIS = 0;
  Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA, COD_CCUS, DESC_COMPL;
  int PER_ESCRIT = 0;
  std::string CNPJ;
  // Embedded by value rather than in a list: an 1101 has exactly one 1102, present from the start
  // with its Variants unassigned.
  TRegistro1102 Registro1102;
};
// Adds only the child list to the shared fields. 1500 does the same with its own children, so a
// field added to the base appears in both registers.
struct TRegistro1100 : TRegistroControleCredito {
  RegistroList<TRegistro1101> Registro1101;
};
struct TRegistro1502 {
  Variant VL_CRED_COFINS_TRIB_MI, VL_CRED_COFINS_NT_MI, VL_CRED_COFINS_EXP;
};
struct TRegistro1501 {
  std::string COD_PART, COD_ITEM, COD_MOD, SER, SUB_SER;
  int NUM_DOC = 0;
  TDateTime DT_OPER = 0;
  std::string CHV_NFE;
  Currency VL_OPER;
  int CFOP = 0;
  std::string NAT_BC_CRED;
  int IND_ORIG_CRED = 0, CST_COFINS = 0;
  Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA, COD_CCUS, DESC_COMPL;
  int PER_ESCRIT = 0;
  std::string CNPJ;
  TRegistro1502 Registro1502;
};
struct TRegistro1500 : TRegistroControleCredito {
  RegistroList<TRegistro1501> Registro1501;
};
struct TRegistro1210 {
  std::string CNPJ;
  // A typed code here, whereas 1011 and 1101 keep their CST as a plain int that the compiler
  // cannot check.
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  std::string COD_PART;
  TDateTime DT_OPER = 0;
  Currency VL_OPER, VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA, DESC_COMPL;
};
struct TRegistro1610 {
  std::string CNPJ;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  std::string COD_PART;
  TDateTime DT_OPER = 0;
  Currency VL_OPER, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA, DESC_COMPL;
};
// The aliases below name one and the same type, so overloads cannot tell 1220 from 1620. The same
// holds for 1300 and 1700.
struct TRegistroCreditoUtilizado {  // 1220, 1620
  int PER_APU_CRED = 0, ORIG_CRED = 0, COD_CRED = 0;
  Currency VL_CRED;
};
using TRegistro1220 = TRegistroCreditoUtilizado;
using TRegistro1620 = TRegistroCreditoUtilizado;
struct TRegistro1200 {
  int PER_APUR_ANT = 0;
  std::string NAT_CONT_REC;
  Currency VL_CONT_APUR, VL_CRED_PIS_DESC, VL_CONT_DEV, VL_OUT_DED, VL_CONT_EXT, VL_MUL, VL_JUR;
  TDateTime DT_RECOL = 0;
  RegistroList<TRegistro1210> Registro1210;
  RegistroList<TRegistro1220> Registro1220;
};
struct TRegistro1600 {
  int PER_APUR_ANT = 0;
  std::string NAT_CONT_REC;
  Currency VL_CONT_APUR, VL_CRED_COFINS_DESC, VL_CONT_DEV, VL_OUT_DED, VL_CONT_EXT, VL_MUL, VL_JUR;
  TDateTime DT_RECOL = 0;
  RegistroList<TRegistro1610> Registro1610;
  RegistroList<TRegistro1620> Registro1620;
};
struct TRegistroRetencao {  // 1300, 1700
  int IND_NAT_RET = 0, PR_REC_RET = 0;
  Currency VL_RET_APU, VL_RET_DED, VL_RET_PER, VL_RET_DCOMP, SLD_RET;
};
using TRegistro1300 = TRegistroRetencao;
using TRegistro1700 = TRegistroRetencao;
using TRegistro1809 = TRegistroProcesso;
struct TRegistro1800 {
  std::string INC_IMOB;
  Currency REC_RECEB_RET, REC_FIN_RET, BC_RET, ALIQ_RET, VL_REC_UNI;
  TDateTime DT_REC_UNI = 0;
  std::string COD_REC;
  RegistroList<TRegistro1809> Registro1809;
};
struct TRegistro1900 {
  std::string CNPJ, COD_MOD, SER, SUB_SER;
  TOrviCodSitF COD_SIT = TOrviCodSitF::csffRegular;
  Currency VL_TOT_REC;
  int QUANT_DOC = 0;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  int CFOP = 0;
  std::string INF_COMPL, COD_CTA;
};
// Inherits the movement indicator of the opening line from TOpenBlocos, which lets the base class
// handle it without knowing the lists declared here.
struct TRegistro1001 : TOpenBlocos {
  RegistroList<TRegistro1010> Registro1010;
  RegistroList<TRegistro1020> Registro1020;
  RegistroList<TRegistro1050> Registro1050;
  RegistroList<TRegistro1100> Registro1100;
  RegistroList<TRegistro1200> Registro1200;
  RegistroList<TRegistro1300> Registro1300;
  RegistroList<TRegistro1500> Registro1500;
  RegistroList<TRegistro1600> Registro1600;
  RegistroList<TRegistro1700> Registro1700;
  RegistroList<TRegistro1800> Registro1800;
  RegistroList<TRegistro1900> Registro1900;
};
struct TRegistro1990 {
  int QTD_LIN_1 = 0;
};

// Filling is order dependent: add a parent, complete its children, then add the next parent.
// Children cannot be sent to an earlier parent through the New methods, only through the lists
// themselves.
class TBloco_1 : public TBlocoContrib {
 public:
  TBloco_1();

  TRegistro1001& Registro1001() { return *r1001_; }
  TRegistro1990& Registro1990() { return r1990_; }
  TOpenBlocos& Abertura() override { return *r1001_; }

  // Creates nothing, despite the form it shares with its neighbours: it returns the existing
  // opening record, with whatever was already stored in it.
  TRegistro1001& Registro1001New() { return *r1001_; }
  TRegistro1010& Registro1010New() { return r1001_->Registro1010.New(); }
  TRegistro1020& Registro1020New() { return r1001_->Registro1020.New(); }
  TRegistro1050& Registro1050New() { return r1001_->Registro1050.New(); }
  TRegistro1100& Registro1100New() { return r1001_->Registro1100.New(); }
  TRegistro1200& Registro1200New() { return r1001_->Registro1200.New(); }
  TRegistro1300& Registro1300New() { return r1001_->Registro1300.New(); }
  TRegistro1500& Registro1500New() { return r1001_->Registro1500.New(); }
  TRegistro1600& Registro1600New() { return r1001_->Registro1600.New(); }
  TRegistro1700& Registro1700New() { return r1001_->Registro1700.New(); }
  TRegistro1800& Registro1800New() { return r1001_->Registro1800.New(); }
  TRegistro1900& Registro1900New() { return r1001_->Registro1900.New(); }
  // Needs an 1010 to have been added first, because the new record goes under Last(). With two
  // 1010 records present, it goes under the second.
  TRegistro1011& Registro1011New() { return r1001_->Registro1010.Last().Registro1011.New(); }
  TRegistro1101& Registro1101New() { return r1001_->Registro1100.Last().Registro1101.New(); }
  // Returns the 1102 embedded in the last 1101, so a second call before another 1101 gives the
  // same record again and its values are overwritten. 1502 works alike.
  TRegistro1102& Registro1102New() { return r1001_->Registro1100.Last().Registro1101.Last().Registro1102; }
  TRegistro1210& Registro1210New() { return r1001_->Registro1200.Last().Registro1210.New(); }
  TRegistro1220& Registro1220New() { return r1001_->Registro1200.Last().Registro1220.New(); }
  TRegistro1501& Registro1501New() { return r1001_->Registro1500.Last().Registro1501.New(); }
  TRegistro1502& Registro1502New() { return r1001_->Registro1500.Last().Registro1501.Last().Registro1502; }
  TRegistro1610& Registro1610New() { return r1001_->Registro1600.Last().Registro1610.New(); }
  TRegistro1620& Registro1620New() { return r1001_->Registro1600.Last().Registro1620.New(); }
  TRegistro1809& Registro1809New() { return r1001_->Registro1800.Last().Registro1809.New(); }

  // Counts lines already written under the code, not records waiting in the lists. Codes without a
  // method of their own can be asked of RegistroCount directly.
  int Registro1010Count() const { return RegistroCount("1010"); }
  int Registro1101Count() const { return RegistroCount("1101"); }
  int Registro1102Count() const { return RegistroCount("1102"); }
  int Registro1502Count() const { return RegistroCount("1502"); }

  void WriteRegistro1001();
  void WriteRegistro1990();
  void WriteAbertura() override { WriteRegistro1001(); }
  void WriteEncerramento() override { WriteRegistro1990(); }
  std::span<const std::string_view> CodigosContados() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;

 private:
  // Takes the shared base by reference, so it sees the common fields of an 1100 or 1500 but not
  // their child lists.
  void WriteControle(std::string_view reg, const TRegistroControleCredito& r);
  void WriteRetencao(std::string_view reg, const TRegistroRetencao& r);
  void WriteCreditoUtilizado(std::string_view reg, const TRegistroCreditoUtilizado& r);

  // The accessors and New methods dereference this without a test, so it must be set whenever they
  // are called. The closing record is held by value and does not depend on it.
  std::unique_ptr<TRegistro1001> r1001_;
  TRegistro1990 r1990_;
};

}  // namespace fiscal::sped::efdcontrib
