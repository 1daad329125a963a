#include "ptypeer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "deviceerror.h"

namespace platform::device {

TPtyPeer::TPtyPeer(std::shared_ptr<TSimulatedPeer> peer) : peer_(std::move(peer)) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        int saved = errno;
        if (master_ >= 0) ::close(master_);
        throw EOrviDevice(std::string("Erro ao criar pseudo-terminal: ") + std::strerror(saved));
    }
    slavePath_ = ::ptsname(master_);
    slaveHold_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveHold_ >= 0) {
        // Raw from the start: no echo of the peer's answers back to it.
        termios t{};
        ::tcgetattr(slaveHold_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slaveHold_, TCSANOW, &t);
    }
    thread_ = std::thread([this] { Run(); });
}

TPtyPeer::~TPtyPeer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    Hangup();
}

void TPtyPeer::Hangup() {
    if (slaveHold_ >= 0) ::close(slaveHold_);
    if (master_ >= 0) ::close(master_);
    slaveHold_ = master_ = -1;
}

void TPtyPeer::Run() {
    char buffer[512];
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 2) > 0 && (p.revents & POLLIN)) {
            ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) peer_->FromDevice(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
        std::string out = peer_->Poll();
        for (std::string_view rest = out; !rest.empty();) {
            ssize_t n = ::write(master_, rest.data(), rest.size());
            if (n <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        if (peer_->Dropped()) {
            Hangup();
            return;
        }
    }
}

}  // namespace platform::device
