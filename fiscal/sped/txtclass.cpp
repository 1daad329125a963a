/*
 * Formats values as delimited fields and gathers finished lines in one text buffer that is
 * appended to the output file. A field is built either as a TCampo or in place in a TLinha; the
 * LFill functions wrap the first. Lines sit in texto_ with their CR LF, fins_ marks where each one
 * ends, and soAscii_ records whether the buffer can skip code page conversion, so these three must
 * change together. WriteBuffer relies on that, and Conteudo rebuilds a list of lines from it on
 * demand. Doubles are rounded halves up, currency with ties to even.
 */
#include "txtclass.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <platform/sys/format.h>
#include <platform/sys/paths.h>

namespace fiscal::sped {

namespace detail {

namespace {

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
      // Stops on the start byte of the next character, so a character is never split: 3 characters
      // of "AÇÃOX" are 5 bytes. A shorter text gives its whole size.
      if (n == chars) break;
      ++n;
    }
  }
  return i;
}

}  // namespace

namespace {

// The exact value taken to decimals + 1 places, when the 18-digit rounding cannot reach
// those places: an amount of up to 12 digits there, whose digits beyond them do not
// start with six nines (a carry of the 18th digit could go no further). False otherwise.
bool DecimalExato(double value, int decimals, std::uint64_t& q) {
  if (decimals > 6) return false;
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int expoente = static_cast<int>(bits >> 52 & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  if (expoente == 0 && m == 0) {
    q = 0;
    return true;
  }
  if (expoente == 0) return false;  // subnormal
  m |= std::uint64_t{1} << 52;
  const int k = 1075 - expoente;  // |value| = m / 2^k
  // A k of 0 or less means a value of at least 2^52; the upper limit keeps the shifted products
  // below within 128 bits.
  if (k <= 0 || k > 100) return false;
  static constexpr std::uint64_t kPot[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
  // The value in units of the place after the last one asked. For 0.125 and two decimals, 2^52 *
  // 1000 / 2^55 leaves 125 and no remainder, and q becomes 12 + 1 = 13.
  const unsigned __int128 n = static_cast<unsigned __int128>(m) * kPot[decimals + 1];
  const unsigned __int128 inteiro = n >> k, resto = n & ((static_cast<unsigned __int128>(1) << k) - 1);
  if (inteiro >= 1000000000000ULL) return false;
  // Compares the remainder with 0.999999 of a unit without dividing. 1.005 at two decimals is
  // 1004.99999999999989 thousandths and is left to DecimalDezoito.
  if (resto * 1000000 >= (static_cast<unsigned __int128>(999999) << k)) return false;
  const auto i = static_cast<std::uint64_t>(inteiro);
  q = i / 10 + (i % 10 >= 5 ? 1 : 0);
  return true;
}

// The same digits as the 18-significant-digit way below, from integers: the value's
// 18 significant digits correctly rounded (ties to even, as to_chars gives them), then
// halves up at `decimals`. For values from 1e-5 below 1e12 and up to 6 decimals; false
// otherwise (the general way takes them).
bool DecimalDezoito(double value, int decimals, std::uint64_t& q) {
  if (decimals > 6) return false;
  const double a = std::fabs(value);
  if (!(a >= 1e-5 && a < 1e12)) return false;
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int expoente = static_cast<int>(bits >> 52 & 0x7FF);
  if (expoente == 0) return false;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const int k = 1075 - expoente;  // |value| = m / 2^k
  if (k <= 0 || k > 120) return false;
  static constexpr std::uint64_t kPot[] = {1ULL,
                                           10ULL,
                                           100ULL,
                                           1000ULL,
                                           10000ULL,
                                           100000ULL,
                                           1000000ULL,
                                           10000000ULL,
                                           100000000ULL,
                                           1000000000ULL,
                                           10000000000ULL,
                                           100000000000ULL,
                                           1000000000000ULL,
                                           10000000000000ULL,
                                           100000000000000ULL,
                                           1000000000000000ULL,
                                           10000000000000000ULL,
                                           100000000000000000ULL,
                                           1000000000000000000ULL};
  const auto pot = [](int e) {
    unsigned __int128 r = 1;
    for (; e >= 18; e -= 18) r *= kPot[18];
    return r * kPot[e];
  };
  // p: the power of ten that puts 18 digits before the point (17 - the exponent).
  int p = 17;
  // These steps in floating point can land one off near a power of ten, so p is a first guess that
  // the loop below corrects. 12.5 gives 16 and 0.05 gives 19.
  for (double x = a; x >= 10 && p > 0; x /= 10) --p;
  for (double x = a; x < 1 && p < 22; x *= 10) ++p;
  std::uint64_t n = 0;
  for (int tentativa = 0; tentativa < 3; ++tentativa) {
    // 10^22 is the largest power of ten that fits: m is below 2^53, so the product stays below
    // 2^127.
    if (p < 0 || p > 22) return false;
    const unsigned __int128 v = static_cast<unsigned __int128>(m) * pot(p);
    const unsigned __int128 mascara = (static_cast<unsigned __int128>(1) << k) - 1;
    const unsigned __int128 metade = static_cast<unsigned __int128>(1) << (k - 1);
    unsigned __int128 inteiro = v >> k;
    const unsigned __int128 resto = v & mascara;
    if (resto > metade || (resto == metade && (inteiro & 1))) ++inteiro;
    // With 19 digits, or 17 in the next case, p moves by one and the rounding starts again from
    // the exact product, not from the rounded number.
    if (inteiro >= kPot[18]) {
      --p;
    } else if (inteiro < kPot[17]) {
      ++p;
    } else {
      n = static_cast<std::uint64_t>(inteiro);
      break;
    }
    if (tentativa == 2) return false;
  }
  // Digits dropped from the 18: the first of them decides (halves up).
  const int cortar = p - decimals;
  if (cortar <= 0) {
    if (-cortar > 18) return false;
    const unsigned __int128 r = static_cast<unsigned __int128>(n) * kPot[-cortar];
    if (r >= kPot[18]) return false;
    q = static_cast<std::uint64_t>(r);
  } else if (cortar > 18) {
    // The first digit lies beyond the deciding place: 1e-5 at two decimals has p = 22 and 20
    // digits to cut.
    q = 0;
  } else {
    // 1.005 at two decimals: n is 100499999999999989 and 15 digits are cut, leaving 100; the first
    // cut digit is 4, so q stays 100.
    q = n / kPot[cortar] + (n / kPot[cortar - 1] % 10 >= 5 ? 1 : 0);
  }
  return true;
}

}  // namespace

// Writes the value halves up with a comma and returns the end of the text, with no terminating
// null. The three quick ways each give q, the value times 10^decimals rounded; when they all
// decline, the digits come from std::to_chars. The caller's buffer must hold the whole text;
// FormatDecimal uses one of kFormatDecimalMax.
char* FormatDecimalTo(char* out, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  // NaN and infinities have no digits to take apart below and are written as zero.
  if (!std::isfinite(value)) value = 0;
  if (std::uint64_t q; DecimalCurto(value, decimals, q) || DecimalExato(value, decimals, q) || DecimalDezoito(value, decimals, q)) {
    char* o = out;
    if (value < 0 && q != 0) *o++ = '-';
    return EscreveDecimalTo(o, q, decimals);
  }
  // The 18 significant digits printf's "%.17e" gives (both exact), then halves up at
  // `decimals`: d.ddddddddddddddddde[+-]XX.
  char buf[40];
  // With precision 17 the layout is fixed: one digit, the point, 17 digits, so 'e' is at offset
  // 19. The exponent may have two or three digits, hence the loop up to fim.
  const char* fim = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17).ptr;
  char mant[18];
  mant[0] = buf[0];
  std::memcpy(mant + 1, buf + 2, 17);
  const char* e = buf + 19;  // 'e'
  int exp10 = 0;
  for (const char* p = e + 2; p < fim; ++p) exp10 = exp10 * 10 + (*p - '0');
  if (e[1] == '-') exp10 = -exp10;
  // Digits of the value at the asked precision: 1e22 at two decimals needs 25, the 18 of the
  // mantissa and 7 zeros. When keep is negative, n stays 0 and the result is zero.
  const int keep = exp10 + 1 + decimals;
  // digits: the value times 10^decimals, with room for a carry in front.
  char digits[400];
  // One byte is left free in front for a carry such as 99.5 to 100. The largest double takes 309
  // digits plus the decimals, so the array serves up to 90 decimals.
  char* d = digits + 1;
  int n = 0;
  bool roundUp = false;
  if (keep >= 18) {
    std::memcpy(d, mant, 18);
    std::memset(d + 18, '0', static_cast<std::size_t>(keep - 18));
    n = keep;
  } else if (keep >= 0) {
    std::memcpy(d, mant, static_cast<std::size_t>(keep));
    n = keep;
    // With keep 0 the first digit itself decides: 0.5 without decimals becomes 1.
    roundUp = mant[keep] >= '5';
  }
  if (roundUp) {
    int i = n - 1;
    for (; i >= 0 && d[i] == '9'; --i) d[i] = '0';
    if (i >= 0) {
      ++d[i];
    } else {
      *--d = '1';
      ++n;
    }
  }
  bool zero = true;
  for (int i = 0; i < n; ++i)
    if (d[i] != '0') {
      zero = false;
      break;
    }
  char* o = out;
  if (value < 0 && !zero) *o++ = '-';
  // At least one integer digit; leading zeros of the integer part dropped.
  const int inteiros = n - decimals;
  // No more digits than decimals, so the integer zero is written by itself and the zeros missing
  // after the comma are added below: digits 50 at three decimals have falta 1 and give 0,050.
  if (inteiros <= 0) {
    *o++ = '0';
  } else {
    int i = 0;
    while (i < inteiros - 1 && d[i] == '0') ++i;
    std::memcpy(o, d + i, static_cast<std::size_t>(inteiros - i));
    o += inteiros - i;
  }
  if (decimals > 0) {
    *o++ = ',';
    const int falta = inteiros < 0 ? -inteiros : 0;
    std::memset(o, '0', static_cast<std::size_t>(falta));
    o += falta;
    const int desde = inteiros > 0 ? inteiros : 0;
    std::memcpy(o, d + desde, static_cast<std::size_t>(n - desde));
    o += n - desde;
  }
  return o;
}

std::string FormatDecimal(double value, int decimals) {
  char buf[kFormatDecimalMax];
  return std::string(buf, static_cast<std::size_t>(FormatDecimalTo(buf, value, decimals) - buf));
}

std::string FormatRawHalfEven(std::int64_t raw4, int decimals, char sep) {
  std::string s(32 + static_cast<std::size_t>(std::max(decimals, 0)), '\0');
  s.resize(static_cast<std::size_t>(FormatRawHalfEvenTo(s.data(), raw4, decimals, sep) - s.data()));
  return s;
}

char* FormatRawHalfEvenTo(char* d, std::int64_t raw4, int decimals, char sep) {
  if (raw4 == 0) return FormatZeroTo(d, std::max(decimals, 0), sep);
  switch (decimals) {
    case 1: return FormatRawFixoTo<1>(d, raw4, sep);
    case 2: return FormatRawFixoTo<2>(d, raw4, sep);
    case 3: return FormatRawFixoTo<3>(d, raw4, sep);
    case 4: return FormatRawFixoTo<4>(d, raw4, sep);
    case 5: return FormatRawFixoTo<5>(d, raw4, sep);
    default:
      if (decimals <= 0) return FormatRawFixoTo<0>(d, raw4, sep);
      // Past four decimals the currency has only zeros.
      d = FormatRawFixoTo<4>(d, raw4, sep);
      // Writes zeros eight at a time, up to seven bytes past the returned end, so the buffer needs
      // that room. Six decimals copy eight zeros and keep two.
      for (int i = 0; i < decimals - 4; i += 8) std::memcpy(d + i, "00000000", 8);
      return d + (decimals - 4);
  }
}

// Replaces each % and what follows it up to a letter by the next argument, whatever the letter is.
// %% gives %, a % at the very end is kept, and a placeholder with no argument left vanishes.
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

int TOrviTXTClass::Add(std::string_view aString, bool addDelimiter) { return AdicionaTexto(aString, addDelimiter); }

// Returns the line's index in the buffer, or -1 for a line that is empty after the trimming.
// Without TrimString a line of blanks counts as text.
int TOrviTXTClass::AdicionaTexto(std::string_view aString, bool addDelimiter) {
  std::string_view line = TrimString ? Trim(aString) : aString;
  if (line.empty()) return -1;
  return Acrescenta(line, addDelimiter);
}

int TOrviTXTClass::Acrescenta(std::string_view line, bool addDelimiter) {
  // The usual one-byte delimiter goes in (and is checked) byte by byte.
  const bool umByte = addDelimiter && Delimitador.size() == 1;
  if (soAscii_) {
    const bool delimAscii =
        !addDelimiter || (umByte ? static_cast<unsigned char>(Delimitador[0]) < 0x80 : platform::sys::IsAscii(Delimitador));
    // One byte outside ASCII turns the flag off until LimpaConteudo; the test is skipped from then
    // on.
    soAscii_ = delimAscii && platform::sys::IsAscii(line);
  }
  const std::size_t inicio = texto_.size();
  texto_.append(line);
  if (umByte)
    texto_.push_back(Delimitador[0]);
  else if (addDelimiter)
    texto_.append(Delimitador);
  fins_.push_back(texto_.size());
  texto_.push_back('\r');
  texto_.push_back('\n');
  return Adicionada(inicio, {});
}

// Tells LinhaAdicionada about the new line and flushes once linhasBuffer_ lines are held. The view
// points into texto_, so it must not be kept: the next line may move the text and a flush empties
// it.
int TOrviTXTClass::Adicionada(std::size_t inicio, std::string_view reg) {
  conteudoValido_ = false;
  // Taken first, because WriteBuffer empties fins_.
  int index = static_cast<int>(fins_.size()) - 1;
  LinhaAdicionada(std::string_view(texto_).substr(inicio, fins_.back() - inicio), reg);
  if (linhasBuffer_ > 0 && static_cast<int>(fins_.size()) >= linhasBuffer_) WriteBuffer();
  return index;
}

// The line must already end in CR LF, since its last two bytes are counted as the line end, and
// ascii must be true only for a line without bytes above 0x7F. Nothing is trimmed or dropped here.
int TOrviTXTClass::AcrescentaDireta(std::string_view fechada, bool ascii, std::string_view reg) {
  // The delimiter and the line end came with the line: one append.
  const std::size_t inicio = texto_.size();
  texto_.append(fechada);
  fins_.push_back(texto_.size() - 2);
  soAscii_ = soAscii_ && ascii;
  return Adicionada(inicio, reg);
}

// True when the settings allow the simple form: a one-byte ASCII delimiter above the blank that is
// not stripped from texts, an ASCII separator and a mask of the plain shape. On false, forma is
// left as it was.
bool TOrviTXTClass::FormaSimples(TFormaSimples& forma) const {
  if (Delimitador.size() != 1 || ReplaceDelimitador) return false;
  const auto d = static_cast<unsigned char>(Delimitador[0]), sep = static_cast<unsigned char>(DecimalSeparator);
  // (A delimiter above the blank: a trimmed line keeps its first and last bytes.)
  if (d <= ' ' || d >= 0x80 || sep >= 0x80) return false;
  const int decimais = detail::DecimaisMascaraSimples(CurMascara);
  if (decimais < 0) return false;
  forma = {Delimitador[0], DecimalSeparator, TrimString, decimais};
  return true;
}

void TOrviTXTClass::AddLinha(std::string linha) { Acrescenta(linha, false); }

// The list is cut from texto_ at fins_ and made again after a change; the next rebuild or
// LimpaConteudo invalidates references to its lines.
const std::vector<std::string>& TOrviTXTClass::Conteudo() const {
  if (!conteudoValido_) {
    conteudo_.clear();
    std::size_t inicio = 0;
    for (std::size_t fim : fins_) {
      conteudo_.emplace_back(texto_, inicio, fim - inicio);
      inicio = fim + 2;
    }
    conteudoValido_ = true;
  }
  return conteudo_;
}

void TOrviTXTClass::LimpaConteudo() {
  texto_.clear();
  fins_.clear();
  soAscii_ = true;
  conteudo_.clear();
  conteudoValido_ = true;
}

// Appends the buffer to the file and then empties it. An exception leaves the lines in place,
// because LimpaConteudo comes last.
void TOrviTXTClass::WriteBuffer() {
  if (NomeArquivo.empty()) throw EOrviTXTClassErro("\"NomeArquivo\" não especificado");
  if (aberto_ && nomeAberto_ != NomeArquivo) FechaArquivo();
  std::FILE* f = aberto_ ? aberto_ : std::fopen(NomeArquivo.c_str(), "ab");
  if (!f) throw platform::sys::Exception("Não foi possível abrir o arquivo \"" + NomeArquivo + "\"");
  // Cleared until the write has succeeded, so that a failure leaves no handle that was already
  // closed.
  aberto_ = nullptr;
  // Plain ASCII is the same in every code page: most buffers need no conversion.
  const std::string convertido = soAscii_ ? std::string() : platform::sys::EncodeText(texto_, Codificacao);
  const std::string& text = soAscii_ ? texto_ : convertido;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (manter_ && ok && std::fflush(f) == 0) {
    aberto_ = f;
    nomeAberto_ = NomeArquivo;
  } else {
    ok = std::fclose(f) == 0 && ok;
  }
  if (!ok) throw platform::sys::Exception("Erro ao gravar o arquivo \"" + NomeArquivo + "\"");
  // Always emptied, also without LinhasBuffer: a second write must not repeat lines.
  LimpaConteudo();
}

// Replaces the buffer with the decoded lines of the file, which is opened first so that a failure
// leaves the old lines. LinhaAdicionada and the automatic flush do not run for them.
void TOrviTXTClass::LoadFromFile() {
  if (NomeArquivo.empty()) throw EOrviTXTClassErro("\"Nome do Arquivo\" não especificado");
  std::ifstream in(NomeArquivo, std::ios::binary);
  if (!in) throw platform::sys::Exception("Não foi possível abrir o arquivo \"" + NomeArquivo + "\"");
  LimpaConteudo();
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string texto = platform::sys::DecodeText(line, Codificacao);
    for (unsigned char c : texto) soAscii_ = soAscii_ && c < 0x80;
    texto_.append(texto).append("\r\n");
    fins_.push_back(texto_.size() - 2);
  }
  // LimpaConteudo marked the empty list as valid, which is no longer true.
  conteudoValido_ = false;
}

