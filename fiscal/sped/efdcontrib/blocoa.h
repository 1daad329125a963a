/*
 * Holds block A as a tree: the opening record, its establishments, their documents, and four lists
 * under a document. The New methods extend the last branch, so the calls go from A010 to A100 to
 * the document's children. Writing empties the document lists but keeps the establishments, whose
 * position in the list is compared with the count of A010 lines written.
 */
#pragma once
// Block A of the EFD Contribuições file: the service documents (A100) of each
// establishment (A010) with their complements and items. Written in pieces like block C:
// each write puts out what was added since the last one and frees the documents.
#include "fiscal/sped/efdcontrib/bloco.h"

namespace fiscal::sped::efdcontrib {

struct TRegistroA110 {
  std::string COD_INF, TXT_COMPL;
};
struct TRegistroA111 {
  std::string NUM_PROC;
  TOrviOrigemProcesso IND_PROC = TOrviOrigemProcesso::opJusticaFederal;
};
struct TRegistroA120 {
  Variant VL_TOT_SERV, VL_BC_PIS, VL_PIS_IMP;
  TDateTime DT_PAG_PIS = 0;
  Variant VL_BC_COFINS, VL_COFINS_IMP;
  TDateTime DT_PAG_COFINS = 0;
  TOrviLocalExecServico LOC_EXE_SERV = TOrviLocalExecServico::lesExecutPais;
};
struct TRegistroA170 {
  int NUM_ITEM = 0;
  std::string COD_ITEM, DESCR_COMPL;
  Variant VL_ITEM, VL_DESC;
  // Starts at an explicitly empty code, while the origin and CST fields start at concrete ones and
  // must be set whenever another value applies.
  TOrviNatBcCred NAT_BC_CRED = TOrviNatBcCred::bccVazio;
  TOrviIndOrigCred IND_ORIG_CRED = TOrviIndOrigCred::opcMercadoInterno;
  TOrviCstPis CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
  Variant VL_BC_PIS, ALIQ_PIS, VL_PIS;
  TOrviCstCofins CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
  Variant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
  std::string COD_CTA, COD_CCUS;
};
struct TRegistroA100 {
  TOrviIndOper IND_OPER = TOrviIndOper::itoContratado;
  TOrviIndEmit IND_EMIT = TOrviIndEmit::iedfProprio;
  std::string COD_PART;
  // Only sdfRegular and sdfCancelado are accepted when writing; another situation raises an
  // exception.
  TOrviCodSit COD_SIT = TOrviCodSit::sdfRegular;
  std::string SER, SUB, NUM_DOC, CHV_NFSE;
  TDateTime DT_DOC = 0, DT_EXE_SERV = 0;
  // A Variant, so an amount never assigned can be told from a zero.
  Variant VL_DOC;
  TOrviIndPgto IND_PGTO = TOrviIndPgto::tpVista;
  Variant VL_DESC, VL_BC_PIS, VL_PIS, VL_BC_COFINS, VL_COFINS, VL_PIS_RET, VL_COFINS_RET, VL_ISS;
  RegistroList<TRegistroA110> RegistroA110;
  RegistroList<TRegistroA111> RegistroA111;
  RegistroList<TRegistroA120> RegistroA120;
  RegistroList<TRegistroA170> RegistroA170;
};
struct TRegistroA010 {
  std::string CNPJ;
  RegistroList<TRegistroA100> RegistroA100;
};
struct TRegistroA001 : TOpenBlocos {
  RegistroList<TRegistroA010> RegistroA010;
};
struct TRegistroA990 {
  int QTD_LIN_A = 0;
};

class TBloco_A : public TBlocoContrib {
 public:
  TBloco_A();

  TRegistroA001& RegistroA001() { return *a001_; }
  TRegistroA990& RegistroA990() { return a990_; }
  TOpenBlocos& Abertura() override { return *a001_; }

  TRegistroA001& RegistroA001New() { return *a001_; }
  // Starting a new establishment closes the previous one for good once this one is written:
  // documents added to the earlier one after that make the next write fail.
  TRegistroA010& RegistroA010New() { return a001_->RegistroA010.New(); }
  TRegistroA100& RegistroA100New() { return a001_->RegistroA010.Last().RegistroA100.New(); }
  // Needs a document that has not been written yet. After a write the list is empty, so add a new
  // A100 before its children.
  TRegistroA110& RegistroA110New() { return Documento().RegistroA110.New(); }
  TRegistroA111& RegistroA111New() { return Documento().RegistroA111.New(); }
  TRegistroA120& RegistroA120New() { return Documento().RegistroA120.New(); }
  TRegistroA170& RegistroA170New() { return Documento().RegistroA170.New(); }

  // The writer relies on this count to know how many establishments are already in the file.
  int RegistroA010Count() const { return RegistroCount("A010"); }
  int RegistroA100Count() const { return RegistroCount("A100"); }
  int RegistroA110Count() const { return RegistroCount("A110"); }
  int RegistroA111Count() const { return RegistroCount("A111"); }
  int RegistroA120Count() const { return RegistroCount("A120"); }
  int RegistroA170Count() const { return RegistroCount("A170"); }

  void WriteRegistroA001();
  void WriteRegistroA990();
  void WriteAbertura() override { WriteRegistroA001(); }
  void WriteEncerramento() override { WriteRegistroA990(); }
  std::span<const std::string_view> CodigosContados() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;

 private:
  // The last document of the last establishment, shared by the four child New methods; both lists
  // must hold a record.
  TRegistroA100& Documento() { return a001_->RegistroA010.Last().RegistroA100.Last(); }
  void WriteRegistroA100(TRegistroA010& a010);
  // Declaring a VA here hides the overloads of the base class, so the using line after it is
  // needed for the calls with one argument.
  TCampoLinha VA(const Variant& v, bool vazio) const { return VAN(v, vazio); }
  using TBlocoContrib::VA;

  // Null after LiberaRegistros until CriaRegistros runs again; the accessors do not test it.
  std::unique_ptr<TRegistroA001> a001_;
  TRegistroA990 a990_;
};

}  // namespace fiscal::sped::efdcontrib
