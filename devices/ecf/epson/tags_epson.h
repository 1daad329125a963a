#pragma once
// Epson printer bytes of the formatting and bar-code tags, shared with the ESC/ECF
// driver for its Epson printers. The attribute state (expanded, bold, underlined) is
// the calling driver's own, so two drivers in one process do not mix their texts.
#include <string>

#include "devices/ecf/driver/ecfclass.h"

namespace devices::ecf {

struct TOrviEpsonAtributos {
  bool Expandido = false, Negrito = false, Sublinhado = false;
  void Zera() { *this = {}; }
};

// ESC and the byte of every attribute in force after the tag; "" for any other tag.
// On a library port a zero byte goes as 0x20.
std::string TraduzirTagEpson(const std::string& tag, TOrviEpsonAtributos& atributos, bool portaDLL);
// escECF: the caller is the ESC/ECF driver (Code 128 gets "{B", bar codes end with NUL).
std::string TraduzirTagBlocoEpson(const std::string& tag, const std::string& conteudo,
                                  const TOrviECFConfigBarras* config, bool escECF = false);
std::string ComandoCodBarrasEpson(char tipo, const std::string& conteudo, const TOrviECFConfigBarras* config,
                                  bool escECF = false);
std::string ComandoQRCodeEpson(const std::string& conteudo);

}  // namespace devices::ecf
