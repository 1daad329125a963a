// The memory files of FiscNET printers, made by the libraries their makers supply: the
// brand the printer reported picks the library, which opens the port itself, so the
// driver lets go of the port for each call and takes it back afterwards.
#include <filesystem>
#include <map>

#include <platform/device/device.h>
#include <platform/lib/library.h>
#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "devices/ecf/component/ecf.h"
#include "fiscnet.h"

namespace devices::ecf {

namespace fs = std::filesystem;
namespace sys = platform::sys;
namespace util = platform::util;

namespace {

// These names also serve as keys in the bibliotecas map, so functions bound under the same
// constant share one library object.
constexpr const char* kGerador = "DLLG2_Gerador.dll";
constexpr const char* kElgin = "Elgin.dll";
constexpr const char* kLeitura = "Leitura.dll";
constexpr const char* kATO17 = "ATO17.dll";
// Held as std::string rather than char pointers, so that an expression such as "." + kCRLF +
// "Cod.: " concatenates instead of failing to compile.
const std::string kCRLF = "\r\n", kAspas = "\"";

using FnSemArgs = int();
using FnDownloadMFD = int(const char*, const char*, const char*, const char*, const char*);
using FnFormatoDadosMFD = int(const char*, const char*, const char*, const char*, const char*, const char*,
                              const char*);
using FnLeMemoriasBinario = int(const char*, const char*, int);
using FnGeraArquivoATO17Binario = int(const char*, const char*, const char*, const char*, char, const char*,
                                      const char*);
using FnGera = int(const char*, const char*, const char*, const char*, const char*);
using FnReadLeMemorias = int(const char*, const char*, const char*, char);
using FnATO17GeraArquivo = int(const char*, const char*, const char*, const char*, char, const char*, const char*);

// Picks the calling sequence as well as the library: DataRegis goes through kGerador, Elgin
// through kElgin with an explicit opening and closing of the port, and Outro through kLeitura
// followed by kATO17.
enum class Fabricante { DataRegis, Elgin, Outro };

// Turns the brand text into the library family. CarregaFuncoesDLL and the methods that call the
// library must both decide by this function, because only the entries of the chosen family are
// bound.
Fabricante FabricanteDLL(const std::string& marca) {
  if (marca == "elgin") return Fabricante::Elgin;
  // The brand is looked for inside the list, so "dataregis" and "termoprinter" both match, in
  // lower case only. The empty test is needed because an empty text is found at position 0 of any
  // string and would count as DataRegis.
  if (!marca.empty() && std::string("dataregis|termoprinter").find(marca) != std::string::npos)
    return Fabricante::DataRegis;
  return Fabricante::Outro;
}

// Pads on the left and never cuts: 45 with width 6 gives "000045", while a number already longer
// than the width comes back whole.
std::string Zeros(int n, int largura) {
  std::string s = std::to_string(n);
  return s.size() < static_cast<std::size_t>(largura) ? std::string(static_cast<std::size_t>(largura) - s.size(), '0') + s
                                                      : s;
}

bool Existe(const std::string& arquivo) { return sys::FileExists(arquivo); }

// A file that is not there counts as done. One that cannot be removed stops the operation, since
// an old file left in place would later pass for the library's new output.
void Apaga(const std::string& arquivo) {
  if (Existe(arquivo) && !sys::DeleteFile(arquivo)) throw EOrviECFErro("Erro ao apagar: " + arquivo);
}

// Called after a library function has reported success, because the return code alone does not
// show that the file was written. With an empty rotulo the second line of the message begins
// directly at the colon.
void VerificaArquivo(const std::string& funcao, const std::string& arquivo, const std::string& rotulo = "Arquivo") {
  if (!Existe(arquivo))
    throw EOrviECFErro("Erro na execução de " + funcao + "." + kCRLF + rotulo + ": " + kAspas + arquivo + kAspas +
                       " não gerado");
}

// The Elgin.dll functions succeed with 1.
void VerificaElgin(const char* funcao, int r) {
  if (r != 1) throw EOrviECFErro(std::string("Erro ao executar ") + funcao + "." + kCRLF + "Cod.: " + std::to_string(r));
}

// DLLG2_Gerador.dll, Leitura.dll and ATO17.dll succeed with 0.
void VerificaGerador(const char* funcao, int r) {
  // The message carries both the number and its text, looked up by DescricaoErroDLL, so the log
  // stays useful even for a code without a helpful description.
  if (r != 0)
    throw EOrviECFErro(std::string("Erro ao executar ") + funcao + "." + kCRLF + "Cod.: " + std::to_string(r) + " - " +
                       TOrviECFFiscNET::DescricaoErroDLL(r));
}

// "MF", "TDM" or "MFD"; the date-based files also read the TDM kind for finNFPTDM.
std::string TipoLeitura(TOrviECFFinalizaArqMFD f, bool porData) {
  using F = TOrviECFFinalizaArqMFD;
  if (f == F::finMF) return "MF";
  // finNFPTDM depends on the kind of range: by date it gives "TDM", by counter it falls through to
  // "MFD". finTDM gives "TDM" in both cases.
  if (f == F::finTDM || (porData && f == F::finNFPTDM)) return "TDM";
  return "MFD";
}

}  // namespace

// Holds the loaded libraries together with the function pointers taken from them. An entry stays
// null until CarregaFuncoesDLL binds it for the current brand, so calling one that belongs to
// another family would be a call through null.
struct TOrviECFFiscNET::BibliotecasFiscNET {
  // Owns the libraries. The pointers below lead into them, so both are kept in the same object and
  // share its lifetime.
  std::map<std::string, std::unique_ptr<platform::lib::TOrviLibrary>> bibliotecas;
  FnGera *xGera_AtoCotepe1704_Periodo_MFD = nullptr, *xGera_AtoCotepe1704_Periodo_MF = nullptr, *xGera_PAF = nullptr;
  FnReadLeMemorias* xDLLReadLeMemorias = nullptr;
  FnATO17GeraArquivo* xDLLATO17GeraArquivo = nullptr;
  FnSemArgs *xElgin_AbrePortaSerial = nullptr, *XElgin_FechaPortaSerial = nullptr;
  FnDownloadMFD* xElgin_DownloadMFD = nullptr;
  FnFormatoDadosMFD* xElgin_FormatoDadosMFD = nullptr;
  FnLeMemoriasBinario* xElgin_LeMemoriasBinario = nullptr;
  FnGeraArquivoATO17Binario* xElgin_GeraArquivoATO17Binario = nullptr;

