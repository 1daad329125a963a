// Internal helpers shared by the platform/cert sources.
#pragma once

#include <string>
#include <string_view>

typedef struct bio_st BIO;

namespace platform::cert::detail {

// Loads the default and legacy OpenSSL providers once.
void ensureProviders();
// The bytes written to a memory BIO.
std::string bioText(BIO* bio);
// Upper-case hexadecimal without blanks, separators or leading zeros.
std::string normaliseSerial(std::string_view serial);

}  // namespace platform::cert::detail
