// The Bematech memory files through the maker's library: the driver lets go of the
// port, the library opens it, writes the file and closes it, and the driver takes the
// port back (active again only when it was active before).
#include <chrono>
#include "devices/ecf/util/pausa.h"
#include <map>
#include <thread>

#include <platform/lib/library.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "devices/ecf/bematech/bematech.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

constexpr const char* kDLL = "Bemafi32.dll";
constexpr const char* kINI = "BemaFi32.INI";

using FnVersao = int(char*);
using FnSemArgs = int();
using FnEspelho = int(const char*, const char*, const char*, const char*, const char*, const char*, const char*);
using FnArquivoMFD = int(int, const char*, const char*, const char*, const char*, const char*, int, const char*,
                         const char*, int);
using FnDownloadMFD = int(const char*, const char*, const char*, const char*, const char*);
using FnDownloadMF = int(const char*);
using FnCAT52 = int(const char*, const char*);
using FnSintegra = int(int, const char*, const char*, const char*, const char*, const char*, const char*, const char*,
                       const char*, const char*, const char*, const char*, const char*, const char*);
using FnSped = int(int, const char*, const char*, const char*, const char*, const char*, const char*, const char*,
                   const char*, const char*, const char*);

// Pads with zeros on the left: Z(42, 6) gives "000042". A longer number is returned whole, not
// cut: Z(1234567, 6) gives "1234567".
std::string Z(long long n, int largura) {
  std::string s = std::to_string(n);
  return s.size() < static_cast<std::size_t>(largura) ? std::string(static_cast<std::size_t>(largura) - s.size(), '0') + s
                                                      : s;
}
// The quoted slashes go out as literal text: 19 December 2026 becomes "19/12/2026".
std::string Data(TDateTime d) { return sys::FormatDateTime("dd\"/\"mm\"/\"yyyy", d); }
const std::string kAspas = "\"";

// "6.1.1.5" < "6.1.1.6", number by number.
bool VersaoMenor(const std::string& a, const std::string& b) {
  auto partes = [](const std::string& v) {
    std::vector<int> r;
    std::size_t i = 0;
    // With <= the last part is taken too, even an empty one; i then becomes size + 1 and the loop
    // ends.
    while (i <= v.size()) {
      std::size_t f = v.find('.', i);
      if (f == std::string::npos) f = v.size();
      r.push_back(sys::StrToIntDef(util::Trim(v.substr(i, f - i)), 0));
      i = f + 1;
    }
    return r;
  };
  const auto pa = partes(a), pb = partes(b);
  for (std::size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
    const int x = i < pa.size() ? pa[i] : 0, y = i < pb.size() ? pb[i] : 0;
    if (x != y) return x < y;
  }
  return false;
}

}  // namespace

// Keeps the loaded library together with the pointers into it. The pointers mean something only
// while lib is loaded, so they are made and dropped as one object.
struct TOrviECFBematech::Biblioteca {
  explicit Biblioteca(const std::string& pathDll) : lib(kDLL, pathDll) {}
  platform::lib::TOrviLibrary lib;
  FnVersao* VersaoDll = nullptr;
  FnSemArgs *ReloadINIFile = nullptr, *AbrePortaSerial = nullptr, *FechaPortaSerial = nullptr;
  FnArquivoMFD* ArquivoMFDPath = nullptr;
  FnEspelho* EspelhoMFD = nullptr;
  FnCAT52* GeraRegistrosCAT52MFD = nullptr;
  FnDownloadMFD* DownloadMFD = nullptr;
  FnDownloadMF* DownloadMF = nullptr;
  FnSintegra* RelatorioSintegraMFD = nullptr;
  FnSped* GeraRegistrosSpedCompleto = nullptr;

  // Binds one function of the library to its field. F comes from the field's type, so the
  // signature declared above is the one used in the call and has to match the library's own.
  template <class F>
  void Carrega(F*& campo, const std::string& nome) {
    // A field that is already bound is kept, so CarregaFuncoesDLL can run again on the same
    // library.
    if (campo) return;
    campo = lib.Bind<F>(nome);
    if (!campo) throw EOrviECFErro("Erro ao carregar a função:" + nome + " de: " + kDLL);
  }
};

