#pragma once
// The Bematech formatting tags and bar-code blocks, shared by the Bematech driver and
// the ESC/ECF driver for printers of that brand.
#include <string>

#include "devices/ecf/driver/ecfclass.h"

namespace devices::ecf {

// The bytes of a formatting tag ("<n>" -> ESC E); empty for any other tag.
std::string TraduzTagBematech(const std::string& tag);
// The bar-code command of a bar-code tag with its content; any other tag gives the
// content unchanged. Code 39 and Codabar need firmware 10001 or later on the Bematech
// driver, which also puts them between "*"; other drivers send the content as it is.
std::string TraduzTagBlocoBematech(const std::string& tag, const std::string& conteudo, TOrviECFClass& ecf);
// GS w / GS h / GS k (margin) / GS H / GS k type, length, code; tamanho > 0 fixes the code's length.
std::string ComandoCodBarrasBematech(const std::string& tipo, const std::string& codigo, int tamanho,
                                     const TOrviECFConfigBarras* config);
std::string DelimitaCodBarras(const std::string& codigo);

}  // namespace devices::ecf
