#pragma once
// The integrator's log: "dd/mm/yy hh:mm:ss  ->  " and the message, one line
// each, the file opened and closed for every line.
#include <platform/sys/datetime.h>

#include <string>
#include <string_view>

namespace integrador {

// The line for `mensagem` at `quando`, without the line break.
std::string LinhaDeLog(std::string_view mensagem, platform::sys::TDateTime quando);
// Appends the line at Now() (CR LF, the station's code page). Throws when
// the file cannot be written; callers log nothing that carries a password.
void EscreveLog(const std::string& arquivo, std::string_view mensagem);

}  // namespace integrador
