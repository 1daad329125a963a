#include "descricao.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/ecf/driver/erros.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

std::size_t BytesChecksum(TOrviECFChecksum c) {
  switch (c) {
    case TOrviECFChecksum::Nenhum: return 0;
    case TOrviECFChecksum::Soma8:
    case TOrviECFChecksum::Xor8: return 1;
    case TOrviECFChecksum::Soma16:
    case TOrviECFChecksum::Soma16Alto: return 2;
    case TOrviECFChecksum::Soma16Hex: return 4;
  }
  return 0;
}

std::string Checksum(TOrviECFChecksum c, std::string_view bytes) {
  unsigned soma = 0, x = 0;
  for (unsigned char b : bytes) {
    soma += b;
    x ^= b;
  }
  switch (c) {
    case TOrviECFChecksum::Nenhum: return "";
    case TOrviECFChecksum::Soma8: return std::string(1, static_cast<char>(soma & 0xFF));
    case TOrviECFChecksum::Xor8: return std::string(1, static_cast<char>(x & 0xFF));
    case TOrviECFChecksum::Soma16:
      return std::string{static_cast<char>(soma & 0xFF), static_cast<char>((soma >> 8) & 0xFF)};
    case TOrviECFChecksum::Soma16Alto:
      return std::string{static_cast<char>((soma >> 8) & 0xFF), static_cast<char>(soma & 0xFF)};
    case TOrviECFChecksum::Soma16Hex: {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%04X", soma & 0xFFFF);
      return hex;
    }
  }
  return "";
}

std::string Tamanho(int bytes, std::size_t n) {
  std::string t;
  for (int i = 0; i < bytes; ++i) t += static_cast<char>((n >> (8 * i)) & 0xFF);
  return t;
}

std::size_t LeTamanho(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) n |= static_cast<std::size_t>(static_cast<unsigned char>(s[i])) << (8 * i);
  return n;
}

[[noreturn]] void Invalida(const std::string& modelo, const char* motivo) {
  throw EOrviECFSemResposta("Erro. Resposta da Impressora " + modelo + " inválida: " + motivo);
}

[[noreturn]] void Quebrada(const std::string& texto) { throw EOrviECFErro("Descrição de protocolo inválida: " + texto); }

bool Escapado(const TOrviECFQuadro& q, std::string_view s, std::size_t i) {
  return !q.Escape.empty() && s[i] == q.Escape[0] && i + 1 < s.size() && q.Escapados.find(s[i + 1]) != std::string::npos;
}

// The first Fim from `desde` that is not an escaped byte.
std::size_t AchaFim(const TOrviECFQuadro& q, std::string_view lido, std::size_t desde) {
  if (q.Escape.empty()) return lido.find(q.Fim, desde);
  for (std::size_t i = desde; i < lido.size(); ++i) {
    if (Escapado(q, lido, i)) {
      ++i;
      continue;
    }
    if (lido.substr(i).starts_with(q.Fim)) return i;
  }
  return std::string_view::npos;
}

void VerificaQuadrosETabelas(const TOrviECFProtocolo& p) {
  for (const auto& q : p.QuadrosDoComando)
    if (q.Prefixo.empty()) Quebrada("quadro de comando sem prefixo");
  std::set<std::string> nomes;
  for (const auto& t : p.TabelasErro) {
    if (t.Nome.empty() || !nomes.insert(t.Nome).second) Quebrada("tabela de erros " + t.Nome);
    std::set<int> codigos;
    for (const auto& e : t.Erros)
      if (!codigos.insert(e.Codigo).second) Quebrada("código de erro repetido " + std::to_string(e.Codigo) + " em " + t.Nome);
  }
}

}  // namespace

const char* NomeOperacao(TOrviECFOperacao op) {
  static const char* const nomes[] = {"Estado",     "AbreCupom",    "VendeItem",          "SubtotalizaCupom",
                                      "EfetuaPagamento", "FechaCupom", "CancelaCupom", "CancelaItemVendido",
                                      "LeituraX",   "ReducaoZ",     "NumCupom",           "NumSerie",
                                      "FormasPagamento"};
  if (static_cast<std::size_t>(op) >= std::size(nomes)) return "?";
  return nomes[static_cast<int>(op)];
}

