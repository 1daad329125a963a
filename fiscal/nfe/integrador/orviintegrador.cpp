/*
 * Sends commands to an integrator process through a pair of folders and picks up its answers.
 * Enviar draws a session number, builds the XML envelope from NomeComponente, NomeMetodo and
 * Parametros, and hands it to EnviaComando, which drops it in the input folder and polls the
 * output folder. The session number is the link between the two: an answer is recognised by the
 * Identificador it carries, not by its file name. Failures are logged and then raised as
 * exceptions. Log lines and backup copies pass through the card data masking, while the answer
 * returned to the caller does not.
 */
#include "orviintegrador.h"

#include <platform/cert/crypto.h>
#include <platform/sys/encoding.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fiscal::nfe {

namespace fs = std::filesystem;
using platform::util::Trim;

namespace {

// Differences between two TDateTime values are in days: 24 * 60 * 60 * 1000 milliseconds each. A
// difference of 0.0001 is thus 8640 ms.
constexpr double kMsPorDia = 86400000.0;

// For text placed inside a double-quoted attribute. Each source character is visited once, so the
// ampersand of an entity just added is not escaped again; text that was already escaped, however,
// is escaped a second time.
std::string Escapar(const std::string& s) {
  std::string r;
  for (char c : s) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

// Takes UTF-8 and stores it as Windows-1252. Binary mode keeps line ends exactly as the caller
// wrote them. Replaces the file unless acrescentar is set.
bool Gravar8Bits(const std::string& arquivo, const std::string& texto, bool acrescentar = false) {
  std::ofstream out(arquivo, std::ios::binary | (acrescentar ? std::ios::app : std::ios::trunc));
  out << platform::sys::Utf8ToCp1252(texto);
  return static_cast<bool>(out);
}

// On failure texto is left untouched, so the caller can simply try again.
bool LerTexto(const std::string& arquivo, std::string& texto) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return false;
  texto = platform::sys::DecodeText(bytes, platform::sys::TextEncoding::Utf8);
  return true;
}

// Folders are stored ready to have a file name appended. A blank one stays empty instead of
// becoming a lone delimiter, which would point to the root.
std::string ComBarra(const std::string& v) {
  const std::string t = Trim(v);
  if (t.empty()) return t;
  return platform::sys::IncludeTrailingPathDelimiter(platform::sys::MapWindowsPath(t));
}

// Replaces what lies between the end of `abre` and the next `fecha` (both
// compared without case) with asterisks, at every occurrence.
void MascararEntre(std::string& texto, const std::string& abre, const std::string& fecha) {
  // The search runs on a lower-case copy but the text is cut from the original, so LowerCase must
  // keep every byte position. For a Bin element holding 1234, ini is 5 and fim is 9: bytes 0 to 4
  // are copied, asterisks replace the four digits, and copying resumes at 9. An empty value gets
  // no asterisks, and an opening with no closing ends the loop with the rest copied as it stands.
  const std::string baixo = platform::util::LowerCase(texto);
  const std::string a = platform::util::LowerCase(abre), f = platform::util::LowerCase(fecha);
  std::string r;
  std::size_t i = 0;
  for (std::size_t p = baixo.find(a); p != std::string::npos; p = baixo.find(a, p + a.size())) {
    const std::size_t ini = p + a.size();
    const std::size_t fim = baixo.find(f, ini);
    if (fim == std::string::npos) break;
    r += texto.substr(i, ini - i) + (fim > ini ? "***" : "");
    i = fim;
  }
  texto = r + texto.substr(i);
}

}  // namespace

// --- clock ---

platform::sys::TDateTime TRelogioIntegrador::Agora() { return platform::sys::Now(); }

void TRelogioIntegrador::Dormir(unsigned milissegundos) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milissegundos));
}

