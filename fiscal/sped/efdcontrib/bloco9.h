#pragma once
// Block 9 of the EFD Contribuições file: 9001, one 9900 per register code with its
// lines, 9990 with the block's lines and 9999 with the file's.
#include <string>

#include "fiscal/sped/efdcontrib/bloco.h"

namespace fiscal::sped::efdcontrib {

struct TRegistro9900 {
  std::string REG_BLC;
  int QTD_REG_BLC = 0;
};

struct TRegistro9990 {
  int QTD_LIN_9 = 0;
};

struct TRegistro9999 {
  int QTD_LIN = 0;
};

class TBloco_9 : public TOrviSPED {
 public:
  TOpenBlocos Registro9001;
  RegistroList<TRegistro9900> Registro9900;
  TRegistro9990 Registro9990;
  TRegistro9999 Registro9999;

  // One entry; a code with no lines adds none.
  void Adiciona(std::string_view reg, int quantidade);
  // The entries of a written block: X001, its data codes with lines, X990 when closing.
  void AdicionaAbertura(const TBlocoContrib& bloco);
  void AdicionaEncerramento(const TBlocoContrib& bloco);

  void WriteRegistro9001();
  void WriteRegistro9900();
  void WriteRegistro9990();
  void WriteRegistro9999();

  void LimpaRegistros() override;
};

}  // namespace fiscal::sped::efdcontrib
