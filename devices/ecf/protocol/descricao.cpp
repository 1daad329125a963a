/*
 * Turns a printer protocol described as data into bytes to send, and the bytes read back into
 * values. A command goes through MontaCorpo, which formats and joins its parameters, then
 * MontaQuadro, which adds length, end and checksum. RespostaCompleta tells when to stop reading,
 * LeQuadroResposta checks the answer and splits it into status and data, and the field and reader
 * functions convert that data to text, amounts, dates and flags. Verifica is meant to run on a
 * description before its use, since later steps look up formats and bytes without testing them
 * again. Nothing here talks to a device or keeps changeable state between calls.
 */
#include "descricao.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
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

// The count must equal the length of the string Checksum returns for the same kind, because
// readers use it to cut the checksum off the end of an answer.
std::size_t BytesChecksum(TOrviECFChecksum c) {
  switch (c) {
    case TOrviECFChecksum::Nenhum: return 0;
    case TOrviECFChecksum::Soma8:
    case TOrviECFChecksum::Soma8Complemento:
    case TOrviECFChecksum::Xor8: return 1;
    case TOrviECFChecksum::Soma16:
    case TOrviECFChecksum::Soma16Alto: return 2;
    case TOrviECFChecksum::Soma16Hex: return 4;
  }
  return 0;
}

// Sum and xor are both gathered in one pass and the kind picks which goes out. For the bytes 01 02
// FF the sum is 0x102 and the xor 0xFC: Soma8 gives 02, Soma16 gives 02 01, Soma16Alto gives 01
// 02, Soma16Hex gives the text "0102" and Soma8Complemento gives FE.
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
      // The mask to 16 bits keeps the text at exactly four digits, the width BytesChecksum
      // reports.
      std::snprintf(hex, sizeof hex, "%04X", soma & 0xFFFF);
      return hex;
    }
    // The outer mask matters when the low byte of the sum is 0: 0x100 - 0 is 0x100, which must
    // become 00.
    case TOrviECFChecksum::Soma8Complemento: return std::string(1, static_cast<char>((0x100 - (soma & 0xFF)) & 0xFF));
  }
  return "";
}

// Low byte first: 300 in two bytes goes as 2C 01. With bytes at 0 the result is empty, so a frame
// without a length is built by the same concatenation.
std::string Tamanho(int bytes, std::size_t n) {
  std::string t;
  for (int i = 0; i < bytes; ++i) t += static_cast<char>((n >> (8 * i)) & 0xFF);
  return t;
}

// The inverse of Tamanho: 2C 01 reads as 300. The step through unsigned char keeps a byte of 0x80
// or more from being sign-extended into the higher bits.
std::size_t LeTamanho(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) n |= static_cast<std::size_t>(static_cast<unsigned char>(s[i])) << (8 * i);
  return n;
}

// A bad answer raises the no-answer exception type, while Quebrada, for a bad description, raises
// the general one; a caller can tell the two apart by type. Being noreturn, both let the code
// after a check use what was checked.
[[noreturn]] void Invalida(const std::string& modelo, const char* motivo) {
  throw EOrviECFSemResposta("Erro. Resposta da Impressora " + modelo + " inválida: " + motivo);
}

[[noreturn]] void Quebrada(const std::string& texto) { throw EOrviECFErro("Descrição de protocolo inválida: " + texto); }

// An escape byte counts as one only when the next byte is listed in Escapados; before any other
// byte, or as the last one, it is ordinary data. The index i must lie inside s.
bool Escapado(const TOrviECFQuadro& q, std::string_view s, std::size_t i) {
  return !q.Escape.empty() && s[i] == q.Escape[0] && i + 1 < s.size() && q.Escapados.find(s[i + 1]) != std::string::npos;
}

// The first Fim from `desde` that is not an escaped byte.
std::size_t AchaFim(const TOrviECFQuadro& q, std::string_view lido, std::size_t desde) {
  if (q.Escape.empty()) return lido.find(q.Fim, desde);
  for (std::size_t i = desde; i < lido.size(); ++i) {
    if (Escapado(q, lido, i)) {
      // Together with the loop's own increment this steps over the escape and the byte it
      // protects, so a protected Fim byte does not end the frame.
      ++i;
      continue;
    }
    if (lido.substr(i).starts_with(q.Fim)) return i;
  }
  return std::string_view::npos;
}

// These four are defined further down, in later reopenings of the unnamed namespace, and declared
// here so that Verifica can call them.
void VerificaLeitores(const TOrviECFProtocolo& p);
void VerificaAcoes(const TOrviECFProtocolo& p);
void VerificaAntes(const TOrviECFProtocolo& p);
void VerificaEstados(const TOrviECFProtocolo& p);

void VerificaQuadrosETabelas(const TOrviECFProtocolo& p) {
  // An empty prefix would match every command in QuadroDoComando, and the protocol's common frame
  // would no longer be reached.
  for (const auto& q : p.QuadrosDoComando)
    if (q.Prefixo.empty()) Quebrada("quadro de comando sem prefixo");
  std::set<std::string> nomes;
  for (const auto& t : p.TabelasErro) {
    // Tables are found by name and their errors by code, first match first, so a repeated name or
    // code would leave the second entry unreachable.
    if (t.Nome.empty() || !nomes.insert(t.Nome).second) Quebrada("tabela de erros " + t.Nome);
    std::set<int> codigos;
    for (const auto& e : t.Erros)
      if (!codigos.insert(e.Codigo).second) Quebrada("código de erro repetido " + std::to_string(e.Codigo) + " em " + t.Nome);
  }
}

// ---- the length after the command's code

// Inicio, sequence, code, length of what follows, the parameters, Fim, the checksum of
// everything after Inicio.
std::string MontaQuadroTamanhoAposCodigo(const TOrviECFQuadro& q, std::string_view corpo, const std::string& sequencia) {
  // The min covers a body shorter than the code: the whole body then counts as code and the length
  // sent is 0. With a one-byte code and one length byte, the body "A12" goes as A, 02, "12".
  const std::size_t n = std::min(corpo.size(), static_cast<std::size_t>(q.TamanhoAposCodigo));
  const std::string coberto = sequencia + std::string(corpo.substr(0, n)) + Tamanho(q.BytesTamanho, corpo.size() - n) +
                              std::string(corpo.substr(n)) + q.Fim;
  // ChecksumComInicio adds the start bytes to the sum alone; they are sent once either way.
  const std::string soma = Checksum(q.Checksum, q.ChecksumComInicio ? q.Inicio + coberto : coberto);
  return q.Inicio + coberto + soma;
}

}  // namespace

// The names must stand in the order of the enumeration, since the operation's number is the index.
// A value past the end gives "?" instead of reading outside the array.
const char* NomeOperacao(TOrviECFOperacao op) {
  static const char* const nomes[] = {"Estado",     "AbreCupom",    "VendeItem",          "SubtotalizaCupom",
                                      "EfetuaPagamento", "FechaCupom", "CancelaCupom", "CancelaItemVendido",
                                      "LeituraX",   "ReducaoZ",     "NumCupom",           "NumSerie",
                                      "FormasPagamento"};
  if (static_cast<std::size_t>(op) >= std::size(nomes)) return "?";
  return nomes[static_cast<int>(op)];
}

// Returns a pointer into Erros, or null when the code is not listed, in which case
// TextoErroDesconhecido can supply a text.
const TOrviECFCodigoErro* TOrviECFStatus::Erro(int codigo) const {
  for (const auto& e : Erros)
    if (e.Codigo == codigo) return &e;
  return nullptr;
}

// Replaces the first %s with the model and the first %d with the code by plain search, not by
// printf, so a format may leave out either one. "Erro %d em %s" with 7 and "X" becomes "Erro 7 em
// X".
std::string TextoErroDesconhecido(std::string formato, int codigo, const std::string& modelo) {
  if (const std::size_t p = formato.find("%s"); p != std::string::npos) formato.replace(p, 2, modelo);
  if (const std::size_t p = formato.find("%d"); p != std::string::npos) formato.replace(p, 2, std::to_string(codigo));
  return formato;
}

// ---- text result codes, named commands, ASCII sequences ----

const TOrviECFCodigoErro* TOrviECFStatus::Erro(const std::string& texto) const {
  // Rows without a Texto are numeric ones and are skipped, so an empty code from the printer does
  // not match them.
  for (const auto& e : Erros)
    if (!e.Texto.empty() && e.Texto == texto) return &e;
  return nullptr;
}

std::string TextoErroDesconhecido(std::string formato, const std::string& codigo, const std::string& modelo) {
  if (const std::size_t p = formato.find("%s"); p != std::string::npos) formato.replace(p, 2, modelo);
  if (const std::size_t p = formato.find("%d"); p != std::string::npos) formato.replace(p, 2, codigo);
  return formato;
}

// Three forms: nothing when the frame has no sequence, one raw byte when no digits are asked for,
// otherwise decimal digits filled with zeros. With four digits, 7 becomes "0007"; a number longer
// than that is left whole.
std::string TextoSequencia(const TOrviECFQuadro& q, int n) {
  if (!q.Sequencia) return "";
  if (q.DigitosSequencia <= 0) return std::string(1, static_cast<char>(n));
  std::string s = std::to_string(n);
  // The size is compared before subtracting because the subtraction is unsigned: a number longer
  // than the digits would wrap to a huge fill count.
  return std::string(s.size() < static_cast<std::size_t>(q.DigitosSequencia) ? q.DigitosSequencia - s.size() : 0, '0') + s;
}

// Layout: Inicio, length, sequence, body, Fim, checksum. The frame with its length after the
// command code is built apart, but only once the reserved bytes have been checked for both.
std::string MontaQuadro(const TOrviECFQuadro& q, std::string_view corpo, const std::string& sequencia) {
  // The whole body is searched, command code and separators included, so a reserved byte must not
  // be used by the description itself either.
  if (const std::size_t r = corpo.find_first_of(q.Reservados); !q.Reservados.empty() && r != std::string_view::npos)
    throw EOrviECFCMDInvalido("Caractere não permitido pela impressora: código " +
                              std::to_string(static_cast<unsigned char>(corpo[r])));
  if (q.TamanhoAposCodigo > 0) return MontaQuadroTamanhoAposCodigo(q, corpo, sequencia);
  const std::string meio = sequencia + std::string(corpo);
  // The length counts the sequence and the body, plus the checksum if the description says so, but
  // not Fim nor the length bytes. The body "AB" with no sequence and a one-byte checksum gives 2,
  // or 3 with TamanhoComChecksum.
  const std::size_t n = meio.size() + (q.TamanhoComChecksum ? BytesChecksum(q.Checksum) : 0);
  std::string coberto = Tamanho(q.BytesTamanho, n) + meio + q.Fim;
  if (q.ChecksumComInicio) coberto = q.Inicio + coberto;
  // ChecksumSoCorpo wins over ChecksumComInicio: the sum then runs over sequence and body alone,
  // without length, Fim or Inicio.
  const std::string soma = Checksum(q.Checksum, q.ChecksumSoCorpo ? std::string_view(meio) : std::string_view(coberto));
  // With ChecksumComInicio the start bytes are already at the front of coberto, so they are added
  // here only in the other case.
  return (q.ChecksumComInicio ? "" : q.Inicio) + coberto + soma;
}

