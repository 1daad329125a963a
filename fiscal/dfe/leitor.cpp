#include "leitor.h"

#include "exceptions.h"

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/util/text.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fiscal::dfe {

namespace {

using platform::util::Trim;

constexpr std::size_t kNone = std::string::npos;

// One left-to-right pass into a new text: replacing in place moves the whole
// tail at every hit, which a text full of entities or line breaks makes
// quadratic.
std::string ReplaceAll(const std::string& s, std::string_view from, std::string_view to) {
  if (from.empty()) return s;
  std::string out;
  out.reserve(s.size());
  std::size_t at = 0;
  for (std::size_t p = s.find(from); p != kNone; p = s.find(from, at)) {
    out.append(s, at, p - at).append(to);
    at = p + from.size();
  }
  return out.append(s, at, kNone);
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::u32string cps;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
    char32_t unit = bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      auto c0 = static_cast<unsigned char>(bytes[i + 2]), c1 = static_cast<unsigned char>(bytes[i + 3]);
      char32_t low = bigEndian ? (c0 << 8 | c1) : (c1 << 8 | c0);
      if (low >= 0xDC00 && low < 0xE000) {
        cps += 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
        continue;
      }
    }
    // A lone surrogate cannot be written as UTF-8.
    cps += (unit >= 0xD800 && unit < 0xE000) ? U'?' : unit;
  }
  return platform::sys::CodePointsToUtf8(cps);
}

std::string DecodeBytes(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
  if (bytes.substr(0, 2) == "\xFF\xFE") return Utf16ToUtf8(bytes.substr(2), false);
  if (bytes.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(bytes.substr(2), true);
  return platform::sys::DecodeText(bytes, platform::sys::TextEncoding::Utf8);
}

// Numbers of a date or time part; a part that is not a number is the
// platform's conversion error.
int Part(std::string_view s, std::size_t pos1, std::size_t len, std::string_view whole) {
  std::string_view p = pos1 - 1 < s.size() ? s.substr(pos1 - 1, len) : std::string_view();
  int n = 0;
  auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), n);
  if (p.empty() || ec != std::errc() || end != p.data() + p.size())
    throw EOrviException("'" + std::string(whole) + "' is not a valid date and time");
  return n;
}

// Like Part, but a second that is not a number counts as 0.
int SecondPart(std::string_view s, std::size_t pos1) {
  std::string_view p = pos1 - 1 < s.size() ? s.substr(pos1 - 1, 2) : std::string_view();
  int n = 0;
  auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), n);
  return (p.size() == 2 && ec == std::errc() && end == p.data() + 2) ? n : 0;
}

platform::sys::TDateTime Encode(int y, int mo, int d, int h, int mi, int sec, std::string_view whole) {
  platform::sys::TDateTime date = 0, time = 0;
  if (!platform::sys::TryEncodeDate(y, mo, d, date) || !platform::sys::TryEncodeTime(h, mi, sec, 0, time))
    throw EOrviException("'" + std::string(whole) + "' is not a valid date and time");
  return date + time;
}

platform::sys::TDateTime DateTimeText(std::string_view s) {
  if (s.find('/') != kNone) {
    int d = Part(s, 1, 2, s), mo = Part(s, 4, 2, s), y = Part(s, 7, 4, s);
    if (s.size() < 11) return Encode(y, mo, d, 0, 0, 0, s);
    std::size_t h = (s[10] == 'T' || s[10] == ' ') ? 12 : 11;
    return Encode(y, mo, d, Part(s, h, 2, s), Part(s, h + 3, 2, s), SecondPart(s, h + 6), s);
  }
  return Encode(Part(s, 1, 4, s), Part(s, 6, 2, s), Part(s, 9, 2, s), Part(s, 12, 2, s),
                Part(s, 15, 2, s), SecondPart(s, 18), s);
}

int ImpliedPlaces(TOrviTipoCampo tipo) { return tipo == tcDe10 ? 10 : static_cast<int>(tipo - tcDe1) + 1; }

