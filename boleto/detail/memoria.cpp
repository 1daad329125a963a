#include "boleto/detail/memoria.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace boleto::detail {

void* AlocarGrande(std::size_t bytes) {
    constexpr std::size_t kPaginaGrande = std::size_t(2) << 20;
    void* p = nullptr;
    // From half a huge page up, the block is made of whole huge pages.
    if (bytes >= kPaginaGrande / 2) {
        const std::size_t arredondado = (bytes + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
        p = std::aligned_alloc(kPaginaGrande, arredondado);
#ifdef MADV_HUGEPAGE
        if (p) madvise(p, arredondado, MADV_HUGEPAGE);  // advice only: ignored where not available
#endif
    } else {
        p = std::malloc(bytes ? bytes : 1);
    }
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace boleto::detail