// Text for a return code of the library. The callers treat 1 as success and ask only for the
// others: -6 gives "Cod.: -6 - Impressora Desligada ou Desconectada", while a code that is not in
// the table, such as -27, gives just "Cod.: -27".
std::string TOrviECFBematech::DescricaoRetornoDLL(int codigo) {
  static const std::map<int, const char*> kTextos = {
      {0, "Erro de Comunicação !"},
      {-1, "Erro de Execução na Função. Verifique!"},
      {-2, "Parâmetro Inválido !"},
      {-3, "Alíquota não programada !"},
      {-4, "Arquivo BemaFI32.INI não encontrado. Verifique!"},
      {-5, "Erro ao Abrir a Porta de Comunicação"},
      {-6, "Impressora Desligada ou Desconectada"},
      {-7, "Banco Não Cadastrado no Arquivo BemaFI32.ini"},
      {-8, "Erro ao Criar ou Gravar no Arquivo Retorno.txt ou Status.txt"},
      {-18, "Não foi possível abrir arquivo INTPOS.001 !"},
      {-19, "Parâmetro diferentes !"},
      {-20, "Transação cancelada pelo Operador !"},
      {-21, "A Transação não foi aprovada !"},
      {-22, "Não foi possível terminal a Impressão !"},
      {-23, "Não foi possível terminal a Operação !"},
      {-24, "Forma de pagamento não programada."},
      {-25, "Totalizador não fiscal não programado."},
      {-26, "Transação já Efetuada !"},
      {-28, "Não há Informações para serem Impressas !"}};
  auto i = kTextos.find(codigo);
  return "Cod.: " + std::to_string(codigo) + (i != kTextos.end() ? std::string(" - ") + i->second : std::string());
}

std::string TOrviECFBematech::UsuarioDLL() {
  // With the driver inactive the register cannot be asked for, so the answer is "1". It is not
  // stored in fsProp_, so a later call with the driver active still reads the real number.
  if (!Ativo()) return "1";
  // Read once and then kept. A text that is no number, and a number below 1, both become "1".
  if (fsProp_.empty()) fsProp_ = std::to_string(std::max(1, sys::StrToIntDef(util::Trim(Registro(11)), 1)));
  return fsProp_;
}

// Looks in the library's folder, or in the program's when no path is set. The search ignores case,
// so the spelling of kINI need not match the file's.
std::string TOrviECFBematech::ArquivoINIDLL() const {
  const std::string pasta = PathDLL();
  return sys::FindFileNoCase(pasta.empty() ? sys::ProgramFolder() : pasta, kINI);
}

// Accepts a key only with exactly 256 digits in upper case; lower-case hexadecimal is refused. The
// operations call it while building the library call's arguments, with the port already handed
// over: its exception stops the call and ComPortaDLL gives the port back. It returns a reference
// to the member, so the c_str() taken from it stays valid during the call.
const std::string& TOrviECFBematech::Chave(int n) const {
  const std::string& c = n == 1 ? ChaveMFD1 : ChaveMFD2;
  if (c.size() != 256 || c.find_first_not_of("0123456789ABCDEF") != std::string::npos)
    throw EOrviECFErro("Chave " + std::to_string(n) + " da MFD não configurada (256 dígitos hexadecimais)");
  return c;
}

// Loads the library if needed and binds its functions, the version first: a library that is too
// old is then reported as such, before a function it may lack is looked for. An exception leaves
// dll_ set with only part of its fields bound, which FechaPortaDLL allows for.
void TOrviECFBematech::CarregaFuncoesDLL() {
  if (!dll_) dll_ = std::make_shared<Biblioteca>(PathDLL());
  Biblioteca& b = *dll_;
  b.Carrega(b.VersaoDll, "Bematech_FI_VersaoDll");
  // Ten blanks and the closing zero: the library writes its version over the blanks, and Trim
  // takes off those that remain.
  char texto[11] = "          ";
  // With another return code there is no version to compare, and loading goes on without this
  // check.
  if (b.VersaoDll(texto) == 1) {
    std::string versao = util::Trim(std::string(texto, 10));
    for (char& c : versao)
      if (c == ',') c = '.';
    if (VersaoMenor(versao, "6.1.1.6"))
      throw EOrviECFErro("A versão de Bemafi32.dll é: " + versao + "\r\nVocê deve atualizar para no mímimo: 6.1.1.6");
  }
  b.Carrega(b.ReloadINIFile, "Bematech_FI_ReloadINIFile");
  b.Carrega(b.AbrePortaSerial, "Bematech_FI_AbrePortaSerial");
  b.Carrega(b.FechaPortaSerial, "Bematech_FI_FechaPortaSerial");
  b.Carrega(b.ArquivoMFDPath, "Bematech_FI_ArquivoMFDPath");
  b.Carrega(b.EspelhoMFD, "Bematech_FI_EspelhoMFD");
  b.Carrega(b.GeraRegistrosCAT52MFD, "Bematech_FI_GeraRegistrosCAT52MFD");
  b.Carrega(b.DownloadMFD, "Bematech_FI_DownloadMFD");
  b.Carrega(b.DownloadMF, "Bematech_FI_DownloadMF");
  b.Carrega(b.RelatorioSintegraMFD, "Bematech_FI_RelatorioSintegraMFD");
  b.Carrega(b.GeraRegistrosSpedCompleto, "Bematech_FI_GeraRegistrosSpedCompleto");
}

