// A loopback TCP server for tests: 127.0.0.1 on a free port, one thread per
// connection, optional TLS (implicit or upgraded later, as for STARTTLS).
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace platform::net::testing {

struct TlsConfig {
  std::string certFile;  // PEM
  std::string keyFile;   // PEM
  std::string caFile;    // to check client certificates
  bool requireClientCert = false;
};

std::shared_ptr<SSL_CTX> makeServerContext(const TlsConfig& config);

class Connection {
 public:
  Connection(int fd, SSL_CTX* implicitTls);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool ok() const { return ok_; }
  bool tls() const { return ssl_ != nullptr; }
  // Server side of a TLS handshake on the open connection.
  bool startTls(SSL_CTX* ctx);
  // A line without its CR LF; false at end of stream or error.
  bool readLine(std::string& line);
  bool readExact(size_t count, std::string& out);
  // Waits until data can be read, up to idleMs; false on time-out, a closed
  // peer or when stop() turns true (checked every 50 ms).
  bool waitForData(int idleMs, const std::function<bool()>& stop);
  bool write(std::string_view data);
  // Subject of the client's certificate, empty when none was sent.
  std::string peerSubject() const;
  // The TLS session was resumed from an earlier connection.
  bool resumed() const;
  // The server's count of the connection (1 for its first).
  int number = 0;

 private:
  bool fill();
  int fd_;
  SSL* ssl_ = nullptr;
  bool ok_ = true;
  std::string buffer_;
};

class LoopbackServer {
 public:
  using Handler = std::function<void(Connection&)>;
  // implicitTls may be null for plain TCP; port 0 takes a free one. A port
  // that cannot be had raises std::system_error with the socket's errno.
  LoopbackServer(Handler handler, std::shared_ptr<SSL_CTX> implicitTls = nullptr, int port = 0);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  bool stopping() const { return stopping_; }
  void stop();
  // Sleeps up to ms, returning early (false) when the server stops.
  bool pause(int ms);

 private:
  void acceptLoop();
  Handler handler_;
  std::shared_ptr<SSL_CTX> tls_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  int accepted_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace platform::net::testing
