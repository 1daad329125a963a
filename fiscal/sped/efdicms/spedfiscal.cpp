/*
 * Drives the generation of one complete file through nine ordered block writers plus block 9.
 * Setters copy each shared setting into every block; IniciaGeracao then checks period and file
 * name and resets the counters. WriteBloco goes back through the order until it finds a written
 * block, then writes forward, handing each block's totals to block 9. WriteBloco9 closes the count
 * and puts the temporary file in the place of the final one. Two kinds of state steer all this:
 * inicializado_ for the generation and Gravado for each block.
 */
#include "spedfiscal.h"

#include <cstdio>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

namespace fiscal::sped::efdicms {

TOrviSPEDFiscal::TOrviSPEDFiscal() {
  // The position in this vector is the index given to WriteBloco (B is 1, D is 3, block 1 is 8)
  // and must also agree with kBlocoC. Reordering it changes both the file order and which block
  // each public method writes.
  ordem_ = {&bloco0_, &blocoB_, &blocoC_, &blocoD_, &blocoE_, &blocoG_, &blocoH_, &blocoK_, &bloco1_};
  path_ = platform::sys::IncludeTrailingPathDelimiter(platform::sys::ProgramFolder());
  ParaCadaBloco([&](TOrviSPED& b) {
    b.Delimitador = delimitador_;
    b.TrimString = trimString_;
    b.CurMascara = curMascara_;
    // The EFD file is ISO 8859-1 (Latin-1), with the decimal comma.
    b.Codificacao = platform::sys::TextEncoding::Latin1;
    b.DecimalSeparator = ',';
  });
  // Starts at 1 because block 0 needs no link to itself.
  for (std::size_t i = 1; i < ordem_.size(); ++i) ordem_[i]->Bloco_0 = &bloco0_;
}

// Block 9 is not in ordem_, as it is written by its own method, so it is visited separately here.
// A setting spread by hand over ordem_ would miss it.
template <class F>
void TOrviSPEDFiscal::ParaCadaBloco(F&& f) {
  for (TBlocoEFD* b : ordem_) f(*b);
  f(bloco9_);
}

// The stored path ends in a separator, which lets NomeArquivo simply join path and name.
void TOrviSPEDFiscal::SetPath(std::string_view value) {
  std::string_view v = TOrviTXTClass::Trim(value);
  if (v.empty()) throw EOrviSPEDFiscalException("Campo não pode ser vazio!");
  path_ = platform::sys::IncludeTrailingPathDelimiter(v);
}

// Accepts a bare name or a full path. "/dados/efd/abril.txt" gives the name "abril.txt" and the
// path "/dados/efd/", while "abril.txt" alone leaves the path as it was.
void TOrviSPEDFiscal::SetArquivo(std::string_view value) {
  if (value == arquivo_) return;
  std::size_t sep = value.find_last_of("/\\");
  if (sep == std::string_view::npos) {
    arquivo_ = std::string(value);
    return;
  }
  arquivo_ = std::string(value.substr(sep + 1));
  // The separator is kept in the cut, so a file in the root, "/a.txt", passes "/" and not an empty
  // string, which SetPath would refuse.
  SetPath(value.substr(0, sep + 1));
}

void TOrviSPEDFiscal::SetDelimitador(std::string_view value) {
  if (value.empty()) throw EOrviSPEDFiscalException("Campo não pode ser vazio!");
  delimitador_ = std::string(value);
  writer_.Delimitador = delimitador_;
  ParaCadaBloco([&](TOrviSPED& b) { b.Delimitador = delimitador_; });
}

void TOrviSPEDFiscal::SetReplaceDelimitador(bool value) {
  replaceDelimitador_ = value;
  writer_.ReplaceDelimitador = value;
  ParaCadaBloco([&](TOrviSPED& b) { b.ReplaceDelimitador = value; });
}

void TOrviSPEDFiscal::SetTrimString(bool value) {
  trimString_ = value;
  writer_.TrimString = value;
  ParaCadaBloco([&](TOrviSPED& b) { b.TrimString = value; });
}

void TOrviSPEDFiscal::SetCurMascara(std::string_view value) {
  if (value.empty()) throw EOrviSPEDFiscalException("Campo não pode ser vazio! Para deixar sem mascara digite #");
  curMascara_ = std::string(value);
  writer_.CurMascara = curMascara_;
  ParaCadaBloco([&](TOrviSPED& b) { b.CurMascara = curMascara_; });
}

void TOrviSPEDFiscal::SetOnError(TErrorEvent handler) {
  onError_ = handler;
  writer_.OnError = handler;
  ParaCadaBloco([&](TOrviSPED& b) { b.OnError = handler; });
}

// The date lives in three places: here, in every block and in register 0000. All of them must
// change together.
void TOrviSPEDFiscal::SetDT_INI(TDateTime value) {
  dtIni_ = value;
  ParaCadaBloco([&](TOrviSPED& b) { b.DT_INI = value; });
  bloco0_.Registro0000().DT_INI = value;
}

void TOrviSPEDFiscal::SetDT_FIN(TDateTime value) {
  dtFin_ = value;
  ParaCadaBloco([&](TOrviSPED& b) { b.DT_FIN = value; });
  bloco0_.Registro0000().DT_FIN = value;
}

// Does nothing while a generation is open. inicializado_ is set last, so an exception from any of
// the checks leaves the generation unopened.
void TOrviSPEDFiscal::IniciaGeracao() {
  if (inicializado_) return;
  if (dtIni_ == 0) throw EOrviSPEDFiscalException("Informe a data inicial das informações contidas no arquivo!");
  if (dtFin_ == 0) throw EOrviSPEDFiscalException("Informe a data final das informações contidas no arquivo!");
  if (TOrviTXTClass::Trim(arquivo_).empty() || TOrviTXTClass::Trim(path_).empty())
    throw EOrviSPEDFiscalException("Caminho ou nome do arquivo não informado!");
  // Everything goes to the temporary name; the final file is only replaced when complete.
  writer_.NomeArquivo = NomeArquivoTemporario();
  writer_.Reset();
  ParaCadaBloco([&](TOrviSPED& b) {
    b.NomeArquivo = writer_.NomeArquivo;
    b.SetLinhasBuffer(linhasBuffer_);
    // CancelaGeracao leaves every block marked as written; without this reset WriteBloco would
    // return at once and the file would have no content.
    b.Gravado = false;
    b.LimpaConteudo();
    b.ZeraContagem();
  });
  for (TBlocoEFD* b : ordem_) b->ReiniciaArquivo();
  bloco9_.Registro9900.Clear();
  bloco9_.QTD_LIN_9 = 0;
  bloco9_.QTD_LIN = 0;
  // The period is the component's; records created after a LimpaRegistros get it too.
  bloco0_.Registro0000().DT_INI = dtIni_;
  bloco0_.Registro0000().DT_FIN = dtFin_;
  CheckPeriodo();
  inicializado_ = true;
}

// February 2024 passes with days 1 and 29, and fails with 28, since DaysInMonth gives 29. The two
// dates may fall in different months, as long as each is at its own month's edge.
void TOrviSPEDFiscal::CheckPeriodo() {
  int y, m, d;
  platform::sys::DecodeDate(dtIni_, y, m, d);
  writer_.Check(d == 1, "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!");
  writer_.Check(dtFin_ >= dtIni_, "CHECAGEM INICIAL: A data final deve se maior que a data inicial!");
  // Year and month are read again because the last day depends on the month of the final date, not
  // of the initial one.
  platform::sys::DecodeDate(dtFin_, y, m, d);
  writer_.Check(d == platform::sys::DaysInMonth(y, m),
                "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!");
}

// With nothing written, WriteBloco(7) recurses down to index 0 and then writes 0 to 7 in order.
// That is why the test for IniciaGeracao sits at index 0 alone: a chain of pending blocks ends
// there.
void TOrviSPEDFiscal::WriteBloco(std::size_t index) {
  TBlocoEFD& bloco = *ordem_[index];
  if (bloco.Gravado) return;
  if (index == 0 && !inicializado_) throw EOrviSPEDFiscalException("Métodos \"IniciaGeracao\" não foi executado");
  if (index > 0 && !ordem_[index - 1]->Gravado) {
    if (index - 1 == kBlocoC)
      WriteBlocoC(true);
    else
      WriteBloco(index - 1);
  }
  if (bloco.Vigente()) {
    bloco.WriteAbertura();
    bloco.WriteEncerramento();
    bloco.WriteBuffer();
    bloco9_.AdicionaTotais(bloco);
  }
  // Set even for a block that is not in force and wrote nothing; otherwise the next block would
  // keep treating it as pending.
  bloco.Gravado = true;
}

// With fechaBloco false the block stays open and a later call continues it. Totals go to block 9
// on the closing call alone, so the parts are not counted more than once.
void TOrviSPEDFiscal::WriteBlocoC(bool fechaBloco) {
  if (blocoC_.Gravado) return;
  if (!blocoB_.Gravado) WriteBloco(1);
  blocoC_.WriteAbertura();
  // A block declared without data has no further parts to wait for, so it is closed at once.
  if (blocoC_.RegistroC001().IND_MOV == TOrviIndMov::imSemDados) fechaBloco = true;
  if (fechaBloco) {
    blocoC_.WriteEncerramento();
    bloco9_.AdicionaTotais(blocoC_);
  }
  blocoC_.WriteBuffer();
  blocoC_.Gravado = fechaBloco;
}

void TOrviSPEDFiscal::WriteBloco9() {
  if (bloco9_.Gravado) return;
  if (!bloco1_.Gravado) WriteBloco(8);
  int linhas = 0;
  // Sums the nine blocks of ordem_; block 9 receives that sum and is not part of it.
  for (TBlocoEFD* b : ordem_) linhas += b->LinhasEscritas();
  bloco9_.WriteBloco(linhas);
  bloco9_.WriteBuffer();
  bloco9_.Gravado = true;
  // Replaces an existing file of the final name in one step, flushed to disk.
  if (!platform::sys::ReplaceFileDurably(NomeArquivoTemporario(), NomeArquivo()))
    throw platform::sys::Exception("Não foi possível gravar o arquivo \"" + NomeArquivo() + "\"");
  // The file is whole: the memory kept for the next records goes back.
  detail::LiberaReservas();
}

// On failure WriteBloco_9 has already cancelled the generation, and the second Aborta finds it
// closed. For a failure in IniciaGeracao this is the one that runs, and it drops the registers
// too.
void TOrviSPEDFiscal::SaveFileTXT() {
  try {
    IniciaGeracao();
    WriteBloco_9();  // writes every pending block in file order first
  } catch (...) {
    Aborta();
    throw;
  }
  LimpaBlocos();
  detail::LiberaReservas();
  inicializado_ = false;
}

void TOrviSPEDFiscal::LimpaBlocos() {
  bloco0_.LimpaRegistros();
  bloco1_.LimpaRegistros();
  blocoB_.LimpaRegistros();
  blocoC_.LimpaRegistros();
  blocoD_.LimpaRegistros();
  blocoE_.LimpaRegistros();
  blocoG_.LimpaRegistros();
  blocoH_.LimpaRegistros();
  blocoK_.LimpaRegistros();
  bloco9_.LimpaRegistros();
}

void TOrviSPEDFiscal::CancelaGeracao() {
  // Must be read before the flags below change. Once block 9 is written the temporary file
  // normally has its final name, so there is nothing to delete.
  bool aberto = inicializado_ && !bloco9_.Gravado;
  LimpaBlocos();
  detail::LiberaReservas();
  if (aberto) platform::sys::DeleteFile(NomeArquivoTemporario());
  // Until the next IniciaGeracao every block counts as written, so writing does nothing.
  ParaCadaBloco([](TOrviSPED& b) { b.Gravado = true; });
  inicializado_ = false;
}

// Cleans up before calling the handler, so a handler that throws cannot leave the temporary file
// behind. The handler therefore sees the registers already dropped.
void TOrviSPEDFiscal::Falha(const std::string& msg) {
  Aborta();
  if (onError_) onError_(msg);
}

void TOrviSPEDFiscal::Aborta() {
  // Ignores bloco9_.Gravado, unlike CancelaGeracao: when the final replacement fails, block 9 is
  // already marked written but the temporary file may still exist.
  bool aberto = inicializado_;
  CancelaGeracao();
  if (aberto) platform::sys::DeleteFile(NomeArquivoTemporario());
}

}  // namespace fiscal::sped::efdicms
