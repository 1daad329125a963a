#pragma once
// The newest NF-e schema package under $MV_SHARED_DATA/schemas/nfe: the
// folder whose name sorts last (PL_010... after PL_009...) and holds
// nfe_v4.00.xsd. Empty when the shared data is absent.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fiscal::nfe::testing {

inline std::string NewestSchemaFolder() {
  const char* data = std::getenv("MV_SHARED_DATA");
  if (!data) return {};
  std::filesystem::path base = std::filesystem::path(data) / "schemas" / "nfe";
  if (!std::filesystem::is_directory(base)) return {};
  std::string best;
  for (const auto& e : std::filesystem::directory_iterator(base))
    if (e.is_directory() && std::filesystem::exists(e.path() / "nfe_v4.00.xsd") &&
        e.path().filename().string() > std::filesystem::path(best).filename().string())
      best = e.path().string();
  return best;
}

}  // namespace fiscal::nfe::testing