// Drops the library and its pointers together. The next operation loads and binds them again, so
// no pointer may be kept from one operation to the next.
void TOrviECFBematech::DescarregaDLL() { dll_.reset(); }

// AbrePortaSerial takes no arguments, so the port and the output folder reach the library through
// its ini file.
void TOrviECFBematech::ConfiguraDLL(const std::string& porta, const std::string& pasta) {
  const std::string arquivo = ArquivoINIDLL();
  GravaLog("   Verificando arquivo: " + arquivo + ", Porta:" + porta + ", Path:" + pasta);
  sys::TIniFile ini(arquivo);
  ini.WriteString("Sistema", "Porta", porta);
  ini.WriteString("Sistema", "ControlePorta", "1");
  // Without a folder the Path already in the file is left as it is.
  if (!pasta.empty()) ini.WriteString("Sistema", "Path", pasta);
  ini.WriteInteger("Sistema", "ProtocoloUnico", ProtocoloUnico ? 1 : 0);
}

// Throws if the port does not open, with the driver already deactivated by then. ComPortaDLL
// therefore calls it inside its try, so that FechaPortaDLL runs in that case too.
void TOrviECFBematech::AbrePortaDLL(const std::string& pasta) {
  const std::string porta = Device()->Porta();
  GravaLog("   Desativando OrviECF");
  // The driver has to let go of the port before the library can open the same one; the pause
  // stands between the two.
  Desativar();
  Pausa(300);
  // Only an existing ini file is brought up to date here; a missing one is dealt with after the -4
  // below.
  if (sys::FileExists(ArquivoINIDLL())) ConfiguraDLL(porta, pasta);
  CarregaFuncoesDLL();
  // Comes after the writes above, so that the library reads the port and folder just written.
  dll_->ReloadINIFile();
  GravaLog("   xBematech_FI_AbrePortaSerial");
  int r = dll_->AbrePortaSerial();
  // -4 means that the library did not find its ini file. It is written now and the opening tried
  // once more; a second failure goes to the check below.
  if (r == -4) {
    GravaLog("      Erro = -4");
    ConfiguraDLL(porta, pasta);
    GravaLog("   xBematech_FI_AbrePortaSerial");
    r = dll_->AbrePortaSerial();
  }
  // Only 1 is success: 0 is an error as well, that of communication.
  if (r != 1) throw EOrviECFErro("Erro em Bematech_FI_AbrePortaSerial\r\n" + DescricaoRetornoDLL(r));
}

// Gives the port back to the driver, after success and after failure. ativo is the state the
// driver had before the operation, so one that was inactive stays so.
void TOrviECFBematech::FechaPortaDLL(bool ativo) {
  GravaLog("   xBematech_FI_FechaPortaSerial");
  // After a failed load there may be no library, or one whose closing function was not bound yet,
  // as when the version is refused; both are passed over.
  if (dll_ && dll_->FechaPortaSerial) dll_->FechaPortaSerial();
  // The library is dropped before Ativar, so the driver takes the port back with the library out
  // of the way.
  DescarregaDLL();
  GravaLog(std::string("   Ativar Orvi: ") + (ativo ? "SIM" : "NAO"));
  if (ativo) Ativar();
}

