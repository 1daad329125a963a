// The Sweda memory files through the maker's CONVECF.DLL (with Swmfd.dll beside it): the
// driver lets the port go, the library opens it, writes the file and closes it, and the
// driver takes the port back as it was.
#include <platform/lib/library.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format_settings.h>

#include <cstdio>
#include <filesystem>

#include "devices/ecf/sweda/sweda.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace fs = std::filesystem;

namespace {

const char* const kDLL = "CONVECF.DLL";
using FnSemArgs = int();
using FnDownloadMFD = int(const char*, const char*, const char*, const char*, const char*);
using FnDownloadMF = int(const char*);
using FnReproduzir = int(const char*, const char*, const char*, const char*, const char*);

std::string Zeros(long long n, int largura) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*lld", largura, n);
  return b;
}
// The library takes dates as DD/MM/YY with slashes whatever the station's settings.
std::string DataDLL(TDateTime d) {
  sys::FormatSettings f = sys::DefaultFormatSettings();
  f.DateSeparator = '/';
  return sys::FormatDateTime("dd/mm/yy", d, f);
}
std::string Pasta(const std::string& arquivo) {
  const fs::path p = fs::path(arquivo).parent_path();
  return p.empty() ? std::string() : p.string() + "/";
}
std::string NaoGerado(const char* funcao, const std::string& arquivo) {
  return std::string("Erro na execução de ") + funcao + ".\r\nArquivo: \"" + arquivo + "\" não gerado";
}

}  // namespace

struct TOrviECFSweda::Biblioteca {
  explicit Biblioteca(const std::string& pathDll) : lib(kDLL, pathDll) {}
  platform::lib::TOrviLibrary lib;
  FnSemArgs *xECF_AbrePortaSerial = nullptr, *xECF_FechaPortaSerial = nullptr;
  FnDownloadMFD* xECF_DownloadMFD = nullptr;
  FnReproduzir* xECF_ReproduzirMemoriaFiscalMFD = nullptr;
  FnDownloadMF* xECF_DownloadMF = nullptr;

  template <class F>
  void CarregaFuncaoDLL(F*& campo, const std::string& nome) {
    if (campo) return;
    campo = lib.Bind<F>(nome);
    if (!campo) throw EOrviECFErro("Erro ao carregar a função:" + nome + " de: " + kDLL);
  }
};

void TOrviECFSweda::CarregaFuncoesDLL() {
  std::string pasta = PathDLL();
  if (!pasta.empty() && pasta.back() != '/' && pasta.back() != '\\') pasta += '/';
  std::error_code ec;
  if (!fs::exists(pasta + "Swmfd.dll", ec))
    throw EOrviECFErro("Não foi encontrada a dll auxiliar Swmfd.dll.");
  // The library keeps its settings there; a stale one would point it elsewhere.
  fs::remove(pasta + "SWC.INI", ec);
  if (!dll_) dll_ = std::make_shared<Biblioteca>(PathDLL());
  Biblioteca& b = *dll_;
  b.CarregaFuncaoDLL(b.xECF_AbrePortaSerial, "ECF_AbrePortaSerial");
  b.CarregaFuncaoDLL(b.xECF_DownloadMFD, "ECF_DownloadMFD");
  b.CarregaFuncaoDLL(b.xECF_ReproduzirMemoriaFiscalMFD, "ECF_ReproduzirMemoriaFiscalMFD");
  b.CarregaFuncaoDLL(b.xECF_FechaPortaSerial, "ECF_FechaPortaSerial");
  b.CarregaFuncaoDLL(b.xECF_DownloadMF, "ECF_DownloadMF");
}

void TOrviECFSweda::AbrePortaDLL() {
  const int r = dll_->xECF_AbrePortaSerial();
  if (r != 1) throw EOrviECFErro("Erro: " + std::to_string(r) + " ao abrir a Porta com:\r\nECF_AbrePortaSerial");
}

void TOrviECFSweda::ComPortaDaDLL(const std::function<void()>& trabalho, bool ignoraReativacao) {
  CarregaFuncoesDLL();
  const bool ativo = Ativo();
  Desativar();
  auto restaura = [&] {
    dll_->xECF_FechaPortaSerial();
    if (ativo) {
      if (ignoraReativacao) {
        try {
          Ativar();
        } catch (const std::exception&) {
        }
      } else {
        Ativar();
      }
    }
  };
  try {
    AbrePortaDLL();
    trabalho();
  } catch (...) {
    try {
      restaura();
    } catch (const std::exception&) {
    }
    throw;
  }
  restaura();
}

