// The flows' writes behind the programs' backs: only through the named list,
// and the list kept short.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Grows only with a reason no screen can meet, and then this number with it.
constexpr std::size_t kTamanhoDaLista = 8;

TEST(Excecoes, ListaCurta) {
    EXPECT_LE(Excecoes().size(), kTamanhoDaLista) << "a new write behind the programs' backs: make it through "
                                                     "the program's screens instead";
    for (const auto& [nome, razao] : Excecoes()) EXPECT_GE(razao.size(), 40u) << nome << ": its reason, in full";
}

// A flow that writes a settings file or opens the database itself, outside Excecao.
TEST(Excecoes, SoPelaLista) {
    const Paths paths = Paths::FromEnvironment();
    if (paths.source.empty()) GTEST_SKIP() << "MV_SOURCE_DIR not set (run through CTest)";
    const std::regex proibido(
        R"(TIniFile|WriteString|WriteInteger|demo_ini_set|#include\s*<platform/db/|\bExec\s*\(|ofstream\s*\([^;]*\.(ini|INI|Ini)\b)");
    int arquivos = 0;
    for (const auto& e : std::filesystem::directory_iterator(paths.source + "scenario")) {
        const std::string nome = e.path().filename().string();
        if (nome.rfind("shop_day_", 0) != 0 || e.path().extension() != ".cpp") continue;
        ++arquivos;
        const std::string texto = ReadFile(e.path().string());
        std::smatch m;
        EXPECT_FALSE(std::regex_search(texto, m, proibido))
            << nome << " writes behind the programs' backs (\"" << m.str() << "\"): use its screens, or Excecao with a "
            << "name on the list";
    }
    EXPECT_GT(arquivos, 10);
}

}  // namespace
}  // namespace scenario
