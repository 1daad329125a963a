/*
 * Recognises one-bit PCX, PNG and BMP images by their header bytes and unpacks such a BMP into
 * rows that a driver can write out. U16 and U32 index straight into the string, so a size check
 * has to come before them. BMPMonoParaRaster leaves the header check to IsBMPMonocromatico and
 * then reads size and pixel offset itself. HexMaiusculo and Base64 turn raw bytes into printable
 * text.
 */
#include "imagem.h"

#include <platform/sys/error.h>

namespace devices::labels {

namespace {

// Little-endian read of four bytes. The cast to unsigned char stops bytes from 0x80 up from being
// sign-extended into the higher bits.
std::uint32_t U32(const std::string& b, std::size_t at) {
    auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

bool IsPCXMonocromatico(const std::string& b) {
    // Header: manufacturer 0Ah, bits per pixel at 3, colour planes at 65.
    return b.size() >= 128 && static_cast<unsigned char>(b[0]) == 0x0A && b[3] == 1 && b[65] == 1;
}

bool IsPNG(const std::string& b) { return b.size() >= 8 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0; }

bool IsPNGMonocromatico(const std::string& b) {
    // IHDR comes first: bit depth at 24, colour type at 25.
    if (!IsPNG(b) || b.size() < 26 || b.compare(12, 4, "IHDR") != 0) return false;
    return b[24] == 1 && (b[25] == 0 || b[25] == 3);
}

bool IsBMPMonocromatico(const std::string& b) {
    // 54 bytes are the 14-byte file header plus the 40-byte info header, which covers the fields
    // read below.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
    return U16(b, 28) == 1 && U32(b, 30) == 0;
}

TRasterMono BMPMonoParaRaster(const std::string& b, bool inverter) {
    if (!IsBMPMonocromatico(b)) throw platform::sys::Exception("Imagem não é BMP Monocromática");
    auto width = static_cast<std::int32_t>(U32(b, 18));
    auto height = static_cast<std::int32_t>(U32(b, 22));
    // A negative height is how a BMP marks rows stored from the top down.
    bool topDown = height < 0;
    if (topDown) height = -height;
    std::uint32_t offset = U32(b, 10);
    TRasterMono r;
    r.Largura = width;
    r.Altura = height;
    r.BytesPorLinha = (width + 7) / 8;
    // The stored row can be longer than the useful one: a width of 100 pixels needs 13 bytes but
    // takes 16 in the file.
    std::size_t stride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;  // rows padded to 4 bytes
    if (width <= 0 || offset + stride * static_cast<std::size_t>(height) > b.size())
        throw platform::sys::Exception("Imagem não é BMP Monocromática");
    for (int row = 0; row < height; ++row) {
        int stored = topDown ? row : height - 1 - row;  // BMP keeps the bottom row first
        std::string line = b.substr(offset + stride * static_cast<std::size_t>(stored), static_cast<std::size_t>(r.BytesPorLinha));
        // At width 100 the last byte holds 4 pixels and 4 padding bits, so after inversion the
        // mask 0xF0 clears the padding.
        if (inverter) {
            for (char& c : line) c = static_cast<char>(~static_cast<unsigned char>(c));
            // The padding bits past the width would turn into dots once inverted.
            if (int spare = (8 - width % 8) % 8)
                line.back() = static_cast<char>(static_cast<unsigned char>(line.back()) & (0xFF << spare));
        }
        r.Linhas.push_back(line);
    }
    return r;
}

std::string HexMaiusculo(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 0x0F];
    }
    return out;
}

std::string Base64(const std::string& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                          static_cast<unsigned char>(bytes[i + 2]);
        out += table[n >> 18];
        out += table[(n >> 12) & 63];
        out += table[(n >> 6) & 63];
        out += table[n & 63];
    }
    // One byte left over gives two characters and "==", two give three and "=". A lone "M" becomes
    // "TQ==".
    if (i < bytes.size()) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += table[n >> 18];
        out += table[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace devices::labels
