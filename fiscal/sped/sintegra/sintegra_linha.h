#pragma once
// TLinhaSintegra: builds one fixed-width line of the Sintegra file field by field.
// Texts are converted to the file's single-byte code page first, so every width is
// a count of characters. Each method is one format code of the register layouts.
#include <cstdint>
#include <string>
#include <string_view>

#include <platform/sys/datetime.h>
#include <platform/sys/error.h>

namespace fiscal::sped::sintegra {

using platform::sys::TDateTime;

class EOrviSintegraException : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};

class TLinhaSintegra {
 public:
  explicit TLinhaSintegra(std::string_view tipo);

  TLinhaSintegra& A(std::string_view s, int w);    // padded right with blanks, cut to w
  TLinhaSintegra& AT(std::string_view s, int w);   // trimmed, then A
  TLinhaSintegra& AN(std::string_view s, int w);   // separators removed, then A
  TLinhaSintegra& ANT(std::string_view s, int w);  // separators removed, trimmed, then A
  TLinhaSintegra& N(std::string_view s, int w);    // separators removed, zeros left (longer: whole)
  TLinhaSintegra& Z(std::string_view s, int w);    // zeros left (longer: whole)
  TLinhaSintegra& R(std::string_view s, int w);    // last w characters, zeros left
  TLinhaSintegra& I(std::int64_t v, int w);        // zeros left, cut to the first w digits
  TLinhaSintegra& IZ(std::int64_t v, int w);       // zeros left (longer: whole)
  TLinhaSintegra& IR(std::int64_t v, int w);       // zeros left, last w digits
  TLinhaSintegra& PL(std::string_view s, int w);   // zeros left, cut to w
  TLinhaSintegra& D(TDateTime d);                  // yyyymmdd
  TLinhaSintegra& D0(TDateTime d);                 // yyyymmdd, zeros for no date
  // Two (V2) or three (V3) implied decimals, zeros left. A negative amount has no
  // place in these fields: it raises instead of losing its sign.
  TLinhaSintegra& V2(double v, int w, std::string_view campo);
  TLinhaSintegra& V3(double v, int w, std::string_view campo);
  TLinhaSintegra& S(std::string_view s);           // as held
  TLinhaSintegra& B(int w);                        // blanks

  const std::string& Texto() const { return linha_; }
  const std::string& Tipo() const { return tipo_; }

  // Separators removed: blanks, "(", ")", ",", "-", "." and "/".
  static std::string SoCaracteres(std::string_view s);

 private:
  TLinhaSintegra& V(double v, int w, int decimais, std::string_view campo);
  std::string tipo_;
  std::string linha_;
};

}  // namespace fiscal::sped::sintegra
