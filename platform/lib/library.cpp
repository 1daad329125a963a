#include "library.h"

#include <dlfcn.h>

#include <cctype>

#include <platform/sys/paths.h>

namespace platform::lib {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

ELibraryFunctionError::ELibraryFunctionError(std::string function, std::string library)
    : ELibraryError("Erro ao carregar a função:" + function + " de: " + library),
      function_(std::move(function)),
      library_(std::move(library)) {}

void TLibraryNameMap::Set(std::string_view windowsName, std::string_view sharedObject) {
    map_[Lower(windowsName)] = std::string(sharedObject);
}

void TLibraryNameMap::Load(const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (const auto& [name, target] : pairs) Set(name, target);
}

void TLibraryNameMap::Clear() { map_.clear(); }

std::string TLibraryNameMap::Resolve(std::string_view windowsName) const {
    std::string key = Lower(windowsName);
    if (auto it = map_.find(key); it != map_.end()) return it->second;
    // Only the file name counts: a folder in front belongs to PathDLL.
    if (auto slash = key.find_last_of("/\\"); slash != std::string::npos) key.erase(0, slash + 1);
    if (key.ends_with(".dll")) key.resize(key.size() - 4);
    return "lib" + key + ".so";
}

TLibraryNameMap& LibraryNames() {
    static TLibraryNameMap map;
    return map;
}

TOrviLibrary::TOrviLibrary(std::string windowsName, std::string pathDll)
    : windowsName_(std::move(windowsName)), pathDll_(std::move(pathDll)) {}

TOrviLibrary::~TOrviLibrary() { Unload(); }

void TOrviLibrary::SetPathDLL(std::string pathDll) { pathDll_ = std::move(pathDll); }

std::string TOrviLibrary::FileName() const {
    std::string mapped = LibraryNames().Resolve(windowsName_);
    if (pathDll_.empty() || mapped.find('/') != std::string::npos) return mapped;
    // A Windows folder (c:\Bema) is mapped as every other Windows path.
    return platform::sys::IncludeTrailingPathDelimiter(platform::sys::MapWindowsPath(pathDll_)) + mapped;
}

bool TOrviLibrary::TryLoad() {
    if (handle_) return true;
    std::string file = FileName();
    handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* error = ::dlerror();
        lastError_ = error ? error : file;
    }
    return handle_ != nullptr;
}

void TOrviLibrary::Load() {
    if (!TryLoad()) throw ELibraryError("Erro ao carregar a biblioteca: " + windowsName_ + " (" + FileName() + ")");
}

void TOrviLibrary::Unload() {
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
}

void* TOrviLibrary::Function(const std::string& name) {
    if (!TryLoad()) return nullptr;
    ::dlerror();
    void* f = ::dlsym(handle_, name.c_str());
    if (!f) {
        const char* error = ::dlerror();
        lastError_ = error ? error : name;
    }
    return f;
}

}  // namespace platform::lib
