#include "quadro_epson.h"

#include <platform/sys/datetime.h>

#include <cctype>
#include <cmath>
#include <cstdio>

#include "devices/ecf/driver/erros.h"
#include "devices/ecf/epson/epson.h"

namespace devices::ecf {

namespace {

constexpr char STX = 0x02, ETX = 0x03, ESC = 0x1B, FS = 0x1C;

std::string Hex(unsigned v, int digitos) {
  char b[16];
  std::snprintf(b, sizeof b, "%0*X", digitos, v);
  return b;
}

std::string Apara(const std::string& s) {
  std::size_t i = s.find_first_not_of(" \t\r\n"), f = s.find_last_not_of(" \t\r\n");
  return i == std::string::npos ? std::string() : s.substr(i, f - i + 1);
}

int DigitoHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Two raw characters, or four hexadecimal digits as two escaped bytes.
std::string DoisBytes(const std::string& valor, const char* erro) {
  const std::string v = Apara(valor);
  if (v.size() == 2) return v;
  if (v.size() != 4) throw EOrviECFErro(erro);
  std::string b;
  for (int i = 0; i < 4; i += 2) {
    const int h = DigitoHex(v[static_cast<std::size_t>(i)]), l = DigitoHex(v[static_cast<std::size_t>(i) + 1]);
    if (h < 0 || l < 0) throw EOrviECFErro(erro);
    b += static_cast<char>(h * 16 + l);
  }
  return InsereEscapes(b);
}

std::string BytesHex(const std::string& bytes) {
  std::string r;
  for (unsigned char c : bytes) r += Hex(c, 2);
  return r;
}

// The bytes of a status field read as one big-endian number.
unsigned Numero(const std::string& campo) {
  if (campo.empty() || campo.size() > 4)
    throw EOrviECFErro("'" + BytesHex(campo) + "' não é um valor hexadecimal válido");
  unsigned v = 0;
  for (unsigned char c : campo) v = v * 256 + c;
  return v;
}

unsigned NumeroHex(const std::string& texto) {
  if (texto.empty()) throw EOrviECFErro("'' não é um valor hexadecimal válido");
  unsigned v = 0;
  for (char c : texto) {
    const int d = DigitoHex(c);
    if (d < 0) throw EOrviECFErro("'" + texto + "' não é um valor hexadecimal válido");
    v = v * 16 + static_cast<unsigned>(d);
  }
  return v;
}

}  // namespace

std::string CalculaChecksumEpson(const std::string& texto) {
  unsigned soma = 0;
  for (unsigned char c : texto) soma += c;
  return Hex(soma, 4);
}

std::string InsereEscapes(const std::string& texto) { return EscapaCampo(ProtocoloEpson()->Quadro, texto); }

std::string RemoveEscapes(const std::string& texto) { return SemEscapes(ProtocoloEpson()->Quadro, texto); }

const TOrviECFCodigoErro* RetornoEpson(const std::string& retorno) {
  if (retorno.size() != 4) return nullptr;
  int codigo = 0;
  for (char c : retorno) {
    // Lower case is not the printer's spelling of a code.
    const int d = c >= 'a' ? -1 : DigitoHex(c);
    if (d < 0) return nullptr;
    codigo = codigo * 16 + d;
  }
  return ProtocoloEpson()->Status.Erro(codigo);
}

std::string DescricaoRetornoEpson(const std::string& retorno) {
  const TOrviECFCodigoErro* e = RetornoEpson(retorno);
  return e ? e->Mensagem : std::string();
}

std::string DescricaoRetornoEpson(int grupo, int item) {
  if (grupo < 0 || grupo > 255 || item < 0 || item > 255) return "";
  return DescricaoRetornoEpson(Hex(static_cast<unsigned>(grupo), 2) + Hex(static_cast<unsigned>(item), 2));
}

void TOrviECFEpsonComando::SetComando(const std::string& valor) {
  seq_ = seq_ < 255 ? static_cast<unsigned char>(seq_ + 1) : 129;
  const std::string c = DoisBytes(valor, "Comando Epson deve ter 4 Caracteres em Hexadecimal");
  params_.clear();
  extensao_ = std::string(2, '\0');
  TimeOut = 0;
  comando_ = c;
}

void TOrviECFEpsonComando::SetExtensao(const std::string& valor) {
  extensao_ = DoisBytes(valor, "Extensao de Comando Epson deve ter 4 Caracteres em Hexadecimal");
}

void TOrviECFEpsonComando::DefineComandoTexto(const std::string& cmd) {
  std::vector<std::string> partes;
  std::size_t i = 0;
  while (i < cmd.size()) {
    const std::size_t f = cmd.find(FS, i);
    partes.push_back(cmd.substr(i, f == std::string::npos ? std::string::npos : f - i));
    if (f == std::string::npos) break;
    i = f + 1;
  }
  if (partes.empty())
    throw EOrviECFErro(
        "Erro ao informar comando.  Use:\r\nComando(4 Hex) #28 Extensao(4 Hex) [ #28 PARAM1 [ #28 PARAM2 ... ]] "
        "\r\n\r\nExemplo, Para emitir Leitura X use: \r\nEnviaComando(\"0802\" + #28 + \"0000\" ) ");
  SetComando(partes[0]);
  SetExtensao(partes.size() > 1 ? partes[1] : "0000");
  for (std::size_t p = 2; p < partes.size(); ++p) AddParamString(partes[p]);
}

void TOrviECFEpsonComando::AddParamString(const std::string& s) { params_.push_back(InsereEscapes(s)); }
void TOrviECFEpsonComando::AddParamInteger(long long i) { params_.push_back(std::to_string(i)); }

void TOrviECFEpsonComando::AddParamDouble(int casasDecimais, double d) {
  // Rounded to 6 places first, so 2.675 * 100 is the half it stands for; halves go to even.
  const double v = std::round(d * std::pow(10.0, casasDecimais) * 1e6) / 1e6;
  AddParamInteger(static_cast<long long>(std::nearbyint(v)));
}

void TOrviECFEpsonComando::AddParamBool(bool b) { params_.push_back(b ? "S" : "N"); }

void TOrviECFEpsonComando::AddParamDateTime(char tipo, double dataHora) {
  params_.push_back(platform::sys::FormatDateTime(tipo == 'H' || tipo == 'T' ? "hhnnss" : "ddmmyyyy", dataHora));
}

std::string TOrviECFEpsonComando::FrameEnvio() const {
  std::string corpo = comando_ + FS + extensao_;
  for (const std::string& p : params_) corpo += FS + p;
  return MontaQuadro(ProtocoloEpson()->Quadro, corpo, seq_);
}

std::string TOrviECFEpsonComando::FrameEnvioDLL() const {
  std::string t = BytesHex(RemoveEscapes(comando_)) + "|" + BytesHex(RemoveEscapes(extensao_));
  for (const std::string& p : params_) {
    std::string v = RemoveEscapes(p);
    for (char& c : v)
      if (c == '|') c = '/';
    t += "|" + v;
  }
  return t;
}

void TOrviECFEpsonResposta::SetResposta(const std::string& valor) {
  params_.clear();
  seq_ = 0;
  statusPrinter_ = statusFiscal_ = 0;
  retorno_.clear();
  chkSum_.clear();
  resposta_ = valor;
  if (valor.empty()) return;

  if (valor.size() >= 23 && valor.compare(20, 3, "|:|") == 0) {
    statusPrinter_ = NumeroHex(valor.substr(8, 3));
    statusFiscal_ = NumeroHex(valor.substr(12, 4));
    retorno_ = valor.substr(16, 4);
    for (char& c : retorno_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string dados = valor.substr(23);
    std::size_t i = 0;
    while (i < dados.size()) {
      const std::size_t f = dados.find('|', i);
      params_.push_back(dados.substr(i, f == std::string::npos ? std::string::npos : f - i));
      if (f == std::string::npos) break;
      i = f + 1;
    }
    return;
  }

  if (valor[0] != STX) throw EOrviECFErro("Resposta inválida. Não inicia com STX (02)");
  if (valor.size() < 5 || valor[valor.size() - 5] != ETX)
    throw EOrviECFErro("Resposta inválida. Não finaliza com ETX (03)");
  if (!verifica_ || *verifica_) {
    chkSum_ = valor.substr(valor.size() - 4);
    // Compared on the low 16 bits: the printer has four places for any sum.
    const std::string chk = CalculaChecksumEpson(valor.substr(0, valor.size() - 4));
    if (chk.substr(chk.size() - 4) != chkSum_)
      throw EOrviECFErro("Resposta inválida. CheckSum da Resposta não está correto.");
  }
  if (valor.size() < 6) throw EOrviECFErro("Resposta Incompleta");
  seq_ = static_cast<unsigned char>(valor[1]);

  const std::string corpo = valor.substr(2, valor.size() - 7);
  std::vector<std::string> campos;
  std::size_t i = 0;
  while (i < corpo.size()) {
    std::size_t f = corpo.find(FS, i);
    if (f != std::string::npos && f > i && corpo[f - 1] == ESC) f = corpo.find(FS, f + 1);
    campos.push_back(RemoveEscapes(corpo.substr(i, f == std::string::npos ? std::string::npos : f - i)));
    if (f == std::string::npos) break;
    i = f + 1;
  }
  if (campos.size() < 4) throw EOrviECFErro("Resposta Incompleta");

  try {
    statusPrinter_ = Numero(campos[0]);
  } catch (const std::exception& e) {
    throw EOrviECFErro(std::string("Resposta Inválida. Erro ao calcular Status da Impressora\r\n") + e.what());
  }
  try {
    statusFiscal_ = Numero(campos[1]);
  } catch (const std::exception& e) {
    throw EOrviECFErro(std::string("Resposta Inválida. Erro ao calcular Status Fiscal\r\n") + e.what());
  }
  if (campos[3].empty()) throw EOrviECFErro("Resposta Inválida. Erro ao calcular Cod.Retorno");
  retorno_ = BytesHex(campos[3]);
  campos.erase(campos.begin(), campos.begin() + 4);
  if (!campos.empty() && campos.front().empty()) campos.erase(campos.begin());
  params_ = std::move(campos);
}

}  // namespace devices::ecf