// A cheap test on bytes still arriving: long enough, and Fim standing where it would if the last
// byte read were the last of the frame. One start byte, two status bytes, one Fim byte and a
// two-byte checksum need 1 + 2 + 1 + 1 + 2 = 7 bytes. True means possible; the checksum is not
// looked at.
bool FimDeQuadroPossivel(const TOrviECFProtocolo& p, std::string_view lido) {
  const TOrviECFQuadro& q = p.Quadro;
  const std::size_t chk = BytesChecksum(q.Checksum);
  const std::size_t minimo = q.Inicio.size() + static_cast<std::size_t>(std::max(q.DigitosSequencia, q.Sequencia ? 1 : 0)) +
                             static_cast<std::size_t>(p.Status.Bytes) + 1 + q.Fim.size() + chk;
  // The size is tested first so that the subtraction cannot go below zero.
  return lido.size() >= minimo && lido.substr(lido.size() - chk - q.Fim.size(), q.Fim.size()) == q.Fim;
}

// Finds the frame that ends at the last byte read, trying one Inicio after another. Stray bytes
// ahead of the frame, or an Inicio byte among them, are passed over because their checksum does
// not agree. Returns the offset of the start, or npos.
std::size_t InicioRespostaValida(const TOrviECFProtocolo& p, std::string_view lido) {
  const TOrviECFQuadro& q = p.Quadro;
  const std::size_t chk = BytesChecksum(q.Checksum);
  for (std::size_t i = lido.find(q.Inicio); i != std::string_view::npos; i = lido.find(q.Inicio, i + 1)) {
    // A later start leaves a shorter tail with the same ending, so once this test fails no further
    // start can pass it.
    if (!FimDeQuadroPossivel(p, lido.substr(i))) break;
    const std::string_view quadro = lido.substr(i, lido.size() - i - chk);
    const std::string_view coberto = q.ChecksumComInicio ? quadro : quadro.substr(q.Inicio.size());
    if (Checksum(q.Checksum, coberto) == lido.substr(lido.size() - chk)) return i;
  }
  return std::string_view::npos;
}

// Reads an answer whose sequence may take several characters: the one-byte overload opens the bare
// frame, then sequence and status are cut off the front of what it held.
TOrviECFResposta LeQuadroResposta(const TOrviECFProtocolo& p, std::string_view lido, const std::string& sequencia,
                                  const std::string& modelo) {
  // The frame alone first; the sequence and the status bytes are then taken off its middle.
  TOrviECFProtocolo quadro;
  quadro.Quadro = p.Quadro;
  quadro.Quadro.Sequencia = false;
  // When the sum covers Inicio it is checked here, over all that follows the ACK up to the
  // checksum at the very end of the bytes read.
  if (p.Quadro.ChecksumComInicio && p.Quadro.Checksum != TOrviECFChecksum::Nenhum) {
    std::string_view corpo = lido;
    if (!p.Quadro.ACK.empty() && corpo.starts_with(p.Quadro.ACK)) corpo.remove_prefix(p.Quadro.ACK.size());
    const std::size_t chk = BytesChecksum(p.Quadro.Checksum);
    if (corpo.size() < chk || Checksum(p.Quadro.Checksum, corpo.substr(0, corpo.size() - chk)) != corpo.substr(corpo.size() - chk))
      Invalida(modelo, "checksum");
    // Removing the bytes and switching the checksum off go together: the inner call accepts
    // nothing after Fim beyond the checksum it expects.
    lido.remove_suffix(chk);
    quadro.Quadro.Checksum = TOrviECFChecksum::Nenhum;
  }
  // The literal 0 selects the overload with a one-byte sequence; its value is not used, as
  // Sequencia was switched off above.
  std::string meio = LeQuadroResposta(quadro, lido, 0, modelo).Dados;
  TOrviECFResposta r;
  // An answer to another sequence number is an error, unless the protocol names a status code for
  // an invalid answer. Then it is returned marked OutraSequencia, and the caller can judge it by
  // its status.
  if (p.Quadro.Sequencia && meio.compare(0, sequencia.size(), sequencia) != 0) {
    if (p.Status.CodigoRespostaInvalida.empty()) Invalida(modelo, "sequência");
    r.OutraSequencia = true;
  }
  // This must come before the cuts below: substr throws when asked to start past the end of the
  // text.
  if (meio.size() < sequencia.size() + static_cast<std::size_t>(p.Status.Bytes)) Invalida(modelo, "status");
  if (p.Quadro.Sequencia) meio.erase(0, sequencia.size());
  r.Status = meio.substr(0, static_cast<std::size_t>(p.Status.Bytes));
  r.Dados = meio.substr(static_cast<std::size_t>(p.Status.Bytes));
  return r;
}

// Named commands are passed over, so whatever Operacao such a row carries it does not answer for
// that operation.
const TOrviECFComando* TOrviECFProtocolo::Comando(TOrviECFOperacao op) const {
  for (const auto& c : Comandos)
    if (c.Nome.empty() && c.Operacao == op) return &c;
  return nullptr;
}

// Null for an unknown name; CampoSeparado and the checks of the readers turn that into an error.
const TOrviECFCampo* TOrviECFComando::Campo(std::string_view nome) const {
  for (const auto& f : Campos)
    if (f.Nome == nome) return &f;
  return nullptr;
}

// The counterpart for named commands: an empty name finds nothing, even though rows without a name
// exist.
const TOrviECFComando* TOrviECFProtocolo::Comando(std::string_view nome) const {
  for (const auto& c : Comandos)
    if (!c.Nome.empty() && c.Nome == nome) return &c;
  return nullptr;
}

namespace {
// Answers kept by name: a command keeping nothing takes no keeping's options.
void VerificaGuardas(const TOrviECFProtocolo& p) {
  // The options build on one another: GuardaInteira and GuardaAvisa need Guarda, and GuardaRenova
  // needs GuardaAvisa.
  for (const auto& c : p.Comandos)
    if ((!c.Guarda && (c.GuardaInteira || c.GuardaAvisa)) || (!c.GuardaAvisa && c.GuardaRenova))
      Quebrada("comando " + (c.Nome.empty() ? std::string(NomeOperacao(c.Operacao)) : c.Nome) + ": guarda sem Guarda");
}
}  // namespace

// Throws at the first inconsistency and returns nothing otherwise. A new option that other
// functions rely on without testing should get its check here, so that a wrong table fails before
// a command is built from it.
void TOrviECFProtocolo::Verifica() const {
  const TOrviECFQuadro& q = Quadro;
  if (q.BytesTamanho < 0 || q.BytesTamanho > 2) Quebrada("bytes de tamanho");
  // The end of an answer must be recognisable by Fim, by a length or by the command. With neither
  // of the first two, an empty Fim would be found at once and RespostaCompleta could stop the
  // reading right after Inicio.
  if (!q.Vazio() && q.Fim.empty() && q.BytesTamanho == 0 && !q.FimPeloComando) Quebrada("quadro sem fim nem tamanho");
  if (q.Tentativas < 1) Quebrada("tentativas");
  if (q.Sequencia && q.SequenciaInicial > q.SequenciaFinal) Quebrada("sequência");
  for (const auto& [nome, f] : Formatos) {
    // The limit of 6 keeps a table's scale at one million or less. A date needs its mask, which
    // FormatDateTime receives as it stands.
    if (f.Largura < 0 || f.Decimais < 0 || f.Decimais > 6) Quebrada("formato " + nome);
    if (f.Tipo == TOrviECFTipoParametro::Data && f.Mascara.empty()) Quebrada("formato " + nome + " sem máscara");
    // With equal texts the printer could not tell on from off.
    if (f.Tipo == TOrviECFTipoParametro::Logico && f.Verdadeiro == f.Falso) Quebrada("formato " + nome + " sem sim e não");
  }
  std::set<TOrviECFOperacao> vistas;
  std::set<std::string> nomes;
  for (const auto& c : Comandos) {
    // Named commands are unique by name, unnamed ones by operation. The two sets are separate, so
    // a named command may carry an operation that an unnamed one also has.
    if (!c.Nome.empty() && !nomes.insert(c.Nome).second) Quebrada("comando repetido " + c.Nome);
    if (c.Nome.empty() && !vistas.insert(c.Operacao).second) Quebrada(std::string("operação repetida ") + NomeOperacao(c.Operacao));
    if (c.Codigo.empty()) Quebrada(std::string("comando sem código ") + NomeOperacao(c.Operacao));
    // MontaCorpo fetches the format with at(), which would throw a bare out_of_range in the middle
    // of a command; a missing format is reported here by its name instead. A fixed text needs no
    // format.
    for (const auto& p : c.Parametros)
      if (p.Fixo.empty() && !Formatos.contains(p.Formato)) Quebrada("formato desconhecido " + p.Formato);
    // Ausente is the text for a missing value, so it needs an optional parameter. Antes may go
    // with a required one too. Neither belongs with a fixed text, which MontaCorpo sends as it
    // stands.
    for (const auto& p : c.Parametros)
      if ((!p.Ausente.empty() || !p.Antes.empty()) && (!p.Fixo.empty() || (!p.Opcional && !p.Ausente.empty())))
        Quebrada("parâmetro opcional " + p.Valor);
    if (c.Registro < 0) Quebrada(std::string("registro de ") + NomeOperacao(c.Operacao));
    // Three kinds of field. A Nomeado one needs a name; one with an Ordem needs the protocol's
    // separator; the rest are cut by position and must end inside the record when its size is
    // given. Inicio 15 with Tamanho 6 ends at 21 and is refused in a Registro of 20.
    for (const auto& f : c.Campos)
      if (f.Nomeado ? f.Nome.empty()
          : f.Ordem >= 0 ? Separador.empty()
                         : f.Inicio < 0 || f.Tamanho <= 0 || (c.Registro > 0 && f.Inicio + f.Tamanho > c.Registro))
        Quebrada("campo " + f.Nome);
  }
  // A negative ByteErro passes, but one from 0 up must lie inside the status bytes.
  if (Status.Bytes < 0 || Status.ByteErro >= Status.Bytes) Quebrada("byte de erro");
  for (const auto& b : Status.Bits)
    if (b.Byte < 0 || b.Byte >= Status.Bytes || b.Mascara == 0) Quebrada("bit de status");
  // One text per code: a maker's table is looked up by its code.
  std::set<int> codigos;
  for (const auto& e : Status.Erros)
    if (e.Texto.empty() && !codigos.insert(e.Codigo).second) Quebrada("código de erro repetido " + std::to_string(e.Codigo));
  std::set<std::string> textos;
  // Rows with a text are told apart by that text and rows without one by their number, so the two
  // lookups named Erro each have a unique key.
  for (const auto& e : Status.Erros)
    if (!e.Texto.empty() && !textos.insert(e.Texto).second) Quebrada("código de erro repetido " + e.Texto);
  if (Quadro.DigitosSequencia < 0 || Quadro.DigitosSequencia > 9) Quebrada("dígitos da sequência");
  // A length placed after the code is of no use without bytes to write it in.
  if (Quadro.TamanhoAposCodigo < 0 || (Quadro.TamanhoAposCodigo > 0 && Quadro.BytesTamanho == 0))
    Quebrada("tamanho após o código");
  if (Status.CodigoNosDados < 0) Quebrada("código nos dados");
  // Escapado compares a single byte, so a longer escape would be recognised by its first byte
  // alone. An escape with nothing to protect is refused as well.
  if (Quadro.Escape.size() > 1 || (!Quadro.Escape.empty() && Quadro.Escapados.empty())) Quebrada("escape");
  Registradores.Verifica();
  VerificaGuardas(*this);
  for (const auto& [comando, digitos] : Digitos) {
    if (!Comando(std::string_view(comando))) Quebrada("dígitos de status de comando desconhecido " + comando);
    // Positions count from 1, and the mask must fit the four bits of one hexadecimal digit.
    for (const auto& d : digitos)
      if (d.Posicao < 1 || d.Mascara == 0 || d.Mascara > 0x0F) Quebrada("dígito de status de " + comando);
  }
  VerificaQuadrosETabelas(*this);
  VerificaLeitores(*this);
  VerificaAcoes(*this);
  VerificaAntes(*this);
  VerificaEstados(*this);
}

