#include "platform/sys/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/sys/error.h"

namespace platform::sys {
namespace {

std::string EnvFolder(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? IncludeTrailingPathDelimiter(v) : std::string();
}

std::string ExecutableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return IncludeTrailingPathDelimiter(std::filesystem::current_path().string());
    return IncludeTrailingPathDelimiter(exe.parent_path().string());
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Joins the "\"- or "/"-separated parts of rel under root, dropping "." and
// empty parts; ".." removes a part but never climbs above root.
std::string JoinUnder(const std::string& root, std::string_view rel) {
    std::vector<std::string> parts;
    std::string cur;
    auto flush = [&] {
        if (cur == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!cur.empty() && cur != ".") {
            parts.push_back(cur);
        }
        cur.clear();
    };
    for (char c : rel) {
        if (c == '\\' || c == '/') flush();
        else cur += c;
    }
    flush();
    std::string out = root;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
    const char last = rel.empty() ? 0 : rel.back();
    if ((last == '\\' || last == '/') && !parts.empty()) out += '/';
    return out;
}

// Case-insensitive ASCII and UTF-8-byte compare: letters beyond ASCII must
// match exactly, as they are rare in the names the programs use.
bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

std::string ProgramFolder() {
    const std::string home = EnvFolder("MV_HOME");
    return home.empty() ? ExecutableFolder() : home;
}

std::string DataRoot() {
    std::string root = EnvFolder("MV_DATA");
    if (!root.empty()) return root;
    const std::string home = EnvFolder("HOME");
    return (home.empty() ? TempDirectory() : home) + ".local/share/mvsuite/";
}

std::string MapWindowsPath(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        std::string root = DataRoot() + Lower(path[0]) + "/";
        return JoinUnder(root, path.substr(2));
    }
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') return JoinUnder(DataRoot() + "unc/", path.substr(2));
    if (!path.empty() && path[0] == '/') return JoinUnder("/", path);
    if (!path.empty() && path[0] == '\\') return JoinUnder(DataRoot(), path);
    return JoinUnder(ProgramFolder(), path);
}

std::string FindFileNoCase(std::string_view folder, std::string_view name) {
    const std::string dir = IncludeTrailingPathDelimiter(folder);
    const std::string exact = dir + std::string(name);
    if (FileExists(exact) || DirectoryExists(exact)) return exact;
    if (DIR* d = ::opendir(dir.empty() ? "." : dir.c_str())) {
        std::string found;
        while (dirent* e = ::readdir(d)) {
            if (SameNoCase(e->d_name, name)) {
                found = dir + e->d_name;
                break;
            }
        }
        ::closedir(d);
        if (!found.empty()) return found;
    }
    return exact;
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string p(path);
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    std::string p(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string ExtractFilePath(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ExtractFileName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExtractFileExt(std::string_view path) {
    const std::string name = ExtractFileName(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    const std::string name = ExtractFileName(path);
    const auto dot = name.rfind('.');
    const std::size_t keep = path.size() - name.size() + (dot == std::string::npos ? name.size() : dot);
    return std::string(path.substr(0, keep)) + std::string(ext);
}

bool FileExists(std::string_view path) {
    struct stat st{};
    return ::stat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st{};
    return ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::string(path), ec);
    return DirectoryExists(path);
}

bool DeleteFile(std::string_view path) { return ::unlink(std::string(path).c_str()) == 0; }

bool RenameFile(std::string_view from, std::string_view to) {
    // Like the original, an existing target is not replaced.
    if (FileExists(to) || DirectoryExists(to)) return false;
    return std::rename(std::string(from).c_str(), std::string(to).c_str()) == 0;
}

namespace {

bool SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool ReplaceFileDurably(std::string_view tempPath, std::string_view path) {
    const std::string from(tempPath), to(path);
    if (!SyncPath(from, O_RDONLY) || std::rename(from.c_str(), to.c_str()) != 0) {
        ::unlink(from.c_str());
        return false;
    }
    // The rename is an entry of the folder: it lasts only once the folder is on disk.
    const std::string folder = ExtractFilePath(to);
    return SyncPath(folder.empty() ? std::string(".") : folder, O_RDONLY | O_DIRECTORY);
}

namespace {

// The content in a fresh file beside 'path' (named in 'temp'), left open and
// not forced; -1 (nothing left behind) when it cannot be written.
int WriteTempBeside(std::string_view path, std::string_view content, std::string& temp) {
    temp = std::string(path) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        temp.clear();
        return -1;
    }
    ::fchmod(fd, 0644);
    for (std::size_t feito = 0; feito < content.size();) {
        const ssize_t n = ::write(fd, content.data() + feito, content.size() - feito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            temp.clear();
            return -1;
        }
        feito += static_cast<std::size_t>(n);
    }
    return fd;
}

// 'to' made a name of the regular file 'from' (a fresh link beside it, renamed
// over it), unless it is one already; the folder is not forced.
bool LinkInPlace(const std::string& from, const std::string& to) {
    struct stat origem{}, destino{};
    if (::stat(from.c_str(), &origem) != 0 || !S_ISREG(origem.st_mode)) return false;
    if (::stat(to.c_str(), &destino) == 0 && destino.st_dev == origem.st_dev && destino.st_ino == origem.st_ino)
        return true;
    // A fresh name beside 'to' (link never replaces), then renamed over it.
    static std::atomic<unsigned> sequencia{0};
    std::string temp;
    for (int tentativa = 0;; ++tentativa) {
        temp = to + ".l" + std::to_string(::getpid()) + "_" + std::to_string(++sequencia);
        if (::link(from.c_str(), temp.c_str()) == 0) break;
        if (errno != EEXIST || tentativa >= 16) return false;
    }
    if (std::rename(temp.c_str(), to.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool WriteFileBeside(std::string_view path, std::string_view content, bool durable) {
    std::string temp;
    const int fd = WriteTempBeside(path, content, temp);
    if (fd < 0) return false;
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    if (durable) return ReplaceFileDurably(temp, path);
    if (std::rename(temp.c_str(), std::string(path).c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileDurably(std::string_view path, std::string_view content) { return WriteFileBeside(path, content, true); }

bool WriteFileAtomically(std::string_view path, std::string_view content) {
    return WriteFileBeside(path, content, false);
}

bool LinkFileDurably(std::string_view existing, std::string_view path) {
    const std::string to(path);
    if (!LinkInPlace(std::string(existing), to)) return false;
    // The entry (new, or already that file) lasts once its folder is on disk.
    const std::string folder = ExtractFilePath(to);
    return SyncPath(folder.empty() ? std::string(".") : folder, O_RDONLY | O_DIRECTORY);
}

DurableFile::~DurableFile() { Drop(); }

void DurableFile::Drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool DurableFile::Write(std::string_view path, std::string_view content) {
    Drop();
    path_ = std::string(path);
    content_ = std::string(content);
    fd_ = WriteTempBeside(path_, content_, temp_);
    return fd_ >= 0;
}

bool DurableFile::Place(const std::vector<std::string>& others) {
    if (fd_ < 0 || temp_.empty()) return false;
    const bool gravado = ::fsync(fd_) == 0;
    const bool fechado = ::close(fd_) == 0;
    fd_ = -1;
    if (!gravado || !fechado || std::rename(temp_.c_str(), path_.c_str()) != 0) {
        Drop();
        return false;
    }
    temp_.clear();
    std::vector<std::string> pastas{ExtractFilePath(path_)};
    bool ok = true;
    for (const std::string& outro : others) {
        if (outro == path_) continue;
        const std::string pasta = ExtractFilePath(outro);
        // No link here (another file system): a copy, forced itself.
        if (!LinkInPlace(path_, outro)) {
            ok = WriteFileDurably(outro, content_) && ok;
            continue;
        }
        bool nova = true;
        for (const std::string& p : pastas) nova = nova && p != pasta;
        if (nova) pastas.push_back(pasta);
    }
    for (const std::string& p : pastas) ok = SyncPath(p.empty() ? std::string(".") : p, O_RDONLY | O_DIRECTORY) && ok;
    return ok;
}

std::string TempDirectory() {
    const std::string t = EnvFolder("TMPDIR");
    return t.empty() ? "/tmp/" : t;
}

TempFolder::TempFolder(std::string_view prefix) {
    std::string templ = TempDirectory() + std::string(prefix) + "-XXXXXX";
    if (!::mkdtemp(templ.data())) throw Exception("Cannot create a temporary folder in " + TempDirectory());
    path_ = templ + "/";
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace platform::sys