// Each field is masked in two shapes: as an element of that name, and as a Nome and Valor pair
// whose Nome is the field. Works on a copy, so the caller's text keeps its data.
std::string MascararDadosCartao(const std::string& texto) {
  std::string r = texto;
  for (const char* campo : {"Bin", "DonoCartao", "DataExpiracao", "UltimosQuatroDigitos"}) {
    const std::string nome = campo;
    MascararEntre(r, "<" + nome + ">", "</" + nome + ">");
    MascararEntre(r, "<Nome>" + nome + "</Nome><Valor>", "</Valor>");
  }
  return r;
}

// --- answer header ---

void TIntegradorResposta::Clear() {
  Identificador = 0;
  Codigo.clear();
  Valor.clear();
}

// Fills only what it finds and resets nothing, so Clear must run before it or values of an earlier
// answer remain.
void TIntegradorResposta::LerResposta(const std::string& xml) {
  dfe::TLeitor l;
  l.Arquivo = xml;
  if (l.rExtrai(1, "Integrador").empty()) return;
  if (!l.rExtrai(2, "Identificador").empty())
    Identificador = std::atoi(l.rCampo(dfe::tcStr, "valor").ToText().c_str());
  if (!l.rExtrai(2, "IntegradorResposta").empty()) {
    Codigo = l.rCampo(dfe::tcStr, "Codigo").ToText();
    Valor = l.rCampo(dfe::tcStr, "Valor").ToText();
  }
}

// --- envelope ---

void TMetodo::GerarMetodo(int valor, const std::string& componente, const std::string& metodo) {
  // The session number goes in as Identificador, which is what the answer is later matched by.
  gerador_.wGrupo("Integrador");
  gerador_.wGrupo("Identificador");
  gerador_.wCampo(dfe::tcInt, "", "Valor", 1, 99, 1, valor);
  gerador_.wGrupo("/Identificador");
  gerador_.wGrupo("Componente Nome=\"" + Escapar(componente) + "\"");
  gerador_.wGrupo("Metodo Nome=\"" + Escapar(metodo) + "\"");
  if (AdicionarParametros) gerador_.wGrupo("Parametros");
}

void TMetodo::FinalizarMetodo() {
  // AdicionarParametros must still have the value it had in GerarMetodo, or the opening and
  // closing groups would not pair up.
  if (AdicionarParametros) gerador_.wGrupo("/Parametros");
  gerador_.wGrupo("/Metodo");
  gerador_.wGrupo("/Componente");
  gerador_.wGrupo("/Integrador");
}

void TConstrutor::GerarConstructor(const std::string& nome, const std::string& valor) {
  gerador_.wGrupo("Construtor");
  gerador_.wGrupo("Parametros");
  TParametro(gerador_).GerarParametro(nome, valor);
  gerador_.wGrupo("/Parametros");
  gerador_.wGrupo("/Construtor");
}

void TParametro::GerarParametro(const std::string& nome, const dfe::TOrviValor& valor, dfe::TOrviTipoCampo tipo,
                                bool parseTextoXML) {
  gerador_.wGrupo("Parametro");
  gerador_.wCampo(dfe::tcStr, "", "Nome", 1, 99, 1, nome);
  gerador_.wCampo(tipo, "", "Valor", 1, 99, 1, valor, {}, parseTextoXML);
  gerador_.wGrupo("/Parametro");
}

// --- folder protocol ---

TComandoIntegrador::TComandoIntegrador()
    : pastaInput_(ComBarra("C:\\Integrador\\Input\\")), pastaOutput_(ComBarra("C:\\Integrador\\Output\\")) {}

void TComandoIntegrador::SetPastaInput(const std::string& v) { pastaInput_ = ComBarra(v); }
void TComandoIntegrador::SetPastaOutput(const std::string& v) { pastaOutput_ = ComBarra(v); }

// A clock set in Relogio replaces the default one for both time and waiting, so the timeouts below
// can run without real delays. It must stay valid while commands run.
TRelogioIntegrador& TComandoIntegrador::Clock() { return Relogio ? *Relogio : relogioPadrao_; }

