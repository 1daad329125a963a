#pragma once
// Large buffers (a return file's bytes, blocks of titles) in huge pages where
// the system gives them on request: a few page faults instead of one per 4 kB
// page, which is most of the time of a first read of a large return.
#include <cstddef>
#include <vector>

namespace boleto::detail {

// At least `bytes` of memory aligned for any object; freed with std::free.
// Throws std::bad_alloc.
void* AlocarGrande(std::size_t bytes);

// Asks for huge pages under memory already reserved but not yet written (a
// vector's reserved capacity): advice only, for the whole 2 MB pages inside.
// `preencher`: memory that will all be written, mapped now in one call
// instead of a page fault per 4 kB page around the huge ones.
void PaginasGrandes(const void* p, std::size_t bytes, bool preencher = false);

constexpr std::size_t kPedaco = std::size_t(2) << 20;  // a huge page

// Gives back a block of kPedaco bytes that a RegiaoArquivo handed over.
void LiberarPedaco(void* p);

// A return file's bytes in whole huge pages of their own. Pieces of kPedaco
// bytes already read past can be handed over (Ceder) to become blocks of
// titles: that memory is reused as it is instead of being given back and
// asked for again (the system zeroes every page it gives). What was not
// handed over goes back with the region.
class RegiaoArquivo {
public:
    RegiaoArquivo() = default;
    // Room for `bytes` (throws std::bad_alloc).
    explicit RegiaoArquivo(std::size_t bytes);
    ~RegiaoArquivo();
    RegiaoArquivo(RegiaoArquivo&& o) noexcept;
    RegiaoArquivo& operator=(RegiaoArquivo&& o) noexcept;
    RegiaoArquivo(const RegiaoArquivo&) = delete;
    RegiaoArquivo& operator=(const RegiaoArquivo&) = delete;

    char* data() const { return base_; }
    bool Contem(const void* p) const {
        return base_ && static_cast<const char*>(p) >= base_ && static_cast<const char*>(p) < base_ + tamanho_;
    }
    // The piece starting at p (kPedaco-aligned, inside): its memory now
    // belongs to the caller, who gives it back with LiberarPedaco.
    void Ceder(char* p);

private:
    void Soltar();
    char* base_ = nullptr;
    std::size_t tamanho_ = 0;   // whole pieces
    std::vector<char> cedido_;  // per piece
};

}  // namespace boleto::detail