const TOrviECFCodigoErro* TOrviECFStatus::Erro(int codigo) const {
  for (const auto& e : Erros)
    if (e.Codigo == codigo) return &e;
  return nullptr;
}

std::string TextoErroDesconhecido(std::string formato, int codigo, const std::string& modelo) {
  if (const std::size_t p = formato.find("%s"); p != std::string::npos) formato.replace(p, 2, modelo);
  if (const std::size_t p = formato.find("%d"); p != std::string::npos) formato.replace(p, 2, std::to_string(codigo));
  return formato;
}

// ---- text result codes, named commands, ASCII sequences ----

const TOrviECFCodigoErro* TOrviECFStatus::Erro(const std::string& texto) const {
  for (const auto& e : Erros)
    if (!e.Texto.empty() && e.Texto == texto) return &e;
  return nullptr;
}

std::string TextoErroDesconhecido(std::string formato, const std::string& codigo, const std::string& modelo) {
  if (const std::size_t p = formato.find("%s"); p != std::string::npos) formato.replace(p, 2, modelo);
  if (const std::size_t p = formato.find("%d"); p != std::string::npos) formato.replace(p, 2, codigo);
  return formato;
}

std::string TextoSequencia(const TOrviECFQuadro& q, int n) {
  if (!q.Sequencia) return "";
  if (q.DigitosSequencia <= 0) return std::string(1, static_cast<char>(n));
  std::string s = std::to_string(n);
  return std::string(s.size() < static_cast<std::size_t>(q.DigitosSequencia) ? q.DigitosSequencia - s.size() : 0, '0') + s;
}

std::string MontaQuadro(const TOrviECFQuadro& q, std::string_view corpo, const std::string& sequencia) {
  const std::string meio = sequencia + std::string(corpo);
  const std::size_t n = meio.size() + (q.TamanhoComChecksum ? BytesChecksum(q.Checksum) : 0);
  std::string coberto = Tamanho(q.BytesTamanho, n) + meio + q.Fim;
  if (q.ChecksumComInicio) coberto = q.Inicio + coberto;
  const std::string soma = Checksum(q.Checksum, q.ChecksumSoCorpo ? std::string_view(meio) : std::string_view(coberto));
  return (q.ChecksumComInicio ? "" : q.Inicio) + coberto + soma;
}

bool FimDeQuadroPossivel(const TOrviECFProtocolo& p, std::string_view lido) {
  const TOrviECFQuadro& q = p.Quadro;
  const std::size_t chk = BytesChecksum(q.Checksum);
  const std::size_t minimo = q.Inicio.size() + static_cast<std::size_t>(std::max(q.DigitosSequencia, q.Sequencia ? 1 : 0)) +
                             static_cast<std::size_t>(p.Status.Bytes) + 1 + q.Fim.size() + chk;
  return lido.size() >= minimo && lido.substr(lido.size() - chk - q.Fim.size(), q.Fim.size()) == q.Fim;
}

std::size_t InicioRespostaValida(const TOrviECFProtocolo& p, std::string_view lido) {
  const TOrviECFQuadro& q = p.Quadro;
  const std::size_t chk = BytesChecksum(q.Checksum);
  for (std::size_t i = lido.find(q.Inicio); i != std::string_view::npos; i = lido.find(q.Inicio, i + 1)) {
    if (!FimDeQuadroPossivel(p, lido.substr(i))) break;
    const std::string_view quadro = lido.substr(i, lido.size() - i - chk);
    const std::string_view coberto = q.ChecksumComInicio ? quadro : quadro.substr(q.Inicio.size());
    if (Checksum(q.Checksum, coberto) == lido.substr(lido.size() - chk)) return i;
  }
  return std::string_view::npos;
}

