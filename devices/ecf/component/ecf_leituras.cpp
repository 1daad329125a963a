// Readings, the Z reduction and the fiscal-memory and detail-memory downloads.
#include <cstdio>

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/component/ecf_detail.h"

namespace devices::ecf {

namespace sys = platform::sys;

using detail::Bool;
using detail::Guardado;

namespace {

// The reading as a text file in the station's ANSI code page, one line each.
void SalvaLinhas(const std::vector<std::string>& linhas, const std::string& nomeArquivo) {
  std::string texto;
  // The terminator follows the last line too: "A" and "B" become "A\r\nB\r\n", six bytes. An empty
  // list gives an empty file, not an error.
  for (const std::string& l : linhas) texto += l + "\r\n";
  texto = sys::Utf8ToCp1252(texto);
  // Binary mode keeps the CR LF pairs as built; text mode on Windows would turn each LF into
  // another CR LF. An existing file of that name is truncated.
  std::FILE* f = std::fopen(nomeArquivo.c_str(), "wb");
  // A failed open short-circuits to false before fwrite can see a null handle. With an element
  // size of 1, fwrite returns a byte count, so a partial write shows up as a mismatch.
  bool ok = f && std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
  // Closing flushes buffered data, so a full disk may only be reported here. fclose stands first
  // in the expression so that the handle is released even when the write has already failed.
  if (f) ok = (std::fclose(f) == 0) && ok;
  if (!ok) throw EOrviECFErro("Erro ao gravar o arquivo: " + nomeArquivo);
}

// Pads to six digits, so 123 becomes "000123". Six is a minimum: 1234567 keeps all seven digits,
// and the buffer has room for any 32-bit int.
std::string Seis(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%06d", n);
  return b;
}

}  // namespace

std::string TOrviECF::Data(TDateTime d) const { return sys::DateToStr(d, Formato); }

// Decodes in place, replacing the caller's strings. Run it once per reading, since text that is
// already decoded would be put through the code page conversion again.
void TOrviECF::DecodificaLinhas(std::vector<std::string>& linhas) {
  for (std::string& l : linhas) l = ecf_->DecodificarPaginaDeCodigoECF(l);
}

// Precondition of the MFD operations below. It throws before the driver receives the request, and
// the message names the model.
void TOrviECF::TestaSeE_MFD() {
  if (!ecf_->MFD()) throw EOrviECFErro("ECF " + ecf_->ModeloStr() + " não é MFD");
}

// Writes a title-and-footer document to the paper mirror, or does nothing when the mirror is not
// in use. Operacao is assigned before IniciaDocumento so that it is already in place when the
// document starts.
void TOrviECF::BobinaLeitura(const char* operacao, const char* titulo) {
  if (!bobina_.EmUso()) return;
  bobina_.Operacao = operacao;
  bobina_.IniciaDocumento();
  bobina_.AdicionaTitulo(titulo);
  bobina_.AdicionaLinha(bobina_.Rodape);
}

// The order is parameter check, before event, guarded print, mirror, RFD record, after event. If
// the driver fails and OnErrorLeituraX does not mark the error as handled, the exception leaves at
// the guarded call and none of the later steps run; if it is handled, they all run as after a
// success.
void TOrviECF::LeituraX() {
  if (RFDAtivo()) rfd_->VerificaParametros();
  SetComandoLOG("LeituraX");
  if (OnAntesLeituraX) OnAntesLeituraX();
  Guardado([&] { ecf_->LeituraX(); }, OnErrorLeituraX);
  BobinaLeitura("leiturax", "LEITURA X");
  if (RFDAtivo()) {
    // The caller still sees the reading's own answer.
    std::string resposta = ecf_->RespostaComando;
    rfd_->Documento("LX");
    ecf_->RespostaComando = resposta;
  }
  if (OnDepoisLeituraX) OnDepoisLeituraX();
}

// Fills the caller's list with decoded lines. The overload taking a file name does the same into a
// local list and writes it out, so a failed reading throws before the target file is opened.
void TOrviECF::LeituraXSerial(std::vector<std::string>& linhas) {
  SetComandoLOG("LeituraXSerial( Linhas )");
  ecf_->LeituraXSerial(linhas);
  DecodificaLinhas(linhas);
}

void TOrviECF::LeituraXSerial(const std::string& nomeArquivo) {
  SetComandoLOG("LeituraXSerial( " + nomeArquivo + " )");
  std::vector<std::string> linhas;
  ecf_->LeituraXSerial(linhas);
  DecodificaLinhas(linhas);
  SalvaLinhas(linhas, nomeArquivo);
}

// Runs the Z reduction and records it according to whether the printer's state changed, not
// according to whether the driver call returned normally.
void TOrviECF::ReducaoZ(TDateTime dataHora) {
  std::string log = "ReducaoZ( " + sys::DateTimeToStr(dataHora, Formato) + " )";
  SetComandoLOG(log);
  // Reference point for depois, so it must be read before anything that could perform the
  // reduction.
  TOrviECFEstado antes = Estado();
  std::string dados;
  // Asked once and kept, so that the decision to record at the end agrees with whether the data
  // was collected here.
  bool rfd = RFDAtivo();
  if (rfd) {
    rfd_->VerificaParametros();
    // Collected before the reduction is sent, but handed to the RFD only after depois has seen the
    // state change.
    dados = sys::Utf8ToCp1252(DadosReducaoZ());
  }
  // The label is set again because DadosReducaoZ() above is a reader with a name of its own; the
  // reduction should run under its own label.
  SetComandoLOG(log);
  auto depois = [&] {
    // Only a reduction that took place (the state changed) reaches the mirror and the RFD.
    if (Estado() == antes) return;
    BobinaLeitura("reducaoz", "REDUCAO Z");
    if (rfd) rfd_->ReducaoZ(sys::Cp1252ToUtf8(dados));
  };
  try {
    // Inside the try on purpose: a handler that throws to stop the reduction passes through the
    // same catch, where an unchanged state means nothing is recorded.
    if (OnAntesReducaoZ) OnAntesReducaoZ();
    Guardado([&] { ecf_->ReducaoZ(dataHora); }, OnErrorReducaoZ);
  } catch (...) {
    // A driver can report an error after the printer has already done the reduction, for instance
    // when the reply is lost. Recording is therefore attempted here too, before the original
    // exception continues to the caller.
    depois();
    throw;
  }
  depois();
  // Reached after a normal return or a handled error; an error that was not handled leaves through
  // the rethrow and skips it.
  if (OnDepoisReducaoZ) OnDepoisReducaoZ();
}

// Unlike LeituraX there is no error event here: a driver failure goes straight to the caller and
// the "MF" document is not recorded. For reductions 1 to 5, simplified, the label reads
// "LeituraMemoriaFiscal( 1 , 5 ,-1 )".
void TOrviECF::LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) {
  SetComandoLOG("LeituraMemoriaFiscal( " + std::to_string(reducaoInicial) + " , " + std::to_string(reducaoFinal) +
                " ," + Bool(simplificada) + " )");
  if (RFDAtivo()) rfd_->VerificaParametros();
  ecf_->LeituraMemoriaFiscal(reducaoInicial, reducaoFinal, simplificada);
  if (RFDAtivo()) rfd_->Documento("MF");
}

