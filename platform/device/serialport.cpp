#include "serialport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "deviceerror.h"

namespace platform::device {
namespace detail {

bool WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    int rc;
    do rc = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    while (rc < 0 && errno == EINTR);
    return rc > 0;
}

}  // namespace detail

namespace {

speed_t SpeedOf(int baud) {
    switch (baud) {
        case 50: return B50;       case 75: return B75;         case 110: return B110;
        case 134: return B134;     case 150: return B150;       case 200: return B200;
        case 300: return B300;     case 600: return B600;       case 1200: return B1200;
        case 1800: return B1800;   case 2400: return B2400;     case 4800: return B4800;
        case 9600: return B9600;   case 19200: return B19200;   case 38400: return B38400;
        case 57600: return B57600; case 115200: return B115200; case 230400: return B230400;
        case 460800: return B460800;
        default: throw EOrviDevice("Velocidade inválida: " + std::to_string(baud));
    }
}

tcflag_t DataBits(int data) {
    switch (data) {
        case 5: return CS5;
        case 6: return CS6;
        case 7: return CS7;
        default: return CS8;
    }
}

void ApplyParity(termios& t, TParity parity) {
    t.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    if (parity == TParity::pNone) return;
    t.c_cflag |= PARENB;
    if (parity == TParity::pOdd || parity == TParity::pMark) t.c_cflag |= PARODD;
    if (parity == TParity::pMark || parity == TParity::pSpace) t.c_cflag |= CMSPAR;
}

class TSerialPort final : public TDeviceTransport {
public:
    TSerialPort(int fd, std::string name, const TDeviceParams& params)
        : TDeviceTransport(std::move(name)), fd_(fd) {
        Configure(params);
    }
    ~TSerialPort() override {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }

    void Configure(const TDeviceParams& params) override {
        termios t{};
        if (::tcgetattr(fd_, &t) != 0) Fail("Erro ao ler configuração da porta ");
        ::cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        t.c_cflag = (t.c_cflag & ~CSIZE) | DataBits(params.Data);
        ApplyParity(t, params.Parity);
        // Linux has no 1.5 stop bits setting; two is what the line accepts.
        if (params.Stop == TStopBits::s1) t.c_cflag &= ~CSTOPB; else t.c_cflag |= CSTOPB;
        if (params.HandShake == THandShake::hsRTS_CTS) t.c_cflag |= CRTSCTS; else t.c_cflag &= ~CRTSCTS;
        if (params.HandShake == THandShake::hsXON_XOFF) t.c_iflag |= IXON | IXOFF;
        else t.c_iflag &= ~(IXON | IXOFF | IXANY);
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        speed_t speed = SpeedOf(params.Baud);
        ::cfsetispeed(&t, speed);
        ::cfsetospeed(&t, speed);
        if (::tcsetattr(fd_, TCSANOW, &t) != 0) Fail("Erro ao configurar a porta ");
        params_ = params;
        if (params.HandShake == THandShake::hsDTR_DSR) TrySetLine(TIOCM_DTR, true);
    }

    // The time-out is per byte: a peer that takes a long text slowly is
    // waited for, one that takes nothing for DeadLockTimeOut fails at once,
    // however much was left to send.
    void Write(std::string_view bytes) override {
        const auto limite = std::chrono::milliseconds(params_.DeadLockTimeOut);
        auto deadline = Clock::now() + limite;
        WaitDsr(deadline);
        while (!bytes.empty()) {
            ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
                deadline = Clock::now() + limite;
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR) Fail("Erro ao enviar dados para a porta ");
            if (Clock::now() > deadline) throw EOrviDevice("Tempo esgotado enviando dados para a porta " + Name());
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 10);
        }
    }

    std::string Read(std::size_t maxBytes, int timeoutMs) override {
        if (!detail::WaitReadable(fd_, timeoutMs)) return {};
        std::string buffer(maxBytes, '\0');
        ssize_t n = ::read(fd_, buffer.data(), buffer.size());
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return {};
        // A hang-up (the other end of a pseudo-terminal closed) reads as EIO or 0 with POLLHUP.
        if (n <= 0) throw EOrviDevice("Conexão perdida com a porta " + Name());
        buffer.resize(static_cast<std::size_t>(n));
        return buffer;
    }

    int BytesWaiting() override {
        int count = 0;
        return ::ioctl(fd_, FIONREAD, &count) == 0 ? count : 0;
    }

    void Purge() override { ::tcflush(fd_, TCIOFLUSH); }

    bool Ready() override {
        if (params_.HandShake == THandShake::hsDTR_DSR) return LineOr(TIOCM_DSR, true);
        if (params_.HandShake == THandShake::hsRTS_CTS) return LineOr(TIOCM_CTS, true);
        return true;
    }

    void SetDTR(bool on) override { SetLine(TIOCM_DTR, on); }
    void SetRTS(bool on) override { SetLine(TIOCM_RTS, on); }
    bool CTS() override { return GetLine(TIOCM_CTS); }
    bool DSR() override { return GetLine(TIOCM_DSR); }

private:
    using Clock = std::chrono::steady_clock;

    [[noreturn]] void Fail(const std::string& what) const {
        throw EOrviDevice(what + Name() + ": " + std::strerror(errno));
    }
    bool TrySetLine(int bit, bool on) { return ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit) == 0; }
    void SetLine(int bit, bool on) {
        if (!TrySetLine(bit, on)) throw EOrviDevice("Linhas de controle não disponíveis na porta " + Name());
    }
    bool GetLine(int bit) {
        int status = 0;
        if (::ioctl(fd_, TIOCMGET, &status) != 0)
            throw EOrviDevice("Linhas de controle não disponíveis na porta " + Name());
        return (status & bit) != 0;
    }
    // Lines that the port cannot report (a pseudo-terminal) count as fallback.
    bool LineOr(int bit, bool fallback) {
        int status = 0;
        if (::ioctl(fd_, TIOCMGET, &status) != 0) return fallback;
        return (status & bit) != 0;
    }
    void WaitDsr(Clock::time_point deadline) {
        if (params_.HandShake != THandShake::hsDTR_DSR) return;
        while (!LineOr(TIOCM_DSR, true)) {
            if (Clock::now() > deadline) throw EOrviDevice("Tempo esgotado aguardando DSR na porta " + Name());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    int fd_;
    TDeviceParams params_;
};

}  // namespace

std::unique_ptr<TDeviceTransport> OpenSerialPort(const std::string& path, const std::string& displayName,
                                                 const TDeviceParams& params) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENXIO || errno == ENODEV)
            throw EOrviDevice("Porta não encontrada: " + displayName);
        if (errno == EBUSY) throw EOrviDevice("Porta em uso: " + displayName);
        throw EOrviDevice("Erro ao abrir a porta " + displayName + ": " + std::strerror(errno));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        throw EOrviDevice("Porta em uso: " + displayName);
    }
    if (!::isatty(fd)) {
        ::close(fd);
        throw EOrviDevice("A porta " + displayName + " não é uma porta serial");
    }
    try {
        return std::make_unique<TSerialPort>(fd, displayName, params);
    } catch (...) {
        // The constructor did not finish, so the port's destructor will not close fd.
        ::flock(fd, LOCK_UN);
        ::close(fd);
        throw;
    }
}

bool ProbeSerialPort(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    termios t{};
    bool ok = ::isatty(fd) && ::tcgetattr(fd, &t) == 0;
    ::close(fd);
    return ok;
}

}  // namespace platform::device