// Frame for the library operations below: hands the port over, runs f with the user number and
// takes the port back whatever happens. The folder of arquivo becomes the library's Path. With
// apagar, an existing arquivo is deleted first. f reports failure by throwing.
template <class F>
void TOrviECFBematech::ComPortaDLL(const std::string& arquivo, bool apagar, F&& f) {
  // Noted before AbrePortaDLL deactivates the driver; asked later it would be false and the driver
  // would not be activated again. UsuarioDLL would likewise answer "1" by then.
  const bool ativo = Ativo();
  // The user number is read while the driver still has the port.
  const std::string usuario = UsuarioDLL();
  // A file left from an earlier run would otherwise satisfy VerificaArquivo even if the library
  // wrote nothing.
  if (apagar && !arquivo.empty()) sys::DeleteFile(arquivo);
  try {
    AbrePortaDLL(sys::ExtractFilePath(arquivo));
    f(usuario);
  } catch (...) {
    // An error while giving the port back is caught here, and the throw below then passes on the
    // first one.
    try {
      FechaPortaDLL(ativo);
    } catch (const std::exception&) {
      // The operation's own error is the one the caller sees.
    }
    throw;
  }
  // Outside the try on purpose of order: if taking the port back fails here, the caller gets that
  // error and FechaPortaDLL is not run a second time.
  FechaPortaDLL(ativo);
}

namespace {

// Second check after a return code of 1: the operation counts as done only when the file is really
// there.
void VerificaArquivo(const std::string& funcao, const std::string& arquivo) {
  if (!sys::FileExists(arquivo))
    throw EOrviECFErro("Erro na execução de " + funcao + ".\r\nArquivo: " + kAspas + arquivo + kAspas + " não gerado");
}

// The code ArquivoMFDPath takes for the purpose of the file. Purposes without a case of their own
// give 2; in the overload by counters that includes finSintegra and finSPED, which the overload by
// dates sends to other functions.
int TipoGeracaoDLL(TOrviECFFinalizaArqMFD f) {
  using F = TOrviECFFinalizaArqMFD;
  switch (f) {
    case F::finMF: return 0;
    case F::finMFD: return 1;
    case F::finRZ: return 3;
    case F::finRFD: return 4;
    default: return 2;
  }
}

}  // namespace

// Period by dates: "D" tells the library that the limits are dates, as "C" does for counters in
// the overload below. The document types are not used. The texts made in the call live until it
// returns, so their c_str() stays valid.
void TOrviECFBematech::EspelhoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                      const TOrviECFTipoDocumentoSet&) {
  ComPortaDLL(nomeArquivo, true, [&](const std::string& usuario) {
    const int r = dll_->EspelhoMFD(nomeArquivo.c_str(), Data(dataInicial).c_str(), Data(dataFinal).c_str(), "D",
                                   usuario.c_str(), Chave(1).c_str(), Chave(2).c_str());
    if (r != 1) throw EOrviECFErro("Erro ao executar Bematech_FI_EspelhoMFD.\r\n" + DescricaoRetornoDLL(r));
    VerificaArquivo("Bematech_FI_EspelhoMFD", nomeArquivo);
  });
}

// Here the limits are COO numbers of six digits: 123 goes as "000123".
void TOrviECFBematech::EspelhoMFD_DLL(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                                      const TOrviECFTipoDocumentoSet&) {
  ComPortaDLL(nomeArquivo, true, [&](const std::string& usuario) {
    const int r = dll_->EspelhoMFD(nomeArquivo.c_str(), Z(cooInicial, 6).c_str(), Z(cooFinal, 6).c_str(), "C",
                                   usuario.c_str(), Chave(1).c_str(), Chave(2).c_str());
    if (r != 1) throw EOrviECFErro("Erro ao executar Bematech_FI_EspelhoMFD.\r\n" + DescricaoRetornoDLL(r));
    VerificaArquivo("Bematech_FI_EspelhoMFD", nomeArquivo);
  });
}

