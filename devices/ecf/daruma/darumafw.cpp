// The Daruma files through DarumaFrameWork.dll: the library gets its settings, the driver
// lets go of the port, the library writes its file in the work folder, and the driver
// copies it to the name asked for and takes the port back when it had it.
#include <chrono>
#include "devices/ecf/util/pausa.h"
#include <filesystem>
#include <map>
#include <thread>

#include <platform/lib/library.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "devices/ecf/daruma/daruma.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;
namespace fs = std::filesystem;

namespace {

// Used both to load the library and to name it in the error when an export is missing. The aliases
// below take only text arguments, so numbers and dates are turned into text before a call. Each
// call's int result counts as success only when it is 1.
constexpr const char* kDLL = "DarumaFrameWork.dll";
using Fn1 = int(const char*);
using Fn2 = int(const char*, const char*);
using Fn3 = int(const char*, const char*, const char*);
using Fn4 = int(const char*, const char*, const char*, const char*);
using Fn7 = int(const char*, const char*, const char*, const char*, const char*, const char*, const char*);
const std::string kAspas = "\"";

// Left-pads with zeros to six places and never cuts: 123 gives "000123", while 1234567 comes back
// with its seven digits. Counter ranges go to the library in this form.
std::string Z6(int n) {
  std::string s = std::to_string(n);
  return s.size() < 6 ? std::string(6 - s.size(), '0') + s : s;
}

// The folder of a file with its trailing delimiter; a bare name lies in the program's folder.
std::string PastaDe(const std::string& arquivo) {
  const std::string p = sys::ExtractFilePath(arquivo);
  // The trailing delimiter lets callers append a bare name, as in pasta + "Daruma.mf".
  return sys::IncludeTrailingPathDelimiter(p.empty() ? sys::ProgramFolder() : p);
}

}  // namespace

// The loaded library together with the entry points found in it. The pointers are only good while
// lib is loaded, so both live in one object and go together when DescarregaDLL drops it. None of
// them may be copied out and kept past that call.
struct TOrviECFDaruma::Biblioteca {
  explicit Biblioteca(const std::string& pathDll) : lib(kDLL, pathDll) {}
  platform::lib::TOrviLibrary lib;
  Fn3* CarregarBitmapPromocional = nullptr;
  Fn1* DefinirModoRegistro = nullptr;
  void* DefinirProduto = nullptr;
  Fn2* AlterarValor = nullptr;
  Fn3* GerarEspelhoMFD = nullptr;
  Fn4* GerarRelatorio = nullptr;
  Fn7* GerarRelatorioOffline = nullptr;
  Fn1* DownloadMF = nullptr;
  Fn4* DownloadMFD = nullptr;
  template <class F>
  void Carrega(F*& campo, const std::string& nome) {
    // A pointer already resolved is kept, so CarregaFuncoesDLL can run again over a loaded library
    // without looking anything up.
    if (campo) return;
    campo = reinterpret_cast<F*>(lib.Function(nome));
    // Stops at the first missing export and names it, so no later code has to test a pointer for
    // null.
    if (!campo) throw EOrviECFErro("Erro ao carregar a função: " + nome + " de: " + kDLL);
  }
};