void TOrviTXTClass::FechaArquivo() {
  if (aberto_) std::fclose(aberto_);  // every write was flushed already
  aberto_ = nullptr;
}

// Closes the file before deleting it and drops lines not yet written; the settings stay.
void TOrviTXTClass::Reset() {
  FechaArquivo();
  LimpaConteudo();
  if (!NomeArquivo.empty() && platform::sys::FileExists(NomeArquivo)) platform::sys::DeleteFile(NomeArquivo);
}

void TOrviTXTClass::Check(bool condicao, const std::string& msg) const {
  if (!condicao && OnError) OnError(msg);
}

void TOrviTXTClass::Check(bool condicao, std::string_view msg, const std::vector<std::string>& fmt) const {
  if (!condicao && OnError) OnError(detail::FormatMessage(msg, fmt));
}

char* TCampo::CopiaLonga(char* d, const char* s, std::size_t n) {
  std::memcpy(d, s, n);
  return d + n;
}

TLinha&& operator+(TLinha&& l, const TCampo& c) { return std::move(l.Append(c)); }
TLinha&& operator+(TLinha&& l, std::string_view s) { return std::move(l.Append(s)); }
TLinha& operator+=(TLinha& l, const TCampoLinha& c) {
  // The field is written through its writer at this point, so the writer must still exist.
  c.txt->AcrescentaCampo(l, c);
  return l;
}
TLinha&& operator+(TLinha&& l, const TCampoLinha& c) {
  c.txt->AcrescentaCampo(l, c);
  return std::move(l);
}

