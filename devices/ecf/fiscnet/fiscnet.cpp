/*
 * Builds the text frames sent to the printer, checks the frames that come back and turns them into
 * values, errors and a printer state. PreparaComando fills the shared command object with a new
 * counter, the name and the parameters; EnviaComando is then called with empty text, which means
 * that this prepared object is what goes out. EnviaComando_ECF transmits the frame and loads the
 * shared answer object, while VerificaFimLeitura judges whether the bytes received answer the
 * current counter. The register readers take their field from the answer object straight after
 * Executa, because the next command overwrites it. Ativar opens the port, forgets what was learnt
 * about the previous printer and reads the model that sets the column width.
 */
#include "fiscnet.h"
#include "devices/ecf/util/pausa.h"

#include <platform/device/device.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/format_settings.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace dev = platform::device;
namespace sys = platform::sys;

namespace {

// AjustaLinhas for text in the printer's code page: the lines are cut by bytes, as the
// text-mode wrapping would read accented bytes as parts of characters and rewrite them.
std::string AjustaLinhasBytes(std::string t, int colunas) {
  for (std::size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, "\n");
  // A width of zero or less becomes 1, since a piece of 0 bytes would never shorten the line and
  // the inner loop would not end.
  const std::size_t n = colunas > 0 ? static_cast<std::size_t>(colunas) : 1;
  std::string out;
  std::size_t i = 0;
  while (true) {
    const std::size_t f = t.find('\n', i);
    std::string resto = t.substr(i, f == std::string::npos ? std::string::npos : f - i);
    // The body runs once even for an empty line, so blank lines of the text survive as a bare line
    // feed.
    do {
      std::size_t usados = std::min(n, resto.size());
      const std::string_view pedaco(resto.data(), usados);
      // A short tag stays whole, as in AjustaLinhas.
      if (pedaco.ends_with("<") || pedaco.ends_with("</")) usados = std::min(n + 2, resto.size());
      // The line feed is added to each piece: with 40 columns a line of 90 bytes becomes pieces of
      // 40, 40 and 10.
      out += resto.substr(0, usados) + "\n";
      resto.erase(0, usados);
    } while (!resto.empty());
    if (f == std::string::npos) break;
    i = f + 1;
  }
  return out.empty() ? "\n" : out;
}

std::string Apara(const std::string& s) {
  const char* b = " \t\r\n";
  std::size_t i = s.find_first_not_of(b), f = s.find_last_not_of(b);
  // Text made only of blanks has no first character to keep and gives an empty string.
  return i == std::string::npos ? std::string() : s.substr(i, f - i + 1);
}
std::string AparaDireita(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}
// Only A to Z change; accented bytes of the printer's code page pass as they are.
std::string Minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
void Troca(std::string& s, const std::string& de, const std::string& para) {
  // The search resumes after the inserted text, so a replacement that contains the text sought,
  // such as one backslash becoming two, does not loop for ever.
  for (std::size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
}
// Accepts an optional sign and digits only, blanks around them aside. On failure v keeps its old
// value, so callers set their own default.
bool Inteiro(const std::string& s, int& v) {
  const std::string t = Apara(s);
  if (t.empty()) return false;
  std::size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (i == t.size()) return false;
  long long n = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    n = n * 10 + (t[i] - '0');
    // Checked at each digit, so n cannot overflow however long the text is. The limit applies
    // before the sign, which leaves -2147483647 as the lowest value accepted.
    if (n > 2147483647LL) return false;
  }
  v = static_cast<int>(t[0] == '-' ? -n : n);
  return true;
}
int Hex(char c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}
std::string DecodificaEscapes(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // An escape needs all four characters, a backslash, an x and two hex digits: \x41 becomes the
    // byte 65, "A". An incomplete one is copied as it stands.
    if (s[i] == '\\' && i + 3 < s.size() + 0 && s[i + 1] == 'x' && Hex(s[i + 2]) >= 0 && Hex(s[i + 3]) >= 0) {
      out += static_cast<char>(Hex(s[i + 2]) * 16 + Hex(s[i + 3]));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}
// From the opening brace up to the last character before the length's ";".
std::size_t TamanhoAntesDoFim(const std::string& quadro) {
  const std::size_t p = quadro.rfind(';');
  // Must count exactly as Comando does, trailing blanks left out, because VerificaFimLeitura
  // compares this with the length the printer declares. Without a ";" the result is 0.
  return p == std::string::npos ? 0 : AparaDireita(quadro.substr(0, p)).size();
}

}  // namespace

// ---- command object

void TOrviECFFiscNETComando::SetNomeComando(const std::string& nome) {
  // The counter runs from 1 to 250 and then returns to 1. Each command gets a new one, by which
  // VerificaFimLeitura tells its answer from a late answer to an earlier command.
  fsCont_ = fsCont_ >= 250 ? 1 : static_cast<unsigned char>(fsCont_ + 1);
  fsNomeComando_ = Apara(nome);
  // Time-out and parameters start afresh here, so the name has to be set before either of them.
  TimeOut = 0;
  fsParams_.clear();
}

void TOrviECFFiscNETComando::AddParamString(const std::string& nome, const std::string& valor) {
  // An empty value leaves the parameter out of the command altogether instead of sending empty
  // quotes.
  if (valor.empty()) return;
  std::string v = valor;
  // Backslashes are doubled before quotes are escaped; in the other order the backslash put before
  // a quote would itself be doubled.
  Troca(v, "\\", "\\\\");
  Troca(v, "\"", "\\\"");
  Troca(v, "\\\\x", "\\x");  // an escape the caller wrote stays one
  std::string out;
  for (unsigned char c : v) {
    // Control bytes and bytes above 0x7F travel as hex escapes: a line feed goes as \x0A. This
    // also keeps line breaks inside the frame from being sent raw.
    if (c < 0x20 || c > 0x7F) {
      char h[5];
      std::snprintf(h, sizeof h, "\\x%02X", c);
      out += h;
    } else {
      out += static_cast<char>(c);
    }
  }
  // Trailing blanks of the value go (a unit "U " is sent as "U"); an escaped control byte stays.
  while (!out.empty() && out.back() == ' ') out.pop_back();
  fsParams_.push_back(nome + "=\"" + out + "\"");
}

void TOrviECFFiscNETComando::AddParamDouble(const std::string& nome, double valor) {
  // At most four decimals are sent, with a comma and no idle zeros: 12.5 is printed as 12.5000,
  // cut to 12.5 and sent as 12,5, while 100 stops at the point and goes as 100.
  const double r = std::round(valor * 10000.0) / 10000.0;
  char b[64];
  std::snprintf(b, sizeof b, "%.4f", r);
  std::string s(b);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative such as -0.00001 rounds to minus zero, which would otherwise be sent with its
  // sign.
  if (s == "-0") s = "0";
  Troca(s, ".", ",");
  fsParams_.push_back(nome + "=" + s);
}

void TOrviECFFiscNETComando::AddParamInteger(const std::string& nome, long long valor) {
  fsParams_.push_back(nome + "=" + std::to_string(valor));
}

void TOrviECFFiscNETComando::AddParamBool(const std::string& nome, bool valor) {
  fsParams_.push_back(nome + "=" + (valor ? "t" : "f"));
}

void TOrviECFFiscNETComando::AddParamDateTime(const std::string& nome, char tipo, TDateTime valor) {
  const sys::FormatSettings& fs = sys::DefaultFormatSettings();
  // H and T send the time and any other kind the date. The separators come from the default format
  // settings, and the value goes between "#" marks.
  std::string mascara = tipo == 'H' || tipo == 'T' ? "hh:nn:ss" : "dd/mm/yyyy";
  Troca(mascara, ":", std::string(1, fs.TimeSeparator));
  Troca(mascara, "/", std::string(1, fs.DateSeparator));
  fsParams_.push_back(nome + "=#" + sys::FormatDateTime(mascara, valor) + "#");
}

std::string TOrviECFFiscNETComando::Comando() const {
  std::string p;
  for (const std::string& s : fsParams_) {
    if (!p.empty()) p += ' ';
    p += Apara(s);
  }
  // The length counts from the opening brace to the last non-blank before the final ";". For
  // counter 7, {7;LeInteiro;NomeInteiro="EstadoFiscal" has 39 bytes, so the frame ends in ;39}.
  // Without parameters the ";" after the name still counts: {7;LeImpressao;;15}.
  const std::string corpo = AparaDireita("{" + std::to_string(fsCont_) + ";" + fsNomeComando_ + ";" + p);
  return "{" + std::to_string(fsCont_) + ";" + fsNomeComando_ + ";" + p + ";" + std::to_string(corpo.size()) + "}";
}

// ---- answer object

void TOrviECFFiscNETResposta::SetResposta(const std::string& resposta) {
  fsParams_.clear();
  // Everything is cleared first, so an empty text serves to reset the object, and a parse that
  // throws leaves no fields of the previous answer behind.
  fsCont_ = fsCodRetorno_ = fsTamanho_ = 0;
  fsResposta_ = resposta;
  if (resposta.empty()) return;
  // The first and last characters are dropped as the braces without being looked at;
  // VerificaFimLeitura is what checks for them.
  std::string buf = resposta.size() >= 2 ? resposta.substr(1, resposta.size() - 2) : std::string();
  std::size_t p = buf.rfind(';');
  if (p != std::string::npos) {
    // An unreadable length becomes 0, which VerificaFimLeitura takes as "no length to compare".
    if (!Inteiro(buf.substr(p + 1), fsTamanho_)) fsTamanho_ = 0;
    buf.erase(p);
  } else {
    if (!Inteiro(buf, fsTamanho_)) fsTamanho_ = 0;
    // Without any ";" nothing is left for the counter, so the next check throws.
    buf.clear();
  }
  p = buf.find(';');
  if (!Inteiro(buf.substr(0, p), fsCont_)) throw EOrviECFErro("Num.Identificação inválido");
  buf = p == std::string::npos ? std::string() : buf.substr(p + 1);
  p = buf.find(';');
  if (!Inteiro(buf.substr(0, p), fsCodRetorno_)) throw EOrviECFErro("Cod.Retorno inválido");
  buf = Apara(p == std::string::npos ? std::string() : buf.substr(p + 1));
  if (buf.empty()) return;
  // An escaped quote is turned into its hex form so that the search for the closing quote does not
  // stop at it; DecodificaEscapes gives the quote back afterwards.
  Troca(buf, "\\\"", "\\x22");
  // One name=value pair is taken off the front per turn. Text left without an "=" is ignored.
  while (buf.find('=') != std::string::npos) {
    const std::size_t igual = buf.find('=');
    const char d = igual + 1 < buf.size() ? buf[igual + 1] : '\0';
    std::size_t fim;
    bool delimitado = false;
    // A value opened by a quote or "#" runs to the same mark and may hold blanks; a bare value
    // ends at the first blank. If the closing mark is absent, the whole rest becomes the value.
    if (d == '"' || d == '#') {
      const std::size_t primeiro = buf.find(d);
      fim = primeiro == std::string::npos ? std::string::npos : buf.find(d, primeiro + 1);
      if (fim != std::string::npos) ++fim;  // the closing delimiter belongs to the value
      delimitado = true;
    } else {
      fim = buf.find(' ');
    }
    std::string entrada = Apara(buf.substr(0, fim));
    buf = fim == std::string::npos ? std::string() : Apara(buf.substr(fim));
    if (delimitado) {
      const std::size_t e = entrada.find('=');
      std::string nome = entrada.substr(0, e), valor = entrada.substr(e + 1);
      if (!valor.empty() && valor.front() == d) valor.erase(0, 1);
      if (!valor.empty() && valor.back() == d) valor.pop_back();
      entrada = nome + "=" + DecodificaEscapes(valor);
    }
    fsParams_.push_back(entrada);
  }
}

// Names match whatever the case of A to Z, and the first match wins. A field that is absent and
// one that is empty both give an empty string.
std::string TOrviECFFiscNETResposta::Valor(const std::string& nome) const {
  const std::string n = Minusculas(nome);
  for (const std::string& l : fsParams_) {
    const std::size_t e = l.find('=');
    if (e != std::string::npos && Minusculas(l.substr(0, e)) == n) return l.substr(e + 1);
  }
  return "";
}

// ---- driver

TOrviECFFiscNET::TOrviECFFiscNET(dev::TOrviDevice* device) : TOrviECFProtocoloClass(device, ProtocoloFiscNET()) {}

// Takes a command written as text: the name up to the first ";", then one parameter per line. The
// lines go into the frame without the escaping that AddParamString does.
void TOrviECFFiscNET::DecompoeComando(const std::string& cmd) {
  const std::size_t p = cmd.find(';');
  fsFiscNETComando_.SetNomeComando(cmd.substr(0, p));
  if (p == std::string::npos) return;
  std::string resto = cmd.substr(p + 1);
  std::size_t i = 0;
  while (i <= resto.size()) {
    std::size_t f = resto.find_first_of("\r\n", i);
    std::string linha = resto.substr(i, f == std::string::npos ? std::string::npos : f - i);
    // CR and LF each end a line, so a CRLF pair yields an empty line between them, which is
    // dropped here.
    if (!linha.empty()) fsFiscNETComando_.Params().push_back(linha);
    if (f == std::string::npos) break;
    i = f + 1;
  }
}

std::string TOrviECFFiscNET::EnviaComando_ECF(const std::string& cmd) {
  if (!cmd.empty()) DecompoeComando(cmd);
  const std::string quadro = fsFiscNETComando_.Comando();
  ComandoEnviado.clear();
  RespostaComando.clear();
  fsFiscNETResposta_.SetResposta("");
  const int antes = TimeOut();
  // The destructor puts the port's time-out back on every way out, the throws below included.
  struct Restaura {
    TOrviECFFiscNET* d;
    int t;
    ~Restaura() { d->SetTimeOut(t); }
  } restaura{this, antes};
  // A command's own time-out can only lengthen the wait; a shorter one, or 0, leaves the driver's
  // value in force.
  if (fsFiscNETComando_.TimeOut > antes) SetTimeOut(fsFiscNETComando_.TimeOut);
  dev::TOrviDevice* d = Device();
  d->SetDeadLockTimeOut(2000);
  d->Limpar();
  while (ComandoEnviado.empty()) {
    d->Limpar();
    if (TransmiteComando(quadro)) ComandoEnviado = quadro;
  }
  descartou_ = false;
  // Dates count in days, hence the division by 86400: 30 seconds are about 0.00035 of a day. This
  // is the latest moment VerificaFimLeitura allows once it has dropped an answer.
  limiteLeitura_ = sys::Now() + TimeOut() / 86400.0;
  LeResposta();
  const TOrviECFStatus& st = Protocolo().Status;
  std::string erro;
  try {
    fsFiscNETResposta_.SetResposta(RespostaComando);
    // The printer names its errors itself: the table keeps only the codes handled apart.
    if (fsFiscNETResposta_.CodRetorno() > 0)
      erro = TextoErroDesconhecido(st.ErroDesconhecido, fsFiscNETResposta_.CodRetorno(), ModeloStr()) +
             fsFiscNETResposta_.Valor("NomeErro") + "\n" + fsFiscNETResposta_.Valor("Circunstancia");
  } catch (const std::exception& e) {
    // An answer that cannot be parsed becomes an ordinary error text, so it leaves through the
    // same throw as a refusal by the printer.
    erro = std::string("Resposta do ECF inválida\r\n") + e.what();
  }
  if (erro.empty()) {
    if (IntervaloAposComando > 0) Pausa(IntervaloAposComando);
    return "";
  }
  const TOrviECFCodigoErro* codigo = st.Erro(fsFiscNETResposta_.CodRetorno());
  // The end of paper is handed to its own handler, and when that returns the command counts as
  // sent, with no exception.
  if (codigo && codigo->Classe == TOrviECFClasseErro::FimDePapel) {
    DoOnErrorSemPapel();
    return "";
  }
  // Callers such as VendeItem, CancelaCupom and EstornaCCD search this message for error names and
  // codes to choose their retries, so a change to its wording changes what they do.
  throw EOrviECFSemResposta(TextoErroDesconhecido(st.PrefixoErro, "", ModeloStr()) + erro);
}

bool TOrviECFFiscNET::VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) {
  // After a discard the deadline is held at limiteLeitura_, so a run of stale answers cannot
  // stretch the wait.
  if (descartou_ && tempoLimite > limiteLeitura_) tempoLimite = limiteLeitura_;
  if (retorno.empty() || retorno.back() != '}') return false;
  int pontos = 0;
  for (char c : retorno) pontos += c == ';';
  // A whole answer has at least three ";": after the counter, after the return code and before the
  // length.
  if (pontos <= 2) return false;
  // An answer left over from an earlier command (another counter) or one that came in
  // broken (its length does not match) is dropped and the reading goes on, until the
  // framework's time-out. Answers that came together are told apart by their lengths
  // (a "{" may stand inside a value).
  const std::size_t inicio = retorno.find('{');
  if (inicio == std::string::npos) return false;
  // Bytes before the first brace are noise, and would spoil both the parse and the length
  // comparison.
  if (inicio > 0) retorno.erase(0, inicio);
  // Tries each "}" except the last one as the end of a first answer. A brace inside a value fails
  // the length test and the search moves on to the next.
  for (std::size_t e = retorno.find('}'); e != std::string::npos && e + 1 < retorno.size();
       e = retorno.find('}', e + 1)) {
    const std::string primeiro = retorno.substr(0, e + 1);
    const std::size_t p = primeiro.rfind(';');
    int n = 0;
    if (p == std::string::npos || !Inteiro(primeiro.substr(p + 1, e - p - 1), n) ||
        static_cast<std::size_t>(n) != TamanhoAntesDoFim(primeiro))
      continue;
    TOrviECFFiscNETResposta r;
    try {
      r.SetResposta(primeiro);
      if (r.Cont() == fsFiscNETComando_.Cont()) {
        retorno = primeiro;  // what follows it belongs to nothing sent
        return true;
      }
    } catch (const std::exception&) {
    }
    GravaLog("   Resposta desprezada (contador): " + primeiro, true);
    retorno.erase(0, e + 1);
    descartou_ = true;
    // What follows the dropped answer is judged from the start again, as it may be the answer
    // awaited or hold several more.
    return VerificaFimLeitura(retorno, tempoLimite);
  }
  TOrviECFFiscNETResposta r;
  try {
    r.SetResposta(retorno);
  } catch (const std::exception&) {
    return true;  // the send cycle reports it
  }
  const bool outro = r.Cont() != fsFiscNETComando_.Cont();
  // A declared length of 0 is not compared.
  const bool quebrado = r.Tamanho() > 0 && static_cast<std::size_t>(r.Tamanho()) != TamanhoAntesDoFim(retorno);
  if (outro || quebrado) {
    GravaLog("   Resposta desprezada (" + std::string(outro ? "contador" : "tamanho") + "): " + retorno, true);
    retorno.clear();
    descartou_ = true;
    if (tempoLimite > limiteLeitura_) tempoLimite = limiteLeitura_;
    return false;
  }
  return true;
}

