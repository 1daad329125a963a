#pragma once
// TOrviTXTClass: the base of every register-file writer (SPED, Sintegra, PAF-ECF).
// It buffers the lines of one text file, appends them to the file in blocks and
// offers the field formatters lines are built from. Every formatter returns the
// delimiter followed by the formatted value; Add closes the line with one more.
// Lines are UTF-8 inside and are converted to `Codificacao` when written; every
// line, the last included, ends with CR LF.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/error.h>

namespace fiscal::sped {

using platform::sys::Currency;
using platform::sys::TDateTime;

class EOrviTXTClassErro : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};

// A value that may be "not informed": monostate is unassigned; a text is not numeric.
using Variant = std::variant<std::monostate, std::int64_t, double, Currency, std::string>;

using TErrorEvent = std::function<void(const std::string& msnError)>;

// One formatted field of a line: the delimiter followed by the value. Short fields
// (nearly all of a register file) are held in place, so a line is joined from its
// fields without a text of its own per field; a longer one keeps a string.
class TCampo {
 public:
  static constexpr std::size_t kNoLugar = 54;

  TCampo() = default;
  explicit TCampo(std::string texto) {
    if (texto.size() <= kNoLugar) {
      Copia(texto, {});
    } else {
      longo_ = new std::string(std::move(texto));
    }
  }
  TCampo(std::string_view a, std::string_view b) {
    if (a.size() + b.size() <= kNoLugar) {
      Copia(a, b);
    } else {
      longo_ = new std::string;
      longo_->reserve(a.size() + b.size());
      longo_->append(a).append(b);
    }
  }
  TCampo(const TCampo& o) : TCampo(o.View(), {}) {}
  TCampo& operator=(const TCampo&) = delete;
  ~TCampo() { delete longo_; }

  std::string_view View() const { return longo_ ? std::string_view(*longo_) : std::string_view(buf_, len_); }
  std::size_t size() const { return longo_ ? longo_->size() : len_; }
  bool empty() const { return size() == 0; }
  operator std::string_view() const { return View(); }
  operator std::string() const { return std::string(View()); }
  bool operator==(std::string_view o) const { return View() == o; }

 private:
  friend class TLinha;
  void Copia(std::string_view a, std::string_view b) {
    // The delimiter is usually one byte; the value goes in by words.
    char* p = buf_;
    if (a.size() == 1) *p++ = a[0];
    else p = CopiaCurta(p, a.data(), a.size());
    p = CopiaCurta(p, b.data(), b.size());
    len_ = static_cast<std::uint8_t>(p - buf_);
  }

 public:
  // Any length, by the library (kept out of line: fields rarely need it).
  [[gnu::noinline]] static char* CopiaLonga(char* d, const char* s, std::size_t n);
  // Copies n bytes with a few overlapping word moves instead of a byte loop or a
  // library call: fields are short.
  [[gnu::always_inline]] static char* CopiaCurta(char* d, const char* s, std::size_t n) {
    if (n >= 16) {
      if (n > 32) return CopiaLonga(d, s, n);
      char t[32];
      std::memcpy(t, s, 16);
      std::memcpy(t + 16, s + n - 16, 16);
      std::memcpy(d, t, 16);
      std::memcpy(d + n - 16, t + 16, 16);
    } else if (n >= 8) {
      std::uint64_t x, y;
      std::memcpy(&x, s, 8);
      std::memcpy(&y, s + n - 8, 8);
      std::memcpy(d, &x, 8);
      std::memcpy(d + n - 8, &y, 8);
    } else if (n >= 4) {
      std::uint32_t x, y;
      std::memcpy(&x, s, 4);
      std::memcpy(&y, s + n - 4, 4);
      std::memcpy(d, &x, 4);
      std::memcpy(d + n - 4, &y, 4);
    } else if (n > 0) {
      d[0] = s[0];
      d[n / 2] = s[n / 2];
      d[n - 1] = s[n - 1];
    }
    return d + n;
  }

 private:

  char buf_[kNoLugar];
  std::uint8_t len_ = 0;
  std::string* longo_ = nullptr;  // a field longer than the room in place
};

// A line is joined in place: each field goes onto the same temporary, which the
// statement then moves once into its variable (or argument). Bind the result to a
// value, never to a reference that outlives the statement.
inline std::string&& operator+(std::string&& a, const TCampo& b) { return std::move(a.append(b.View())); }
inline std::string operator+(const std::string& a, const TCampo& b) {
  std::string s;
  s.reserve(a.size() + b.size() + 64);
  return std::move(s.append(a).append(b.View()));
}
inline std::string operator+(const TCampo& a, std::string_view b) {
  std::string s;
  s.reserve(a.size() + b.size() + 64);
  return std::move(s.append(a.View()).append(b));
}
inline std::string operator+(const TCampo& a, const TCampo& b) { return a + b.View(); }

// A register line being joined: the fields go into a buffer of its own (a longer
// line moves to a string), and the line from there into the file's buffer.
class TLinha {
 public:
  static constexpr std::size_t kNoLugar = 400;

  TLinha() = default;
  // Only the bytes in use move: the rest of the buffer is not a part of the line.
  TLinha(TLinha&& o) noexcept : len_(o.len_), longo_(std::move(o.longo_)) { std::memcpy(buf_, o.buf_, len_); }
  TLinha& operator=(TLinha&& o) noexcept {
    if (this != &o) {
      len_ = o.len_;
      std::memcpy(buf_, o.buf_, len_);
      longo_ = std::move(o.longo_);
    }
    return *this;
  }

