#include "txtclass.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <platform/sys/format.h>
#include <platform/sys/paths.h>

namespace fiscal::sped {

namespace detail {

namespace {

// Adds one to a string of decimal digits ("" counts as 0).
void IncrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// Digits of value * 10^decimals (no sign) with a decimal separator put in.
std::string PlaceSeparator(std::string digits, int decimals, char sep) {
  std::size_t need = static_cast<std::size_t>(decimals) + 1;
  if (digits.size() < need) digits.insert(0, need - digits.size(), '0');
  std::size_t firstNonZero = digits.find_first_not_of('0');
  std::size_t intLen = digits.size() - static_cast<std::size_t>(decimals);
  std::size_t cut = std::min(firstNonZero == std::string::npos ? intLen - 1 : firstNonZero, intLen - 1);
  digits.erase(0, cut);
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, sep);
  return digits;
}

bool AllZero(std::string_view s) { return s.find_first_not_of('0') == std::string_view::npos; }

std::size_t CharCount(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Byte length of the first `chars` characters of a UTF-8 text.
std::size_t BytesOfChars(std::string_view s, std::size_t chars) {
  std::size_t n = 0, i = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (n == chars) break;
      ++n;
    }
  }
  return i;
}

}  // namespace

std::string FormatDecimal(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
  std::string mant;
  for (const char* p = buf; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') mant += *p;
  int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
  int keep = exp10 + 1 + decimals;
  std::string digits;
  bool roundUp = false;
  if (keep >= static_cast<int>(mant.size())) {
    digits = mant + std::string(static_cast<std::size_t>(keep) - mant.size(), '0');
  } else if (keep >= 0) {
    digits = mant.substr(0, static_cast<std::size_t>(keep));
    roundUp = mant[static_cast<std::size_t>(keep)] >= '5';
  }
  if (roundUp) IncrementDigits(digits);
  bool negative = value < 0 && !AllZero(digits);
  return (negative ? "-" : "") + PlaceSeparator(digits, decimals, ',');
}

std::string FormatRawHalfEven(std::int64_t raw4, int decimals, char sep) {
  bool negative = raw4 < 0;
  std::uint64_t q = negative ? static_cast<std::uint64_t>(-(raw4 + 1)) + 1 : static_cast<std::uint64_t>(raw4);
  if (decimals < 4) {
    std::uint64_t div = 1;
    for (int i = decimals; i < 4; ++i) div *= 10;
    std::uint64_t r = q % div;
    q /= div;
    if (2 * r > div || (2 * r == div && (q & 1))) ++q;
  }
  // Digits from the right: the extra zeros past four decimals, the decimals, the units.
  char buf[48];
  char* p = buf + sizeof buf;
  int shown = std::max(decimals, 0);
  for (int i = 0; i < shown; ++i) {
    bool pad = decimals > 4 && i < decimals - 4;
    if (pad) {
      *--p = '0';
    } else {
      *--p = static_cast<char>('0' + q % 10);
      q /= 10;
    }
  }
  if (shown > 0) *--p = sep;
  std::uint64_t units = q;
  do {
    *--p = static_cast<char>('0' + q % 10);
    q /= 10;
  } while (q);
  bool nonZero = units != 0 || std::any_of(p, buf + sizeof buf, [](char c) { return c > '0' && c <= '9'; });
  if (negative && nonZero) *--p = '-';
  return std::string(p, buf + sizeof buf);
}

std::string FormatMessage(std::string_view msg, const std::vector<std::string>& fmt) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < msg.size(); ++i) {
    if (msg[i] != '%' || i + 1 >= msg.size()) {
      out += msg[i];
      continue;
    }
    if (msg[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < msg.size() && !std::isalpha(static_cast<unsigned char>(msg[j]))) ++j;
    if (next < fmt.size()) out += fmt[next++];
    i = j;
  }
  return out;
}

std::size_t Utf8Length(std::string_view s) { return CharCount(s); }
std::size_t Utf8Prefix(std::string_view s, std::size_t chars) { return BytesOfChars(s, chars); }

}  // namespace detail

std::string_view TOrviTXTClass::Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