// Gives the text for a library result. Success is 1, while 0 and the negative codes are failures.
// The table has gaps, -11 for one, and a code without a row gets the general text at the end
// instead of an exception.
std::string TOrviECFDaruma::DescricaoRetornoDLL(int codigo) {
  static const std::map<int, const char*> kTextos = {
      {1, "Operação realizada com sucesso."},
      {0, "Erro durante a execução."},
      {-1, "Erro do Método."},
      {-2, "Parâmetro incorreto."},
      {-3, "Alíquota (Situação tributária) não programada."},
      {-4, "Chave do Registry não encontrada."},
      {-5, "Erro ao Abrir a porta de Comunicação."},
      {-6, "Impressora Desligada."},
      {-7, "Erro no Número do Banco."},
      {-8, "Erro ao Gravar as informações no arquivo de Status ou de Retorno de Info."},
      {-9, "Erro ao Fechar a porta de Comunicação."},
      {-10, "O ECF não tem a forma de pagamento e não permite cadastrar esta forma."},
      {-12, "A função executou o comando porém o ECF sinalizou Erro, chame a rStatusUltimoCmdInt_ECF_Daruma para "
            "identificar o Erro."},
      {-24, "Forma de Pagamento não Programada."},
      {-25, "Totalizador nao ECF Não Vinculado não Programado."},
      {-27, "Foi Detectado Erro ou Warning na Impressora."},
      {-28, "Time-Out."},
      {-40, "Tag XML Inválida."},
      {-50, "Problemas ao Criar Chave no Registry."},
      {-51, "Erro ao Gravar LOG."},
      {-52, "Erro ao abrir arquivo."},
      {-53, "Fim de arquivo."},
      {-60, "Erro na tag de formatação DHTML."},
      {-90, "Erro Configurar a Porta de Comunicação."},
      {-99, "Parâmetro inválido ou ponteiro nulo de parâmetro."},
      {-101, "Erro ao LER ou ESCREVER arquivo."},
      {-102, "Erro ao LER ou ESCREVER arquivo."},
      {-103, "Não foram encontradas as DLLs auxiliares (lebin.dll e LeituraMFDBin.dll)"},
      {-104, "Data informada é inferior ao primeiro documento emitido"},
      {-105, "Data informada é maior que a ultima redução Z impressa"},
      {-106, "Nao possui movimento fiscal"},
      {-107, "Porta de comunicação ocupada"},
      {-110, "Indica que o GT foi atualizado no arquivo de registro do PAF"},
      {-112, "O numero de serie ja existe no arquivo do PAF"},
      {-113, "ECF conectado nao cadastrado no arquivo do PAF"},
      {-114, "MFD Danificada"},
      {-115, "Erro ao abrir arquivos .idx/.dat/.mf"},
      {-116, "Intervalo solicitado não é válido"},
      {-117, "Impressora não identificada durante download dos binários"},
      {-118, "Erro ao abrir porta serial"},
      {-119, "Leitura dos binários abortada"}};
  auto i = kTextos.find(codigo);
  return i != kTextos.end() ? i->second : "Erro desconhecido.";
}

// Loads the library when none is held, then resolves all the exports, not just the one the caller
// wants. A library lacking any of them therefore fails here, before ConfiguraDLL runs and before
// the port is released. On such a failure dll_ stays set, which is why the callers' error paths
// also go through DescarregaDLL.
void TOrviECFDaruma::CarregaFuncoesDLL() {
  if (!dll_) dll_ = std::make_shared<Biblioteca>(PathDLL());
  Biblioteca& b = *dll_;
  b.Carrega(b.CarregarBitmapPromocional, "eCarregarBitmapPromocional_ECF_Daruma");
  b.Carrega(b.DefinirModoRegistro, "eDefinirModoRegistro_Daruma");
  void* produto = b.DefinirProduto;
  b.Carrega(produto, "eDefinirProduto");
  b.DefinirProduto = produto;
  b.Carrega(b.AlterarValor, "regAlterarValor_Daruma");
  b.Carrega(b.GerarEspelhoMFD, "rGerarEspelhoMFD_ECF_Daruma");
  b.Carrega(b.GerarRelatorio, "rGerarRelatorio_ECF_Daruma");
  b.Carrega(b.GerarRelatorioOffline, "rGerarRelatorioOffline_ECF_Daruma");
  b.Carrega(b.DownloadMF, "rEfetuarDownloadMF_ECF_Daruma");
  b.Carrega(b.DownloadMFD, "rEfetuarDownloadMFD_ECF_Daruma");
}

// Does nothing when no library is held, so the cleanup paths can call it whatever step failed.
// After the library is dropped it pauses, and only then can the caller go on to reopen the port.
void TOrviECFDaruma::DescarregaDLL() {
  if (!dll_) return;
  dll_.reset();
  Pausa(300);
}