void TOrviECFFiscNET::Ativar() {
  // Checked before the base class activates anything, so a wrong port type is refused with nothing
  // opened.
  if (!Device()->IsSerialPort())
    throw EOrviECFErro("A impressora: " + ModeloStr() + " requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)");
  TOrviECFProtocoloClass::Ativar();
  fsNumVersao_.clear();
  fsArredonda_ = -1;
  // The sale command's name is learnt by VendeItem from a refusal, so it must be learnt again for
  // each activation.
  fsComandoVendeItem_.clear();
  fsMarcaECF_.clear();
  fsModeloECF_.clear();
  fsBaseTotalDiaMeioPagamento_ = fsBaseTotalDiaNaoFiscal_ = 99;
  SetDecimaisQtd(3);
  SetDecimaisPreco(3);
  try {
    fsNumVersao_ = LeTexto(TOrviECFInformacao::NumVersao);
    if (fsNumVersao_.empty()) throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
    // Loads the text that FechaCupom later prints at the foot of the coupon.
    GetPAF();
    const std::string marca = LeRegistradorTexto("Marca");
    // The brand is stored before the model is asked for, so an error in that second reading
    // already names it.
    modeloStr_ = "FiscNET: " + marca;
    fsMarcaECF_ = Minusculas(Apara(marca));
    fsModeloECF_ = LeRegistradorTexto("Modelo");
    modeloStr_ += " - " + fsModeloECF_;
    // The width set here is what the report and coupon texts are wrapped to. The first name must
    // match exactly, whereas the simulator is found anywhere in the model's name and in any case.
    if (fsModeloECF_ == "TPF2001")
      colunas_ = 40;
    else if (Modelo48FiscNET(fsModeloECF_) || Minusculas(fsModeloECF_).find("simulador") != std::string::npos)
      colunas_ = 48;
    else
      colunas_ = 57;
  } catch (...) {
    // A failure in any of the readings closes the device again, so the driver is not left active
    // with half its data.
    Desativar();
    throw;
  }
}

