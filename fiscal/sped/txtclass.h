#pragma once
// TOrviTXTClass: the base of every register-file writer (SPED, Sintegra, PAF-ECF).
// It buffers the lines of one text file, appends them to the file in blocks and
// offers the field formatters lines are built from. Every formatter returns the
// delimiter followed by the formatted value; Add closes the line with one more.
// Lines are UTF-8 inside and are converted to `Codificacao` when written; every
// line, the last included, ends with CR LF.
#include <cstdint>
#include <functional>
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

class TOrviTXTClass {
 public:
  TOrviTXTClass() = default;
  virtual ~TOrviTXTClass() = default;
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
  const std::vector<std::string>& Conteudo() const { return conteudo_; }
  void LimpaConteudo() { conteudo_.clear(); }

  // Appends one line (trimmed when TrimString); an empty line is dropped and gives -1.
  // Flushes when LinhasBuffer > 0 lines are held; returns the index before the flush.
  int Add(std::string_view aString, bool addDelimiter = true);
  // Appends the buffer to NomeArquivo (creating it) and empties the buffer. Throws
  // EOrviTXTClassErro without a file name, platform::sys::Exception when the file
  // cannot be written (the buffer then keeps its lines).
  void WriteBuffer();
  void SaveToFile() { WriteBuffer(); }
  void LoadFromFile();
  // Empties the buffer and deletes NomeArquivo when it exists.
  void Reset();

  void Check(bool condicao, const std::string& msg) const;
  // Check with a printf-like message; every %s, %d takes the next text of fmt.
  void Check(bool condicao, std::string_view msg, const std::vector<std::string>& fmt) const;

  // Field formatters.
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
  static std::string_view Trim(std::string_view s);

 protected:
  // Appends the line as it is, an empty one too (no trim, no delimiter), flushing as Add does.
  void AddLinha(std::string linha);
  // Called once per line really added to the buffer (not for dropped lines).
  virtual void LinhaAdicionada(std::string_view /*linha*/) {}

 private:
  std::string MaskedNumber(std::int64_t raw4, std::string_view mask) const;
  std::string DigitsNumber(double value, int size, int decimal, bool nulo, char caracter) const;

  int linhasBuffer_ = 0;
  std::vector<std::string> conteudo_;
  mutable std::string mascaraAnalisada_;
  mutable bool mascaraSimples_ = false;
  mutable int mascaraDecimais_ = 0;
};

namespace detail {
// The value with `decimals` decimals and a decimal comma, taking the double to 18
// significant digits and rounding those half away from zero.
std::string FormatDecimal(double value, int decimals);
// Currency raw (ten-thousandths) rounded to `decimals` (0..4) with ties to even, as text
// with `sep` as decimal separator and no grouping.
std::string FormatRawHalfEven(std::int64_t raw4, int decimals, char sep);
// Replaces each %s / %d / %... of msg by the next text of fmt.
std::string FormatMessage(std::string_view msg, const std::vector<std::string>& fmt);
}  // namespace detail

}  // namespace fiscal::sped
