#include "recursos.h"

#include <map>
#include <mutex>

namespace fiscal::dfe {

namespace {
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, std::string_view, std::less<>>& Recursos() {
  static std::map<std::string, std::string_view, std::less<>> r;
  return r;
}
}  // namespace

void RegistrarRecurso(std::string_view nome, std::string_view texto) {
  std::lock_guard<std::mutex> lock(Mutex());
  Recursos()[std::string(nome)] = texto;
}

std::string ObterRecurso(std::string_view nome) {
  std::lock_guard<std::mutex> lock(Mutex());
  auto it = Recursos().find(nome);
  return it == Recursos().end() ? std::string() : std::string(it->second);
}

std::vector<std::string> DividirLinhas(std::string_view texto) {
  std::vector<std::string> linhas;
  std::size_t start = 0;
  while (start < texto.size()) {
    std::size_t nl = texto.find('\n', start);
    if (nl == std::string_view::npos) nl = texto.size();
    std::string linha(texto.substr(start, nl - start));
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    linhas.push_back(std::move(linha));
    start = nl + 1;
  }
  return linhas;
}

}  // namespace fiscal::dfe
