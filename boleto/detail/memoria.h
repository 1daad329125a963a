#pragma once
// Large buffers (a return file's bytes, a long list's blocks) in 2 MB pages
// where the system offers them: a few page faults for a file of 40 MB instead
// of one for each 4 KB page.
#include <cstddef>

namespace boleto::detail {

// n bytes (at least one); throws std::bad_alloc. Freed by LiberarGrande.
void* AlocarGrande(std::size_t n);
void LiberarGrande(void* p) noexcept;

struct LiberaGrande {
    void operator()(char* p) const noexcept { LiberarGrande(p); }
};

}  // namespace boleto::detail
