#pragma once
// Test support: a program started as a child with its own environment
// additions, its output (stdout and stderr) read through a pipe, its end
// awaited with a bound; and what a lock folder or a process holds, to see how
// a program left the embedded engine.
#include <platform/sys/process.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace platform::db::testing {

// The names in a folder (none when it does not exist).
inline std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') names.emplace_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

// True while pid has the file open.
inline bool HasOpen(pid_t pid, const std::string& file) {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd/";
    for (const auto& fd : FolderEntries(fds)) {
        std::error_code ec;
        if (std::filesystem::read_symlink(fds + fd, ec).string() == file) return true;
    }
    return false;
}

class ChildProgram {
public:
    using Clock = std::chrono::steady_clock;

    // `env` ("NAME=value") replaces those names in this process's environment.
    ChildProgram(const std::string& exe, const std::vector<std::string>& args, const std::vector<std::string>& env,
                 const std::string& cwd = {}) {
        std::vector<std::string> all = env;
        for (char** e = environ; *e; ++e) {
            bool replaced = false;
            for (const auto& v : env)
                if (const auto eq = v.find('='); std::strncmp(*e, v.c_str(), eq + 1) == 0) replaced = true;
            if (!replaced) all.emplace_back(*e);
        }
        std::vector<char*> envp, argv{const_cast<char*>(exe.c_str())};
        for (auto& e : all) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> a = args;
        for (auto& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        const platform::sys::ChildSpawnAttributes attributes;
        const int rc = ::posix_spawn(&pid_, exe.c_str(), &actions, attributes.Get(), argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
        if (rc != 0) throw std::runtime_error("cannot start " + exe);
    }
    ~ChildProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    pid_t Pid() const { return pid_; }

    // What it printed (stdout and stderr) within ms, or until `until` shows (all of it once it ended).
    const std::string& Output(int ms, const std::string& until = {}) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end && (until.empty() || output_.find(until) == std::string::npos)) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buf[512];
            const ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0) break;
            output_.append(buf, static_cast<std::size_t>(n));
        }
        return output_;
    }

    // Waits up to ms until it has the file open.
    bool Opens(const std::string& file, int ms) const {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (!HasOpen(pid_, file) && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return HasOpen(pid_, file);
    }

    void Signal(int sig) const { ::kill(pid_, sig); }

    // Its wait status once it ended within ms; nothing while it still runs.
    std::optional<int> End(int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        int status = 0;
        pid_t done = 0;
        while ((done = ::waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done != pid_) return std::nullopt;
        pid_ = 0;
        return status;
    }

private:
    pid_t pid_ = 0;
    int out_ = -1;
    std::string output_;
};

}  // namespace platform::db::testing