// The code listed for the variant, or the common Codigo when the variant has none; TimeOutDe
// follows the same rule for the waiting time.
const std::string& TOrviECFComando::CodigoDe(const std::string& variante) const {
  for (const auto& [v, codigo] : CodigoNaVariante)
    if (v == variante) return codigo;
  return Codigo;
}

int TOrviECFComando::TimeOutDe(const std::string& variante) const {
  for (const auto& [v, segundos] : TimeOutNaVariante)
    if (v == variante) return segundos;
  return TimeOut;
}

// ---- the rounding of an amount

namespace {

// Gives the amount as a whole number of its smallest unit, 12.34 with two places as 1234. Trunca
// is looked at first and overrides the rounding mode. ABNT leaves the switch and is done by the
// last line.
long long NumeroInteiro(const TOrviECFFormato& f, double v, long long escala) {
  using A = TOrviECFArredondamento;
  const double x = v * static_cast<double>(escala);
  if (f.Trunca) return std::llround(sys::TruncTo(v, f.Decimais) * static_cast<double>(escala));
  switch (f.Arredondamento) {
    case A::ABNT: break;
    // Ties go to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    case A::ParNoInteiro: return static_cast<long long>(std::nearbyint(x));
    // The rounding to six places first removes binary noise. 1.015 x 100 is just below 101.5 in
    // binary: ParNoInteiro gives 101, while here it becomes 101.5 again and the tie goes to 102.
    case A::SeisCasasEPar: return static_cast<long long>(std::nearbyint(std::round(x * 1e6) / 1e6));
    // Rounds as printf does and then drops the decimal sign: 1.015 is stored slightly low, prints
    // as "1.01" and gives 101. The digits are already scaled, so escala is not used. More than 18
    // digits give 0, which keeps stoll within its range.
    case A::ComoImpresso: {
      char b[64];
      std::snprintf(b, sizeof b, "%.*f", f.Decimais, v);
      std::string d;
      for (const char* c = b; *c; ++c)
        if (*c >= '0' && *c <= '9') d += *c;
      return d.empty() || d.size() > 18 ? 0 : std::stoll(d);
    }
  }
  // The decimal rounding is done on the amount itself; llround then only clears what the
  // multiplication adds.
  return std::llround(sys::RoundABNT(v, f.Decimais) * static_cast<double>(escala));
}

// An on/off parameter.
std::string FormataLogico(const std::string& nome, const TOrviECFFormato& f, const TOrviECFValor& valor) {
  // A number is on when it is not 0. A text must be "S", "N" or empty, and empty counts as off;
  // anything else is refused rather than guessed.
  if (const double* v = std::get_if<double>(&valor)) return *v != 0 ? f.Verdadeiro : f.Falso;
  const std::string& t = std::get<std::string>(valor);
  if (t == "S") return f.Verdadeiro;
  if (t == "N" || t.empty()) return f.Falso;
  throw EOrviECFCMDInvalido("Valor de " + nome + " não é sim nem não: " + t);
}

}  // namespace

// The order of the steps is part of the result. Text and on/off leave first; then a number is
// multiplied, limited, sent in its special form if it has one, checked for sign, rounded, and at
// last filled to its width. The pointer v moves to the changed value, so each later step sees what
// the earlier ones made of it.
std::string FormataParametro(const std::string& nome, const TOrviECFFormato& f, const TOrviECFValor& valor) {
  if (f.Tipo == TOrviECFTipoParametro::Texto) {
    const std::string* t = std::get_if<std::string>(&valor);
    if (!t) throw EOrviECFErro("Parâmetro " + nome + " não é texto");
    // The trimming comes before the cut to the width, so leading blanks do not use up places. The
    // copy has Apara switched off, otherwise the call would repeat without end.
    if (f.Apara) {
      TOrviECFFormato inteiro = f;
      inteiro.Apara = false;
      return FormataParametro(nome, inteiro, util::Trim(*t));
    }
    // Width 0 means no filling; Maximo then cuts a long text, and 0 there means no limit.
    if (f.Largura == 0) return f.Maximo > 0 ? t->substr(0, static_cast<std::size_t>(f.Maximo)) : *t;
    // Text is cut on the right and filled with blanks on the right: in width 4, "ABCDE" becomes
    // "ABCD" and "AB" gets two blanks.
    std::string r = t->substr(0, static_cast<std::size_t>(f.Largura));
    return r + std::string(static_cast<std::size_t>(f.Largura) - r.size(), ' ');
  }
  if (f.Tipo == TOrviECFTipoParametro::Logico) return FormataLogico(nome, f, valor);
  const double* v = std::get_if<double>(&valor);
  if (!v) throw EOrviECFErro("Parâmetro " + nome + " não é numérico");
  double multiplicado = 0;
  // A Fator of 0 stands for none. It applies to Numero and Curto; dates and bytes are left as
  // given.
  if (f.Fator != 0 && (f.Tipo == TOrviECFTipoParametro::Numero || f.Tipo == TOrviECFTipoParametro::Curto)) {
    multiplicado = *v * f.Fator;
    v = &multiplicado;
  }
  double limitado = 0;
  // Brings the value into what the width can hold instead of refusing it: Largura 4 with Decimais
  // 2 allows 0 to 9999 / 100 = 99.99. A negative amount becomes 0 here, so the refusals below do
  // not see it.
  if (f.Limita && f.Tipo == TOrviECFTipoParametro::Numero && f.Largura > 0) {
    const double maximo = (std::pow(10.0, f.Largura) - 1) / std::pow(10.0, f.Decimais);
    limitado = std::min(std::max(*v, 0.0), maximo);
    v = &limitado;
  }
  // The short form leaves before the rules on sign, width and rounding; apart from Fator the
  // number goes out as FloatToStr writes it.
  if (f.Tipo == TOrviECFTipoParametro::Curto) return sys::FloatToStr(*v);
  if (f.Tipo == TOrviECFTipoParametro::Data) return sys::FormatDateTime(f.Mascara, *v);
  if (f.Tipo == TOrviECFTipoParametro::Byte) {
    // A fraction is refused too: 65 goes as one byte, 65.5 is an error and is not cut down.
    if (*v < 0 || *v > 255 || *v != std::floor(*v)) throw EOrviECFCMDInvalido("Valor de " + nome + " não cabe em um byte");
    return std::string(1, static_cast<char>(static_cast<unsigned char>(*v)));
  }
  // The minus stands ahead of the filled digits and is not counted in Largura: -1.5 with two
  // places, width 5 and no separator goes as "-00150".
  if (f.ComSinal && *v < 0) {
    TOrviECFFormato positivo = f;
    positivo.ComSinal = false;
    return "-" + FormataParametro(nome, positivo, -*v);
  }
  // A format with its own refusal text must be checked before the general messages below. In that
  // text %d receives the width and %s the value. With Largura 4 and Decimais 2, an amount of 100
  // scales to 10000 and is refused.
  if (!f.TextoNaoCabe.empty()) {
    // The maker's own text: the value checked once scaled, as it would go.
    const double escalado = sys::RoundABNT(*v * std::pow(10.0, f.Decimais), 0);
    if (escalado < 0 || (f.Largura > 0 && escalado >= std::pow(10.0, f.Largura)))
      throw EOrviECFCMDInvalido(TextoErroDesconhecido(f.TextoNaoCabe, f.Largura, sys::FloatToStr(*v)));
  }
  // From here on the amount is not negative; the digits built below have no place for a sign.
  if (*v < 0) throw EOrviECFCMDInvalido("Valor negativo em " + nome);
  // pow returns a floating value; rounding it instead of cutting makes sure that the power of ten
  // is exact.
  const long long escala = static_cast<long long>(std::llround(std::pow(10.0, f.Decimais)));
  const long long n = NumeroInteiro(f, *v, escala);
  std::string s;
  // The fraction is filled on the left, or 1.05 would lose its zero: n is 105, the quotient 1 and
  // the remainder 5, written as "05" after the separator.
  if (f.SeparadorDecimal && f.Decimais > 0) {
    std::string frac = std::to_string(n % escala);
    s = std::to_string(n / escala) + f.SeparadorDecimal + std::string(f.Decimais - frac.size(), '0') + frac;
  } else {
    s = std::to_string(n);
  }
  if (f.Largura > 0) {
    // An amount too long is refused and not cut, since losing a digit would send another amount.
    // The width includes the separator when there is one. 12.5 with two places and width 6 gives
    // "001250".
    if (static_cast<int>(s.size()) > f.Largura)
      throw EOrviECFCMDInvalido("Valor de " + nome + " não cabe em " + std::to_string(f.Largura) + " dígitos: " + s);
    s = std::string(static_cast<std::size_t>(f.Largura) - s.size(), '0') + s;
  }
  return s;
}

// Without a variant the common code is used, and a parameter reserved for named variants is left
// out.
std::string MontaCorpo(const TOrviECFProtocolo& p, const TOrviECFComando& c, const TOrviECFValores& valores) {
  return MontaCorpo(p, c, valores, std::string());
}

