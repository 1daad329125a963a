/*
 * Gives the device tests a temporary folder, whole-file reads as raw bytes, and the path of
 * expected output kept in the source tree.
 */
#pragma once
// Helpers shared by the device tests: a private temporary folder and golden files.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <platform/sys/paths.h>

namespace platform::device::testing {

class TTempDir {
public:
    std::string File(const std::string& name) const { return folder_.File(name); }
    std::filesystem::path Path() const { return std::filesystem::path(folder_.Path()).parent_path(); }

private:
    platform::sys::TempFolder folder_{"mvdev"};
};

// A file that cannot be opened reads as an empty string, not as an error.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline std::string GoldenPath(const std::string& name) {
    // Without MV_SOURCE_DIR the path is relative to the working directory.
    const char* source = std::getenv("MV_SOURCE_DIR");
    return std::string(source ? source : ".") + "/platform/device/tests/golden/" + name;
}

}  // namespace platform::device::testing
