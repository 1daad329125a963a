#include "boleto/detail/memoria.h"

#include <cstdint>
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

void PaginasGrandes(const void* p, std::size_t bytes, bool preencher) {
    const auto base = reinterpret_cast<std::uintptr_t>(p);
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kPaginaGrande = std::uintptr_t(2) << 20;
    const auto inicio = (base + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
    const auto fim = (base + bytes) & ~(kPaginaGrande - 1);
    if (fim > inicio) madvise(reinterpret_cast<void*>(inicio), fim - inicio, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    // Whole 4 kB pages inside the range only: the bytes around it may be in use.
    constexpr std::uintptr_t kPagina = 4096;
    const auto de = (base + kPagina - 1) & ~(kPagina - 1), ate = (base + bytes) & ~(kPagina - 1);
    if (preencher && ate > de) madvise(reinterpret_cast<void*>(de), ate - de, MADV_POPULATE_WRITE);
#else
    (void)preencher;
#endif
    (void)base;
}

}  // namespace boleto::detail
