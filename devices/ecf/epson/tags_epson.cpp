#include "tags_epson.h"

#include <algorithm>

namespace devices::ecf {

namespace {
constexpr char ESC = 0x1B;
}

std::string TraduzirTagEpson(const std::string& tag, TOrviEpsonAtributos& a, bool portaDLL) {
  if (tag == "<e>" || tag == "</e>")
    a.Expandido = tag == "<e>";
  else if (tag == "<n>" || tag == "</n>")
    a.Negrito = tag == "<n>";
  else if (tag == "<s>" || tag == "</s>")
    a.Sublinhado = tag == "<s>";
  else
    return "";
  int b = (a.Negrito ? 1 : 0) + (a.Sublinhado ? 2 : 0) + (a.Expandido ? 4 : 0);
  if (portaDLL && b == 0) b = 0x20;
  return std::string{ESC, static_cast<char>(b)};
}

std::string ComandoCodBarrasEpson(char tipo, const std::string& conteudo, const TOrviECFConfigBarras* config,
                                  bool escECF) {
  const TOrviECFConfigBarras padrao;
  const TOrviECFConfigBarras& c = config ? *config : padrao;
  const int altura = c.Altura == 0 ? 32 : std::clamp(c.Altura, 1, 255);
  const int largura = std::clamp(c.LarguraLinha, 2, 6);
  std::string r{ESC,
                static_cast<char>(0x80),
                tipo,
                static_cast<char>(altura),
                static_cast<char>(largura),
                c.MostrarCodigo ? '2' : '0',
                '0'};
  r += conteudo;
  if (escECF) r += '\0';
  return r;
}

std::string ComandoQRCodeEpson(const std::string& conteudo) {
  const std::size_t n = conteudo.size();
  std::string r{
      ESC,  0x40, static_cast<char>(0xB1), static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF), '2',
      0x03, '0'};
  return r + conteudo;
}

std::string TraduzirTagBlocoEpson(const std::string& tag, const std::string& conteudo,
                                  const TOrviECFConfigBarras* config, bool escECF) {
  static const std::pair<const char*, char> kTipos[] = {{"<ean8>", 'D'},   {"<ean13>", 'C'},  {"<inter>", 'F'},
                                                        {"<code39>", 'E'}, {"<code93>", 'H'}, {"<code128>", 'I'},
                                                        {"<upca>", 'A'},   {"<codabar>", 'G'}};
  if (tag == "<qrcode>") return ComandoQRCodeEpson(conteudo);
  for (const auto& [t, tipo] : kTipos)
    if (tag == t)
      return ComandoCodBarrasEpson(tipo, tipo == 'I' && escECF ? "{B" + conteudo : conteudo, config, escECF);
  return conteudo;
}

}  // namespace devices::ecf
