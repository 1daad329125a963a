#pragma once
// TOrviSPEDFiscal: writes one EFD ICMS/IPI file. It owns the ten block writers, spreads
// the shared settings over them, writes the blocks in file order (0, B, C, D, E, G, H,
// K, 1, 9; a later block first writes every pending earlier one), lets block C be
// written in parts and gathers the 9900 counts from the lines each block really wrote.
//
// The file is written under a temporary name beside the final one and renamed only when
// block 9 is complete; a generation that fails on the way (a block check such as those
// of block K, a file error, a handler that throws) is cancelled: the message goes to
// OnError, the temporary file is deleted, every block's registers dropped, an older
// file of the final name is left untouched, and the error reaches the caller.
#include <memory>
#include <string>
#include <vector>

#include "fiscal/sped/efdicms/bloco0.h"
#include "fiscal/sped/efdicms/bloco1.h"
#include "fiscal/sped/efdicms/bloco9.h"
#include "fiscal/sped/efdicms/blocob.h"
#include "fiscal/sped/efdicms/blococ.h"
#include "fiscal/sped/efdicms/blocod.h"
#include "fiscal/sped/efdicms/blocoe.h"
#include "fiscal/sped/efdicms/blocog.h"
#include "fiscal/sped/efdicms/blocoh.h"
#include "fiscal/sped/efdicms/blocok.h"

namespace fiscal::sped::efdicms {

class TOrviSPEDFiscal {
 public:
  TOrviSPEDFiscal();

  const std::string& Path() const { return path_; }
  void SetPath(std::string_view value);
  const std::string& Arquivo() const { return arquivo_; }
  void SetArquivo(std::string_view value);
  int LinhasBuffer() const { return linhasBuffer_; }
  void SetLinhasBuffer(int value) { linhasBuffer_ = value < 0 ? 0 : value; }
  const std::string& Delimitador() const { return delimitador_; }
  void SetDelimitador(std::string_view value);
  bool ReplaceDelimitador() const { return replaceDelimitador_; }
  void SetReplaceDelimitador(bool value);
  bool TrimString() const { return trimString_; }
  void SetTrimString(bool value);
  const std::string& CurMascara() const { return curMascara_; }
  void SetCurMascara(std::string_view value);
  void SetOnError(TErrorEvent handler);
  // The line buffer of the component's own writer; each block keeps its own.
  const std::vector<std::string>& Conteudo() const { return writer_.Conteudo(); }

  TDateTime DT_INI() const { return dtIni_; }
  void SetDT_INI(TDateTime value);
  TDateTime DT_FIN() const { return dtFin_; }
  void SetDT_FIN(TDateTime value);

  TBloco_0& Bloco_0() { return bloco0_; }
  TBloco_C& Bloco_C() { return blocoC_; }
  TBloco_9& Bloco_9() { return bloco9_; }
  TBloco_B& Bloco_B() { return blocoB_; }
  TBloco_D& Bloco_D() { return blocoD_; }
  TBloco_E& Bloco_E() { return blocoE_; }
  TBloco_G& Bloco_G() { return blocoG_; }
  TBloco_H& Bloco_H() { return blocoH_; }
  TBloco_K& Bloco_K() { return blocoK_; }
  TBloco_1& Bloco_1() { return bloco1_; }

  TEventsBloco_0& EventsBloco_0() { return bloco0_.Events; }
  TEventsBloco_C& EventsBloco_C() { return blocoC_.Events; }
  TChecksBloco_C& ChecksBloco_C() { return blocoC_.Checks; }
  TEventsBloco_D& EventsBloco_D() { return blocoD_.Events; }
  TEventsBloco_E& EventsBloco_E() { return blocoE_.Events; }

  // The final file name (Path + Arquivo) and the one written while the file is open.
  std::string NomeArquivo() const { return path_ + arquivo_; }
  std::string NomeArquivoTemporario() const { return NomeArquivo() + ".parcial"; }
  bool Inicializado() const { return inicializado_; }

  void IniciaGeracao();
  void WriteBloco_0() { Protegido([&] { WriteBloco(0); }); }
  void WriteBloco_B() { Protegido([&] { WriteBloco(1); }); }
  void WriteBloco_C(bool fechaBloco) { Protegido([&] { WriteBlocoC(fechaBloco); }); }
  void WriteBloco_D() { Protegido([&] { WriteBloco(3); }); }
  void WriteBloco_E() { Protegido([&] { WriteBloco(4); }); }
  void WriteBloco_G() { Protegido([&] { WriteBloco(5); }); }
  void WriteBloco_H() { Protegido([&] { WriteBloco(6); }); }
  void WriteBloco_K() { Protegido([&] { WriteBloco(7); }); }
  void WriteBloco_1() { Protegido([&] { WriteBloco(8); }); }
  // Closes the file: block 9, then the temporary file takes the final name.
  void WriteBloco_9() { Protegido([&] { WriteBloco9(); }); }
  void SaveFileTXT();
  void CancelaGeracao();

 private:
  static constexpr std::size_t kBlocoC = 2;

  template <class F>
  void Protegido(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      if (inicializado_) Falha(e.what());
      throw;
    } catch (...) {
      if (inicializado_) Aborta();
      throw;
    }
  }
  void WriteBloco(std::size_t index);
  void WriteBlocoC(bool fechaBloco);
  void WriteBloco9();
  void Aborta();
  // A failed generation: the message goes to OnError, then the generation is cancelled.
  // A write before IniciaGeracao only raises: the registers filled so far are kept.
  void Falha(const std::string& msg);
  void LimpaBlocos();
  void CheckPeriodo();
  template <class F>
  void ParaCadaBloco(F&& f);

  TBloco_0 bloco0_;
  TBloco_B blocoB_;
  TBloco_C blocoC_;
  TBloco_D blocoD_;
  TBloco_E blocoE_;
  TBloco_G blocoG_;
  TBloco_H blocoH_;
  TBloco_K blocoK_;
  TBloco_1 bloco1_;
  TBloco_9 bloco9_;
  std::vector<TBlocoEFD*> ordem_;  // file order without block 9

  TErrorEvent onError_;
  TOrviTXTClass writer_;  // target of the start checks and of Reset
  std::string path_, arquivo_;
  int linhasBuffer_ = 1000;
  std::string delimitador_ = "|";
  bool replaceDelimitador_ = false;
  bool trimString_ = true;
  std::string curMascara_ = "#0.00";
  TDateTime dtIni_ = 0, dtFin_ = 0;
  bool inicializado_ = false;
};

}  // namespace fiscal::sped::efdicms
