#pragma once
// The Daruma formatting tags and bar codes, shared by the Daruma driver and the ESC/ECF
// driver for printers of that brand.
#include <string>

#include "devices/ecf/driver/ecfclass.h"

namespace devices::ecf {

// "<e>" -> ESC W 1 ... ; empty for "<i>" and any other tag.
std::string TraduzTagDaruma(const std::string& tag);
// The bar-code command of a bar-code tag; any other tag gives the content unchanged.
// formaTexto: the Daruma driver's text form (ESC b + type Z2 + width + height Z2 + flag Z2
// + code + NUL, height 5 when unset); else the ESC/ECF byte form (height 50 when unset).
std::string TraduzTagBlocoDaruma(const std::string& tag, const std::string& conteudo,
                                 const TOrviECFConfigBarras* config, bool formaTexto);

}  // namespace devices::ecf