void TOrviECF::LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool simplificada) {
  SetComandoLOG("LeituraMemoriaFiscal( " + Data(dataInicial) + " , " + Data(dataFinal) + " ," + Bool(simplificada) +
                " )");
  if (RFDAtivo()) rfd_->VerificaParametros();
  ecf_->LeituraMemoriaFiscal(dataInicial, dataFinal, simplificada);
  if (RFDAtivo()) rfd_->Documento("MF");
}

void TOrviECF::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                          bool simplificada) {
  // When the file overload calls in, its label, which holds the file name, is already set and must
  // not be replaced by this generic one.
  if (ecf_->ComandoLOG.empty())
    SetComandoLOG("LeituraMemoriaFiscalSerial( " + std::to_string(reducaoInicial) + " , " +
                  std::to_string(reducaoFinal) + " , Linhas ," + Bool(simplificada) + " )");
  ecf_->LeituraMemoriaFiscalSerial(reducaoInicial, reducaoFinal, linhas, simplificada);
  DecodificaLinhas(linhas);
}

void TOrviECF::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                          bool simplificada) {
  if (ecf_->ComandoLOG.empty())
    SetComandoLOG("LeituraMemoriaFiscalSerial( " + Data(dataInicial) + " , " + Data(dataFinal) + " , Linhas ," +
                  Bool(simplificada) + " )");
  ecf_->LeituraMemoriaFiscalSerial(dataInicial, dataFinal, linhas, simplificada);
  DecodificaLinhas(linhas);
}

