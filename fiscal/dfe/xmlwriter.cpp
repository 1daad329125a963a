/*
 * Formats typed field values and builds the XML elements of a fiscal document, collecting alerts
 * along the way. AdicionarCampo is the centre: it has FormatarCampo produce the text and an
 * emptiness flag, checks the length, records any alert, and only then decides whether to return a
 * filled element, an empty one or a null node. The CNPJ and CPF methods normalise their input,
 * pass it through AdicionarCampo and add their own check. Bad content does not stop the writing;
 * it shows up in the alert list. GerarSignature stands apart and lays out a signature from values
 * it is given.
 */
#include "xmlwriter.h"

#include "xmlbase.h"

#include <platform/sys/datetime.h>
#include <platform/util/text.h>
#include <platform/util/validators.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace fiscal::dfe {

namespace detail {

namespace {

// Rounds a plain decimal text ("-12.345") to `decimals` places, halves away
// from zero, and writes it with `sep`.
std::string RoundDecimalText(std::string text, int decimals, char sep) {
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  std::size_t dot = text.find('.');
  std::string intPart = dot == std::string::npos ? text : text.substr(0, dot);
  std::string frac = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  // Only the first dropped digit decides. "12.345" at two places drops a "5", so the digits "1234"
  // become "1235" and the result is "12.35". The size test also guards the index.
  bool roundUp = static_cast<int>(frac.size()) > decimals && frac[decimals] >= '5';
  frac.resize(decimals, '0');
  std::string digits = intPart + frac;
  if (roundUp) {
    // Carries over a run of nines. "9.996" at two places has the digits "999", which turn into
    // "000"; with no digit left to raise, a "1" goes in front and the result is "10.00".
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i < 0) digits.insert(digits.begin(), '1');
    else ++digits[i];
  }
  // Counted from the end, because the carry may have made the digits one longer.
  std::string whole = digits.substr(0, digits.size() - decimals);
  if (whole.empty()) whole = "0";
  std::string result = whole;
  if (decimals > 0) result += sep + digits.substr(digits.size() - decimals);
  // Drops the minus sign when nothing but zeros is left, so "-0.004" at two places gives "0.00".
  bool allZero = digits.find_first_not_of('0') == std::string::npos;
  return (negative && !allZero ? "-" : "") + result;
}

// Fixed notation keeps out exponents, which RoundDecimalText could not split. The digits are the
// shortest that identify the double, so 1.005 stays "1.005" and rounds to "1.01", although its
// binary value lies slightly below. The buffer holds even the largest double, which has 309
// digits.
std::string PlainDecimal(double d) {
  char buf[400];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// Works on the scaled integer alone, so no binary rounding gets in: a raw value of -12345 gives
// "-1.2345".
std::string PlainDecimal(platform::sys::Currency c) {
  std::int64_t raw = c.Raw();
  bool negative = raw < 0;
  // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose positive
  // counterpart does not fit a signed integer.
  std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  char frac[8];
  // The padding keeps leading zeros of the fraction; a raw value of 50 must read "0.0050".
  std::snprintf(frac, sizeof frac, "%04llu", static_cast<unsigned long long>(mag % 10000));
  return (negative ? "-" : "") + std::to_string(mag / 10000) + "." + frac;
}

}  // namespace

// Currency takes its own path so that it is not converted to double first. isZero describes the
// value before rounding: 0.001 at two places gives "0.00" but does not count as zero.
std::string FormatDecimal(const TOrviValor& valor, int decimals, char decimalChar,
                          bool suppressWhole, bool& isZero) {
  std::string plain;
  if (auto c = std::get_if<platform::sys::Currency>(&valor.Get())) {
    isZero = c->Raw() == 0;
    if (suppressWhole && c->Raw() % platform::sys::Currency::kScale == 0)
      return std::to_string(c->Raw() / platform::sys::Currency::kScale);
    plain = PlainDecimal(*c);
  } else {
    double d = 0;
    // Values with no finite number count as zero, so an optional field is left out as if it had
    // been 0.
    if (!valor.TryToDouble(d) || !std::isfinite(d)) {
      isZero = true;
      return "0.00";
    }
    isZero = d == 0;
    // The bound keeps the cast within 64 bits; larger whole numbers go through the decimal text
    // instead.
    if (suppressWhole && std::trunc(d) == d && std::fabs(d) < 9.2e18)
      return std::to_string(static_cast<std::int64_t>(d));
    plain = PlainDecimal(d);
  }
  return RoundDecimalText(plain, decimals, decimalChar);
}

}  // namespace detail