// The parameters go out in the order of the command's table, whatever the order in valores. With
// code "A", separator "|", a fixed "1" and a value "x", the body is "A1|x".
std::string MontaCorpo(const TOrviECFProtocolo& p, const TOrviECFComando& c, const TOrviECFValores& valores,
                       const std::string& variante) {
  std::string corpo = c.CodigoDe(variante);
  bool primeiro = true;
  for (const auto& par : c.Parametros) {
    // A parameter of another variant is dropped before anything is written, its separator
    // included.
    if (!par.Variantes.empty() && std::find(par.Variantes.begin(), par.Variantes.end(), variante) == par.Variantes.end())
      continue;
    // For a parameter that has a value to look up there are three outcomes when none is given: an
    // optional one vanishes, an optional one with Ausente sends that text, and a required one is
    // an error. For a fixed text v is end() as well, hence the test of Fixo in each condition.
    auto v = par.Fixo.empty() ? valores.find(par.Valor) : valores.end();
    if (par.Fixo.empty() && v == valores.end() && par.Opcional && par.Ausente.empty()) continue;
    if (par.Fixo.empty() && v == valores.end() && !par.Opcional)
      throw EOrviECFErro(std::string("Parâmetro ") + par.Valor + " desconhecido em " +
                         (c.Nome.empty() ? std::string(NomeOperacao(c.Operacao)) : c.Nome));
    // Placed after the skips so that a parameter left out leaves no double separator. The code and
    // the first parameter are joined without one.
    if (!primeiro) corpo += p.Separador;
    primeiro = false;
    if (!par.Fixo.empty()) {
      // Fixed texts, like Ausente below, are sent exactly as the table has them, neither formatted
      // nor escaped.
      corpo += par.Fixo;
      continue;
    }
    if (v == valores.end()) {
      corpo += par.Ausente;
      continue;
    }
    const TOrviECFFormato* formato = &p.Formatos.at(par.Formato);
    // Declared outside the if because formato may point to it until the value is formatted.
    TOrviECFFormato decimais;
    // The number of places may come from another value of the same call. The table's format is
    // shared and constant, so a copy takes that number; a negative one counts as 0.
    if (!formato->DecimaisDe.empty()) {
      const auto d = valores.find(formato->DecimaisDe);
      if (d == valores.end() || !std::holds_alternative<double>(d->second))
        throw EOrviECFErro("Parâmetro " + formato->DecimaisDe + " desconhecido em " + par.Valor);
      decimais = *formato;
      decimais.Decimais = std::max(0, static_cast<int>(std::get<double>(d->second)));
      formato = &decimais;
    }
    // The value alone is escaped; Antes belongs to the protocol and goes as written. Rotulo
    // changes just the name shown in error messages.
    corpo += par.Antes + EscapaCampo(p.Quadro, FormataParametro(par.Rotulo.empty() ? par.Valor : par.Rotulo, *formato,
                                                                 v->second));
  }
  return corpo;
}

// Wraps the one-byte sequence as text, so that both overloads build the frame in one place.
std::string MontaQuadro(const TOrviECFQuadro& q, std::string_view corpo, unsigned char sequencia) {
  return MontaQuadro(q, corpo, q.Sequencia ? std::string(1, static_cast<char>(sequencia)) : std::string());
}

// True means that reading more will not help, not that the answer is good: bytes that begin
// wrongly are complete too, and LeQuadroResposta then refuses them. False asks for more bytes.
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
    // A length that already counts the checksum must not have it added again. One start byte, one
    // length byte, a length of 5, one Fim byte and a separate one-byte checksum make 9 bytes.
    return lido.size() >= depois + lb + n + q.Fim.size() + (q.TamanhoComChecksum ? 0 : chk);
  }
  // The search starts after Inicio, so a protocol with the same byte at both ends does not take
  // its start for its end.
  std::size_t fim = AchaFim(q, lido, depois);
  return fim != std::string_view::npos && lido.size() >= fim + q.Fim.size() + chk;
}

// Takes the frame apart from the outside in: confirmation, start, middle by length or by Fim,
// checksum, sequence, status. Each failure throws with the name of the part that failed, and what
// is left after the status is returned as data.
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
      // Tested before the subtraction, which is unsigned and would turn a too small length into an
      // enormous one.
      if (n < BytesChecksum(q.Checksum)) Invalida(modelo, "tamanho");
      n -= BytesChecksum(q.Checksum);
    }
    if (lido.size() < lb + n + q.Fim.size()) Invalida(modelo, "tamanho");
    meio = lido.substr(lb, n);
    // Even when the length tells where the middle ends, Fim must stand there; a wrong length is
    // caught at this point.
    if (lido.substr(lb + n, q.Fim.size()) != q.Fim) Invalida(modelo, "fim");
    coberto = lb + n + q.Fim.size();
  } else {
    std::size_t fim = AchaFim(q, lido, 0);
    if (fim == std::string_view::npos) Invalida(modelo, "fim");
    meio = lido.substr(0, fim);
    coberto = fim + q.Fim.size();
  }
  // Inicio has already been removed from lido, so it is put back in front for the sum. The named
  // string must outlive the view taken of it on the next lines.
  const std::string comInicio = q.ChecksumComInicio ? q.Inicio + std::string(lido.substr(0, coberto)) : std::string();
  const std::string esperado =
      Checksum(q.Checksum, q.ChecksumSoCorpo ? meio : q.ChecksumComInicio ? std::string_view(comInicio) : lido.substr(0, coberto));
  // The size must match exactly, so bytes after the checksum are refused as well; without a
  // checksum nothing may follow Fim.
  if (lido.size() != coberto + esperado.size() || lido.substr(coberto) != esperado) Invalida(modelo, "checksum");
  if (q.Sequencia) {
    if (meio.empty() || static_cast<unsigned char>(meio[0]) != sequencia) Invalida(modelo, "sequência");
    meio.remove_prefix(1);
  }
  const std::size_t nst = static_cast<std::size_t>(p.Status.Bytes);
  // After this test both cuts below stay inside the middle; an answer with status bytes and no
  // data is accepted.
  if (meio.size() < nst) Invalida(modelo, "status");
  return {std::string(meio.substr(0, nst)), std::string(meio.substr(nst))};
}

// One constant object, built at the first call and shared by all callers, so the reference stays
// valid.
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
    // A negative Inicio makes sense only with a Marco, as the field may then begin before the
    // mark.
    for (const auto& f : r.Campos)
      if (f.Nome.empty() || (f.Inicio < 0 && f.Marco.empty()) || f.Tamanho <= 0 || !nomes.insert(f.Nome).second)
        Quebrada("campo " + f.Nome + " do registrador " + r.Codigo);
  }
}

// An unknown register or field is a mistake in the description and throws; an answer that lacks
// the prefix, the mark or the place gives an empty text. With Marco "CNPJ:", Inicio 5 and Tamanho
// 3, "X CNPJ:123" has its mark at 2, so the field starts at 7 and reads "123".
std::string CampoRegistrador(const TOrviECFRegistradores& t, const std::string& codigo, const std::string& nome,
                             std::string_view resposta) {
  const TOrviECFRegistrador* r = t.Registrador(codigo);
  if (!r) throw EOrviECFErro("Registrador " + codigo + " desconhecido");
  const TOrviECFCampo* f = r->Campo(nome);
  if (!f) throw EOrviECFErro("Campo " + nome + " desconhecido no registrador " + codigo);
  // The prefix is tested on the answer before trimming and is not removed, so without a mark its
  // characters count in Inicio.
  if (!resposta.starts_with(r->Prefixo)) return "";
  if (r->Aparado) {
    const std::size_t i = resposta.find_first_not_of(" \t\r\n"), fim = resposta.find_last_not_of(" \t\r\n");
    resposta = i == std::string_view::npos ? std::string_view() : resposta.substr(i, fim - i + 1);
  }
  // Signed on purpose: Inicio may be negative, and it is added to the position where the mark
  // begins, not where it ends.
  long long lugar = f->Inicio;
  if (!f->Marco.empty()) {
    const std::size_t m = resposta.find(f->Marco);
    if (m == std::string_view::npos) return "";
    lugar += static_cast<long long>(m);
  }
  if (lugar < 0) return "";
  const auto inicio = static_cast<std::size_t>(lugar);
  // A field that begins past the end is empty; one that begins inside but runs over gives the
  // characters there are.
  if (inicio >= resposta.size()) return "";
  return std::string(resposta.substr(inicio, static_cast<std::size_t>(f->Tamanho)));
}

// ---- separated and escaped fields

std::string EscapaCampo(const TOrviECFQuadro& q, std::string_view campo) {
  std::string r;
  r.reserve(campo.size());
  for (char c : campo) {
    // The escape byte gets protection only if Escapados lists it too; this has to agree with
    // Escapado, which undoes it by the same list.
    if (!q.Escape.empty() && q.Escapados.find(c) != std::string::npos) r += q.Escape;
    r += c;
  }
  return r;
}

// The inverse of EscapaCampo: of an escaped pair the second byte alone is kept, while an escape
// before an unlisted byte stays in the text.
std::string SemEscapes(const TOrviECFQuadro& q, std::string_view campo) {
  std::string r;
  r.reserve(campo.size());
  for (std::size_t i = 0; i < campo.size(); ++i) {
    if (Escapado(q, campo, i)) ++i;
    r += campo[i];
  }
  return r;
}

// Splits at the separators that are not escaped and then removes the escapes from each piece.
// Splitting must come first, or a protected separator would look like a real one. Empty pieces are
// kept, so positions hold: with ";" as separator, "a;;b" gives three fields. Without a separator
// the data is one field, left untouched.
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
      // One less than the next field's start, because the loop adds one before it goes on.
      i = inicio - 1;
    }
  }
  // The last field has no separator after it; for empty data this yields a single empty field.
  campos.push_back(SemEscapes(p.Quadro, dados.substr(inicio)));
  return campos;
}

// A name the command does not have, or one without an Ordem, is an error, but an answer with fewer
// fields than described gives an empty text. Blanks are trimmed unless the field is Bruto.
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
  // The first matching prefix wins, so with "A" and "AB" in the table the longer one has to be
  // listed first to be reached.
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

// Falls back to the table's own text for unknown codes, filled in with the code and the model.
std::string TOrviECFTabelaErros::Mensagem(int codigo, const std::string& modelo) const {
  if (const TOrviECFCodigoErro* e = Erro(codigo)) return e->Mensagem;
  return TextoErroDesconhecido(ErroDesconhecido, codigo, modelo);
}

