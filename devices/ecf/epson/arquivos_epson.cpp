// The memory files of Epson printers, made by InterfaceEpson.dll: the port is lent to the
// library for the call, the result file is checked and copied.
#include <platform/sys/datetime.h>

#include <filesystem>

#include "devices/ecf/epson/biblioteca_epson.h"

namespace devices::ecf {

namespace fs = std::filesystem;

namespace {

std::string Pasta(const std::string& arquivo) {
  const std::size_t p = arquivo.find_last_of("/\\");
  return p == std::string::npos ? std::string() : arquivo.substr(0, p + 1);
}

std::string Zeros(int n, int largura) {
  std::string s = std::to_string(n < 0 ? 0 : n);
  return s.size() < static_cast<std::size_t>(largura)
             ? std::string(static_cast<std::size_t>(largura) - s.size(), '0') + s
             : s;
}

std::string Data(TDateTime d) { return platform::sys::FormatDateTime("ddmmyyyy", d); }

void ApagaPrefixo(const std::string& prefixo) {
  const fs::path base(prefixo);
  const fs::path pasta = base.has_parent_path() ? base.parent_path() : fs::path(".");
  const std::string nome = base.filename().string();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(pasta, ec)) {
    const std::string n = e.path().filename().string();
    if (n.size() == nome.size() + 8 && n.starts_with(nome) && n[nome.size()] == '_' && n.ends_with(".txt")) {
      std::error_code erro;
      if (!fs::remove(e.path(), erro) || erro) throw EOrviECFErro("Erro ao apagar: " + e.path().string());
    }
  }
}

}  // namespace

int TipoDocumentosEpsonDLL(const TOrviECFTipoDocumentoSet& documentos) {
  using D = TOrviECFTipoDocumento;
  if (documentos.empty() || (documentos.size() == 1 && documentos.count(D::docTodos))) return 65535;
  static const std::pair<D, int> kValores[] = {
      {D::docCF, 1},  {D::docRZ, 2},   {D::docLMF, 4},  {D::docLX, 8},
      {D::docRG, 16}, {D::docCCD, 32}, {D::docCNF, 64}, {D::docCNFCancelamento, 128}};
  int r = 0;
  for (const auto& [d, v] : kValores)
    if (documentos.count(d)) r += v;
  return r;
}

std::string DobraBarras(const std::string& nome) {
  if (nome.find("\\\\") != std::string::npos) return nome;
  std::string r;
  for (char c : nome) {
    r += c;
    if (c == '\\') r += '\\';
  }
  return r;
}

template <class F>
void TOrviECFEpson::ComPortaDLL(F&& chamada) {
  const bool ativo = Ativo();
  AbrePortaDLL();
  try {
    chamada();
  } catch (...) {
    FechaPortaDLL(ativo);
    throw;
  }
  FechaPortaDLL(ativo);
}

void TOrviECFEpson::ObterDadosDLL(const std::string& inicio, const std::string& fim, int faixa, int mascara, int tipo,
                                  int geracao, const std::string& nomeArquivo, const char* sufixo, bool aspas) {
  CarregaFuncoesEpsonDLL();
  const std::string prefixo = Pasta(nomeArquivo) + "Orvi";
  ApagaPrefixo(prefixo);
  ComPortaDLL([&] {
    GravaLog("   xEPSON_Obter_Dados_MF_MFD");
    const int ret =
        dll_->ObterDados(inicio.c_str(), fim.c_str(), faixa, mascara, tipo, geracao, DobraBarras(prefixo).c_str());
    if (ret != 0) throw EOrviECFErro("Erro ao executar EPSON_Obter_Dados_MF_MFD.\r\nCod.: " + std::to_string(ret));
  });
  const std::string resultado = prefixo + sufixo;
  if (!fs::exists(resultado))
    throw EOrviECFErro("Erro na execução de EPSON_Obter_Dados_MF_MFD.\r\nArquivo: " +
                       (aspas ? "\"" + resultado + "\"" : resultado) + " não gerado");
  std::error_code ec;
  fs::copy_file(resultado, nomeArquivo, fs::copy_options::overwrite_existing, ec);
  if (ec) throw EOrviECFErro("Erro ao copiar: \r\n" + resultado + "\r\npara\r\n" + nomeArquivo);
}

// departs (all memory files): they come from InterfaceEpson.dll's calls with the port lent to the
// library and taken back, not from commands on the line.
void TOrviECFEpson::EspelhoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                   const TOrviECFTipoDocumentoSet& documentos) {
  ObterDadosDLL(Data(dataInicial), Data(dataFinal), 0, TipoDocumentosEpsonDLL(documentos), 0, 0, nomeArquivo,
                "_ESP.txt", false);
}