TOrviECFEstado TOrviECFFiscNET::GetEstado() {
  using E = TOrviECFEstado;
  if (!Ativo()) {
    estado_ = E::estNaoInicializada;
    return estado_;
  }
  // Set before the register is read, so if that reading throws, the state kept is unknown and not
  // the previous one.
  estado_ = E::estDesconhecido;
  E e = SignificadoFiscNET(EstadosFiscaisFiscNET(), LeRegistradorInteiro("EstadoFiscal"), E::estDesconhecido);
  // Payment is known only from the flag: SubtotalizaCupom can begin it without sending a command,
  // so the printer may still report a sale.
  if (fsEmPagamento_ && e == E::estVenda) e = E::estPagamento;
  estado_ = e;
  // The indicators are consulted only for a free or unknown printer, so an open document's state
  // is never replaced by blocked or Z required.
  if (e == E::estDesconhecido || e == E::estLivre) {
    // The indicators are a register of their own, not bytes of every answer.
    const int ind = LeRegistradorInteiro("Indicadores");
    for (const TOrviECFBit& b : Protocolo().Status.Bits) {
      if (!(ind & b.Mascara)) continue;
      if (b.Sinal == TOrviECFSinal::Bloqueada) e = E::estBloqueada;
      if (b.Sinal == TOrviECFSinal::RequerZ) e = E::estRequerZ;
      // The first bit set in the table's order decides, even one that changes no state, so the
      // order of that table matters.
      break;
    }
  }
  estado_ = e;
  return e;
}

