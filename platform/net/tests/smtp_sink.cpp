/*
 * Plays the server side of an SMTP dialogue for tests and keeps each message it accepts. The
 * handler runs through one connection's commands, upgrades it in place on STARTTLS and leaves AUTH
 * to a helper that compares the credentials with the options. What is offered or refused depends
 * on those options and on whether the connection is already encrypted. Stored mails are shared
 * with the test through a mutex.
 */
#include "smtp_sink.h"

#include <platform/cert/crypto.h>
#include <platform/cert/tests/testpki.h>

#include <algorithm>
#include <cctype>

namespace platform::net::testing {

namespace {

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

// Malformed Base64 becomes an empty string, so a bad login is answered with a refusal instead of
// an exception in the handler.
std::string decode(const std::string& b64) {
  try {
    return cert::base64Decode(b64);
  } catch (const cert::CertError&) {
    return {};
  }
}

// "MAIL FROM:<abc> SIZE=10" gives "abc"; an empty sender "<>" gives an empty string.
std::string between(const std::string& line, char open, char close) {
  auto a = line.find(open), b = line.rfind(close);
  return a == std::string::npos || b == std::string::npos || b < a ? std::string() : line.substr(a + 1, b - a - 1);
}

}  // namespace

// Members are initialised in declaration order, so server_ must be declared after options_ and
// tls_, which its handler uses.
SmtpSink::SmtpSink(Options options)
    : options_(std::move(options)),
      tls_(options_.offerStartTls ? makeServerContext({cert::testing::TestPki::shared().server.cert.string(),
                                                       cert::testing::TestPki::shared().server.key.string(),
                                                       {}, false})
                                  : nullptr),
      server_([this](Connection& c) { handle(c); }) {}

std::vector<ReceivedMail> SmtpSink::mails() const {
  std::lock_guard lock(mutex_);
  return mails_;
}

bool SmtpSink::authenticate(Connection& c, const std::string& command, std::string& user) {
  std::string rest = command.size() > 5 ? command.substr(5) : "";
  std::string mech = upper(rest.substr(0, rest.find(' ')));
  std::string arg = rest.find(' ') == std::string::npos ? "" : rest.substr(rest.find(' ') + 1);
  std::string name, password;
  if (mech == "PLAIN") {
    if (arg.empty()) {
      c.write("334 \r\n");
      if (!c.readLine(arg)) return false;
    }
    std::string plain = decode(arg);
    // The text is identity, NUL, user, NUL, password. For "\0ana\0pw" the NULs are at 0 and 4, so
    // the name is 3 characters long and the password starts at 5.
    auto first = plain.find('\0'), second = plain.find('\0', first + 1);
    if (first == std::string::npos || second == std::string::npos) return false;
    name = plain.substr(first + 1, second - first - 1);
    password = plain.substr(second + 1);
  } else if (mech == "LOGIN") {
    std::string line;
    if (arg.empty()) {
      c.write("334 VXNlcm5hbWU6\r\n");
      if (!c.readLine(line)) return false;
      arg = line;
    }
    name = decode(arg);
    c.write("334 UGFzc3dvcmQ6\r\n");
    if (!c.readLine(line)) return false;
    password = decode(line);
  } else {
    return false;
  }
  if (name != options_.user || password != options_.password) return false;
  user = name;
  return true;
}

void SmtpSink::handle(Connection& c) {
  c.write("220 sink ESMTP\r\n");
  ReceivedMail mail;
  std::string line, authed;
  while (c.readLine(line)) {
    std::string verb = upper(line.substr(0, line.find(' ')));
    // Computed anew for each command, because STARTTLS changes the answer in mid-dialogue.
    bool needTls = options_.requireTls && !c.tls();
    if (verb == "EHLO") {
      std::string reply = "250-sink\r\n";
      if (options_.offerStartTls && !c.tls()) reply += "250-STARTTLS\r\n";
      if (!options_.user.empty() && !needTls) reply += "250-AUTH PLAIN LOGIN\r\n";
      c.write(reply + "250 8BITMIME\r\n");
    } else if (verb == "HELO" || verb == "NOOP" || verb == "RSET") {
      c.write("250 OK\r\n");
    } else if (verb == "STARTTLS" && tls_ && !c.tls()) {
      c.write("220 Ready to start TLS\r\n");
      if (!c.startTls(tls_.get())) return;
    } else if (verb == "AUTH") {
      if (needTls) c.write("530 Must issue a STARTTLS command first\r\n");
      else if (authenticate(c, line, authed)) c.write("235 Authentication successful\r\n");
      else c.write("535 Authentication credentials invalid\r\n");
    } else if (verb == "MAIL") {
      if (needTls) c.write("530 Must issue a STARTTLS command first\r\n");
      else if (!options_.user.empty() && authed.empty()) c.write("530 Authentication required\r\n");
      else {
        // Starting from a fresh record keeps the recipients and text of an earlier message on this
        // connection out of the new one.
        mail = ReceivedMail{between(line, '<', '>'), {}, {}, c.tls(), authed};
        c.write("250 OK\r\n");
      }
    } else if (verb == "RCPT") {
      mail.rcptTo.push_back(between(line, '<', '>'));
      c.write("250 OK\r\n");
    } else if (verb == "DATA") {
      c.write("354 End data with <CR><LF>.<CR><LF>\r\n");
      while (c.readLine(line) && line != ".") mail.data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
      {
        // Stored before the 250 is sent, so a client that has its confirmation will find the mail
        // in mails().
        std::lock_guard lock(mutex_);
        mails_.push_back(mail);
      }
      c.write("250 OK: queued\r\n");
    } else if (verb == "QUIT") {
      c.write("221 Bye\r\n");
      return;
    } else {
      c.write("502 Command not implemented\r\n");
    }
  }
}

}  // namespace platform::net::testing