// Needs CarregaFuncoesDLL first, since it calls through dll_. A folder passed in must already end
// in its delimiter, as PastaDe leaves it; an empty one means the program's folder.
void TOrviECFDaruma::ConfiguraDLL(const std::string& pasta) {
  const std::string local = pasta.empty() ? sys::IncludeTrailingPathDelimiter(sys::ProgramFolder()) : pasta;
  int r = dll_->DefinirModoRegistro("2");
  if (r != 1)
    throw EOrviECFErro("Erro: " + std::to_string(r) + " " + DescricaoRetornoDLL(r) +
                       "\r\nao chamar: \r\nxeDefinirModoRegistro_Daruma( \"2\" )");
  // Writes one setting and throws on any result but 1, so the first refusal leaves the remaining
  // settings unwritten. The message repeats the key and value that were refused.
  auto altera = [this](const std::string& chave, const std::string& valor) {
    const int res = dll_->AlterarValor(chave.c_str(), valor.c_str());
    if (res != 1)
      throw EOrviECFErro("Erro: " + std::to_string(res) + " " + DescricaoRetornoDLL(res) +
                         "\r\nao chamar: \r\nxregAlterarValor_Daruma( \"" + chave + "\", \"" + valor + "\" ) ");
  };
  altera("START\\Produto", "ECF");
  altera("ECF\\ControleAutomatico", "1");
  // Port and speed are taken from the driver's own device, so the library talks to the same
  // printer once the driver has let go.
  altera("ECF\\PortaSerial", Device()->Porta());
  if (ProtocoloUnico) altera("ECF\\SCU\\Habilitar", "1");
  altera("ECF\\Velocidade", std::to_string(Device()->Baud()));
  // Both folder settings get the same value. ArquivoRelatorio looks for the result at this folder
  // plus the file name, and the binary downloads pass a bare name and rely on it too.
  altera("START\\LocalArquivos", local);
  altera("START\\LocalArquivosRelatorios", local);
}

namespace {

// Never returns, so code after a call to it can count on a result of 1.
[[noreturn]] void ErroExecucao(const std::string& exportacao, int r) {
  throw EOrviECFErro("Erro ao executar " + exportacao + ".\r\nCod.: " + std::to_string(r) + " " +
                     TOrviECFDaruma::DescricaoRetornoDLL(r));
}

// Copies the library's file to the name asked for (when they differ) and drops the copy source.
void Entrega(const std::string& saida, const std::string& nomeArquivo) {
  // When the library already wrote to the requested name there is nothing to do, and copy_file
  // would report an error for a file copied onto itself. The comparison ignores case.
  if (util::UpperCase(saida) == util::UpperCase(nomeArquivo)) return;
  // Replaces an existing target. The source stays where it is here; restaura in ArquivoRelatorio
  // deletes it afterwards.
  fs::copy_file(saida, nomeArquivo, fs::copy_options::overwrite_existing);
}

}  // namespace

// Kind "1" marks a range of dates, sent as six digits each with a two-digit year. The empty report
// name is what makes ArquivoRelatorio produce the mirror. The set of document kinds is not used.
void TOrviECFDaruma::EspelhoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                    const TOrviECFTipoDocumentoSet&) {
  const std::string ini = sys::FormatDateTime("ddmmyy", dataInicial), fim = sys::FormatDateTime("ddmmyy", dataFinal);
  ArquivoRelatorio("", "1", ini, fim, "Espelho_MFD.txt", nomeArquivo);
}

void TOrviECFDaruma::EspelhoMFD_DLL(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                                    const TOrviECFTipoDocumentoSet&) {
  // Kind "2" marks a range of COO numbers: 15 to 20 goes as "000015" and "000020".
  ArquivoRelatorio("", "2", Z6(cooInicial), Z6(cooFinal), "Espelho_MFD.txt", nomeArquivo);
}