// departs: the text is kept for the coupon's closing, which prints it first.
std::string TOrviECFFiscNET::GetPAF() {
  fsPAF_ = TOrviECFProtocoloClass::GetPAF();
  return fsPAF_;
}

void TOrviECFFiscNET::PreparaComando(const std::string& nome, const TOrviECFValores& valores, int timeOut,
                                     const std::string& codigo) {
  const TOrviECFComando* c = Protocolo().Comando(nome);
  if (!c) throw EOrviECFErro("Comando " + nome + " desconhecido");
  // A time-out above 0 from the caller replaces the table's own.
  PreparaComando(*c, valores, timeOut > 0 ? timeOut : c->TimeOut, codigo);
}

void TOrviECFFiscNET::PreparaComando(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut,
                                     const std::string& codigo) {
  // Comes first because it clears the parameters and the time-out. A code passed in replaces the
  // table's, as VendeItem needs for older firmware.
  fsFiscNETComando_.SetNomeComando(codigo.empty() ? c.Codigo : codigo);
  fsFiscNETComando_.TimeOut = timeOut;
  for (const TOrviECFParametro& p : c.Parametros) {
    if (!p.Fixo.empty()) {
      fsFiscNETComando_.Params().push_back(p.Fixo);
      continue;
    }
    const auto v = valores.find(p.Valor);
    // A value the caller did not give is simply left out, which is how optional ones such as
    // NumItem work. A misspelt key therefore disappears without an error.
    if (v == valores.end()) continue;
    const std::string& nome = p.Nome.empty() ? p.Valor : p.Nome;
    const TOrviECFFormato& f = Protocolo().Formatos.at(p.Formato);
    if (f.Tipo == TOrviECFTipoParametro::Logico) {
      fsFiscNETComando_.Params().push_back(nome + "=" + FormataParametro(nome, f, v->second));
      continue;
    }
    if (f.Tipo == TOrviECFTipoParametro::Texto) {
      fsFiscNETComando_.AddParamString(nome, FormataParametro(nome, f, v->second));
      continue;
    }
    const double* n = std::get_if<double>(&v->second);
    // A code given as text (a receipt kind "01") goes as its whole number, anything else 0.
    double codigoDoTexto = 0;
    if (const std::string* t = std::get_if<std::string>(&v->second);
        t && f.Tipo == TOrviECFTipoParametro::Numero && f.Decimais == 0) {
      // The text "01" becomes 1, and text that is no number becomes 0.
      codigoDoTexto = sys::StrToIntDef(Apara(*t), 0);
      n = &codigoDoTexto;
    }
    if (!n) throw EOrviECFErro("Parâmetro " + nome + " não é numérico");
    // The mask's first letter chooses between time and date. For the numbers below, a factor of 0
    // means no scaling, and without decimals the result is rounded to the nearest whole number.
    if (f.Tipo == TOrviECFTipoParametro::Data)
      fsFiscNETComando_.AddParamDateTime(nome, !f.Mascara.empty() && f.Mascara[0] == 'h' ? 'H' : 'D', *n);
    else if (f.Decimais > 0)
      fsFiscNETComando_.AddParamDouble(nome, f.Fator != 0 ? *n * f.Fator : *n);
    else
      fsFiscNETComando_.AddParamInteger(nome, std::llround(f.Fator != 0 ? *n * f.Fator : *n));
  }
}

