#pragma once
// The table screen's start-up steps that touch no window.
#include <string>

namespace pos::mesas {

// The printer state file (OrviECF001.INI) gets the PIX form
// [Forma_Pagamento05] appended when it has none: the file is otherwise
// left byte for byte as it was (its line ends followed). True when it was
// added now; false when the file is missing or already has the section.
// A file that cannot be written raises ErroMesas.
bool IncluiFormaPagamentoPix(const std::string& arquivo);

}  // namespace pos::mesas
