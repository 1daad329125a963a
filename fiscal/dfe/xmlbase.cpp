/*
 * Cleans texts for fiscal XML and reads typed values back out of parsed elements. Both public
 * treatments run the same sequence of steps and differ only in whether markup is escaped. Reading
 * trims the element's text and then picks a parser by field type: unreadable numbers become 0,
 * while malformed dates and times raise EOrviException. The signature reader and the CNPJ/CPF
 * lookup are built on the same trimming, so missing parts come out as empty text.
 */
#include "xmlbase.h"

#include "exceptions.h"

#include <platform/sys/datetime.h>
#include <platform/util/text.h>
#include <platform/util/validators.h>

#include <charconv>
#include <cstdint>

namespace fiscal::dfe {

namespace {

using platform::util::Trim;

// After accent removal only printable ASCII, LF, CR and backspace stay; every
// other character (one UTF-8 sequence) becomes one blank.
std::string BlankOutsidePrintableAscii(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length of the UTF-8 sequence, so a two-byte
    // character leaves one blank, not two. A stray continuation byte counts as a sequence of one.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (c < 0x80 && (c >= 0x20 || c == '\n' || c == '\r' || c == '\b') && c != 0x7f)
      r += static_cast<char>(c);
    else
      r += ' ';
    i += len;
  }
  return r;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so replacing "&" with "&amp;" does not find its
  // own ampersand again and loop forever.
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
  return s;
}

// Shared by both treatments; `escape` runs between accent removal and blanks.
std::string Treat(bool removeBlanks, std::string_view content, bool removeAccents,
                  bool replaceLineBreaks, std::string_view lineBreak, bool escape) {
  std::string s(content);
  if (removeAccents) s = BlankOutsidePrintableAscii(platform::util::RemoveAccents(s));
  if (escape) {
    // The ampersand has to go first; done later, it would escape the "&" of the entities the other
    // replacements put in.
    s = ReplaceAll(std::move(s), "&", "&amp;");
    s = ReplaceAll(std::move(s), "<", "&lt;");
    s = ReplaceAll(std::move(s), ">", "&gt;");
    s = ReplaceAll(std::move(s), "\"", "&quot;");
    s = ReplaceAll(std::move(s), "'", "&#39;");
  }
  // One pass only shortens a run, so passes repeat until no pair is left: five blanks become
  // three, then two, then one.
  if (removeBlanks)
    while (s.find("  ") != std::string::npos) s = ReplaceAll(std::move(s), "  ", " ");
  if (replaceLineBreaks && !Trim(s).empty()) {
    // CR LF pairs go before lone CRs; the other way round each pair would yield two line breaks.
    s = ReplaceAll(std::move(s), "\r\n", "\n");
    s = ReplaceAll(std::move(s), "\r", "\n");
    if (lineBreak != "\n") s = ReplaceAll(std::move(s), "\n", lineBreak);
  }
  return Trim(s);
}

// Everything but digits is dropped, a minus sign included: "12.345-6" gives 123456. No digits, or
// more than 64 bits can hold, gives 0.
std::int64_t DigitsAsNumber(std::string_view s) {
  std::string digits;
  for (char c : s)
    if (c >= '0' && c <= '9') digits += c;
  std::int64_t n = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return ec == std::errc() && p == digits.data() + digits.size() ? n : 0;
}

// Every "." and "," is a separator; only the last one is the decimal point.
double LastSeparatorNumber(std::string_view s) {
  std::string t(s);
  std::size_t last = t.find_last_of(".,");
  std::string r;
  // "1.234,56" is rebuilt as "1234.56". Other characters are copied, so a minus sign still counts
  // and a letter makes the parse fail.
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '.' || t[i] == ',') {
      if (i == last) r += '.';
    } else {
      r += t[i];
    }
  }
  double d = 0;
  auto [p, ec] = std::from_chars(r.data(), r.data() + r.size(), d);
  return ec == std::errc() && p == r.data() + r.size() ? d : 0;
}

// A part beyond the end of the text reads as empty. Optional parts then give 0, required ones
// raise the time error.
int NumberAt(std::string_view s, std::size_t pos, std::size_t len, bool required) {
  std::string_view part = pos < s.size() ? s.substr(pos, len) : std::string_view();
  int n = 0;
  auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
  if (ec == std::errc() && p == part.data() + part.size() && !part.empty()) return n;
  if (required) throw EOrviException("'" + std::string(s) + "' is not a valid time");
  return 0;
}