namespace {

using platform::util::Trim;
using platform::xml::Node;

constexpr const char* kNenhumValor = "Nenhum valor informado";
constexpr const char* kTamanhoMenor = "Tamanho menor que o mínimo permitido";
constexpr const char* kTamanhoMaior = "Tamanho maior que o máximo permitido";
constexpr const char* kConteudoInvalido = "Conteúdo inválido";

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
  return s;
}

std::string Two(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}
std::string Four(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%04d", n);
  return b;
}

// Pads on the left and never cuts: "12" with a minimum of 4 becomes "0012". Empty text turns into
// zeros only, so emptiness has to be noted before the call.
std::string PadZeros(std::string s, int min) {
  auto len = static_cast<int>(platform::util::Length(s));
  return len < min ? std::string(min - len, '0') + s : s;
}

// The -1 for types without decimals also keeps their length limits from being widened in
// FormatarCampo.
int Decimals(TOrviTipoCampo t) {
  switch (t) {
    case tcDe1: return 1;
    case tcDe2: return 2;
    case tcDe3: return 3;
    case tcDe4: return 4;
    case tcDe5: return 5;
    case tcDe6: return 6;
    case tcDe7: return 7;
    case tcDe8: return 8;
    case tcDe10: return 10;
    default: return -1;
  }
}

struct DateParts {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  bool zeroDate = true, zeroTime = true;
};

DateParts Decode(const TOrviValor& valor) {
  double dt = 0;
  // The result is not needed: a value that is no number leaves dt at 0, which sets both zero flags
  // below.
  valor.TryToDouble(dt);
  DateParts p;
  int msec = 0;
  platform::sys::DecodeDate(dt, p.y, p.mo, p.d);
  platform::sys::DecodeTime(dt, p.h, p.mi, p.s, msec);
  // Looks at whole days only, so 0.5 has a time of noon but no date.
  p.zeroDate = std::trunc(dt) == 0;
  // Milliseconds are left out, so a time of less than one second counts as zero.
  p.zeroTime = p.h == 0 && p.mi == 0 && p.s == 0;
  return p;
}

// Text is true only for "true", "1" and "s", in any letter case and with blanks around it. Other
// values are true when they are a number other than 0, and a value holding nothing is false.
bool AsBool(const TOrviValor& valor) {
  if (auto b = std::get_if<bool>(&valor.Get())) return *b;
  if (auto s = valor.AsString()) {
    std::string t = platform::util::LowerCase(Trim(*s));
    return t == "true" || t == "1" || t == "s";
  }
  double d = 0;
  return valor.TryToDouble(d) && d != 0;
}

}  // namespace