// Uses the frame of the first matching prefix, or the protocol's common frame when there is none.
std::string MontaQuadroDoComando(const TOrviECFProtocolo& p, std::string_view cmd, unsigned char sequencia) {
  const TOrviECFQuadroDoComando* q = p.QuadroDoComando(cmd);
  if (!q) return MontaQuadro(p.Quadro, cmd, sequencia);
  std::string quadro = MontaQuadro(q->Quadro, cmd, sequencia);
  const std::size_t chk = BytesChecksum(q->Quadro.Checksum);
  // A zero byte follows the frame when any checksum byte is among those in NuloAposChecksum. It is
  // added after the frame is built, so neither the length nor the checksum counts it.
  if (chk > 0 && quadro.size() >= chk && q->NuloAposChecksum.find_first_of(quadro.substr(quadro.size() - chk)) != std::string::npos)
    quadro += '\0';
  return quadro;
}

// Reads one error per line, the code and the message divided by a tab, all with the class given:
// "12", a tab and "Sem papel" become code 12 with that message. Lines may end with or without a
// carriage return, and a line without a tab is skipped.
std::vector<TOrviECFCodigoErro> ErrosDoTexto(std::string_view texto, TOrviECFClasseErro classe) {
  std::vector<TOrviECFCodigoErro> erros;
  while (!texto.empty()) {
    const std::size_t fim = texto.find('\n');
    std::string_view linha = texto.substr(0, fim);
    if (linha.ends_with('\r')) linha.remove_suffix(1);
    // A code that is no number is stored as -1, not dropped. The message begins after the first
    // tab, so further tabs remain in it.
    if (const std::size_t tab = linha.find('\t'); tab != std::string_view::npos)
      erros.push_back({sys::StrToIntDef(linha.substr(0, tab), -1), classe, std::string(linha.substr(tab + 1))});
    // The last line may lack its line break; without this exit it would be read again and again.
    if (fim == std::string_view::npos) break;
    texto.remove_prefix(fim + 1);
  }
  return erros;
}

// Gives the parameters as a list, one element each, instead of one joined body. Unlike MontaCorpo
// it looks at neither variants nor Opcional, Ausente, Antes or escapes, so every parameter that is
// not fixed needs a value.
std::vector<std::string> ParametrosDoComando(const TOrviECFProtocolo& p, const TOrviECFComando& c,
                                             const TOrviECFValores& valores) {
  std::vector<std::string> params;
  for (const auto& par : c.Parametros) {
    if (!par.Fixo.empty()) {
      params.push_back(par.Fixo);
      continue;
    }
    const auto v = valores.find(par.Valor);
    if (v == valores.end())
      throw EOrviECFErro(std::string("Parâmetro ") + par.Valor + " desconhecido em " +
                         (c.Nome.empty() ? std::string(NomeOperacao(c.Operacao)) : c.Nome));
    params.push_back(FormataParametro(par.Rotulo.empty() ? par.Valor : par.Rotulo, p.Formatos.at(par.Formato), v->second));
  }
  return params;
}

}  // namespace devices::ecf

