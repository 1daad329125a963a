#include "devices/ecf/daruma/tags.h"

#include <algorithm>
#include <map>

namespace devices::ecf {

std::string TraduzTagDaruma(const std::string& tag) {
  static const std::map<std::string, std::string> t = {
      {"<e>", std::string("\x1BW\x01", 3)}, {"</e>", std::string("\x1BW\x00", 3)},
      {"<n>", std::string("\x1BG\x01", 3)}, {"</n>", std::string("\x1BG\x00", 3)},
      {"<s>", std::string("\x1B-\x01", 3)}, {"</s>", std::string("\x1B-\x00", 3)},
      {"<c>", "\x1B\x0F"},                  {"</c>", "\x12"},
  };
  auto i = t.find(tag);
  return i != t.end() ? i->second : std::string();
}

std::string TraduzTagBlocoDaruma(const std::string& tag, const std::string& conteudo,
                                 const TOrviECFConfigBarras* config, bool formaTexto) {
  static const std::map<std::string, int> tipos = {
      {"<ean13>", 1},   {"<ean8>", 2},   {"<std>", 3},     {"<inter>", 4}, {"<code128>", 5}, {"<code39>", 6},
      {"<code93>", 7},  {"<upca>", 8},   {"<codabar>", 9}, {"<msi>", 10},  {"<code11>", 11},
  };
  auto i = tipos.find(tag);
  if (i == tipos.end()) return conteudo;
  const TOrviECFConfigBarras c = config ? *config : TOrviECFConfigBarras{};
  const int largura = std::clamp(c.LarguraLinha, 2, 5);
  const int altura = c.Altura == 0 ? (formaTexto ? 5 : 50) : std::clamp(c.Altura, 5, 99);
  const int legivel = c.MostrarCodigo ? 1 : 0;
  auto z2 = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  if (formaTexto)
    return "\x1B" "b" + z2(i->second) + std::to_string(largura) + z2(altura) + z2(legivel) + conteudo +
           std::string(1, '\0');
  std::string r = "\x1B" "b";
  for (int b : {i->second, largura, altura, legivel}) r += static_cast<char>(b);
  return r + conteudo + std::string(1, '\0') + "\x16\x12";
}

}  // namespace devices::ecf
