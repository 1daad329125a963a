/*
 * Declares the record tree that callers fill and the class that owns and writes it. D001 holds the
 * establishments, each D010 holds six lists of documents, and each document holds its own detail
 * and process lists. The New methods take no parent: they append under the most recently added
 * one, so calls must follow the order of the tree. Writing reads the tree without removing
 * anything from it. The process registers are all aliases of one type, and the code that tells
 * them apart is supplied at writing time.
 */
#pragma once
// Block D of the EFD Contribuições file: transport and communication documents per
// establishment (D010), written in one piece.
#include "fiscal/sped/efdcontrib/blococ_registros.h"

namespace fiscal::sped::efdcontrib {

using TRegistroD111 = TRegistroProcesso;
using TRegistroD209 = TRegistroProcesso;
using TRegistroD309 = TRegistroProcesso;
using TRegistroD359 = TRegistroProcesso;
using TRegistroD509 = TRegistroProcesso;
using TRegistroD609 = TRegistroProcesso;

// PIS detail of a D100. Each entry becomes one D101 line, even if the caller leaves the defaults
// untouched.
struct TRegistroD101 {
  TOrviNaturezaFrtContratado IND_NAT_FRT = TOrviNaturezaFrtContratado::nfcVendaOnusEstVendedor;
  Currency VL_ITEM;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  // Separate from the CST default: a caller that changes only CST_PIS still writes the text for
  // bccVazio here.
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA;
};
// COFINS counterpart of TRegistroD101. The two lists are independent: nothing pairs their entries,
// and all D101 lines come before the first D105.
struct TRegistroD105 {
  TOrviNaturezaFrtContratado IND_NAT_FRT = TOrviNaturezaFrtContratado::nfcVendaOnusEstVendedor;
  Currency VL_ITEM;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
// COD_MOD has no default, and an empty one fails the model check, so the caller must set it.
struct TRegistroD100 {
  // Written as given, unlike the IND_OPER of D500, which is an enumeration reduced to 0 or 1.
  std::string IND_OPER;
  TOrviIndEmit IND_EMIT = TOrviIndEmit::iedfProprio;
  std::string COD_PART, COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdfRegular;
  // NUM_DOC and CHV_CTE are text here but are written through the numeric formatter N, the key
  // with a length of 44.
  std::string SER, SUB, NUM_DOC, CHV_CTE;
  TDateTime DT_DOC = 0, DT_A_P = 0;
  std::string TP_CT_e, CHV_CTE_REF;
  Currency VL_DOC, VL_DESC;
  // The code written for this value depends on the period: layouts before July 2012 use a
  // different table.
  TOrviIndFrt IND_FRT = TOrviIndFrt::tfPorContaEmitente;
  Currency VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
  std::string COD_INF, COD_CTA;
  RegistroList<TRegistroD101> RegistroD101;
  RegistroList<TRegistroD105> RegistroD105;
  RegistroList<TRegistroD111> RegistroD111;
};

// Has no NAT_BC_CRED, unlike the PIS details of D100 and D500.
struct TRegistroD201 {
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency VL_ITEM, VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroD205 {
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency VL_ITEM, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
// One entry covers a range of documents. SER and SUB are text here, while D300 and D500 keep SUB
// as a number.
struct TRegistroD200 {
  std::string COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdfRegular;
  std::string SER, SUB;
  // The caller supplies both ends of the range. Each is written with width 9; D300 uses width 6
  // for the same pair.
  int NUM_DOC_INI = 0, NUM_DOC_FIN = 0, CFOP = 0;
  TDateTime DT_REF = 0;
  Currency VL_DOC, VL_DESC;
  RegistroList<TRegistroD201> RegistroD201;
  RegistroList<TRegistroD205> RegistroD205;
  RegistroList<TRegistroD209> RegistroD209;
};

// Carries PIS and COFINS in the record itself, so it has one CST of each and only process lines
// below it.
struct TRegistroD300 {
  std::string COD_MOD, SER;
  int SUB = 0, NUM_DOC_INI = 0, NUM_DOC_FIN = 0, CFOP = 0;
  TDateTime DT_REF = 0;
  Currency VL_DOC, VL_DESC;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
  RegistroList<TRegistroD309> RegistroD309;
};

// Like D300, holds both taxes in the record and has only process lines as children.
struct TRegistroD350 {
  std::string COD_MOD, ECF_MOD, ECF_FAB;
  TDateTime DT_DOC = 0;
  int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
  Currency GT_FIN, VL_BRT;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  // Variant rather than Currency, which is why the writer formats these with VV and DecV. The rate
  // ALIQ_PIS and the quantity rate ALIQ_PIS_QUANT are separate fields and are both written.
  Variant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Variant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
  std::string COD_CTA;
  RegistroList<TRegistroD359> RegistroD359;
};

struct TRegistroD501 {
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Currency VL_ITEM;
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroD505 {
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Currency VL_ITEM;
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
// VL_PIS and VL_COFINS are taken as the caller sets them; they are not summed from the D501 and
// D505 entries.
struct TRegistroD500 {
  TOrviIndOper IND_OPER = TOrviIndOper::itoContratado;
  TOrviIndEmit IND_EMIT = TOrviIndEmit::iedfProprio;
  std::string COD_PART, COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdfRegular;
  std::string SER;
  int SUB = 0, NUM_DOC = 0;
  TDateTime DT_DOC = 0, DT_A_P = 0;
  Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
  std::string COD_INF;
  Currency VL_PIS, VL_COFINS;
  // Reaches the file only for periods from April 2025; for earlier ones a value set here is left
  // out.
  std::string CHV_DOC_E;
  RegistroList<TRegistroD501> RegistroD501;
  RegistroList<TRegistroD505> RegistroD505;
  RegistroList<TRegistroD509> RegistroD509;
};

// Amounts are Variant here, while the parent D600 uses Currency. COD_CLASS is written with width
// 4, so 101 needs no padding by the caller.
struct TRegistroD601 {
  int COD_CLASS = 0;
  Variant VL_ITEM, VL_DESC;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Variant VL_BC_PIS, ALIQ_PIS, VL_PIS;
  std::string COD_CTA;
};
struct TRegistroD605 {
  int COD_CLASS = 0;
  Variant VL_ITEM, VL_DESC;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Variant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA;
};
// Summarises documents between two dates. Its totals are written as given, independently of the
// D601 and D605 entries.
struct TRegistroD600 {
  std::string COD_MOD;
  int COD_MUN = 0;
  std::string SER;
  int SUB = 0;
  TOrviIndRec IND_REC = TOrviIndRec::irPropServPrestados;
  int QTD_CONS = 0;
  TDateTime DT_DOC_INI = 0, DT_DOC_FIN = 0;
  Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
  RegistroList<TRegistroD601> RegistroD601;
  RegistroList<TRegistroD605> RegistroD605;
  RegistroList<TRegistroD609> RegistroD609;
};

// The order of these lists is also the order in which they are written for the establishment.
struct TRegistroD010 {
  std::string CNPJ;
  RegistroList<TRegistroD100> RegistroD100;
  RegistroList<TRegistroD200> RegistroD200;
  RegistroList<TRegistroD300> RegistroD300;
  RegistroList<TRegistroD350> RegistroD350;
  RegistroList<TRegistroD500> RegistroD500;
  RegistroList<TRegistroD600> RegistroD600;
};
// The IND_MOV inherited from TOpenBlocos decides whether the D010 list is written at all.
struct TRegistroD001 : TOpenBlocos {
  RegistroList<TRegistroD010> RegistroD010;
};
struct TRegistroD990 {
  // Set by WriteRegistroD990, which overwrites any value put here; until then it is 0.
  int QTD_LIN_D = 0;
};

// Owns the whole tree. The returned references point into it and end with CriaRegistros or
// LiberaRegistros.
class TBloco_D : public TBlocoContrib {
 public:
  TBloco_D();

  TRegistroD001& RegistroD001() { return *d001_; }
  TRegistroD990& RegistroD990() { return d990_; }
  TOpenBlocos& Abertura() override { return *d001_; }

  // Creates nothing, despite its name: the block has one D001, made by CriaRegistros, and this
  // returns it again.
  TRegistroD001& RegistroD001New() { return *d001_; }
  TRegistroD010& RegistroD010New() { return d001_->RegistroD010.New(); }
  // Needs a D010 added beforehand. After two calls of RegistroD010New, the document goes under the
  // second one.
  TRegistroD100& RegistroD100New() { return D010().RegistroD100.New(); }
  TRegistroD200& RegistroD200New() { return D010().RegistroD200.New(); }
  TRegistroD300& RegistroD300New() { return D010().RegistroD300.New(); }
  TRegistroD350& RegistroD350New() { return D010().RegistroD350.New(); }
  TRegistroD500& RegistroD500New() { return D010().RegistroD500.New(); }
  TRegistroD600& RegistroD600New() { return D010().RegistroD600.New(); }
  // Needs a D100 under the current D010. Adding a new establishment moves the target, so the
  // details of a document must be added before the next RegistroD010New.
  TRegistroD101& RegistroD101New() { return D010().RegistroD100.Last().RegistroD101.New(); }
  TRegistroD105& RegistroD105New() { return D010().RegistroD100.Last().RegistroD105.New(); }
  TRegistroD111& RegistroD111New() { return D010().RegistroD100.Last().RegistroD111.New(); }
  TRegistroD201& RegistroD201New() { return D010().RegistroD200.Last().RegistroD201.New(); }
  TRegistroD205& RegistroD205New() { return D010().RegistroD200.Last().RegistroD205.New(); }
  TRegistroD209& RegistroD209New() { return D010().RegistroD200.Last().RegistroD209.New(); }
  TRegistroD309& RegistroD309New() { return D010().RegistroD300.Last().RegistroD309.New(); }
  TRegistroD359& RegistroD359New() { return D010().RegistroD350.Last().RegistroD359.New(); }
  TRegistroD501& RegistroD501New() { return D010().RegistroD500.Last().RegistroD501.New(); }
  TRegistroD505& RegistroD505New() { return D010().RegistroD500.Last().RegistroD505.New(); }
  TRegistroD509& RegistroD509New() { return D010().RegistroD500.Last().RegistroD509.New(); }
  TRegistroD601& RegistroD601New() { return D010().RegistroD600.Last().RegistroD601.New(); }
  TRegistroD605& RegistroD605New() { return D010().RegistroD600.Last().RegistroD605.New(); }
  TRegistroD609& RegistroD609New() { return D010().RegistroD600.Last().RegistroD609.New(); }

  int RegistroD010Count() const { return RegistroCount("D010"); }
  int RegistroD100Count() const { return RegistroCount("D100"); }
  int RegistroD500Count() const { return RegistroCount("D500"); }

  void WriteRegistroD001();
  void WriteRegistroD990();
  // Writes the establishments and their documents too, not just the opening line, so
  // WriteEncerramento can follow directly.
  void WriteAbertura() override { WriteRegistroD001(); }
  void WriteEncerramento() override { WriteRegistroD990(); }
  std::span<const std::string_view> CodigosContados() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;

 private:
  // The single place that picks the current establishment for the New methods below D010.
  TRegistroD010& D010() { return d001_->RegistroD010.Last(); }
  void WriteRegistroD010(const TRegistroD010& d010);
  void WriteRegistroD100(const TRegistroD010& d010);
  void WriteRegistroD350(const TRegistroD010& d010);
  void WriteRegistroD500(const TRegistroD010& d010);
  void WriteRegistroD600(const TRegistroD010& d010);
  // The template is defined in the .cpp, so only code there can instantiate it.
  template <class L>
  void WriteProcessos(std::string_view reg, const L& lista);
  // A model check: the code must be one of the codes of the list.
  void CheckModelo(std::string_view reg, const std::string& codMod, std::string_view modelos);

  std::unique_ptr<TRegistroD001> d001_;
  TRegistroD990 d990_;
};

}  // namespace fiscal::sped::efdcontrib
