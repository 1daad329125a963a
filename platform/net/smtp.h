// Sending one e-mail through an SMTP server (libcurl), with TLS and
// authentication, an HTML body with its plain-text alternative, and files.
#pragma once

#include <platform/net/http.h>

#include <string>
#include <vector>

namespace platform::net {

enum class SmtpSecurity {
  None,         // plain SMTP
  StartTls,     // plain connection upgraded with STARTTLS (required, not optional)
  ImplicitTls,  // TLS from the first byte (smtps, usually port 465)
};

struct SmtpSettings {
  std::string host;
  int port = 587;
  SmtpSecurity security = SmtpSecurity::StartTls;
  bool authenticate = true;
  std::string user;
  std::string password;
  bool verifyPeer = true;
  std::string caFile;  // trust store; empty = the system's
  int timeoutMs = 30000;
  std::string heloName;  // empty = libcurl's default
};

struct MailAttachment {
  std::string fileName;   // name shown to the reader
  std::string content;    // the bytes
  std::string mimeType = "application/octet-stream";
  // Reads a file from disk; the name shown is the file's own name.
  static MailAttachment fromFile(const std::string& path, const std::string& mimeType = {});
};

struct MailMessage {
  std::string fromAddress;
  std::string fromName;
  std::vector<std::string> to;
  std::vector<std::string> cc;
  std::vector<std::string> bcc;
  std::vector<std::string> replyTo;
  std::string subject;
  std::string htmlBody;   // may be empty
  std::string textBody;   // plain alternative; may be empty
  std::vector<MailAttachment> attachments;
};

// Sends the message; throws NetError with the server's reason when any
// step fails (connection, TLS, authentication, a refused recipient).
void sendMail(const SmtpSettings& settings, const MailMessage& message);

// Text with its markup tags removed (the plain body made from HTML).
std::string stripMarkup(const std::string& html);

}  // namespace platform::net
