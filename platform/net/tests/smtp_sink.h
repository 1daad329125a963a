// A small SMTP server on 127.0.0.1 that keeps what it receives: EHLO,
// optional STARTTLS (with the test server certificate), AUTH PLAIN/LOGIN,
// MAIL, RCPT, DATA, QUIT.
#pragma once

#include "tls_server.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform::net::testing {

struct ReceivedMail {
  std::string mailFrom;
  std::vector<std::string> rcptTo;
  std::string data;  // the message as sent, dot-unstuffed
  bool overTls = false;
  std::string authUser;
};

class SmtpSink {
 public:
  struct Options {
    bool offerStartTls = false;
    bool requireTls = false;  // refuse AUTH and MAIL before STARTTLS
    std::string user;         // empty = no AUTH offered
    std::string password;
  };
  explicit SmtpSink(Options options);
  int port() const { return server_.port(); }
  std::vector<ReceivedMail> mails() const;

 private:
  void handle(Connection& c);
  bool authenticate(Connection& c, const std::string& command, std::string& user);
  Options options_;
  std::shared_ptr<SSL_CTX> tls_;
  mutable std::mutex mutex_;
  std::vector<ReceivedMail> mails_;
  LoopbackServer server_;
};

}  // namespace platform::net::testing
