#pragma once
// Small text helpers shared by the NF-e writer's source files.

#include "tipos.h"

#include <fiscal/dfe/fusohorario.h>
#include <platform/util/text.h>

#include <charconv>
#include <string>
#include <string_view>

namespace fiscal::nfe::detail {

inline std::string Digits(std::string_view s) { return platform::util::OnlyNumbers(s); }
inline std::string Trim(std::string_view s) { return platform::util::Trim(s); }
inline bool Blank(std::string_view s) { return Trim(s).empty(); }

// A layout version written with two decimals and a point ("4.00"); to_chars
// ignores the process locale, which a Qt program sets from the environment.
inline std::string VersaoTexto(double versao) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, versao, std::chars_format::fixed, 2);
  return ec == std::errc() ? std::string(buf, end) : std::string("0.00");
}

// A date-time of the document (25 characters): with the offset it was read
// with, so the instant stays where the issuer put it, else with the
// configured offset of the state.
inline std::string DataHoraDoDocumento(TDateTime dt, const TOffsetUTC& offset, int cUF) {
  return offset ? platform::sys::DateTimeToISO8601(dt, *offset) : dfe::DataHoraComFuso(dt, cUF);
}

inline constexpr const char* kConteudoInvalido = "Conteúdo inválido";
inline constexpr const char* kNenhumValor = "Nenhum valor informado";

}  // namespace fiscal::nfe::detail