namespace devices::ecf {

// ---- status digits

int DigitoHexa(std::string_view dados, int posicao) {
  // Positions count from 1. A place outside the data and a character that is no hexadecimal digit
  // both give -1, which cannot be confused with a digit from 0 to 15.
  if (posicao < 1 || static_cast<std::size_t>(posicao) > dados.size()) return -1;
  const char c = dados[static_cast<std::size_t>(posicao - 1)];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

namespace {
bool Vale(const TOrviECFDigitoStatus& d, std::string_view dados) {
  const int h = DigitoHexa(dados, d.Posicao);
  // An unreadable digit does not satisfy a row, not even one that waits for a cleared bit. The
  // digit 6 with mask 2 has the bit set, so the row holds, or fails if it is marked Apagado.
  return h >= 0 && ((h & d.Mascara) != 0) != d.Apagado;
}
}  // namespace

// One satisfied row is enough when several describe the same signal; a signal without rows is
// false.
bool SinalDosDigitos(const std::vector<TOrviECFDigitoStatus>& digitos, TOrviECFSinal s, std::string_view dados) {
  for (const auto& d : digitos)
    if (d.Sinal == s && Vale(d, dados)) return true;
  return false;
}

}  // namespace devices::ecf

namespace devices::ecf {

// ---- readers

namespace {

using I = TOrviECFInformacao;
using TI = TOrviECFTipoInformacao;
using Cv = TOrviECFConversao;

// Gives an information its name for error messages and its type, which decides the conversions a
// reader of it may use.
struct TInformacao {
  I informacao;
  const char* nome;
  TI tipo;
};

// In the enumeration's order.
constexpr TInformacao kInformacoes[] = {
    {I::NumCupom, "NumCupom", TI::Texto},
    {I::NumECF, "NumECF", TI::Texto},
    {I::NumLoja, "NumLoja", TI::Texto},
    {I::NumSerie, "NumSerie", TI::Texto},
    {I::NumSerieMFD, "NumSerieMFD", TI::Texto},
    {I::NumVersao, "NumVersao", TI::Texto},
    {I::Subtotal, "Subtotal", TI::Valor},
    {I::TotalPago, "TotalPago", TI::Valor},
    {I::NumReducoesZRestantes, "NumReducoesZRestantes", TI::Texto},
    {I::CNPJ, "CNPJ", TI::Texto},
    {I::IE, "IE", TI::Texto},
    {I::IM, "IM", TI::Texto},
    {I::Cliche, "Cliche", TI::Texto},
    {I::UsuarioAtual, "UsuarioAtual", TI::Texto},
    {I::SubModeloECF, "SubModeloECF", TI::Texto},
    {I::PAF, "PAF", TI::Texto},
    {I::DataHora, "DataHora", TI::DataHora},
    {I::DataHoraSB, "DataHoraSB", TI::DataHora},
    {I::DataMovimento, "DataMovimento", TI::DataHora},
    {I::DataHoraUltimaReducaoZ, "DataHoraUltimaReducaoZ", TI::DataHora},
    {I::GrandeTotal, "GrandeTotal", TI::Valor},
    {I::NumCRO, "NumCRO", TI::Texto},
    {I::NumCCF, "NumCCF", TI::Texto},
    {I::NumGNF, "NumGNF", TI::Texto},
    {I::NumGRG, "NumGRG", TI::Texto},
    {I::NumCDC, "NumCDC", TI::Texto},
    {I::NumCFC, "NumCFC", TI::Texto},
    {I::NumGNFC, "NumGNFC", TI::Texto},
    {I::NumCRZ, "NumCRZ", TI::Texto},
    {I::NumCFD, "NumCFD", TI::Texto},
    {I::NumNCN, "NumNCN", TI::Texto},
    {I::NumCCDC, "NumCCDC", TI::Texto},
    {I::NumCOOInicial, "NumCOOInicial", TI::Texto},
    {I::VendaBruta, "VendaBruta", TI::Valor},
    {I::TotalTroco, "TotalTroco", TI::Valor},
    {I::TotalAcrescimos, "TotalAcrescimos", TI::Valor},
    {I::TotalCancelamentos, "TotalCancelamentos", TI::Valor},
    {I::TotalCancelamentosEmAberto, "TotalCancelamentosEmAberto", TI::Valor},
    {I::TotalDescontos, "TotalDescontos", TI::Valor},
    {I::TotalSubstituicaoTributaria, "TotalSubstituicaoTributaria", TI::Valor},
    {I::TotalNaoTributado, "TotalNaoTributado", TI::Valor},
    {I::TotalIsencao, "TotalIsencao", TI::Valor},
    {I::TotalNaoFiscal, "TotalNaoFiscal", TI::Valor},
    {I::TotalAcrescimosISSQN, "TotalAcrescimosISSQN", TI::Valor},
    {I::TotalCancelamentosISSQN, "TotalCancelamentosISSQN", TI::Valor},
    {I::TotalCancelamentosEmAbertoISSQN, "TotalCancelamentosEmAbertoISSQN", TI::Valor},
    {I::TotalDescontosISSQN, "TotalDescontosISSQN", TI::Valor},
    {I::TotalIsencaoISSQN, "TotalIsencaoISSQN", TI::Valor},
    {I::TotalNaoTributadoISSQN, "TotalNaoTributadoISSQN", TI::Valor},
    {I::TotalSubstituicaoTributariaISSQN, "TotalSubstituicaoTributariaISSQN", TI::Valor},
    {I::TotalAcrescimosOPNF, "TotalAcrescimosOPNF", TI::Valor},
    {I::TotalCancelamentosOPNF, "TotalCancelamentosOPNF", TI::Valor},
    {I::TotalDescontosOPNF, "TotalDescontosOPNF", TI::Valor},
    {I::NumUltItem, "NumUltItem", TI::Inteiro},
    {I::GavetaAberta, "GavetaAberta", TI::Flag},
    {I::PoucoPapel, "PoucoPapel", TI::Flag},
    {I::HorarioVerao, "HorarioVerao", TI::Flag},
    {I::Arredonda, "Arredonda", TI::Flag},
    {I::ChequePronto, "ChequePronto", TI::Flag},
    {I::ParamDescontoISSQN, "ParamDescontoISSQN", TI::Flag},
};
// Catches a row missing or added, but not two rows exchanged: Informacao uses the enumeration's
// value as index, so the order must be kept by hand.
static_assert(std::size(kInformacoes) == static_cast<std::size_t>(I::ParamDescontoISSQN) + 1);

const TInformacao& Informacao(I i) { return kInformacoes[static_cast<std::size_t>(i)]; }

// An empty text is not a number here, which spares the callers a separate test before stoi and
// stoll.
bool SoDigitos(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Which conversions suit a reader's type.
bool ConversaoServe(TI tipo, Cv c) {
  // VerificaLeitores refuses a row whose conversion is not listed for its type, so a new
  // conversion must be added here before a table can use it.
  switch (tipo) {
    case TI::Texto: return c == Cv::Texto || c == Cv::Zeros || c == Cv::Inteiro || c == Cv::Contador;
    case TI::Valor: return c == Cv::Valor || c == Cv::Inteiro;
    case TI::Inteiro: return c == Cv::Inteiro;
    case TI::DataHora: return c == Cv::DataHora;
    case TI::Flag: return c == Cv::Igual || c == Cv::Sinal || c == Cv::Bit || c == Cv::Diferente || c == Cv::Maior;
  }
  return false;
}

}  // namespace

const char* NomeInformacao(TOrviECFInformacao i) { return Informacao(i).nome; }
TOrviECFTipoInformacao TipoInformacao(TOrviECFInformacao i) { return Informacao(i).tipo; }

// Takes the first row for the information whatever its Conjunto; the overload with a set chooses
// among several.
const TOrviECFLeitor* TOrviECFProtocolo::Leitor(TOrviECFInformacao i) const {
  for (const auto& l : Leitores)
    if (l.Informacao == i) return &l;
  return nullptr;
}

// Bruto keeps the constant exactly as given, blanks included.
TOrviECFLeitor LeitorConstante(TOrviECFInformacao i, const std::string& texto) {
  return {.Informacao = i, .Constante = texto, .Bruto = true};
}
// The flag is written as "S" or "N" and compared with "S", so FlagLida gives back the value passed
// in.
TOrviECFLeitor LeitorConstante(TOrviECFInformacao i, bool flag) {
  return {.Informacao = i, .Constante = flag ? "S" : "N", .Conversao = Cv::Igual, .Valor = "S"};
}
// The amount travels as text and is read back by ValorLido: 12.5 is kept as "12.500000". The
// separator and the six places must match the format used here.
TOrviECFLeitor LeitorConstante(TOrviECFInformacao i, double valor) {
  char b[64];
  std::snprintf(b, sizeof b, "%.6f", valor);
  return {.Informacao = i, .Constante = b, .Conversao = Cv::Valor, .Casas = 6, .SeparadorDecimal = '.'};
}

std::string TextoLido(const TOrviECFLeitor& l, const std::string& texto) {
  // Going through a number drops leading zeros, "000123" becoming "123", and an unreadable text
  // becomes "0".
  if (l.Conversao == Cv::Inteiro) return std::to_string(InteiroLido(l, texto));
  // a counter as the drivers write it: zero-filled to its digits, a longer one cut to its first
  if (l.Conversao == Cv::Contador)
    return util::PadLeft(std::to_string(InteiroLido(l, texto)), static_cast<std::size_t>(l.Digitos), '0');
  // Trimming, then keeping the digits, then filling: the fill counts the characters left after the
  // first two steps.
  std::string t = l.Bruto ? texto : util::Trim(texto);
  if (l.SoAlgarismos) t = util::OnlyNumbers(t);
  // An empty text stays empty, so that a missing answer does not turn into a number of zeros. With
  // Digitos 6, "123" becomes "000123", and a longer text is kept whole.
  if (l.Conversao == Cv::Zeros && !t.empty() && t.size() < static_cast<std::size_t>(l.Digitos))
    t.insert(0, static_cast<std::size_t>(l.Digitos) - t.size(), '0');
  return t;
}

long long InteiroLido(const TOrviECFLeitor&, const std::string& texto) {
  const std::string t = util::Trim(texto);
  // Up to 18 digits always fit in 64 bits. A sign, an empty text or anything else that is not a
  // digit reads as 0.
  return SoDigitos(t) && t.size() <= 18 ? std::stoll(t) : 0;
}

namespace {
// Whether a row adds places of its text (not only further fields).
bool TemLugares(const TOrviECFLeitor& l) {
  return std::any_of(l.Soma.begin(), l.Soma.end(), [](const TOrviECFParcela& p) { return p.Campo.empty(); });
}
}  // namespace

// Reads an amount in one of three ways: as a whole number, as the sum of several places of the
// text, or as one number with implied or written decimals. What cannot be read is 0, not an error.
double ValorLido(const TOrviECFLeitor& l, const std::string& texto) {
  if (l.Conversao == Cv::Inteiro) return static_cast<double>(InteiroLido(l, texto));
  if (TemLugares(l)) {
    // The copy reads one place at a time. Soma is emptied so that the inner call does not come
    // back to this branch, and with Parcial off a place that the text does not wholly contain
    // counts as 0.
    TOrviECFLeitor parcela = l;
    parcela.Soma.clear();
    parcela.Prefixo.clear();
    parcela.Parcial = false;
    double soma = 0;
    for (const TOrviECFParcela& p : l.Soma) {
      if (!p.Campo.empty()) continue;  // a field: added by the driver, which holds the answer
      parcela.Posicao = p.Posicao, parcela.Largura = p.Largura;
      soma += ValorLido(parcela, TrechoLido(parcela, texto));
    }
    // Rounded once more, since adding amounts that are inexact in binary may leave a small
    // remainder.
    return sys::SimpleRoundTo(soma, -l.Casas);
  }
  const std::string t = util::Trim(texto);
  double v = 0;
  if (l.SeparadorDecimal == 0) {
    // Without a separator the decimals are implied: "1234" with Decimais 2 is 12.34. A sign is
    // accepted only with ComSinal; otherwise "-1234" is not all digits and reads as 0.
    const bool negativo = l.ComSinal && !t.empty() && t[0] == '-';
    const std::string d = l.ComSinal && !t.empty() && (t[0] == '-' || t[0] == '+') ? t.substr(1) : t;
    if (!SoDigitos(d) || d.size() > 18) return 0;
    v = static_cast<double>(std::stoll(d)) / std::pow(10.0, l.Decimais);
    if (negativo) v = -v;
  } else {
    // A sign, digits and at most one separator; anything else reads as 0.
    const char sep = l.SeparadorDecimal;
    // In the written form a leading sign is accepted whatever ComSinal says.
    const std::size_t corpo = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    std::string n = t.substr(corpo);
    // Thousands marks go before the check of the characters, which would refuse them: "1.234,56"
    // becomes "1234,56" and then "1234.56".
    if (l.SeparadorMilhar != 0) std::erase(n, l.SeparadorMilhar);
    if (std::none_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        !std::all_of(n.begin(), n.end(), [sep](char c) { return (c >= '0' && c <= '9') || c == sep; }))
      return 0;
    std::replace(n.begin(), n.end(), sep, '.');
    if (corpo && t[0] == '-') n.insert(0, 1, '-');
    // from_chars does not depend on the locale and takes no plus sign, which is why the sign was
    // cut off and only the minus put back. It stops at a second separator, and the test of the end
    // then makes the whole text 0.
    const auto [fim, erro] = std::from_chars(n.data(), n.data() + n.size(), v, std::chars_format::fixed);
    if (erro != std::errc() || fim != n.data() + n.size()) return 0;
  }
  return sys::SimpleRoundTo(v, -l.Casas);
}

namespace {
// Each run of one letter of a date mask (lower case), its length and the text at its place;
// the walk stops when f says false.
template <class F> void PartesDaMascara(const std::string& m, const std::string& texto, F&& f) {
  // Mask and text advance together by position, so a mask's punctuation uses up characters of the
  // text: "dd/mm/yyyy" over "05/03/2024" gives "05", "/", "03", "/" and "2024". Beyond the end of
  // the text the part is empty.
  for (std::size_t i = 0; i < m.size();) {
    std::size_t n = 1;
    while (i + n < m.size() && m[i + n] == m[i]) ++n;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(m[i])));
    if (!f(c, n, i < texto.size() ? texto.substr(i, n) : std::string())) return;
    i += n;
  }
}

// PartesSoltas: the date when all its parts are digits and make a day (else 0), plus the
// hour, minute and second, each 0 when it is not digits.
double DataHoraPorPartes(const TOrviECFLeitor& l, const std::string& texto) {
  int dia = 0, mes = 0, ano = -1, hora = 0, minuto = 0, segundo = 0;
  bool temData = false, dataLegivel = true;
  PartesDaMascara(l.Mascara, texto, [&](char c, std::size_t n, const std::string& parte) {
    const bool data = c == 'd' || c == 'm' || c == 'y';
    if (data) {
      temData = true;
      // A date part must fill its whole place with digits; one bad part drops the date but leaves
      // the time.
      if (parte.size() != n || !SoDigitos(parte)) dataLegivel = false;
    }
    // Time parts may be padded with blanks, so " 9" is 9. Date parts are not trimmed, in keeping
    // with the stricter test above.
    const std::string t = data ? parte : util::Trim(parte);
    const int v = SoDigitos(t) && t.size() <= 9 ? std::stoi(t) : 0;
    switch (c) {
      case 'd': dia = v; break;
      case 'm': mes = v; break;
      // Two-digit years below 50 belong to this century: 49 is 2049 and 50 is 1950.
      case 'y': ano = n <= 2 ? (v < 50 ? 2000 + v : 1900 + v) : v; break;
      case 'h': hora = v; break;
      case 'n': minuto = v; break;
      case 's': segundo = v; break;
    }
    return true;
  });
  double d = 0;
  if (!temData || !dataLegivel || !sys::TryEncodeDate(ano, mes, dia, d)) d = 0;
  // The time is a fraction of a day, 12:30:00 being 45000 / 86400. It is added even with no date,
  // and its parts are not held to clock limits.
  return d + (hora * 3600.0 + minuto * 60.0 + segundo) / 86400.0;
}
}  // namespace

// The strict reading: one unreadable part makes the whole result 0, unless PartesSoltas sends the
// text to the tolerant version above.
double DataHoraLida(const TOrviECFLeitor& l, const std::string& texto) {
  if (l.PartesSoltas) return DataHoraPorPartes(l, texto);
  int dia = 0, mes = 0, ano = -1, hora = 0, minuto = 0, segundo = 0;
  bool temData = false, legivel = true;
  PartesDaMascara(l.Mascara, texto, [&](char c, std::size_t n, const std::string& parte) {
    // Any other character of the mask holds a place; the text there is not compared with it.
    if (std::string("dmyhns").find(c) == std::string::npos) return true;
    // Clears the flag and, by returning false, also ends the walk over the mask.
    if (parte.size() != n || !SoDigitos(parte)) return legivel = false;
    const int v = std::stoi(parte);
    // As in the platform's date masks, m is the month and n the minute.
    switch (c) {
      case 'd': dia = v, temData = true; break;
      case 'm': mes = v, temData = true; break;
      case 'y': ano = n <= 2 ? (v < 50 ? 2000 + v : 1900 + v) : v, temData = true; break;
      case 'h': hora = v; break;
      case 'n': minuto = v; break;
      case 's': segundo = v; break;
    }
    return true;
  });
  if (!legivel) return 0;
  double d = 0, h = 0;
  // A mask without date parts skips this and gives the bare time of day. A date that does not
  // exist makes the result 0, its time included.
  if (temData && !sys::TryEncodeDate(ano, mes, dia, d)) return 0;
  // An impossible time is dropped and the date kept.
  if (!sys::TryEncodeTime(hora, minuto, segundo, 0, h)) return temData ? d : 0;
  return d + h;
}

bool FlagLida(const TOrviECFLeitor& l, const std::string& texto) {
  // Bits are tested on the first byte as it came, without trimming. An empty text is false for set
  // and for cleared bits alike, so a missing answer does not pass for a cleared bit.
  if (l.Conversao == Cv::Bit && l.BitsApagados) return !texto.empty() && (static_cast<unsigned char>(texto[0]) & l.Bits) == 0;
  if (l.Conversao == Cv::Bit) return !texto.empty() && (static_cast<unsigned char>(texto[0]) & l.Bits) != 0;
  const std::string t = l.Bruto ? texto : util::Trim(texto);
  // An empty text is not counted as different, again so that no answer does not raise the flag.
  if (l.Conversao == Cv::Diferente) return !t.empty() && t != l.Valor;
  // Compares texts character by character, not numbers: "10" is not above "9". Both sides need the
  // same width for a numeric meaning.
  if (l.Conversao == Cv::Maior) return t > l.Valor;
  if (l.IgnoraCaixa) return util::UpperCase(t) == util::UpperCase(l.Valor);
  return t == l.Valor;
}

namespace {

// ---- counters and registers that do not answer
void VerificaContador(const TOrviECFLeitor& l, const std::string& nome) {
  if (l.Conversao == Cv::Contador && l.Digitos < 1) Quebrada(nome + ": contador sem dígitos");
  if (l.MemorizaSempre && !l.Memoriza) Quebrada(nome + ": memoriza sempre sem memorizar");
  // SemResposta applies to a row whose one source is a register; a constant, operation or command
  // beside it is refused.
  if (l.SemResposta && (l.Registrador.empty() || l.Constante || l.Operacao || !l.Comando.empty()))
    Quebrada(nome + ": sem resposta só de um registrador");
}

void VerificaLeitores(const TOrviECFProtocolo& p) {
  // An information may have one row per command set; the pair must be unique because Leitor takes
  // the first that fits.
  std::set<std::pair<TOrviECFInformacao, std::string>> vistos;
  for (const auto& l : p.Leitores) {
    const std::string nome = std::string("leitor ") + NomeInformacao(l.Informacao);
    if (!vistos.insert({l.Informacao, l.Conjunto}).second) Quebrada(nome + " repetido");
    if (!ConversaoServe(TipoInformacao(l.Informacao), l.Conversao)) Quebrada(nome + ": conversão");
    if (l.Conversao == Cv::DataHora && l.Mascara.empty()) Quebrada(nome + " sem máscara");
    if (l.Conversao == Cv::Bit && l.Bits == 0) Quebrada(nome + " sem bits");
    if (l.Digitos < 0 || l.Decimais < 0 || l.Decimais > 6 || l.Casas < 0 || l.Casas > 6) Quebrada(nome + ": casas");
    if (l.Tentativas < 1 || l.PausaTentativas < 0) Quebrada(nome + ": tentativas");
    VerificaContador(l, nome);
    // A sum of fields starts with Campo and goes on with those in Soma, all from the same command
    // or register answer. It must be an amount and cannot be memorised.
    const bool somaCampos = std::any_of(l.Soma.begin(), l.Soma.end(), [](const TOrviECFParcela& p) { return !p.Campo.empty(); });
    if (somaCampos && (l.Conversao != Cv::Valor || l.Memoriza || l.Campo.empty() || l.Constante || l.Operacao ||
                       (l.Registrador.empty() && l.Comando.empty())))
      Quebrada(nome + ": soma só de campos de um registrador ou comando");
    if (TemLugares(l) && l.Conversao != Cv::Valor) Quebrada(nome + ": soma de lugares só de valores");
    for (const TOrviECFParcela& p : l.Soma)
      if (p.Campo.empty() && (p.Posicao < 1 || p.Largura < 1)) Quebrada(nome + ": lugar da soma");
    // A status signal is judged on a command's answer, so a constant, a register, a field or
    // memorising has no meaning with it.
    if (l.Conversao == Cv::Sinal && (l.Constante || !l.Registrador.empty() || l.Memoriza || !l.Campo.empty()))
      Quebrada(nome + ": sinal de status só da resposta de um comando");
    // A constant needs no source, so the checks from here on do not concern it; those above hold
    // for it too.
    if (l.Constante) continue;
    // The sources are tried in the order operation, named command, register, and the first one
    // present is the one checked. A signal alone may name none.
    if (l.Operacao) {
      const TOrviECFComando* c = p.Comando(*l.Operacao);
      if (!c) Quebrada(nome + ": operação " + NomeOperacao(*l.Operacao));
      if (!l.Campo.empty() && !c->Campo(l.Campo)) Quebrada(nome + ": campo " + l.Campo);
    } else if (!l.Comando.empty()) {
      const TOrviECFComando* c = p.Comando(l.Comando);
      if (!c) Quebrada(nome + ": comando " + l.Comando);
      if (!l.Campo.empty() && !c->Campo(l.Campo)) Quebrada(nome + ": campo " + l.Campo);
    } else if (!l.Registrador.empty()) {
      const TOrviECFRegistrador* r = p.Registradores.Registrador(l.Registrador);
      if (!r) Quebrada(nome + ": registrador " + l.Registrador);
      if (!l.Campo.empty() && !r->Campo(l.Campo)) Quebrada(nome + ": campo " + l.Campo);
    } else if (l.Conversao != Cv::Sinal) {
      Quebrada(nome + " sem origem");
    }
    // The command or register can be used without a null test: its existence was checked just
    // above, and a sum of fields was refused earlier when an operation was given.
    for (const TOrviECFParcela& parcela : l.Soma)
      if (!parcela.Campo.empty() && (!l.Comando.empty() ? !p.Comando(l.Comando)->Campo(parcela.Campo)
                                                        : !p.Registradores.Registrador(l.Registrador)->Campo(parcela.Campo)))
        Quebrada(nome + ": campo " + parcela.Campo);
  }
  // The second field of a row: the source's answer must hold it, after a first.
  for (const auto& l : p.Leitores) {
    if (l.CampoSeguinte.empty()) continue;
    const std::string nome = std::string("leitor ") + NomeInformacao(l.Informacao);
    if (l.Campo.empty() || l.Constante) Quebrada(nome + ": campo seguinte sem campo");
    const TOrviECFComando* c = l.Operacao ? p.Comando(*l.Operacao) : p.Comando(l.Comando);
    const TOrviECFRegistrador* r = p.Registradores.Registrador(l.Registrador);
    // The source is chosen as in the first pass, an operation or command before a register. The
    // null tests are needed, since the lookup of an absent source gives null.
    const bool tem = l.Operacao || !l.Comando.empty() ? c && c->Campo(l.CampoSeguinte)
                                                       : r && r->Campo(l.CampoSeguinte);
    if (!tem) Quebrada(nome + ": campo " + l.CampoSeguinte);
  }
}

}  // namespace

}  // namespace devices::ecf

