#include "campos.h"

#include <fiscal/dfe/exceptions.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <cstdint>
#include <utility>

namespace fiscal::nfe::detail {

using dfe::ObterConteudo;

namespace {

// One pass into a new text, hits left to right: replacing in place would
// move the tail at every entity, quadratic on a name made of entities.
std::string ReplaceAll(const std::string& s, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(s.size());
  std::size_t at = 0;
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, at)) {
    out.append(s, at, p - at).append(to);
    at = p + from.size();
  }
  return out.append(s, at, std::string::npos);
}

double Number(const dfe::TOrviValor& v) {
  double d = 0;
  return v.TryToDouble(d) ? d : 0;
}

}  // namespace

std::string Texto(const Node& g, std::string_view tag) {
  return ObterConteudo(g.child(tag), dfe::tcStr).ToText();
}

int Inteiro(const Node& g, std::string_view tag) {
  std::int64_t n = 0;
  ObterConteudo(g.child(tag), dfe::tcInt).TryToInt64(n);
  // Digits beyond the field's range cannot be a valid code; keep them from
  // wrapping into a plausible one.
  return (n > INT32_MAX) ? 0 : static_cast<int>(n);
}

namespace {

// The amount as written, "-"? digits, then "." or "," and at most four
// decimals, straight into ten-thousandths. With at most 11 integer digits
// this is exactly what the decimal reading through double and
// Currency::FromDouble gives (double's error is far below half a
// ten-thousandth there), without the long-double rounding; other shapes
// return false and take that reading.
bool MoedaSimples(std::string_view c, Currency& out) {
  std::size_t i = 0;
  const bool negativo = !c.empty() && c[0] == '-';
  if (negativo) ++i;
  std::int64_t raw = 0;
  std::size_t inteiros = 0;
  for (; i < c.size() && c[i] >= '0' && c[i] <= '9'; ++i, ++inteiros) raw = raw * 10 + (c[i] - '0');
  if (inteiros == 0 || inteiros > 11) return false;
  int decimais = 0;
  if (i < c.size()) {
    if (c[i] != '.' && c[i] != ',') return false;
    for (++i; i < c.size() && c[i] >= '0' && c[i] <= '9'; ++i, ++decimais) {
      if (decimais == 4) return false;
      raw = raw * 10 + (c[i] - '0');
    }
    if (decimais == 0 || i < c.size()) return false;
  }
  for (; decimais < 4; ++decimais) raw *= 10;
  out = Currency::FromRaw(negativo ? -raw : raw);
  return true;
}

}  // namespace

Currency Moeda(const Node& g, std::string_view tag) {
  const Node n = g.child(tag);
  if (!n) return Currency();
  Currency v;
  if (MoedaSimples(platform::util::Trim(n.text()), v)) return v;
  return Currency::FromDouble(Number(ObterConteudo(n, dfe::tcDe4)));
}

double Real(const Node& g, std::string_view tag) { return Number(ObterConteudo(g.child(tag), dfe::tcDe10)); }

TDateTime Data(const Node& g, std::string_view tag) { return Number(ObterConteudo(g.child(tag), dfe::tcDat)); }

TDateTime DataHora(const Node& g, std::string_view tag) {
  return Number(ObterConteudo(g.child(tag), dfe::tcDatHor));
}

TDateTime Hora(const Node& g, std::string_view tag) { return Number(ObterConteudo(g.child(tag), dfe::tcHor)); }

TOffsetUTC Offset(const Node& g, std::string_view tag) {
  std::string text = platform::util::Trim(Texto(g, tag));
  TDateTime dt = 0;
  int minutes = 0;
  bool has = false;
  if (!platform::sys::TryISO8601ToDateTime(text, dt, &minutes, &has) || !has) return std::nullopt;
  return minutes;
}

std::string CNPJCPF(const Node& g) { return dfe::ObterCNPJCPF(g); }

std::string DecodificarNome(std::string_view in) {
  static constexpr std::pair<const char*, const char*> kEntities[] = {
      {"&amp;", "&"},    {"&lt;", "<"},     {"&gt;", ">"},     {"&quot;", "\""},  {"&#39;", "'"},
      {"&#45;", "-"},    {"&aacute;", "á"}, {"&Aacute;", "Á"}, {"&acirc;", "â"},  {"&Acirc;", "Â"},
      {"&atilde;", "ã"}, {"&Atilde;", "Ã"}, {"&agrave;", "à"}, {"&Agrave;", "À"}, {"&eacute;", "é"},
      {"&Eacute;", "É"}, {"&ecirc;", "ê"},  {"&Ecirc;", "Ê"},  {"&iacute;", "í"}, {"&Iacute;", "Í"},
      {"&oacute;", "ó"}, {"&Oacute;", "Ó"}, {"&otilde;", "õ"}, {"&Otilde;", "Õ"}, {"&ocirc;", "ô"},
      {"&Ocirc;", "Ô"},  {"&uacute;", "ú"}, {"&Uacute;", "Ú"}, {"&uuml;", "ü"},   {"&Uuml;", "Ü"},
      {"&ccedil;", "ç"}, {"&Ccedil;", "Ç"}, {"&apos;", "'"}};
  std::string s(in);
  for (const auto& [from, to] : kEntities) s = ReplaceAll(s, from, to);
  return s;
}

TDateTime Competencia(const Node& g, std::string_view tag) {
  std::string text = Texto(g, tag);
  int y = 0, m = 0;
  TDateTime d = 0;
  bool shape = text.size() == 7 && text[4] == '-';
  for (std::size_t i = 0; shape && i < text.size(); ++i)
    if (i != 4 && (text[i] < '0' || text[i] > '9')) shape = false;
  if (shape) {
    y = std::stoi(text.substr(0, 4));
    m = std::stoi(text.substr(5, 2));
  }
  if (!shape || !platform::sys::TryEncodeDate(y, m, 1, d))
    throw dfe::EOrviException("'" + text + "-01' is not a valid date");
  return d;
}

}  // namespace fiscal::nfe::detail
