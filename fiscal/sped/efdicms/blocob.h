/*
 * Declares the record tree of the block and the class that owns and writes it. The caller adds
 * records through the New methods; a child goes to the last parent added, so each parent has to be
 * entered before its children and the next parent after them. For output, WriteAbertura settles
 * the opening indicator and WriteRegistros walks the lists. Both phases work on the single
 * TRegistroB001 behind b001_.
 */
#pragma once
// Block B of the EFD ICMS/IPI file: the service tax (ISS) of establishments of the
// Federal District. Outside "DF" the block carries no data, whatever the caller set.
#include <memory>
#include <string>

#include "fiscal/sped/efdicms/bloco.h"

namespace fiscal::sped::efdicms {

struct TRegistroB025 {  // also B035
  // Also holds the rate: ALIQ_ISS is a Currency like the amounts and is written the same way.
  Currency VL_CONT_P, VL_BC_ISS_P, ALIQ_ISS, VL_ISS_P, VL_ISNT_ISS_P;
  std::string COD_SERV;
};
using TRegistroB035 = TRegistroB025;
struct TRegistroB020 {
  TOrviIndOper IND_OPER = TOrviIndOper::tpEntradaAquisicao;
  TOrviIndEmit IND_EMIT = TOrviIndEmit::edEmissaoPropria;
  std::string COD_PART, COD_MOD;
  TOrviCodSit COD_SIT = TOrviCodSit::sdRegular;
  std::string SER, NUM_DOC, CHV_NFE;
  TDateTime DT_DOC = 0;
  std::string COD_MUN_SERV;
  Currency VL_CONT, VL_MAT_TERC, VL_SUB, VL_ISNT_ISS, VL_DED_BC, VL_BC_ISS, VL_BC_ISS_RT, VL_ISS_RT, VL_ISS;
  std::string COD_INF_OBS;
  RegistroList<TRegistroB025> RegistroB025;
};
struct TRegistroB030 {
  std::string COD_MOD, SER, NUM_DOC_INI, NUM_DOC_FIN;
  TDateTime DT_DOC = 0;
  // QTD_CANC is a count kept in a Currency; the writer prints it without decimals.
  Currency QTD_CANC, VL_CONT, VL_ISNT_ISS, VL_BC_ISS, VL_ISS;
  std::string COD_INF_OBS;
  RegistroList<TRegistroB035> RegistroB035;
};
struct TRegistroB350 {
  std::string COD_CTD, CTA_ISS, CTA_COSIF;
  Currency QTD_OCOR;
  std::string COD_SERV;
  Currency VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISS;
  std::string COD_INF_OBS;
};
struct TRegistroB420 {
  Currency VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISNT_ISS, VL_ISS;
  std::string COD_SERV;
};
struct TRegistroB440 {
  TOrviIndOper IND_OPER = TOrviIndOper::tpEntradaAquisicao;
  std::string COD_PART;
  Currency VL_CONT_RT, VL_BC_ISS_RT, VL_ISS_RT;
};
// All three indicators start at a real value, so a deduction left untouched is reported as an ISS
// offset against the taxpayer's own obligation.
struct TRegistroB460 {
  TOrviIndicadorDeducao IND_DED = TOrviIndicadorDeducao::tidCompensacaoISS;
  Currency VL_DED;
  std::string NUM_PROC;
  TOrviIndicadorProcesso IND_PROC = TOrviIndicadorProcesso::tipSefin;
  std::string PROC, COD_INF_OBS;
  TOrviIndicadorObrigacao IND_OBR = TOrviIndicadorObrigacao::tioISSProprio;
};
struct TRegistroB470 {
  Currency VL_CONT, VL_MAT_TERC, VL_MAT_PROP, VL_SUB, VL_ISNT, VL_DED_BC, VL_BC_ISS, VL_BC_ISS_RT, VL_ISS, VL_ISS_RT,
      VL_DED, VL_ISS_REC, VL_ISS_ST, VL_ISS_REC_UNI;
};
struct TRegistroB510 {
  std::string IND_PROF, IND_ESC, IND_SOC, CPF, NOME;
};
struct TRegistroB500 {
  Currency VL_REC, QTD_PROF, VL_OR;
  RegistroList<TRegistroB510> RegistroB510;
};
struct TRegistroB001 : TOpenBlocos {
  RegistroList<TRegistroB020> RegistroB020;
  RegistroList<TRegistroB030> RegistroB030;
  RegistroList<TRegistroB350> RegistroB350;
  RegistroList<TRegistroB420> RegistroB420;
  RegistroList<TRegistroB440> RegistroB440;
  RegistroList<TRegistroB460> RegistroB460;
  RegistroList<TRegistroB470> RegistroB470;
  RegistroList<TRegistroB500> RegistroB500;
};

class TBloco_B : public TBlocoEFD {
 public:
  // Creates the root record at once, so the New methods work on a fresh object without any
  // preparation.
  TBloco_B();

  TRegistroB001& RegistroB001() { return *b001_; }
  // Despite its name it creates nothing: it returns the existing root, and records already added
  // stay in place.
  TRegistroB001& RegistroB001New() { return *b001_; }
  TRegistroB020& RegistroB020New() { return b001_->RegistroB020.New(); }
  // Needs a B020 added beforehand, because Last() chooses the parent. WriteRegistroB020 empties
  // that list, so after writing a new B020 must come first.
  TRegistroB025& RegistroB025New() { return b001_->RegistroB020.Last().RegistroB025.New(); }
  TRegistroB030& RegistroB030New() { return b001_->RegistroB030.New(); }
  TRegistroB035& RegistroB035New() { return b001_->RegistroB030.Last().RegistroB035.New(); }
  TRegistroB350& RegistroB350New() { return b001_->RegistroB350.New(); }
  TRegistroB420& RegistroB420New() { return b001_->RegistroB420.New(); }
  TRegistroB440& RegistroB440New() { return b001_->RegistroB440.New(); }
  TRegistroB460& RegistroB460New() { return b001_->RegistroB460.New(); }
  TRegistroB470& RegistroB470New() { return b001_->RegistroB470.New(); }
  TRegistroB500& RegistroB500New() { return b001_->RegistroB500.New(); }
  // Goes to the newest B500, which must already exist.
  TRegistroB510& RegistroB510New() { return b001_->RegistroB500.Last().RegistroB510.New(); }

  // Hands the root out as its base type, so code that knows only TOpenBlocos can reach IND_MOV.
  TOpenBlocos& Abertura() override { return *b001_; }
  std::span<const std::string_view> OrdemRegistros() const override;
  // Outside the Federal District B001 says "no data" before it is written.
  void WriteAbertura() override;

 protected:
  void CriaRegistros() override;
  // Leaves b001_ null; the accessors above dereference it, so CriaRegistros must run before they
  // are used again.
  void LiberaRegistros() override;
  void WriteRegistros() override;
  void WriteRegistroB020();
  void WriteRegistroB030();
  void WriteRegistroB350();
  void WriteRegistroB420();
  void WriteRegistroB440();
  void WriteRegistroB460();
  void WriteRegistroB470();
  void WriteRegistroB500();
  // The code is a parameter because B025 and B035 have the same fields and share one struct; a
  // field added for one would appear in both.
  void WriteParcelas(std::string_view reg, const RegistroList<TRegistroB025>& lista);

 private:
  std::unique_ptr<TRegistroB001> b001_;
};

}  // namespace fiscal::sped::efdicms
