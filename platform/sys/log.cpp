#include "platform/sys/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/sys/datetime.h"
#include "platform/sys/error.h"

namespace platform::sys {

void AppendLog(const std::string& file, std::string_view text) {
    static std::mutex mutex;
    std::string line = FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()) + ": ";
    for (char c : text) line += (c == '\r' || c == '\n') ? ' ' : c;
    line += "\n";
    std::lock_guard lock(mutex);
    // O_APPEND and a single write keep lines whole across processes too.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw Exception("Cannot open " + file + ": " + std::strerror(errno));
    const ssize_t n = ::write(fd, line.data(), line.size());
    const int err = errno;
    ::close(fd);
    if (n != static_cast<ssize_t>(line.size())) throw Exception("Cannot write " + file + ": " + std::strerror(err));
}

}  // namespace platform::sys