void TOrviECFBematech::ArquivoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                      const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD finalidade) {
  using F = TOrviECFFinalizaArqMFD;
  const TOrviECFContribuinte& c = Contribuinte;
  // Refused before the port is handed over: nothing is left half done.
  auto exige = [](const std::string& valor, const char* nome) {
    // A value of blanks alone counts as missing.
    if (util::Trim(valor).empty()) throw EOrviECFErro(std::string("Dado do contribuinte não informado: ") + nome);
  };
  // RelatorioSintegraMFD takes a month and a year, not two dates, so both limits must fall in the
  // same month: 01/03 to 31/03 passes, 31/03 to 01/04 does not. The year is compared too, or March
  // of two different years would pass.
  if (finalidade == F::finSintegra) {
    int d1, m1, a1, d2, m2, a2;
    sys::DecodeDate(dataInicial, a1, m1, d1);
    sys::DecodeDate(dataFinal, a2, m2, d2);
    if (m1 != m2 || a1 != a2) throw EOrviECFErro("Permitido somente o período de um mês.");
    // Complemento and Fax are not demanded, though they are passed on below, so they may go out
    // empty.
    exige(c.RazaoSocial, "RazaoSocial");
    exige(c.Endereco, "Endereco");
    exige(c.Numero, "Numero");
    exige(c.Bairro, "Bairro");
    exige(c.Cidade, "Cidade");
    exige(c.CEP, "CEP");
    exige(c.Telefone, "Telefone");
    exige(c.Contato, "Contato");
  } else if (finalidade == F::finSPED) {
    exige(c.RazaoSocial, "RazaoSocial");
    exige(c.CodigoMunicipio, "CodigoMunicipio");
  }
  ComPortaDLL(nomeArquivo, true, [&](const std::string& usuario) {
    const std::string ini = Data(dataInicial), fim = Data(dataFinal);
    switch (finalidade) {
      case F::finNFP:
      case F::finNFPTDM: return;
      case F::finSintegra: {
        // The start date is enough here, because the check above made both dates fall in one
        // month.
        const std::string mes = sys::FormatDateTime("mm", dataInicial), ano = sys::FormatDateTime("yyyy", dataInicial);
        const int r = dll_->RelatorioSintegraMFD(63, nomeArquivo.c_str(), mes.c_str(), ano.c_str(), c.RazaoSocial.c_str(),
                                                 c.Endereco.c_str(), c.Numero.c_str(), c.Complemento.c_str(),
                                                 c.Bairro.c_str(), c.Cidade.c_str(), c.CEP.c_str(), c.Telefone.c_str(),
                                                 c.Fax.c_str(), c.Contato.c_str());
        if (r != 1) throw EOrviECFErro("Erro ao executar xBematech_FI_RelatorioSintegraMFD.\r\n" + DescricaoRetornoDLL(r));
        VerificaArquivo("xBematech_FI_RelatorioSintegraMFD", nomeArquivo);
        return;
      }
      case F::finSPED: {
        const int r = dll_->GeraRegistrosSpedCompleto(0, nomeArquivo.c_str(), ini.c_str(), fim.c_str(), "T", "5102", " ",
                                                      "00,00", "00,00", c.RazaoSocial.c_str(),
                                                      c.CodigoMunicipio.c_str());
        if (r != 1)
          throw EOrviECFErro("Erro ao executar xBematech_FI_GeraRegistrosSpedCompleto.\r\n" + DescricaoRetornoDLL(r));
        VerificaArquivo("xBematech_FI_GeraRegistrosSpedCompleto", nomeArquivo);
        return;
      }
      // The only branch that asks for the two keys: Sintegra and SPED files can be made without
      // them configured.
      default: {
        const int r = dll_->ArquivoMFDPath(0, nomeArquivo.c_str(), ini.c_str(), fim.c_str(), "D", usuario.c_str(),
                                           TipoGeracaoDLL(finalidade), Chave(1).c_str(), Chave(2).c_str(), 1);
        if (r != 1) throw EOrviECFErro("Erro ao executar xBematech_FI_ArquivoMFDPath.\r\n" + DescricaoRetornoDLL(r));
        VerificaArquivo("xBematech_FI_ArquivoMFDPath", nomeArquivo);
      }
    }
  });
}

