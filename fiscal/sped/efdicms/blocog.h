/*
 * Declares the nested records of the block, from the period through asset movements and documents
 * down to items, and the class that owns and writes them. The caller fills the tree through the
 * New methods, parent before child, and the protected writers later walk it in the same nesting.
 * The structs hold the fields of every supported layout at once, and the writers choose among them
 * by version.
 */
#pragma once
// Block G of the EFD ICMS/IPI file: control of ICMS credits on fixed assets (CIAP).
#include <memory>
#include <string>

#include "fiscal/sped/efdicms/bloco.h"

namespace fiscal::sped::efdicms {

struct TRegistroG140 {
  std::string NUM_ITEM, COD_ITEM;
  double QTDE = 0;
  std::string UNID;
  double VL_ICMS_OP_APLICADO = 0, VL_ICMS_ST_APLICADO = 0, VL_ICMS_FRT_APLICADO = 0, VL_ICMS_DIF_APLICADO = 0;
};
struct TRegistroG130 {
  TOrviIndEmit IND_EMIT = TOrviIndEmit::edEmissaoPropria;
  std::string COD_PART, COD_MOD, SERIE, NUM_DOC, CHV_NFE_CTE;
  TDateTime DT_DOC = 0;
  std::string NUM_DA;
  RegistroList<TRegistroG140> RegistroG140;
};
struct TRegistroG126 {
  TDateTime DT_INI = 0, DT_FIN = 0;
  int NUM_PARC = 0;
  Currency VL_PARC_PASS, VL_TRIB_OC, VL_TOTAL;
  double IND_PER_SAI = 0;
  Currency VL_PARC_APROP;
};
struct TRegistroG125 {
  std::string COD_IND_BEM;
  TDateTime DT_MOV = 0;
  TOrviMovimentoBens TIPO_MOV = TOrviMovimentoBens::mbcSI;
  Currency VL_IMOB_ICMS_OP, VL_IMOB_ICMS_ST, VL_IMOB_ICMS_FRT, VL_IMOB_ICMS_DIF;
  // G126 has its own NUM_PARC and VL_PARC_PASS; filling them here does not fill them there.
  int NUM_PARC = 0;
  Currency VL_PARC_PASS, VL_PARC_APROP;
  RegistroList<TRegistroG130> RegistroG130;
  RegistroList<TRegistroG126> RegistroG126;
};
struct TRegistroG110 {
  TDateTime DT_INI = 0, DT_FIN = 0;
  // MODO_CIAP and, below, SALDO_FN_ICMS reach the file only in layouts from vlVersao102 until
  // vlVersao103; otherwise their values are ignored.
  std::string MODO_CIAP;
  Currency SALDO_IN_ICMS, SALDO_FN_ICMS, SOM_PARC, VL_TRIB_EXP, VL_TOTAL;
  double IND_PER_SAI = 0;
  Currency ICMS_APROP, SOM_ICMS_OC;
  RegistroList<TRegistroG125> RegistroG125;
};
struct TRegistroG001 : TOpenBlocos {
  RegistroList<TRegistroG110> RegistroG110;
};

class TBloco_G : public TBlocoEFD {
 public:
  TBloco_G();

  TRegistroG001& RegistroG001() { return *g001_; }
  TRegistroG001& RegistroG001New() { return *g001_; }
  TRegistroG110& RegistroG110New() { return g001_->RegistroG110.New(); }
  TRegistroG125& RegistroG125New();
  TRegistroG126& RegistroG126New();
  TRegistroG130& RegistroG130New();
  TRegistroG140& RegistroG140New();

  TOpenBlocos& Abertura() override { return *g001_; }
  std::span<const std::string_view> OrdemRegistros() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;
  void WriteRegistros() override;
  void WriteRegistroG110();
  void WriteRegistroG125(TRegistroG110& g110);
  void WriteRegistroG126(TRegistroG125& g125);
  void WriteRegistroG130(TRegistroG125& g125);
  void WriteRegistroG140(TRegistroG130& g130);

 private:
  // Owns the whole tree; the inline accessors dereference it untested, so it must not be null when
  // they are called.
  std::unique_ptr<TRegistroG001> g001_;
};

}  // namespace fiscal::sped::efdicms
