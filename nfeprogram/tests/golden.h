#pragma once
// Golden files of the NF-e program's tests, under nfeprogram/tests/golden.
// MV_UPDATE_GOLDEN=1 writes the file from the result (the case passes); a
// missing file is a failure, so a file left out of a commit is noticed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace nfeprogram::testing {

inline bool AtualizaGolden() {
    const char* v = std::getenv("MV_UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

// The folder of the golden files in the source tree (MV_SOURCE_DIR, set by CTest).
inline std::filesystem::path PastaGolden() {
    const char* fonte = std::getenv("MV_SOURCE_DIR");
    return fonte ? std::filesystem::path(fonte) / "nfeprogram/tests/golden" : std::filesystem::path();
}

inline void ComparaGolden(const std::filesystem::path& arquivo, const std::string& atual, const std::string& caso) {
    if (AtualizaGolden()) {
        std::filesystem::create_directories(arquivo.parent_path());
        std::ofstream out(arquivo, std::ios::binary);
        out << atual;
        out.close();
        if (!out) ADD_FAILURE() << "golden file not written: " << arquivo;
        return;
    }
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "golden file missing: " << arquivo << " (run with MV_UPDATE_GOLDEN=1 and review it)";
        return;
    }
    std::stringstream esperado;
    esperado << in.rdbuf();
    EXPECT_EQ(atual, esperado.str()) << caso;
}

}  // namespace nfeprogram::testing
