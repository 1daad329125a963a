#pragma once
// The golden documents of the writer and what the round-trip tests need to
// compare them: the list of files, their text and the first differing line.

#include "golden.h"

#include <fiscal/dfe/fusohorario.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fiscal::nfe::testing {

inline std::vector<std::string> GoldenDocuments() {
  std::vector<std::string> names;
  auto dir = GoldenPath("");
  if (!std::filesystem::is_directory(dir)) return names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".xml") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    bool ge = static_cast<bool>(std::getline(e, le)), ga = static_cast<bool>(std::getline(a, la));
    if (!ge && !ga) return "differs after the last line";
    if (le != la || ge != ga)
      return "line " + std::to_string(line) + "\n expected: " + le + "\n   actual: " + la;
  }
}

// The golden documents carry the offsets of the issuer's state: tests that
// write them set that time zone and give the process its own back after.
class StateTimeZone : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = dfe::FusoHorarioConfigurado();
    dfe::ConfigurarFusoHorario({dfe::tzPCN, ""});
  }
  void TearDown() override { dfe::ConfigurarFusoHorario(saved_); }

 private:
  dfe::TTimeZoneConf saved_;
};

}  // namespace fiscal::nfe::testing
