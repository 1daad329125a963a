/*
 * Declares the flat record types of these blocks and the classes that hold and write them. A
 * caller adds records to the public lists, calls the WriteRegistro methods in the order the file
 * needs, and uses LimpaRegistros before filling a block again. Records of different types are not
 * linked: an F3 or F4 holds no pointer to an F2. L2 and M2 extend one ticket base, so a field
 * added there reaches both, but each writer must still be told to write it.
 */
#pragma once
// Blocks of passenger transport and toll plazas, written into the movement
// file in the fiscal-printer layout only: trip manifests with their tickets
// and totals (F2, F3, F4), daily toll totals (G2), tickets by GNF/GRG (L2)
// and by CCF (M2), and daily ticket totals (T1, T2, T9).
#include "fiscal/paf/pafregistros.h"

namespace fiscal::paf {

struct TRegistroF2 {
  std::string CNPJ_ORG, CNPJ_EMP, COD_LOCAL, ID_LINHA, DESC_LINHA;
  TDateTime DT_PART = 0;
  std::string COD_VIAGEM;
  // When false, the writer marks DESC_LINHA; the other fields are written as usual.
  bool RegistroValido = true;
};
struct TRegistroF3 {
  std::string NUM_FAB, MF_ADICIONAL, MODELO_ECF;
  int NUM_USU = 0, CCF = 0, COO = 0;
  std::string COD_ORIG, COD_DEST;
  Currency VL_DOC;
  std::string ST, COD_TSER;
  int POLTRONA = 0;
  bool RegistroValido = true;
};
struct TRegistroF4 {
  std::string COD_TSER;
  int QTDE_TOTAL = 0;
  // When false, the mark goes into the padding of COD_TSER.
  bool RegistroValido = true;
};
using TRegistroF2List = TRegistroList<TRegistroF2>;
using TRegistroF3List = TRegistroList<TRegistroF3>;
using TRegistroF4List = TRegistroList<TRegistroF4>;

class TPAF_F : public TOrviPAFBloco {
 public:
  TRegistroF2List RegistroF2;
  TRegistroF3List RegistroF3;
  TRegistroF4List RegistroF4;
  void LimpaRegistros() override;
  void WriteRegistroF2();
  void WriteRegistroF3();
  void WriteRegistroF4();
};

// Has no RegistroValido, so a G2 line carries no mark. The writer does no adding, so whoever fills
// the record must make VL_TOTAL_DIA agree with the other amounts.
struct TRegistroG2 {
  std::string CNPJ, NUM_FAB, MF_ADICIONAL, TIPO_ECF, MARCA_ECF, MODELO_ECF;
  int NUM_CAB = 0;
  TDateTime DT = 0;
  int COO_INI = 0, COO_FIN = 0, CCF_INI = 0, CCF_FIN = 0;
  Currency VL_2EIX_SIMPLES, VL_2EIX_SIMPLES_MOTO, VL_2EIX_DUPLA, VL_3EIX_SIMPLES, VL_3EIX_DUPLA, VL_4EIX_SIMPLES,
      VL_4EIX_DUPLA, VL_5EIX_DUPLA, VL_6EIX_DUPLA, VL_OUTROS, VL_TOTAL_DIA;
  int QTDE_VEIC_ISENTO = 0;
  std::string LOCALIZACAO;
};
using TRegistroG2List = TRegistroList<TRegistroG2>;

class TPAF_G : public TOrviPAFBloco {
 public:
  TRegistroG2List RegistroG2;
  // This class adds no header or trailer count, so the list is all there is to clear.
  void LimpaRegistros() override { RegistroG2.Clear(); }
  void WriteRegistroG2();
};

// What L2 and M2 tickets share.
struct TRegistroBilhete {
  std::string CNPJ, IE, IM, NUM_FAB, MF_ADICIONAL, TIPO_ECF, MARCA_ECF, MODELO_ECF;
  int NUM_USU = 0, COO = 0;
  TDateTime DT_EMI = 0;
  std::string COD_MOD, COD_CAT, ID_LINHA, COD_ORIG, COD_DEST, COD_TSER;
  TDateTime DT_VIA = 0;
  std::string TIP_VIA;
  int POLTRONA = 0;
  std::string PLATAFORMA, COD_DESC;
  Currency VL_TARIFA, VL_PEDAGIO, VL_TAXA, VL_TOTAL;
  std::string FORM_PAG;
  Currency VL_PAGO;
  std::string NOME_PAS, NDOC_PAS, SAC, AGENCIA;
};
struct TRegistroL2 : TRegistroBilhete {
  int GNF = 0, GRG = 0;
};
struct TRegistroM2 : TRegistroBilhete {
  int CCF = 0;
  // Exists in M2 only and is written between VL_TARIFA and VL_PEDAGIO.
  Currency ALIQ;
};
using TRegistroL2List = TRegistroList<TRegistroL2>;
using TRegistroM2List = TRegistroList<TRegistroM2>;

class TPAF_L : public TOrviPAFBloco {
 public:
  TRegistroL2List RegistroL2;
  void LimpaRegistros() override { RegistroL2.Clear(); }
  void WriteRegistroL2();
};

class TPAF_M : public TOrviPAFBloco {
 public:
  TRegistroM2List RegistroM2;
  void LimpaRegistros() override { RegistroM2.Clear(); }
  void WriteRegistroM2();
};

// Carries no company number; its line takes the one in RegistroT1.
struct TRegistroT2 {
  bool RegistroValido = true;
  TDateTime DT_MOV = 0;
  std::string TP_DOCTO, SERIE;
  int NUM_BILH_I = 0, NUM_BILH_F = 0;
  std::string NUM_ECF;
  int CRZ = 0;
  std::string CFOP;
  Currency VL_CONT, VL_BASECALC, ALIQ, VL_IMPOSTO, VL_ISENTAS, VL_OUTRAS;
};
using TRegistroT2List = TRegistroList<TRegistroT2>;
using TRegistroT1 = TRegistroX1;
using TRegistroT9 = TRegistroX9;

class TPAF_T : public TOrviPAFBloco {
 public:
  TRegistroT1 RegistroT1;
  TRegistroT2List RegistroT2;
  // WriteRegistroT2 raises TOT_REG, so callers leave it alone; a value set beforehand would be
  // added to.
  TRegistroT9 RegistroT9;
  void LimpaRegistros() override;
  // The three writers are separate calls and must run as T1, T2, T9, because T9 reports the count
  // that T2 makes.
  void WriteRegistroT1();
  void WriteRegistroT2();
  void WriteRegistroT9();
};

}  // namespace fiscal::paf