namespace detail {

// min and max are changed for the caller, who must do its length checks with the widened limits.
// ocorrencias is used here only to decide whether a numeric zero counts as empty.
CampoFormatado FormatarCampo(TOrviTipoCampo tipo, const TOrviValor& valor, int& min, int& max,
                             int ocorrencias, char decimalChar, bool suprimirDecimais,
                             std::string_view tag) {
  CampoFormatado f;
  int dec = Decimals(tipo);
  // A tcDe2 field with limits 4 and 15 is checked as 5 to 16. With suppressed decimals the limits
  // stay as given.
  if (dec >= 2 && !suprimirDecimais) {
    // The separator counts as a character of the field.
    ++min;
    ++max;
  }
  switch (tipo) {
    case tcStr:
      f.text = Trim(valor.ToText());
      f.empty = f.text.empty();
      break;
    case tcStrOrig:
      // Without trimming, a text of blanks alone is not empty here, whereas under tcStr it is.
      f.text = valor.ToText();
      f.empty = f.text.empty();
      break;
    case tcNumStr:
      f.text = Trim(valor.ToText());
      // Has to come before the padding, which would turn empty text into zeros and hide that
      // nothing was given.
      f.empty = f.text.empty();
      f.text = PadZeros(f.text, min);
      break;
    case tcInt:
    case tcInt64: {
      std::int64_t n = 0;
      bool ok = valor.TryToInt64(n);
      // tcInt is held to the 32-bit range. A number outside it is handled like an unreadable one
      // and becomes 0.
      if (ok && tipo == tcInt &&
          (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()))
        ok = false;
      if (!ok) n = 0;
      // Zero counts as no value only in an optional field; with ocorrencias 1 it is written out as
      // a number.
      f.empty = n == 0 && ocorrencias == 0;
      f.text = PadZeros(std::to_string(n), min);
      break;
    }
    case tcEsp:
      f.text = Trim(valor.ToText());
      f.empty = f.text.empty();
      f.conteudoInvalido = !SomenteNumeros(f.text);
      break;
    case tcDe1: case tcDe2: case tcDe3: case tcDe4: case tcDe5:
    case tcDe6: case tcDe7: case tcDe8: case tcDe10: {
      bool zero = false;
      f.text = FormatDecimal(valor, dec, decimalChar, suprimirDecimais, zero);
      f.empty = zero && ocorrencias == 0;
      // The minimum already includes the separator: 1.5 as tcDe2 with a minimum of 4 is padded to
      // 5 characters and gives "01.50".
      f.text = PadZeros(f.text, min);
      break;
    }
    case tcDat: case tcDatHor: case tcHor: case tcDatCFe: case tcHorCFe: case tcDatVcto:
    case tcDatHorCFe: {
      DateParts p = Decode(valor);
      std::string date = Four(p.y) + "-" + Two(p.mo) + "-" + Two(p.d);
      std::string time = Two(p.h) + ":" + Two(p.mi) + ":" + Two(p.s);
      std::string dateDigits = Four(p.y) + Two(p.mo) + Two(p.d);
      std::string timeDigits = Two(p.h) + Two(p.mi) + Two(p.s);
      // Types with a date are empty when the date is zero, whatever the time. Pure times are empty
      // at exactly midnight.
      if (tipo == tcDat) f = {date, p.zeroDate};
      else if (tipo == tcDatHor) f = {date + "T" + time, p.zeroDate};
      else if (tipo == tcHor) f = {time, p.zeroTime};
      else if (tipo == tcDatCFe) f = {dateDigits, p.zeroDate};
      else if (tipo == tcHorCFe) f = {timeDigits, p.zeroTime};
      else if (tipo == tcDatVcto) f = {Two(p.d) + "/" + Two(p.mo) + "/" + Four(p.y), p.zeroDate};
      else f = {p.zeroDate ? std::string() : dateDigits + timeDigits, p.zeroDate};
      break;
    }
    case tcBool:
    case tcBoolStr:
      f.text = AsBool(valor) ? "true" : "false";
      // False is a value of its own, so even an optional Boolean gets its element.
      f.empty = false;
      break;
    default:
      // No writer of the system passes these types to this engine.
      throw std::invalid_argument("unsupported field type for " + std::string(tag));
  }

  return f;
}

std::string FormatarAlerta(std::string_view formato, std::string_view tagNivel,
                           std::string_view id, std::string_view tag,
                           std::string_view descricao, std::string_view alerta) {
  // Each placeholder may occur several times or not at all. The format "%TAG%: %MSG%" with the tag
  // CPF gives "CPF: " followed by the message.
  std::string line(formato);
  line = ReplaceAll(line, "%TAGNIVEL%", tagNivel);
  line = ReplaceAll(line, "%TAG%", tag);
  line = ReplaceAll(line, "%ID%", id);
  line = ReplaceAll(line, "%MSG%", alerta);
  line = ReplaceAll(line, "%DESCRICAO%", Trim(descricao));
  return line;
}

}  // namespace detail

// During construction this call runs the CriarOpcoes of this class, even if a derived class has
// its own.
TOrviXmlWriter::TOrviXmlWriter() : opcoes_(CriarOpcoes()) {}

