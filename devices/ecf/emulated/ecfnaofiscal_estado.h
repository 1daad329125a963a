#pragma once
// Helpers the non-fiscal printer's state file and its driver share.
#include <string>

namespace devices::ecf::detail {

std::string Zeros(int v, int digitos);
// "#27,#64": every byte as its decimal code, and back.
std::string ComandoParaINI(const std::string& cmd);
std::string ComandoDoINI(const std::string& texto);

}  // namespace devices::ecf::detail