TOrviECFResposta LeQuadroResposta(const TOrviECFProtocolo& p, std::string_view lido, const std::string& sequencia,
                                  const std::string& modelo) {
  // The frame alone first; the sequence and the status bytes are then taken off its middle.
  TOrviECFProtocolo quadro;
  quadro.Quadro = p.Quadro;
  quadro.Quadro.Sequencia = false;
  if (p.Quadro.ChecksumComInicio && p.Quadro.Checksum != TOrviECFChecksum::Nenhum) {
    std::string_view corpo = lido;
    if (!p.Quadro.ACK.empty() && corpo.starts_with(p.Quadro.ACK)) corpo.remove_prefix(p.Quadro.ACK.size());
    const std::size_t chk = BytesChecksum(p.Quadro.Checksum);
    if (corpo.size() < chk || Checksum(p.Quadro.Checksum, corpo.substr(0, corpo.size() - chk)) != corpo.substr(corpo.size() - chk))
      Invalida(modelo, "checksum");
    lido.remove_suffix(chk);
    quadro.Quadro.Checksum = TOrviECFChecksum::Nenhum;
  }
  std::string meio = LeQuadroResposta(quadro, lido, 0, modelo).Dados;
  TOrviECFResposta r;
  if (p.Quadro.Sequencia && meio.compare(0, sequencia.size(), sequencia) != 0) {
    if (p.Status.CodigoRespostaInvalida.empty()) Invalida(modelo, "sequência");
    r.OutraSequencia = true;
  }
  if (meio.size() < sequencia.size() + static_cast<std::size_t>(p.Status.Bytes)) Invalida(modelo, "status");
  if (p.Quadro.Sequencia) meio.erase(0, sequencia.size());
  r.Status = meio.substr(0, static_cast<std::size_t>(p.Status.Bytes));
  r.Dados = meio.substr(static_cast<std::size_t>(p.Status.Bytes));
  return r;
}

const TOrviECFComando* TOrviECFProtocolo::Comando(TOrviECFOperacao op) const {
  for (const auto& c : Comandos)
    if (c.Nome.empty() && c.Operacao == op) return &c;
  return nullptr;
}

const TOrviECFCampo* TOrviECFComando::Campo(std::string_view nome) const {
  for (const auto& f : Campos)
    if (f.Nome == nome) return &f;
  return nullptr;
}

const TOrviECFComando* TOrviECFProtocolo::Comando(std::string_view nome) const {
  for (const auto& c : Comandos)
    if (!c.Nome.empty() && c.Nome == nome) return &c;
  return nullptr;
}

void TOrviECFProtocolo::Verifica() const {
  const TOrviECFQuadro& q = Quadro;
  if (q.BytesTamanho < 0 || q.BytesTamanho > 2) Quebrada("bytes de tamanho");
  if (!q.Vazio() && q.Fim.empty() && q.BytesTamanho == 0) Quebrada("quadro sem fim nem tamanho");
  if (q.Tentativas < 1) Quebrada("tentativas");
  if (q.Sequencia && q.SequenciaInicial > q.SequenciaFinal) Quebrada("sequência");
  for (const auto& [nome, f] : Formatos) {
    if (f.Largura < 0 || f.Decimais < 0 || f.Decimais > 6) Quebrada("formato " + nome);
    if (f.Tipo == TOrviECFTipoParametro::Data && f.Mascara.empty()) Quebrada("formato " + nome + " sem máscara");
  }
  std::set<TOrviECFOperacao> vistas;
  std::set<std::string> nomes;
  for (const auto& c : Comandos) {
    if (!c.Nome.empty() && !nomes.insert(c.Nome).second) Quebrada("comando repetido " + c.Nome);
    if (c.Nome.empty() && !vistas.insert(c.Operacao).second) Quebrada(std::string("operação repetida ") + NomeOperacao(c.Operacao));
    if (c.Codigo.empty()) Quebrada(std::string("comando sem código ") + NomeOperacao(c.Operacao));
    for (const auto& p : c.Parametros)
      if (p.Fixo.empty() && !Formatos.contains(p.Formato)) Quebrada("formato desconhecido " + p.Formato);
    for (const auto& p : c.Parametros)
      if ((!p.Ausente.empty() || !p.Antes.empty()) && (!p.Fixo.empty() || (!p.Opcional && !p.Ausente.empty())))
        Quebrada("parâmetro opcional " + p.Valor);
    if (c.Registro < 0) Quebrada(std::string("registro de ") + NomeOperacao(c.Operacao));
    for (const auto& f : c.Campos)
      if (f.Ordem >= 0 ? Separador.empty()
                       : f.Inicio < 0 || f.Tamanho <= 0 || (c.Registro > 0 && f.Inicio + f.Tamanho > c.Registro))
        Quebrada("campo " + f.Nome);
  }
  if (Status.Bytes < 0 || Status.ByteErro >= Status.Bytes) Quebrada("byte de erro");
  for (const auto& b : Status.Bits)
    if (b.Byte < 0 || b.Byte >= Status.Bytes || b.Mascara == 0) Quebrada("bit de status");
  // One text per code: a maker's table is looked up by its code.
  std::set<int> codigos;
  for (const auto& e : Status.Erros)
    if (e.Texto.empty() && !codigos.insert(e.Codigo).second) Quebrada("código de erro repetido " + std::to_string(e.Codigo));
  std::set<std::string> textos;
  for (const auto& e : Status.Erros)
    if (!e.Texto.empty() && !textos.insert(e.Texto).second) Quebrada("código de erro repetido " + e.Texto);
  if (Quadro.DigitosSequencia < 0 || Quadro.DigitosSequencia > 9) Quebrada("dígitos da sequência");
  if (Status.CodigoNosDados < 0) Quebrada("código nos dados");
  if (Quadro.Escape.size() > 1 || (!Quadro.Escape.empty() && Quadro.Escapados.empty())) Quebrada("escape");
  Registradores.Verifica();
  VerificaQuadrosETabelas(*this);
}