void TComandoIntegrador::Clear() {
  Erro.clear();
  Resposta.clear();
  ErroTimeout = false;
  IntegradorResposta.Clear();
}

void TComandoIntegrador::Falhar(const std::string& msg) {
  DoLog("EComandoIntegradorException: " + msg);
  throw EComandoIntegradorException(msg);
}

// Best effort: errors in creating the folder or writing the copy are ignored, so a failed backup
// does not stop the command. Copies go to one folder per day and always end in .xml.
void TComandoIntegrador::Backup(const std::string& nome, const std::string& conteudo) {
  if (PastaBackup.empty()) return;
  const std::string pasta = ComBarra(PastaBackup) + platform::sys::FormatDateTime("yyyymmdd", Clock().Agora()) + "/";
  std::error_code ec;
  fs::create_directories(pasta, ec);
  Gravar8Bits(pasta + platform::sys::ChangeFileExt(nome, ".xml"), MascararDadosCartao(conteudo));
}

// Writes under .tmp and renames afterwards, so that the .xml name appears only once the content is
// complete and a reader watching for .xml does not pick up half a command. Returns the final name,
// which the caller needs to remove the file later.
std::string TComandoIntegrador::CriarArquivo(const std::string& base, const std::string& comando) {
  const std::string tmp = base + ".tmp", xml = base + ".xml";
  DoLog("Criando arquivo: " + tmp);
  Gravar8Bits(tmp, comando);
  if (!fs::exists(tmp)) Falhar("Erro ao criar o arquivo: " + tmp);
  Backup(platform::sys::ExtractFileName(tmp), comando);
  DoLog("Renomeando arquivo: " + tmp + " para: " + xml);
  std::error_code ec;
  fs::rename(tmp, xml, ec);
  if (ec) Falhar("Erro ao renomear o arquivo: " + tmp + " para: " + xml);
  return xml;
}

// Makes a single pass over the output folder and returns empty when no answer is there; the
// repeated waiting is done by EnviaComando. Files of other sessions are left in place.
std::string TComandoIntegrador::AguardaArqResposta(int numeroSessao) {
  DoLog(platform::sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", Clock().Agora()) +
        " - AguardaArqResposta, sessao: " + std::to_string(numeroSessao));
  std::vector<std::string> arquivos;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(pastaOutput_, ec))
    if (e.is_regular_file() && platform::util::LowerCase(e.path().extension().string()) == ".xml")
      arquivos.push_back(e.path().string());
  std::sort(arquivos.begin(), arquivos.end());
  // The pause falls between listing and reading, which gives a file just created a moment to be
  // finished.
  Clock().Dormir(50);
  const std::string sessao = std::to_string(numeroSessao);
  for (const std::string& a : arquivos) {
    std::string texto;
    // Up to six reads with five pauses of 500 ms, for a file that cannot be opened yet. If all
    // fail, texto stays empty, no Identificador is found and the file is left for the next pass.
    for (int tentativa = 0; !LerTexto(a, texto) && tentativa < 5; ++tentativa) Clock().Dormir(500);
    dfe::TLeitor l;
    l.Arquivo = texto;
    if (l.rExtrai(1, "Identificador").empty()) continue;
    if (Trim(l.rCampo(dfe::tcStr, "Valor").ToText()) != sessao) continue;
    // The answer is consumed: it is removed so that it is not taken again by a later pass.
    fs::remove(a, ec);
    return Trim(texto);
  }
  return {};
}