double ImpliedDecimal(std::string_view text, int places, std::string_view tag) {
  std::string digits(text);
  if (static_cast<int>(digits.size()) < places) digits.insert(0, places - digits.size(), '0');
  digits.insert(digits.size() - places, ".");
  double d = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), d,
                                   std::chars_format::fixed);
  if (ec != std::errc() || end != digits.data() + digits.size())
    throw EOrviException("Tag <" + std::string(tag) + "> com conteúdo inválido. " + std::string(text));
  return d;
}

TOrviValor Convert(TOrviTipoCampo tipo, const std::string& c, bool floatIsInt, std::string_view tag) {
  auto date = [&](int y, int m, int d, int h, int mi, int s) { return TOrviValor(Encode(y, m, d, h, mi, s, c)); };
  switch (tipo) {
    case tcStr: return DecodificarEntidadesHtml(c);
    case tcEsp: return c;
    case tcInt: {
      // Digits beyond 32 bits are no value of the field: 0, never a wrapped number.
      std::int64_t n = detail::LerDigitos(c);
      return n > INT32_MAX ? 0 : static_cast<int>(n);
    }
    case tcInt64: return static_cast<long long>(detail::LerDigitos(c));
    default: break;
  }
  if (tipo >= tcDe1 && tipo <= tcDe10) {
    if (c.empty()) return 0.0;
    return floatIsInt ? ImpliedDecimal(c, ImpliedPlaces(tipo), tag) : detail::LerDecimalTolerante(c);
  }
  if (c.empty() && tipo != tcBool && tipo != tcStrOrig && tipo != tcNumStr && tipo != tcDatUSA &&
      tipo != tcBoolStr)
    return 0.0;
  switch (tipo) {
    case tcDat: return date(Part(c, 1, 4, c), Part(c, 6, 2, c), Part(c, 9, 2, c), 0, 0, 0);
    case tcDatHor: return DateTimeText(c);
    case tcHor: return TOrviValor(Encode(1899, 12, 30, Part(c, 1, 2, c), Part(c, 4, 2, c), Part(c, 7, 2, c), c));
    case tcDatCFe: return date(Part(c, 1, 4, c), Part(c, 5, 2, c), Part(c, 7, 2, c), 0, 0, 0);
    case tcHorCFe: return TOrviValor(Encode(1899, 12, 30, Part(c, 1, 2, c), Part(c, 3, 2, c), Part(c, 5, 2, c), c));
    case tcDatVcto: return date(Part(c, 7, 4, c), Part(c, 4, 2, c), Part(c, 1, 2, c), 0, 0, 0);
    case tcDatHorCFe:
      return date(Part(c, 1, 4, c), Part(c, 5, 2, c), Part(c, 7, 2, c), Part(c, 9, 2, c),
                  Part(c, 11, 2, c), Part(c, 13, 2, c));
    case tcDatBol: return date(Part(c, 5, 4, c), Part(c, 3, 2, c), Part(c, 1, 2, c), 0, 0, 0);
    default:
      throw EOrviException("Tag <" + std::string(tag) + "> com conteúdo inválido. " + c);
  }
}

}  // namespace

namespace detail {

double LerDecimalTolerante(std::string_view text) {
  std::string t(text);
  std::replace(t.begin(), t.end(), ',', '.');
  // Every separator but the last goes (the last one is the decimal point),
  // in one pass: removing them one at a time is quadratic on hostile input.
  std::size_t last = t.rfind('.');
  if (last != kNone) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < t.size(); ++i)
      if (t[i] != '.' || i == last) t[out++] = t[i];
    t.resize(out);
  }
  double d = 0;
  // Fixed notation only: "inf", "nan" and exponents are not amounts.
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d, std::chars_format::fixed);
  return (!t.empty() && ec == std::errc() && end == t.data() + t.size() && std::isfinite(d)) ? d : 0;
}

