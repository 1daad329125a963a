/*
 * Holds the register trees that callers fill for the two blocks, and the classes that own and
 * write them. Apart from the opening registers, each New method appends to the most recently added
 * parent, so the order of the calls decides the nesting and a parent must exist before its child.
 * The lists hold what was filled, while the Count methods tell what was written. Amounts are
 * Currency in block P and double in block I.
 */
#pragma once
// Blocks P (contribution on gross revenue) and I (financial institutions) of the EFD
// Contribuições file.
#include "fiscal/sped/efdcontrib/blococ_registros.h"

namespace fiscal::sped::efdcontrib {

struct TRegistroP110 {
  std::string REG, NUM_CAMPO, COD_DET;
  Currency DET_VALOR;
  std::string INF_COMPL;
};
struct TRegistroP199 {
  std::string REG, NUM_PROC, IND_PROC;
};
// Both child lists belong to this one period line; all its P110 lines are written before its P199
// lines.
struct TRegistroP100 {
  std::string REG;
  TDateTime DT_INI = 0, DT_FIM = 0;
  Currency VL_REC_TOT_EST;
  std::string COD_ATIV_ECON;
  Currency VL_REC_ATIV_ESTAB, VL_EXC, VL_BC_CONT, ALIQ_CONT, VL_CONT_APU;
  std::string COD_CTA, INFO_COMPL;
  RegistroList<TRegistroP110> RegistroP110;
  RegistroList<TRegistroP199> RegistroP199;
};
struct TRegistroP010 {
  std::string REG, CNPJ;
  RegistroList<TRegistroP100> RegistroP100;
};
struct TRegistroP210 {
  std::string REG, IND_AJ;
  Currency VL_AJ;
  std::string COD_AJ, NUM_DOC, DESCR_AJ;
  TDateTime DT_REF = 0;
};
struct TRegistroP200 {
  std::string REG, PER_REF;
  Currency VL_TOT_CONT_APU, VL_TOT_AJ_REDUC, VL_TOT_AJ_ACRES, VL_TOT_CONT_DEV;
  std::string COD_REC;
  RegistroList<TRegistroP210> RegistroP210;
};
// Two independent branches: establishments with their P100 detail, and the P200 totals of the
// whole block. IND_MOV, inherited from TOpenBlocos, decides whether either is written, so filling
// the lists is not enough by itself.
struct TRegistroP001 : TOpenBlocos {
  RegistroList<TRegistroP010> RegistroP010;
  RegistroList<TRegistroP200> RegistroP200;
};
struct TRegistroP990 {
  int QTD_LIN_P = 0;
};

// From 2025 the contribution no longer exists: the block is written as P001 "1" and
// P990 "2" whatever was filled, and counted so in 9900 and 9999.
class TBloco_P : public TBlocoContrib {
 public:
  TBloco_P();

  TRegistroP001& RegistroP001() { return *p001_; }
  TRegistroP990& RegistroP990() { return p990_; }
  TOpenBlocos& Abertura() override { return *p001_; }
  // Depends on the period alone, not on what was filled. TOrviSPEDPisCofins asks it too, and then
  // writes the block even when there is no 0145 record.
  bool Extinto() const { return PeriodoDesde(2025, 1, 1); }

  // Hands back the existing root without clearing it, so repeated calls keep what was added.
  TRegistroP001& RegistroP001New() { return *p001_; }
  TRegistroP010& RegistroP010New() { return p001_->RegistroP010.New(); }
  TRegistroP200& RegistroP200New() { return p001_->RegistroP200.New(); }
  // Needs an earlier RegistroP010New. After two of those, a P100 lands under the second
  // establishment, and the first can no longer be reached through this method.
  TRegistroP100& RegistroP100New() { return p001_->RegistroP010.Last().RegistroP100.New(); }
  TRegistroP110& RegistroP110New() { return p001_->RegistroP010.Last().RegistroP100.Last().RegistroP110.New(); }
  TRegistroP199& RegistroP199New() { return p001_->RegistroP010.Last().RegistroP100.Last().RegistroP199.New(); }
  TRegistroP210& RegistroP210New() { return p001_->RegistroP200.Last().RegistroP210.New(); }

  // Stays at zero while the list is only being filled; it grows as WriteRegistroP001 adds lines.
  int RegistroP010Count() const { return RegistroCount("P010"); }
  int RegistroP100Count() const { return RegistroCount("P100"); }
  int RegistroP110Count() const { return RegistroCount("P110"); }
  int RegistroP199Count() const { return RegistroCount("P199"); }
  int RegistroP200Count() const { return RegistroCount("P200"); }
  int RegistroP210Count() const { return RegistroCount("P210"); }

