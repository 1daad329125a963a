/*
 * Turns formatting tags and bar-code blocks into printer command bytes, returned as strings;
 * nothing is sent from here. A formatting tag is one table lookup, while a bar-code tag picks a
 * type byte, a fixed length and a delimiter rule, which shape the content before the command is
 * built around it.
 */
#include "tags.h"

#include <algorithm>
#include <map>

#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/ecf/bematech/bematech.h"

namespace devices::ecf {

namespace util = platform::util;

std::string TraduzTagBematech(const std::string& tag) {
  // The command of the closing "s" tag ends in a zero byte, so its length is given; a bare literal
  // would stop before that byte.
  static const std::map<std::string, std::string> kTags = {
      {"<e>", "\x0E"},         {"</e>", "\x14"},         {"<n>", "\x1B\x45"},  {"</n>", "\x1B\x46"},
      {"<s>", "\x1B\x2D\x01"}, {"</s>", std::string("\x1B\x2D\x00", 3)}, {"<c>", "\x1B\x0F"},
      {"</c>", "\x12"},        {"<i>", "\x1B\x34"},     {"</i>", "\x1B\x35"}};
  auto i = kTags.find(tag);
  return i == kTags.end() ? std::string() : i->second;
}

std::string DelimitaCodBarras(const std::string& codigo) {
  std::string c = util::Trim(codigo);
  if (c.empty() || c.front() != '*') c.insert(c.begin(), '*');
  // The size test covers a lone "*", which is both first and last: it becomes "**", as does empty
  // input.
  if (c.size() < 2 || c.back() != '*') c += '*';
  return c;
}

std::string ComandoCodBarrasBematech(const std::string& tipo, const std::string& codigo, int tamanho,
                                     const TOrviECFConfigBarras* config) {
  const TOrviECFConfigBarras padrao;
  const TOrviECFConfigBarras& cfg = config ? *config : padrao;
  std::string code = util::Trim(codigo);
  if (tamanho > 0) {
    const auto t = static_cast<std::size_t>(tamanho);
    // With tamanho 7, "1234" becomes "0001234" and "123456789" is cut to "1234567".
    code = code.size() > t ? code.substr(0, t) : std::string(t - code.size(), '0') + code;
  }
  const int w = cfg.LarguraLinha == 0 ? 2 : std::clamp(cfg.LarguraLinha, 2, 4);
  const int h = cfg.Altura == 0 ? 50 : std::clamp(cfg.Altura, 1, 255);
  auto byte = [](int b) { return std::string(1, static_cast<char>(b & 0xFF)); };
  // The margin goes low byte first: 300 is sent as 0x2C 0x01.
  return "\x1Dw" + byte(w) + "\x1Dh" + byte(h) + "\x1Dk" + byte(0x84) + byte(cfg.Margem) + byte(cfg.Margem >> 8) +
         "\x1DH" + byte(cfg.MostrarCodigo ? 2 : 0) + "\x1Dk" + tipo + byte(static_cast<int>(code.size())) + code;
}

std::string TraduzTagBlocoBematech(const std::string& tag, const std::string& conteudo, TOrviECFClass& ecf) {
  struct Tipo {
    std::string byte;
    int tamanho;
    bool delimitado;
  };
  // Delimited types keep length 0, because a fixed length would cut or zero-pad the asterisks.
  static const std::map<std::string, Tipo> kTipos = {
      {"<ean8>", {"D", 7, false}},  {"<ean13>", {"C", 12, false}},  {"<inter>", {"F", 0, false}},
      {"<code39>", {"E", 0, true}}, {"<code93>", {"H", 0, false}},  {"<code128>", {"I", 0, false}},
      {"<upca>", {"A", 11, false}}, {"<codabar>", {"G", 0, true}}, {"<msi>", {std::string(1, '\x52'), 0, false}}};
  auto i = kTipos.find(tag);
  if (i == kTipos.end()) return conteudo;
  std::string codigo = conteudo;
  if (i->second.delimitado && dynamic_cast<TOrviECFBematech*>(&ecf)) {
    if (platform::sys::StrToIntDef(util::Trim(ecf.GetNumVersao()), 0) < 10001) return "";
    codigo = DelimitaCodBarras(codigo);
  }
  return ComandoCodBarrasBematech(i->second.byte, codigo, i->second.tamanho, ecf.ConfigBarras);
}

}  // namespace devices::ecf