// relatorio empty: the MFD mirror (kind 1 or 2); otherwise the legal report of that name.
void TOrviECFDaruma::ArquivoRelatorio(const std::string& relatorio, const std::string& tipo, const std::string& inicio,
                                      const std::string& fim, const std::string& saidaNome,
                                      const std::string& nomeArquivo) {
  // Read before anything changes, because Desativar below alters the answer and the cleanup must
  // know the state at entry.
  const bool ativo = Ativo();
  const std::string pasta = PastaDe(nomeArquivo);
  const std::string saida = pasta + saidaNome;
  // Guards the delete in restaura: when the requested name is the library's own output name,
  // deleting saida would remove the finished result.
  const bool difere = util::UpperCase(saida) != util::UpperCase(nomeArquivo);
  // The order matters: the library is unloaded before Ativar, so that the two do not hold the port
  // at once. Ativar runs only if the driver was active at entry and is not now, which leaves alone
  // a port that was never released because loading or configuring failed.
  auto restaura = [&] {
    DescarregaDLL();
    if (ativo && !Ativo()) Ativar();
    if (difere) sys::DeleteFile(saida);
  };
  try {
    CarregaFuncoesDLL();
    ConfiguraDLL(pasta);
    // Comes after loading and configuring, so a failure in either leaves the driver connected, and
    // before the export that needs the port.
    Desativar();
    if (relatorio.empty()) {
      const int r = dll_->GerarEspelhoMFD(tipo.c_str(), inicio.c_str(), fim.c_str());
      if (r != 1) ErroExecucao("rGerarEspelhoMFD_ECF_Daruma", r);
      // A result of 1 is not taken as proof: the file itself must exist before it is copied.
      if (!sys::FileExists(saida))
        throw EOrviECFErro("Erro na execução de rGerarEspelhoMFD_ECF_Daruma.\r\nArquivo: " + kAspas + saidaNome +
                           kAspas + " não gerado");
    } else {
      // The offline export is used only when the driver was inactive at entry and ProtocoloUnico
      // is off. It is given three more file names, Daruma.mf, Daruma.mfd and Daruma.inf, all in
      // the target's folder.
      const bool online = ativo || ProtocoloUnico;
      int r;
      if (online) {
        r = dll_->GerarRelatorio(relatorio.c_str(), tipo.c_str(), inicio.c_str(), fim.c_str());
        if (r != 1) ErroExecucao("xrGerarRelatorio_ECF_Daruma", r);
      } else {
        r = dll_->GerarRelatorioOffline(relatorio.c_str(), tipo.c_str(), inicio.c_str(), fim.c_str(),
                                        (pasta + "Daruma.mf").c_str(), (pasta + "Daruma.mfd").c_str(),
                                        (pasta + "Daruma.inf").c_str());
        if (r != 1) ErroExecucao("rGerarRelatorioOffline_ECF_Daruma", r);
      }
      if (!sys::FileExists(saida))
        throw EOrviECFErro("Erro na execução de xrGerarRelatorio_ECF_Daruma.\r\nCod: 1 Operação realizada com sucesso."
                           "\r\nModo: " + std::string(online ? "On-Line" : "Off-Line") + "\r\nArquivo: " + kAspas +
                           saidaNome + kAspas + " não gerado");
    }
    Entrega(saida, nomeArquivo);
  } catch (...) {
    // A std::exception raised during cleanup is swallowed here, so the caller gets the error that
    // stopped the report and not a later one from reopening the port.
    try {
      restaura();
    } catch (const std::exception&) {
    }
    throw;
  }
  // On success the cleanup stands outside the try, so a failure to take the port back does reach
  // the caller, even though the file has been delivered.
  restaura();
}

void TOrviECFDaruma::ArquivoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                    const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD finalidade) {
  using F = TOrviECFFinalizaArqMFD;
  static const std::map<F, std::string> kNomes = {{F::finMF, "MF"},   {F::finMFD, "MFD"},        {F::finTDM, "TDM"},
                                                  {F::finNFP, "NFP"}, {F::finNFPTDM, "NFPTDM"},  {F::finSintegra, "SINTEGRA"},
                                                  {F::finSPED, "SPED"}};
  auto i = kNomes.find(finalidade);
  if (i == kNomes.end())
    throw EOrviECFErro("Finalidade não reconhecida, finalidades válidas: MF, MFD, TDM, NFP, NFPTDM, SINTEGRA, SPED");
  const std::string& rel = i->second;
  // Must match the name the library itself gives the file, or ArquivoRelatorio reports it as not
  // generated. The MF report becomes "ATO_MF_DATA.TXT"; SINTEGRA and SPED have fixed names of
  // their own.
  const std::string saida = rel == "SINTEGRA" ? "SINTEGRA.TXT" : rel == "SPED" ? "SPED_DRM.TXT" : "ATO_" + rel + "_DATA.TXT";
  // Dates go with a four-digit year here, eight digits each, against six in the mirror.
  ArquivoRelatorio(rel, "DATAM", sys::FormatDateTime("ddmmyyyy", dataInicial), sys::FormatDateTime("ddmmyyyy", dataFinal),
                   saida, nomeArquivo);
}