std::string TComandoIntegrador::EnviaComando(int numeroSessao, const std::string& nome, int timeOutComando,
                                             const std::string& comando) {
  Clear();
  const std::string base = pastaInput_ + platform::util::LowerCase(nome) + "-" + std::to_string(numeroSessao);
  std::string atual = CriarArquivo(base, comando);

  TRelogioIntegrador& relogio = Clock();
  const platform::sys::TDateTime inicio = relogio.Agora();
  auto decorrido = [&] { return (relogio.Agora() - inicio) * kMsPorDia; };
  // In seconds. A timeout below 1 means the Timeout field, and 25 is the least that applies: 10
  // gives a deadline of 25000 ms, 40 gives 40000 ms.
  int espera = timeOutComando < 1 ? Timeout : timeOutComando;
  if (espera <= 25) espera = 25;
  const double prazo = espera * 1000.0;
  double reenvio = 5000;

  std::string resposta = AguardaArqResposta(numeroSessao);
  while (resposta.empty() && decorrido() < prazo) {
    relogio.Dormir(100);
    resposta = AguardaArqResposta(numeroSessao);
    // Every five seconds or so, checks whether the command is still lying in the input folder. If
    // it is, nobody has taken it, and it is replaced by a new file with the time in its name; the
    // session number inside is the same, so the answer still matches. If it is gone, nothing is
    // sent again. A check at 5100 ms sets the next one for after 10100 ms.
    if (decorrido() > reenvio) {
      reenvio = decorrido() + 5000;
      std::error_code ec;
      if (fs::exists(atual, ec)) {
        DoLog("Apagando arquivo não processado: " + atual);
        fs::remove(atual, ec);
        atual = CriarArquivo(base + "-" + platform::sys::FormatDateTime("hhnnss", relogio.Agora()), comando);
      }
    }
  }
  std::error_code ec;
  // Done before the timeout is raised, so that a command given up on is not left to be carried out
  // later.
  if (fs::exists(atual, ec)) {
    DoLog("Apagando arquivo: " + atual);
    fs::remove(atual, ec);
  }
  if (resposta.empty()) {
    ErroTimeout = true;
    Falhar("Sem Resposta do Integrador");
  }

  Backup(nome + "-resposta-" + std::to_string(numeroSessao) + ".xml", resposta);
  DoLog("RespostaIntegrador: " + resposta);
  Resposta = resposta;
  IntegradorResposta.LerResposta(resposta);
  // With this code the whole answer is returned as it came, and Erro stays empty.
  if (IntegradorResposta.Codigo == "EE") return resposta;

  dfe::TLeitor l;
  l.Arquivo = resposta;
  l.Grupo = resposta;
  std::string resultado;
  if (!l.rExtrai(1, "retorno").empty()) {
    // Grupo is set to the whole answer again because rCampo has to find the retorno tag itself,
    // not a field inside it.
    l.Grupo = resposta;
    resultado = l.rCampo(dfe::tcStr, "retorno").ToText();
  } else if (!l.rExtrai(1, "Resposta").empty()) {
    l.Grupo = resposta;
    resultado = l.rCampo(dfe::tcStr, "Resposta").ToText();
  }
  Erro = l.rExtrai(1, "Erro");
  // The whole answer stands in only when there is neither a result nor an error. With an error and
  // no result the return is empty, which makes Enviar raise with the text in Erro.
  if (resultado.empty() && Erro.empty()) resultado = resposta;
  return resultado;
}

// --- component ---

TOrviIntegrador::TOrviIntegrador() {
  // Sends the folder protocol's log lines through this object's DoLog, so they get the same
  // masking and handler. The function holds this, so the object must stay where it is while
  // comando_ can log.
  comando_.Log = [this](const std::string& s) { DoLog(s); };
}

TOrviIntegrador::~TOrviIntegrador() = default;

void TOrviIntegrador::Falhar(const std::string& msg) {
  DoLog("EIntegradorException: " + msg);
  throw EIntegradorException(msg);
}

void TOrviIntegrador::DoLog(const std::string& s) {
  // Masked before the handler is called, so the handler and the file get the same line. A handler
  // that sets tratado keeps the line out of the file.
  const std::string linha = MascararDadosCartao(s);
  bool tratado = false;
  if (OnGravarLog) OnGravarLog(linha, tratado);
  if (tratado || ArqLOG.empty()) return;
  Gravar8Bits(ArqLOG,
              platform::sys::FormatDateTime("dd/mm/yy hh:nn:ss:zzz", comando_.Clock().Agora()) + " - " + linha + "\r\n",
              true);
}