// departs: the command goes as its FiscNET line of named parameters, not the engine's byte frame.
std::string TOrviECFFiscNET::EnviaDescrito(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut) {
  PreparaComando(c, valores, timeOut);
  EnviaComando("");
  return RespostaComando;
}

// Returns nothing: the answer stays in fsFiscNETResposta_, to be read before another command is
// sent. A refusal arrives as an exception.
void TOrviECFFiscNET::Executa(const std::string& nome, const TOrviECFValores& valores, int timeOut) {
  PreparaComando(nome, valores, timeOut);
  EnviaComando("");
}

int TOrviECFFiscNET::LeRegistradorInteiro(const std::string& nome) {
  Executa("LeInteiro", {{"NomeInteiro", nome}});
  int v = 0;
  // A missing or unreadable value gives 0, the same as a register that holds 0.
  return Inteiro(fsFiscNETResposta_.Valor("ValorInteiro"), v) ? v : 0;
}

double TOrviECFFiscNET::LeRegistradorMoeda(const std::string& nome) {
  Executa("LeMoeda", {{"NomeDadoMonetario", nome}});
  std::string v = fsFiscNETResposta_.Valor("ValorMoeda");
  // Thousands points go first and the comma is then read as the decimal mark: 1.234,56 becomes
  // 1234,56 and then the number 1234.56.
  Troca(v, ".", "");
  sys::FormatSettings fs;
  fs.DecimalSeparator = ',';
  return sys::StrToFloatDef(Apara(v), 0.0, fs);
}

