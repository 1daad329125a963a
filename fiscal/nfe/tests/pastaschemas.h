#pragma once
// Shared helpers of the NF-e tests: the folder of the newest official NF-e schema package under
// $MV_SHARED_DATA/schemas/nfe holding the given schema file, or empty
// (tests then skip with a message).

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fiscal::nfe::testing {

// Occurrences of sub in s.
inline std::size_t Conta(const std::string& s, const std::string& sub) {
  std::size_t n = 0;
  for (std::size_t p = s.find(sub); p != std::string::npos; p = s.find(sub, p + 1)) ++n;
  return n;
}

inline std::string PastaSchemas(const std::string& arquivo) {
  const char* data = std::getenv("MV_SHARED_DATA");
  if (!data) return {};
  std::filesystem::path base = std::filesystem::path(data) / "schemas" / "nfe";
  if (!std::filesystem::is_directory(base)) return {};
  std::string melhor;
  for (const auto& e : std::filesystem::directory_iterator(base))
    if (e.is_directory() && std::filesystem::exists(e.path() / arquivo) &&
        e.path().filename().string() > std::filesystem::path(melhor).filename().string())
      melhor = e.path().string();
  return melhor;
}

}  // namespace fiscal::nfe::testing
