/*
 * Text helpers for the drivers, with no state kept between calls: they make control bytes
 * readable, fill message placeholders, fit text to a printer's columns and load cheque models from
 * a file or from built-in lines.
 */
#include "texto.h"

#include "devices/ecf/driver/erros.h"

#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <filesystem>
#include <fstream>

namespace devices::ecf {

std::string StrCtrlLegivel(std::string_view bytes) {
  static const char* const nomes[32] = {"[NUL]", "[SOH]", "[STX]", "[ETX]", nullptr, "[ENQ]", "[ACK]", nullptr,
                                        "[BS]",  "[TAB]", "[LF]",  nullptr, "[FF]",  "[CR]",  nullptr, nullptr,
                                        nullptr, "[WAK]", nullptr, nullptr, nullptr, "[NAK]", nullptr, nullptr,
                                        nullptr, nullptr, nullptr, "[ESC]", "[FS]",  "[GS]",  nullptr, nullptr};
  std::string out;
  // Unsigned, so that high bytes do not become negative indexes. Control bytes without a name show
  // their number: 4 gives "[4]".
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
    // The search goes on after the inserted value, so a "%" inside it is not taken for a
    // placeholder. Values left over are ignored.
    de = p + v.size();
  }
  return texto;
}

std::string AjustaLinhas(std::string_view texto, int colunas, int maxLinhas) {
  std::string t(texto);
  for (std::size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, "\n");
  std::size_t n = colunas > 0 ? static_cast<std::size_t>(colunas) : 1;
  std::vector<std::string> linhas;
  for (const std::string& parte : platform::util::SplitString(t, "\n")) {
    std::string resto = parte;
    // The body runs at least once, which keeps empty lines.
    do {
      std::string pedaco = platform::util::LeftStr(resto, n);
      std::size_t usados = platform::util::Length(pedaco);
      // A cut right after "<" or "</" would part a tag from its opening, so the piece takes two
      // more characters and may exceed the columns.
      if (pedaco.ends_with("<") || pedaco.ends_with("</")) {
        pedaco = platform::util::LeftStr(resto, n + 2);
        usados = platform::util::Length(pedaco);
      }
      linhas.push_back(pedaco);
      resto = platform::util::Copy(resto, static_cast<long>(usados) + 1, static_cast<long>(platform::util::Length(resto)));
    } while (!resto.empty());
  }
  // Zero or less means no limit.
  if (maxLinhas > 0 && linhas.size() > static_cast<std::size_t>(maxLinhas)) linhas.resize(static_cast<std::size_t>(maxLinhas));
  std::string out;
  for (const auto& l : linhas) out += l + "\n";
  return out.empty() ? "\n" : out;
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
      // With no blank to break at, or only a leading one, the word is cut at the width.
      if (corte == std::string::npos || corte == 0) corte = cabe.size();
      linhas.push_back(linha.substr(0, corte));
      // The blank at the break is dropped: "abc def" in 5 columns gives "abc" and "def".
      linha = linha.substr(corte + (corte < linha.size() && linha[corte] == ' ' ? 1 : 0));
    } while (!linha.empty());
  }
  return linhas;
}

std::vector<std::string> LeModelosCheque(std::string& arquivo, const std::string& padrao,
                                         const std::vector<std::string>& embutidos) {
  if (!arquivo.empty() && !std::filesystem::exists(arquivo)) {
    const std::string nome = arquivo;
    // Cleared before throwing, so the caller's next try uses the default file.
    arquivo.clear();
    throw EOrviECFErro("Arquivo " + nome + " não encontrado. Valores padrões serão utilizados.");
  }
  const std::string arq =
      arquivo.empty() ? platform::sys::IncludeTrailingPathDelimiter(platform::sys::ProgramFolder()) + padrao : arquivo;
  std::ifstream f(arq);
  // Built-in models serve only when the file can't be opened; an empty file gives an empty list.
  if (!f) return embutidos;
  std::vector<std::string> r;
  for (std::string l; std::getline(f, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    r.push_back(l);
  }
  return r;
}

}  // namespace devices::ecf