std::int64_t LerDigitos(std::string_view s) {
  std::string d = platform::util::OnlyNumbers(s);
  std::int64_t n = 0;
  auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), n);
  return (ec == std::errc() && end == d.data() + d.size()) ? n : 0;
}

}  // namespace detail

std::string DecodificarEntidadesHtml(std::string_view in) { return platform::util::DecodeHtmlEntities(in); }

std::string CarregarTextoArquivo(const std::string& caminhoArquivo) {
  std::ifstream f(caminhoArquivo, std::ios::binary);
  if (!f) throw EOrviException("Não foi possível abrir o arquivo: " + caminhoArquivo);
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string text = DecodeBytes(bytes);
  text = ReplaceAll(text, "\r\n", "\n");
  return ReplaceAll(text, "\r", "\n");
}

TLeitor::TLeitor() : FNivel(11) {}

bool TLeitor::CarregarArquivo(const std::string& caminhoArquivo) {
  Arquivo = CarregarTextoArquivo(caminhoArquivo);
  return true;
}

bool TLeitor::CarregarArquivo(std::istream& stream) {
  std::ostringstream os;
  os << stream.rdbuf();
  Arquivo = os.str();
  return true;
}

namespace {

// Tag names are ASCII; folding only those letters keeps every byte where it
// was, so a position found in the folded text is the same in Grupo even when
// the group holds Latin-1 bytes that are not UTF-8.
std::string AsciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// End (one past) of the closing tag of name in text, or kNone; the
// prefixed form "</name:" runs to its next ">".
std::size_t ClosingEnd(const std::string& text, const std::string& name) {
  std::string closing = "</" + name + ">";
  std::size_t p = text.find(closing);
  if (p != kNone) return p + closing.size();
  p = text.find("</" + name + ":");
  if (p == kNone) return kNone;
  std::size_t gt = text.find('>', p);
  return gt == kNone ? text.size() : gt + 1;
}

std::size_t OpeningPos(const std::string& text, const std::string& name) {
  for (const char* tail : {">", " ", ":"}) {
    std::size_t p = text.find("<" + name + tail);
    if (p != kNone) return p;
  }
  return kNone;
}

}  // namespace

std::string TLeitor::rExtrai(int nivel, std::string_view tagInicio, std::string_view tagFim, int item) {
  if (nivel < 1 || nivel > 10)
    throw std::out_of_range("List index out of bounds (" + std::to_string(nivel) + ")");
  std::string inicio = Trim(tagInicio);
  std::string fim = Trim(tagFim).empty() ? inicio : Trim(tagFim);
  FNivel[0] = Arquivo;
  std::string texto = FNivel[nivel - 1];
  Grupo.clear();
  std::string closing = "</" + fim + ">";
  for (int i = 1; i < item; ++i) {
    std::size_t p = texto.find(closing);
    // Fewer groups than asked for: nothing is left to search.
    texto = p == kNone ? std::string() : texto.substr(p + closing.size());
    if (texto.empty()) break;
  }
  std::size_t end = ClosingEnd(texto, fim);
  texto = end == kNone ? texto.substr(0, std::min(texto.size(), fim.size() + 3)) : texto.substr(0, end);
  std::size_t start = OpeningPos(texto, inicio);
  if (start == kNone) return {};
  texto = texto.substr(start);
  end = ClosingEnd(texto, fim);
  std::string result = platform::util::TrimRight(end == kNone ? texto : texto.substr(0, end));
  FNivel[nivel] = result;
  Grupo = result;
  return result;
}

