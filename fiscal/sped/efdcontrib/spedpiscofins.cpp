/*
 * Drives a generation from the period checks to the final rename. The setters copy each setting to
 * the writer and the blocks, and IniciaGeracao resets all of them for a new file. Each block step
 * looks at Gravado and first runs the step before it, so asking for a late block pulls in the
 * pending ones in file order, down to Bloco0, which demands a started generation. Fecha hands each
 * closed block's entries to block 9, and Bloco9 totals them. Interrompe returns everything to the
 * unstarted state after a failure.
 */
#include "spedpiscofins.h"

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

namespace fiscal::sped::efdcontrib {

TOrviSPEDPisCofins::TOrviSPEDPisCofins() {
  writer_.SetLinhasBuffer(1000);
  // Filled before the first ParaCadaBloco call, which would otherwise reach only block 9. Block 0
  // must stay at index 0, because the loops that start at 1 rely on it to leave that block out.
  ordem_ = {&bloco0_, &blocoA_, &blocoC_, &blocoD_, &blocoF_, &blocoI_, &blocoM_, &blocoP_, &bloco1_};
  for (std::size_t i = 1; i < ordem_.size(); ++i) {
    ordem_[i]->Abertura().IND_MOV = TOrviIndMov::imSemDados;
    ordem_[i]->Bloco_0 = &bloco0_;
  }
  ParaCadaBloco([](TOrviSPED& b) {
    // ISO 8859-1 with the decimal comma, whatever the machine's settings.
    b.Codificacao = platform::sys::TextEncoding::Latin1;
    b.DecimalSeparator = ',';
  });
  SetPath(platform::sys::ProgramFolder());
  // The members already hold these defaults; going through the setters is what carries them to
  // writer_ and to each block.
  SetDelimitador("|");
  SetReplaceDelimitador(false);
  SetCurMascara("#0.00");
  SetTrimString(true);
}

// Block 9 comes last and separately, as it is not in ordem_. The callable is invoked once per
// block, so it is called in place and never forwarded.
template <class F>
void TOrviSPEDPisCofins::ParaCadaBloco(F&& f) {
  for (TBlocoContrib* b : ordem_) f(*b);
  f(bloco9_);
}

void TOrviSPEDPisCofins::SetPath(std::string_view value) {
  std::string_view v = TOrviTXTClass::Trim(value);
  // A blank path is stored as empty, which IniciaGeracao later rejects.
  path_ = v.empty() ? std::string() : platform::sys::IncludeTrailingPathDelimiter(v);
}

void TOrviSPEDPisCofins::SetArquivo(std::string_view value) {
  if (value == arquivo_) return;
  // Either slash counts as a separator. "saida/efd.txt" stores "efd.txt" and passes "saida/" to
  // SetPath, while a bare name leaves the current path alone.
  std::size_t sep = value.find_last_of("/\\");
  if (sep == std::string_view::npos) {
    arquivo_ = std::string(value);
    return;
  }
  arquivo_ = std::string(value.substr(sep + 1));
  SetPath(value.substr(0, sep + 1));
}

void TOrviSPEDPisCofins::SetDelimitador(std::string_view value) {
  delimitador_ = std::string(value);
  writer_.Delimitador = delimitador_;
  ParaCadaBloco([&](TOrviSPED& b) { b.Delimitador = delimitador_; });
}

void TOrviSPEDPisCofins::SetReplaceDelimitador(bool value) {
  replaceDelimitador_ = value;
  writer_.ReplaceDelimitador = value;
  ParaCadaBloco([&](TOrviSPED& b) { b.ReplaceDelimitador = value; });
}

void TOrviSPEDPisCofins::SetTrimString(bool value) {
  trimString_ = value;
  writer_.TrimString = value;
  ParaCadaBloco([&](TOrviSPED& b) { b.TrimString = value; });
}

void TOrviSPEDPisCofins::SetCurMascara(std::string_view value) {
  curMascara_ = std::string(value);
  writer_.CurMascara = curMascara_;
  ParaCadaBloco([&](TOrviSPED& b) { b.CurMascara = curMascara_; });
}

void TOrviSPEDPisCofins::SetOnError(TErrorEvent handler) {
  writer_.OnError = handler;
  ParaCadaBloco([&](TOrviSPED& b) { b.OnError = handler; });
}

// The date is kept in three places: here for the checks and for refilling a fresh 0000, in each
// block, and in register 0000 itself.
void TOrviSPEDPisCofins::SetDT_INI(TDateTime value) {
  dtIni_ = value;
  ParaCadaBloco([&](TOrviSPED& b) { b.DT_INI = value; });
  bloco0_.Registro0000().DT_INI = value;
}

void TOrviSPEDPisCofins::SetDT_FIN(TDateTime value) {
  dtFin_ = value;
  ParaCadaBloco([&](TOrviSPED& b) { b.DT_FIN = value; });
  bloco0_.Registro0000().DT_FIN = value;
}

void TOrviSPEDPisCofins::IniciaGeracao() {
  // A repeated call leaves the running generation untouched.
  if (iniciado_) return;
  if (dtIni_ == 0) throw EOrviSPEDException("Informe a data inicial das informações contidas no arquivo!");
  if (dtFin_ == 0) throw EOrviSPEDException("Informe a data final das informações contidas no arquivo!");
  if (TOrviTXTClass::Trim(arquivo_).empty() || TOrviTXTClass::Trim(path_).empty())
    throw EOrviSPEDException("Caminho ou nome do arquivo não informado!");
  // The last good file stays until this one is complete.
  writer_.NomeArquivo = NomeArquivoTemporario();
  writer_.Reset();
  ParaCadaBloco([&](TOrviSPED& b) {
    b.NomeArquivo = writer_.NomeArquivo;
    // Blocks take the buffer size only here, so a change made after the start waits for the next
    // generation.
    b.SetLinhasBuffer(writer_.LinhasBuffer());
    // Flags left over from an earlier file would make the block steps return without writing.
    b.Gravado = false;
    b.LimpaConteudo();
    b.ZeraContagem();
  });
  for (TBlocoContrib* b : ordem_) b->ReiniciaArquivo();
  // Entries of an earlier file would otherwise be counted into the new 9900 list and totals.
  bloco9_.Registro9900.Clear();
  bloco9_.Registro9990 = {};
  bloco9_.Registro9999 = {};
  // Records made afresh by a LimpaRegistros get the period again.
  bloco0_.Registro0000().DT_INI = dtIni_;
  bloco0_.Registro0000().DT_FIN = dtFin_;
  CheckPeriodo();
  // Set last, so an exception in the checks above leaves the component unstarted.
  iniciado_ = true;
}

void TOrviSPEDPisCofins::CheckPeriodo() {
  int y, m, d;
  platform::sys::DecodeDate(dtIni_, y, m, d);
  writer_.Check(d == 1, "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!");
  writer_.Check(dtFin_ >= dtIni_, "CHECAGEM INICIAL: A data final deve se maior que a data inicial!");
  // Read once so that the comparison and the message use the same day.
  const TDateTime hoje = platform::sys::Date();
  writer_.Check(dtFin_ <= hoje, "CHECAGEM INICIAL: A data final \"%s\" não pode ser superior a data atual \"%s\"!",
                {platform::sys::DateToStr(dtFin_), platform::sys::DateToStr(hoje)});
  platform::sys::DecodeDate(dtFin_, y, m, d);
  // The month length follows the year: an end date in February 2024 must fall on day 29, in
  // February 2023 on day 28.
  writer_.Check(d == platform::sys::DaysInMonth(y, m),
                "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!");
}

void TOrviSPEDPisCofins::Fecha(TBlocoContrib& bloco) {
  // The closing line has to exist before block 9 takes the block's entries.
  bloco.WriteEncerramento();
  bloco9_.AdicionaAbertura(bloco);
  bloco9_.AdicionaEncerramento(bloco);
}

void TOrviSPEDPisCofins::Inteiro(TBlocoContrib& bloco) {
  bloco.WriteAbertura();
  Fecha(bloco);
  bloco.WriteBuffer();
  // Only set once the buffer is out, so a block that throws on the way still counts as pending.
  bloco.Gravado = true;
}

void TOrviSPEDPisCofins::Bloco0() {
  if (bloco0_.Gravado) return;
  // Every chain of pending blocks ends here, so a write of any later block without a started
  // generation raises this error too.
  if (!iniciado_) throw EOrviSPEDException("Métodos \"IniciaGeracao\" não foi executado");
  bloco0_.WriteAbertura();
  bloco0_.WriteEncerramento();
  // Register 0000 comes before the opening register and needs its own entry, which is why this
  // block does not go through Inteiro.
  bloco9_.Adiciona("0000", bloco0_.RegistroCount("0000"));
  bloco9_.AdicionaAbertura(bloco0_);
  bloco9_.AdicionaEncerramento(bloco0_);
  bloco0_.WriteBuffer();
  bloco0_.Gravado = true;
}

void TOrviSPEDPisCofins::BlocoA(bool fechaBloco) {
  if (blocoA_.Gravado) return;
  if (!bloco0_.Gravado) Bloco0();
  blocoA_.WriteAbertura();
  // A block without data has no further pieces to wait for and is closed whatever the caller
  // asked. Otherwise false leaves Gravado unset, so the next call adds another piece, and BlocoC
  // closes the block if nobody else did.
  fechaBloco = fechaBloco || blocoA_.Abertura().IND_MOV == TOrviIndMov::imSemDados;
  if (fechaBloco) Fecha(blocoA_);
  blocoA_.WriteBuffer();
  blocoA_.Gravado = fechaBloco;
}

namespace {
// A block's flushes while it is written share one open of the file, closed at the end
// (also when the write fails).
class ArquivoAbertoNoBloco {
 public:
  explicit ArquivoAbertoNoBloco(TOrviTXTClass& bloco) : bloco_(bloco) { bloco_.MantemArquivoAberto(true); }
  ~ArquivoAbertoNoBloco() { bloco_.MantemArquivoAberto(false); }
  // A copy's destructor would close the file while the first object still needs it open.
  ArquivoAbertoNoBloco(const ArquivoAbertoNoBloco&) = delete;
  ArquivoAbertoNoBloco& operator=(const ArquivoAbertoNoBloco&) = delete;

