#pragma once
// One instance per station: an flock()ed lock file in place of a named mutex.
#include <string>

namespace platform::sys {

// Takes the lock named 'name' on construction and keeps it while alive;
// the lock ends with the process even when it crashes. Lock files live in
// lockFolder (default: DataRoot() + "locks/").
class SingleInstance {
public:
    explicit SingleInstance(const std::string& name, const std::string& lockFolder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another holder had the lock.
    bool AlreadyRunning() const { return fd_ < 0; }

private:
    int fd_ = -1;
};

}  // namespace platform::sys