void TOrviECFDaruma::ArquivoMFD_DLL(int contInicial, int contFinal, const std::string& nomeArquivo,
                                    const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD finalidade,
                                    TOrviECFTipoContador tipoContador) {
  using F = TOrviECFFinalizaArqMFD;
  // Refused before the library is loaded.
  if (finalidade == F::finSintegra || finalidade == F::finSPED)
    throw EOrviECFErro("Finalidades SINTEGRA e SPED somente podem ser utilizadas por DATA DE MOVIMENTO");
  static const std::map<F, std::string> kNomes = {
      {F::finMF, "MF"}, {F::finMFD, "MFD"}, {F::finTDM, "TDM"}, {F::finNFP, "NFP"}, {F::finNFPTDM, "NFPTDM"}};
  auto i = kNomes.find(finalidade);
  if (i == kNomes.end()) throw EOrviECFErro("Finalidade não reconhecida, finalidades válidas: MF, MFD, TDM, NFP, NFPTDM");
  // Any counter kind other than tpcCOO goes as CRZ. The word is used twice, as the range's kind
  // and in the file name: finMFD by COO gives "ATO_MFD_COO.TXT".
  const std::string tipo = tipoContador == TOrviECFTipoContador::tpcCOO ? "COO" : "CRZ";
  ArquivoRelatorio(i->second, tipo, Z6(contInicial), Z6(contFinal), "ATO_" + i->second + "_" + tipo + ".TXT",
                   nomeArquivo);
}

// The library writes straight to the requested name, so there is no copy step as in
// ArquivoRelatorio. Driver state is saved and restored the same way.
void TOrviECFDaruma::ArquivoMF_Binario_DLL(const std::string& nomeArquivo) {
  const bool ativo = Ativo();
  try {
    CarregaFuncoesDLL();
    ConfiguraDLL(PastaDe(nomeArquivo));
    Desativar();
    // Any earlier file of this name is removed before the download, so it is gone even if the
    // download then fails.
    sys::DeleteFile(nomeArquivo);
    GravaLog("   xrEfetuarDownloadMF_ECF_Daruma");
    // Only the file name is passed, because the folder was already set through ConfiguraDLL.
    const int r = dll_->DownloadMF(fs::path(nomeArquivo).filename().string().c_str());
    if (r != 1) ErroExecucao("rEfetuarDownloadMF_ECF_Daruma", r);
  } catch (...) {
    DescarregaDLL();
    if (ativo && !Ativo()) Ativar();
    throw;
  }
  DescarregaDLL();
  if (ativo && !Ativo()) Ativar();
}

void TOrviECFDaruma::ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD tipo, const std::string& nomeArquivo,
                                            const std::string& stringInicial, const std::string& stringFinal) {
  // Only tdmfdData is a range of dates; the other kinds are sent as COO.
  std::string t = tipo == TOrviECFTipoDownloadMFD::tdmfdData ? "DATAM" : "COO";
  std::string ini = stringInicial, fim = stringFinal;
  // A total download is a COO range covering every six-digit number from 1, and the caller's
  // limits are ignored. For the other kinds the limits pass through unchanged, so the caller must
  // supply them already formatted.
  if (tipo == TOrviECFTipoDownloadMFD::tdmfdTotal) ini = "000001", fim = "999999";
  const bool ativo = Ativo();
  try {
    CarregaFuncoesDLL();
    ConfiguraDLL(PastaDe(nomeArquivo));
    Desativar();
    sys::DeleteFile(nomeArquivo);
    GravaLog("   xrEfetuarDownloadMFD_ECF_Daruma");
    const int r = dll_->DownloadMFD(t.c_str(), ini.c_str(), fim.c_str(), fs::path(nomeArquivo).filename().string().c_str());
    if (r != 1) ErroExecucao("rEfetuarDownloadMFD_ECF_Daruma", r);
  } catch (...) {
    DescarregaDLL();
    if (ativo && !Ativo()) Ativar();
    throw;
  }
  DescarregaDLL();
  if (ativo && !Ativo()) Ativar();
}

