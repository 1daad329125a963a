#pragma once
// Blocks B (replacements of a fuel pump's management board or seal) and C
// (fuellings and pump totalizers) of fuel stations, with headers and trailers.
#include "fiscal/paf/pafregistros.h"

namespace fiscal::paf {

struct TRegistroB2 {
  bool RegistroValido = true;
  std::string BOMBA, BICO;
  TDateTime DATA = 0, HORA = 0;
  std::string MOTIVO, CNPJ_EMPRESA, CPF_TECNICO, NRO_LACRE_ANTES, NRO_LACRE_APOS;
  Currency ENCERRANTE_ANTES, ENCERRANTE_APOS;
  std::string TIPO;
};
using TRegistroB2List = TRegistroList<TRegistroB2>;
using TRegistroB1 = TRegistroX1;
using TRegistroB9 = TRegistroX9;

class TPAF_B : public TOrviPAFBloco {
 public:
  TRegistroB1 RegistroB1;
  TRegistroB2List RegistroB2;
  TRegistroB9 RegistroB9;
  void LimpaRegistros() override;
  void WriteRegistroB1();
  void WriteRegistroB2(TLayoutPAF layout);
  void WriteRegistroB9();
};

struct TRegistroC2 {
  bool RegistroValido = true;
  std::string ID_ABASTECIMENTO, TANQUE, BOMBA, BICO, COMBUSTIVEL;
  TDateTime DATA_ABASTECIMENTO = 0, HORA_ABASTECIMENTO = 0;
  Currency ENCERRANTE_INICIAL, ENCERRANTE_FINAL;
  std::string STATUS_ABASTECIMENTO, NRO_SERIE_ECF;
  TDateTime DATA = 0, HORA = 0;
  int COO = 0, NRO_NOTA_FISCAL = 0;
  Currency VOLUME;
  std::string TIPOEVENTO;
};
using TRegistroC2List = TRegistroList<TRegistroC2>;
using TRegistroC1 = TRegistroX1;
using TRegistroC9 = TRegistroX9;

class TPAF_C : public TOrviPAFBloco {
 public:
  TRegistroC1 RegistroC1;
  TRegistroC2List RegistroC2;
  TRegistroC9 RegistroC9;
  void LimpaRegistros() override;
  void WriteRegistroC1();
  void WriteRegistroC2(TLayoutPAF layout);
  void WriteRegistroC9();
};

}  // namespace fiscal::paf
