#pragma once
// Block 1 of the EFD Contribuições file as far as they are
// built here: their opening and closing registers (a block without data registers
// writes "|X001|1|" and "|X990|2|").
#include "fiscal/sped/efdcontrib/bloco.h"

namespace fiscal::sped::efdcontrib {

struct TRegistroX990 {
  int QTD_LIN = 0;
};

template <char L>
class TBlocoAberto : public TBlocoContrib {
 public:
  TBlocoAberto() : TBlocoContrib(std::string(1, L)) {}
  TOpenBlocos& Abertura() override { return x001_; }
  void LimpaRegistros() override {
    x001_ = TOpenBlocos{};
    TBlocoContrib::LimpaRegistros();
  }

 protected:
  TOpenBlocos x001_;
};

class TBloco_1 : public TBlocoAberto<'1'> {
 public:
  TOpenBlocos& Registro1001() { return x001_; }
  int QTD_LIN_1() const { return LinhasEscritas(); }
};


}  // namespace fiscal::sped::efdcontrib
