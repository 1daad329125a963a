#pragma once
// New-vehicle group of a product.

#include "tipos.h"

namespace fiscal::nfe {

struct TveicProd : TOrviGroup<TveicProd> {
  TpcnTipoOperacao tpOP = toVendaConcessionaria;
  std::string chassi;
  std::string cCor;
  std::string xCor;
  std::string pot;
  std::string Cilin;
  std::string pesoL;
  std::string pesoB;
  std::string nSerie;
  std::string tpComb;  // fuel code as text, "01" to "18"
  std::string nMotor;
  std::string CMT;
  std::string dist;
  int anoMod = 0;
  int anoFab = 0;
  std::string tpPint;
  int tpVeic = 0;
  int espVeic = 0;
  std::string VIN;
  TpcnCondicaoVeiculo condVeic = cvAcabado;
  std::string cMod;
  std::string cCorDENATRAN;
  int lota = 0;
  int tpRest = 0;

  // Description of tpComb, computed on every read; an unknown code gives
  // tpComb itself.
  std::string CombDescricao() const;
};

}  // namespace fiscal::nfe
