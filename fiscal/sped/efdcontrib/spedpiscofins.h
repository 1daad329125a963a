#pragma once
// TOrviSPEDPisCofins: writes one EFD Contribuições file. It owns the ten block writers,
// spreads the shared settings over them, writes the blocks in file order (0, A, C, D,
// F, I, M, P, 1, 9; a later block first writes the earlier ones still pending), lets
// blocks A and C go in pieces, and builds the 9900 list from the lines each block wrote.
//
// The file is written under a temporary name beside the final one and takes the final
// name only when block 9 is complete: a generation that fails on the way deletes the
// temporary file, leaves an older file of the final name untouched and ends (a later
// write raises until IniciaGeracao runs again); the error reaches the caller.
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/sped/efdcontrib/bloco0.h"
#include "fiscal/sped/efdcontrib/bloco1.h"
#include "fiscal/sped/efdcontrib/bloco9.h"
#include "fiscal/sped/efdcontrib/blocoa.h"
#include "fiscal/sped/efdcontrib/blococ.h"
#include "fiscal/sped/efdcontrib/blocod.h"
#include "fiscal/sped/efdcontrib/blocof.h"
#include "fiscal/sped/efdcontrib/blocom.h"
#include "fiscal/sped/efdcontrib/blocopi.h"

namespace fiscal::sped::efdcontrib {

class TOrviSPEDPisCofins {
 public:
  TOrviSPEDPisCofins();

  const std::string& Path() const { return path_; }
  void SetPath(std::string_view value);
  const std::string& Arquivo() const { return arquivo_; }
  void SetArquivo(std::string_view value);
  int LinhasBuffer() const { return writer_.LinhasBuffer(); }
  void SetLinhasBuffer(int value) { writer_.SetLinhasBuffer(value); }
  const std::string& Delimitador() const { return delimitador_; }
  void SetDelimitador(std::string_view value);
  bool ReplaceDelimitador() const { return replaceDelimitador_; }
  void SetReplaceDelimitador(bool value);
  bool TrimString() const { return trimString_; }
  void SetTrimString(bool value);
  const std::string& CurMascara() const { return curMascara_; }
  void SetCurMascara(std::string_view value);
  void SetOnError(TErrorEvent handler);
  const std::vector<std::string>& Conteudo() const { return writer_.Conteudo(); }

  TDateTime DT_INI() const { return dtIni_; }
  void SetDT_INI(TDateTime value);
  TDateTime DT_FIN() const { return dtFin_; }
  void SetDT_FIN(TDateTime value);

  TBloco_0& Bloco_0() { return bloco0_; }
  TBloco_A& Bloco_A() { return blocoA_; }
  TBloco_C& Bloco_C() { return blocoC_; }
  TBloco_D& Bloco_D() { return blocoD_; }
  TBloco_F& Bloco_F() { return blocoF_; }
  TBloco_I& Bloco_I() { return blocoI_; }
  TBloco_M& Bloco_M() { return blocoM_; }
  TBloco_P& Bloco_P() { return blocoP_; }
  TBloco_1& Bloco_1() { return bloco1_; }
  TBloco_9& Bloco_9() { return bloco9_; }
  TEventsBloco_C& EventsBloco_C() { return eventsC_; }

  std::string NomeArquivo() const { return path_ + arquivo_; }
  std::string NomeArquivoTemporario() const { return NomeArquivo() + ".parcial"; }
  bool Iniciado() const { return iniciado_; }

  void IniciaGeracao();
  void WriteBloco_0() { Protegido([&] { Bloco0(); }); }
  void WriteBloco_A(bool fechaBloco) { Protegido([&] { BlocoA(fechaBloco); }); }
  void WriteBloco_C(bool fechaBloco) { Protegido([&] { BlocoC(fechaBloco); }); }
  void WriteBloco_D() { Protegido([&] { BlocoD(); }); }
  void WriteBloco_F() { Protegido([&] { BlocoF(); }); }
  void WriteBloco_I() { Protegido([&] { BlocoI(); }); }
  void WriteBloco_M() { Protegido([&] { BlocoM(); }); }
  void WriteBloco_P() { Protegido([&] { BlocoP(); }); }
  void WriteBloco_1() { Protegido([&] { Bloco1(); }); }
  // Closes the file: block 9, then the temporary file takes the final name.
  void WriteBloco_9() { Protegido([&] { Bloco9(); }); }
  // The whole file in one call; the registers are cleared afterwards, also after an error.
  void SaveFileTXT();
  void LimpaRegistros();

 private:
  template <class F>
  void Protegido(F&& f) {
    try {
      f();
    } catch (...) {
      Interrompe();
      throw;
    }
  }
  void Bloco0();
  void BlocoA(bool fechaBloco);
  void BlocoC(bool fechaBloco);
  void BlocoD();
  void BlocoF();
  void BlocoI();
  void BlocoM();
  void BlocoP();
  void Bloco1();
  void Bloco9();
  // Opening and closing steps of a block written in one go, with its 9900 entries.
  void Inteiro(TBlocoContrib& bloco);
  void Fecha(TBlocoContrib& bloco);
  void Interrompe();
  void CheckPeriodo();
  template <class F>
  void ParaCadaBloco(F&& f);

  TBloco_0 bloco0_;
  TBloco_A blocoA_;
  TBloco_C blocoC_;
  TBloco_D blocoD_;
  TBloco_F blocoF_;
  TBloco_I blocoI_;
  TBloco_M blocoM_;
  TBloco_P blocoP_;
  TBloco_1 bloco1_;
  TBloco_9 bloco9_;
  TEventsBloco_C eventsC_{blocoC_};
  std::vector<TBlocoContrib*> ordem_;  // file order without block 9

  TOrviTXTClass writer_;  // target of the start checks
  std::string path_, arquivo_;
  std::string delimitador_ = "|";
  bool replaceDelimitador_ = false;
  bool trimString_ = true;
  std::string curMascara_ = "#0.00";
  TDateTime dtIni_ = 0, dtFin_ = 0;
  bool iniciado_ = false;
};

}  // namespace fiscal::sped::efdcontrib