// Works by fixed columns: hours at 0, minutes at 3, seconds at 6. "14:30" gets 0 seconds, and
// whatever follows the seconds, such as an offset, plays no part.
platform::sys::TDateTime ReadTime(std::string_view s) {
  int h = NumberAt(s, 0, 2, true), m = NumberAt(s, 3, 2, true), sec = NumberAt(s, 6, 2, false);
  platform::sys::TDateTime t = 0;
  if (!platform::sys::TryEncodeTime(h, m, sec, 0, t))
    throw EOrviException("'" + std::string(s) + "' is not a valid time");
  return t;
}

// Year, month and day first ("2024-05-10", "2024-05-10T14:30:00-03:00").
platform::sys::TDateTime ReadDate(std::string_view s) {
  auto fail = [&] { return EOrviException("'" + std::string(s) + "' is not a valid date"); };
  // The length is tested first because the separator tests index into the text.
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') throw fail();
  int y = NumberAt(s, 0, 4, false), mo = NumberAt(s, 5, 2, false), d = NumberAt(s, 8, 2, false);
  platform::sys::TDateTime dt = 0;
  if (!platform::sys::TryEncodeDate(y, mo, d, dt)) throw fail();
  // A TDateTime counts days, with the time as a fraction of a day, so adding the two parts joins
  // them.
  if (s.size() > 10 && (s[10] == 'T' || s[10] == ' ')) dt += ReadTime(s.substr(11));
  return dt;
}

}  // namespace

std::string TratarConteudoXml(bool removeBlanks, std::string_view content, bool removeAccents,
                              bool replaceLineBreaks, std::string_view lineBreak) {
  return Treat(removeBlanks, content, removeAccents, replaceLineBreaks, lineBreak, false);
}

std::string TratarTextoGerador(bool removeBlanks, std::string_view content, bool removeAccents,
                               bool replaceLineBreaks, std::string_view lineBreak) {
  return Treat(removeBlanks, content, removeAccents, replaceLineBreaks, lineBreak, true);
}

std::string ObterConteudoAtributo(const platform::xml::Node& element, std::string_view name) {
  if (element.isNull()) return {};
  return Trim(element.attributeOr(name));
}

TOrviValor ObterConteudoTag(const platform::xml::Node& element, TOrviTipoCampo tipo) {
  std::string content = element.isNull() ? std::string() : Trim(element.text());
  switch (tipo) {
    case tcInt:
    case tcInt64:
      return content.empty() ? TOrviValor(0) : TOrviValor(DigitsAsNumber(content));
    case tcDe1: case tcDe2: case tcDe3: case tcDe4: case tcDe5:
    case tcDe6: case tcDe7: case tcDe8: case tcDe10:
      return LastSeparatorNumber(content);
    case tcHor:
      return content.empty() ? TOrviValor(0) : TOrviValor(ReadTime(content));
    case tcDat:
    case tcDatHor:
      return content.empty() ? TOrviValor(0) : TOrviValor(ReadDate(content));
    default:
      return content;
  }
}

std::string ObterCNPJCPFTag(const platform::xml::Node& element) {
  std::string cnpj = Trim(element.child("CNPJ").text());
  return cnpj.empty() ? Trim(element.child("CPF").text()) : cnpj;
}

void LerSignature(const platform::xml::Node& signature, TSignature& out) {
  if (signature.isNull()) return;
  // Follows the fixed nesting of an XML signature. Any step may find nothing, which the reads
  // below turn into empty text.
  platform::xml::Node reference = signature.child("SignedInfo").child("Reference");
  platform::xml::Node x509 = signature.child("KeyInfo").child("X509Data");
  out.URI = ObterConteudoAtributo(reference, "URI");
  out.DigestValue = ObterConteudoTag(reference.child("DigestValue"), tcStr).ToText();
  out.SignatureValue = ObterConteudoTag(signature.child("SignatureValue"), tcStr).ToText();
  out.X509Certificate = ObterConteudoTag(x509.child("X509Certificate"), tcStr).ToText();
}

bool CNPJValido(std::string_view cnpj) { return platform::util::ValidaCNPJ(cnpj); }
bool CPFValido(std::string_view cpf) { return platform::util::ValidaCPF(cpf); }

// Empty text gives false, so an empty tcEsp field is flagged as invalid content by the writer.
bool SomenteNumeros(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Looking for "b" in "abcb" from 3 gives 4. A start of 0 counts as 1, and an empty sub gives 0.
std::size_t PosicaoAPartirDe(std::string_view sub, std::string_view s, std::size_t start) {
  if (sub.empty()) return 0;
  if (start < 1) start = 1;
  std::size_t p = s.find(sub, start - 1);
  return p == std::string_view::npos ? 0 : p + 1;
}

}  // namespace fiscal::dfe