void TOrviECF::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, const std::string& nomeArquivo,
                                          bool simplificada) {
  SetComandoLOG("LeituraMemoriaFiscalSerial( " + std::to_string(reducaoInicial) + " , " +
                std::to_string(reducaoFinal) + " , " + nomeArquivo + " ," + Bool(simplificada) + " )");
  std::vector<std::string> linhas;
  // The vector argument selects the overload that reads and decodes, so the lines are ready to
  // save and must not be decoded a second time.
  LeituraMemoriaFiscalSerial(reducaoInicial, reducaoFinal, linhas, simplificada);
  SalvaLinhas(linhas, nomeArquivo);
}

void TOrviECF::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                          bool simplificada) {
  SetComandoLOG("LeituraMemoriaFiscalSerial( " + Data(dataInicial) + " , " + Data(dataFinal) + " , " + nomeArquivo +
                " ," + Bool(simplificada) + " )");
  std::vector<std::string> linhas;
  LeituraMemoriaFiscalSerial(dataInicial, dataFinal, linhas, simplificada);
  SalvaLinhas(linhas, nomeArquivo);
}

void TOrviECF::LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                const TOrviECFTipoDocumentoSet& documentos) {
  if (ecf_->ComandoLOG.empty())
    SetComandoLOG("LeituraMFDSerial( " + Data(dataInicial) + " , " + Data(dataFinal) + " , Linhas) ");
  // Checked here as well as in the file overloads, because callers can reach this overload
  // directly.
  TestaSeE_MFD();
  ecf_->LeituraMFDSerial(dataInicial, dataFinal, linhas, documentos);
  DecodificaLinhas(linhas);
}

// Same flow as the date overload, with the range given as document numbers; the argument types
// alone choose between the two.
void TOrviECF::LeituraMFDSerial(int cooInicial, int cooFinal, std::vector<std::string>& linhas,
                                const TOrviECFTipoDocumentoSet& documentos) {
  if (ecf_->ComandoLOG.empty())
    SetComandoLOG("LeituraMFDSerial( " + std::to_string(cooInicial) + " , " + std::to_string(cooFinal) +
                  " , Linhas) ");
  TestaSeE_MFD();
  ecf_->LeituraMFDSerial(cooInicial, cooFinal, linhas, documentos);
  DecodificaLinhas(linhas);
}

void TOrviECF::LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                const TOrviECFTipoDocumentoSet& documentos) {
  SetComandoLOG("LeituraMFDSerial( " + Data(dataInicial) + " , " + Data(dataFinal) + " , " + nomeArquivo + " ) ");
  // Checked before the list is even created, so a printer without MFD leaves any existing file of
  // that name untouched.
  TestaSeE_MFD();
  std::vector<std::string> linhas;
  LeituraMFDSerial(dataInicial, dataFinal, linhas, documentos);
  SalvaLinhas(linhas, nomeArquivo);
}

void TOrviECF::LeituraMFDSerial(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                                const TOrviECFTipoDocumentoSet& documentos) {
  SetComandoLOG("LeituraMFDSerial( " + std::to_string(cooInicial) + " , " + std::to_string(cooFinal) + " , " +
                nomeArquivo + " ) ");
  TestaSeE_MFD();
  std::vector<std::string> linhas;
  LeituraMFDSerial(cooInicial, cooFinal, linhas, documentos);
  SalvaLinhas(linhas, nomeArquivo);
}

// The file name goes to the driver and no lines come back, so neither DecodificaLinhas nor
// SalvaLinhas takes part, unlike in LeituraMFDSerial.
void TOrviECF::EspelhoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                              const TOrviECFTipoDocumentoSet& documentos) {
  SetComandoLOG("EspelhoMFD_DLL( " + Data(dataInicial) + " , " + Data(dataFinal) + " , " + nomeArquivo + " ) ");
  TestaSeE_MFD();
  ecf_->EspelhoMFD_DLL(dataInicial, dataFinal, nomeArquivo, documentos);
}

