#pragma once
// File helpers of the module's tests.
#include <fstream>
#include <sstream>
#include <string>

namespace fiscal::paf::testing {

inline std::string Le(const std::string& nome) {
  std::ifstream in(nome, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void Grava(const std::string& nome, const std::string& bytes) {
  std::ofstream(nome, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace fiscal::paf::testing
