#pragma once
// The published guide's field checker (check_fields.py under $MV_SHARED_DATA/sped) over an
// EFD file, for the tests of both EFD files.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <utility>

namespace backoffice::fiscal::testing {

// The checker's exit code and output for `arquivo` under `opcao` ("--icms" or
// "--contribuicoes"); -2 when the tables or python3 are missing.
inline std::pair<int, std::string> ConfereSped(const std::string& arquivo, const char* opcao) {
    const char* data = std::getenv("MV_SHARED_DATA");
    if (!data) return {-2, "MV_SHARED_DATA not set"};
    const std::filesystem::path p = std::filesystem::path(data) / "sped" / "check_fields.py";
    if (!std::filesystem::exists(p) || std::system("command -v python3 >/dev/null 2>&1") != 0)
        return {-2, "EFD layout checker not found under $MV_SHARED_DATA/sped"};
    FILE* f = popen(("python3 '" + p.string() + "' " + opcao + " '" + arquivo + "' 2>&1").c_str(), "r");
    if (!f) return {-1, "popen failed"};
    std::string saida;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), f)) saida.append(buf.data(), n);
    const int rc = pclose(f);
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, saida};
}

}  // namespace backoffice::fiscal::testing