  [[gnu::always_inline]] TLinha& Append(std::string_view v) {
    // (Compared so that no size can wrap around: len_ never passes kNoLugar.)
    if (longo_ || v.size() > kNoLugar - len_) return AppendLongo(v);
    TCampo::CopiaCurta(buf_ + len_, v.data(), v.size());
    len_ += v.size();
    return *this;
  }
  // A field held in place is copied whole (its room is fixed), then counted by its length.
  TLinha& Append(const TCampo& c) {
    if (c.longo_ || longo_ || len_ + TCampo::kNoLugar > kNoLugar) return Append(c.View());
    std::memcpy(buf_ + len_, c.buf_, TCampo::kNoLugar);
    len_ += c.len_;
    return *this;
  }
  TLinha& operator+=(const TCampo& c) { return Append(c); }
  TLinha& operator+=(std::string_view s) { return Append(s); }
  std::string_view View() const { return longo_ ? std::string_view(*longo_) : std::string_view(buf_, len_); }
  operator std::string() const { return std::string(View()); }

  // Room for n more bytes at the end, for a formatter writing in place; Avanca(k)
  // then takes the first k of them into the line.
  [[gnu::always_inline]] char* Espaco(std::size_t n) {
    if (!longo_ && n <= kNoLugar - len_) return buf_ + len_;
    return EspacoLongo(n);
  }
  [[gnu::always_inline]] void Avanca(std::size_t k) {
    if (longo_)
      longo_->resize(longo_->size() - reservado_ + k);
    else
      len_ += k;
  }

 private:
  TLinha& AppendLongo(std::string_view v) {
    if (!longo_) longo_ = std::make_unique<std::string>(buf_, len_);
    longo_->append(v);
    return *this;
  }
  char* EspacoLongo(std::size_t n) {
    if (!longo_) longo_ = std::make_unique<std::string>(buf_, len_);
    std::size_t fim = longo_->size();
    longo_->resize(fim + n);
    reservado_ = n;
    return longo_->data() + fim;
  }

  char buf_[kNoLugar];
  std::size_t len_ = 0;
  std::size_t reservado_ = 0;  // room handed out by Espaco on a long line
  std::unique_ptr<std::string> longo_;
};

class TOrviTXTClass;

// A field as the register writers name it, formatted only when it joins a line: it
// goes straight into the line's buffer, with no text or TCampo of its own. It holds
// views of its text and mask: use it within the statement that makes it.
struct TCampoLinha {
  enum class Tipo : std::uint8_t { Texto, Inteiro, Valor, Real, Data };

  static TCampoLinha Texto(const TOrviTXTClass* txt, std::string_view v, int size = 0, bool nulo = false,
                           char caracter = '0') {
    TCampoLinha c = Base(txt, Tipo::Texto, nulo);
    c.caracter = caracter;
    c.size = size;
    c.texto = v;
    return c;
  }
  static TCampoLinha Inteiro(const TOrviTXTClass* txt, std::int64_t v, int size = 0, bool nulo = false,
                             char caracter = '0') {
    TCampoLinha c = Base(txt, Tipo::Inteiro, nulo);
    c.caracter = caracter;
    c.size = size;
    c.inteiro = v;
    return c;
  }
  static TCampoLinha Valor(const TOrviTXTClass* txt, Currency v, bool nulo = false, std::string_view mascara = {}) {
    TCampoLinha c = Base(txt, Tipo::Valor, nulo);
    c.inteiro = v.Raw();
    c.texto = mascara;
    return c;
  }
  static TCampoLinha Real(const TOrviTXTClass* txt, double v, bool nulo = false, std::string_view mascara = {}) {
    TCampoLinha c = Base(txt, Tipo::Real, nulo);
    c.real = v;
    c.texto = mascara;
    return c;
  }
  static TCampoLinha Data(const TOrviTXTClass* txt, TDateTime v, bool nulo) {
    TCampoLinha c = Base(txt, Tipo::Data, nulo);
    c.real = v;
    return c;
  }

  // The same text as a TCampo, for joins outside a line.
  operator TCampo() const;

  static TCampoLinha Base(const TOrviTXTClass* txt, Tipo tipo, bool nulo) {
    TCampoLinha c;
    c.txt = txt;
    c.tipo = tipo;
    c.nulo = nulo;
    return c;
  }

  const TOrviTXTClass* txt = nullptr;
  Tipo tipo = Tipo::Texto;
  bool nulo = false;
  char caracter = '0';
  int size = 0;
  std::string_view texto;    // Texto: the value; Valor, Real: the mask (empty: the file's)
  std::int64_t inteiro = 0;  // Inteiro; Valor: the currency's raw ten-thousandths
  double real = 0;           // Real; Data
};

// The same joining in place as for a string (bind the result to a value). Out of
// line, as the field joins below: a writer's line is a chain of dozens of them, and
// inlined each would be a copy routine of its own (the compiler's time, not the run's).
TLinha&& operator+(TLinha&& l, const TCampo& c);
TLinha&& operator+(TLinha&& l, std::string_view s);

