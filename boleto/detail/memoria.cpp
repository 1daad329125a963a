#include "boleto/detail/memoria.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace boleto::detail {

namespace {

constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;

}  // namespace

void* AlocarGrande(std::size_t n) {
    if (n == 0) n = 1;
    if (n < kPaginaGrande) {
        if (void* p = std::malloc(n)) return p;
        throw std::bad_alloc();
    }
    const std::size_t tamanho = (n + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
    void* p = std::aligned_alloc(kPaginaGrande, tamanho);
    if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only a hint: without large pages the buffer works as any other.
    madvise(p, tamanho, MADV_HUGEPAGE);
#endif
    return p;
}

void LiberarGrande(void* p) noexcept { std::free(p); }

}  // namespace boleto::detail