  // An entry already bound stays; a library not loaded yet takes the current PathDLL.
  template <class F>
  void CarregaFuncaoDLL(const char* biblioteca, const char* funcao, F*& entrada, const std::string& pathDLL) {
    // Makes repeated calls cheap, and also means that a later change of PathDLL has no effect on a
    // function already bound.
    if (entrada) return;
    // The first use of a name inserts an empty pointer, which the next test fills. Later functions
    // of the same library find the object already there.
    auto& lib = bibliotecas[biblioteca];
    if (!lib)
      lib = std::make_unique<platform::lib::TOrviLibrary>(biblioteca, pathDLL);
    else if (!lib->Loaded())
      lib->SetPathDLL(pathDLL);
    entrada = lib->Bind<F>(funcao);
    // Raised on the first missing function; those bound before it stay bound, so the next attempt
    // resumes from the missing one.
    if (!entrada) throw EOrviECFErro(std::string("Erro ao carregar a função:") + funcao + " de: " + biblioteca);
  }
};

std::string TOrviECFFiscNET::DescricaoErroDLL(int codigo) {
  // The texts come from the "biblioteca" error table of the FiscNET protocol description, so
  // wording is changed there and not in this method.
  return ProtocoloFiscNET()->TabelaErro("biblioteca")->Mensagem(codigo);
}

// Must run before any use of dll_. The callers run it before EntregaPortaDLL, so a missing library
// or function raises while the driver still holds the port.
void TOrviECFFiscNET::CarregaFuncoesDLL() {
  // Created on first use and kept, so that later operations reuse the bindings.
  if (!dll_) dll_ = std::make_shared<BibliotecasFiscNET>();
  BibliotecasFiscNET& b = *dll_;
  const std::string path = PathDLL();
  switch (FabricanteDLL(fsMarcaECF_)) {
    case Fabricante::DataRegis:
      b.CarregaFuncaoDLL(kGerador, "Gera_AtoCotepe1704_Periodo_MFD", b.xGera_AtoCotepe1704_Periodo_MFD, path);
      b.CarregaFuncaoDLL(kGerador, "Gera_AtoCotepe1704_Periodo_MF", b.xGera_AtoCotepe1704_Periodo_MF, path);
      b.CarregaFuncaoDLL(kGerador, "Gera_PAF", b.xGera_PAF, path);
      break;
    case Fabricante::Elgin:
      b.CarregaFuncaoDLL(kElgin, "Elgin_AbrePortaSerial", b.xElgin_AbrePortaSerial, path);
      b.CarregaFuncaoDLL(kElgin, "Elgin_FechaPortaSerial", b.XElgin_FechaPortaSerial, path);
      b.CarregaFuncaoDLL(kElgin, "Elgin_DownloadMFD", b.xElgin_DownloadMFD, path);
      b.CarregaFuncaoDLL(kElgin, "Elgin_FormatoDadosMFD", b.xElgin_FormatoDadosMFD, path);
      b.CarregaFuncaoDLL(kElgin, "Elgin_LeMemoriasBinario", b.xElgin_LeMemoriasBinario, path);
      b.CarregaFuncaoDLL(kElgin, "Elgin_GeraArquivoATO17Binario", b.xElgin_GeraArquivoATO17Binario, path);
      break;
    case Fabricante::Outro:
      b.CarregaFuncaoDLL(kLeitura, "DLLReadLeMemorias", b.xDLLReadLeMemorias, path);
      b.CarregaFuncaoDLL(kATO17, "DLLATO17GeraArquivo", b.xDLLATO17GeraArquivo, path);
      break;
  }
}

// Runs chamada with the driver deactivated and then puts the driver back as it was. Whatever needs
// the driver's own connection should be fetched before this call; the callers read the port name
// ahead of it for use inside chamada.
void TOrviECFFiscNET::EntregaPortaDLL(const std::function<void()>& chamada) {
  // Read before Desativar, which would otherwise hide the state to be restored. A driver that was
  // inactive stays inactive afterwards.
  const bool ativo = Ativo();
  GravaLog("   Desativando OrviECF");
  Desativar();
  auto restaura = [&] {
    GravaLog(std::string("   Ativar Orvi: ") + (ativo ? "SIM" : "NAO"));
    if (ativo) Ativar();
  };
  try {
    chamada();
  } catch (...) {
    // Reactivation can fail too, for instance if the port is still busy. That second error is
    // dropped here so that it does not replace the first.
    try {
      restaura();
    } catch (const std::exception&) {
      // The library's error is the one the caller must see.
    }
    // The inner handler has ended by now, so this rethrows the exception that came from chamada.
    throw;
  }
  // Kept outside the try block: a failure to reactivate after a successful call reaches the
  // caller, and restaura is not run a second time.
  restaura();
}

// Does nothing for the other families, whose functions receive the port name as an argument.
// Elgin_AbrePortaSerial takes no arguments, so the port and folder can reach it only by way of
// ELGIN.ini.
void TOrviECFFiscNET::AbrePortaSerialDLL(const std::string& porta, const std::string& pasta) {
  if (FabricanteDLL(fsMarcaECF_) != Fabricante::Elgin) return;
  GravaLog("   xElgin_AbrePortaSerial");
  int r = dll_->xElgin_AbrePortaSerial();
  // Just these two codes lead to writing the settings and trying once more. Any other result goes
  // straight to the check below, where 1 is success.
  if (r == -4 || r == -5) {
    GravaLog("      Erro = " + std::to_string(r));
    sys::TIniFile ini(sys::ProgramFolder() + "ELGIN.ini");
    ini.WriteString("Sistema", "Porta", porta);
    ini.WriteString("Sistema", "Path", pasta);
    ini.WriteString("Sistema", "PathRFD", pasta);
    ini.WriteString("Sistema", "Gera_RFD_REDZ", "1");
    GravaLog("   xElgin_AbrePortaSerial");
    r = dll_->xElgin_AbrePortaSerial();
  }
  // Judges the last attempt made: the first one, or the second if the settings were rewritten.
  if (r != 1)
    throw EOrviECFErro("Erro: " + std::to_string(r) + " ao abrir a Porta com:" + kCRLF + "Elgin_AbrePortaSerial()");
}

// Once the library holds the port it lets go of it on every path, or the driver could
// not take the port back after a failure.
void TOrviECFFiscNET::ComPortaElgin(const std::string& porta, const std::string& pasta,
                                    const std::function<void()>& chamada) {
  // Stands before the try block, so a port that failed to open is not closed.
  AbrePortaSerialDLL(porta, pasta);
  auto fecha = [&] {
    GravaLog("   xElgin_FechaPortaSerial");
    dll_->XElgin_FechaPortaSerial();
  };
  try {
    chamada();
  } catch (...) {
    // The port is closed before the error travels on to EntregaPortaDLL, whose reactivation needs
    // it free.
    fecha();
    throw;
  }
  fecha();
}

// ---- detail-memory mirror ------------------------------------------------------------------

void TOrviECFFiscNET::EspelhoElginDLL(const std::string& inicio, const std::string& fim, bool porCOO,
                                      const std::string& nomeArquivo) {
  // Precondition: the brand must be Elgin, as both EspelhoMFD_DLL overloads check first. With
  // another brand the Elgin entries used below would not be bound.
  CarregaFuncoesDLL();
  const std::string porta = Device()->Porta();
  // The user number matters only for a COO range. Trimming and parsing normalise it: " 03 "
  // becomes "3", and a blank or non-numeric text becomes "1".
  const std::string usuario =
      porCOO ? std::to_string(sys::StrToIntDef(util::Trim(GetUsuarioAtual()), 1)) : std::string();
  // Points into usuario, which must therefore stay alive and unchanged until the library calls are
  // over. A date range passes a null pointer instead of a number.
  const char* usuarioDLL = porCOO ? usuario.c_str() : nullptr;
  // "2" marks a COO range and "1" a date range. The download and the conversion receive the same
  // value, and it has to agree with the format of inicio and fim.
  const char* tipo = porCOO ? "2" : "1";
  const std::string pasta = sys::ExtractFilePath(nomeArquivo);
  // The intermediate file sits in the target's folder under the bare name ".mfd".
  const std::string temporario = pasta + ".mfd";
  EntregaPortaDLL([&] {
    ComPortaElgin(porta, pasta, [&] {
      // Clears a leftover from an interrupted run; otherwise the check after the download could
      // accept the old file.
      Apaga(temporario);
      GravaLog("   xElgin_DownloadMFD");
      VerificaElgin("Elgin_DownloadMFD",
                    dll_->xElgin_DownloadMFD(temporario.c_str(), tipo, inicio.c_str(), fim.c_str(), usuarioDLL));
      VerificaArquivo("Elgin_DownloadMFD", temporario);
      GravaLog("   xElgin_FormatoDadosMFD");
      // The second step turns the downloaded file into nomeArquivo, repeating the range, its kind
      // and the user given to the download.
      VerificaElgin("Elgin_FormatoDadosMFD",
                    dll_->xElgin_FormatoDadosMFD(temporario.c_str(), nomeArquivo.c_str(), "0", tipo, inicio.c_str(),
                                                 fim.c_str(), usuarioDLL));
      VerificaArquivo("Elgin_FormatoDadosMFD", nomeArquivo);
    });
    // Reached only on success, after the library has closed its port and before the driver is
    // reactivated. After a failure the file stays until the next run removes it.
    Apaga(temporario);
  });
}

namespace {

// The other brands' mirror is the serial detail reading saved as a file: through the
// component when there is one, so that it logs and checks as its own reading does.
template <class Faixa>
void EspelhoSerial(TOrviECFFiscNET& d, Faixa inicio, Faixa fim, const std::string& nomeArquivo,
                   const TOrviECFTipoDocumentoSet& documentos) {
  // The cast gives null when there is no component or it is of another type; the lines are then
  // read and saved here.
  if (auto* ecf = dynamic_cast<TOrviECF*>(d.ComponenteECFDoDriver())) {
    ecf->LeituraMFDSerial(inicio, fim, nomeArquivo, documentos);
    return;
  }
  std::vector<std::string> linhas;
  d.LeituraMFDSerial(inicio, fim, linhas, documentos);
  std::string texto;
  // Each line is decoded from the printer's code page and closed with CR LF, the last one
  // included. The whole text is converted to CP1252 once, when it is written.
  for (const std::string& l : linhas) texto += d.DecodificarPaginaDeCodigoECF(l) + kCRLF;
  if (!sys::WriteFileAtomically(nomeArquivo, sys::Utf8ToCp1252(texto)))
    throw EOrviECFErro("Erro ao gravar o arquivo: " + nomeArquivo);
}

}  // namespace

// departs: the mirror is the maker's library's, the port lent to it for the call.
void TOrviECFFiscNET::EspelhoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                     const TOrviECFTipoDocumentoSet& documentos) {
  if (FabricanteDLL(fsMarcaECF_) != Fabricante::Elgin) {
    EspelhoSerial(*this, dataInicial, dataFinal, nomeArquivo, documentos);
    return;
  }
  // The library takes six-digit dates: 5 March 2024 goes as "050324". The documentos filter is
  // used only by the serial path above.
  EspelhoElginDLL(sys::FormatDateTime("ddmmyy", dataInicial), sys::FormatDateTime("ddmmyy", dataFinal), false,
                  nomeArquivo);
}