TCampoLinha::operator TCampo() const {
  TLinha l;
  txt->AcrescentaCampo(l, *this);
  return TCampo(l.View(), {});
}

void TOrviTXTClass::AcrescentaTextoGeral(TLinha& l, std::string_view value, int size, bool nulo,
                                         char caracter) const {
  if (!ReplaceDelimitador && size > 0) {
    std::string_view v = TrimString ? Trim(value) : value;
    if (platform::sys::IsAscii(v)) {
      // Plain ASCII counts a character per byte: padded or cut in place.
      const std::size_t n = static_cast<std::size_t>(size), d = Delimitador.size();
      char* inicio = l.Espaco(d + n);
      char* p = TCampo::CopiaCurta(inicio, Delimitador.data(), d);
      // pad and n - pad add up to n: "7" in 3 gives two fill characters and one byte, "ABCDEF" in
      // 4 no fill and the first four bytes.
      std::size_t pad = v.size() < n ? n - v.size() : 0;
      std::memset(p, caracter, pad);
      std::memcpy(p + pad, v.data(), n - pad);
      l.Avanca(d + n);
      return;
    }
  }
  l.Append(CampoTextoGeral(value, size, nulo, caracter));
}

TCampo TOrviTXTClass::CampoTextoGeral(std::string_view value, int size, bool nulo, char caracter) const {
  if (nulo && value.empty()) return TCampo(Delimitador, {});
  if (!ReplaceDelimitador && size <= 0) return TCampo(Delimitador, TrimString ? Trim(value) : value);
  std::string text(value);
  // An empty delimiter would be found at position 0 for ever. Removal comes before the trim, so a
  // blank left at the edge goes too.
  if (ReplaceDelimitador && !Delimitador.empty()) {
    for (std::size_t p; (p = text.find(Delimitador)) != std::string::npos;) text.erase(p, Delimitador.size());
  }
  if (TrimString) text = std::string(Trim(text));
  std::string out;
  out.reserve(Delimitador.size() + text.size() + static_cast<std::size_t>(std::max(size, 0)));
  out.append(Delimitador);
  if (size > 0) {
    std::size_t len = detail::Utf8Length(text);
    std::size_t n = static_cast<std::size_t>(size);
    if (len > n) return TCampo(std::move(out.append(text, 0, detail::Utf8Prefix(text, n))));
    out.append(n - len, caracter);
  }
  return TCampo(std::move(out.append(text)));
}