int TOrviECFComando::TimeOutDe(const std::string& variante) const {
  for (const auto& [v, segundos] : TimeOutNaVariante)
    if (v == variante) return segundos;
  return TimeOut;
}

// ---- the rounding of an amount

namespace {

long long NumeroInteiro(const TOrviECFFormato& f, double v, long long escala) {
  using A = TOrviECFArredondamento;
  const double x = v * static_cast<double>(escala);
  if (f.Trunca) return std::llround(sys::TruncTo(v, f.Decimais) * static_cast<double>(escala));
  switch (f.Arredondamento) {
    case A::ABNT: break;
    case A::ParNoInteiro: return static_cast<long long>(std::nearbyint(x));
    case A::SeisCasasEPar: return static_cast<long long>(std::nearbyint(std::round(x * 1e6) / 1e6));
  }
  return std::llround(sys::RoundABNT(v, f.Decimais) * static_cast<double>(escala));
}

}  // namespace

std::string FormataParametro(const std::string& nome, const TOrviECFFormato& f, const TOrviECFValor& valor) {
  if (f.Tipo == TOrviECFTipoParametro::Texto) {
    const std::string* t = std::get_if<std::string>(&valor);
    if (!t) throw EOrviECFErro("Parâmetro " + nome + " não é texto");
    if (f.Largura == 0) return f.Maximo > 0 ? t->substr(0, static_cast<std::size_t>(f.Maximo)) : *t;
    std::string r = t->substr(0, static_cast<std::size_t>(f.Largura));
    return r + std::string(static_cast<std::size_t>(f.Largura) - r.size(), ' ');
  }
  const double* v = std::get_if<double>(&valor);
  if (!v) throw EOrviECFErro("Parâmetro " + nome + " não é numérico");
  if (f.Tipo == TOrviECFTipoParametro::Data) return sys::FormatDateTime(f.Mascara, *v);
  if (f.Tipo == TOrviECFTipoParametro::Byte) {
    if (*v < 0 || *v > 255 || *v != std::floor(*v)) throw EOrviECFCMDInvalido("Valor de " + nome + " não cabe em um byte");
    return std::string(1, static_cast<char>(static_cast<unsigned char>(*v)));
  }
  if (*v < 0) throw EOrviECFCMDInvalido("Valor negativo em " + nome);
  const long long escala = static_cast<long long>(std::llround(std::pow(10.0, f.Decimais)));
  const long long n = NumeroInteiro(f, *v, escala);
  std::string s;
  if (f.SeparadorDecimal && f.Decimais > 0) {
    std::string frac = std::to_string(n % escala);
    s = std::to_string(n / escala) + f.SeparadorDecimal + std::string(f.Decimais - frac.size(), '0') + frac;
  } else {
    s = std::to_string(n);
  }
  if (f.Largura > 0) {
    if (static_cast<int>(s.size()) > f.Largura)
      throw EOrviECFCMDInvalido("Valor de " + nome + " não cabe em " + std::to_string(f.Largura) + " dígitos: " + s);
    s = std::string(static_cast<std::size_t>(f.Largura) - s.size(), '0') + s;
  }
  return s;
}

