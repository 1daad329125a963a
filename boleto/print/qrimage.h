#pragma once
// The QR code image of a text: black modules on white with a one-module
// quiet zone, as PNG bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace boleto::detail {

// pixelsPerModule > 1 keeps the modules sharp when the template enlarges the
// picture with smooth scaling.
std::vector<std::uint8_t> QrCodePng(const std::string& text, int pixelsPerModule = 8);

}  // namespace boleto::detail
