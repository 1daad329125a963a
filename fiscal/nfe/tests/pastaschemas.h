#pragma once
// The folder of the newest official NF-e schema package under
// $MV_SHARED_DATA/schemas/nfe holding the given schema file, or empty
// (tests then skip with a message).

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fiscal::nfe::testing {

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
