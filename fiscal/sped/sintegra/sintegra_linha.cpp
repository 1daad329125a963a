/*
 * Implements the field formats by appending to one growing string, starting with the register
 * type. Each public method converts or formats its value, pads it to the width and returns the
 * same object, so the calls chain and their order is the field order. Nothing already appended is
 * changed later. Formats that cut keep the line's length; those that do not let an over-long value
 * through whole, so the loss shows as a longer line instead of a wrong number.
 */
#include "sintegra_linha.h"

#include <platform/sys/encoding.h>

#include "fiscal/sped/txtclass.h"

namespace fiscal::sped::sintegra {

namespace {

std::string Cp(std::string_view utf8) { return platform::sys::Utf8ToCp1252(utf8); }

std::string Trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

std::string PadRight(std::string s, int w) {
  auto n = static_cast<std::size_t>(w);
  if (s.size() > n) s.resize(n);
  return s + std::string(n - s.size(), ' ');
}

// Never cuts; callers that need an exact width shorten the result or the input themselves.
std::string PadLeftZeros(std::string s, int w) {
  auto n = static_cast<std::size_t>(w);
  return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

}  // namespace

TLinhaSintegra::TLinhaSintegra(std::string_view tipo) : tipo_(tipo), linha_(tipo) {}

std::string TLinhaSintegra::SoCaracteres(std::string_view s) {
  std::string out;
  // The separators are all ASCII, so testing UTF-8 byte by byte cannot break an accented letter.
  for (char c : s)
    if (std::string_view(" (),-./").find(c) == std::string_view::npos) out += c;
  return out;
}

TLinhaSintegra& TLinhaSintegra::A(std::string_view s, int w) {
  linha_ += PadRight(Cp(s), w);
  return *this;
}
TLinhaSintegra& TLinhaSintegra::AT(std::string_view s, int w) { return A(Trim(s), w); }
TLinhaSintegra& TLinhaSintegra::AN(std::string_view s, int w) { return A(SoCaracteres(s), w); }
TLinhaSintegra& TLinhaSintegra::ANT(std::string_view s, int w) { return A(Trim(SoCaracteres(s)), w); }
TLinhaSintegra& TLinhaSintegra::N(std::string_view s, int w) { return Z(SoCaracteres(s), w); }

TLinhaSintegra& TLinhaSintegra::Z(std::string_view s, int w) {
  linha_ += PadLeftZeros(Cp(s), w);
  return *this;
}

TLinhaSintegra& TLinhaSintegra::R(std::string_view s, int w) {
  std::string t = Cp(s);
  auto n = static_cast<std::size_t>(w);
  // The cut must come before the padding, which leaves longer texts alone.
  if (t.size() > n) t = t.substr(t.size() - n);
  linha_ += PadLeftZeros(t, w);
  return *this;
}

TLinhaSintegra& TLinhaSintegra::I(std::int64_t v, int w) {
  std::string t = PadLeftZeros(std::to_string(v), w);
  // Keeps the leading digits: 1234 in 3 positions is "123", where IR would give "234".
  linha_ += t.substr(0, static_cast<std::size_t>(w));
  return *this;
}

TLinhaSintegra& TLinhaSintegra::IZ(std::int64_t v, int w) {
  linha_ += PadLeftZeros(std::to_string(v), w);
  return *this;
}

TLinhaSintegra& TLinhaSintegra::IR(std::int64_t v, int w) {
  std::string t = PadLeftZeros(std::to_string(v), w);
  linha_ += t.substr(t.size() - static_cast<std::size_t>(w));
  return *this;
}

TLinhaSintegra& TLinhaSintegra::PL(std::string_view s, int w) {
  std::string t = PadLeftZeros(Cp(s), w);
  linha_ += t.substr(0, static_cast<std::size_t>(w));
  return *this;
}

TLinhaSintegra& TLinhaSintegra::D(TDateTime d) {
  linha_ += platform::sys::FormatDateTime("yyyymmdd", d);
  return *this;
}

TLinhaSintegra& TLinhaSintegra::D0(TDateTime d) {
  if (d <= 0) {
    linha_ += "00000000";
    return *this;
  }
  return D(d);
}

TLinhaSintegra& TLinhaSintegra::V(double v, int w, int decimais, std::string_view campo) {
  std::string t = fiscal::sped::detail::FormatDecimal(v, decimais);
  // FormatDecimal gives no sign to an amount that rounds to zero.
  if (!t.empty() && t[0] == '-')
    throw EOrviSintegraException("Registro " + tipo_ + ": o campo " + std::string(campo) +
                                 " não admite valor negativo (" + t + ").");
  // Dropping everything but digits leaves the decimals implied: 1234.5 with two decimals becomes
  // "123450", then "0000000123450" in 13 positions.
  std::string digitos;
  for (char c : t)
    if (c >= '0' && c <= '9') digitos += c;
  linha_ += PadLeftZeros(digitos, w);
  return *this;
}

TLinhaSintegra& TLinhaSintegra::V2(double v, int w, std::string_view campo) { return V(v, w, 2, campo); }
TLinhaSintegra& TLinhaSintegra::V3(double v, int w, std::string_view campo) { return V(v, w, 3, campo); }

TLinhaSintegra& TLinhaSintegra::S(std::string_view s) {
  linha_ += Cp(s);
  return *this;
}

TLinhaSintegra& TLinhaSintegra::B(int w) {
  linha_ += std::string(static_cast<std::size_t>(w), ' ');
  return *this;
}

}  // namespace fiscal::sped::sintegra
