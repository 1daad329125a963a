// Internal helpers shared by the platform/cert sources.
#pragma once

#include <string>
#include <string_view>

#include <platform/cert/certificate.h>

typedef struct bio_st BIO;
typedef struct evp_md_st EVP_MD;

namespace platform::cert::detail {

// The OpenSSL digest of an algorithm.
const EVP_MD* digestFor(HashAlgorithm algorithm);
// Loads the default and legacy OpenSSL providers once.
void ensureProviders();
// The bytes written to a memory BIO.
std::string bioText(BIO* bio);
// Upper-case hexadecimal without blanks, separators or leading zeros.
std::string normaliseSerial(std::string_view serial);

}  // namespace platform::cert::detail