TOrviValor TLeitor::rCampo(TOrviTipoCampo tipo, std::string_view tag, std::string_view tagParada) {
  std::string name = AsciiUpper(Trim(tag));
  std::string stop = AsciiUpper(Trim(tagParada));
  std::string upper = AsciiUpper(Grupo);
  std::string opening = "<" + name + ">", closing = "</" + name + ">";
  std::size_t a = upper.find(opening);
  std::size_t e = upper.find(closing);
  std::size_t b = stop.empty() ? e : upper.find("<" + stop + ">");
  if (!stop.empty() && b == kNone) b = a;
  // A tag written with attributes is compared with the stop tag by where it opens.
  std::size_t opensAt = a != kNone ? a : upper.find("<" + name + " ");
  std::string content;
  // kNone compares greater than every position: a tag that is absent never
  // comes before the stop tag.
  bool afterStop = opensAt != kNone && b != kNone && b < opensAt;
  if (!afterStop && e != kNone) {
    std::size_t from;
    if (a != kNone) {
      from = a + opening.size();
    } else {
      // The tag carries attributes: its text follows the last ">" before it closes.
      std::size_t gt = e == 0 ? kNone : Grupo.rfind('>', e - 1);
      from = gt == kNone ? kNone : gt + 1;
    }
    std::size_t to = from == kNone ? kNone : upper.find(closing, from);
    if (from != kNone && to != kNone) content = Trim(std::string_view(Grupo).substr(from, to - from));
  }
  return Convert(tipo, content, FloatIsIntString, name);
}

std::string TLeitor::rCampoCNPJCPF(std::string_view tagParada) {
  std::string cnpj = rCampo(tcStr, "CNPJ", tagParada).ToText();
  return Trim(cnpj).empty() ? rCampo(tcStr, "CPF", tagParada).ToText() : cnpj;
}

std::string TLeitor::rAtributo(std::string_view atributo, std::string_view tag) {
  std::string name = Trim(atributo);
  if (name.empty()) return {};
  std::string tagText = Trim(tag);
  std::string searched;
  std::size_t at = kNone;
  for (const std::string& candidate : {name.back() == '=' ? name : name + "=", name + " "}) {
    at = Grupo.find(candidate);
    if (at != kNone) {
      searched = candidate;
      break;
    }
  }
  if (at == kNone) return {};
  std::size_t tagAt = tagText.empty() ? kNone : Grupo.find(tagText);
  if (tagAt != kNone && at < tagAt) {
    at = Grupo.find(searched, tagAt);
    if (at == kNone) return {};
  }
  std::string rest = Trim(std::string_view(Grupo).substr(at + searched.size()));
  std::size_t q = rest.find_first_of("\"'");
  if (q == kNone) return {};
  std::size_t q2 = rest.find(rest[q], q + 1);
  if (q2 == kNone || q2 == q + 1) return {};
  std::string value = rest.substr(q + 1, q2 - q - 1);
  if (value.find("<![CDATA[") != kNone) return value;
  for (auto [from, to] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}})
    value = ReplaceAll(value, from, to);
  std::string out;
  for (std::size_t i = 0; i < value.size();) {
    std::size_t semi = value.compare(i, 3, "&#x") == 0 ? value.find(';', i) : kNone;
    unsigned long cp = 0;
    if (semi != kNone && semi > i + 3 && semi - i <= 11) {
      auto [end, ec] = std::from_chars(value.data() + i + 3, value.data() + semi, cp, 16);
      if (ec == std::errc() && end == value.data() + semi && cp > 0 && cp <= 0x10FFFF &&
          !(cp >= 0xD800 && cp < 0xE000)) {
        out += platform::sys::CodePointsToUtf8(std::u32string(1, static_cast<char32_t>(cp)));
        i = semi + 1;
        continue;
      }
    }
    out += value[i++];
  }
  return out;
}

std::size_t TLeitor::PosLast(std::string_view sub, std::string_view s) {
  if (sub.empty()) return 0;
  std::size_t p = s.rfind(sub);
  return p == std::string_view::npos ? 0 : p + 1;
}

void TLeitor::GroupStore() { FGroup.push_back(Grupo); }

void TLeitor::GroupRestore(bool removeLast) {
  if (FGroup.empty()) {
    Grupo = Arquivo;
    return;
  }
  Grupo = FGroup.back();
  if (removeLast) FGroup.pop_back();
}

}  // namespace fiscal::dfe
