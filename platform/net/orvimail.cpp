/*
 * Gathers a message in message_ and hands it to sendMail with the sender and SMTP settings added;
 * on destruction it tells the registered components.
 */
#include "orvimail.h"

#include <algorithm>

namespace platform::net {

TOrviMail::~TOrviMail() {
  // Emptied first, so a callback that calls RemoveFreeNotification does not change the list being
  // walked.
  auto pending = std::move(notify_);
  for (auto& [who, onFree] : pending) onFree();
}

void TOrviMail::Clear() {
  message_ = MailMessage{};
}

void TOrviMail::AddAttachment(const std::string& content, const std::string& fileName) {
  MailAttachment a;
  a.fileName = fileName;
  a.content = content;
  message_.attachments.push_back(std::move(a));
}

void TOrviMail::AddAttachmentFile(const std::string& path) {
  message_.attachments.push_back(MailAttachment::fromFile(path));
}

void TOrviMail::Send() {
  MailMessage m = message_;
  m.fromAddress = From;
  m.fromName = FromName;
  sendMail(Smtp, m);
}

void TOrviMail::AddFreeNotification(const void* who, std::function<void()> onFree) {
  // Keeps one entry per who: registering again replaces the callback.
  RemoveFreeNotification(who);
  notify_.emplace_back(who, std::move(onFree));
}

void TOrviMail::RemoveFreeNotification(const void* who) {
  notify_.erase(std::remove_if(notify_.begin(), notify_.end(), [&](const auto& n) { return n.first == who; }),
                notify_.end());
}

}  // namespace platform::net
