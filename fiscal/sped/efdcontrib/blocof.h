/*
 * Holds the block F registers in memory as a tree and declares the class that fills and writes it.
 * The root F001 owns a list of F010, each F010 owns one list per register type, and some of those
 * registers own detail or process lines. Callers add from the top down with the New methods, which
 * attach a child to the last parent added, and fill in the fields through the returned reference.
 * Writing is reached through WriteAbertura and WriteEncerramento of the base class. The structs do
 * no arithmetic, so bases, totals and tax amounts must arrive already worked out.
 */
#pragma once
// Block F of the EFD Contribuições file: the operations outside goods and service
// documents (other revenues, fixed assets, opening stock, real estate, revenues by CST
// under the cash and accrual regimes, withholdings, deductions, credits taken over).
#include "fiscal/sped/efdcontrib/blococ_registros.h"

namespace fiscal::sped::efdcontrib {

using TRegistroF111 = TRegistroProcesso;
using TRegistroF129 = TRegistroProcesso;
using TRegistroF139 = TRegistroProcesso;
using TRegistroF211 = TRegistroProcesso;
using TRegistroF509 = TRegistroProcesso;
using TRegistroF519 = TRegistroProcesso;
using TRegistroF559 = TRegistroProcesso;
using TRegistroF569 = TRegistroProcesso;

// The PIS and COFINS amounts most block F registers share.
struct TContribuicoesF {
  // An untouched register still carries this CST, since the default is a real tax situation and
  // not an empty one. The PIS and COFINS codes are separate enums and have to be set one by one.
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
};

// Tax bases and amounts come from TContribuicoesF. NAT_BC_CRED starts at the empty value, while
// IND_OPER starts on the cost side, so a revenue operation needs IND_OPER set explicitly.
struct TRegistroF100 : TContribuicoesF {
  TOrviIndTpOperacaoReceita IND_OPER = TOrviIndTpOperacaoReceita::indRepCustosDespesasEncargos;
  std::string COD_PART, COD_ITEM;
  TDateTime DT_OPER = 0;
  Currency VL_OPER;
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  TOrviIndOrigCred IND_ORIG_CRED = TOrviIndOrigCred::opcMercadoInterno;
  std::string COD_CTA, COD_CCUS, DESC_DOC_OPER;
  RegistroList<TRegistroF111> RegistroF111;
};
// Asset credit taken on the depreciation charge, while TRegistroF130 takes it on the acquisition
// value. PARC_OPER_NAO_BC_CRED is the part left out of the credit base, and nothing here subtracts
// it.
struct TRegistroF120 : TContribuicoesF {
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  TOrviIdentBemImob IDENT_BEM_IMOB = TOrviIdentBemImob::iocEdificacoesBenfeitorias;
  TOrviIndOrigCred IND_ORIG_CRED = TOrviIndOrigCred::opcMercadoInterno;
  TOrviIndUtilBemImob IND_UTIL_BEM_IMOB = TOrviIndUtilBemImob::ubiProducaoBensDestinadosVenda;
  Currency VL_OPER_DEP, PARC_OPER_NAO_BC_CRED;
  std::string COD_CTA, COD_CCUS, DESC_BEM_IMOB;
  RegistroList<TRegistroF129> RegistroF129;
};
struct TRegistroF130 : TContribuicoesF {
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  TOrviIdentBemImob IDENT_BEM_IMOB = TOrviIdentBemImob::iocEdificacoesBenfeitorias;
  TOrviIndOrigCred IND_ORIG_CRED = TOrviIndOrigCred::opcMercadoInterno;
  TOrviIndUtilBemImob IND_UTIL_BEM_IMOB = TOrviIndUtilBemImob::ubiProducaoBensDestinadosVenda;
  // The month is text, unlike the TDateTime dates of other registers, so any leading zero has to
  // be in the caller's string.
  std::string MES_OPER_AQUIS;
  Currency VL_OPER_AQUIS, PARC_OPER_NAO_BC_CRED, VL_BC_CRED;
  TOrviIndNrParc IND_NR_PARC = TOrviIndNrParc::inrIntegral;
  std::string COD_CTA, COD_CCUS, DESC_BEM_IMOB;
  RegistroList<TRegistroF139> RegistroF139;
};
// Stands outside TContribuicoesF because one monthly base, VL_BC_MEN_EST, serves both taxes and
// the amounts are credits.
struct TRegistroF150 {
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  Currency VL_TOT_EST, EST_IMP, VL_BC_EST, VL_BC_MEN_EST;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency ALIQ_PIS, VL_CRED_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency ALIQ_COFINS, VL_CRED_COFINS;
  std::string DESC_EST, COD_CTA;
};
// Each running total is a field of its own. With VL_CUS_INC_ACUM_ANT at 100 and VL_CUS_INC_PER_ESC
// at 20, VL_CUS_INC_ACUM does not become 120 until the caller stores it.
struct TRegistroF205 {
  Currency VL_CUS_INC_ACUM_ANT, VL_CUS_INC_PER_ESC, VL_CUS_INC_ACUM, VL_EXC_BC_CUS_INC_ACUM, VL_BC_CUS_INC;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency ALIQ_PIS, VL_CRED_PIS_ACUM, VL_CRED_PIS_DESC_ANT, VL_CRED_PIS_DESC, VL_CRED_PIS_DESC_FUT;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency ALIQ_COFINS, VL_CRED_COFINS_ACUM, VL_CRED_COFINS_DESC_ANT, VL_CRED_COFINS_DESC, VL_CRED_COFINS_DESC_FUT;
};
struct TRegistroF210 {
  Currency VL_CUS_ORC, VL_EXC, VL_CUS_ORC_AJU, VL_BC_CRED;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency ALIQ_PIS, VL_CRED_PIS_UTIL;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency ALIQ_COFINS, VL_CRED_COFINS_UTIL;
};
// IND_OPER and IND_NAT_EMP are plain strings here, while IND_OPER of F100 is an enum, so the
// compiler does not check their codes.
struct TRegistroF200 : TContribuicoesF {
  std::string IND_OPER, UNID_IMOB, IDENT_EMP, DESC_UNID_IMOB, NUM_CONT, CPF_CNPJ_ADQU;
  TDateTime DT_OPER = 0;
  Currency VL_TOT_VEND, VL_REC_ACUM, VL_TOT_REC;
  Currency PERC_REC_RECEB;
  std::string IND_NAT_EMP, INF_COMP;
  // Held by value, so an F200 has exactly one F205, whereas F210 and F211 may repeat or be absent.
  TRegistroF205 RegistroF205;
  RegistroList<TRegistroF210> RegistroF210;
  RegistroList<TRegistroF211> RegistroF211;
};
// F500 (cash regime) and F550 (accrual) share one shape; VL_REC holds VL_REC_CAIXA or VL_REC_COMP.
struct TRegistroF500 {
  Currency VL_REC;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency VL_DESC_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency VL_DESC_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_MOD;
  int CFOP = 0;
  std::string COD_CTA, INFO_COMPL;
  RegistroList<TRegistroProcesso> RegistroProcesso;
  // Both names return a reference to the same VL_REC: a value set through one is read through the
  // other, and either compiles on F500 and F550 alike.
  Currency& VL_REC_CAIXA() { return VL_REC; }
  Currency& VL_REC_COMP() { return VL_REC; }
};
using TRegistroF550 = TRegistroF500;
// Taxed by quantity, so QUANT_BC and ALIQ_QUANT fields replace the value base and percentage rate
// of TRegistroF500. F560 is only an alias of this type, and overloads cannot tell the two apart.
struct TRegistroF510 {
  Currency VL_REC;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency VL_DESC_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency VL_DESC_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_MOD;
  int CFOP = 0;
  std::string COD_CTA, INFO_COMPL;
  RegistroList<TRegistroProcesso> RegistroProcesso;
  Currency& VL_REC_CAIXA() { return VL_REC; }
  Currency& VL_REC_COMP() { return VL_REC; }
};
using TRegistroF560 = TRegistroF510;
// Breaks receipts down. It names a CST for each tax but holds no base, rate or tax amount.
struct TRegistroF525 {
  Currency VL_REC;
  TOrviInd_Rec IND_REC = TOrviInd_Rec::crCliente;
  std::string CNPJ_CPF, NUM_DOC, COD_ITEM;
  Currency VL_REC_DET;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  std::string INFO_COMPL, COD_CTA;
};
struct TRegistroF600 {
  TOrviIndNatRetFonte IND_NAT_RET = TOrviIndNatRetFonte::indRetOrgAutarquiasFundFederais;
  TDateTime DT_RET = 0;
  Currency VL_BC_RET, VL_RET;
  std::string COD_REC;
  // Zero is a meaningful value, so a caller without the information has to store 9; leaving the
  // field alone declares 0.
  int IND_NAT_REC = 0;  // 0, 1 or 9 (not informed)
  std::string CNPJ;
  Currency VL_RET_PIS, VL_RET_COFINS;
  std::string IND_DEC;
};
struct TRegistroF700 {
  TOrviIndOrigemDiversas IND_ORI_DED = TOrviIndOrigemDiversas::indCredPreMed;
  TOrviIndNatDeducao IND_NAT_DED = TOrviIndNatDeducao::indNaoAcumulativa;
  Currency VL_DED_PIS, VL_DED_COFINS, VL_BC_OPER;
  std::string CNPJ, INF_COMP;
};
struct TRegistroF800 {
  std::string IND_NAT_EVEN;
  TDateTime DT_EVEN = 0;
  std::string CNPJ_SUCED, PA_CONT_CRED;
  TOrviCodCred COD_CRED = TOrviCodCred::ccRTMIAliqBasica;
  Currency VL_CRED_PIS, VL_CRED_COFINS, PER_CRED_CIS;
};

// Each type has its own list, so the order between an F100 and an F120 is not kept, only the order
// within a type. The F500 and F550 lists have the same element type, and mixing them up still
// compiles.
struct TRegistroF010 {
  std::string CNPJ;
  RegistroList<TRegistroF100> RegistroF100;
  RegistroList<TRegistroF120> RegistroF120;
  RegistroList<TRegistroF130> RegistroF130;
  RegistroList<TRegistroF150> RegistroF150;
  RegistroList<TRegistroF200> RegistroF200;
  RegistroList<TRegistroF500> RegistroF500;
  RegistroList<TRegistroF510> RegistroF510;
  RegistroList<TRegistroF525> RegistroF525;
  RegistroList<TRegistroF550> RegistroF550;
  RegistroList<TRegistroF560> RegistroF560;
  RegistroList<TRegistroF600> RegistroF600;
  RegistroList<TRegistroF700> RegistroF700;
  RegistroList<TRegistroF800> RegistroF800;
};
struct TRegistroF001 : TOpenBlocos {
  RegistroList<TRegistroF010> RegistroF010;
};
struct TRegistroF990 {
  int QTD_LIN_F = 0;
};

// Sole owner of the register tree; the unique_ptr member makes the block impossible to copy. The
// accessors dereference f001_ without a check, so the tree must exist when they are called.
class TBloco_F : public TBlocoContrib {
 public:
  TBloco_F();