int TOrviIntegrador::GerarNumeroSessao() {
  const std::string b = platform::cert::randomBytes(4);
  std::uint32_t v = 0;
  // Joins the four random bytes, first one highest, and reduces them to at most 999998: a value of
  // 1000000 gives 1. The OnGetNumeroSessao handler may put its own number in place, and zero or a
  // negative one from it is dropped for the random one.
  for (unsigned char c : b) v = (v << 8) | c;
  const int aleatorio = static_cast<int>(v % 999999u);
  int n = aleatorio;
  if (OnGetNumeroSessao) OnGetNumeroSessao(n);
  if (n <= 0) n = aleatorio;
  numeroSessao_ = n;
  return n;
}

void TOrviIntegrador::Clear() {
  numeroSessao_ = 0;
  TIntegradorDFe::Clear();
}

std::string TOrviIntegrador::Enviar(bool adicionarNumeroSessao) {
  Respostas.clear();
  comando_.Clear();
  const int n = GerarNumeroSessao();
  const std::string sessao = std::to_string(n);
  if (adicionarNumeroSessao) Parametros.insert(Parametros.begin(), "numeroSessao=" + sessao);
  if (NomeMetodo.empty()) Falhar("NomeMetodo não definido");

  dfe::TGerador g;
  TMetodo metodo(g);
  metodo.GerarMetodo(n, NomeComponente, NomeMetodo);
  for (const std::string& linha : Parametros) {
    // Splits at the first equals sign only, so a=b=c gives the name a and the value b=c. A line
    // without one is all name, with an empty value.
    const std::size_t igual = linha.find('=');
    const std::string nome = linha.substr(0, igual);
    const std::string valor = igual == std::string::npos ? std::string() : linha.substr(igual + 1);
    // XML text handling is switched off for a value that brings a CDATA section, whose markup has
    // to reach the envelope unchanged.
    TParametro(g).GerarParametro(nome, valor, dfe::tcStr, valor.find("<![CDATA[") == std::string::npos);
  }
  metodo.FinalizarMetodo();
  const std::string envelope = g.ArquivoFormatoXML;

  const std::string comando =
      NomeMetodo + "-" + platform::sys::FormatDateTime("yyyymmddhhnnss", comando_.Clock().Agora());
  DoLog("Sessão: " + sessao + ", Dados: " + envelope);
  // The 0 selects the command's own Timeout.
  std::string r = comando_.EnviaComando(n, comando, 0, envelope);
  DoLog("Sessão: " + sessao + ", Resposta: " + r);
  if (r.empty()) Falhar(comando_.Erro.empty() ? "Sem resposta do Integrador" : comando_.Erro);
  if (r.rfind("\\\"", 0) == 0) r.erase(0, 2);
  std::size_t i = 0;
  // Cuts the answer at each bar and keeps empty pieces, so positions stay fixed: 10|ok| gives 10,
  // ok and an empty last entry. An answer without a bar becomes a single entry.
  for (std::size_t p = r.find('|'); ; p = r.find('|', i)) {
    Respostas.push_back(r.substr(i, p == std::string::npos ? std::string::npos : p - i));
    if (p == std::string::npos) break;
    i = p + 1;
  }
  return r;
}

std::string TOrviIntegrador::ConsultarNumeroSessaoIntegrador(int numeroSessao) {
  DoLog("ConsultarNumeroSessaoIntegrador( " + std::to_string(numeroSessao) + " )");
  // Must come before the assignments, since it also runs the base class's Clear.
  Clear();
  NomeComponente = "ConsultaNumeroSessao";
  NomeMetodo = "numeroSessao";
  Parametros.push_back("numeroSessao=" + std::to_string(numeroSessao));
  // False because the parameter is the session being asked about; the query itself still travels
  // under a new number of its own.
  return Enviar(false);
}

}  // namespace fiscal::nfe
