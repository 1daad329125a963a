#include "crypto.h"

#include "detail/openssl.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>

namespace platform::cert {

namespace detail {
const EVP_MD* digestFor(HashAlgorithm algorithm) {
  switch (algorithm) {
    case HashAlgorithm::Sha256: return EVP_sha256();
    case HashAlgorithm::Sha512: return EVP_sha512();
    case HashAlgorithm::Md5: return EVP_md5();
    case HashAlgorithm::Sha1: break;
  }
  return EVP_sha1();
}
}  // namespace detail

std::string digest(std::string_view data, HashAlgorithm algorithm) {
  const EVP_MD* md = detail::digestFor(algorithm);
  std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), out.data(), &size, md, nullptr) != 1)
    throw CertError("Falha ao calcular o resumo (hash)");
  return std::string(reinterpret_cast<const char*>(out.data()), size);
}

std::string digestBase64(std::string_view data, HashAlgorithm algorithm) {
  return base64Encode(digest(data, algorithm));
}

std::string digestHex(std::string_view data, HashAlgorithm algorithm) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : digest(data, algorithm)) {
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  return out;
}

std::string base64Encode(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

namespace {

bool base64Char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/'; }

// The text without blanks and line breaks, or nullopt-like empty flag on a bad character.
bool compact(std::string_view text, std::string& out) {
  for (char c : text) {
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
    if (!base64Char(c) && c != '=') return false;
    out += c;
  }
  if (out.size() % 4 != 0) return false;
  size_t pad = out.find('=');
  if (pad != std::string::npos && (pad < out.size() - 2 || out.find_first_not_of('=', pad) != std::string::npos))
    return false;
  return true;
}

}  // namespace

std::string base64Decode(std::string_view text) {
  std::string clean;
  if (!compact(text, clean)) throw CertError("Texto Base64 inválido");
  if (clean.empty()) return {};
  std::string out(clean.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0) throw CertError("Texto Base64 inválido");
  // EVP_DecodeBlock counts the padding as zero bytes.
  size_t padding = clean.size() - clean.find_last_not_of('=') - 1;
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

bool isBase64(std::string_view text) {
  std::string clean;
  return compact(text, clean) && !clean.empty();
}

}  // namespace platform::cert
