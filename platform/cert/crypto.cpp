/*
 * Computes digests, converts to and from Base64, draws random bytes and seals or opens secrets
 * with AES-256-GCM. The text forms of a digest are built on the raw one, and decoding and
 * validation of Base64 share one filter so that they agree on what is acceptable. Sealing and
 * opening run through the same two cipher helpers and differ in direction and in how they handle
 * the tag. Failures surface as CertError.
 */
#include "crypto.h"

#include "detail/openssl.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include <array>
#include <cctype>

namespace platform::cert {

namespace detail {
const EVP_MD* digestFor(HashAlgorithm algorithm) {
  switch (algorithm) {
    case HashAlgorithm::Sha256: return EVP_sha256();
    case HashAlgorithm::Sha512: return EVP_sha512();
    case HashAlgorithm::Md5: return EVP_md5();
    // Leaving the switch for the return below gives the function a result on every path, so a
    // value outside the enumerators also ends up as SHA-1.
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
  // The unsigned type keeps the shift within 0 to 15 for high bytes: 0xAB gives index 10 and then
  // 11, written "ab".
  for (unsigned char c : digest(data, algorithm)) {
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  return out;
}

std::string base64Encode(std::string_view bytes) {
  // Every started group of 3 bytes takes 4 characters, so 5 bytes need 4 * (7 / 3) = 8.
  // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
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
  // Appends to out, so callers pass an empty string; after a false result it may hold part of the
  // text.
  for (char c : text) {
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
    if (!base64Char(c) && c != '=') return false;
    out += c;
  }
  if (out.size() % 4 != 0) return false;
  size_t pad = out.find('=');
  // Padding may be one or two '=' at the very end: "QQ==" passes, "Q===" starts too early and
  // "QQ=A" has data after it. The subtraction cannot wrap, since a text with '=' has at least 4
  // characters here.
  if (pad != std::string::npos && (pad < out.size() - 2 || out.find_first_not_of('=', pad) != std::string::npos))
    return false;
  return true;
}

}  // namespace

std::string base64Decode(std::string_view text) {
  std::string clean;
  if (!compact(text, clean)) throw CertError("Texto Base64 inválido");
  // Empty or blank text decodes to nothing without an error, although isBase64 answers false for
  // it.
  if (clean.empty()) return {};
  std::string out(clean.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0) throw CertError("Texto Base64 inválido");
  // EVP_DecodeBlock counts the padding as zero bytes.
  size_t padding = clean.size() - clean.find_last_not_of('=') - 1;
  // "QUI=" decodes to 3 bytes with one '=', so the result is cut to the 2 bytes "AB".
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

bool isBase64(std::string_view text) {
  std::string clean;
  return compact(text, clean) && !clean.empty();
}

std::string randomBytes(std::size_t count) {
  std::string out(count, '\0');
  if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
    throw CertError("Falha ao obter bytes aleatórios");
  return out;
}

namespace {

constexpr std::size_t kNonce = 12;
constexpr std::size_t kTag = 16;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherCtx gcmContext(std::string_view key, std::string_view nonce, bool encrypt) {
  // OpenSSL receives a bare pointer and reads 32 bytes whatever the view's length, so a shorter
  // key has to be stopped here.
  if (key.size() != 32) throw CertError("Chave de cifra deve ter 32 bytes");
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // The order matters: the cipher is chosen first, then the nonce length, and only then are key
  // and nonce supplied, because the nonce is read using that length.
  if (!ctx ||
      EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) != 1 ||
      EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                        reinterpret_cast<const unsigned char*>(nonce.data()), encrypt ? 1 : 0) != 1)
    throw CertError("Falha ao preparar a cifra");
  return ctx;
}

// Serves both directions. The context goes in first with a null output, which marks it as
// authenticated but not encrypted data; GCM requires this before the main input. Output is as long
// as input, as GCM adds no padding.
void gcmUpdate(EVP_CIPHER_CTX* ctx, std::string_view context, std::string_view in, std::string& out) {
  int len = 0;
  if (!context.empty() &&
      EVP_CipherUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(context.data()),
                       static_cast<int>(context.size())) != 1)
    throw CertError("Falha ao cifrar");
  out.assign(in.size(), '\0');
  if (!in.empty() &&
      EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                       reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) != 1)
    throw CertError("Falha ao cifrar");
}

}  // namespace

std::string sealSecret(std::string_view plain, std::string_view key, std::string_view context) {
  const std::string nonce = randomBytes(kNonce);
  CipherCtx ctx = gcmContext(key, nonce, true);
  std::string cipher;
  gcmUpdate(ctx.get(), context, plain, cipher);
  int len = 0;
  unsigned char tag[kTag];
  // The tag exists only after the final step, so it is fetched second. The final step itself
  // produces no more ciphertext.
  if (EVP_CipherFinal_ex(ctx.get(), nullptr, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag) != 1)
    throw CertError("Falha ao cifrar");
  // A 20-byte secret becomes 12 + 20 + 16 = 48 bytes; an empty one becomes 28, the least that
  // openSecret accepts.
  return nonce + cipher + std::string(reinterpret_cast<const char*>(tag), kTag);
}

std::string openSecret(std::string_view sealed, std::string_view key, std::string_view context) {
  if (sealed.size() < kNonce + kTag) throw CertError("Valor cifrado inválido");
  std::string_view nonce = sealed.substr(0, kNonce);
  std::string_view cipher = sealed.substr(kNonce, sealed.size() - kNonce - kTag);
  // The tag is copied because the control call takes a non-const pointer, which a view cannot
  // give.
  std::string tag(sealed.substr(sealed.size() - kTag));
  CipherCtx ctx = gcmContext(key, nonce, false);
  std::string plain;
  gcmUpdate(ctx.get(), context, cipher, plain);
  int len = 0;
  // The expected tag must be set before the final step, which compares it. The text decrypted
  // above is unverified until then, so it is returned only after this check passes.
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), nullptr, &len) != 1)
    throw CertError("Valor cifrado inválido ou chave diferente");
  return plain;
}

}  // namespace platform::cert
