#pragma once
// Field and file helpers shared by the RFD journal and its daily file.
#include <string>
#include <vector>

namespace fiscal::paf::rfd {

// A text padded with blanks on the right, cut to the width.
std::string Esq(const std::string& s, std::size_t largura);
// A number text padded with zeros on the left, cut to the width.
std::string Dir(const std::string& s, std::size_t largura);
std::string Num(long long n, std::size_t largura);
// Money in cents, halves to even, zero-padded.
std::string Dinheiro(double v, std::size_t largura);
// Files in the station's ANSI code page (read also as UTF-8).
std::string LerTexto(const std::string& arquivo);
void GravarTexto(const std::string& arquivo, const std::string& texto, bool anexa);
std::vector<std::string> LerLinhas(const std::string& arquivo);
bool Existe(const std::string& arquivo);

}  // namespace fiscal::paf::rfd