std::string TOrviECFFiscNET::LeOrigem(const TOrviECFLeitor& l) {
  // A reader without a command of its own is left to the base class.
  if (l.Comando.empty()) return TOrviECFProtocoloClass::LeOrigem(l);
  Executa(l.Comando, l.Valores);
  std::string v = fsFiscNETResposta_.Valor(l.Campo);
  if (l.Comando == "LeInteiro") {
    int n = 0;
    // Whole numbers are rewritten in plain form, "007" as "7" and unreadable text as "0".
    return std::to_string(Inteiro(v, n) ? n : 0);
  }
  // Only the thousands points go; the decimal comma stays in the text returned.
  if (l.Comando == "LeMoeda") Troca(v, ".", "");
  return v;
}

std::string TOrviECFFiscNET::LeRegistradorTexto(const std::string& nome) {
  Executa("LeTexto", {{"NomeTexto", nome}});
  return fsFiscNETResposta_.Valor("ValorTexto");
}

std::string TOrviECFFiscNET::LimpaTextoImpressao(const std::string& texto) const {
  // The driver's column count is only the fallback. The first run of 40 or more dashes is taken as
  // a full-width rule, so a run of 48 sets the width to 48.
  int largura = Colunas();
  for (std::size_t i = texto.find('-'); i != std::string::npos; i = texto.find('-', i)) {
    std::size_t f = texto.find_first_not_of('-', i);
    const std::size_t n = (f == std::string::npos ? texto.size() : f) - i;
    if (n >= 40) {
      largura = static_cast<int>(n);
      break;
    }
    if (f == std::string::npos) break;
    // A shorter run is skipped whole, so its remaining dashes are not measured again.
    i = f;
  }
  std::string t = texto;
  // The sequences are removed from the joined text, so one that was split between two pieces of
  // ColetaImpressao is still found. They go before the wrapping, as their bytes would otherwise
  // count as columns.
  for (const char* s : SequenciasImpressaoFiscNET()) Troca(t, s, "");
  return AjustaLinhasBytes(t, largura);
}

}  // namespace devices::ecf