std::string MontaCorpo(const TOrviECFProtocolo& p, const TOrviECFComando& c, const TOrviECFValores& valores) {
  return MontaCorpo(p, c, valores, std::string());
}

std::string MontaCorpo(const TOrviECFProtocolo& p, const TOrviECFComando& c, const TOrviECFValores& valores,
                       const std::string& variante) {
  std::string corpo = c.Codigo;
  bool primeiro = true;
  for (const auto& par : c.Parametros) {
    if (!par.Variantes.empty() && std::find(par.Variantes.begin(), par.Variantes.end(), variante) == par.Variantes.end())
      continue;
    auto v = par.Fixo.empty() ? valores.find(par.Valor) : valores.end();
    if (par.Fixo.empty() && v == valores.end() && par.Opcional && par.Ausente.empty()) continue;
    if (par.Fixo.empty() && v == valores.end() && !par.Opcional)
      throw EOrviECFErro(std::string("Parâmetro ") + par.Valor + " desconhecido em " +
                         (c.Nome.empty() ? std::string(NomeOperacao(c.Operacao)) : c.Nome));
    if (!primeiro) corpo += p.Separador;
    primeiro = false;
    if (!par.Fixo.empty()) {
      corpo += par.Fixo;
      continue;
    }
    if (v == valores.end()) {
      corpo += par.Ausente;
      continue;
    }
    corpo += par.Antes + EscapaCampo(p.Quadro, FormataParametro(par.Valor, p.Formatos.at(par.Formato), v->second));
  }
  return corpo;
}

std::string MontaQuadro(const TOrviECFQuadro& q, std::string_view corpo, unsigned char sequencia) {
  return MontaQuadro(q, corpo, q.Sequencia ? std::string(1, static_cast<char>(sequencia)) : std::string());
}

bool RespostaCompleta(const TOrviECFQuadro& q, std::string_view lido) {
  if (!q.ACK.empty()) {
    if (lido.size() < q.ACK.size()) return false;
    if (!lido.starts_with(q.ACK)) return true;  // a refusal or stray bytes: nothing more will mend it
    lido.remove_prefix(q.ACK.size());
  }
  if (lido.size() < q.Inicio.size()) return false;
  if (!lido.starts_with(q.Inicio)) return true;
  const std::size_t depois = q.Inicio.size(), chk = BytesChecksum(q.Checksum);
  if (q.BytesTamanho > 0) {
    const std::size_t lb = static_cast<std::size_t>(q.BytesTamanho);
    if (lido.size() < depois + lb) return false;
    const std::size_t n = LeTamanho(lido.substr(depois, lb));
    return lido.size() >= depois + lb + n + q.Fim.size() + (q.TamanhoComChecksum ? 0 : chk);
  }
  std::size_t fim = AchaFim(q, lido, depois);
  return fim != std::string_view::npos && lido.size() >= fim + q.Fim.size() + chk;
}

