/*
 * Holds the records of three file blocks and the classes that write them. A caller fills the
 * public header, detail list and trailer of a block and then calls its public writers in that
 * order. Block D is nested: each D2 owns its D3 and D4 lists, and private writers handle them one
 * D2 at a time. The layout is an argument of the detail writers and not stored state, so the same
 * filled records can serve either layout.
 */
#pragma once
// Blocks D (DAV issued, their items and later changes), E (stock position with
// the fiscal printer of its date) and P (the goods and services table), each
// with its header and trailer; D2, E2 and P2 differ between the layouts.
#include "fiscal/paf/pafregistros.h"

namespace fiscal::paf {

// Item fields shared by D3 and D4.
struct TRegistroD_Base {
  std::string COD_ITEM, DESC_ITEM;
  Currency QTDE_ITEM;
  std::string UNI_ITEM;
  Currency VL_UNIT, VL_DESCTO, VL_ACRES, VL_TOTAL;
  std::string SIT_TRIB;
  Currency ALIQ;
  std::string IND_CANC;
  int DEC_QTDE_ITEM = 0, DEC_VL_UNIT = 0;
};
struct TRegistroD3 : TRegistroD_Base {
  // Starts true, so a record counts as valid until the code that fills it says otherwise.
  bool RegistroValido = true;
  TDateTime DT_INCLUSAO = 0;
  int NUM_ITEM = 0;
};
// Carries its own NUM_DAV although it sits in a D2 that has one too; nothing here keeps the two
// equal.
struct TRegistroD4 : TRegistroD_Base {
  bool RegistroValido = true;
  std::string NUM_DAV;
  TDateTime DT_ALT = 0;
  std::string TIP_ALT;
};
using TRegistroD3List = TRegistroList<TRegistroD3>;
using TRegistroD4List = TRegistroList<TRegistroD4>;

struct TRegistroD2 {
  bool RegistroValido = true;
  std::string NUM_FAB, MF_ADICIONAL, TIPO_ECF, MARCA_ECF, MODELO_ECF, COO, NUM_DAV;
  TDateTime DT_DAV = 0;
  std::string TIT_DAV;
  Currency VLT_DAV;
  std::string COO_DFV, NUMERO_ECF, NOME_CLIENTE, CPF_CNPJ;
  // Both lists are held by value, so the items and changes live and die with their D2.
  TRegistroD3List RegistroD3;
  TRegistroD4List RegistroD4;
};
using TRegistroD2List = TRegistroList<TRegistroD2>;
using TRegistroD1 = TRegistroX1;
// Adds counts of D2 and D3 to the inherited trailer fields; there is no count for D4.
struct TRegistroD9 : TRegistroX9 {
  int TOT_REG_D2 = 0, TOT_REG_D3 = 0;
};

class TPAF_D : public TOrviPAFBloco {
 public:
  TRegistroD1 RegistroD1;
  TRegistroD2List RegistroD2;
  TRegistroD9 RegistroD9;

  void LimpaRegistros() override;
  void WriteRegistroD1();
  void WriteRegistroD2(TLayoutPAF layout);
  void WriteRegistroD9();

 private:
  // The D2 comes in by non-const reference, so a writer may reorder its lists in place.
  void WriteRegistroD3(TRegistroD2& d2, TLayoutPAF layout);
  void WriteRegistroD4(TRegistroD2& d2, TLayoutPAF layout);
};

// Extends the company header with the printer and the stock date, so E1 is not a plain TRegistroX1
// as D1 and P1 are.
struct TRegistroE1 : TRegistroX1 {
  std::string NUM_FAB, MF_ADICIONAL, TIPO_ECF, MARCA_ECF, MODELO_ECF;
  TDateTime DT_EST = 0;
  bool RegistroValido = true;
};
struct TRegistroE2 {
  bool RegistroValido = true;
  std::string COD_MERC, CEST, NCM, DESC_MERC, UN_MED;
  Currency QTDE_EST;
  TDateTime DATAEMISSAO = 0, DATAESTOQUE = 0;
};
using TRegistroE2List = TRegistroList<TRegistroE2>;
// A single record, so block E carries at most one E3. Its printer fields and date are separate
// from those in E1.
struct TRegistroE3 {
  bool RegistroValido = true;
  std::string NUM_FAB, MF_ADICIONAL, TIPO_ECF, MARCA_ECF, MODELO_ECF;
  TDateTime DT_EST = 0;  // zero: no E3
};
using TRegistroE9 = TRegistroX9;

class TPAF_E : public TOrviPAFBloco {
 public:
  TRegistroE1 RegistroE1;
  TRegistroE2List RegistroE2;
  TRegistroE3 RegistroE3;
  TRegistroE9 RegistroE9;

  void LimpaRegistros() override;
  void WriteRegistroE1();
  void WriteRegistroE2(TLayoutPAF layout);
  void WriteRegistroE3();
  void WriteRegistroE9();
};

struct TRegistroP2 {
  bool RegistroValido = true;
  std::string COD_MERC_SERV, CEST, NCM, DESC_MERC_SERV, UN_MED, IAT, IPPT, ST;
  Currency ALIQ, VL_UNIT;
};
using TRegistroP2List = TRegistroList<TRegistroP2>;
using TRegistroP1 = TRegistroX1;
using TRegistroP9 = TRegistroX9;

class TPAF_P : public TOrviPAFBloco {
 public:
  TRegistroP1 RegistroP1;
  TRegistroP2List RegistroP2;
  TRegistroP9 RegistroP9;

  void LimpaRegistros() override;
  void WriteRegistroP1();
  void WriteRegistroP2(TLayoutPAF layout);
  void WriteRegistroP9();
};

}  // namespace fiscal::paf
