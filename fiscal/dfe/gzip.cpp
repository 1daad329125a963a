#include "gzip.h"

#include "exceptions.h"

#include <zlib.h>

namespace fiscal::dfe {

namespace {
constexpr int kGzip = 15 + 16;            // window bits with a gzip header
constexpr int kGzipOuZlib = 15 + 32;      // either header, detected
}  // namespace

std::string CompactarGzip(std::string_view bytes) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzip, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw EOrviDFeException("Falha ao compactar");
  std::string saida(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(saida.data());
  z.avail_out = static_cast<uInt>(saida.size());
  const int rc = deflate(&z, Z_FINISH);
  saida.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw EOrviDFeException("Falha ao compactar");
  return saida;
}

std::string DescompactarGzip(std::string_view compactado, std::size_t limite) {
  z_stream z{};
  if (inflateInit2(&z, kGzipOuZlib) != Z_OK) throw EOrviDFeException("Falha ao descompactar");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compactado.data()));
  z.avail_in = static_cast<uInt>(compactado.size());
  std::string saida;
  char bloco[16384];
  for (int rc = Z_OK; rc != Z_STREAM_END;) {
    z.next_out = reinterpret_cast<Bytef*>(bloco);
    z.avail_out = sizeof bloco;
    rc = inflate(&z, Z_NO_FLUSH);
    const bool parado = rc == Z_OK && z.avail_in == 0 && z.avail_out != 0;  // data ended early
    if ((rc != Z_OK && rc != Z_STREAM_END) || parado) {
      inflateEnd(&z);
      throw EOrviDFeException("Falha ao descompactar");
    }
    saida.append(bloco, sizeof bloco - z.avail_out);
    if (saida.size() > limite) {
      inflateEnd(&z);
      throw EOrviDFeException("Documento descompactado maior que o limite de " + std::to_string(limite) +
                              " bytes");
    }
  }
  inflateEnd(&z);
  return saida;
}

}  // namespace fiscal::dfe
