/*
 * Gives the label tests file reading, paths into the source tree and a byte comparison with stored
 * output. Test data and golden files are both located through SourcePath, which falls back to the
 * working directory when MV_SOURCE_DIR is unset.
 */
#pragma once
// Helpers of the label tests: a private folder, files, golden comparison.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <platform/sys/paths.h>

namespace devices::labels::testing {

using TTempDir = platform::sys::TempFolder;

// Binary mode keeps CR and LF as sent. A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline std::string SourcePath(const std::string& relative) {
    const char* source = std::getenv("MV_SOURCE_DIR");
    return std::string(source ? source : ".") + "/devices/labels/tests/" + relative;
}

// Compares bytes with tests/golden/<name>; MV_UPDATE_GOLDEN=1 rewrites the file.
inline void ExpectGolden(const std::string& bytes, const std::string& name) {
    std::string path = SourcePath("golden/" + name);
    // Being set is enough, whatever the value; the run then compares nothing.
    if (std::getenv("MV_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << bytes;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << "missing golden file " << path;
    std::string expected = ReadFile(path);
    if (bytes == expected) return;
    std::size_t at = 0;
    while (at < bytes.size() && at < expected.size() && bytes[at] == expected[at]) ++at;
    // Forty bytes from the first difference keep the message short. When one side is a prefix of
    // the other, its excerpt is empty.
    ADD_FAILURE() << name << " differs at byte " << at << ": got \"" << bytes.substr(at, 40) << "\" expected \""
                  << expected.substr(at, 40) << "\"";
}

}  // namespace devices::labels::testing