// departs: the mirror by COO is the maker's library's (Elgin.dll, six-digit COOs) or read from the port, the port lent for the call.
void TOrviECFFiscNET::EspelhoMFD_DLL(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                                     const TOrviECFTipoDocumentoSet& documentos) {
  if (FabricanteDLL(fsMarcaECF_) != Fabricante::Elgin) {
    EspelhoSerial(*this, cooInicial, cooFinal, nomeArquivo, documentos);
    return;
  }
  // COO 123 goes as "000123"; the true selects the COO form of the range and brings in the user
  // number.
  EspelhoElginDLL(Zeros(cooInicial, 6), Zeros(cooFinal, 6), true, nomeArquivo);
}

// ---- Cotepe / ATO 17 files ------------------------------------------------------------------

void TOrviECFFiscNET::ArquivoCotepeDLL(bool porContador, TDateTime dataInicial, TDateTime dataFinal, int contInicial,
                                       int contFinal, const std::string& nomeArquivo,
                                       TOrviECFFinalizaArqMFD finalidade) {
  // Gathered before the port is lent, since the lambda below runs with the driver deactivated.
  const std::string serie = GetNumSerie(), modelo = GetSubModeloECF(), porta = Device()->Porta();
  const std::string usuario = std::to_string(sys::StrToIntDef(util::Trim(GetUsuarioAtual()), 1));
  CarregaFuncoesDLL();
  const Fabricante fab = FabricanteDLL(fsMarcaECF_);
  const std::string leitura = TipoLeitura(finalidade, !porContador);
  const std::string pasta = sys::ExtractFilePath(nomeArquivo);
  // Gives one end of the range as text from whichever pair is in use; the other pair is ignored.
  // Counter 45 becomes "000045" whatever the mask.
  auto texto = [&](TDateTime d, int c, const char* mascara) {
    return porContador ? Zeros(c, 6) : sys::FormatDateTime(mascara, d);
  };
  const char periodo = porContador ? 'C' : 'D';
  // A file the caller named must be there afterwards; a bare folder leaves the name to the library.
  const bool nomeado = !util::Trim(sys::ExtractFileName(nomeArquivo)).empty();
  EntregaPortaDLL([&] {
    if (fab == Fabricante::DataRegis) {
      // The quotes in the mask keep the slashes literal, whatever date separator is in force: 5
      // March 2024 gives "05/03/2024".
      const std::string inicio = texto(dataInicial, contInicial, "dd\"/\"mm\"/\"yyyy"),
                        fim = texto(dataFinal, contFinal, "dd\"/\"mm\"/\"yyyy");
      // A counter range goes to Gera_PAF and returns here, so finalidade plays no part in it.
      if (porContador) {
        GravaLog("   xGera_PAF");
        VerificaGerador("Gera_PAF", dll_->xGera_PAF(porta.c_str(), modelo.c_str(), nomeArquivo.c_str(), inicio.c_str(),
                                                    fim.c_str()));
        VerificaArquivo("Gera_PAF", nomeArquivo, "");
        return;
      }
      std::string arquivo = nomeArquivo;
      // Only a finNFPTDM request that gives a bare folder gets a name built here, from the RFD
      // identification, the serial number and the first date. The check after the call then looks
      // for that same name.
      if (finalidade == TOrviECFFinalizaArqMFD::finNFPTDM && util::Trim(sys::ExtractFileName(nomeArquivo)).empty())
        arquivo = pasta + NomeArqCAT52(RFDID(), serie, dataInicial);
      const bool mf = finalidade == TOrviECFFinalizaArqMFD::finMF;
      GravaLog(mf ? "   xGera_AtoCotepe1704_Periodo_MF" : "   xGera_AtoCotepe1704_Periodo_MFD");
      // Both functions share one signature, so the choice of memory comes down to the pointer and
      // the call below serves the two.
      FnGera* gera = mf ? dll_->xGera_AtoCotepe1704_Periodo_MF : dll_->xGera_AtoCotepe1704_Periodo_MFD;
      VerificaGerador("Gera_AtoCotepe1704_Periodo_MFD",
                      gera(porta.c_str(), modelo.c_str(), arquivo.c_str(), inicio.c_str(), fim.c_str()));
      VerificaArquivo("Gera_AtoCotepe1704_Periodo_MFD", arquivo);
      return;
    }
    // The two remaining families take the date with the year first and no separators: 5 March 2024
    // gives "20240305".
    const std::string inicio = texto(dataInicial, contInicial, "yyyymmdd"),
                      fim = texto(dataFinal, contFinal, "yyyymmdd");
    if (fab == Fabricante::Elgin) {
      const std::string binario = pasta + "Memoria.tdm";
      // Both steps run while the library holds the port: the memory is first read into a binary
      // file, then the ATO 17 file is made from that binary for the requested range.
      ComPortaElgin(porta, pasta, [&] {
        GravaLog("   xElgin_LeMemoriasBinario");
        VerificaElgin("Elgin_LeMemoriasBinario", dll_->xElgin_LeMemoriasBinario(binario.c_str(), serie.c_str(), 1));
        if (!Existe(binario))
          throw EOrviECFErro("Erro na execução de Elgin_LeMemoriasBinario." + kCRLF + "Arquivo binário não gerado!");
        GravaLog("   xElgin_GeraArquivoATO17Binario");
        VerificaElgin("Elgin_GeraArquivoATO17Binario",
                      dll_->xElgin_GeraArquivoATO17Binario(binario.c_str(), nomeArquivo.c_str(), inicio.c_str(),
                                                           fim.c_str(), periodo, usuario.c_str(), leitura.c_str()));
        if (nomeado) VerificaArquivo("Elgin_GeraArquivoATO17Binario", nomeArquivo);
      });
      return;
    }
    const std::string binario = pasta + "Orvi.TDM";
    // Removes an earlier result so that the check at the end cannot be satisfied by it.
    Apaga(nomeArquivo);
    GravaLog("   xDLLReadLeMemorias");
    VerificaGerador("DLLReadLeMemorias",
                    dll_->xDLLReadLeMemorias(porta.c_str(), binario.c_str(), serie.c_str(), '1'));
    GravaLog("   xDLLATO17GeraArquivo");
    // A date range is marked 'M' for this library, while the Elgin one above takes 'D'; both use
    // 'C' for counters. The range applies at this step, as the reading before it takes none.
    VerificaGerador("DLLATO17GeraArquivo",
                    dll_->xDLLATO17GeraArquivo(binario.c_str(), nomeArquivo.c_str(), inicio.c_str(), fim.c_str(),
                                               porContador ? 'C' : 'M', "1", leitura.c_str()));
    if (nomeado) VerificaArquivo("DLLATO17GeraArquivo", nomeArquivo);
  });
}