void TOrviTXTClass::AcrescentaInt(TLinha& l, std::int64_t value, int size, bool nulo, char caracter) const {
  if (nulo && value == 0) {
    l.Append(Delimitador);
    return;
  }
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  // The sign counts as a character and the fill goes before it: -5 in 5 gives 000-5.
  AcrescentaTexto(l, std::string_view(buf, static_cast<std::size_t>(end - buf)), size, false, caracter);
}

// Keeps the last masks analysed in a small ring, so a repeated mask is not taken apart again. This
// const method changes that cache, and the reference it returns holds good until its slot is
// reused.
const TOrviTXTClass::Mascara& TOrviTXTClass::AnalisaMascara(std::string_view mask) const {
  for (const Mascara& m : mascaras_)
    if (detail::MesmoTexto(mask, m.texto) && !m.texto.empty()) return m;
  // Only the EFD shape "#0" or "#0.0..0" has the fast form; any other mask goes through
  // the platform's formatting.
  Mascara& m = mascaras_[proximaMascara_++ % mascaras_.size()];
  m.decimais = detail::DecimaisMascaraSimples(mask);
  m.simples = m.decimais >= 0;
  m.texto = std::string(mask);
  return m;
}

TCampo TOrviTXTClass::MaskedNumber(std::int64_t raw4, std::string_view mask) const {
  const Mascara& m = AnalisaMascara(mask);
  if (m.simples) {
    TLinha l;
    Numero(l, raw4, m);
    return TCampo(l.View(), {});
  }
  platform::sys::FormatSettings fs;
  fs.DecimalSeparator = DecimalSeparator;
  return TCampo(Delimitador, platform::sys::FormatCurr(mask, Currency::FromRaw(raw4), fs));
}

