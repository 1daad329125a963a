#pragma once
// Blocks I, P and 1 of the EFD Contribuições file as far as they are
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

class TBloco_I : public TBlocoAberto<'I'> {
 public:
  TOpenBlocos& RegistroI001() { return x001_; }
  int QTD_LIN_I() const { return LinhasEscritas(); }
};
class TBloco_1 : public TBlocoAberto<'1'> {
 public:
  TOpenBlocos& Registro1001() { return x001_; }
  int QTD_LIN_1() const { return LinhasEscritas(); }
};

// Block P (contribution on gross revenue). From 2025 the contribution no longer exists:
// the block is written as P001 "1" and P990 "2", whatever was filled.
class TBloco_P : public TBlocoAberto<'P'> {
 public:
  TOpenBlocos& RegistroP001() { return x001_; }
  int QTD_LIN_P() const { return LinhasEscritas(); }
  bool Extinto() const { return PeriodoDesde(2025, 1, 1); }
  void WriteAbertura() override;
};

}  // namespace fiscal::sped::efdcontrib