// departs: the COTEPE file is the maker's library's, the port lent to it for the call.
void TOrviECFFiscNET::ArquivoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                     const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD finalidade) {
  // The zeros fill the unused counter pair; false makes ArquivoCotepeDLL read the dates. The
  // document set is not used on this path.
  ArquivoCotepeDLL(false, dataInicial, dataFinal, 0, 0, nomeArquivo, finalidade);
}

// departs: the COTEPE file by counters is the maker's library's, the port lent to it for the call.
void TOrviECFFiscNET::ArquivoMFD_DLL(int contInicial, int contFinal, const std::string& nomeArquivo,
                                     const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD finalidade,
                                     TOrviECFTipoContador) {
  // Here the dates are the unused pair. The document set and the counter type are accepted for the
  // signature's sake and do not affect the result.
  ArquivoCotepeDLL(true, 0, 0, contInicial, contFinal, nomeArquivo, finalidade);
}

// ---- binary downloads -----------------------------------------------------------------------

void TOrviECFFiscNET::BinarioDLL(bool mfd, const std::string& nomeArquivo, const std::string& inicio,
                                 const std::string& fim) {
  const std::string serie = GetNumSerie(), modelo = GetSubModeloECF(), porta = Device()->Porta();
  const std::string pasta = sys::ExtractFilePath(nomeArquivo);
  // The library writes under a fixed name in the target's folder, and the result is copied to the
  // requested name afterwards.
  const std::string temporario = pasta + (mfd ? "OrviMFD.MFD" : "OrviMF.MF");
  // Both names are cleared first, so whatever is found later was written by this run and not by an
  // earlier one.
  Apaga(temporario);
  Apaga(nomeArquivo);
  CarregaFuncoesDLL();
  const Fabricante fab = FabricanteDLL(fsMarcaECF_);
  // Whatever the library wrote is put in place, also after a failure. Only the same file
  // is left alone: names differing in letter case are two files here.
  auto copia = [&](bool falhou) {
    std::error_code ec;
    // Three cases need no copy: nothing was written, the two names are equal, or they lead to the
    // same file. The error code form of equivalent is used because nomeArquivo may not exist yet,
    // which would otherwise throw.
    if (!Existe(temporario) || temporario == nomeArquivo || fs::equivalent(temporario, nomeArquivo, ec)) return;
    // Drops the error equivalent may have left for a missing target, so the test below sees only
    // the outcome of the copy.
    ec.clear();
    fs::copy_file(temporario, nomeArquivo, fs::copy_options::overwrite_existing, ec);
    // After a library failure a copy error is kept silent, so that the caller receives the
    // library's error.
    if (ec && !falhou) throw EOrviECFErro("Erro ao copiar: " + kCRLF + temporario + kCRLF + "para" + kCRLF + nomeArquivo);
  };
  try {
    EntregaPortaDLL([&] {
      switch (fab) {
        case Fabricante::DataRegis:
          GravaLog("   xGera_PAF");
          // The only one of the three reading calls that takes inicio and fim; the other two
          // receive no range.
          VerificaGerador("Gera_PAF", dll_->xGera_PAF(porta.c_str(), modelo.c_str(), temporario.c_str(),
                                                      inicio.c_str(), fim.c_str()));
          VerificaArquivo("Gera_PAF", temporario, "");
          break;
        case Fabricante::Elgin:
          ComPortaElgin(porta, pasta, [&] {
            GravaLog("   xElgin_LeMemoriasBinario");
            VerificaElgin("Elgin_LeMemoriasBinario",
                          dll_->xElgin_LeMemoriasBinario(temporario.c_str(), serie.c_str(), 1));
            if (!Existe(temporario))
              throw EOrviECFErro("Erro na execução de Elgin_LeMemoriasBinario." + kCRLF + "Arquivo binário não gerado!");
          });
          break;
        case Fabricante::Outro:
          GravaLog("   xDLLReadLeMemorias");
          VerificaGerador("DLLReadLeMemorias",
                          dll_->xDLLReadLeMemorias(porta.c_str(), temporario.c_str(), serie.c_str(), '1'));
          VerificaArquivo("DLLReadLeMemorias", temporario);
          break;
      }
    });
  } catch (...) {
    // Saves what was read before the failure, then the original error goes on. By this point
    // EntregaPortaDLL has already tried to give the port back to the driver.
    copia(true);
    throw;
  }
  // Outside the try block, so an error raised by this copy does not lead to a second one.
  copia(false);
}

// departs: the binary image is the maker's library's, the whole memory read.
void TOrviECFFiscNET::ArquivoMF_Binario_DLL(const std::string& nomeArquivo) {
  // The widest six-digit range stands for the whole memory in the call that asks for limits.
  BinarioDLL(false, nomeArquivo, "000001", "999999");
}

// departs: the detail memory's binary image is the maker's library's, over the range given, the port lent to it.
void TOrviECFFiscNET::ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD, const std::string& nomeArquivo,
                                             const std::string& stringInicial, const std::string& stringFinal) {
  // The limits are passed on as received, without padding or checking, so the caller must supply
  // them in the form the library expects. The download type is not used.
  BinarioDLL(true, nomeArquivo, stringInicial, stringFinal);
}

}  // namespace devices::ecf
