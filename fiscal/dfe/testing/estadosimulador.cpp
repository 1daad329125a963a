/*
 * Keeps lists of text records in one file and refuses to read back a file that is not whole. The
 * format is a header line, one escaped line for each record and a closing line with a single dot.
 * Escapar and Separar mirror each other and must change together.
 */
#include "estadosimulador.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace fiscal::dfe::testing {

namespace {

// LerRegistros compares the first line with this text exactly, so changing it makes existing
// stores unreadable.
constexpr const char* kCabecalho = "MvSimuladorSefaz estado 1";

// Fields are tab-separated and records end with a line break, so both are escaped.
std::string Escapar(const std::string& s) {
  std::string r;
  for (char c : s) {
    // The backslash is escaped too, or a field holding a real backslash and a "t" would read back
    // as a tab.
    if (c == '\\') r += "\\\\";
    else if (c == '\t') r += "\\t";
    else if (c == '\n') r += "\\n";
    else if (c == '\r') r += "\\r";
    else r += c;
  }
  return r;
}

Registro Separar(const std::string& linha, const std::string& arquivo) {
  // Starting with one field makes a blank line a record of one empty field.
  Registro r(1);
  for (std::size_t i = 0; i < linha.size(); ++i) {
    const char c = linha[i];
    if (c == '\t') {
      r.emplace_back();
    } else if (c == '\\') {
      if (++i == linha.size()) throw std::runtime_error("estado do simulador danificado: " + arquivo);
      const char e = linha[i];
      // Any other escaped character stands for itself, which is how a doubled backslash becomes
      // one.
      r.back() += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
    } else {
      r.back() += c;
    }
  }
  return r;
}

void Sincronizar(const std::string& caminho, int flags) {
  const int fd = ::open(caminho.c_str(), flags | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("não foi possível abrir " + caminho + ": " + std::strerror(errno));
  const bool ok = ::fsync(fd) == 0;
  // Saved before close, which may overwrite errno.
  const int erro = errno;
  ::close(fd);
  if (!ok) throw std::runtime_error("não foi possível gravar " + caminho + ": " + std::strerror(erro));
}

}  // namespace

std::vector<Registro> LerRegistros(const std::string& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) {
    if (!std::filesystem::exists(arquivo)) return {};
    throw std::runtime_error("não foi possível ler " + arquivo);
  }
  std::string linha;
  if (!std::getline(in, linha) || linha != kCabecalho)
    throw std::runtime_error("estado do simulador danificado: " + arquivo);
  std::vector<Registro> registros;
  bool fim = false;
  while (std::getline(in, linha)) {
    if (linha == ".") {
      fim = true;
      break;
    }
    registros.push_back(Separar(linha, arquivo));
  }
  // The closing line tells a whole file from a cut one.
  if (!fim) throw std::runtime_error("estado do simulador danificado: " + arquivo);
  return registros;
}

void GravarRegistros(const std::string& arquivo, const std::vector<Registro>& registros) {
  std::string texto = std::string(kCabecalho) + "\n";
  for (const Registro& r : registros) {
    for (std::size_t i = 0; i < r.size(); ++i) texto += (i ? "\t" : "") + Escapar(r[i]);
    texto += "\n";
  }
  texto += ".\n";
  const std::filesystem::path destino(arquivo);
  // A bare file name has no parent, and both create_directories and the folder sync need a path.
  const std::filesystem::path pasta = destino.has_parent_path() ? destino.parent_path() : std::filesystem::path(".");
  std::filesystem::create_directories(pasta);
  const std::string tmp = arquivo + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << texto;
    if (!out.flush()) throw std::runtime_error("não foi possível gravar " + tmp);
  }
  // The contents must reach the disk before the rename, or a crash could leave the final name on
  // incomplete data.
  Sincronizar(tmp, O_RDONLY);
  std::error_code ec;
  std::filesystem::rename(tmp, destino, ec);
  if (ec) throw std::runtime_error("não foi possível gravar " + arquivo + ": " + ec.message());
  // Syncing the folder makes the rename itself durable.
  Sincronizar(pasta.string(), O_RDONLY | O_DIRECTORY);
}

}  // namespace fiscal::dfe::testing
