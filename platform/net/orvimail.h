// The mail component the fiscal components link to: a message being put
// together (recipients, subject, HTML body with its plain alternative,
// attachments) and sent through the SMTP settings it holds. Components that
// keep a pointer to it register for its destruction and drop the pointer.
#pragma once

#include <platform/net/smtp.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::net {

class TOrviMail {
 public:
  TOrviMail() = default;
  ~TOrviMail();
  TOrviMail(const TOrviMail&) = delete;
  TOrviMail& operator=(const TOrviMail&) = delete;

  SmtpSettings Smtp;
  std::string From;
  std::string FromName;

  // Empties recipients, subject, bodies and attachments.
  void Clear();
  void AddAddress(const std::string& address) { message_.to.push_back(address); }
  void AddCC(const std::string& address) { message_.cc.push_back(address); }
  void AddBCC(const std::string& address) { message_.bcc.push_back(address); }
  void AddReplyTo(const std::string& address) { message_.replyTo.push_back(address); }
  void SetSubject(const std::string& subject) { message_.subject = subject; }
  void SetBody(const std::string& html) { message_.htmlBody = html; }
  void SetAltBody(const std::string& text) { message_.textBody = text; }
  void ClearAttachments() { message_.attachments.clear(); }
  void AddAttachment(const std::string& content, const std::string& fileName);
  void AddAttachmentFile(const std::string& path);
  const MailMessage& Message() const { return message_; }
  // Sends through Smtp; NetError on failure.
  void Send();

  // Called (once) when this component is destroyed.
  void AddFreeNotification(const void* who, std::function<void()> onFree);
  void RemoveFreeNotification(const void* who);

 private:
  MailMessage message_;
  std::vector<std::pair<const void*, std::function<void()>>> notify_;
};

}  // namespace platform::net
