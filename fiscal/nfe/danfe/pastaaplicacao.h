#pragma once
// Folder of the running program (or of the library holding this code) and
// small folder helpers of the NF-e program.

#include <string>
#include <string_view>

namespace fiscal::nfe::danfe {

// The program's folder with a final separator, or empty when the file name
// of the module could not be obtained. Worked out once, on first use.
const std::string& PastaAplicacao();
// True for an existing folder (a link to a folder counts); false for a file.
bool DiretorioExiste(std::string_view pasta);
// The text with a final separator when it is not empty and has none: "\"
// for a Windows-style path (backslashes, no "/"), else "/".
std::string IncluirBarraFinal(std::string_view texto);
// The folder of a module's file name: the long-path prefix "\\?\" dropped,
// then the folder part with its final separator; empty for an empty name.
std::string PastaDoModulo(std::string_view nomeArquivo);

}  // namespace fiscal::nfe::danfe
