#pragma once
// A plain HTTP server on the loopback that answers one request with a fixed
// header and then a flood of body bytes, for the answer-size limits.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace platform::net::testing {

// `header`, then `total` bytes of body (0 = until the client hangs up,
// bounded at 2 GB); sent() is how much it managed to send.
class FloodServer {
 public:
  FloodServer(std::string header, std::size_t total) : header_(std::move(header)), total_(total) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 1);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~FloodServer() {
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ws"; }
  std::size_t sent() const { return sent_; }

 private:
  void serve() {
    const int c = ::accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    char buf[4096];
    std::string req;
    while (req.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      req.append(buf, static_cast<std::size_t>(n));
    }
    ::send(c, header_.data(), header_.size(), MSG_NOSIGNAL);
    const std::string block(64 * 1024, 'x');
    const std::size_t limit = total_ ? total_ : std::size_t{2} << 30;
    while (sent_ < limit) {
      const ssize_t n = ::send(c, block.data(), std::min(block.size(), limit - sent_), MSG_NOSIGNAL);
      if (n <= 0) break;
      sent_ += static_cast<std::size_t>(n);
    }
    ::close(c);
  }
  std::string header_;
  std::size_t total_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<std::size_t> sent_{0};
  std::thread thread_;
};


}  // namespace platform::net::testing