  void WriteRegistroP001();
  void WriteRegistroP990();
  void WriteAbertura() override { WriteRegistroP001(); }
  void WriteEncerramento() override { WriteRegistroP990(); }
  std::span<const std::string_view> CodigosContados() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;

 private:
  // Sole owner of the block P tree. CriaRegistros replaces it, so references taken from the New
  // methods before that call are no longer valid. It is null between LiberaRegistros and
  // CriaRegistros.
  std::unique_ptr<TRegistroP001> p001_;
  TRegistroP990 p990_;
};

using TRegistroI199 = TRegistroProcesso;
using TRegistroI299 = TRegistroProcesso;
using TRegistroI399 = TRegistroProcesso;

struct TRegistroI300 {
  std::string COD_COMP;
  double DET_VALOR = 0;
  std::string COD_CTA, INFO_COMPL;
  RegistroList<TRegistroI399> RegistroI399;
};
// The I299 processes go out right after their I200 line and before its I300 details, which carry
// processes of their own in I399.
struct TRegistroI200 {
  std::string NUM_CAMPO, COD_DET;
  double DET_VALOR = 0;
  std::string COD_CTA, INFO_COMPL;
  RegistroList<TRegistroI299> RegistroI299;
  RegistroList<TRegistroI300> RegistroI300;
};
struct TRegistroI100 {
  double VL_REC = 0;
  TOrviCstPisCofins CST_PIS_COFINS = TOrviCstPisCofins::stpiscofinsOperTribuComAliqBasica;
  double VL_TOT_DED_GER = 0, VL_TOT_DED_ESP = 0, VL_BC_PIS = 0, ALIQ_PIS = 0, VL_PIS = 0, VL_BC_COFINS = 0,
         ALIQ_COFINS = 0, VL_COFINS = 0;
  std::string INFO_COMPL;
  RegistroList<TRegistroI199> RegistroI199;
  RegistroList<TRegistroI200> RegistroI200;
};
struct TRegistroI010 {
  std::string CNPJ;
  int IND_ATIV = 0;
  std::string INFO_COMPL;
  RegistroList<TRegistroI100> RegistroI100;
};
struct TRegistroI001 : TOpenBlocos {
  RegistroList<TRegistroI010> RegistroI010;
};
struct TRegistroI990 {
  int QTD_LIN_I = 0;
};

// Block I may be written in passes: each WriteRegistroI001 writes the establishments
// added since the last pass (or, with none, the current I100 list of the last one).
class TBloco_I : public TBlocoContrib {
 public:
  TBloco_I();

  TRegistroI001& RegistroI001() { return *i001_; }
  TRegistroI990& RegistroI990() { return i990_; }
  TOpenBlocos& Abertura() override { return *i001_; }

  TRegistroI001& RegistroI001New() { return *i001_; }
  TRegistroI010& RegistroI010New() { return i001_->RegistroI010.New(); }
  TRegistroI100& RegistroI100New() { return i001_->RegistroI010.Last().RegistroI100.New(); }
  TRegistroI199& RegistroI199New() { return I100().RegistroI199.New(); }
  TRegistroI200& RegistroI200New() { return I100().RegistroI200.New(); }
  TRegistroI299& RegistroI299New() { return I100().RegistroI200.Last().RegistroI299.New(); }
  TRegistroI300& RegistroI300New() { return I100().RegistroI200.Last().RegistroI300.New(); }
  // Follows the last entry at every level, so I010, I100, I200 and I300 must all exist. A process
  // meant for one I300 has to be added before the next I300 is created.
  TRegistroI399& RegistroI399New() { return I100().RegistroI200.Last().RegistroI300.Last().RegistroI399.New(); }

  // Also the resume mark of WriteRegistroI001, which compares it with the size of the I010 list.
  int RegistroI010Count() const { return RegistroCount("I010"); }
  int RegistroI100Count() const { return RegistroCount("I100"); }

  void WriteRegistroI001();
  void WriteRegistroI990();
  void WriteAbertura() override { WriteRegistroI001(); }
  void WriteEncerramento() override { WriteRegistroI990(); }
  std::span<const std::string_view> CodigosContados() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;

 private:
  // Newest I100 of the newest I010, the common ancestor used by the deeper New methods. Both lists
  // must already have an entry.
  TRegistroI100& I100() { return i001_->RegistroI010.Last().RegistroI100.Last(); }
  void WriteRegistroI100(const TRegistroI010& i010);
  // Serves I199, I299 and I399 alike, since all three are TRegistroProcesso; the register code
  // comes in as an argument. The body is in blocopi.cpp, so it can be instantiated only there.
  template <class L>
  void WriteProcessos(std::string_view reg, const L& lista);

  std::unique_ptr<TRegistroI001> i001_;
  TRegistroI990 i990_;
};

}  // namespace fiscal::sped::efdcontrib
