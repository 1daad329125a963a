#include "platform/sys/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/sys/error.h"
#include "platform/sys/paths.h"

namespace platform::sys {
namespace {

// The name becomes a file name: anything but letters, digits, "-", "_" and
// "." turns into "_" so a name cannot point elsewhere.
std::string LockFileName(const std::string& name) {
    std::string out;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        out += ok ? c : '_';
    }
    if (out.empty() || out == "." || out == "..") out = "_" + out;
    return out + ".lock";
}

}  // namespace

SingleInstance::SingleInstance(const std::string& name, const std::string& lockFolder) {
    const std::string folder = IncludeTrailingPathDelimiter(lockFolder.empty() ? DataRoot() + "locks/" : lockFolder);
    if (!ForceDirectories(folder)) throw Exception("Cannot create folder " + folder);
    const std::string path = folder + LockFileName(name);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw Exception("Cannot open " + path + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK) throw Exception("Cannot lock " + path + ": " + std::strerror(err));
        return;
    }
    fd_ = fd;
    // The holder's pid, for whoever looks at the file.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const auto n = ::write(fd_, pid.data(), pid.size());
    }
}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace platform::sys