// Writes the digits without a separator: 12.5 with two decimals is 12,50, then 1250, and in size 6
// 001250.
TCampo TOrviTXTClass::DigitsNumber(double value, int size, int decimal, bool nulo, char caracter) const {
  std::string text = detail::FormatDecimal(value, decimal);
  if (decimal > 0) text.erase(text.find(','), 1);
  // Going through an integer drops leading zeros and leaves zero empty: 0.05 gives 5, 0.001 the
  // bare delimiter. std::stoll raises when the digits exceed 64 bits.
  if (nulo) return CampoInt(std::stoll(text), size, true, caracter);
  return CampoTexto(text, size, false, caracter);
}

// The call's mask wins over CurMascara. With neither, or with "#", the digits form is used; size,
// decimal and caracter have no effect on a masked number. nulo looks at the value before rounding,
// so 0.001 with "#0.00" still gives 0,00.
TCampo TOrviTXTClass::CampoNumGeral(double value, int size, int decimal, bool nulo, char caracter,
                                    std::string_view mascara) const {
  std::string_view mask = mascara.empty() ? std::string_view(CurMascara) : mascara;
  if (nulo && value == 0) return TCampo(Delimitador, {});
  if (!mask.empty() && !detail::MesmoTexto(mask, "#")) {
    // Ties to even, as the floating-point unit rounds the currency conversion.
    return MaskedNumber(detail::DezMilesimos(value), mask);
  }
  return DigitsNumber(value, size, decimal, nulo, caracter);
}

