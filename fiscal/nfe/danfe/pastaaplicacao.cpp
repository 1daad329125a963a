/*
 * Finds the folder of the running module and adds final separators in the path's own style. The
 * module's name is cut down to its folder once, and the result is kept for the whole run.
 */
#include "pastaaplicacao.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace fiscal::nfe::danfe {

namespace {

bool EstiloWindows(std::string_view s) {
  return s.find('\\') != std::string_view::npos && s.find('/') == std::string_view::npos;
}

std::string NomeDoModulo() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&NomeDoModulo), &info) != 0 && info.dli_fname) {
    std::string nome = info.dli_fname;
    // Only a shared library's name is used from here; for a plain executable the name may be
    // relative, so /proc/self/exe is read instead.
    if (nome.size() > 3 && nome.find(".so") != std::string::npos) return nome;
  }
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

}  // namespace

std::string IncluirBarraFinal(std::string_view texto) {
  std::string r(texto);
  if (r.empty() || r.back() == '/' || r.back() == '\\') return r;
  r += EstiloWindows(r) ? '\\' : '/';
  return r;
}

std::string PastaDoModulo(std::string_view nome) {
  if (nome.substr(0, 4) == R"(\\?\)") nome.remove_prefix(4);
  if (nome.empty()) return {};
  // Cutting after the separator keeps it: "/opt/app/prog" gives "/opt/app/". A bare name gives an
  // empty folder.
  const size_t corte = nome.find_last_of(EstiloWindows(nome) ? "\\" : "/");
  if (corte == std::string_view::npos) return {};
  return IncluirBarraFinal(nome.substr(0, corte + 1));
}

const std::string& PastaAplicacao() {
  static const std::string pasta = PastaDoModulo(NomeDoModulo());
  return pasta;
}

bool DiretorioExiste(std::string_view pasta) {
  std::error_code ec;
  // The error_code overload turns a failed lookup into false instead of an exception.
  return !pasta.empty() && std::filesystem::is_directory(std::filesystem::path(pasta), ec);
}

}  // namespace fiscal::nfe::danfe
