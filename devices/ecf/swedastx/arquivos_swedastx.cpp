// The Sweda STX files through the maker's CONVECF.DLL: the driver lets its port go, writes
// SWC.INI for the library, makes the calls and takes the port back as it was.
#include <platform/lib/library.h>
#include "devices/ecf/util/pausa.h"
#include <platform/sys/datetime.h>
#include <platform/sys/format_settings.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "devices/ecf/swedastx/swedastx.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace fs = std::filesystem;

namespace {

// The name serves twice: to load the library and to say in the load error where a function was
// looked for.
const char* const kDLL = "CONVECF.DLL";
using FnAbreConnect = int(int, const char*);
using FnSemArgs = int();
using FnDownloadMFD = int(const char*, const char*, const char*, const char*, const char*);
using FnDownloadMF = int(const char*);
using FnCAT52 = int(const char*, const char*);
using FnReproduzir = int(const char*, const char*, const char*, const char*, const char*);

// Pads to at least largura digits and cuts nothing: 123 at width 6 gives "000123", while 1234567
// at width 6 keeps its seven digits.
std::string Zeros(long long n, int largura) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*lld", largura, n);
  return b;
}
// The separator is fixed so that the slash in the date masks comes out as a slash whatever the
// station's regional settings say.
sys::FormatSettings Formato() {
  sys::FormatSettings f = sys::DefaultFormatSettings();
  f.DateSeparator = '/';
  return f;
}
// Two-digit year, as the calls that take a date range get it: 5 March 2024 goes as "05/03/24". The
// CAT52 call takes DataLonga instead, "05/03/2024".
std::string DataCurta(TDateTime d) { return sys::FormatDateTime("dd/mm/yy", d, Formato()); }
std::string DataLonga(TDateTime d) { return sys::FormatDateTime("dd/mm/yyyy", d, Formato()); }
// A bare file name has no folder and gives an empty string, so that Pasta(x) + "MF.BIN" stays
// relative; a slash alone would send it to the root.
std::string Pasta(const std::string& arquivo) {
  const fs::path p = fs::path(arquivo).parent_path();
  return p.empty() ? std::string() : p.string() + "/";
}
std::string NaoGerado(const char* funcao, const std::string& arquivo) {
  return std::string("Erro na execução de ") + funcao + ".\r\nArquivo: \"" + arquivo + "\" não gerado";
}
// Joins all the digits found in the text: "COM3" gives 3 and "COM12" gives 12.
int Digitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  // No digit at all gives 0, and so do more than nine, because nine digits are sure to fit an int
  // and std::stoi would throw on a larger number.
  return d.empty() || d.size() > 9 ? 0 : std::stoi(d);
}
// Only 1 is success for the library; 0 and the negative codes both end in an exception with the
// code's text.
void Verifica(int r, const std::string& texto) {
  if (r != 1) throw EOrviECFErro(texto + "\r\n" + TOrviECFSwedaSTX::DescricaoErroDLL(r));
}

}  // namespace

// Keeps the loaded library together with the pointers bound from it, since a function pointer is
// good only while its library stays loaded.
struct TOrviECFSwedaSTX::Biblioteca {
  explicit Biblioteca(const std::string& pathDll) : lib(kDLL, pathDll) {}
  platform::lib::TOrviLibrary lib;
  // The pointers start null, which is how CarregaFuncaoDLL knows that a function is still to be
  // bound.
  FnAbreConnect* xECF_AbreConnectC = nullptr;
  FnDownloadMFD* xECF_DownloadMFD = nullptr;
  FnCAT52* xECF_GeraRegistrosCAT52MFD = nullptr;
  FnDownloadMF* xECF_DownloadMF = nullptr;
  FnReproduzir* xECF_ReproduzirMemoriaFiscalMFD = nullptr;
  FnSemArgs* xECF_FechaPortaSerial = nullptr;

  template <class F>
  void CarregaFuncaoDLL(F*& campo, const std::string& nome) {
    // A bound function is kept, so the whole set can be asked for before each job, and a load that
    // failed halfway goes on from the missing function.
    if (campo) return;
    campo = lib.Bind<F>(nome);
    if (!campo) throw EOrviECFErro("Erro ao carregar a função:" + nome + " de: " + kDLL);
  }
};

