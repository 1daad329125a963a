/*
 * Builds the tool's window over the program folder when the shell calls Start, which returns no
 * exit code once the window exists.
 */
#include "configtool/programa.h"

#include <platform/sys/paths.h>

namespace configtool {

std::optional<int> Programa::Start(const std::vector<std::string>&) {
    janela_ = std::make_unique<TfrmPrincipal>(nullptr, platform::sys::ProgramFolder());
    return std::nullopt;
}

int RunMVVelkastoConfigNew(int argc, char** argv) {
    Programa programa;
    return common::RunProgram(programa, argc, argv);
}

}  // namespace configtool