namespace devices::ecf {

// ---- readers by command set

const TOrviECFLeitor* TOrviECFProtocolo::Leitor(TOrviECFInformacao i, std::string_view conjunto) const {
  // A row of the asked set wins wherever it stands in the list; otherwise the first row without a
  // set serves. Rows of other sets are not used, and null means that the information has no reader
  // here.
  const TOrviECFLeitor* semConjunto = nullptr;
  for (const auto& l : Leitores)
    if (l.Informacao == i) {
      if (!conjunto.empty() && l.Conjunto == conjunto) return &l;
      if (l.Conjunto.empty() && !semConjunto) semConjunto = &l;
    }
  return semConjunto;
}

// ---- a part of the source's text
std::string TrechoLido(const TOrviECFLeitor& l, const std::string& texto) {
  // The prefix is only tested, not removed: Posicao counts from 1 at the beginning of the whole
  // text.
  if (!l.Prefixo.empty() && !texto.starts_with(l.Prefixo)) return "";
  // Without a position the whole text is the piece.
  if (l.Posicao <= 0) return texto;
  const auto de = static_cast<std::size_t>(l.Posicao - 1), n = static_cast<std::size_t>(std::max(0, l.Largura));
  // Parcial accepts a piece cut short by the end of the text. Posicao 3 with Largura 4 over
  // "ABCDE" gives "CDE" with it, and an empty text without it.
  if (l.Parcial) return texto.size() > de ? texto.substr(de, n) : std::string();
  return texto.size() >= de + n ? texto.substr(de, n) : std::string();
}

}  // namespace devices::ecf

