#pragma once
// TOrviSPED: the text-file writer with the period and the written flag, base of every
// block of the SPED files, and the register framework the blocks share: register lists,
// the opening record, handler types and the counting of the lines really written.
//
// Counting: every line a block adds to its buffer is counted by its register code
// (the first field). Block 9 reports these counts, so it always matches the file:
// a line a handler suppressed is not counted, a line a handler added is.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "txtclass.h"

namespace fiscal::sped {

class EOrviSPEDException : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};

class EOrviSPEDFiscalException : public EOrviSPEDException {
 public:
  using EOrviSPEDException::EOrviSPEDException;
};

// The out-of-range error of a register list (a child added with no parent).
class EListError : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};

// A handler that may change a finished line, or return a line of its own.
using TWriteRegistroEvent = std::function<void(std::string& aLinha)>;

struct RegistroEvents {
  TWriteRegistroEvent OnBefore, OnWrite, OnAfter;
};

enum class TOrviIndMov { imComDados, imSemDados };

// Base of every opening register X001.
struct TOpenBlocos {
  TOrviIndMov IND_MOV = TOrviIndMov::imSemDados;
};

// A numeric field held as text (keys, numbers, codes): digits only and, with a width
// (largura > 0), no more of them. Eight bytes are checked at a time (a key has 44).
[[gnu::always_inline]] inline bool NumericoValido(std::string_view s, int largura) {
  const char* p = s.data();
  const std::size_t n = s.size();
  if (largura > 0 && n > static_cast<std::size_t>(largura)) return false;
  // Each byte's high nibble is 3, and still 3 six above it: '0' to '9'.
  const auto oito = [](const char* q) {
    std::uint64_t w;
    std::memcpy(&w, q, 8);
    constexpr std::uint64_t alto = 0xF0F0F0F0F0F0F0F0ULL;
    return ((w & alto) | (((w + 0x0606060606060606ULL) & alto) >> 4)) == 0x3333333333333333ULL;
  };
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8)
    if (!oito(p + i)) return false;
  if (i == n) return true;
  if (n >= 8) return oito(p + n - 8);
  for (; i < n; ++i)
    if (p[i] < '0' || p[i] > '9') return false;
  return true;
}
// Why a numeric field was refused, naming its register and field.
std::string MensagemNumerico(std::string_view s, std::string_view reg, std::string_view campo, int largura);

namespace detail {
// The memory of freed records of one size, kept (per thread) for the next records: a
// large file's records are made and freed by the thousand, piece after piece, and then
// neither calls the allocator. At most about 16 MB of a size is kept; LiberaReservas
// gives all back (a component does at the end of a generation, and at its end).
void RegistraReserva(void (*libera)());
void LiberaReservas();
template <std::size_t Tamanho>
class Reserva {
 public:
  static Reserva& Da() {
    thread_local Reserva r;
    return r;
  }
  // First in, first out: the records made next take the memory in the order it was
  // freed (the order it was made), so a piece is read upwards as it was written.
  void* Toma() {
    if (!primeiro_) return ::operator new(Tamanho);
    No* n = primeiro_;
    primeiro_ = n->proximo;
    if (!primeiro_) ultimo_ = nullptr;
    --n_;
    return n;
  }
  void Devolve(void* p) noexcept {
    if (n_ >= kMaximo) {
      ::operator delete(p);
      return;
    }
    No* n = new (p) No{nullptr};
    if (ultimo_)
      ultimo_->proximo = n;
    else
      primeiro_ = n;
    ultimo_ = n;
    ++n_;
  }
  void Libera() noexcept {
    while (primeiro_) ::operator delete(std::exchange(primeiro_, primeiro_->proximo));
    ultimo_ = nullptr;
    n_ = 0;
  }
  ~Reserva() { Libera(); }

