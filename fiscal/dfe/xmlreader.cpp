/*
 * Loads XML text, parses it into a tree and turns node contents into typed values. A reader first
 * fills Arquivo, from a file or a stream, then calls Parse, after which nodes can be read through
 * ObterConteudo or its shorthands. Loading alone leaves the earlier tree in place. Dates are
 * parsed digit by digit in an order chosen by field type, and malformed ones raise EOrviException.
 */
#include "xmlreader.h"

#include "exceptions.h"
#include "leitor.h"

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <sstream>

namespace fiscal::dfe {

namespace {

using platform::sys::TDateTime;
using platform::util::Trim;

// The order of the parts in a written date: year-month-day, day-month-year or month-day-year.
enum class Ordem { AMD, DMA, MDA };

[[noreturn]] void Invalid(std::string_view text) {
  throw EOrviException("'" + std::string(text) + "' is not a valid date and time");
}

// Reads up to maxDigits digits at pos; false when there are none.
bool Number(std::string_view s, std::size_t& pos, std::size_t maxDigits, int& out) {
  // The position ends up behind the digits read, so the caller can check what follows. With a
  // limit of 2, "123" gives 12 and leaves the "3".
  std::size_t start = pos;
  out = 0;
  while (pos < s.size() && pos - start < maxDigits && s[pos] >= '0' && s[pos] <= '9')
    out = out * 10 + (s[pos++] - '0');
  return pos > start;
}

// The time is parsed from s, while whole is only quoted in the error message, so that a bad time
// is reported with its date.
TDateTime ReadTime(std::string_view s, std::string_view whole) {
  std::size_t p = 0;
  int h = 0, m = 0, sec = 0;
  // The order of the tests matters: the length is checked before the separator is read, and
  // reading it also steps past it. One-digit hours such as "9:05" are accepted.
  if (!Number(s, p, 2, h) || p >= s.size() || s[p++] != ':' || !Number(s, p, 2, m)) Invalid(whole);
  if (p < s.size() && s[p] == ':') {
    ++p;
    if (!Number(s, p, 2, sec)) Invalid(whole);
  }
  // A fraction, "Z" or an offset may follow; the clock time stands as written.
  TDateTime t = 0;
  if (!platform::sys::TryEncodeTime(h, m, sec, 0, t)) Invalid(whole);
  return t;
}

TDateTime ReadDate(std::string_view s, Ordem ordem) {
  if (s.find("0000-") != std::string_view::npos || s.find("-0000") != std::string_view::npos ||
      s.find("0000/") != std::string_view::npos || s.find("/0000") != std::string_view::npos)
    return 0;
  int n[3] = {0, 0, 0};
  std::size_t p = 0;
  for (int i = 0; i < 3; ++i) {
    // The year comes first in year-month-day and last in the other two orders; it may take four
    // digits, the other parts two.
    bool yearPart = (ordem == Ordem::AMD) ? i == 0 : i == 2;
    if (!Number(s, p, yearPart ? 4 : 2, n[i])) Invalid(s);
    if (i < 2 && (p >= s.size() || (s[p] != '-' && s[p] != '/'))) Invalid(s);
    if (i < 2) ++p;
  }
  int y = n[0], mo = n[1], d = n[2];
  // "10/05/2024" fills n with 10, 5, 2024. Day first makes that 10 May, month first 5 October.
  if (ordem == Ordem::DMA) y = n[2], mo = n[1], d = n[0];
  if (ordem == Ordem::MDA) y = n[2], mo = n[0], d = n[1];
  TDateTime date = 0;
  if (!platform::sys::TryEncodeDate(y, mo, d, date)) Invalid(s);
  if (p < s.size() && (s[p] == 'T' || s[p] == ' ')) date += ReadTime(s.substr(p + 1), s);
  else if (p < s.size()) Invalid(s);
  return date;
}

// The file loader has already turned the text into UTF-8; an encoding the
// declaration still names (ISO-8859-1, UTF-16) would make the parser decode
// it a second time.
std::string DeclaracaoUtf8(std::string text) {
  if (text.rfind("<?xml", 0) != 0) return text;
  std::size_t end = text.find("?>");
  // A match behind the end of the declaration is ignored, so the word "encoding" in the document's
  // own content is left alone.
  std::size_t at = text.find("encoding", 0);
  if (end == std::string::npos || at == std::string::npos || at > end) return text;
  std::size_t q = text.find_first_of("\"'", at);
  if (q == std::string::npos || q > end) return text;
  std::size_t q2 = text.find(text[q], q + 1);
  if (q2 == std::string::npos || q2 > end) return text;
  return text.replace(q + 1, q2 - q - 1, "UTF-8");
}

}  // namespace

TOrviValor ObterConteudo(const platform::xml::Node& node, TOrviTipoCampo tipo) {
  std::string c = node.isNull() ? std::string() : Trim(node.text());
  switch (tipo) {
    case tcStr: case tcEsp: case tcStrOrig: case tcNumStr:
      return c;
    case tcInt: case tcInt64:
      return static_cast<long long>(detail::LerDigitos(c));
    case tcDe1: case tcDe2: case tcDe3: case tcDe4: case tcDe5: case tcDe6: case tcDe7:
    case tcDe8: case tcDe10:
      return detail::LerDecimalTolerante(c);
    case tcBool: case tcBoolStr:
      return c == "1" || platform::util::LowerCase(c) == "true";
    default:
      break;
  }
  // Only dates, times and types without a case above get here. The literal is a double so that an
  // empty date is held as a real, like one that was read.
  if (c.empty()) return 0.0;
  switch (tipo) {
    case tcDat: case tcDatHor: case tcDatCFe: case tcDatHorCFe: return ReadDate(c, Ordem::AMD);
    case tcDatVcto: case tcDatBol: return ReadDate(c, Ordem::DMA);
    case tcDatUSA: return ReadDate(c, Ordem::MDA);
    case tcHor: case tcHorCFe: return ReadTime(c, c);
    default:
      throw EOrviException("Node <" + node.name() + "> com conteúdo inválido. " + c);
  }
}

std::string ObterCNPJCPF(const platform::xml::Node& node) {
  std::string cnpj = ObterConteudo(node.child("CNPJ"), tcStr).ToText();
  return Trim(cnpj).empty() ? ObterConteudo(node.child("CPF"), tcStr).ToText() : cnpj;
}

bool TOrviXmlReader::CarregarArquivo(const std::string& caminhoArquivo) {
  Arquivo = DeclaracaoUtf8(CarregarTextoArquivo(caminhoArquivo));
  return true;
}

// Unlike the file overload, this leaves the declaration as it stands, since the bytes have not
// been converted.
bool TOrviXmlReader::CarregarArquivo(std::istream& stream) {
  std::ostringstream os;
  os << stream.rdbuf();
  Arquivo = os.str();
  return true;
}

void TOrviXmlReader::Parse() {
  // Emptied first so that a parse error leaves no tree of an earlier document behind.
  FDocument = platform::xml::Document();
  FDocument = platform::xml::Document::parse(Arquivo);
}

std::string ObterTexto(const platform::xml::Node& node) { return ObterConteudo(node, tcStr).ToText(); }

std::int64_t ObterInteiro(const platform::xml::Node& node) {
  std::int64_t n = 0;
  ObterConteudo(node, tcInt64).TryToInt64(n);
  return n;
}

double ObterDataHora(const platform::xml::Node& node) {
  double d = 0;
  ObterConteudo(node, tcDatHor).TryToDouble(d);
  return d;
}

double ObterData(const platform::xml::Node& node) {
  double d = 0;
  // tcDat and tcDatHor share one parser, so a time written after the date stays in the result.
  ObterConteudo(node, tcDat).TryToDouble(d);
  return d;
}

}  // namespace fiscal::dfe
