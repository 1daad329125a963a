/*
 * Resolves a host name, connects to it over TCP and presents the socket as a TDeviceTransport.
 * OpenTcpPort tries the resolved addresses in turn through ConnectOne and gives the first
 * connected descriptor to a TTcpPort, which owns it and closes it on destruction. The descriptor
 * is non-blocking from its creation, so waiting happens in poll or WaitReadable, while send and
 * recv return at once. Failures are raised as EOrviDevice with the address in the text; a read
 * that merely gets nothing returns an empty string.
 */
#include "tcpport.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "deviceerror.h"
#include "serialport.h"

namespace platform::device {
namespace {

class TTcpPort final : public TDeviceTransport {
public:
    TTcpPort(int fd, std::string name) : TDeviceTransport(std::move(name)), fd_(fd) {}
    ~TTcpPort() override { ::close(fd_); }

    // A socket uses only the write time-out; the line settings in params have no effect here.
    // Before the first call the default of TDeviceParams applies.
    void Configure(const TDeviceParams& params) override { deadLockMs_ = params.DeadLockTimeOut; }

    // As a serial port: a peer that takes nothing for DeadLockTimeOut fails the write.
    void Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                // send may take just part of the bytes. The loop continues with the rest, and a
                // later poll starts with the full time-out again, so the limit is on one stall and
                // not on the whole write.
                bytes.remove_prefix(static_cast<std::size_t>(n));
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                pollfd p{fd_, POLLOUT, 0};
                if (::poll(&p, 1, deadLockMs_) <= 0)
                    throw EOrviDevice("Tempo esgotado enviando dados para " + Name());
            } else {
                throw EOrviDevice("Erro ao enviar dados para " + Name() + ": " + std::strerror(errno));
            }
        }
    }

    std::string Read(std::size_t maxBytes, int timeoutMs) override {
        if (!detail::WaitReadable(fd_, timeoutMs)) return {};
        std::string buffer(maxBytes, '\0');
        ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), 0);
        // Readiness can be gone by the time recv runs; that counts as no data yet, not as a lost
        // line.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return {};
        // A result of 0 is the peer's orderly close. Returned as an empty string it would look
        // like a silent peer.
        if (n <= 0) throw EOrviDevice("Conexão encerrada por " + Name());
        buffer.resize(static_cast<std::size_t>(n));
        return buffer;
    }

    int BytesWaiting() override {
        int count = 0;
        return ::ioctl(fd_, FIONREAD, &count) == 0 ? count : 0;
    }

    void Purge() override {
        char buffer[512];
        while (::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {}
    }

private:
    int fd_;
    int deadLockMs_ = TDeviceParams{}.DeadLockTimeOut;
};

int ConnectOne(const addrinfo* ai, int timeoutMs) {
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
    if (fd < 0) return -1;
    if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) return fd;
    if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int err = 0;
        socklen_t len = sizeof err;
        if (::poll(&p, 1, timeoutMs) > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0)
            return fd;
        // SO_ERROR gives the outcome of the attempt, such as ECONNREFUSED. If poll ran out, err is
        // still 0 and ETIMEDOUT is reported.
        errno = err ? err : ETIMEDOUT;
    }
    // close may overwrite errno, which OpenTcpPort reads after a -1.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return -1;
}

}  // namespace

std::unique_ptr<TDeviceTransport> OpenTcpPort(const std::string& host, int port, int connectTimeoutMs) {
    std::string name = host + ":" + std::to_string(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list); rc != 0)
        throw EOrviDevice("Endereço não encontrado: " + name + " (" + ::gai_strerror(rc) + ")");
    int fd = -1;
    int lastError = 0;
    for (addrinfo* ai = list; ai && fd < 0; ai = ai->ai_next) {
        fd = ConnectOne(ai, connectTimeoutMs);
        if (fd < 0) lastError = errno;
    }
    ::freeaddrinfo(list);
    if (fd < 0) throw EOrviDevice("Erro ao conectar em " + name + ": " + std::strerror(lastError));
    return std::make_unique<TTcpPort>(fd, name);
}

}  // namespace platform::device
