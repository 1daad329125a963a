/*
 * Builds the file's closing block from the line counts of the other blocks. A caller registers a
 * block's opening and data codes, then its closing code, and writes 9001, the 9900 entries, 9990
 * and 9999 in that order. Entries are appended without merging, so registering a block twice
 * duplicates its codes.
 */
#include "bloco9.h"

namespace fiscal::sped::efdcontrib {

void TBloco_9::Adiciona(std::string_view reg, int quantidade) {
  if (quantidade <= 0) return;
  TRegistro9900& r = Registro9900.New();
  r.REG_BLC = std::string(reg);
  r.QTD_REG_BLC = quantidade;
}

void TBloco_9::AdicionaAbertura(const TBlocoContrib& bloco) {
  Adiciona(bloco.Letra() + "001", bloco.RegistroCount(bloco.Letra() + "001"));
  // Entries follow the order of CodigosContados. Adiciona drops codes whose count is zero.
  for (std::string_view reg : bloco.CodigosContados()) Adiciona(reg, bloco.RegistroCount(reg));
}

void TBloco_9::AdicionaEncerramento(const TBlocoContrib& bloco) {
  Adiciona(bloco.Letra() + "990", bloco.RegistroCount(bloco.Letra() + "990"));
}

void TBloco_9::WriteRegistro9001() { Add(Delimitador + "9001" + LFillInt(Ord(Registro9001.IND_MOV)), true); }

void TBloco_9::WriteRegistro9900() {
  for (auto& r : Registro9900) Add(Delimitador + "9900" + LFill(r.REG_BLC) + LFillInt(r.QTD_REG_BLC), true);
}

void TBloco_9::WriteRegistro9990() {
  // 9990 and 9999 are still to come.
  Registro9990.QTD_LIN_9 = LinhasEscritas() + 2;
  // With 31 lines written so far, the field holds 33.
  Add(Delimitador + "9990" + LFillInt(Registro9990.QTD_LIN_9), true);
}

// QTD_LIN is printed as the caller set it; nothing here computes it.
void TBloco_9::WriteRegistro9999() { Add(Delimitador + "9999" + LFillInt(Registro9999.QTD_LIN), true); }

void TBloco_9::LimpaRegistros() {
  Registro9001 = TOpenBlocos{};
  Registro9900.Clear();
  Registro9990 = {};
  Registro9999 = {};
  TOrviSPED::LimpaRegistros();
}

}  // namespace fiscal::sped::efdcontrib
