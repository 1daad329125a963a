/*
 * Gets memory in big aligned blocks and asks the kernel to back it with huge pages. Besides the
 * heap allocation and the paging advice, a region maps a run of aligned pieces whose ownership can
 * pass out one by one. Ceder only marks a piece; Soltar, run on destruction and move assignment,
 * unmaps those left unmarked, and LiberarPedaco unmaps a single piece.
 */
#include "boleto/detail/memoria.h"

#include <algorithm>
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
        // Rounds up, as aligned_alloc expects a multiple of the alignment: 3 MiB becomes 4 MiB.
        // Either branch yields memory for std::free.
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
    // Rounds the start up and the end down, so neighbours get no advice: 4 MiB starting 1 MiB past
    // a boundary leaves one huge page.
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

void LiberarPedaco(void* p) { munmap(p, kPedaco); }

RegiaoArquivo::RegiaoArquivo(std::size_t bytes) {
    const std::size_t pedacos = (std::max<std::size_t>(bytes, 1) + kPedaco - 1) / kPedaco;
    tamanho_ = pedacos * kPedaco;
    // Mapped one piece larger, then cut to whole aligned pieces.
    void* m = mmap(nullptr, tamanho_ + kPedaco, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    const auto inicio = reinterpret_cast<std::uintptr_t>(m);
    const auto alinhado = (inicio + kPedaco - 1) & ~(std::uintptr_t(kPedaco) - 1);
    if (alinhado > inicio) munmap(m, alinhado - inicio);
    // With the start already aligned, nothing is cut in front and the whole extra piece goes here.
    const std::size_t sobra = kPedaco - (alinhado - inicio);
    if (sobra > 0) munmap(reinterpret_cast<void*>(alinhado + tamanho_), sobra);
    base_ = reinterpret_cast<char*>(alinhado);
#ifdef MADV_HUGEPAGE
    madvise(base_, tamanho_, MADV_HUGEPAGE);
#endif
    cedido_.assign(pedacos, 0);
}

RegiaoArquivo::~RegiaoArquivo() { Soltar(); }

RegiaoArquivo::RegiaoArquivo(RegiaoArquivo&& o) noexcept
    : base_(o.base_), tamanho_(o.tamanho_), cedido_(std::move(o.cedido_)) {
    // Without a null base here, both objects would unmap the same pieces.
    o.base_ = nullptr;
    o.tamanho_ = 0;
}

RegiaoArquivo& RegiaoArquivo::operator=(RegiaoArquivo&& o) noexcept {
    if (this != &o) {
        Soltar();
        base_ = o.base_;
        tamanho_ = o.tamanho_;
        cedido_ = std::move(o.cedido_);
        o.base_ = nullptr;
        o.tamanho_ = 0;
    }
    return *this;
}

// The pointer must lie inside the region; any address within a piece selects it. Nothing is
// unmapped here, so the piece outlives the region.
void RegiaoArquivo::Ceder(char* p) { cedido_[static_cast<std::size_t>(p - base_) / kPedaco] = 1; }

void RegiaoArquivo::Soltar() {
    // Makes a repeated call, or one on a moved-from region, harmless.
    if (!base_) return;
    // Runs of pieces still the region's, each unmapped at once.
    for (std::size_t k = 0; k < cedido_.size();) {
        if (cedido_[k]) {
            ++k;
            continue;
        }
        // Marks 0,0,1,0 give two calls: pieces 0 and 1 together, then piece 3.
        std::size_t fim = k;
        while (fim < cedido_.size() && !cedido_[fim]) ++fim;
        munmap(base_ + k * kPedaco, (fim - k) * kPedaco);
        k = fim;
    }
    base_ = nullptr;
    tamanho_ = 0;
    cedido_.clear();
}

}  // namespace boleto::detail
