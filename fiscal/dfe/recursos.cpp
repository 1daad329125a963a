#include "recursos.h"

#include <platform/util/text.h>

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

std::vector<std::string> DividirLinhas(std::string_view texto) { return platform::util::SplitLines(texto); }

}  // namespace fiscal::dfe