void TOrviECFDaruma::PafMF_GerarCAT52(TDateTime dataInicial, TDateTime dataFinal, const std::string& dirArquivos,
                                      const std::string&) {
  // The report goes out as "NFPTDM", which the library writes as "ATO_NFPTDM_DATA.TXT". The
  // overload called ignores the document kinds given here.
  ArquivoMFD_DLL(dataInicial, dataFinal, dirArquivos, {TOrviECFTipoDocumento::docTodos},
                 TOrviECFFinalizaArqMFD::finNFPTDM);
}

void TOrviECFDaruma::ProgramarBitmapPromocional(int indice, const std::string& pathArquivo,
                                                TOrviAlinhamento alinhamento) {
  // On a printer that is not an MFD the request is ignored without an error. The argument checks
  // that follow come before the library is loaded, so a bad argument never disturbs the port.
  if (!mfd_) return;
  if (indice > 5) throw EOrviECFErro("Posição do Bitmap dever ser um número entre 1 e 5.");
  const std::string path = util::Trim(pathArquivo);
  if (path.empty()) throw EOrviECFErro("Caminho para o arquivo de imagem não foi informado.");
  if (!sys::FileExists(path)) throw EOrviECFErro("Arquivo " + kAspas + path + kAspas + ", não foi encontrado.");
  if (util::UpperCase(fs::path(path).extension().string()) != ".BMP")
    throw EOrviECFErro("Arquivo " + kAspas + path + kAspas + ", deve ser um arquivo do tipo bitmap.");
  // The position goes as two digits: 3 becomes "03".
  const std::string numero = indice < 10 ? "0" + std::to_string(indice) : std::to_string(indice);
  // Only centred has its own code; every other alignment is sent as "001".
  const char* alinha = alinhamento == TOrviAlinhamento::alCentro ? "000" : "001";
  const bool ativo = Ativo();
  try {
    CarregaFuncoesDLL();
    // No file is produced here, so the library's folder is left at the program's folder.
    ConfiguraDLL("");
    Desativar();
    const int r = dll_->CarregarBitmapPromocional(path.c_str(), numero.c_str(), alinha);
    if (r != 1) ErroExecucao("eCarregarBitmapPromocional_ECF_Daruma", r);
  } catch (...) {
    DescarregaDLL();
    if (ativo && !Ativo()) Ativar();
    throw;
  }
  DescarregaDLL();
  if (ativo && !Ativo()) Ativar();
}

void TOrviECFDaruma::IdentificaPAF(const std::string& nomeVersao, const std::string& md5) {
  // The printer comes first, and outside the try: if it refuses, the exception reaches the caller
  // and the library is not touched.
  Executa("IdentificaPAF.MFD", {{"md5", md5}, {"nome", nomeVersao}});
  // The library keeps the application's lines for its own files; its failure does not
  // undo what the printer took.
  try {
    CarregaFuncoesDLL();
    ConfiguraDLL("");
    // Only settings are written, so unlike the other library calls the driver keeps the port
    // throughout.
    for (const auto& [chave, valor] : {std::pair<std::string, std::string>{"ECF\\MensagemApl1", md5},
                                       std::pair<std::string, std::string>{"ECF\\MensagemApl2", nomeVersao}}) {
      const int r = dll_->AlterarValor(chave.c_str(), valor.c_str());
      if (r != 1)
        throw EOrviECFErro("Erro: " + std::to_string(r) + " ao chamar: \r\nregAlterarValor_Daruma( \"" + chave +
                           "\", \"" + valor + "\" )");
    }
  } catch (const std::exception& e) {
    GravaLog("IdentificaPAF: " + std::string(e.what()));
  }
  // Reached after success and after a logged failure alike, so the library does not stay loaded.
  DescarregaDLL();
}

}  // namespace devices::ecf