namespace devices::ecf {

// ---- state by letters

std::optional<TOrviECFEstadoDescrito> EstadoDasLetras(const std::vector<TOrviECFEstadoPorLetras>& estados,
                                                      std::string_view dados) {
  // With no way to ask the printer, a state that depends on another command's answer does not
  // hold.
  return EstadoDasLetras(estados, dados, nullptr);
}

// ---- conditions on another command's answer

namespace {
bool CondicaoVale(const TOrviECFCondicaoEstado& c, std::string_view dados) {
  // Positions count from 1, and a condition on a byte the answer does not have fails.
  if (c.Posicao < 1 || static_cast<std::size_t>(c.Posicao) > dados.size()) return false;
  const char b = dados[static_cast<std::size_t>(c.Posicao - 1)];
  // Both tests must hold when both are given: the byte is one of Letras, and it shares at least
  // one bit with Mascara. An empty list or a mask of 0 is not tested.
  return !((!c.Letras.empty() && c.Letras.find(b) == std::string::npos) ||
           (c.Mascara != 0 && (static_cast<unsigned char>(b) & c.Mascara) == 0));
}
}  // namespace

std::optional<TOrviECFEstadoDescrito> EstadoDasLetras(const std::vector<TOrviECFEstadoPorLetras>& estados,
                                                      std::string_view dados,
                                                      const std::function<std::string(const std::string&)>& pergunta) {
  // Answers are kept for the length of this call, so a command named by several conditions is
  // asked once. The map does not move its entries when others are added, so the view into an
  // answer stays valid.
  std::map<std::string, std::string> respostas;
  for (const auto& e : estados) {
    bool vale = true;
    // Conditions are tested in order and the first that fails ends the state, so those after it
    // cause no question. Conditions on the data at hand, listed first, can save a command.
    for (const auto& c : e.Condicoes) {
      std::string_view onde = dados;
      if (!c.Comando.empty()) {
        if (!pergunta) {
          vale = false;
          break;
        }
        auto r = respostas.find(c.Comando);
        if (r == respostas.end()) r = respostas.emplace(c.Comando, pergunta(c.Comando)).first;
        onde = r->second;
      }
      if (!CondicaoVale(c, onde)) {
        vale = false;
        break;
      }
    }
    // The first state that holds wins, so the list goes from the specific to the general; a state
    // without conditions holds for any answer and hides those after it.
    if (vale) return e.Estado;
  }
  return std::nullopt;
}

// ---- operations beyond the 13

const char* NomeAcao(TOrviECFAcao a) {
  using A = TOrviECFAcao;
  // The names appear in the errors of VerificaAcoes. Having no default lets a compiler warn when
  // an action is added without its name; a value without a case gives "?".
  switch (a) {
    case A::AbreGaveta: return "AbreGaveta";
    case A::AbreNaoFiscal: return "AbreNaoFiscal";
    case A::RegistraItemNaoFiscal: return "RegistraItemNaoFiscal";
    case A::SubtotalizaNaoFiscal: return "SubtotalizaNaoFiscal";
    case A::EfetuaPagamentoNaoFiscal: return "EfetuaPagamentoNaoFiscal";
    case A::FechaNaoFiscal: return "FechaNaoFiscal";
    case A::CancelaNaoFiscal: return "CancelaNaoFiscal";
    case A::CancelaItemNaoFiscal: return "CancelaItemNaoFiscal";
    case A::AbreRelatorioGerencial: return "AbreRelatorioGerencial";
    case A::LinhaRelatorioGerencial: return "LinhaRelatorioGerencial";
    case A::AbreCupomVinculado: return "AbreCupomVinculado";
    case A::LinhaCupomVinculado: return "LinhaCupomVinculado";
    case A::FechaRelatorio: return "FechaRelatorio";
    case A::SegundaViaVinculado: return "SegundaViaVinculado";
    case A::ReimpressaoVinculado: return "ReimpressaoVinculado";
    case A::PulaLinhas: return "PulaLinhas";
    case A::CortaPapel: return "CortaPapel";
    case A::CancelaImpressaoCheque: return "CancelaImpressaoCheque";
    case A::MudaHorarioVerao: return "MudaHorarioVerao";
    case A::MudaHorarioVeraoPara: return "MudaHorarioVeraoPara";
    case A::MudaArredondamento: return "MudaArredondamento";
    case A::IdentificaOperador: return "IdentificaOperador";
    case A::LeituraXSerial: return "LeituraXSerial";
    case A::LeituraMemoriaFiscalPorData: return "LeituraMemoriaFiscalPorData";
    case A::LeituraMemoriaFiscalPorReducao: return "LeituraMemoriaFiscalPorReducao";
    case A::LeituraMemoriaFiscalSerialPorData: return "LeituraMemoriaFiscalSerialPorData";
    case A::LeituraMemoriaFiscalSerialPorReducao: return "LeituraMemoriaFiscalSerialPorReducao";
    case A::LerTotaisAliquota: return "LerTotaisAliquota";
    case A::LerTotaisFormaPagamento: return "LerTotaisFormaPagamento";
    case A::LerTotaisComprovanteNaoFiscal: return "LerTotaisComprovanteNaoFiscal";
    case A::CarregaAliquotas: return "CarregaAliquotas";
    case A::CarregaFormasPagamento: return "CarregaFormasPagamento";
    case A::CarregaComprovantesNaoFiscais: return "CarregaComprovantesNaoFiscais";
    case A::ProgramaFormaPagamento: return "ProgramaFormaPagamento";
    case A::ProgramaComprovanteNaoFiscal: return "ProgramaComprovanteNaoFiscal";
    case A::LerTotaisRelatoriosGerenciais: return "LerTotaisRelatoriosGerenciais";
    case A::LerTotaisTotalizadoresNaoTributados: return "LerTotaisTotalizadoresNaoTributados";
    case A::CarregaRelatoriosGerenciais: return "CarregaRelatoriosGerenciais";
    case A::CarregaTotalizadoresNaoTributados: return "CarregaTotalizadoresNaoTributados";
    case A::SubtotalizaCupom: return "SubtotalizaCupom";
    case A::FechaCupom: return "FechaCupom";
    case A::CancelaCupom: return "CancelaCupom";
    case A::LeituraX: return "LeituraX";
    case A::ReducaoZ: return "ReducaoZ";
    case A::ProgramaAliquota: return "ProgramaAliquota";
    case A::ProgramaRelatorioGerencial: return "ProgramaRelatorioGerencial";
    case A::IdentificaPAF: return "IdentificaPAF";
    case A::CancelaDescontoAcrescimoSubTotal: return "CancelaDescontoAcrescimoSubTotal";
    case A::EfetuaPagamento: return "EfetuaPagamento";
    case A::CancelaItemVendido: return "CancelaItemVendido";
    case A::CancelaItemVendidoParcial: return "CancelaItemVendidoParcial";
    case A::CancelaDescontoAcrescimoItem: return "CancelaDescontoAcrescimoItem";
    case A::DescontoAcrescimoItemAnterior: return "DescontoAcrescimoItemAnterior";
    case A::EstornaPagamento: return "EstornaPagamento";
  }
  return "?";
}

bool AcaoSoComo(TOrviECFAcao a);

// The actions that accept SeNao, a second list of commands for the argument being off. The
// interval readings are among them.
bool AcaoComLogico(TOrviECFAcao a) {
  return a == TOrviECFAcao::CortaPapel || a == TOrviECFAcao::MudaHorarioVeraoPara ||
         a == TOrviECFAcao::MudaArredondamento || AcaoComIntervalo(a);
}

// The four readings of the fiscal memory, by date or by reduction; TimeOutPorIntervalo is allowed
// for these alone.
bool AcaoComIntervalo(TOrviECFAcao a) {
  return a == TOrviECFAcao::LeituraMemoriaFiscalPorData || a == TOrviECFAcao::LeituraMemoriaFiscalPorReducao ||
         a == TOrviECFAcao::LeituraMemoriaFiscalSerialPorData ||
         a == TOrviECFAcao::LeituraMemoriaFiscalSerialPorReducao;
}

// Lists the actions a row may hand over to through Como or Depois. A new target must be added
// here, or Verifica refuses the table.
bool AcaoExecutavel(TOrviECFAcao a) {
  using A = TOrviECFAcao;
  switch (a) {
    case A::LinhaRelatorioGerencial: case A::FechaRelatorio: case A::AbreGaveta: case A::MudaHorarioVerao:
    case A::PulaLinhas: case A::CarregaAliquotas: case A::CarregaFormasPagamento:
    case A::CarregaComprovantesNaoFiscais: return true;
    case A::CarregaRelatoriosGerenciais: case A::CarregaTotalizadoresNaoTributados: return true;
    case A::SubtotalizaCupom: case A::FechaCupom: case A::CancelaCupom: return true;
    case A::EfetuaPagamento: return true;
    case A::LerTotaisFormaPagamento: return true;
    default: return false;
  }
}

// These may be the target of another row but cannot have a row of their own; VerificaAcoes refuses
// one.
bool AcaoSoComo(TOrviECFAcao a) {
  return a == TOrviECFAcao::CarregaAliquotas || a == TOrviECFAcao::CarregaFormasPagamento ||
         a == TOrviECFAcao::CarregaRelatoriosGerenciais ||
         a == TOrviECFAcao::CarregaTotalizadoresNaoTributados || a == TOrviECFAcao::FechaCupom ||
         a == TOrviECFAcao::EfetuaPagamento;
}

// Returns all rows for the action in table order, or an empty list. The pointers lead into Acoes
// and hold as long as that list is not changed.
std::vector<const TOrviECFAcaoComando*> TOrviECFProtocolo::AcoesDe(TOrviECFAcao a) const {
  std::vector<const TOrviECFAcaoComando*> v;
  for (const auto& r : Acoes)
    if (r.Acao == a) v.push_back(&r);
  return v;
}

namespace {

// The query ahead of a command: an operation of the table that asks nothing first itself.
void VerificaAntes(const TOrviECFProtocolo& p) {
  for (const auto& c : p.Comandos) {
    if (!c.Antes) continue;
    const TOrviECFComando* a = p.Comando(*c.Antes);
    // The query asked first may not have one of its own, which keeps the chain to one step and
    // rules out a command that waits for itself.
    if (!a || a->Antes) Quebrada("comando " + c.Codigo + ": antes " + NomeOperacao(*c.Antes));
  }
}

void VerificaAcoes(const TOrviECFProtocolo& p) {
  for (const auto& r : p.Acoes) {
    const std::string nome = std::string("operação ") + NomeAcao(r.Acao);
    if (AcaoSoComo(r.Acao)) Quebrada(nome + ": só por outra operação");
    if (r.Como && (!AcaoExecutavel(*r.Como) || *r.Como == r.Acao)) Quebrada(nome + ": como " + NomeAcao(*r.Como));
    // The four tests count as 0 or 1, and exactly one must hold: a row sends commands, acts as
    // another action, does nothing, or refuses.
    if ((r.Como.has_value() + r.Nada + !r.Comandos.empty() + !r.Recusa.empty()) != 1)
      Quebrada(nome + ": comandos, como, nada ou recusa");
    if (r.IntervaloPor < 1) Quebrada(nome + ": intervalo dividido por " + std::to_string(r.IntervaloPor));
    // A follow-up needs commands to follow, an action that can be run, and one other than the
    // row's own.
    if (r.Depois && (r.Comandos.empty() || !AcaoExecutavel(*r.Depois) || *r.Depois == r.Acao))
      Quebrada(nome + ": depois " + NomeAcao(*r.Depois));
    if (!r.SeNao.empty() && !AcaoComLogico(r.Acao)) Quebrada(nome + ": comandos para o desligado sem argumento lógico");
    if (r.TimeOutPorIntervalo && !AcaoComIntervalo(r.Acao)) Quebrada(nome + ": tempo pelo intervalo sem intervalo");
    // Sending line by line makes sense only for the two actions that carry lines of text.
    if (r.PorLinha && r.Acao != TOrviECFAcao::LinhaRelatorioGerencial && r.Acao != TOrviECFAcao::LinhaCupomVinculado)
      Quebrada(nome + ": por linha sem linha");
    if (r.TimeOut < 0 || r.PausaAntes < 0 || r.PausaApos < 0) Quebrada(nome + ": tempo");
    for (const auto* lista : {&r.Comandos, &r.SeNao})
      for (const auto& c : *lista)
        if (!p.Comando(std::string_view(c))) Quebrada(nome + ": comando " + c);
    // A condition on a command's answer needs both the command and a field that command has; a
    // field alone is refused.
    if (!r.SeComando.empty()) {
      const TOrviECFComando* c = p.Comando(std::string_view(r.SeComando));
      if (!c) Quebrada(nome + ": comando " + r.SeComando);
      if (!c->Campo(r.SeCampo)) Quebrada(nome + ": campo " + r.SeCampo);
    } else if (!r.SeCampo.empty()) {
      Quebrada(nome + ": campo sem comando");
    }
    // A value to compare needs the argument it is compared with, and a list of values needs the
    // command whose answer supplies them.
    if (r.SeArgumento.empty() && !r.SeIgual.empty()) Quebrada(nome + ": valor sem argumento");
    if (!r.SeValores.empty() && r.SeComando.empty()) Quebrada(nome + ": valores sem comando");
  }
}

}  // namespace

namespace {

// The state's commands are named commands of the table.
void VerificaEstados(const TOrviECFProtocolo& p) {
  // No state command is allowed, but one that is named must exist, as must those in the
  // conditions, whose names EstadoDasLetras hands to its caller's query.
  if (!p.ComandoEstado.empty() && !p.Comando(std::string_view(p.ComandoEstado)))
    Quebrada("comando de estado " + p.ComandoEstado);
  for (const auto& e : p.EstadosPorLetras)
    for (const auto& c : e.Condicoes)
      if (!c.Comando.empty() && !p.Comando(std::string_view(c.Comando))) Quebrada("comando de estado " + c.Comando);
}

}  // namespace

}  // namespace devices::ecf