int TOrviTXTClass::Add(std::string_view aString, bool addDelimiter) {
  std::string_view line = TrimString ? Trim(aString) : aString;
  if (line.empty()) return -1;
  std::string text(line);
  if (addDelimiter) text += Delimitador;
  conteudo_.push_back(std::move(text));
  int index = static_cast<int>(conteudo_.size()) - 1;
  LinhaAdicionada(conteudo_.back());
  if (linhasBuffer_ > 0 && static_cast<int>(conteudo_.size()) >= linhasBuffer_) WriteBuffer();
  return index;
}

void TOrviTXTClass::AddLinha(std::string linha) {
  conteudo_.push_back(std::move(linha));
  LinhaAdicionada(conteudo_.back());
  if (linhasBuffer_ > 0 && static_cast<int>(conteudo_.size()) >= linhasBuffer_) WriteBuffer();
}

void TOrviTXTClass::WriteBuffer() {
  if (NomeArquivo.empty()) throw EOrviTXTClassErro("\"NomeArquivo\" não especificado");
  std::string text;
  for (const auto& line : conteudo_) {
    // Plain ASCII is the same in every code page: most lines need no conversion.
    bool ascii = std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
      text += line;
    else
      text += platform::sys::EncodeText(line, Codificacao);
    text += "\r\n";
  }
  std::FILE* f = std::fopen(NomeArquivo.c_str(), "ab");
  if (!f) throw platform::sys::Exception("Não foi possível abrir o arquivo \"" + NomeArquivo + "\"");
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) throw platform::sys::Exception("Erro ao gravar o arquivo \"" + NomeArquivo + "\"");
  // Always emptied, also without LinhasBuffer: a second write must not repeat lines.
  conteudo_.clear();
}

void TOrviTXTClass::LoadFromFile() {
  if (NomeArquivo.empty()) throw EOrviTXTClassErro("\"Nome do Arquivo\" não especificado");
  std::ifstream in(NomeArquivo, std::ios::binary);
  if (!in) throw platform::sys::Exception("Não foi possível abrir o arquivo \"" + NomeArquivo + "\"");
  conteudo_.clear();
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    conteudo_.push_back(platform::sys::DecodeText(line, Codificacao));
  }
}

void TOrviTXTClass::Reset() {
  conteudo_.clear();
  if (!NomeArquivo.empty() && platform::sys::FileExists(NomeArquivo)) platform::sys::DeleteFile(NomeArquivo);
}

void TOrviTXTClass::Check(bool condicao, const std::string& msg) const {
  if (!condicao && OnError) OnError(msg);
}

void TOrviTXTClass::Check(bool condicao, std::string_view msg, const std::vector<std::string>& fmt) const {
  if (!condicao && OnError) OnError(detail::FormatMessage(msg, fmt));
}

std::string TOrviTXTClass::LFill(std::string_view value, int size, bool nulo, char caracter) const {
  if (nulo && value.empty()) return Delimitador;
  if (size <= 0 && !ReplaceDelimitador) {
    std::string_view v = TrimString ? Trim(value) : value;
    std::string out;
    out.reserve(Delimitador.size() + v.size());
    out.append(Delimitador).append(v);
    return out;
  }
  std::string text(value);
  if (ReplaceDelimitador && !Delimitador.empty()) {
    for (std::size_t p; (p = text.find(Delimitador)) != std::string::npos;) text.erase(p, Delimitador.size());
  }
  if (TrimString) text = std::string(Trim(text));
  if (size > 0) {
    std::size_t len = detail::Utf8Length(text);
    std::size_t n = static_cast<std::size_t>(size);
    if (len > n)
      text.resize(detail::Utf8Prefix(text, n));
    else
      text.insert(0, n - len, caracter);
  }
  return Delimitador + text;
}

std::string TOrviTXTClass::LFillInt(std::int64_t value, int size, bool nulo, char caracter) const {
  if (nulo && value == 0) return Delimitador;
  return LFill(std::to_string(value), size, false, caracter);
}

std::string TOrviTXTClass::MaskedNumber(std::int64_t raw4, std::string_view mask) const {
  // The few masks of a file repeat on every field: keep the last one's analysis.
  if (mask != mascaraAnalisada_) {
    // Only the EFD shape "#0" or "#0.0..0" has the fast form; any other mask ("00.00",
    // "R$ #0.00", grouping, sections) goes through the platform's formatting.
    std::string_view frac = mask.size() > 2 && mask[2] == '.' ? mask.substr(3) : std::string_view{};
    mascaraSimples_ = mask.starts_with("#0") && (mask.size() == 2 || (mask[2] == '.' && !frac.empty() &&
                                                                      frac.find_first_not_of('0') == std::string_view::npos));
    mascaraDecimais_ = static_cast<int>(frac.size());
    mascaraAnalisada_ = std::string(mask);
  }
  if (mascaraSimples_) return Delimitador + detail::FormatRawHalfEven(raw4, mascaraDecimais_, DecimalSeparator);
  platform::sys::FormatSettings fs;
  fs.DecimalSeparator = DecimalSeparator;
  return Delimitador + platform::sys::FormatCurr(mask, Currency::FromRaw(raw4), fs);
}