void TOrviECFEpson::EspelhoMFD_DLL(int cooInicial, int cooFinal, const std::string& nomeArquivo,
                                   const TOrviECFTipoDocumentoSet& documentos) {
  ObterDadosDLL(Zeros(cooInicial, 6), Zeros(cooFinal, 6), 2, TipoDocumentosEpsonDLL(documentos), 0, 0, nomeArquivo,
                "_ESP.txt", true);
}

namespace {
std::pair<int, int> TipoArquivo(TOrviECFFinalizaArqMFD f) {
  using F = TOrviECFFinalizaArqMFD;
  switch (f) {
    case F::finMF:
      return {1, 0};
    case F::finMFD:
    case F::finNFP:
      return {2, 0};
    case F::finNFPTDM:
      return {11, 0};
    case F::finSintegra:
      return {3, 127};
    case F::finSPED:
      return {3, 256};
    default:
      return {3, 0};
  }
}
}  // namespace

// departs: the COTEPE file is written by the library's EPSON_Obter_Dados_MF_MFD by dates, the port lent to it.
void TOrviECFEpson::ArquivoMFD_DLL(TDateTime dataInicial, TDateTime dataFinal, const std::string& nomeArquivo,
                                   const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD finalidade) {
  const auto [tipo, geracao] = TipoArquivo(finalidade);
  ObterDadosDLL(Data(dataInicial), Data(dataFinal), 0, 0, tipo, geracao, nomeArquivo, "_CTP.txt", false);
}

// departs: the same library call by CRZ counters (four digits); a range of COOs the library cannot give.
void TOrviECFEpson::ArquivoMFD_DLL(int contInicial, int contFinal, const std::string& nomeArquivo,
                                   const TOrviECFTipoDocumentoSet&, TOrviECFFinalizaArqMFD finalidade,
                                   TOrviECFTipoContador tipoContador) {
  if (tipoContador == TOrviECFTipoContador::tpcCOO)
    throw EOrviECFErro("Função não suportada pelo modelo de ECF utilizado");
  const auto [tipo, geracao] = TipoArquivo(finalidade);
  ObterDadosDLL(Zeros(contInicial, 4), Zeros(contFinal, 4), 1, 0, tipo, geracao, nomeArquivo, "_CTP.txt", true);
}

void TOrviECFEpson::BinarioDLL(const std::string& nomeArquivo, const char* funcao, const char* memoria,
                               const std::function<int()>& chamada) {
  CarregaFuncoesEpsonDLL();
  std::error_code ec;
  if (fs::exists(nomeArquivo)) fs::remove(nomeArquivo, ec);
  ComPortaDLL([&] {
    GravaLog(std::string("   x") + funcao);
    const int ret = chamada();
    if (ret != 0) throw EOrviECFErro(std::string("Erro ao executar ") + funcao + ".\r\nCod.: " + std::to_string(ret));
  });
  if (!fs::exists(nomeArquivo))
    throw EOrviECFErro(std::string("Erro na execução de ") + memoria + ".\r\nArquivo: \"" + nomeArquivo +
                       "\" não gerado");
}

// departs: the binary image is written by the library's EPSON_Obter_Arquivo_Binario_MF, the port lent to it.
void TOrviECFEpson::ArquivoMF_Binario_DLL(const std::string& nomeArquivo) {
  BinarioDLL(nomeArquivo, "EPSON_Obter_Arquivo_Binario_MF", "EPSON_Obter_Arquivo_Binario_MF",
             [&] { return dll_->BinarioMF(DobraBarras(nomeArquivo).c_str()); });
}

// departs: the whole MFD or a range (with the MF beside it) from the library's binary calls, the port lent to it.
void TOrviECFEpson::ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD tipo, const std::string& nomeArquivo,
                                           const std::string& stringInicial, const std::string& stringFinal) {
  if (tipo == TOrviECFTipoDownloadMFD::tdmfdTotal) {
    BinarioDLL(nomeArquivo, "EPSON_Obter_Arquivo_Binario_MFD", "EPSON_Obter_Arquivo_Binario_MFD",
               [&] { return dll_->BinarioMFD(DobraBarras(nomeArquivo).c_str()); });
    return;
  }
  const int faixa = tipo == TOrviECFTipoDownloadMFD::tdmfdData ? 0 : 2;
  const std::string mf = DobraBarras(Pasta(nomeArquivo) + "MF.bin"), mfd = DobraBarras(nomeArquivo);
  BinarioDLL(nomeArquivo, "EPSON_Obter_Arquivos_Binarios", "EPSON_Obter_Arquivo_Binario_MFD", [&] {
    return dll_->Binarios(stringInicial.c_str(), stringFinal.c_str(), faixa, mf.c_str(), mfd.c_str());
  });
}

}  // namespace devices::ecf