TOrviECFResposta LeQuadroResposta(const TOrviECFProtocolo& p, std::string_view lido, unsigned char sequencia,
                                  const std::string& modelo) {
  const TOrviECFQuadro& q = p.Quadro;
  if (!q.ACK.empty()) {
    if (!lido.starts_with(q.ACK)) Invalida(modelo, "confirmação");
    lido.remove_prefix(q.ACK.size());
  }
  if (!lido.starts_with(q.Inicio)) Invalida(modelo, "início");
  lido.remove_prefix(q.Inicio.size());
  std::string_view meio;
  std::size_t coberto = 0;
  const std::size_t lb = static_cast<std::size_t>(q.BytesTamanho);
  if (lb > 0) {
    if (lido.size() < lb) Invalida(modelo, "tamanho");
    std::size_t n = LeTamanho(lido.substr(0, lb));
    if (q.TamanhoComChecksum) {
      if (n < BytesChecksum(q.Checksum)) Invalida(modelo, "tamanho");
      n -= BytesChecksum(q.Checksum);
    }
    if (lido.size() < lb + n + q.Fim.size()) Invalida(modelo, "tamanho");
    meio = lido.substr(lb, n);
    if (lido.substr(lb + n, q.Fim.size()) != q.Fim) Invalida(modelo, "fim");
    coberto = lb + n + q.Fim.size();
  } else {
    std::size_t fim = AchaFim(q, lido, 0);
    if (fim == std::string_view::npos) Invalida(modelo, "fim");
    meio = lido.substr(0, fim);
    coberto = fim + q.Fim.size();
  }
  const std::string comInicio = q.ChecksumComInicio ? q.Inicio + std::string(lido.substr(0, coberto)) : std::string();
  const std::string esperado =
      Checksum(q.Checksum, q.ChecksumSoCorpo ? meio : q.ChecksumComInicio ? std::string_view(comInicio) : lido.substr(0, coberto));
  if (lido.size() != coberto + esperado.size() || lido.substr(coberto) != esperado) Invalida(modelo, "checksum");
  if (q.Sequencia) {
    if (meio.empty() || static_cast<unsigned char>(meio[0]) != sequencia) Invalida(modelo, "sequência");
    meio.remove_prefix(1);
  }
  const std::size_t nst = static_cast<std::size_t>(p.Status.Bytes);
  if (meio.size() < nst) Invalida(modelo, "status");
  return {std::string(meio.substr(0, nst)), std::string(meio.substr(nst))};
}

const TOrviECFFichaModelo& FichaDoECFVirtual() {
  static const TOrviECFFichaModelo kFicha{.ModeloStr = "ECFVirtual", .ConsumidorRodape = true, .LinhasRodape = 0};
  return kFicha;
}

// ---- register reads

const TOrviECFCampo* TOrviECFRegistrador::Campo(const std::string& nome) const {
  for (const auto& f : Campos)
    if (f.Nome == nome) return &f;
  return nullptr;
}

const TOrviECFRegistrador* TOrviECFRegistradores::Registrador(const std::string& codigo) const {
  for (const auto& r : Lista)
    if (r.Codigo == codigo) return &r;
  return nullptr;
}

void TOrviECFRegistradores::Verifica() const {
  std::set<std::string> codigos;
  for (const auto& r : Lista) {
    if (r.Codigo.empty()) Quebrada("registrador sem código");
    if (!codigos.insert(r.Codigo).second) Quebrada("registrador repetido " + r.Codigo);
    std::set<std::string> nomes;
    for (const auto& f : r.Campos)
      if (f.Nome.empty() || f.Inicio < 0 || f.Tamanho <= 0 || !nomes.insert(f.Nome).second)
        Quebrada("campo " + f.Nome + " do registrador " + r.Codigo);
  }
}

std::string CampoRegistrador(const TOrviECFRegistradores& t, const std::string& codigo, const std::string& nome,
                             std::string_view resposta) {
  const TOrviECFRegistrador* r = t.Registrador(codigo);
  if (!r) throw EOrviECFErro("Registrador " + codigo + " desconhecido");
  const TOrviECFCampo* f = r->Campo(nome);
  if (!f) throw EOrviECFErro("Campo " + nome + " desconhecido no registrador " + codigo);
  if (!resposta.starts_with(r->Prefixo)) return "";
  const auto inicio = static_cast<std::size_t>(f->Inicio);
  if (inicio >= resposta.size()) return "";
  return std::string(resposta.substr(inicio, static_cast<std::size_t>(f->Tamanho)));
}

// ---- separated and escaped fields

std::string EscapaCampo(const TOrviECFQuadro& q, std::string_view campo) {
  std::string r;
  r.reserve(campo.size());
  for (char c : campo) {
    if (!q.Escape.empty() && q.Escapados.find(c) != std::string::npos) r += q.Escape;
    r += c;
  }
  return r;
}

