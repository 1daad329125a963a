/*
 * Runs a TCP server on the loopback address, with one thread accepting and one per connection. The
 * constructor listens and starts acceptLoop, which hands each socket to a worker; there a
 * Connection wraps it and, if its set-up succeeded, goes to the handler. Reads pass through one
 * buffer, and reads and writes use TLS as soon as an SSL object exists. The stopping_ flag ends
 * the accept loop and any pause, and stop() then joins the threads.
 */
#include "tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace platform::net::testing {

std::shared_ptr<SSL_CTX> makeServerContext(const TlsConfig& config) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, config.certFile.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, config.keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
    throw std::runtime_error("test server: cannot load " + config.certFile);
  // The CA file serves twice: to verify client certificates, and as the list of issuer names sent
  // to clients so they can choose a certificate.
  if (!config.caFile.empty()) {
    SSL_CTX_load_verify_locations(ctx, config.caFile.c_str(), nullptr);
    SSL_CTX_set_client_CA_list(ctx, SSL_load_client_CA_file(config.caFile.c_str()));
  }
  // SSL_VERIFY_PEER alone would let a client without a certificate through; the second flag makes
  // that handshake fail.
  if (config.requireClientCert) SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
  // A client resuming its TLS session on a new connection (as web servers
  // allow) needs a context id when client certificates are checked.
  static const unsigned char kContexto[] = "mv-test-server";
  SSL_CTX_set_session_id_context(ctx, kContexto, sizeof kContexto - 1);
  return std::shared_ptr<SSL_CTX>(ctx, SSL_CTX_free);
}

Connection::Connection(int fd, SSL_CTX* implicitTls) : fd_(fd) {
  // A silent peer makes a blocked read or write fail after five seconds, so it cannot hold its
  // worker thread, and with it stop(), forever.
  timeval tv{5, 0};
  setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  // An answer on a kept connection goes out at once, not after the client's
  // delayed acknowledgement of the session tickets written before it.
  int one = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (implicitTls) ok_ = startTls(implicitTls);
}

// The connection owns the descriptor. SSL_free does not close it, because SSL_set_fd leaves it to
// the caller.
Connection::~Connection() {
  if (ssl_) {
    SSL_shutdown(ssl_);
    SSL_free(ssl_);
  }
  ::close(fd_);
}

bool Connection::startTls(SSL_CTX* ctx) {
  ssl_ = SSL_new(ctx);
  SSL_set_fd(ssl_, fd_);
  // On failure ssl_ returns to null, so the destructor does not shut down a session that never
  // began, and ok() turns false. OpenSSL's error queue is per thread and is cleared so that old
  // entries do not mislead later calls.
  if (SSL_accept(ssl_) != 1) {
    ERR_clear_error();
    SSL_free(ssl_);
    ssl_ = nullptr;
    ok_ = false;
    return false;
  }
  return true;
}

// End of stream, time-out and error all give false alike.
bool Connection::fill() {
  char chunk[4096];
  long n = ssl_ ? SSL_read(ssl_, chunk, sizeof chunk) : ::read(fd_, chunk, sizeof chunk);
  if (n <= 0) {
    ERR_clear_error();
    return false;
  }
  buffer_.append(chunk, static_cast<size_t>(n));
  return true;
}

// One read may bring more than a line; the rest stays in buffer_ for the next call. From "A\r\nBC"
// the line is "A" and "BC" remains. A bare LF also ends a line.
bool Connection::readLine(std::string& line) {
  size_t end;
  while ((end = buffer_.find('\n')) == std::string::npos)
    if (!fill()) return false;
  line = buffer_.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  buffer_.erase(0, end + 1);
  return true;
}

bool Connection::readExact(size_t count, std::string& out) {
  while (buffer_.size() < count)
    if (!fill()) return false;
  out = buffer_.substr(0, count);
  buffer_.erase(0, count);
  return true;
}

bool Connection::waitForData(int idleMs, const std::function<bool()>& stop) {
  // Bytes already buffered here or decrypted inside OpenSSL do not show on the socket, so poll
  // alone could wait for data that has arrived.
  if (!buffer_.empty() || (ssl_ && SSL_pending(ssl_) > 0)) return true;
  for (int waited = 0; waited < idleMs; waited += 50) {
    if (stop && stop()) return false;
    pollfd p{fd_, POLLIN, 0};
    const int r = ::poll(&p, 1, 50);
    if (r < 0 && errno != EINTR) return false;
    if (r > 0) return (p.revents & POLLIN) != 0;
  }
  return false;
}

bool Connection::write(std::string_view data) {
  while (!data.empty()) {
    // Either call may take only part of the data, hence the loop. MSG_NOSIGNAL covers plain
    // sockets; SSL_write has no such flag and relies on SIGPIPE being ignored.
    long n = ssl_ ? SSL_write(ssl_, data.data(), static_cast<int>(data.size()))
                  : ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) {
      ERR_clear_error();
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string Connection::peerSubject() const {
  if (!ssl_) return {};
  // The get1 call returns a counted reference, which must be freed here.
  X509* peer = SSL_get1_peer_certificate(ssl_);
  if (!peer) return {};
  char buf[512];
  X509_NAME_oneline(X509_get_subject_name(peer), buf, sizeof buf);
  X509_free(peer);
  return buf;
}

bool Connection::resumed() const { return ssl_ && SSL_session_reused(ssl_) == 1; }

LoopbackServer::LoopbackServer(Handler handler, std::shared_ptr<SSL_CTX> implicitTls, int port)
    : handler_(std::move(handler)), tls_(std::move(implicitTls)) {
  // A client gone while the server writes (a TLS alert, an answer) is that connection's end, not the process's.
  std::signal(SIGPIPE, SIG_IGN);
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (port < 0 || port > 65535 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 16) != 0) {
    // errno is saved before close can overwrite it. A port out of range made no system call, so
    // EINVAL is supplied.
    const int erro = port < 0 || port > 65535 ? EINVAL : errno;
    ::close(listenFd_);
    throw std::system_error(erro, std::generic_category(), "cannot listen on 127.0.0.1:" + std::to_string(port));
  }
  socklen_t len = sizeof addr;
  // With port 0 the system picks the port, and this reads it back.
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::stop() {
  // Only the first call does the work. It must not come from a handler, whose thread would then
  // join itself.
  if (stopping_.exchange(true)) return;
  wake_.notify_all();
  // The acceptor goes first: it alone adds to workers_, so the list is final before the loop over
  // it.
  if (acceptor_.joinable()) acceptor_.join();
  for (auto& w : workers_) w.join();
  ::close(listenFd_);
}

bool LoopbackServer::pause(int ms) {
  std::unique_lock lock(mutex_);
  return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
}

void LoopbackServer::acceptLoop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 50 ms limit lets the loop notice stopping_ when no client comes.
    if (::poll(&p, 1, 50) <= 0) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    const int numero = ++accepted_;
    // The handshake happens in the worker, so a slow client does not hold up the next accept.
    workers_.emplace_back([this, fd, numero] {
      Connection c(fd, tls_.get());
      c.number = numero;
      if (c.ok()) handler_(c);
    });
  }
}

}  // namespace platform::net::testing