TOrviXmlWriter::~TOrviXmlWriter() = default;

std::unique_ptr<TOrviXmlWriterOptions> TOrviXmlWriter::CriarOpcoes() {
  return std::make_unique<TOrviXmlWriterOptions>();
}

Node TOrviXmlWriter::CriarElemento(std::string_view name, std::string_view nsUri,
                                   std::string_view prefix) {
  if (PrefixoPadrao.empty()) return document_.createElement(name, nsUri, prefix);
  return document_.createElement(PrefixoPadrao + ":" + std::string(name), nsUri, prefix);
}

void TOrviXmlWriter::AdicionarAlerta(std::string_view id, std::string_view tag,
                                     std::string_view descricao, std::string_view alerta) {
  // Lets AdicionarCampo pass its message on without first asking whether there is one.
  if (Trim(alerta).empty()) return;
  alertas_.push_back(detail::FormatarAlerta(opcoes_->FormatoAlerta, "", id, tag, descricao, alerta));
}

Node TOrviXmlWriter::AdicionarCampo(TOrviTipoCampo tipo, std::string_view idIn,
                                    std::string_view tagIn, int min, int max, int ocorrencias,
                                    const TOrviValor& valor, std::string_view descricao,
                                    bool parseTextoXML, std::string_view atributoIn) {
  // A negative count switches the field off completely: no element, no check and no alert.
  if (ocorrencias < 0) return Node();
  const std::string id = Trim(idIn), tag = Trim(tagIn), atributo = Trim(atributoIn);
  const TOrviXmlWriterOptions& o = *opcoes_;

  // min and max are this method's own copies. The call may widen them, so the length checks must
  // come after it.
  detail::CampoFormatado f =
      detail::FormatarCampo(tipo, valor, min, max, ocorrencias, o.DecimalChar, o.SuprimirDecimais, tag);
  if (f.conteudoInvalido) AdicionarAlerta(id, tag, descricao, kConteudoInvalido);
  std::string msg;
  const auto len = static_cast<int>(platform::util::Length(f.text));
  // An empty required field is reported only when its minimum is above 0. A text of fewer than two
  // characters is not reported as too short.
  if (ocorrencias == 1 && f.empty && min > 0)
    msg = kNenhumValor;
  else if (len < min && len >= 2)
    msg = kTamanhoMenor;
  // Stands outside the chain above, so a text that is too long replaces any message chosen there.
  if (len > max) msg = kTamanhoMaior;
  // Length messages quote the value as it was given, not as formatted. The missing-value message
  // has nothing to quote.
  if (!msg.empty() && msg != kNenhumValor && !f.empty) msg += " [" + valor.ToText() + "]";
  AdicionarAlerta(id, tag, descricao, msg);

  // Must stay behind the alerts: validation alone still collects them and merely builds no
  // element.
  if (o.SomenteValidar) return Node();
  // A required field without a value keeps its place as an empty element, an optional one yields a
  // null node.
  if (f.empty) return ocorrencias == 1 ? CriarElemento(tag) : Node();

  Node element = CriarElemento(tag);
  // Uses the treatment without escaping, since the text goes into a node and not into XML written
  // as text. Line breaks are replaced whenever the text is treated.
  element.setText(parseTextoXML ? TratarConteudoXml(o.RetirarEspacos, f.text, o.RetirarAcentos,
                                                    true, o.QuebraLinha)
                                : f.text);
  if (!atributo.empty()) {
    // Splits at the first "=" and takes off one pair of double quotes: versao="4.00" gives the
    // name versao and the value 4.00. Without "=" the whole text is the name and the value is
    // empty.
    std::size_t eq = atributo.find('=');
    std::string name = Trim(atributo.substr(0, eq));
    std::string value = eq == std::string::npos ? std::string() : Trim(atributo.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    element.setAttribute(name, value);
  }
  return element;
}

Node TOrviXmlWriter::AdicionarCampoCNPJCPF(std::string_view id1, std::string_view id2,
                                           std::string_view cnpjcpf, bool obrigatorio,
                                           bool preencheZeros) {
  // Punctuation is dropped before counting, because the number of letters and digits alone decides
  // between CPF and CNPJ.
  std::string d;
  for (char c : Trim(cnpjcpf))
    if (std::isalnum(static_cast<unsigned char>(c))) d += c;
  std::size_t n = d.size();
  const int occ = obrigatorio ? 1 : 0;
  Node element;
  // One to 11 characters make a CPF; none, or more than 11, a CNPJ. The choice falls before any
  // padding, so 10 characters are filled up to 11 and not to 14.
  if (n >= 1 && n <= 11) {
    if (preencheZeros && n != 11) {
      d.insert(0, 11 - n, '0');
      n = 11;
    }
    element = AdicionarCampo(tcStr, id2, "CPF", 0, 11, occ, d);
    if (!CPFValido(d)) AdicionarAlerta(id2, "CPF", "CPF", kConteudoInvalido);
  } else {
    // An empty optional number stays empty, while an empty required one is filled up to 14 zeros.
    if (preencheZeros && n < 14 && (obrigatorio || n > 0)) {
      d.insert(0, 14 - n, '0');
      n = 14;
    }
    // The minimum of 0 means that neither a missing number nor a short one raises a length alert
    // here.
    element = AdicionarCampo(tcStr, id1, "CNPJ", 0, 14, occ, d);
    if (n > 0 && !CNPJValido(d)) AdicionarAlerta(id1, "CNPJ", "CNPJ", kConteudoInvalido);
  }
  // n was updated by the padding, so only lengths still wrong at this point are reported. The
  // alert joins both ids, "E02" and "E03" giving "E02-E03".
  if (n != 0 && n != 11 && n != 14)
    AdicionarAlerta(std::string(id1) + "-" + std::string(id2), "CNPJ-CPF", "CNPJ/CPF", kConteudoInvalido);
  return element;
}

Node TOrviXmlWriter::AdicionarCampoCNPJ(std::string_view id, std::string_view cnpj, int cPais,
                                        bool obrigatorio) {
  // Any other cPais gives an empty CNPJ element with no content check, whatever obrigatorio says.
  if (cPais != 1058) return AdicionarCampo(tcStr, id, "CNPJ", 0, 0, 1, "");
  std::string d;
  for (char c : Trim(cnpj))
    if (std::isalnum(static_cast<unsigned char>(c))) d += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Node element = AdicionarCampo(tcEsp, id, "CNPJ", 14, 14, obrigatorio ? 1 : 0, d, "CNPJ(MF)");
  if (!CNPJValido(d)) AdicionarAlerta(id, "CNPJ", "CNPJ(MF)", kConteudoInvalido);
  return element;
}

Node TOrviXmlWriter::GerarSignature(const TSignature& signature) {
  using namespace xmldsig;
  // The children are added in the order the XML signature schema demands: SignedInfo,
  // SignatureValue, KeyInfo. Digest, signature value and certificate are copied from the record
  // and not computed, and LerSignature reads the same places back.
  Node sig = CriarElemento("Signature", kNamespace);
  Node info = sig.addChild("SignedInfo");
  info.addChild("CanonicalizationMethod").setAttribute("Algorithm", kC14N);
  info.addChild("SignatureMethod").setAttribute("Algorithm", kRsaSha1);
  Node ref = info.addChild("Reference");
  ref.setAttribute("URI", signature.URI);
  Node transforms = ref.addChild("Transforms");
  // Transforms apply in document order, so the signature is taken out of the content before it is
  // canonicalised.
  transforms.addChild("Transform").setAttribute("Algorithm", kEnveloped);
  transforms.addChild("Transform").setAttribute("Algorithm", kC14N);
  ref.addChild("DigestMethod").setAttribute("Algorithm", kSha1);
  ref.addTextChild("DigestValue", signature.DigestValue);
  sig.addTextChild("SignatureValue", signature.SignatureValue);
  sig.addChild("KeyInfo").addChild("X509Data").addTextChild("X509Certificate", signature.X509Certificate);
  return sig;
}

}  // namespace fiscal::dfe