TCampo TOrviTXTClass::CampoNumGeral(Currency value, int size, int decimal, bool nulo, char caracter,
                                    std::string_view mascara) const {
  std::string_view mask = mascara.empty() ? std::string_view(CurMascara) : mascara;
  if (nulo && value.Raw() == 0) return TCampo(Delimitador, {});
  if (!mask.empty() && !detail::MesmoTexto(mask, "#")) return MaskedNumber(value.Raw(), mask);
  return DigitsNumber(value.ToDouble(), size, decimal, nulo, caracter);
}

void TOrviTXTClass::AcrescentaData(TLinha& l, TDateTime value, std::string_view mask, bool nulo) const {
  l.Append(Delimitador);
  if (nulo && value == 0) return;
  if (mask == "ddmmyyyy") {
    // The common EFD form, without the general formatter.
    int y, m, d;
    platform::sys::DecodeDate(value, y, m, d);
    char buf[8];
    const int partes[] = {d / 10, d % 10, m / 10, m % 10, y / 1000 % 10, y / 100 % 10, y / 10 % 10, y % 10};
    for (int i = 0; i < 8; ++i) buf[i] = static_cast<char>('0' + partes[i]);
    l.Append(std::string_view(buf, sizeof buf));
    return;
  }
  l.Append(platform::sys::FormatDateTime(mask, value));
}