 private:
  Reserva() { RegistraReserva([] { Da().Libera(); }); }
  struct No {
    No* proximo;
  };
  static_assert(Tamanho >= sizeof(No));
  static constexpr std::size_t kMaximo = (std::size_t{16} << 20) / Tamanho;
  No* primeiro_ = nullptr;
  No* ultimo_ = nullptr;
  std::size_t n_ = 0;
};
// Records of one size share a reserve (rounded to the allocator's 16 bytes).
template <class T>
using ReservaDe = Reserva<(sizeof(T) + 15) / 16 * 16>;
template <class T>
void DevolveRegistro(void* p) noexcept {
  static_cast<T*>(p)->~T();
  ReservaDe<T>::Da().Devolve(p);
}

// The records of one list by address, whatever their type: the files name hundreds of
// record types, and one list code out of line for all of them keeps each type from
// bringing a vector's code of its own into every file that includes the blocks.
class ListaDeRegistros {
 public:
  using Devolve = void (*)(void*) noexcept;
  explicit ListaDeRegistros(Devolve devolve) noexcept : devolve_(devolve) {}
  ListaDeRegistros(ListaDeRegistros&& o) noexcept;
  ListaDeRegistros& operator=(ListaDeRegistros&& o) noexcept;
  // (An empty list, as most lists of a record are, is gone without a call.)
  ~ListaDeRegistros() {
    if (itens_) Destroi();
  }

  // Room for one more, so that Acrescenta cannot fail once a record is made.
  void Prepara() {
    if (n_ == capacidade_) Cresce();
  }
  void Acrescenta(void* p) noexcept { itens_[n_++] = p; }
  void* operator[](std::size_t i) const { return itens_[i]; }
  void* const* Itens() const { return itens_; }
  std::size_t Count() const { return n_; }
  // Each record freed in the order it was made; the list ends empty.
  void Clear() noexcept {
    if (n_) Esvazia();
  }
  // Records [inicio, fim) freed, their places kept (empty) until Retira.
  void Libera(std::size_t inicio, std::size_t fim) noexcept;
  // The first n places taken out (their records freed already).
  void Retira(std::size_t n) noexcept;

 private:
  void Cresce();
  void Esvazia() noexcept;
  void Destroi() noexcept;

  void** itens_ = nullptr;
  std::size_t n_ = 0, capacidade_ = 0;
  Devolve devolve_;
};
}  // namespace detail

// An owning list of register records; references from New stay valid until Clear.
template <class T>
class RegistroList {
  // The kept memory has the allocator's alignment.
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

 public:
  RegistroList() noexcept : items_(&detail::DevolveRegistro<T>) {}

  T& New() {
    items_.Prepara();
    void* m = detail::ReservaDe<T>::Da().Toma();
    T* p;
    try {
      p = new (m) T();
    } catch (...) {
      detail::ReservaDe<T>::Da().Devolve(m);
      throw;
    }
    items_.Acrescenta(p);
    return *p;
  }
  T& Items(std::size_t index) const {
    if (index >= items_.Count())
      throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return *static_cast<T*>(items_[index]);
  }
  T& operator[](std::size_t index) const { return Items(index); }
  // The last record; an empty list raises the list-index error.
  T& Last() const {
    if (items_.Count() == 0) throw EListError("List index out of bounds (-1)");
    return *static_cast<T*>(items_[items_.Count() - 1]);
  }
  std::size_t Count() const { return items_.Count(); }
  // Asks the cache for the record at `index` (when there is one) before it is read: a
  // writer names the next record while it writes this one.
  void Antecipa(std::size_t index) const {
    if (index >= items_.Count()) return;
    const char* p = static_cast<const char*>(items_[index]);
    for (std::size_t d = 0; d < sizeof(T); d += 64) __builtin_prefetch(p + d);
  }
  bool Empty() const { return items_.Count() == 0; }
  void Clear() { items_.Clear(); }
  // Calls f on each record in order (the next one asked of the cache meanwhile) and
  // frees the record right after, while it is still in cache; the list ends empty. When f throws, the records done are gone and
  // the rest stay in the list.
  template <class F>
  void ParaCadaELibera(F&& f) {
    std::size_t i = 0;
    try {
      for (; i < items_.Count(); ++i) {
        Antecipa(i + 1);
        f(*static_cast<T*>(items_[i]));
        items_.Libera(i, i + 1);
      }
    } catch (...) {
      items_.Retira(i);
      throw;
    }
    items_.Retira(i);
  }