std::string SemEscapes(const TOrviECFQuadro& q, std::string_view campo) {
  std::string r;
  r.reserve(campo.size());
  for (std::size_t i = 0; i < campo.size(); ++i) {
    if (Escapado(q, campo, i)) ++i;
    r += campo[i];
  }
  return r;
}

std::vector<std::string> CamposSeparados(const TOrviECFProtocolo& p, std::string_view dados) {
  std::vector<std::string> campos;
  if (p.Separador.empty()) return {std::string(dados)};
  std::size_t inicio = 0;
  for (std::size_t i = 0; i < dados.size(); ++i) {
    if (Escapado(p.Quadro, dados, i)) {
      ++i;
      continue;
    }
    if (dados.substr(i).starts_with(p.Separador)) {
      campos.push_back(SemEscapes(p.Quadro, dados.substr(inicio, i - inicio)));
      inicio = i + p.Separador.size();
      i = inicio - 1;
    }
  }
  campos.push_back(SemEscapes(p.Quadro, dados.substr(inicio)));
  return campos;
}

std::string CampoSeparado(const TOrviECFComando& c, const std::string& nome, const std::vector<std::string>& campos) {
  const TOrviECFCampo* f = c.Campo(nome);
  if (!f || f->Ordem < 0)
    throw EOrviECFErro("Campo " + nome + " desconhecido em " + (c.Nome.empty() ? std::string(NomeOperacao(c.Operacao)) : c.Nome));
  const auto i = static_cast<std::size_t>(f->Ordem);
  if (i >= campos.size()) return "";
  return f->Bruto ? campos[i] : util::Trim(campos[i]);
}

// ---- Frames that depend on the command, and error tables read from text.

const TOrviECFQuadroDoComando* TOrviECFProtocolo::QuadroDoComando(std::string_view cmd) const {
  for (const auto& q : QuadrosDoComando)
    if (cmd.starts_with(q.Prefixo)) return &q;
  return nullptr;
}

const TOrviECFTabelaErros* TOrviECFProtocolo::TabelaErro(std::string_view nome) const {
  for (const auto& t : TabelasErro)
    if (t.Nome == nome) return &t;
  return nullptr;
}

const TOrviECFCodigoErro* TOrviECFTabelaErros::Erro(int codigo) const {
  for (const auto& e : Erros)
    if (e.Codigo == codigo) return &e;
  return nullptr;
}

std::string TOrviECFTabelaErros::Mensagem(int codigo, const std::string& modelo) const {
  if (const TOrviECFCodigoErro* e = Erro(codigo)) return e->Mensagem;
  return TextoErroDesconhecido(ErroDesconhecido, codigo, modelo);
}

std::string MontaQuadroDoComando(const TOrviECFProtocolo& p, std::string_view cmd, unsigned char sequencia) {
  const TOrviECFQuadroDoComando* q = p.QuadroDoComando(cmd);
  if (!q) return MontaQuadro(p.Quadro, cmd, sequencia);
  std::string quadro = MontaQuadro(q->Quadro, cmd, sequencia);
  const std::size_t chk = BytesChecksum(q->Quadro.Checksum);
  if (chk > 0 && quadro.size() >= chk && q->NuloAposChecksum.find_first_of(quadro.substr(quadro.size() - chk)) != std::string::npos)
    quadro += '\0';
  return quadro;
}

std::vector<TOrviECFCodigoErro> ErrosDoTexto(std::string_view texto, TOrviECFClasseErro classe) {
  std::vector<TOrviECFCodigoErro> erros;
  while (!texto.empty()) {
    const std::size_t fim = texto.find('\n');
    std::string_view linha = texto.substr(0, fim);
    if (linha.ends_with('\r')) linha.remove_suffix(1);
    if (const std::size_t tab = linha.find('\t'); tab != std::string_view::npos)
      erros.push_back({sys::StrToIntDef(linha.substr(0, tab), -1), classe, std::string(linha.substr(tab + 1))});
    if (fim == std::string_view::npos) break;
    texto.remove_prefix(fim + 1);
  }
  return erros;
}

}  // namespace devices::ecf
