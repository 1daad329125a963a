#pragma once
// The table screen's start-up steps that touch no window.
#include <string>

namespace pos::mesas {

// The printer state file (OrviECF001.INI) gets the PIX form
// [Forma_Pagamento05] appended when it has none: the file is otherwise
// left byte for byte as it was (its line ends followed). Only after the
// forms 00 to 04, which the printer reads in a row before it. True when it
// was added now; false when the file is missing, already has the section
// or lacks one of the forms before it.
// A file that cannot be written raises ErroMesas.
bool IncluiFormaPagamentoPix(const std::string& arquivo);

}  // namespace pos::mesas