 private:
  TOrviTXTClass& bloco_;
};
}  // namespace

void TOrviSPEDPisCofins::BlocoC(bool fechaBloco) {
  if (blocoC_.Gravado) return;
  if (!blocoA_.Gravado) BlocoA(true);
  // Created after block A is finished, so the shared open covers block C's own flushes alone.
  const ArquivoAbertoNoBloco aberto(blocoC_);
  blocoC_.WriteAbertura();
  fechaBloco = fechaBloco || blocoC_.Abertura().IND_MOV == TOrviIndMov::imSemDados;
  if (fechaBloco) Fecha(blocoC_);
  blocoC_.WriteBuffer();
  blocoC_.Gravado = fechaBloco;
}

void TOrviSPEDPisCofins::BlocoD() {
  if (blocoD_.Gravado) return;
  if (!blocoC_.Gravado) BlocoC(true);
  Inteiro(blocoD_);
}

void TOrviSPEDPisCofins::BlocoF() {
  if (blocoF_.Gravado) return;
  if (!blocoD_.Gravado) BlocoD();
  Inteiro(blocoF_);
}

void TOrviSPEDPisCofins::BlocoI() {
  if (dtIni_ < platform::sys::EncodeDate(2014, 1, 1)) return;
  if (blocoI_.Gravado) return;
  if (!blocoF_.Gravado) BlocoF();
  Inteiro(blocoI_);
}

void TOrviSPEDPisCofins::BlocoM() {
  if (blocoM_.Gravado) return;
  // Tested here as well because BlocoI returns early for periods before 2014 and would then not
  // bring in block F.
  if (!blocoF_.Gravado) BlocoF();
  // The validation program refuses a file without I001/I990, also with no block-I data.
  BlocoI();
  Inteiro(blocoM_);
}

void TOrviSPEDPisCofins::BlocoP() {
  if (!blocoM_.Gravado) BlocoM();
  if (blocoP_.Gravado) return;
  // Before 2025, a block P marked as having data but without any 0145 record is left out entirely;
  // one marked as having no data still gets its opening and closing lines.
  if (blocoP_.Extinto() || bloco0_.Registro0145Count() > 0 ||
      blocoP_.Abertura().IND_MOV == TOrviIndMov::imSemDados)
    Inteiro(blocoP_);
}

void TOrviSPEDPisCofins::Bloco1() {
  if (bloco1_.Gravado) return;
  // Called without testing Gravado, since BlocoP makes its own test and may leave the block
  // unwritten.
  BlocoP();
  Inteiro(bloco1_);
}

void TOrviSPEDPisCofins::Bloco9() {
  if (bloco9_.Gravado) return;
  if (!bloco1_.Gravado) Bloco1();
  bloco9_.WriteRegistro9001();
  bloco9_.Adiciona("9001", 1);
  // The count is taken before this entry is added, and the three are the entries for 9900, 9990
  // and 9999. With 20 entries so far, 23 is stored.
  bloco9_.Adiciona("9900", static_cast<int>(bloco9_.Registro9900.Count()) + 3);
  bloco9_.Adiciona("9990", 1);
  bloco9_.Adiciona("9999", 1);
  bloco9_.WriteRegistro9900();
  bloco9_.WriteRegistro9990();
  // Read after WriteRegistro9990 has run; the other blocks' lines are then added, and the sum is
  // set before 9999 is written.
  int linhas = bloco9_.Registro9990.QTD_LIN_9;
  for (TBlocoContrib* b : ordem_) linhas += b->LinhasEscritas();
  bloco9_.Registro9999.QTD_LIN = linhas;
  bloco9_.WriteRegistro9999();
  bloco9_.WriteBuffer();
  bloco9_.Gravado = true;
  if (!platform::sys::ReplaceFileDurably(NomeArquivoTemporario(), NomeArquivo()))
    throw platform::sys::Exception("Não foi possível gravar o arquivo \"" + NomeArquivo() + "\"");
  // The file is whole: the memory kept for the next records goes back.
  detail::LiberaReservas();
}

void TOrviSPEDPisCofins::Interrompe() {
  // SaveFileTXT may arrive here after Protegido already did the cleanup; the second call then does
  // nothing.
  if (!iniciado_) return;
  iniciado_ = false;
  ParaCadaBloco([](TOrviSPED& b) {
    b.LimpaConteudo();
    b.Gravado = false;
  });
  platform::sys::DeleteFile(NomeArquivoTemporario());
  detail::LiberaReservas();
}

void TOrviSPEDPisCofins::SaveFileTXT() {
  try {
    IniciaGeracao();
    WriteBloco_0();
    // These tests only start the blocks that have data. The others are written by the chain: if C
    // alone has data, WriteBloco_C first closes A, and WriteBloco_9 brings in D to 1.
    if (blocoA_.Abertura().IND_MOV == TOrviIndMov::imComDados) WriteBloco_A(true);
    if (blocoC_.Abertura().IND_MOV == TOrviIndMov::imComDados) WriteBloco_C(true);
    if (blocoD_.Abertura().IND_MOV == TOrviIndMov::imComDados) WriteBloco_D();
    if (blocoF_.Abertura().IND_MOV == TOrviIndMov::imComDados) WriteBloco_F();
    if (blocoI_.Abertura().IND_MOV == TOrviIndMov::imComDados) WriteBloco_I();
    if (blocoM_.Abertura().IND_MOV == TOrviIndMov::imComDados) WriteBloco_M();
    if (blocoP_.Abertura().IND_MOV == TOrviIndMov::imComDados) WriteBloco_P();
    if (bloco1_.Abertura().IND_MOV == TOrviIndMov::imComDados) WriteBloco_1();
    WriteBloco_9();
  } catch (...) {
    Interrompe();
    LimpaRegistros();
    writer_.LimpaConteudo();
    throw;
  }
  LimpaRegistros();
  writer_.LimpaConteudo();
  detail::LiberaReservas();
  // Lets the next call run the whole of IniciaGeracao again.
  iniciado_ = false;
}

void TOrviSPEDPisCofins::LimpaRegistros() {
  bloco0_.LimpaRegistros();
  bloco9_.LimpaRegistros();
  for (std::size_t i = 1; i < ordem_.size(); ++i) {
    ordem_[i]->LimpaRegistros();
    // Repeats the constructor's setting, which the cleared opening register does not keep.
    ordem_[i]->Abertura().IND_MOV = TOrviIndMov::imSemDados;
  }
  // The period belongs to the component; the fresh 0000 takes it again.
  bloco0_.Registro0000().DT_INI = dtIni_;
  bloco0_.Registro0000().DT_FIN = dtFin_;
}

}  // namespace fiscal::sped::efdcontrib
