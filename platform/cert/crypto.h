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

}  // namespace platform::cert
