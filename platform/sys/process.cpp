#include "platform/sys/process.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/sys/error.h"

extern char** environ;

namespace platform::sys {
namespace {

std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

// "MVNFCe.exe" and "mvnfce" are one program name.
std::string ProgramKey(std::string name) {
    const auto slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    name = LowerAscii(name);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    return name;
}

// The program name of a process: argv[0]'s file name, else its comm.
std::string NameOf(const std::string& pidDir) {
    std::ifstream cmd(pidDir + "/cmdline", std::ios::binary);
    std::string argv0;
    std::getline(cmd, argv0, '\0');
    if (!argv0.empty()) return argv0.substr(argv0.rfind('/') == std::string::npos ? 0 : argv0.rfind('/') + 1);
    std::ifstream comm(pidDir + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

ChildSpawnAttributes::ChildSpawnAttributes() {
    ::posix_spawnattr_init(&attr_);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    ::posix_spawnattr_setsigmask(&attr_, &none);
    ::posix_spawnattr_setsigdefault(&attr_, &defaults);
    ::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

ChildSpawnAttributes::~ChildSpawnAttributes() { ::posix_spawnattr_destroy(&attr_); }

ProcessResult StartProcess(const std::string& exe, const std::vector<std::string>& args, bool wait) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // No shell: arguments reach the program as they are, never re-parsed.
    const ChildSpawnAttributes attributes;
    const int rc = ::posix_spawnp(&pid, exe.c_str(), nullptr, attributes.Get(), argv.data(), environ);
    if (rc != 0) throw Exception("Cannot start " + exe + ": " + std::strerror(rc));
    ProcessResult result;
    result.pid = pid;
    if (wait) result.exitCode = WaitProcess(pid);
    return result;
}

int WaitProcess(int pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw Exception("Cannot wait for process " + std::to_string(pid) + ": " + std::strerror(errno));
    }
    return ExitCodeOf(status);
}

std::vector<ProcessInfo> ListProcesses(const std::string& name) {
    std::vector<ProcessInfo> out;
    const std::string key = ProgramKey(name);
    DIR* proc = ::opendir("/proc");
    if (!proc) return out;
    const uid_t me = ::getuid();
    while (dirent* e = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (*end != '\0' || pid <= 0) continue;
        const std::string dir = std::string("/proc/") + e->d_name;
        struct stat st{};
        if (::stat(dir.c_str(), &st) != 0 || st.st_uid != me) continue;
        const std::string pname = NameOf(dir);
        if (!pname.empty() && ProgramKey(pname) == key) out.push_back({static_cast<int>(pid), pname});
    }
    ::closedir(proc);
    return out;
}

int KillProcessByName(const std::string& name) {
    int count = 0;
    const int self = static_cast<int>(::getpid());
    for (const auto& p : ListProcesses(name)) {
        if (p.pid != self && ::kill(p.pid, SIGTERM) == 0) ++count;
    }
    return count;
}

std::string ProcessIdentity(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (pid <= 0 || !std::getline(stat, line)) return {};
    // The start time is the 22nd field, the 20th after the name's closing parenthesis.
    const std::size_t fim = line.rfind(')');
    if (fim == std::string::npos) return {};
    std::string campo, inicio;
    std::size_t i = fim + 2;
    for (int n = 3; n <= 22 && i <= line.size(); ++n) {
        const std::size_t espaco = std::min(line.find(' ', i), line.size());
        if (n == 22) inicio = line.substr(i, espaco - i);
        i = espaco + 1;
    }
    std::ifstream boot("/proc/sys/kernel/random/boot_id");
    std::string bootId;
    std::getline(boot, bootId);
    if (inicio.empty() || bootId.empty()) return {};
    return bootId + "/" + std::to_string(pid) + "/" + inicio;
}

}  // namespace platform::sys
