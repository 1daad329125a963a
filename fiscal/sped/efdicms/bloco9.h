#pragma once
// Block 9 of the EFD ICMS/IPI file: one 9900 line per register code with the number
// of its lines, 9990 with the block's lines and 9999 with the file's line total.
#include <string>

#include "fiscal/sped/efdicms/bloco.h"

namespace fiscal::sped::efdicms {

struct TRegistro9900 {
  std::string REG_BLC;
  int QTD_REG_BLC = 0;
};

class TBloco_9 : public TOrviSPED {
 public:
  TOpenBlocos Registro9001{TOrviIndMov::imComDados};
  RegistroList<TRegistro9900> Registro9900;
  int QTD_LIN_9 = 0;  // 9990
  int QTD_LIN = 0;    // 9999

  // Appends the 9900 records of a written block: its codes in layout order, then any
  // other code its lines carried, each with the number of lines written.
  void AdicionaTotais(const TBlocoEFD& bloco);
  // Writes 9001, the 9900 lines, 9990 and 9999; `linhasOutrosBlocos` is the sum of the
  // lines of every other block.
  void WriteBloco(int linhasOutrosBlocos);

  void LimpaRegistros() override;
};

}  // namespace fiscal::sped::efdicms
