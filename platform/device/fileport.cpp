#include "fileport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include <platform/sys/process.h>

#include "deviceerror.h"

extern char** environ;

namespace platform::device {
namespace {

class TOutputOnlyPort : public TDeviceTransport {
public:
    using TDeviceTransport::TDeviceTransport;
    std::string Read(std::size_t, int timeoutMs) override {
        // Nothing ever answers; waiting keeps the caller's time-out honest.
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0));
        return {};
    }
    int BytesWaiting() override { return 0; }
    void Purge() override {}
};

class TFilePort final : public TOutputOnlyPort {
public:
    TFilePort(int fd, std::string name) : TOutputOnlyPort(std::move(name)), fd_(fd) {}
    ~TFilePort() override { ::close(fd_); }

    void Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw EOrviDevice("Erro ao gravar em " + Name() + ": " + std::strerror(errno));
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

private:
    int fd_;
};

class TRawPrinterPort final : public TOutputOnlyPort {
public:
    explicit TRawPrinterPort(std::string queue) : TOutputOnlyPort("RAW:" + queue), queue_(std::move(queue)) {}

    void Write(std::string_view bytes) override {
        int pipeFd[2];
        if (::pipe2(pipeFd, O_CLOEXEC) != 0) Fail();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFd[0], STDIN_FILENO);
        std::string command = RawPrintCommand();
        std::vector<std::string> args = {command, "-d", queue_, "-o", "raw"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const platform::sys::ChildSpawnAttributes attributes;  // the child can be ended
        int rc = ::posix_spawnp(&pid, command.c_str(), &actions, attributes.Get(), argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFd[0]);
        if (rc != 0) {
            ::close(pipeFd[1]);
            errno = rc;
            Fail();
        }
        bool written = WriteAll(pipeFd[1], bytes);
        ::close(pipeFd[1]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw EOrviDevice("Erro ao enviar para a fila de impressão: " + queue_);
    }

private:
    static bool WriteAll(int fd, std::string_view bytes) {
        // A spooler that dies early must not kill us with SIGPIPE.
        sigset_t block, old;
        sigemptyset(&block);
        sigaddset(&block, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &block, &old);
        bool ok = true;
        while (ok && !bytes.empty()) {
            ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        timespec zero{};
        while (sigtimedwait(&block, nullptr, &zero) > 0) {}
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        return ok;
    }
    [[noreturn]] void Fail() const {
        throw EOrviDevice("Erro ao enviar para a fila de impressão: " + queue_ + " (" + std::strerror(errno) + ")");
    }

    std::string queue_;
};

}  // namespace

std::unique_ptr<TDeviceTransport> OpenFilePort(const std::string& path, const std::string& displayName) {
    int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY;
    if (!path.starts_with("/dev/")) flags |= O_CREAT;
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENXIO || errno == ENODEV)
            throw EOrviDevice("Porta não encontrada: " + displayName);
        throw EOrviDevice("Erro ao abrir " + displayName + ": " + std::strerror(errno));
    }
    return std::make_unique<TFilePort>(fd, displayName);
}

std::unique_ptr<TDeviceTransport> OpenRawPrinterPort(const std::string& queue) {
    if (queue.empty() || queue.front() == '-')
        throw EOrviDevice("Fila de impressão inválida: " + queue);
    return std::make_unique<TRawPrinterPort>(queue);
}

std::string& RawPrintCommand() {
    static std::string command = "lp";
    return command;
}

}  // namespace platform::device