std::string TOrviECFSwedaSTX::DescricaoErroDLL(int codigo) {
  std::string texto;
  switch (codigo) {
    case 0: texto = "Erro de comunicação."; break;
    case -1: texto = "Falta movimento em um dos arquivos binários."; break;
    case -2: texto = "Parâmetro inválido na função."; break;
    case -3: texto = "Não existe movimento"; break;
    case -27: texto = "Status do ECF diferente de 6,0,0,0 (Ack,St1,St2,St3)."; break;
    case -30: texto = "Não implementado no modelo conectado."; break;
    default: break;
  }
  // The number is given even when it has no text: -3 reads "Cod.: -3 - Não existe movimento", 5
  // just "Cod.: 5".
  return "Cod.: " + std::to_string(codigo) + (texto.empty() ? "" : " - " + texto);
}

void TOrviECFSwedaSTX::CarregaFuncoesDLL() {
  // PathDLL() is consulted only when the library is created; while dll_ is set, a new path has no
  // effect.
  if (!dll_) dll_ = std::make_shared<Biblioteca>(PathDLL());
  Biblioteca& b = *dll_;
  b.CarregaFuncaoDLL(b.xECF_AbreConnectC, "ECF_AbreConnectC");
  b.CarregaFuncaoDLL(b.xECF_DownloadMFD, "ECF_DownloadMFD");
  b.CarregaFuncaoDLL(b.xECF_GeraRegistrosCAT52MFD, "ECF_GeraRegistrosCAT52MFD");
  b.CarregaFuncaoDLL(b.xECF_DownloadMF, "ECF_DownloadMF");
  b.CarregaFuncaoDLL(b.xECF_ReproduzirMemoriaFiscalMFD, "ECF_ReproduzirMemoriaFiscalMFD");
  b.CarregaFuncaoDLL(b.xECF_FechaPortaSerial, "ECF_FechaPortaSerial");
}

void TOrviECFSwedaSTX::AbrePortaDLL() {
  const int porta = Digitos(Device()->Porta());
  const int velocidade = Device()->Baud();
  // A serial port has one holder at a time, so the driver must let go before the library opens it;
  // the pause stands between the two.
  Desativar();
  Pausa(500);
  // The library reads its settings in the station's ANSI code page.
  const std::string texto = "[" + CodificarPaginaDeCodigoECF("COMUNICAÇÃO") + "]\r\nPORTA=" + std::to_string(porta) +
                            "\r\nVELOCIDADE=" + std::to_string(velocidade) + "\r\nLOG=" + fsApplicationPath +
                            "LogDLLSweda.txt\r\n\r\n[SWEDA]\r\nDIRETORIO=" + fsApplicationPath + "\r\n";
  {
    // Binary mode keeps the line ends as written; text mode on Windows would turn each "\r\n" into
    // "\r\r\n". The inner block closes the file before the library is called.
    std::ofstream f(fsApplicationPath + "SWC.INI", std::ios::binary | std::ios::trunc);
    f << texto;
    // A file that could not be opened ends here too, since a failed open leaves the stream in a
    // failed state.
    if (!f) throw EOrviECFErro("Erro ao gravar " + fsApplicationPath + "SWC.INI");
  }
  // The library is pointed at the same folder where SWC.INI has just been written, so the file
  // must come first.
  const int r = dll_->xECF_AbreConnectC(0, fsApplicationPath.c_str());
  if (r != 1) throw EOrviECFErro("Erro: " + std::to_string(r) + " ao abrir a Porta com:\r\nECF_AbrePortaSerial");
}

// Runs trabalho with the port in the library's hands and then gives it back, on success and on
// failure. With ignoraRestauracao, a std::exception while giving it back after a good run is
// dropped, so the caller can still go on to the file.
void TOrviECFSwedaSTX::ExecutaDLL(const std::function<void()>& trabalho, bool ignoraRestauracao) {
  // Outside the try on purpose: if a function is missing, this throws while the driver still has
  // its port and there is nothing to restore.
  CarregaFuncoesDLL();
  // Must be read before AbrePortaDLL, which deactivates the driver. One that was inactive at the
  // start is left inactive at the end.
  const bool ativo = Ativo();
  auto restaura = [&] {
    // The library closes the port first; otherwise Ativar would find it taken.
    dll_->xECF_FechaPortaSerial();
    if (ativo && !Ativo()) Ativar();
  };
  try {
    AbrePortaDLL();
    trabalho();
  } catch (...) {
    // An error while restoring must not replace the one that stopped the job, which the bare throw
    // below passes on.
    try {
      restaura();
    } catch (const std::exception&) {
    }
    throw;
  }
  if (ignoraRestauracao) {
    try {
      restaura();
    } catch (const std::exception&) {
    }
  } else {
    // Here a failure to take the port back reaches the caller, even though the library's work was
    // done.
    restaura();
  }
}

