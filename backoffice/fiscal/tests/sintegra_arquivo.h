#pragma once
// A Sintegra file as the tests read it back: its bytes and its lines.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace backoffice::fiscal::testes {

inline std::string Le(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Split at CR LF; the last line is what follows the last CR LF.
inline std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> l;
    for (std::size_t i = 0;;) {
        const std::size_t f = texto.find("\r\n", i);
        l.push_back(texto.substr(i, f == std::string::npos ? std::string::npos : f - i));
        if (f == std::string::npos) return l;
        i = f + 2;
    }
}

}  // namespace backoffice::fiscal::testes
