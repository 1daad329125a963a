#pragma once
// Block R: the movement of the fiscal printers over a period: printer and
// program (R01), Z reductions (R02) and their partial totalizers (R03),
// coupons (R04) and their items (R05), other documents (R06) and the
// payments of coupons and documents (R07). The file holds all R01 lines,
// then all R02, R03, R04, R05, R06 and R07 lines, printer by printer.
#include <memory>
#include <string>

#include "fiscal/paf/pafregistros.h"

namespace fiscal::paf {

struct TRegistroR03 {
  bool RegistroValido = true;
  std::string TOT_PARCIAL;
  Currency VL_ACUM;
};
using TRegistroR03List = TRegistroList<TRegistroR03>;

struct TRegistroR02 {
  bool RegistroValido = true;
  int NUM_USU = 0, CRZ = 0, COO = 0, CRO = 0;
  TDateTime DT_MOV = 0, DT_EMI = 0, HR_EMI = 0;
  Currency VL_VBD;
  std::string PAR_ECF;
  TRegistroR03List RegistroR03;
};
using TRegistroR02List = TRegistroList<TRegistroR02>;

struct TRegistroR05 {
  int NUM_CONT = -1;  // -1: the coupon's
  bool RegistroValido = true;
  int NUM_ITEM = 0;
  std::string COD_ITEM, DESC_ITEM;
  Currency QTDE_ITEM;
  std::string UN_MED;
  Currency VL_UNIT, DESCTO_ITEM, ACRES_ITEM, VL_TOT_ITEM;
  std::string COD_TOT_PARC, IND_CANC;
  Currency QTDE_CANC, VL_CANC, VL_CANC_ACRES;
  std::string IAT, IPPT;
  int QTDE_DECIMAL = 0, VL_DECIMAL = 0;
};
using TRegistroR05List = TRegistroList<TRegistroR05>;

// What an R07 takes from the coupon (R04) or document (R06) that owns it.
struct TRegistroR07Pai {
  virtual ~TRegistroR07Pai() = default;
  int NUM_USU = 0;
  int COO = 0;
};

struct TRegistroR07 {
  bool RegistroValido = true;
  int COO = 0, CCF = 0, GNF = 0;
  std::string MP;
  Currency VL_PAGTO;
  std::string IND_EST;
  Currency VL_EST;
  std::string TipoRegistroPai;  // "R04", "R06", or "x" from a TRegistroR07xList
  TRegistroR07Pai* RegistroPai = nullptr;
};

// The R07 list of a coupon or document: New hands the owner to the record.
class TRegistroR07List : public TRegistroList<TRegistroR07> {
 public:
  TRegistroR07List(std::string tipoPai, TRegistroR07Pai* pai) : tipoPai_(std::move(tipoPai)), pai_(pai) {}
  const std::string& TipoRegistroPai() const { return tipoPai_; }
  TRegistroR07Pai* RegistroPai() const { return pai_; }
  TRegistroR07* New();

 private:
  std::string tipoPai_;
  TRegistroR07Pai* pai_;
};

// A flat list of R07 without an owner record (owner type "x").
class TRegistroR07xList : public TRegistroList<TRegistroR07> {
 public:
  TRegistroR07* New();
};

struct TRegistroR04 : TRegistroR07Pai {
  TRegistroR04() : RegistroR07("R04", this) {}
  bool RegistroValido = true;
  int NUM_CONT = 0;
  TDateTime DT_INI = 0;
  Currency SUB_DOCTO, SUB_DESCTO;
  std::string TP_DESCTO;
  Currency SUB_ACRES;
  std::string TP_ACRES;
  Currency VL_TOT;
  std::string CANC;
  Currency VL_CA;
  std::string ORDEM_DA, NOME_CLI, CNPJ_CPF;
  TRegistroR05List RegistroR05;
  TRegistroR07List RegistroR07;
};
using TRegistroR04List = TRegistroList<TRegistroR04>;

struct TRegistroR06 : TRegistroR07Pai {
  TRegistroR06() : RegistroR07("R06", this) {}
  bool RegistroValido = true;
  int GNF = 0, GRG = 0, CDC = 0;
  std::string DENOM;
  TDateTime DT_FIN = 0, HR_FIN = 0;
  TRegistroR07List RegistroR07;
};
using TRegistroR06List = TRegistroList<TRegistroR06>;

class TRegistroR01 {
 public:
  bool InclusaoExclusao = false;
  bool RegistroValido = true;
  std::string NUM_FAB, MF_ADICIONAL, TIPO_ECF, MARCA_ECF, MODELO_ECF, VERSAO_SB;
  TDateTime DT_INST_SB = 0, HR_INST_SB = 0;
  int NUM_SEQ_ECF = 0;
  std::string CNPJ, IE, CNPJ_SH, IE_SH, IM_SH, NOME_SH, NOME_PAF, VER_PAF, COD_MD5;
  TDateTime DT_INI = 0, DT_FIN = 0;
  std::string ER_PAF_ECF;

  // The record holds (and frees) the lists, also ones assigned to it.
  TRegistroR02List& RegistroR02() { return *r02_; }
  TRegistroR04List& RegistroR04() { return *r04_; }
  TRegistroR06List& RegistroR06() { return *r06_; }
  void SetRegistroR02(std::unique_ptr<TRegistroR02List> l) { r02_ = std::move(l); }
  void SetRegistroR04(std::unique_ptr<TRegistroR04List> l) { r04_ = std::move(l); }
  void SetRegistroR06(std::unique_ptr<TRegistroR06List> l) { r06_ = std::move(l); }

 private:
  std::unique_ptr<TRegistroR02List> r02_ = std::make_unique<TRegistroR02List>();
  std::unique_ptr<TRegistroR04List> r04_ = std::make_unique<TRegistroR04List>();
  std::unique_ptr<TRegistroR06List> r06_ = std::make_unique<TRegistroR06List>();
};
using TRegistroR01List = TRegistroList<TRegistroR01>;

class TPAF_R : public TOrviPAFBloco {
 public:
  TRegistroR01List& RegistroR01() { return *r01_; }
  int RegistroR03Count = 0, RegistroR05Count = 0, RegistroR07Count = 0;

  void LimpaRegistros() override;
  // The whole block, every level, into the line buffer.
  void WriteRegistroR01();

 private:
  std::string Ecf(const TRegistroR01& r01, bool marcado) const;
  void WriteRegistroR02(TRegistroR01& r01);
  void WriteRegistroR03(TRegistroR01& r01);
  void WriteRegistroR04(TRegistroR01& r01);
  void WriteRegistroR05(TRegistroR01& r01);
  void WriteRegistroR06(TRegistroR01& r01);
  void WriteRegistroR07(TRegistroR01& r01);

  std::unique_ptr<TRegistroR01List> r01_ = std::make_unique<TRegistroR01List>();
};

}  // namespace fiscal::paf