void TOrviECFSweda::EspelhoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                   const TOrviECFTipoDocumentoSet&) {
  ComPortaDaDLL([&] {
    const int r = dll_->xECF_DownloadMFD(nomeArquivo.c_str(), "1", DataDLL(dataInicial).c_str(),
                                         DataDLL(dataFinal).c_str(), "0");
    if (r != 1) throw EOrviECFErro("Erro ao executar ECF_DownloadMFD.\r\nCod.: " + std::to_string(r));
  });
  if (!fs::exists(nomeArquivo)) throw EOrviECFErro(NaoGerado("ECF_DownloadMFD", nomeArquivo));
}

void TOrviECFSweda::EspelhoMFD_DLL(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                                   const TOrviECFTipoDocumentoSet&) {
  ComPortaDaDLL([&] {
    const int r = dll_->xECF_DownloadMFD(nomeArquivo.c_str(), "2", Zeros(cooInicial, 6).c_str(),
                                         Zeros(cooFinal, 6).c_str(), "0");
    if (r != 1) throw EOrviECFErro("Erro ao executar ECF_DownloadMFD.\r\nCod.: " + std::to_string(r));
  });
  if (!fs::exists(nomeArquivo)) throw EOrviECFErro(NaoGerado("ECF_DownloadMFD", nomeArquivo));
}

void TOrviECFSweda::ArquivoMFD(const std::string& inicio, const std::string& fim, const std::string& nomeArquivo) {
  const std::string mf = Pasta(nomeArquivo) + "MF.BIN";
  std::error_code ec;
  fs::remove(mf, ec);
  int r = dll_->xECF_DownloadMF(mf.c_str());
  if (r != 1) throw EOrviECFErro("Erro ao executar xECFDownloadMF\r\nCod.: " + std::to_string(r));
  r = dll_->xECF_ReproduzirMemoriaFiscalMFD("2", inicio.c_str(), fim.c_str(), nomeArquivo.c_str(), mf.c_str());
  if (r != 1) throw EOrviECFErro("Erro ao executar xECF_ReproduzirMemoriaFiscalMFD.\r\nCod.: " + std::to_string(r));
}

void TOrviECFSweda::ArquivoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                   const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD) {
  ComPortaDaDLL([&] { ArquivoMFD(DataDLL(dataInicial), DataDLL(dataFinal), nomeArquivo); });
  if (!fs::exists(nomeArquivo)) throw EOrviECFErro(NaoGerado("ECF_DownloadMFD", nomeArquivo));
}

void TOrviECFSweda::ArquivoMFD_DLL(int contInicial, int contFinal, const std::string& nomeArquivo,
                                   const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD,
                                   TOrviECFTipoContador tipoContador) {
  ComPortaDaDLL([&] {
    int largura;
    if (tipoContador == TOrviECFTipoContador::tpcCRZ)
      largura = 4;
    else if (tipoContador == TOrviECFTipoContador::tpcCOO)
      largura = 7;
    else
      throw EOrviECFErro("Tipo de contador desconhecido, tipos válidos: CRZ, COO");
    ArquivoMFD(Zeros(contInicial, largura), Zeros(contFinal, largura), nomeArquivo);
  });
  if (!fs::exists(nomeArquivo)) throw EOrviECFErro(NaoGerado("ECF_DownloadMFD", nomeArquivo));
}

void TOrviECFSweda::ArquivoMF_Binario_DLL(const std::string& nomeArquivo) {
  ComPortaDaDLL(
      [&] {
        GravaLog("   xECF_DownloadMF");
        // The full path: the file is looked for there afterwards.
        const int r = dll_->xECF_DownloadMF(nomeArquivo.c_str());
        if (r != 1) throw EOrviECFErro("Erro ao executar ECF_DownloadMF.\r\nCod.: " + std::to_string(r));
      },
      true);
  if (!fs::exists(nomeArquivo)) throw EOrviECFErro(NaoGerado("ECF_DownloadMF", nomeArquivo));
}

}  // namespace devices::ecf
