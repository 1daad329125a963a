#pragma once
// The station's INI files and their S/N flags, as the settings' reader and
// the context's writers both spell them.
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <string>

namespace pos::ini {

inline constexpr const char* kPafEcf = "PafEcf.ini";
inline constexpr const char* kDovuzazodav = "dovuzazodav.ini";
inline constexpr const char* kLocal = "ConfiguracaoLocal";

inline std::string Flag(bool v) { return v ? "S" : "N"; }
inline bool Ligado(const std::string& v) { return platform::util::Trim(v) == "S"; }

// `nome` in the program folder, whatever its case there.
inline std::string Arquivo(const std::string& pasta, const char* nome) {
    return platform::sys::FindFileNoCase(pasta, nome);
}

}  // namespace pos::ini
