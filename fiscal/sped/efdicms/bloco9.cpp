/*
 * Produces the closing totals of the file. AdicionaTotais is called for the blocks already written
 * and collects one count per register code; WriteBloco then adds the entries for block 9 itself
 * and writes the lines. As both append to Registro9900, LimpaRegistros has to run before another
 * file is totalled.
 */
#include "bloco9.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace fiscal::sped::efdicms {

void TBloco_9::AdicionaTotais(const TBlocoEFD& bloco) {
  auto ordem = bloco.OrdemRegistros();
  auto add = [&](std::string_view reg) {
    int n = bloco.RegistroCount(reg);
    // Codes with no line written get no 9900 entry.
    if (n <= 0) return;
    TRegistro9900& r = Registro9900.New();
    r.REG_BLC = std::string(reg);
    r.QTD_REG_BLC = n;
  };
  // A code outside the layout order (a handler's own line) is listed right after the
  // layout code that was first written before it, so the list keeps the file's order.
  auto conhecido = [&](std::string_view reg) { return std::find(ordem.begin(), ordem.end(), reg) != ordem.end(); };
  std::vector<std::pair<std::string_view, std::string_view>> extras;  // (after, code)
  std::string_view anterior;
  for (const std::string& reg : bloco.RegistrosEscritos()) {
    if (conhecido(reg))
      anterior = reg;
    else
      extras.emplace_back(anterior, reg);
  }
  auto addExtras = [&](std::string_view depois) {
    for (auto& [d, reg] : extras)
      if (d == depois) add(reg);
  };
  // The empty key picks the extras written before any layout code, which no step of the loop below
  // would match.
  addExtras({});
  for (std::string_view reg : ordem) {
    add(reg);
    addExtras(reg);
  }
}

void TBloco_9::WriteBloco(int linhasOutrosBlocos) {
  auto total = [&](const char* reg, int n) {
    TRegistro9900& r = Registro9900.New();
    r.REG_BLC = reg;
    r.QTD_REG_BLC = n;
  };
  total("9001", 1);
  Add(Delimitador + "9001" + LFillInt(Ord(Registro9001.IND_MOV)), true);
  // The list already holds 9001; the 3 stands for the entries of 9900, 9990 and 9999 added next.
  // With two codes from other blocks: 3 + 3 = 6.
  int registros9900 = static_cast<int>(Registro9900.Count()) + 3;
  total("9900", registros9900);
  total("9990", 1);
  total("9999", 1);
  for (auto& r : Registro9900) Add(Delimitador + "9900" + LFill(r.REG_BLC) + LFillInt(r.QTD_REG_BLC), true);
  // Adds 9001 in front and 9990 and 9999 behind: six 9900 lines give 9.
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