  class iterator {
   public:
    explicit iterator(void* const* it) : it_(it) {}
    T& operator*() const { return *static_cast<T*>(*it_); }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const iterator& o) const { return it_ != o.it_; }

   private:
    void* const* it_;
  };
  iterator begin() const { return iterator(items_.Itens()); }
  iterator end() const { return iterator(items_.Itens() + items_.Count()); }

 private:
  detail::ListaDeRegistros items_;
};

class TOrviSPED : public TOrviTXTClass {
 public:
  TDateTime DT_INI = 0;
  TDateTime DT_FIN = 0;
  bool Gravado = false;

  // Drops the register tree, the buffer and the counts, and builds an empty tree.
  virtual void LimpaRegistros();

  // Lines of this block written since the last LimpaRegistros/ZeraContagem.
  int LinhasEscritas() const { return linhas_; }
  // Lines written of one register code.
  int RegistroCount(std::string_view reg) const;
  // The register codes written, in the order they first appeared.
  const std::vector<std::string>& RegistrosEscritos() const { return ordem_; }
  void ZeraContagem();

 protected:
  virtual void CriaRegistros() {}
  virtual void LiberaRegistros() {}

  // Runs the on-write handler on the line (when set) and adds it with the delimiter.
  void AddLinha(std::string linha, const TWriteRegistroEvent& onWrite = nullptr);
  void AddLinha(const TLinha& linha, const TWriteRegistroEvent& onWrite = nullptr);
  // A line of register `reg` written in one pass (TLinhaDireta, Ok): added and counted
  // without a scan; with a handler it goes as a text as above.
  void AddLinha(std::string_view reg, std::string_view fechada, bool ascii, const TWriteRegistroEvent& onWrite = nullptr);
  // One register line from its field list, a generic lambda over TLinhaDireta and
  // TLinhaCampos: in one pass under the file's plain forms (`forma`, from FormaSimples;
  // null without them), else field by field; the same bytes either way.
  // Flattened: a hot line's field list stays one routine, whatever the compiler
  // makes of the rest of its file.
  template <class F>
  [[gnu::flatten]] void AddRegistro(std::string_view reg, const TFormaSimples* forma, F&& campos,
                   const TWriteRegistroEvent& onWrite = nullptr) {
    if (forma) {
      char buf[TLinhaDireta::kTamanho];
      TLinhaDireta l(*forma, buf);
      l.Reg(reg);
      campos(l);
      if (l.Ok()) {
        AddLinha(reg, l.Fecha(), l.Ascii(), onWrite);
        return;
      }
    }
    TLinha linha;
    TLinhaCampos c(linha, *this);
    c.Reg(reg);
    campos(c);
    AddLinha(linha, onWrite);
  }
  // A before/after handler: called with an empty text; a non-empty result is added.
  void AddEvento(const TWriteRegistroEvent& event);

  void LinhaAdicionada(std::string_view linha, std::string_view reg) override;

 private:
  void Conta(std::string_view reg);

  int linhas_ = 0;
  std::unordered_map<std::string, int> contagem_;
  std::vector<std::string> ordem_;
  std::string ultimoReg_;
  int* ultimo_ = nullptr;  // stable: unordered_map never moves its elements
  // The counters of the last few four-byte codes a writer named (every EFD register):
  // a document's line and its items' alternate.
  struct Recente {
    std::uint32_t codigo = 0;
    int* contador = nullptr;
  };
  std::array<Recente, 4> recentes_{};
  std::size_t proximoRecente_ = 0;
};

}  // namespace fiscal::sped