// departs: the file comes from the maker's library, the port handed over to it and taken back.
void TOrviECFSwedaSTX::EspelhoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                      const TOrviECFTipoDocumentoSet&) {
  ExecutaDLL([&] {
    // "1" goes with a range of dates, "2" in the overload below with a range of COO numbers. The
    // temporary strings live until the call returns, so their c_str() pointers hold.
    Verifica(dll_->xECF_DownloadMFD(nomeArquivo.c_str(), "1", DataCurta(dataInicial).c_str(),
                                    DataCurta(dataFinal).c_str(), "0"),
             "Erro ao executar ECF_DownloadMFD.");
  });
  // A return of 1 does not prove that a file was written, so the disk is asked, after the port is
  // back.
  if (!fs::exists(nomeArquivo)) throw EOrviECFErro(NaoGerado("ECF_DownloadMFD", nomeArquivo));
}

// departs: the file comes from the maker's library, the port handed over to it and taken back.
void TOrviECFSwedaSTX::EspelhoMFD_DLL(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                                      const TOrviECFTipoDocumentoSet&) {
  ExecutaDLL([&] {
    Verifica(dll_->xECF_DownloadMFD(nomeArquivo.c_str(), "2", Zeros(cooInicial, 6).c_str(),
                                    Zeros(cooFinal, 6).c_str(), "0"),
             "Erro ao executar ECF_DownloadMFD.");
  });
  if (!fs::exists(nomeArquivo)) throw EOrviECFErro(NaoGerado("ECF_DownloadMFD", nomeArquivo));
}

// departs: the file comes from the maker's library, the port handed over to it and taken back.
void TOrviECFSwedaSTX::ArquivoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                      const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD finalidade) {
  const std::string ini = DataCurta(dataInicial), fim = DataCurta(dataFinal);
  ExecutaDLL([&] {
    int r;
    if (finalidade == TOrviECFFinalizaArqMFD::finTDM) {
      Verifica(dll_->xECF_DownloadMF("Orvi.MF"), "Erro ao executar ECF_DownloadMF.");
      r = dll_->xECF_ReproduzirMemoriaFiscalMFD("3", ini.c_str(), fim.c_str(), nomeArquivo.c_str(), "TMP.MF");
    } else {
      std::string dump;
      if (finalidade == TOrviECFFinalizaArqMFD::finMF) {
        dump = Pasta(nomeArquivo) + "MF.BIN";
        std::error_code ec;
        // Clears the dump of an earlier run, so that it cannot be read as this one's. The
        // error_code form does not throw when there is no such file.
        fs::remove(dump, ec);
        const int d = dll_->xECF_DownloadMF(dump.c_str());
        if (d != 1) throw EOrviECFErro("Erro ao executar xECFDownloadMF\r\nCod.: " + std::to_string(d));
      }
      r = dll_->xECF_ReproduzirMemoriaFiscalMFD("2", ini.c_str(), fim.c_str(), nomeArquivo.c_str(), dump.c_str());
    }
    Verifica(r, "Erro ao executar ECF_ReproduzirMemoriaFiscalMFD.");
  });
  if (!fs::exists(nomeArquivo)) throw EOrviECFErro(NaoGerado("ECF_DownloadMFD", nomeArquivo));
}

// departs: the file comes from the maker's library, the port handed over to it and taken back.
void TOrviECFSwedaSTX::ArquivoMFD_DLL(int contInicial, int contFinal, const std::string& nomeArquivo,
                                      const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD finalidade,
                                      TOrviECFTipoContador tipoContador) {
  // CRZ numbers take four digits, the other counters seven: 12 becomes "0012" or "0000012".
  const int largura = tipoContador == TOrviECFTipoContador::tpcCRZ ? 4 : 7;
  const std::string ini = Zeros(contInicial, largura), fim = Zeros(contFinal, largura);
  const char* tipo = finalidade == TOrviECFFinalizaArqMFD::finTDM ? "3" : "2";
  ExecutaDLL([&] {
    std::string dump;
    if (finalidade == TOrviECFFinalizaArqMFD::finMF) {
      dump = Pasta(nomeArquivo) + "MF.BIN";
      std::error_code ec;
      fs::remove(dump, ec);
      const int d = dll_->xECF_DownloadMF(dump.c_str());
      if (d != 1) throw EOrviECFErro("Erro ao executar xECFDownloadMF\r\nCod.: " + std::to_string(d));
    }
    Verifica(dll_->xECF_ReproduzirMemoriaFiscalMFD(tipo, ini.c_str(), fim.c_str(), nomeArquivo.c_str(), dump.c_str()),
             "Erro ao executar xECF_ReproduzirMemoriaFiscalMFD.");
  });
  if (!fs::exists(nomeArquivo)) throw EOrviECFErro(NaoGerado("ECF_DownloadMFD", nomeArquivo));
}