std::string TOrviTXTClass::DigitsNumber(double value, int size, int decimal, bool nulo, char caracter) const {
  std::string text = detail::FormatDecimal(value, decimal);
  if (decimal > 0) text.erase(text.find(','), 1);
  if (nulo) return LFillInt(std::stoll(text), size, true, caracter);
  return LFill(text, size, false, caracter);
}

std::string TOrviTXTClass::LFillNum(double value, int size, int decimal, bool nulo, char caracter,
                                    std::string_view mascara) const {
  std::string_view mask = mascara.empty() ? std::string_view(CurMascara) : mascara;
  if (nulo && value == 0) return Delimitador;
  if (!mask.empty() && mask != "#") {
    // Ties to even, as the floating-point unit rounds the currency conversion.
    return MaskedNumber(static_cast<std::int64_t>(std::nearbyint(value * 10000.0)), mask);
  }
  return DigitsNumber(value, size, decimal, nulo, caracter);
}

std::string TOrviTXTClass::LFillNum(Currency value, int size, int decimal, bool nulo, char caracter,
                                    std::string_view mascara) const {
  std::string_view mask = mascara.empty() ? std::string_view(CurMascara) : mascara;
  if (nulo && value.Raw() == 0) return Delimitador;
  if (!mask.empty() && mask != "#") return MaskedNumber(value.Raw(), mask);
  return DigitsNumber(value.ToDouble(), size, decimal, nulo, caracter);
}

std::string TOrviTXTClass::LFillDate(TDateTime value, std::string_view mask, bool nulo) const {
  if (nulo && value == 0) return Delimitador;
  if (mask == "ddmmyyyy") {
    // The common EFD form, without the general formatter.
    int y, m, d;
    platform::sys::DecodeDate(value, y, m, d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%04d", d, m, y);
    return Delimitador + buf;
  }
  return Delimitador + platform::sys::FormatDateTime(mask, value);
}

std::string TOrviTXTClass::RFill(std::string_view value, int size, char caracter) const {
  std::string text(TrimString ? Trim(value) : value);
  if (size > 0) {
    std::size_t len = detail::Utf8Length(text);
    std::size_t n = static_cast<std::size_t>(size);
    if (len > n)
      text.resize(detail::Utf8Prefix(text, n));
    else
      text.append(n - len, caracter);
  }
  if (caracter == '?')
    for (char& c : text)
      if (c == ' ') c = '?';
  return Delimitador + text;
}

std::string TOrviTXTClass::DFill(double value, int decimal, bool nulo) const {
  if (nulo && value == 0) return Delimitador;
  return Delimitador + detail::FormatDecimal(value, decimal);
}

namespace {
double VariantNumber(const Variant& v) {
  if (auto p = std::get_if<std::int64_t>(&v)) return static_cast<double>(*p);
  if (auto p = std::get_if<double>(&v)) return *p;
  if (auto p = std::get_if<Currency>(&v)) return p->ToDouble();
  return platform::sys::StrToFloat(std::get<std::string>(v));
}
}  // namespace

std::string TOrviTXTClass::VDFill(const Variant& value, int decimal) const {
  if (std::holds_alternative<std::monostate>(value)) return Delimitador;
  return DFill(VariantNumber(value), decimal, false);
}

std::string TOrviTXTClass::VLFill(const Variant& value, int size, int decimal, char caracter,
                                  std::string_view mascara) const {
  if (std::holds_alternative<std::monostate>(value)) return Delimitador;
  if (std::holds_alternative<std::string>(value))
    throw EOrviTXTClassErro("Parâmetro \"Value\" não possui um valor numérico.");
  if (auto p = std::get_if<Currency>(&value)) return LFillNum(*p, size, decimal, false, caracter, mascara);
  return LFillNum(VariantNumber(value), size, decimal, false, caracter, mascara);
}

}  // namespace fiscal::sped