std::string TOrviTXTClass::LFill(std::string_view value, int size, bool nulo, char caracter) const {
  return CampoTexto(value, size, nulo, caracter);
}

std::string TOrviTXTClass::LFillInt(std::int64_t value, int size, bool nulo, char caracter) const {
  return CampoInt(value, size, nulo, caracter);
}

std::string TOrviTXTClass::LFillNum(double value, int size, int decimal, bool nulo, char caracter,
                                    std::string_view mascara) const {
  return CampoNum(value, size, decimal, nulo, caracter, mascara);
}

std::string TOrviTXTClass::LFillNum(Currency value, int size, int decimal, bool nulo, char caracter,
                                    std::string_view mascara) const {
  return CampoNum(value, size, decimal, nulo, caracter, mascara);
}

std::string TOrviTXTClass::LFillDate(TDateTime value, std::string_view mask, bool nulo) const {
  return CampoData(value, mask, nulo);
}

// Pads or cuts on the right by characters; unlike LFill it leaves a delimiter inside the text.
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
// The caller must have dealt with an unassigned value, for which the final std::get would raise
// std::bad_variant_access.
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
  // Currency has its own overload, so a masked amount does not pass through a double.
  if (auto p = std::get_if<Currency>(&value)) return LFillNum(*p, size, decimal, false, caracter, mascara);
  return LFillNum(VariantNumber(value), size, decimal, false, caracter, mascara);
}

}  // namespace fiscal::sped
