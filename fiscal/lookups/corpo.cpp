/*
 * Unpacks an HTTP body in memory and hands its text on as UTF-8. Inflar picks the decoder from the
 * first bytes of the body, and InflarZlib does the inflating for gzip, zlib and a deflated zip
 * entry. TextoDaResposta has to inflate before it converts, since the character set applies to the
 * unpacked bytes.
 */
#include "corpo.h"

#include <platform/sys/encoding.h>
#include <platform/util/text.h>

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace fiscal::lookups::detail {

namespace {

// No lookup answer is anywhere near this; a body that inflates past it is refused.
constexpr std::size_t kLimite = 64u << 20;

// windowBits: 15 + 32 detects gzip or zlib; -15 is raw deflate (zip entries).
std::string InflarZlib(const unsigned char* dados, std::size_t tamanho, int windowBits) {
  z_stream z{};
  if (inflateInit2(&z, windowBits) != Z_OK) throw std::runtime_error("Falha ao descompactar a resposta");
  z.next_in = const_cast<Bytef*>(dados);
  z.avail_in = static_cast<uInt>(tamanho);
  std::string saida;
  char buffer[16384];
  int rc = Z_OK;
  // Each round adds at most one 16 KiB buffer, so the size check stops an oversized stream soon
  // after kLimite. Truncated input ends the loop without Z_STREAM_END and is refused below.
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    saida.append(buffer, sizeof buffer - z.avail_out);
    if (saida.size() > kLimite) {
      inflateEnd(&z);
      throw std::runtime_error("Resposta compactada grande demais");
    }
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("Resposta compactada inválida");
  return saida;
}

std::uint32_t Le16(const std::string& s, std::size_t p) {
  return static_cast<unsigned char>(s[p]) | static_cast<unsigned char>(s[p + 1]) << 8;
}
std::uint32_t Le32(const std::string& s, std::size_t p) { return Le16(s, p) | Le16(s, p + 2) << 16; }

// The first entry of a zip archive (stored or deflated).
std::string PrimeiraEntradaZip(const std::string& zip) {
  if (zip.size() < 30) throw std::runtime_error("Resposta compactada inválida");
  const std::uint32_t metodo = Le16(zip, 8), comprimido = Le32(zip, 18);
  // The fixed local header takes 30 bytes, then come the name and the extra field: with a name of
  // 8 bytes and no extra field, the data starts at 38.
  const std::size_t inicio = 30 + Le16(zip, 26) + Le16(zip, 28);
  if (inicio > zip.size()) throw std::runtime_error("Resposta compactada inválida");
  const std::size_t tamanho = comprimido && inicio + comprimido <= zip.size() ? comprimido : zip.size() - inicio;
  if (metodo == 0) return zip.substr(inicio, tamanho);
  if (metodo != 8) throw std::runtime_error("Resposta compactada inválida");
  return InflarZlib(reinterpret_cast<const unsigned char*>(zip.data()) + inicio, tamanho, -15);
}

}  // namespace

std::string Inflar(const std::string& corpo) {
  const auto* b = reinterpret_cast<const unsigned char*>(corpo.data());
  if (corpo.size() >= 2 && b[0] == 0x1f && b[1] == 0x8b) return InflarZlib(b, corpo.size(), 15 + 32);
  // The test by 31 keeps plain text that starts with "x" from being taken for zlib: 0x78 0x9C is
  // 30876, which is 31 * 996.
  if (corpo.size() >= 2 && b[0] == 0x78 && (b[0] * 256 + b[1]) % 31 == 0) return InflarZlib(b, corpo.size(), 15 + 32);
  if (corpo.size() >= 4 && corpo.compare(0, 4, "PK\x03\x04", 4) == 0) return PrimeiraEntradaZip(corpo);
  return corpo;
}

std::string TextoDaResposta(const platform::net::HttpResponse& r) {
  const std::string bytes = Inflar(r.body);
  if (platform::util::LowerCase(r.contentType).find("utf-8") != std::string::npos) return bytes;
  return platform::sys::Cp1252ToUtf8(bytes);
}

}  // namespace fiscal::lookups::detail
