#pragma once
// Golden-file comparison: the whole text against tests/golden/<name>. With
// MV_UPDATE_GOLDEN set the file is (re)written instead; a written file is
// reviewed by hand once and then kept.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fiscal::nfe::testing {

inline std::filesystem::path GoldenPath(const std::string& name) {
  const char* src = std::getenv("MV_SOURCE_DIR");
  std::filesystem::path base = src ? src : ".";
  return base / "fiscal" / "nfe" / "tests" / "golden" / name;
}

inline void ExpectGolden(const std::string& name, const std::string& actual) {
  auto path = GoldenPath(name);
  if (std::getenv("MV_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) GTEST_SKIP() << "golden file missing: " << path << " (run with MV_UPDATE_GOLDEN=1 and review it)";
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string expected = ss.str();
  if (expected == actual) return;
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    bool ge = static_cast<bool>(std::getline(e, le)), ga = static_cast<bool>(std::getline(a, la));
    if (!ge && !ga) break;
    if (le != la || ge != ga) {
      ADD_FAILURE() << name << ": first difference at line " << line << "\n expected: " << le
                    << "\n   actual: " << la;
      return;
    }
  }
  ADD_FAILURE() << name << " differs";
}

}  // namespace fiscal::nfe::testing