  TRegistroF001& RegistroF001() { return *f001_; }
  TRegistroF990& RegistroF990() { return f990_; }
  TOpenBlocos& Abertura() override { return *f001_; }

  // Returns the existing root instead of adding one, as a block has a single F001.
  TRegistroF001& RegistroF001New() { return *f001_; }
  // Starts a new parent for what is added afterwards. After F010 A, an F100, F010 B and another
  // F100, the second F100 hangs under B, and the New methods no longer reach A.
  TRegistroF010& RegistroF010New() { return f001_->RegistroF010.New(); }
  TRegistroF100& RegistroF100New() { return F010().RegistroF100.New(); }
  TRegistroF120& RegistroF120New() { return F010().RegistroF120.New(); }
  TRegistroF130& RegistroF130New() { return F010().RegistroF130.New(); }
  TRegistroF150& RegistroF150New() { return F010().RegistroF150.New(); }
  TRegistroF200& RegistroF200New() { return F010().RegistroF200.New(); }
  TRegistroF500& RegistroF500New() { return F010().RegistroF500.New(); }
  TRegistroF510& RegistroF510New() { return F010().RegistroF510.New(); }
  TRegistroF525& RegistroF525New() { return F010().RegistroF525.New(); }
  TRegistroF550& RegistroF550New() { return F010().RegistroF550.New(); }
  TRegistroF560& RegistroF560New() { return F010().RegistroF560.New(); }
  TRegistroF600& RegistroF600New() { return F010().RegistroF600.New(); }
  TRegistroF700& RegistroF700New() { return F010().RegistroF700.New(); }
  TRegistroF800& RegistroF800New() { return F010().RegistroF800.New(); }
  // Goes to the last F100 of the last F010. An F120 added in between changes nothing, as it sits
  // in another list, but after a new F010 an F100 has to be added there first.
  TRegistroF111& RegistroF111New() { return F010().RegistroF100.Last().RegistroF111.New(); }
  TRegistroF129& RegistroF129New() { return F010().RegistroF120.Last().RegistroF129.New(); }
  TRegistroF139& RegistroF139New() { return F010().RegistroF130.Last().RegistroF139.New(); }
  // Hands back the F205 already inside the last F200, so a second call for the same F200 returns
  // the values set before and not a fresh register.
  TRegistroF205& RegistroF205New() { return F010().RegistroF200.Last().RegistroF205; }
  TRegistroF210& RegistroF210New() { return F010().RegistroF200.Last().RegistroF210.New(); }
  TRegistroF211& RegistroF211New() { return F010().RegistroF200.Last().RegistroF211.New(); }
  // F509, F519, F559 and F569 are one C++ type; the parent list chosen here is what decides which
  // register a process line belongs to.
  TRegistroF509& RegistroF509New() { return F010().RegistroF500.Last().RegistroProcesso.New(); }
  TRegistroF519& RegistroF519New() { return F010().RegistroF510.Last().RegistroProcesso.New(); }
  TRegistroF559& RegistroF559New() { return F010().RegistroF550.Last().RegistroProcesso.New(); }
  TRegistroF569& RegistroF569New() { return F010().RegistroF560.Last().RegistroProcesso.New(); }

  int RegistroF010Count() const { return RegistroCount("F010"); }
  int RegistroF200Count() const { return RegistroCount("F200"); }
  int RegistroF205Count() const { return RegistroCount("F205"); }

  void WriteRegistroF001();
  void WriteRegistroF990();
  void WriteAbertura() override { WriteRegistroF001(); }
  void WriteEncerramento() override { WriteRegistroF990(); }
  std::span<const std::string_view> CodigosContados() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;

 private:
  // The parent rule of the add methods rests on this line: the current F010 is the last one added.
  TRegistroF010& F010() { return f001_->RegistroF010.Last(); }
  void WriteRegistroF010(const TRegistroF010& f010);
  // The register code comes in as an argument because the process registers share one type, and
  // nothing in a list tells F111 from F129.
  template <class L>
  void WriteProcessos(std::string_view reg, const L& lista);
  // F509, F519, F559, F569: the process number at its 20 places.
  template <class L>
  void WriteProcessos20(std::string_view reg, const L& lista);

  std::unique_ptr<TRegistroF001> f001_;
  TRegistroF990 f990_;
};

}  // namespace fiscal::sped::efdcontrib
