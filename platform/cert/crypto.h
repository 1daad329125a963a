// Digests and Base64 as the fiscal components use them.
#pragma once

#include <platform/cert/certificate.h>

#include <string>
#include <string_view>

namespace platform::cert {

// Raw digest bytes.
std::string digest(std::string_view data, HashAlgorithm algorithm);
// Base64 of the digest (hashCSRT, DigestValue).
std::string digestBase64(std::string_view data, HashAlgorithm algorithm);
// Lower-case hexadecimal of the digest.
std::string digestHex(std::string_view data, HashAlgorithm algorithm);

// Base64 without line breaks.
std::string base64Encode(std::string_view bytes);
// Ignores line breaks and blanks; throws CertError on any other character
// outside the alphabet or a wrong length.
std::string base64Decode(std::string_view text);
// True when base64Decode would succeed on a non-empty text.
bool isBase64(std::string_view text);

// Cryptographically random bytes; throws CertError when none can be had.
std::string randomBytes(std::size_t count);

// Authenticated encryption (AES-256-GCM) of secrets kept in settings files:
// a 32-byte key, a fresh 12-byte nonce per call; the result is nonce,
// ciphertext and the 16-byte tag. `context` is bound to the result (the
// place the secret is kept), so a value moved elsewhere does not open.
std::string sealSecret(std::string_view plain, std::string_view key, std::string_view context = {});
// Throws CertError when the key, the context or any byte does not match.
std::string openSecret(std::string_view sealed, std::string_view key, std::string_view context = {});

}  // namespace platform::cert
