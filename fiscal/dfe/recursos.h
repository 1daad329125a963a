#pragma once
// Texts built into the program (the service address tables), found by name
// as the settings name them. A module registers its texts before the first
// lookup; the name is compared exactly.

#include <string>
#include <string_view>
#include <vector>

namespace fiscal::dfe {

// The text must live as long as the program (a string literal).
void RegistrarRecurso(std::string_view nome, std::string_view texto);
// Empty when no text of that name is registered.
std::string ObterRecurso(std::string_view nome);
// Lines of a text (LF or CR LF), without their line ends.
std::vector<std::string> DividirLinhas(std::string_view texto);

}  // namespace fiscal::dfe
