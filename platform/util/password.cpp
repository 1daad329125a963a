#include "platform/util/password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <platform/sys/error.h>
#include <platform/sys/format.h>

#include <vector>

namespace platform::util {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr const char* kScheme = "pbkdf2-sha256";

std::string Base64(const unsigned char* data, int len) {
    std::string out(4 * ((len + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, len);
    out.resize(n);
    return out;
}

bool Unbase64(std::string_view text, std::vector<unsigned char>& out) {
    if (text.empty() || text.size() % 4 != 0) return false;
    out.assign(text.size() / 4 * 3, 0);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return false;
    // DecodeBlock keeps the padding bytes; drop one per "=".
    std::size_t pad = 0;
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it) ++pad;
    out.resize(static_cast<std::size_t>(n) - pad);
    return true;
}

bool Derive(std::string_view plain, const unsigned char* salt, int saltLen, int iterations, unsigned char* out,
            int outLen) {
    return PKCS5_PBKDF2_HMAC(plain.data(), static_cast<int>(plain.size()), salt, saltLen, iterations, EVP_sha256(),
                             outLen, out) == 1;
}

}  // namespace

std::string HashPassword(std::string_view plain, int iterations) {
    if (iterations < 1) throw platform::sys::Exception("Invalid iteration count");
    unsigned char salt[kSaltBytes];
    if (RAND_bytes(salt, kSaltBytes) != 1) throw platform::sys::Exception("No random bytes for a password salt");
    unsigned char hash[kHashBytes];
    if (!Derive(plain, salt, kSaltBytes, iterations, hash, kHashBytes))
        throw platform::sys::Exception("Password hashing failed");
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + Base64(salt, kSaltBytes) + "$" +
           Base64(hash, kHashBytes);
}

bool VerifyPassword(std::string_view plain, std::string_view stored) {
    const auto d1 = stored.find('$');
    const auto d2 = d1 == std::string_view::npos ? d1 : stored.find('$', d1 + 1);
    const auto d3 = d2 == std::string_view::npos ? d2 : stored.find('$', d2 + 1);
    if (d3 == std::string_view::npos || stored.substr(0, d1) != kScheme) return false;
    std::int64_t iterations = 0;
    // An absurd count would make a login hang: refuse it as malformed.
    if (!platform::sys::TryStrToInt64(stored.substr(d1 + 1, d2 - d1 - 1), iterations) || iterations < 1 ||
        iterations > 10000000)
        return false;
    std::vector<unsigned char> salt, expected;
    if (!Unbase64(stored.substr(d2 + 1, d3 - d2 - 1), salt) || !Unbase64(stored.substr(d3 + 1), expected) ||
        expected.empty() || expected.size() > 64)
        return false;
    std::vector<unsigned char> actual(expected.size());
    if (!Derive(plain, salt.data(), static_cast<int>(salt.size()), static_cast<int>(iterations), actual.data(),
                static_cast<int>(actual.size())))
        return false;
    return CRYPTO_memcmp(actual.data(), expected.data(), expected.size()) == 0;
}

}  // namespace platform::util
