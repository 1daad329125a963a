#pragma once
// Compares a written file with its reference under tests/golden, line by line first so a
// failure names the first differing line, then byte for byte. A copy of the written file
// is left in the current folder to review when a reference changes or is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "testutil.h"

namespace fiscal::sped::testutil {

inline void ComparaGolden(const std::string& arquivo, const std::string& nome) {
  std::string atual = ReadBytes(arquivo);
  std::ofstream(nome, std::ios::binary) << atual;
  const char* fonte = std::getenv("MV_SOURCE_DIR");
  std::string golden = std::string(fonte ? fonte : ".") + "/fiscal/sped/tests/golden/" + nome;
  if (!std::filesystem::exists(golden))
    GTEST_SKIP() << "reference " << golden << " missing; review ./" << nome << " and copy it there";
  auto esperado = ReadLines(golden), obtido = ReadLines(arquivo);
  for (std::size_t i = 0; i < std::max(esperado.size(), obtido.size()); ++i) {
    std::string e = i < esperado.size() ? esperado[i] : "<none>", o = i < obtido.size() ? obtido[i] : "<none>";
    ASSERT_EQ(o, e) << "first difference at line " << i + 1;
  }
  EXPECT_EQ(atual, ReadBytes(golden));
}

}  // namespace fiscal::sped::testutil
