#pragma once
// Monochrome image helpers of the label drivers: format checks on image
// bytes and the raster of a one-bit BMP.
#include <cstdint>
#include <string>
#include <vector>

namespace devices::labels {

bool IsPCXMonocromatico(const std::string& bytes);
bool IsPNG(const std::string& bytes);
// A PNG of one bit per pixel (grey or palette).
bool IsPNGMonocromatico(const std::string& bytes);
// An uncompressed BMP of one bit per pixel.
bool IsBMPMonocromatico(const std::string& bytes);

// One bit per pixel, rows from the top of the picture down, each row
// rounded up to whole bytes.
struct TRasterMono {
    int Largura = 0;  // pixels
    int Altura = 0;
    int BytesPorLinha = 0;
    std::vector<std::string> Linhas;  // each BytesPorLinha bytes, top row first
    std::size_t TotalBytes() const { return static_cast<std::size_t>(BytesPorLinha) * Linhas.size(); }
};

// The raster of a monochrome BMP; inverter flips every bit (and leaves
// the bits past the width clear). Throws
// platform::sys::Exception("Imagem não é BMP Monocromática") otherwise.
TRasterMono BMPMonoParaRaster(const std::string& bmp, bool inverter);

std::string HexMaiusculo(const std::string& bytes);
std::string Base64(const std::string& bytes);  // RFC 4648, with padding

}  // namespace devices::labels