void TOrviECFBematech::ArquivoMFD_DLL(int contInicial, int contFinal, const std::string& nomeArquivo,
                                      const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD finalidade,
                                      TOrviECFTipoContador tipoContador) {
  // The letter and the width go together: a CRZ goes as "Z" with four digits, any other counter as
  // "C" with six, so 12 becomes "0012" or "000012".
  const bool crz = tipoContador == TOrviECFTipoContador::tpcCRZ;
  const int largura = crz ? 4 : 6;
  ComPortaDLL(nomeArquivo, true, [&](const std::string& usuario) {
    const int r = dll_->ArquivoMFDPath(0, nomeArquivo.c_str(), Z(contInicial, largura).c_str(),
                                       Z(contFinal, largura).c_str(), crz ? "Z" : "C", usuario.c_str(),
                                       TipoGeracaoDLL(finalidade), Chave(1).c_str(), Chave(2).c_str(), 1);
    if (r != 1) throw EOrviECFErro("Erro ao executar xBematech_FI_ArquivoMFDPath.\r\n" + DescricaoRetornoDLL(r));
    VerificaArquivo("xBematech_FI_ArquivoMFDPath", nomeArquivo);
  });
}

// The user number is not used: DownloadMF takes only the file name.
void TOrviECFBematech::ArquivoMF_Binario_DLL(const std::string& nomeArquivo) {
  ComPortaDLL(nomeArquivo, true, [&](const std::string&) {
    GravaLog("   xBematech_FI_DownloadMF");
    const int r = dll_->DownloadMF(nomeArquivo.c_str());
    if (r != 1) throw EOrviECFErro("Erro ao executar xBematech_FI_ArquivoMF.\r\n" + DescricaoRetornoDLL(r));
  });
}

// The limits go to the library as they come, so the caller has to write them to suit tipo.
// PafMF_GerarCAT52 shows the form for "1": dates as dd/mm/yyyy.
void TOrviECFBematech::ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD tipo, const std::string& nomeArquivo,
                                              const std::string& stringInicial, const std::string& stringFinal) {
  const char* t = tipo == TOrviECFTipoDownloadMFD::tdmfdData ? "1" : tipo == TOrviECFTipoDownloadMFD::tdmfdCOO ? "2" : "0";
  ComPortaDLL(nomeArquivo, true, [&](const std::string& usuario) {
    GravaLog("   xBematech_FI_DownloadMFD");
    const int r = dll_->DownloadMFD(nomeArquivo.c_str(), t, stringInicial.c_str(), stringFinal.c_str(), usuario.c_str());
    if (r != 1) throw EOrviECFErro("Erro ao executar xBematech_FI_ArquivoMFD.\r\n" + DescricaoRetornoDLL(r));
  });
}

// Downloads the whole period once and then makes the CAT 52 records from that file, day by day,
// within a single handover of the port.
void TOrviECFBematech::PafMF_GerarCAT52(TDateTime dataInicial, TDateTime dataFinal, const std::string& dirArquivos,
                                        const std::string&) {
  // With the delimiter at the end, download.mfd lands inside the folder, and ComPortaDLL takes
  // that same folder as the library's Path.
  const std::string pasta = sys::IncludeTrailingPathDelimiter(dirArquivos);
  const std::string download = pasta + "download.mfd";
  const std::string ini = sys::FormatDateTime("dd/mm/yyyy", dataInicial), fim = sys::FormatDateTime("dd/mm/yyyy", dataFinal);
  ComPortaDLL(download, false, [&](const std::string& usuario) {
    int r = dll_->DownloadMFD(download.c_str(), "1", ini.c_str(), fim.c_str(), usuario.c_str());
    if (r != 1) throw EOrviECFErro("Erro ao executar xBematech_FI_DownloadMFD.\r\n" + DescricaoRetornoDLL(r));
    // The time is cut off at both ends, so the last day is included whatever its hour: 01/05 18:00
    // to 03/05 10:00 gives three calls, for the 1st, 2nd and 3rd.
    TDateTime dia = sys::DateOf(dataInicial);
    // The body runs before the test, so the first day is processed even when the final date lies
    // before it.
    do {
      const std::string d = Data(dia);
      r = dll_->GeraRegistrosCAT52MFD(download.c_str(), d.c_str());
      // The first day that fails ends the loop and is named in the message; what was made for
      // earlier days is not removed here.
      if (r != 1)
        throw EOrviECFErro("Erro ao executar xBematech_FI_GeraRegistrosCAT52MFD.\r\n" + DescricaoRetornoDLL(r) +
                           "\r\nPara a data de: " + kAspas + d + kAspas);
      dia += 1;
    } while (dia <= sys::DateOf(dataFinal));
  });
}

}  // namespace devices::ecf
