/*
 * Runs a small HTTP server on a background thread, on a loopback port picked by the system. The
 * constructor listens before it starts the thread, so a client can connect as soon as it returns.
 * The thread takes one connection at a time, reads a single request, records it under the mutex,
 * sends the handler's reply and closes the connection. Requests() copies the record under the same
 * mutex.
 */
#include "http_stub.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <strings.h>

namespace common::testing {

HttpStub::HttpStub(std::function<HttpReply(const HttpRequest&)> handler) : handler_(std::move(handler)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname below reads back which one was given.
    a.sin_port = 0;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 8) != 0)
        throw std::runtime_error("HttpStub: cannot listen");
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Loop(); });
}

HttpStub::~HttpStub() {
    // The join waits for Loop() to end, including a request being served, so the socket is closed
    // only once the thread has stopped using it.
    stop_ = true;
    thread_.join();
    ::close(listen_);
}

std::string HttpStub::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<HttpRequest> HttpStub::Requests() {
    std::lock_guard<std::mutex> g(m_);
    return requests_;
}

void HttpStub::Loop() {
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        // The 50 ms timeout bounds how long an idle loop takes to notice stop_.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept(listen_, nullptr, nullptr);
        if (fd >= 0) {
            Serve(fd);
            ::close(fd);
        }
    }
}

void HttpStub::Serve(int fd) {
    std::string data;
    char buf[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        data.append(buf, static_cast<std::size_t>(n));
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd == std::string::npos) continue;
            const auto pos = data.find("Content-Length:");
            if (pos == std::string::npos) {
                std::string lower = data.substr(0, headerEnd);
                const auto p2 = lower.find("content-length:");
                if (p2 != std::string::npos) contentLength = std::strtoul(data.c_str() + p2 + 15, nullptr, 10);
            } else {
                contentLength = std::strtoul(data.c_str() + pos + 15, nullptr, 10);
            }
        }
        // The 4 is the blank line's "\r\n\r\n": headers ending at 60 with a length of 10 need 74
        // bytes.
        if (data.size() >= headerEnd + 4 + contentLength) break;
    }
    HttpRequest req;
    const auto lineEnd = data.find("\r\n");
    const std::string first = data.substr(0, lineEnd);
    const auto sp1 = first.find(' '), sp2 = first.rfind(' ');
    req.method = first.substr(0, sp1);
    req.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
    req.headers = data.substr(lineEnd + 2, headerEnd - lineEnd - 2);
    req.body = data.substr(headerEnd + 4, contentLength);
    {
        std::lock_guard<std::mutex> g(m_);
        // Recorded before the handler runs, with the lock released first, so the handler itself
        // may call Requests().
        requests_.push_back(req);
    }
    const HttpReply r = handler_(req);
    const std::string out = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Type: " + r.contentType +
                            "\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n" + r.body;
    std::size_t sent = 0;
    while (sent < out.size()) {
        // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE that
        // would end the process.
        const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace common::testing
