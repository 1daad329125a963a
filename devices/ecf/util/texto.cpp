#include "texto.h"

#include <platform/util/text.h>

namespace devices::ecf {

std::string StrCtrlLegivel(std::string_view bytes) {
  static const char* const nomes[32] = {"[NUL]", "[SOH]", "[STX]", "[ETX]", nullptr, "[ENQ]", "[ACK]", nullptr,
                                        "[BS]",  "[TAB]", "[LF]",  nullptr, "[FF]",  "[CR]",  nullptr, nullptr,
                                        nullptr, "[WAK]", nullptr, nullptr, nullptr, "[NAK]", nullptr, nullptr,
                                        nullptr, nullptr, nullptr, "[ESC]", "[FS]",  "[GS]",  nullptr, nullptr};
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 32 && c <= 126)
      out += static_cast<char>(c);
    else if (c < 32 && nomes[c])
      out += nomes[c];
    else
      out += "[" + std::to_string(c) + "]";
  }
  return out;
}

std::string FormataMsg(std::string texto, std::initializer_list<std::string> valores) {
  std::size_t de = 0;
  for (const std::string& v : valores) {
    std::size_t p = texto.find('%', de);
    if (p == std::string::npos || p + 1 >= texto.size()) break;
    texto.replace(p, 2, v);
    de = p + v.size();
  }
  return texto;
}

std::vector<std::string> QuebraLinhas(std::string_view texto, int colunas) {
  namespace util = platform::util;
  std::vector<std::string> linhas;
  std::size_t n = colunas > 0 ? static_cast<std::size_t>(colunas) : 1;
  for (std::string linha : util::SplitString(texto, "\n")) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    do {
      if (util::Length(linha) <= n) {
        linhas.push_back(linha);
        break;
      }
      std::string cabe = util::LeftStr(linha, n);
      std::size_t corte = cabe.rfind(' ');
      if (corte == std::string::npos || corte == 0) corte = cabe.size();
      linhas.push_back(linha.substr(0, corte));
      linha = linha.substr(corte + (corte < linha.size() && linha[corte] == ' ' ? 1 : 0));
    } while (!linha.empty());
  }
  return linhas;
}

}  // namespace devices::ecf
