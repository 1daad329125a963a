#pragma once
// Printer code pages the platform's encodings do not carry (850 and 852), and
// the conversion between the suite's UTF-8 text and a printer code page.
#include <string>
#include <string_view>

namespace devices::ecf {

// 850, 852, 1252 and 28591; false for any other.
bool PaginaSuportada(int pagina);
// Characters the page cannot hold become "?".
std::string Utf8ParaPagina(std::string_view utf8, int pagina);
std::string PaginaParaUtf8(std::string_view bytes, int pagina);

}  // namespace devices::ecf
