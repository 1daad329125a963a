/*
 * Backs the SPED blocks with two things: lists that own records by raw address and free them
 * through a stored function, and lines counted by register code as they enter the text buffer. A
 * handler sees a line before it is added, and LinhaAdicionada then does the counting. Conta keeps
 * the counters, the order of first appearance and the shortcut to the last counter in step, so
 * ZeraContagem resets them together.
 */
#include "sped.h"

namespace fiscal::sped {

namespace detail {
namespace {
// One vector per thread, so LiberaReservas empties only the reserves of the thread that calls it.
std::vector<void (*)()>& Reservas() {
  thread_local std::vector<void (*)()> r;
  return r;
}
}  // namespace
void RegistraReserva(void (*libera)()) { Reservas().push_back(libera); }
void LiberaReservas() {
  for (auto libera : Reservas()) libera();
}

ListaDeRegistros::ListaDeRegistros(ListaDeRegistros&& o) noexcept
    : itens_(std::exchange(o.itens_, nullptr)),
      n_(std::exchange(o.n_, 0)),
      capacidade_(std::exchange(o.capacidade_, 0)),
      devolve_(o.devolve_) {}

ListaDeRegistros& ListaDeRegistros::operator=(ListaDeRegistros&& o) noexcept {
  if (this != &o) {
    // The old records go first, while devolve_ still matches their type.
    Clear();
    ::operator delete(itens_);
    itens_ = std::exchange(o.itens_, nullptr);
    n_ = std::exchange(o.n_, 0);
    capacidade_ = std::exchange(o.capacidade_, 0);
    devolve_ = o.devolve_;
  }
  return *this;
}

void ListaDeRegistros::Destroi() noexcept {
  Clear();
  ::operator delete(itens_);
}

void ListaDeRegistros::Cresce() {
  // Capacity goes 0, 4, 8, 16. The new block is obtained before the old one is freed, so a failed
  // allocation leaves the list as it was.
  const std::size_t nova = capacidade_ ? capacidade_ * 2 : 4;
  void** itens = static_cast<void**>(::operator new(nova * sizeof(void*)));
  if (n_) std::memcpy(itens, itens_, n_ * sizeof(void*));
  ::operator delete(itens_);
  itens_ = itens;
  capacidade_ = nova;
}

void ListaDeRegistros::Esvazia() noexcept {
  Libera(0, n_);
  n_ = 0;
}

void ListaDeRegistros::Libera(std::size_t inicio, std::size_t fim) noexcept {
  // Each slot is nulled before its record is freed, so a later Clear over the same range skips it.
  for (std::size_t k = inicio; k < fim; ++k)
    if (void* p = std::exchange(itens_[k], nullptr)) devolve_(p);
}

void ListaDeRegistros::Retira(std::size_t n) noexcept {
  if (n == 0) return;
  // With n = 2 of 5, three addresses slide down and n_ becomes 3; the ranges may overlap, hence
  // memmove.
  if (n < n_) std::memmove(itens_, itens_ + n, (n_ - n) * sizeof(void*));
  n_ = n < n_ ? n_ - n : 0;
}
}  // namespace detail

std::string MensagemNumerico(std::string_view s, std::string_view reg, std::string_view campo, int largura) {
  std::string m;
  m.append("(").append(reg).append(") O campo ").append(campo);
  // Digits alone mean the width was exceeded: "010580" with largura 5 gives "tem 5 dígitos".
  if (NumericoValido(s, 0))
    m.append(" tem ").append(std::to_string(largura)).append(" dígitos");
  else
    m.append(" é numérico");
  return m.append(" e não aceita \"").append(s).append("\"");
}

void TOrviSPED::LimpaRegistros() {
  LiberaRegistros();
  LimpaConteudo();
  ZeraContagem();
  CriaRegistros();
}

int TOrviSPED::RegistroCount(std::string_view reg) const {
  auto it = contagem_.find(std::string(reg));
  return it == contagem_.end() ? 0 : it->second;
}

void TOrviSPED::ZeraContagem() {
  linhas_ = 0;
  contagem_.clear();
  ordem_.clear();
  // ultimo_ and recentes_ point into contagem_, whose elements clear() has just destroyed.
  ultimo_ = nullptr;
  ultimoReg_.clear();
  recentes_ = {};
}

void TOrviSPED::AddLinha(std::string linha, const TWriteRegistroEvent& onWrite) {
  if (onWrite) onWrite(linha);
  AddString(std::move(linha), true);
}

void TOrviSPED::AddLinha(const TLinha& linha, const TWriteRegistroEvent& onWrite) {
  if (!onWrite) {
    AddString(linha, true);
    return;
  }
  // Copied only for a handler, which needs a string it may change.
  std::string texto(linha.View());
  onWrite(texto);
  AddString(std::move(texto), true);
}

void TOrviSPED::AddLinha(std::string_view reg, std::string_view fechada, bool ascii,
                         const TWriteRegistroEvent& onWrite) {
  const std::string_view v = fechada.substr(0, fechada.size() - 3);  // without the delimiter and CR LF
  // A line the trim would change (it never is, under the plain forms) goes the common way too.
  if (onWrite || (TrimString && static_cast<unsigned char>(v.back()) <= ' ')) {
    AddLinha(std::string(v), onWrite);
    return;
  }
  AcrescentaDireta(fechada, ascii, reg);
}

void TOrviSPED::AddEvento(const TWriteRegistroEvent& event) {
  if (!event) return;
  std::string linha;
  event(linha);
  if (!linha.empty()) Add(linha, true);
}

void TOrviSPED::LinhaAdicionada(std::string_view linha, std::string_view reg) {
  ++linhas_;
  if (reg.size() == 4) {
    std::uint32_t codigo;
    std::memcpy(&codigo, reg.data(), 4);
    for (const Recente& r : recentes_) {
      if (r.contador && r.codigo == codigo) {
        ++*r.contador;
        return;
      }
    }
    Conta(reg);
    // Slots are replaced in rotation, so a fifth distinct code evicts the first. Conta has just
    // left ultimo_ on the counter of reg.
    recentes_[proximoRecente_++ % recentes_.size()] = {codigo, ultimo_};
    return;
  }
  if (!reg.empty()) {
    Conta(reg);
    return;
  }
  std::string_view d = Delimitador;
  // The same register as the line before, seen without searching the line.
  if (ultimo_ && d.size() == 1) {
    // For "|C170|1|" n is 4, so delimiters must sit at 0 and 5.
    const std::size_t n = ultimoReg_.size();
    if (linha.size() > n + 1 && linha[0] == d[0] && linha[n + 1] == d[0] &&
        detail::MesmoTexto(linha.substr(1, n), ultimoReg_)) {
      ++*ultimo_;
      return;
    }
  }
  std::string_view rest = linha;
  if (!d.empty() && rest.substr(0, d.size()) == d) rest.remove_prefix(d.size());
  std::size_t end = d.empty() ? rest.size() : rest.find(d);
  Conta(rest.substr(0, end));
}

void TOrviSPED::Conta(std::string_view reg) {
  // Lines of one register usually come in runs: the last counter found serves again.
  if (ultimo_ && detail::MesmoTexto(reg, ultimoReg_)) {
    ++*ultimo_;
    return;
  }
  auto [it, inserted] = contagem_.try_emplace(std::string(reg), 0);
  if (inserted) ordem_.push_back(it->first);
  ++it->second;
  ultimoReg_ = it->first;
  ultimo_ = &it->second;
}

}  // namespace fiscal::sped
