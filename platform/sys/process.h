#pragma once
// Starting, listing and ending processes.
#include <spawn.h>

#include <string>
#include <vector>

namespace platform::sys {

struct ProcessResult {
    int pid = 0;
    int exitCode = -1;  // set when waited for; 128 + signal when killed
};

// Starts exe (a path, or a name looked up in PATH) with args, no shell.
// With wait, returns when it ends, with its exit code; otherwise returns at
// once with the pid (reap it with WaitProcess). Throws Exception when the
// program cannot be started.
ProcessResult StartProcess(const std::string& exe, const std::vector<std::string>& args, bool wait);
// Attributes for posix_spawn of a child program: an empty signal mask and
// SIGTERM, SIGINT at their default action. A program that blocks those to
// take them in its event loop would otherwise pass the block on, and the
// child could not be ended.
class ChildSpawnAttributes {
public:
    ChildSpawnAttributes();
    ~ChildSpawnAttributes();
    ChildSpawnAttributes(const ChildSpawnAttributes&) = delete;
    ChildSpawnAttributes& operator=(const ChildSpawnAttributes&) = delete;
    const posix_spawnattr_t* Get() const { return &attr_; }

private:
    posix_spawnattr_t attr_;
};

// Waits for a child started without wait; returns its exit code.
int WaitProcess(int pid);

struct ProcessInfo {
    int pid = 0;
    std::string name;
};

// Processes of this user whose program name matches 'name' regardless of
// case and of a ".exe" ending ("MVNFCe.exe" finds "mvnfce").
std::vector<ProcessInfo> ListProcesses(const std::string& name);
// Sends SIGTERM to each such process except this one; returns how many.
int KillProcessByName(const std::string& name);

// What tells a process of this machine from another that later got its pid:
// "<boot id>/<pid>/<start time>" ("" when no such process runs). A run of
// another boot, or of another machine, never has the same one.
std::string ProcessIdentity(int pid);

}  // namespace platform::sys
