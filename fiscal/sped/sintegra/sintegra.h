#pragma once
// TOrviSintegra: writes the Sintegra file, the fixed-width register file of the
// states' ICMS information system. The caller fills the register objects and lists
// and calls GeraArquivo, which writes every register in the layout order, checks each
// line's length and closes the file with the totals register 90.
//
// The file is written under a temporary name and renamed when complete, so a failure
// (an unmatched 60A/60D/60I, a line of the wrong length, a negative amount) leaves no
// half file under FileName. The lists are empty after every run.
#include <memory>
#include <string>
#include <vector>

#include "fiscal/sped/sintegra/sintegra_linha.h"
#include "fiscal/sped/sintegra/sintegra_registros.h"

namespace fiscal::sped::sintegra {

class TOrviSintegra {
 public:
  TOrviSintegra();
  TOrviSintegra(const TOrviSintegra&) = delete;
  TOrviSintegra& operator=(const TOrviSintegra&) = delete;
  ~TOrviSintegra();

  std::string FileName;
  TVersaoValidador VersaoValidador = TVersaoValidador::vv524;
  bool Informa88SME = false, Informa88SMS = false, Informa88EAN = false, Informa88C = false;
  bool InformaSapiMG = false;
  bool Ativo = true;
  static constexpr const char* Versao = "0.9.0a";

  TRegistro10 Registro10;
  TRegistro11 Registro11;
  TRegistro88EC Registro88EC;
  TRegistro88SF Registro88SF;
  TRegistros<TRegistro50> Registros50;
  TRegistros<TRegistro51> Registros51;
  TRegistros<TRegistro53> Registros53;
  TRegistros<TRegistro54> Registros54;
  TRegistros<TRegistro55> Registros55;
  TRegistros<TRegistro56> Registros56;
  TRegistros<TRegistro60M> Registros60M;
  TRegistros<TRegistro60A> Registros60A;
  TRegistros<TRegistro60D> Registros60D;
  TRegistros<TRegistro60I> Registros60I;
  TRegistros<TRegistro60R> Registros60R;
  TRegistros<TRegistro61> Registros61;
  TRegistros<TRegistro61R> Registros61R;
  TRegistros<TRegistro70> Registros70;
  TRegistros<TRegistro71> Registros71;
  TRegistrosPorCodigo<TRegistro74> Registros74;
  TRegistrosPorCodigo<TRegistro75> Registros75;
  TRegistros<TRegistro76> Registros76;
  TRegistros<TRegistro77> Registros77;
  TRegistros<TRegistro85> Registros85;
  TRegistros<TRegistro86> Registros86;
  TRegistrosPorCodigo<TRegistro88Ean> Registros88Ean;
  TRegistros<TRegistro88C> Registros88C;
  TRegistros<TRegistro88D> Registros88D;
  TRegistros<TRegistro88E> Registros88E;
  TRegistros<TRegistro88T> Registros88T;
  TRegistros<TRegistro88SP02> Registros88SP02;
  TRegistros<TRegistro88SP03> Registros88SP03;
  TRegistros<TRegistro88STES> Registros88STES;
  TRegistros<TRegistro88STITNF> Registros88STITNF;

  // Empties every list; the four single registers keep their values.
  void LimparRegistros();
  void GeraArquivo();

 private:
  void Escreve(const TLinhaSintegra& linha);
  void EscreveRegistros();
  void Escreve50a56();
  void EscreveGrupo60();
  void Escreve61a86();
  void Escreve88();
  void Escreve90();
  void Associa60();

  struct Saida;
  std::unique_ptr<Saida> saida_;
};

}  // namespace fiscal::sped::sintegra
