#pragma once
// gzip of the DF-e messages: authorisation batches go compressed, and the
// distribution service returns its documents compressed.

#include <cstddef>
#include <string>
#include <string_view>

namespace fiscal::dfe {

// The bytes in gzip form.
std::string CompactarGzip(std::string_view bytes);
// gzip or zlib data inflated; raises EOrviDFeException when it is not such
// data or when the result would pass `limite` bytes.
std::string DescompactarGzip(std::string_view compactado, std::size_t limite);

}  // namespace fiscal::dfe