void TOrviECF::EspelhoMFD_DLL(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                              const TOrviECFTipoDocumentoSet& documentos) {
  SetComandoLOG("EspelhoMFD_DLL( " + std::to_string(cooInicial) + " , " + std::to_string(cooFinal) + " , " +
                nomeArquivo + " ) ");
  TestaSeE_MFD();
  ecf_->EspelhoMFD_DLL(cooInicial, cooFinal, nomeArquivo, documentos);
}

void TOrviECF::ArquivoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                              const TOrviECFTipoDocumentoSet& documentos, TOrviECFFinalizaArqMFD finalidade) {
  SetComandoLOG("ArquivoMFD_DLL( " + Data(dataInicial) + " , " + Data(dataFinal) + " , " + nomeArquivo + " ) ");
  TestaSeE_MFD();
  ecf_->ArquivoMFD_DLL(dataInicial, dataFinal, nomeArquivo, documentos, finalidade);
}

// The integer range is meaningful only together with tipoContador, which is passed on unchanged.
// Neither it, finalidade nor documentos appears in the label, so two calls differing only in those
// look alike there.
void TOrviECF::ArquivoMFD_DLL(int contInicial, int contFinal, const std::string& nomeArquivo,
                              const TOrviECFTipoDocumentoSet& documentos, TOrviECFFinalizaArqMFD finalidade,
                              TOrviECFTipoContador tipoContador) {
  SetComandoLOG("ArquivoMFD_DLL( " + std::to_string(contInicial) + " , " + std::to_string(contFinal) + " , " +
                nomeArquivo + " ) ");
  TestaSeE_MFD();
  ecf_->ArquivoMFD_DLL(contInicial, contFinal, nomeArquivo, documentos, finalidade, tipoContador);
}

void TOrviECF::ArquivoMF_Binario_DLL(const std::string& nomeArquivo) {
  SetComandoLOG("ArquivoMF_Binario_DLL( " + nomeArquivo + " ) ");
  TestaSeE_MFD();
  ecf_->ArquivoMF_Binario_DLL(nomeArquivo);
}

// The three overloads end in the same driver call and differ in the selector, tdmfdTotal,
// tdmfdData or tdmfdCOO, and in the two text bounds. Selector and bounds must stay paired, since
// the bounds are plain strings whose format depends on it.
void TOrviECF::ArquivoMFD_Binario_DLL(const std::string& nomeArquivo) {
  SetComandoLOG("ArquivoMFD_Binario_DLL( " + nomeArquivo + " ) ");
  TestaSeE_MFD();
  ecf_->ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD::tdmfdTotal, nomeArquivo, "", "");
}

void TOrviECF::ArquivoMFD_Binario_DLL(const std::string& nomeArquivo, TDateTime dataInicial, TDateTime dataFinal) {
  // Day first, no separators: 5 March 2024 becomes "05032024". The same text goes to the label and
  // to the driver, so Formato plays no part here.
  std::string ini = sys::FormatDateTime("ddmmyyyy", dataInicial), fim = sys::FormatDateTime("ddmmyyyy", dataFinal);
  SetComandoLOG("ArquivoMFD_Binario_DLL( " + nomeArquivo + ", " + ini + ", " + fim + " ) ");
  TestaSeE_MFD();
  ecf_->ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD::tdmfdData, nomeArquivo, ini, fim);
}

void TOrviECF::ArquivoMFD_Binario_DLL(const std::string& nomeArquivo, int cooInicial, int cooFinal) {
  // Numbers 1 to 250 are sent as "000001" and "000250", and the label shows them in that padded
  // form.
  std::string ini = Seis(cooInicial), fim = Seis(cooFinal);
  SetComandoLOG("ArquivoMFD_Binario_DLL( " + nomeArquivo + ", " + ini + ", " + fim + " ) ");
  TestaSeE_MFD();
  ecf_->ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD::tdmfdCOO, nomeArquivo, ini, fim);
}

}  // namespace devices::ecf
