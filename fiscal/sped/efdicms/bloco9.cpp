#include "bloco9.h"

#include <algorithm>

namespace fiscal::sped::efdicms {

void TBloco_9::AdicionaTotais(const TBlocoEFD& bloco) {
  auto ordem = bloco.OrdemRegistros();
  auto add = [&](std::string_view reg) {
    int n = bloco.RegistroCount(reg);
    if (n <= 0) return;
    TRegistro9900& r = Registro9900.New();
    r.REG_BLC = std::string(reg);
    r.QTD_REG_BLC = n;
  };
  for (std::string_view reg : ordem) add(reg);
  // Lines whose code is not in the layout order (a handler's own lines) count too.
  for (const std::string& reg : bloco.RegistrosEscritos())
    if (std::find(ordem.begin(), ordem.end(), reg) == ordem.end()) add(reg);
}

void TBloco_9::WriteBloco(int linhasOutrosBlocos) {
  auto total = [&](const char* reg, int n) {
    TRegistro9900& r = Registro9900.New();
    r.REG_BLC = reg;
    r.QTD_REG_BLC = n;
  };
  total("9001", 1);
  Add(Delimitador + "9001" + LFillInt(Ord(Registro9001.IND_MOV)), true);
  int registros9900 = static_cast<int>(Registro9900.Count()) + 3;
  total("9900", registros9900);
  total("9990", 1);
  total("9999", 1);
  for (auto& r : Registro9900) Add(Delimitador + "9900" + LFill(r.REG_BLC) + LFillInt(r.QTD_REG_BLC), true);
  QTD_LIN_9 = 1 + registros9900 + 2;
  Add(Delimitador + "9990" + LFillInt(QTD_LIN_9), true);
  QTD_LIN = linhasOutrosBlocos + QTD_LIN_9;
  Add(Delimitador + "9999" + LFillInt(QTD_LIN), true);
}

void TBloco_9::LimpaRegistros() {
  Registro9001 = TOpenBlocos{TOrviIndMov::imComDados};
  Registro9900.Clear();
  QTD_LIN_9 = 0;
  QTD_LIN = 0;
  TOrviSPED::LimpaRegistros();
}

}  // namespace fiscal::sped::efdicms