// departs: the file comes from the maker's library, the port handed over to it and taken back.
void TOrviECFSwedaSTX::ArquivoMF_Binario_DLL(const std::string& nomeArquivo) {
  // Asked before ExecutaDLL, while the driver still has the port to reach the printer.
  const std::string serie = GetNumSerie();
  const std::string dump = fsApplicationPath + "SWEDA/" + serie + "/" + serie + ".MF";
  GravaLog("  Arquivo Binario deve estar em: " + dump);
  ExecutaDLL(
      [&] {
        GravaLog("   xECF_DownloadMF");
        // The full path: the file is looked for there afterwards.
        Verifica(dll_->xECF_DownloadMF(nomeArquivo.c_str()), "Erro ao executar ECF_DownloadMF.");
      },
      true);
  std::error_code ec;
  // The dump is copied only when it is a different file from the one asked for. A missing dump is
  // no error by itself: the check on nomeArquivo decides.
  if (fs::exists(dump, ec) && fs::absolute(dump, ec) != fs::absolute(nomeArquivo, ec))
    fs::copy_file(dump, nomeArquivo, fs::copy_options::overwrite_existing, ec);
  if (!fs::exists(nomeArquivo)) throw EOrviECFErro(NaoGerado("ECF_DownloadMF", nomeArquivo));
}

// departs: the file comes from the maker's library, the port handed over to it and taken back.
void TOrviECFSwedaSTX::ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD tipo, const std::string& nomeArquivo,
                                              const std::string& inicial, const std::string& final) {
  const std::string serie = GetNumSerie(), serieMFD = GetNumSerieMFD();
  const std::string dump = fsApplicationPath + "SWEDA/" + serie + "/" + serieMFD + ".MFD";
  GravaLog("  Arquivo Binario deve estar em: " + dump);
  // inicial and final go to the library as they come, so the caller must give them the form that
  // fits: EspelhoMFD_DLL sends dd/mm/yy with "1" and six digits with "2".
  const char* t = tipo == TOrviECFTipoDownloadMFD::tdmfdData ? "1" : tipo == TOrviECFTipoDownloadMFD::tdmfdCOO ? "2" : "0";
  ExecutaDLL(
      [&] {
        GravaLog("   xECF_DownloadMFD");
        Verifica(dll_->xECF_DownloadMFD(nomeArquivo.c_str(), t, inicial.c_str(), final.c_str(), "0"),
                 "Erro ao executar ECF_DownloadMFD.");
      },
      true);
  std::error_code ec;
  if (fs::exists(dump, ec) && fs::absolute(dump, ec) != fs::absolute(nomeArquivo, ec))
    fs::copy_file(dump, nomeArquivo, fs::copy_options::overwrite_existing, ec);
  if (!fs::exists(nomeArquivo)) throw EOrviECFErro(NaoGerado("ECF_DownloadMFD", nomeArquivo));
}

// departs: the file comes from the maker's library, the port handed over to it and taken back.
void TOrviECFSwedaSTX::PafMF_GerarCAT52(TDateTime dataInicial, TDateTime dataFinal, const std::string&,
                                        const std::string&) {
  ExecutaDLL(
      [&] {
        GravaLog("   xECF_DownloadMF");
        // Downloaded once; every day in the loop is then worked out from this same dump.
        Verifica(dll_->xECF_DownloadMF("Orvi.MF"), "Erro ao executar ECF_DownloadMF.");
        // Without the time of day the loop compares whole days: from 31/01 15:00 to 02/02 08:00 it
        // runs 31/01, 01/02 and 02/02.
        TDateTime dia = sys::DateOf(dataInicial);
        // The test comes last, so the first day is run even when dataFinal lies before it.
        do {
          const std::string d = DataLonga(dia);
          const int r = dll_->xECF_GeraRegistrosCAT52MFD("Orvi.MF", d.c_str());
          // The first day that fails ends the run, and a day without movement (-3) counts as a
          // failure too.
          if (r != 1)
            throw EOrviECFErro("Erro ao executar ECF_DownloadMF.\r\n" + DescricaoErroDLL(r) + "\r\nPara a data de: \"" +
                               d + "\"");
          dia = sys::IncDay(dia);
        } while (dia <= sys::DateOf(dataFinal));
      },
      true);
}

}  // namespace devices::ecf