namespace detail {
// The value with `decimals` decimals and a decimal comma, taking the double to 18
// significant digits and rounding those half away from zero.
std::string FormatDecimal(double value, int decimals);
// The same into `out` (room for kFormatDecimalMax bytes); the end of what it wrote.
inline constexpr std::size_t kFormatDecimalMax = 420;
char* FormatDecimalTo(char* out, double value, int decimals);
// Currency raw (ten-thousandths) rounded to `decimals` (0..4) with ties to even, as text
// with `sep` as decimal separator and no grouping.
std::string FormatRawHalfEven(std::int64_t raw4, int decimals, char sep);
// Equality of two short texts (masks, codes) without a library call.
inline bool MesmoTexto(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  // Up to 16 bytes as two overlapping words each.
  if (n >= 8 && n <= 16) {
    std::uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a.data(), 8);
    std::memcpy(&a1, a.data() + n - 8, 8);
    std::memcpy(&b0, b.data(), 8);
    std::memcpy(&b1, b.data() + n - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  if (n >= 4 && n < 8) {
    std::uint32_t a0, a1, b0, b1;
    std::memcpy(&a0, a.data(), 4);
    std::memcpy(&a1, a.data() + n - 4, 4);
    std::memcpy(&b0, b.data(), 4);
    std::memcpy(&b1, b.data() + n - 4, 4);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}
// The same written at d (room for 32 + decimals bytes); returns the end.
char* FormatRawHalfEvenTo(char* d, std::int64_t raw4, int decimals, char sep);
// Its zero, "0,00" for two decimals (shown >= 0), eight zeros at a time: the room
// asked for covers the overrun.
[[gnu::always_inline]] inline char* FormatZeroTo(char* d, int shown, char sep) {
  *d = '0';
  if (shown == 0) return d + 1;
  d[1] = sep;
  // Up to eight decimals (every amount) in one store.
  std::memcpy(d + 2, "00000000", 8);
  for (int i = 8; i < shown; i += 8) std::memcpy(d + 2 + i, "00000000", 8);
  return d + 2 + shown;
}
// The units of an amount and its two-digit pairs, for the in-place forms below.
inline constexpr char kPares[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
// 10^e for e from 0 to 19.
constexpr std::uint64_t Pot10(int e) {
  std::uint64_t r = 1;
  for (int i = 0; i < e; ++i) r *= 10;
  return r;
}
// q in units of the D-th decimal (0 to 6) written as its units, `sep` and D decimals:
// the digits of every fixed-decimal form (amounts and reals), by constant divisions.
template <int D>
[[gnu::always_inline]] inline char* EscreveFixoTo(char* d, std::uint64_t q, char sep) {
  static_assert(D >= 0 && D <= 6);
  constexpr std::uint64_t escala = Pot10(D);
  const std::uint64_t u = q / escala;
  // Amounts of a register are mostly below a hundred: those units need no library call.
  if (u < 10) {
    *d++ = static_cast<char>('0' + u);
  } else if (u < 100) {
    std::memcpy(d, kPares + 2 * u, 2);
    d += 2;
  } else {
    d = std::to_chars(d, d + 21, u).ptr;
  }
  if constexpr (D > 0) {
    *d++ = sep;
    std::uint64_t f = q % escala;
    if constexpr (D % 2 == 1) {
      *d++ = static_cast<char>('0' + f / (escala / 10));
      f %= escala / 10;
    }
    for (int i = D / 2 - 1; i >= 0; --i, f /= 100) std::memcpy(d + 2 * i, kPares + 2 * (f % 100), 2);
    d += D / 2 * 2;
  }
  return d;
}
// FormatRawHalfEvenTo with the decimals known where it is written (0 to 20), inline:
// the few amounts of a hot line need no call. Room: 32 + D bytes.
template <int D>
[[gnu::always_inline]] inline char* FormatRawFixoTo(char* d, std::int64_t raw4, char sep) {
  static_assert(D >= 0 && D <= 20);
  if (raw4 == 0) return FormatZeroTo(d, D, sep);
  const bool negative = raw4 < 0;
  std::uint64_t q = negative ? static_cast<std::uint64_t>(-(raw4 + 1)) + 1 : static_cast<std::uint64_t>(raw4);
  // Ties to even at the decimals shown (the currency holds four).
  constexpr std::uint64_t corte = D >= 4 ? 1 : Pot10(4 - D);
  if constexpr (corte > 1) {
    const std::uint64_t r = q % corte;
    q /= corte;
    if (2 * r > corte || (2 * r == corte && (q & 1))) ++q;
  }
  // A value rounded to zero has no sign.
  if (negative && q != 0) *d++ = '-';
  d = EscreveFixoTo<(D < 4 ? D : 4)>(d, q, sep);
  // Past four decimals the currency has only zeros.
  if constexpr (D > 4) {
    for (int i = 0; i < D - 4; i += 8) std::memcpy(d + i, "00000000", 8);
    d += D - 4;
  }
  return d;
}
// nearbyint(x) without a library call (the same value in any rounding mode): below
// 2^52 the addition rounds to an integer, above every double is one.
[[gnu::always_inline]] inline double Arredonda(double x) {
  const double a = std::fabs(x);
  if (!(a < 0x1p52)) return x;
  return std::copysign((a + 0x1p52) - 0x1p52, x);
}
// A real taken to ten-thousandths with ties to even, as the currency conversion rounds.
[[gnu::always_inline]] inline std::int64_t DezMilesimos(double v) {
  return static_cast<std::int64_t>(Arredonda(v * 10000.0));
}
// FormatDecimalTo's value for a real that is the nearest double to a number of at most
// six decimals (most amounts, rates and quantities), below 1e9: its 18 digits are that
// number within far less than half a unit of the sixth decimal, so halving up at
// `decimals` gives that number's rounding, except on an exact half (which the 18 digits
// decide). q in units of the last decimal; false when the general way must decide.
[[gnu::always_inline]] inline bool DecimalCurto(double value, int decimals, std::uint64_t& q) {
  if (decimals < 0 || decimals > 6 || !(std::fabs(value) < 1e9)) return false;
  const double r = Arredonda(std::fabs(value) * 1e6);
  if (r / 1e6 != std::fabs(value)) return false;
  const auto d = static_cast<std::uint64_t>(r);
  const std::uint64_t div = Pot10(6 - decimals);
  const std::uint64_t resto = d % div;
  bool acima = resto * 2 > div;
  if (div > 1 && resto * 2 == div) {
    // On a half the 18 digits decide: a value at or above the number shows its half
    // (up); one below it by more than half an 18th digit shows the digits below it
    // (down); closer than that (its 18 digits the number's) is left to the general way.
    const double falta = std::fma(std::fabs(value), 1e6, -r);  // exact sign
    if (falta >= 0)
      acima = true;
    else if (-falta > 1.1e-17 * r)
      acima = false;
    else
      return false;
  }
  q = d / div + (acima ? 1 : 0);
  return true;
}
// q in units of the `decimals`-th decimal (0 to 6) with a decimal comma.
[[gnu::always_inline]] inline char* EscreveDecimalTo(char* o, std::uint64_t q, int decimals) {
  switch (decimals) {
    case 0: return EscreveFixoTo<0>(o, q, ',');
    case 1: return EscreveFixoTo<1>(o, q, ',');
    case 2: return EscreveFixoTo<2>(o, q, ',');
    case 3: return EscreveFixoTo<3>(o, q, ',');
    case 4: return EscreveFixoTo<4>(o, q, ',');
    case 5: return EscreveFixoTo<5>(o, q, ',');
    default: return EscreveFixoTo<6>(o, q, ',');
  }
}
// FormatDecimalTo inline for the common reals (the decimals known where it is written
// fold the divisions); the rest goes to it.
[[gnu::always_inline]] inline char* FormatDecimalCurtoTo(char* out, double value, int decimals) {
  std::uint64_t q;
  if (!DecimalCurto(value, decimals, q)) return FormatDecimalTo(out, value, decimals);
  if (value < 0 && q != 0) *out++ = '-';
  return EscreveDecimalTo(out, q, decimals);
}
// The decimals of a simple number mask ("#0", "#0.0..0", at most 20 decimals), -1 for
// any other mask ("00.00", "R$ #0.00", grouping, sections).
constexpr int DecimaisMascaraSimples(std::string_view mask) {
  if (!mask.starts_with("#0")) return -1;
  if (mask.size() == 2) return 0;
  if (mask[2] != '.') return -1;
  const std::string_view frac = mask.substr(3);
  if (frac.empty() || frac.size() > 20 || frac.find_first_not_of('0') != std::string_view::npos) return -1;
  return static_cast<int>(frac.size());
}
// Replaces each %s / %d / %... of msg by the next text of fmt.
std::string FormatMessage(std::string_view msg, const std::vector<std::string>& fmt);
}  // namespace detail

// The plain field forms of a file: a one-byte ASCII delimiter above the blank, the
// delimiters inside texts kept, the file's mask "#0" or "#0.0..0" and an ASCII decimal
// separator. Under them a hot line can be written in one pass (TLinhaDireta) with the
// bytes of the field-by-field join.
struct TFormaSimples {
  char delimitador = '|';
  char separador = ',';
  bool trim = false;
  int decimais = 2;  // of the file's mask
};

// A number mask named by a register writer, analysed where it is written.
struct TMascara {
  constexpr explicit TMascara(std::string_view m) : texto(m), decimais(detail::DecimaisMascaraSimples(m)) {}
  std::string_view texto;
  int decimais;  // -1: not simple
};

class TLinhaDireta;

class TOrviTXTClass {
 public:
  TOrviTXTClass() = default;
  virtual ~TOrviTXTClass() { FechaArquivo(); }
  TOrviTXTClass(const TOrviTXTClass&) = delete;
  TOrviTXTClass& operator=(const TOrviTXTClass&) = delete;

  std::string NomeArquivo;
  std::string Delimitador;
  bool TrimString = false;
  std::string CurMascara;
  bool ReplaceDelimitador = false;
  TErrorEvent OnError;
  // Single-byte code page of the file; the EFD component asks for ISO-8859-1.
  platform::sys::TextEncoding Codificacao = platform::sys::TextEncoding::Windows1252;
  // Separator of the masked number form (the regional setting of a Brazilian station).
  char DecimalSeparator = ',';

  int LinhasBuffer() const { return linhasBuffer_; }
  void SetLinhasBuffer(int value) { linhasBuffer_ = value < 0 ? 0 : value; }
  // The buffered lines (without their line ends).
  const std::vector<std::string>& Conteudo() const;
  void LimpaConteudo();

  // Appends one line (trimmed when TrimString); an empty line is dropped and gives -1.
  // Flushes when LinhasBuffer > 0 lines are held; returns the index before the flush.
  int Add(std::string_view aString, bool addDelimiter = true);
  // The same, for the register writers' lines.
  int AddString(std::string&& aString, bool addDelimiter = true) { return AdicionaTexto(aString, addDelimiter); }
  int AddString(const TLinha& linha, bool addDelimiter = true) { return AdicionaTexto(linha.View(), addDelimiter); }
  // Appends the buffer to NomeArquivo (creating it) and empties the buffer. Throws
  // EOrviTXTClassErro without a file name, platform::sys::Exception when the file
  // cannot be written (the buffer then keeps its lines).
  void WriteBuffer();
  void SaveToFile() { WriteBuffer(); }
  void LoadFromFile();
  // Empties the buffer and deletes NomeArquivo when it exists.
  void Reset();
  // While on, WriteBuffer keeps the file open between its writes (each write still
  // reaches the system before it returns); off closes it. For a writer's run of
  // flushes (a block written in pieces): one open instead of one per flush.
  void MantemArquivoAberto(bool manter) {
    manter_ = manter;
    if (!manter) FechaArquivo();
  }

  void Check(bool condicao, const std::string& msg) const;
  // Check with a printf-like message; every %s, %d takes the next text of fmt.
  void Check(bool condicao, std::string_view msg, const std::vector<std::string>& fmt) const;

  // Field formatters. The Campo forms give the same text as a TCampo; the Acrescenta
  // forms write it at the end of a line being joined (the register writers' path).
  // The common forms (a text as it is or padded, an amount under the file's simple
  // mask) are written in place; the rest goes through the general form.
  [[gnu::always_inline]] void AcrescentaTexto(TLinha& l, std::string_view value, int size = 0, bool nulo = false,
                       char caracter = '0') const {
    if (nulo && value.empty()) {
      l.Append(Delimitador);
    } else if (size <= 0 && !ReplaceDelimitador) {
      std::string_view v = TrimString ? Trim(value) : value;
      // A one-byte delimiter and a short text: one room check for both.
      if (Delimitador.size() == 1 && v.size() <= 32) {
        char* p = l.Espaco(1 + 32);
        *p = Delimitador[0];
        TCampo::CopiaCurta(p + 1, v.data(), v.size());
        l.Avanca(1 + v.size());
      } else {
        l.Append(Delimitador).Append(v);
      }
    } else if (size <= 8 && value.size() <= 8 && !ReplaceDelimitador && Delimitador.size() == 1 &&
               AcrescentaCurto(l, TrimString ? Trim(value) : value, static_cast<std::size_t>(size), caracter)) {
      // A short code padded (CST, CFOP): done in place.
    } else {
      AcrescentaTextoGeral(l, value, size, nulo, caracter);
    }
  }
  void AcrescentaInt(TLinha& l, std::int64_t value, int size = 0, bool nulo = false, char caracter = '0') const;
  [[gnu::always_inline]] void AcrescentaNum(TLinha& l, double value, int size = 0, int decimal = 2, bool nulo = false,
                     char caracter = '0', std::string_view mascara = {}) const {
    // A zero that may be null is an empty field, whatever the mask.
    if (nulo && value == 0) {
      l.Append(Delimitador);
      return;
    }
    std::string_view mask = mascara.empty() ? std::string_view(CurMascara) : mascara;
    // Ties to even, as the floating-point unit rounds the currency conversion.
    if (const Mascara* m = MascaraSimples(mask))
      Numero(l, detail::DezMilesimos(value), *m);
    else
      l.Append(CampoNumGeral(value, size, decimal, nulo, caracter, mascara));
  }
  [[gnu::always_inline]] void AcrescentaNum(TLinha& l, Currency value, int size = 0, int decimal = 2, bool nulo = false,
                     char caracter = '0', std::string_view mascara = {}) const {
    if (nulo && value.Raw() == 0) {
      l.Append(Delimitador);
      return;
    }
    std::string_view mask = mascara.empty() ? std::string_view(CurMascara) : mascara;
    if (const Mascara* m = MascaraSimples(mask))
      Numero(l, value.Raw(), *m);
    else
      l.Append(CampoNumGeral(value, size, decimal, nulo, caracter, mascara));
  }
  void AcrescentaData(TLinha& l, TDateTime value, std::string_view mask = "ddmmyyyy", bool nulo = true) const;
  // A field named by a register writer (TCampoLinha), at the end of the line.
  [[gnu::always_inline]] void AcrescentaCampo(TLinha& l, const TCampoLinha& c) const {
    switch (c.tipo) {
      case TCampoLinha::Tipo::Texto: AcrescentaTexto(l, c.texto, c.size, c.nulo, c.caracter); break;
      case TCampoLinha::Tipo::Inteiro: AcrescentaInt(l, c.inteiro, c.size, c.nulo, c.caracter); break;
      case TCampoLinha::Tipo::Valor:
        AcrescentaNum(l, Currency::FromRaw(c.inteiro), 0, 2, c.nulo, '0', c.texto);
        break;
      case TCampoLinha::Tipo::Real: AcrescentaNum(l, c.real, 0, 2, c.nulo, '0', c.texto); break;
      case TCampoLinha::Tipo::Data: AcrescentaData(l, c.real, "ddmmyyyy", c.nulo); break;
    }
  }

  // The file's plain forms, when its options have them (false: fields go one by one).
  bool FormaSimples(TFormaSimples& forma) const;

  TCampo CampoTexto(std::string_view value, int size = 0, bool nulo = false, char caracter = '0') const {
    TLinha l;
    AcrescentaTexto(l, value, size, nulo, caracter);
    return TCampo(l.View(), {});
  }
  TCampo CampoInt(std::int64_t value, int size = 0, bool nulo = false, char caracter = '0') const {
    TLinha l;
    AcrescentaInt(l, value, size, nulo, caracter);
    return TCampo(l.View(), {});
  }
  TCampo CampoNum(double value, int size = 0, int decimal = 2, bool nulo = false, char caracter = '0',
                  std::string_view mascara = {}) const {
    TLinha l;
    AcrescentaNum(l, value, size, decimal, nulo, caracter, mascara);
    return TCampo(l.View(), {});
  }
  TCampo CampoNum(Currency value, int size = 0, int decimal = 2, bool nulo = false, char caracter = '0',
                  std::string_view mascara = {}) const {
    TLinha l;
    AcrescentaNum(l, value, size, decimal, nulo, caracter, mascara);
    return TCampo(l.View(), {});
  }
  TCampo CampoData(TDateTime value, std::string_view mask = "ddmmyyyy", bool nulo = true) const {
    TLinha l;
    AcrescentaData(l, value, mask, nulo);
    return TCampo(l.View(), {});
  }
  std::string LFill(std::string_view value, int size = 0, bool nulo = false, char caracter = '0') const;
  std::string LFillInt(std::int64_t value, int size = 0, bool nulo = false, char caracter = '0') const;
  std::string LFillNum(double value, int size = 0, int decimal = 2, bool nulo = false,
                       char caracter = '0', std::string_view mascara = {}) const;
  std::string LFillNum(Currency value, int size = 0, int decimal = 2, bool nulo = false,
                       char caracter = '0', std::string_view mascara = {}) const;
  std::string LFillDate(TDateTime value, std::string_view mask = "ddmmyyyy", bool nulo = true) const;
  std::string RFill(std::string_view value, int size = 0, char caracter = ' ') const;
  std::string DFill(double value, int decimal = 2, bool nulo = false) const;
  std::string VDFill(const Variant& value, int decimal = 2) const;
  std::string VLFill(const Variant& value, int size = 0, int decimal = 2, char caracter = '0',
                     std::string_view mascara = {}) const;

  // Trim of the writer: blanks and control characters at both ends.
  [[gnu::always_inline]] static std::string_view Trim(std::string_view s) {
    // Nearly every text has nothing to trim: its two ends tell.
    if (s.empty() || (static_cast<unsigned char>(s.front()) > ' ' && static_cast<unsigned char>(s.back()) > ' '))
      return s;
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
  }

 protected:
  // Appends the line as it is, an empty one too (no trim, no delimiter), flushing as Add does.
  void AddLinha(std::string linha);
  // Appends a line written in one pass, closed (TLinhaDireta::Fecha) and known ASCII or
  // not, of register `reg`; flushes as Add does.
  int AcrescentaDireta(std::string_view fechada, bool ascii, std::string_view reg);
  // Called once per line really added to the buffer (not for dropped lines), with its
  // register code when the writer gave it (empty otherwise).
  virtual void LinhaAdicionada(std::string_view /*linha*/, std::string_view /*reg*/) {}

 private:
  // A number mask as analysed: only "#0" and "#0.0..0" are simple (formatted in place).
  struct Mascara {
    std::string texto;
    bool simples = false;
    int decimais = 0;
  };
  // The analysis of a simple mask among the last few seen, or null.
  [[gnu::always_inline]] const Mascara* MascaraSimples(std::string_view mask) const {
    for (const Mascara& m : mascaras_)
      if (m.simples && detail::MesmoTexto(mask, m.texto)) return &m;
    return nullptr;
  }
  const Mascara& AnalisaMascara(std::string_view mask) const;
  // A simple mask has at most 20 decimals: the number takes at most 52 bytes of room.
  [[gnu::always_inline]] void Numero(TLinha& l, std::int64_t raw4, const Mascara& m) const {
    const std::size_t d = Delimitador.size();
    char* inicio = l.Espaco(d + 52);
    char* p = d == 1 ? (*inicio = Delimitador[0], inicio + 1) : TCampo::CopiaCurta(inicio, Delimitador.data(), d);
    // Most amounts of a register are zero: those are written here, without a call.
    p = raw4 == 0 ? detail::FormatZeroTo(p, m.decimais, DecimalSeparator)
                  : detail::FormatRawHalfEvenTo(p, raw4, m.decimais, DecimalSeparator);
    l.Avanca(static_cast<std::size_t>(p - inicio));
  }
  void AcrescentaTextoGeral(TLinha& l, std::string_view value, int size, bool nulo, char caracter) const;
  // Up to 8 ASCII bytes padded (or cut) to n (1 to 8) after a one-byte delimiter; false
  // (nothing written) for any other text.
  [[gnu::always_inline]] bool AcrescentaCurto(TLinha& l, std::string_view v, std::size_t n, char caracter) const {
    std::uint64_t w = 0;
    std::memcpy(&w, v.data(), v.size());
    if (w & 0x8080808080808080ULL) return false;
    char* p = l.Espaco(1 + 16);
    p[0] = Delimitador[0];
    const std::size_t pad = v.size() < n ? n - v.size() : 0;
    std::memset(p + 1, caracter, 8);
    std::memcpy(p + 1 + pad, &w, 8);
    l.Avanca(1 + n);
    return true;
  }
  TCampo MaskedNumber(std::int64_t raw4, std::string_view mask) const;
  int AdicionaTexto(std::string_view aString, bool addDelimiter);
  // Appends the line (and the delimiter) to the buffer as it is, flushing when full.
  int Acrescenta(std::string_view line, bool addDelimiter);
  // After a line went into the buffer at `inicio`: the hook, the flush; its index.
  int Adicionada(std::size_t inicio, std::string_view reg);
  TCampo CampoNumGeral(double value, int size, int decimal, bool nulo, char caracter,
                       std::string_view mascara) const;
  TCampo CampoNumGeral(Currency value, int size, int decimal, bool nulo, char caracter,
                       std::string_view mascara) const;
  TCampo DigitsNumber(double value, int size, int decimal, bool nulo, char caracter) const;
  TCampo CampoTextoGeral(std::string_view value, int size, bool nulo, char caracter) const;

  void FechaArquivo();

  int linhasBuffer_ = 0;
  bool manter_ = false;
  std::FILE* aberto_ = nullptr;  // kept open for nomeAberto_ while manter_
  std::string nomeAberto_;
  // The buffered lines, each followed by CR LF, in one text (UTF-8): written
  // with one call, and no allocation per line; `fins_` holds where each ends.
  std::string texto_;
  std::vector<std::size_t> fins_;
  bool soAscii_ = true;
  mutable std::vector<std::string> conteudo_;  // Conteudo() built on demand
  mutable bool conteudoValido_ = true;
  // The few masks of a file repeat on every field: the last ones stay analysed.
  mutable std::array<Mascara, 4> mascaras_;
  mutable std::size_t proximaMascara_ = 0;
};

// A register line written in one pass, for the lines a large file repeats (the items
// of every document): under the file's plain forms each field goes straight into a
// buffer with room for the whole line, with no check or mask lookup per field, and the
// line is known ASCII or not as it is built. Room: at most kCampos fields, texts of
// kTextos bytes in all (a longer text marks the line as not written: Ok() is false and
// the writer takes the field-by-field way). The methods are the register shorthands'
// forms (T, Z, ZN, I, V, VN, VM, VMN).
class TLinhaDireta {
 public:
  static constexpr std::size_t kCampos = 48;
  static constexpr std::size_t kTextos = 1024;

  // Every field takes at most 64 bytes besides its text; the end adds 3. Texts end
  // before kLimite (the fields before them took at most kCampos * 64), so the fields
  // after the last one always have their room.
  static constexpr std::size_t kLimite = kCampos * 64 + kTextos;
  static constexpr std::size_t kTamanho = kLimite + kCampos * 64 + 8;

  // The line is written into `buf` (kTamanho bytes), a buffer apart from the line's
  // state: a byte written there cannot be taken for the position, which then stays in
  // a register from field to field.
  TLinhaDireta(const TFormaSimples& forma, char* buf) : inicio_(buf), p_(buf), f_(forma) {}
  TLinhaDireta(const TLinhaDireta&) = delete;
  TLinhaDireta& operator=(const TLinhaDireta&) = delete;

  // False when a text did not fit or a code is not ASCII: the line must not be used.
  bool Ok() const { return ok_; }
  bool Ascii() const { return (bits_ & 0x8080808080808080ULL) == 0; }
  std::string_view View() const { return {inicio_, static_cast<std::size_t>(p_ - inicio_)}; }
  // The line closed with the delimiter and CR LF, as it goes into the file.
  std::string_view Fecha() {
    char* p = p_;
    p[0] = f_.delimitador;
    p[1] = '\r';
    p[2] = '\n';
    return {inicio_, static_cast<std::size_t>(p + 3 - inicio_)};
  }

  // (Each method works on a copy of the position and the forms, taken before it
  // writes: a byte written could alias them, and they would be read again.)

  // The register code (an ASCII constant of the writer).
  [[gnu::always_inline]] void Reg(std::string_view reg) {
    char* p = p_;
    *p++ = f_.delimitador;
    p_ = TCampo::CopiaCurta(p, reg.data(), reg.size());
  }
  // A text as it is (trimmed when the file trims).
  [[gnu::always_inline]] void Texto(std::string_view v) {
    const TFormaSimples f = f_;
    if (f.trim) v = TOrviTXTClass::Trim(v);
    char* p = p_;
    // A text may take the room up to kLimite: past it is kept for the other fields.
    if (v.size() > static_cast<std::size_t>(inicio_ + kLimite - p)) {
      ok_ = false;
      return;
    }
    *p++ = f.delimitador;
    p_ = Copia(p, v);
  }
  // A text of exactly n ASCII characters, as a text cut or filled to n gives it; any
  // other marks the line as not written (the field-by-field way fills it).
  [[gnu::always_inline]] void Preenchido(std::string_view v, std::size_t n, char /*caracter*/) {
    if (v.size() != n || (f_.trim && TOrviTXTClass::Trim(v).size() != n) || !platform::sys::IsAscii(v)) {
      ok_ = false;
      return;
    }
    Texto(v);
  }
  // A code padded on the left with '0' or cut to n (1 to 8) characters; with `nulo` an
  // empty code is an empty field. Only ASCII codes (a character per byte).
  [[gnu::always_inline]] void Codigo(std::string_view v, std::size_t n, bool nulo) {
    char* p = p_;
    *p++ = f_.delimitador;
    p_ = p;
    if (nulo && v.empty()) return;
    if (f_.trim) v = TOrviTXTClass::Trim(v);
    // Checked and copied by whole words, without a call (a code has a few bytes).
    if (!CurtoAscii(v)) {
      ok_ = false;
      return;
    }
    const std::size_t pad = v.size() < n ? n - v.size() : 0;
    std::memset(p, '0', 8);
    TCampo::CopiaCurta(p + pad, v.data(), n - pad);
    p_ = p + n;
  }
  [[gnu::always_inline]] void Inteiro(std::int64_t v) {
    char* p = p_;
    *p++ = f_.delimitador;
    if (static_cast<std::uint64_t>(v) < 10)
      *p++ = static_cast<char>('0' + v);
    else
      p = std::to_chars(p, p + 21, v).ptr;
    p_ = p;
  }
  // An amount under the file's mask; with `nulo` a zero is an empty field.
  [[gnu::always_inline]] void Valor(Currency v, bool nulo = false) {
    const TFormaSimples f = f_;
    char* p = p_;
    *p++ = f.delimitador;
    const std::int64_t raw = v.Raw();
    if (!(nulo && raw == 0)) p = Numero(p, raw, f.decimais, f.separador);
    p_ = p;
  }
  // An amount or a real under a mask of the writer's (a real is taken to ten-thousandths
  // with ties to even, as the currency conversion rounds); a mask that is not simple
  // marks the line as not written.
  [[gnu::always_inline]] void Valor(Currency v, const TMascara& m, bool nulo) {
    if (m.decimais < 0) ok_ = false;
    const char sep = f_.separador;
    char* p = p_;
    *p++ = f_.delimitador;
    if (!(nulo && v.Raw() == 0)) p = Numero(p, v.Raw(), m.decimais, sep);
    p_ = p;
  }
  [[gnu::always_inline]] void Valor(double v, const TMascara& m, bool nulo) {
    if (m.decimais < 0) ok_ = false;
    const char sep = f_.separador;
    char* p = p_;
    *p++ = f_.delimitador;
    if (!(nulo && v == 0))
      p = Numero(p, detail::DezMilesimos(v), m.decimais, sep);
    p_ = p;
  }
  // A real with `casas` decimals, halves up on its 18 significant digits (DFill's form);
  // a number too long for the room marks the line as not written.
  [[gnu::always_inline]] void Decimal(double v, int casas) {
    // Beyond 10^40 or 20 decimals (never an amount) the field-by-field way takes it.
    if (casas > 20 || !(std::fabs(v) < 1e40)) {
      ok_ = false;
      return;
    }
    char* p = p_;
    *p++ = f_.delimitador;
    p_ = detail::FormatDecimalCurtoTo(p, v, casas);
  }
  // A date as ddmmyyyy; with `nulo` a zero date is an empty field.
  [[gnu::always_inline]] void Data(TDateTime v, bool nulo) {
    char* p = p_;
    *p++ = f_.delimitador;
    p_ = p;
    if (nulo && v == 0) return;
    int y, m, d;
    platform::sys::DecodeDate(v, y, m, d);
    const int partes[] = {d / 10, d % 10, m / 10, m % 10, y / 1000 % 10, y / 100 % 10, y / 10 % 10, y % 10};
    for (int i = 0; i < 8; ++i) p[i] = static_cast<char>('0' + partes[i]);
    p_ = p + 8;
  }

 private:
  friend class TOrviTXTClass;
  // An amount of ten-thousandths: zeros and two decimals (nearly all) without a call.
  [[gnu::always_inline]] static char* Numero(char* p, std::int64_t raw, int decimais, char sep) {
    if (raw == 0) return detail::FormatZeroTo(p, decimais, sep);
    if (decimais == 2) return detail::FormatRawFixoTo<2>(p, raw, sep);
    return detail::FormatRawHalfEvenTo(p, raw, decimais, sep);
  }
  [[gnu::always_inline]] static bool CurtoAscii(std::string_view v) {
    const char* s = v.data();
    const std::size_t n = v.size();
    std::uint32_t x = 0, y = 0;
    if (n >= 4 && n <= 8) {
      std::memcpy(&x, s, 4);
      std::memcpy(&y, s + n - 4, 4);
    } else if (n > 8) {
      return platform::sys::IsAscii(v);
    } else if (n > 0) {
      x = static_cast<unsigned char>(s[0]) | static_cast<unsigned char>(s[n / 2]) | static_cast<unsigned char>(s[n - 1]);
    }
    return ((x | y) & 0x80808080U) == 0;
  }
  // Copies a text and keeps its high bits (ASCII or not) from the same loads.
  [[gnu::always_inline]] char* Copia(char* d, std::string_view v) {
    const char* s = v.data();
    const std::size_t n = v.size();
    if (n >= 8 && n <= 16) {
      std::uint64_t x, y;
      std::memcpy(&x, s, 8);
      std::memcpy(&y, s + n - 8, 8);
      std::memcpy(d, &x, 8);
      std::memcpy(d + n - 8, &y, 8);
      bits_ |= x | y;
    } else if (n >= 4 && n < 8) {
      std::uint32_t x, y;
      std::memcpy(&x, s, 4);
      std::memcpy(&y, s + n - 4, 4);
      std::memcpy(d, &x, 4);
      std::memcpy(d + n - 4, &y, 4);
      bits_ |= x | y;
    } else if (n > 0 && n < 4) {
      // One to three bytes: the first, the middle and the last, without a loop.
      const char a = s[0], b = s[n / 2], c = s[n - 1];
      d[0] = a;
      d[n / 2] = b;
      d[n - 1] = c;
      bits_ |= static_cast<unsigned char>(a) | static_cast<unsigned char>(b) | static_cast<unsigned char>(c);
    } else if (n == 0) {
    } else {
      std::memcpy(d, s, n);
      if (!platform::sys::IsAscii(v)) bits_ |= 0x80;
    }
    return d + n;
  }

  char* inicio_;
  char* p_;
  TFormaSimples f_;
  std::uint64_t bits_ = 0;  // the high bits seen in the texts
  bool ok_ = true;
};

// The same methods field by field on a TLinha, through the file's formatters: the way
// for any options, and for a line TLinhaDireta could not take. A register's field list
// written once for both (a generic lambda) gives the same bytes either way.
class TLinhaCampos {
 public:
  TLinhaCampos(TLinha& linha, const TOrviTXTClass& txt) : l_(linha), t_(txt) {}
  bool Ok() const { return true; }
  void Reg(std::string_view reg) { l_.Append(t_.Delimitador).Append(reg); }
  void Texto(std::string_view v) { t_.AcrescentaTexto(l_, v); }
  void Codigo(std::string_view v, std::size_t n, bool nulo) { t_.AcrescentaTexto(l_, v, static_cast<int>(n), nulo, '0'); }
  void Preenchido(std::string_view v, std::size_t n, char caracter) {
    t_.AcrescentaTexto(l_, v, static_cast<int>(n), false, caracter);
  }
  void Inteiro(std::int64_t v) { t_.AcrescentaInt(l_, v); }
  void Valor(Currency v, bool nulo = false) { t_.AcrescentaNum(l_, v, 0, 2, nulo); }
  void Valor(Currency v, const TMascara& m, bool nulo) { t_.AcrescentaNum(l_, v, 0, 2, nulo, '0', m.texto); }
  void Valor(double v, const TMascara& m, bool nulo) { t_.AcrescentaNum(l_, v, 0, 2, nulo, '0', m.texto); }
  void Data(TDateTime v, bool nulo) { t_.AcrescentaData(l_, v, "ddmmyyyy", nulo); }
  void Decimal(double v, int casas) { l_.Append(t_.DFill(v, casas)); }

 private:
  TLinha& l_;
  const TOrviTXTClass& t_;
};

// A register writer's field joins a line in place (one call a field; the lines a
// large file repeats are written by TLinhaDireta).
TLinha& operator+=(TLinha& l, const TCampoLinha& c);
TLinha&& operator+(TLinha&& l, const TCampoLinha& c);
inline std::string& operator+=(std::string& s, const TCampoLinha& c) { return s.append(TCampo(c).View()); }

}  // namespace fiscal::sped
