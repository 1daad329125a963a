#pragma once
// Large buffers (a return file's bytes, blocks of titles) in huge pages where
// the system gives them on request: a few page faults instead of one per 4 kB
// page, which is most of the time of a first read of a large return.
#include <cstddef>

namespace boleto::detail {

// At least `bytes` of memory aligned for any object; freed with std::free.
// Throws std::bad_alloc.
void* AlocarGrande(std::size_t bytes);

// Asks for huge pages under memory already reserved but not yet written (a
// vector's reserved capacity): advice only, for the whole 2 MB pages inside.
// `preencher`: memory that will all be written, mapped now in one call
// instead of a page fault per 4 kB page around the huge ones.
void PaginasGrandes(const void* p, std::size_t bytes, bool preencher = false);

}  // namespace boleto::detail
