#pragma once
// The text of an answer of the lookup services: a body that begins with a
// gzip, zlib or zip signature is inflated first; the bytes are then taken as
// UTF-8 when the answer declares UTF-8, else as Windows-1252.

#include <platform/net/http.h>

#include <string>

namespace fiscal::lookups::detail {

// Raises std::runtime_error for a compressed body that does not inflate.
std::string Inflar(const std::string& corpo);
std::string TextoDaResposta(const platform::net::HttpResponse& r);

}  // namespace fiscal::lookups::detail
