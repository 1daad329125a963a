#pragma once
// Libraries of device makers and payment clients, loaded by name at run time.
//
// Callers name a library by its Windows file name ("Bemafi32.dll"); the
// name map (a setting) says which shared object stands for it here. A name
// the map does not hold becomes "lib<stem in lower case>.so"
// ("Bemafi32.dll" -> "libbemafi32.so"). With a PathDLL folder the file is
// taken from that folder; without one the system's library search finds it.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <platform/sys/error.h>

namespace platform::lib {

// The library cannot be loaded.
class ELibraryError : public platform::sys::Exception {
public:
    using platform::sys::Exception::Exception;
};

// A function the caller needs is not in the library (or the library is
// missing). The message is "Erro ao carregar a função:<name> de: <library>";
// callers with a text of their own build it from Function() and Library().
class ELibraryFunctionError : public ELibraryError {
public:
    ELibraryFunctionError(std::string function, std::string library);
    const std::string& Function() const { return function_; }
    const std::string& Library() const { return library_; }

private:
    std::string function_;
    std::string library_;
};

class TLibraryNameMap {
public:
    // Windows name in any case -> shared object name or full path.
    void Set(std::string_view windowsName, std::string_view sharedObject);
    void Load(const std::vector<std::pair<std::string, std::string>>& pairs);
    void Clear();
    std::string Resolve(std::string_view windowsName) const;

private:
    std::map<std::string, std::string> map_;  // lower-case name -> shared object
};

// The map every library uses; a program loads its [Bibliotecas] section into it.
TLibraryNameMap& LibraryNames();

class TOrviLibrary {
public:
    explicit TOrviLibrary(std::string windowsName, std::string pathDll = "");
    ~TOrviLibrary();
    TOrviLibrary(const TOrviLibrary&) = delete;
    TOrviLibrary& operator=(const TOrviLibrary&) = delete;

    const std::string& WindowsName() const { return windowsName_; }
    // What is handed to the loader: the mapped name, below PathDLL when set.
    std::string FileName() const;
    void SetPathDLL(std::string pathDll);

    // Throws ELibraryError "Erro ao carregar a biblioteca: <Windows name> (<file>)".
    void Load();
    bool TryLoad();
    bool Loaded() const { return handle_ != nullptr; }
    // Releases the library; pointers bound before are invalid afterwards.
    void Unload();

    // Loads the library when needed; null when it or the function is missing.
    void* Function(const std::string& name);
    template <class F>
    F* Bind(const std::string& name) {
        return reinterpret_cast<F*>(Function(name));
    }
    // As Bind, but a missing library or function throws ELibraryFunctionError.
    template <class F>
    F* BindRequired(const std::string& name) {
        if (void* f = Function(name)) return reinterpret_cast<F*>(f);
        throw ELibraryFunctionError(name, windowsName_);
    }

    // The loader's text for the last failure (for logs).
    const std::string& LastError() const { return lastError_; }

private:
    std::string windowsName_;
    std::string pathDll_;
    void* handle_ = nullptr;
    std::string lastError_;
};

}  // namespace platform::lib
