// The payment program's memory, shared by the libraries of our own: what it
// approved and how each approval was settled, in the file MV_SIM_LIVRO names
// (none: nothing kept), so that it outlives the point of sale's process.
// A settlement names its transaction by the identifiers the real protocol
// confirms it by; a repeat of one already settled changes nothing and is
// noted as such ("REPETIDA"), as the real programs take it.
//
// Lines: "APROVADA <key>", "CNF <key>", "NCN <key>", "REPETIDA CNF|NCN <key>".
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace mvsim {

inline std::string ArquivoLivro() {
    const char* p = std::getenv("MV_SIM_LIVRO");
    return p ? p : "";
}

// One write of the whole line: a kill leaves it whole or absent.
inline void Anotar(const std::string& linha) {
    const std::string arq = ArquivoLivro();
    if (arq.empty()) return;
    const int fd = ::open(arq.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string l = linha + "\n";
    if (::write(fd, l.data(), l.size()) < 0) {
    }
    ::close(fd);
}

inline bool Anotado(const std::string& linha) {
    const std::string arq = ArquivoLivro();
    if (arq.empty()) return false;
    std::ifstream in(arq);
    for (std::string l; std::getline(in, l);)
        if (l == linha) return true;
    return false;
}

inline void Aprovada(const std::string& chave) {
    if (!Anotado("APROVADA " + chave)) Anotar("APROVADA " + chave);
}

// The first approval not settled yet ("" when none).
inline std::string PendenteSemLiquidacao() {
    const std::string arq = ArquivoLivro();
    if (arq.empty()) return {};
    std::ifstream in(arq);
    std::vector<std::string> aprovadas;
    std::set<std::string> liquidadas;
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("APROVADA ", 0) == 0) aprovadas.push_back(l.substr(9));
        else if (l.rfind("CNF ", 0) == 0 || l.rfind("NCN ", 0) == 0) liquidadas.insert(l.substr(4));
    }
    for (const auto& a : aprovadas)
        if (!liquidadas.count(a)) return a;
    return {};
}

// The first settlement of a transaction takes effect; any later one is a no-op.
inline void Liquidar(const std::string& tipo, const std::string& chave) {
    if (Anotado("CNF " + chave) || Anotado("NCN " + chave)) Anotar("REPETIDA " + tipo + " " + chave);
    else Anotar(tipo + " " + chave);
}

}  // namespace mvsim
