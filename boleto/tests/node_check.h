#pragma once
// Runs one of the outside checks in tests/node (npm packages pinned in its
// package.json, installed by scripts/setup) over a file. Tests skip with a
// message when Node or the packages are absent.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace boleto::testing {

inline std::string NodeFolder() {
    const char* src = std::getenv("MV_SOURCE_DIR");
    return src ? std::string(src) + "/boleto/tests/node" : std::string();
}

// Empty when the check can run, else why not.
inline std::string NodeMissing(const std::string& package) {
    if (NodeFolder().empty()) return "MV_SOURCE_DIR not set";
    if (std::system("command -v node >/dev/null 2>&1") != 0) return "Node.js is not installed (scripts/setup installs it)";
    if (std::system(("test -d '" + NodeFolder() + "/node_modules/" + package + "'").c_str()) != 0)
        return "npm package " + package + " is not installed (run scripts/setup)";
    return {};
}

// Output of `node <script> <file>` run from tests/node; nullopt when it failed to start.
inline std::optional<std::string> RunNode(const std::string& script, const std::string& file) {
    const std::string cmd = "cd '" + NodeFolder() + "' && node " + script + " '" + file + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    std::string out;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe.get())) > 0) out.append(buf.data(), n);
    return out;
}

}  // namespace boleto::testing
