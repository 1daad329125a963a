/*
 * Sends a sample message through sendMail and checks either what an in-process SMTP server kept or
 * that NetError came out. Where a server takes part, it is built first, because its port goes into
 * the client's settings. What arrived is read back with mails() once sendMail has returned or
 * thrown.
 */
#include <platform/net/smtp.h>

#include <platform/cert/crypto.h>
#include <platform/cert/tests/testpki.h>

#include "smtp_sink.h"

#include <gtest/gtest.h>

#include <regex>

using namespace platform::net;
using platform::cert::testing::TestPki;
using platform::net::testing::SmtpSink;

namespace {

constexpr const char* kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\"><NFe/></nfeProc>";

// Has one address of each recipient kind, so a test can tell the envelope from the headers. It
// sets only an HTML body, so any plain text in the sent message must have been derived from it.
MailMessage sampleMessage() {
  MailMessage m;
  m.fromAddress = "nfe@empresa.com.br";
  m.fromName = "Empresa Teste";
  m.to = {"cliente@example.com"};
  m.cc = {"copia@example.com"};
  m.bcc = {"oculta@example.com"};
  m.subject = "NF-e nº 1";
  m.htmlBody = "<p>Segue a <b>NF-e</b>.</p>";
  m.attachments.push_back({"35191211222333000181550010000000011000000010-nfe.xml", kXml, "application/xml"});
  return m;
}

SmtpSettings settings(int port, SmtpSecurity security, std::string user, std::string password,
                      std::string caFile = {}) {
  SmtpSettings s;
  s.host = "127.0.0.1";
  s.port = port;
  s.security = security;
  s.user = std::move(user);
  s.password = std::move(password);
  s.caFile = std::move(caFile);
  return s;
}

// With startTls the server both offers and demands the upgrade, so a client that skipped it would
// be refused at AUTH or MAIL instead of delivering in plain text.
SmtpSink::Options sinkOptions(std::string user, std::string password, bool startTls = false) {
  SmtpSink::Options o;
  o.user = std::move(user);
  o.password = std::move(password);
  o.offerStartTls = startTls;
  o.requireTls = startTls;
  return o;
}

// The Base64 body of the part named fileName, decoded.
std::string attachment(const std::string& data, const std::string& fileName) {
  // Returns an empty string when no part has that name. Otherwise the body starts after the blank
  // line ending the part's headers (+4 steps over two CR LF pairs) and stops at the next boundary,
  // which Base64 text cannot imitate because it has no '-'.
  auto at = data.find("filename=\"" + fileName + "\"");
  if (at == std::string::npos) return {};
  auto start = data.find("\r\n\r\n", at) + 4;
  auto end = data.find("\r\n--", start);
  return platform::cert::base64Decode(data.substr(start, end - start));
}

TEST(Smtp, MessageWithXmlAttachmentReachesThePlainSink) {
  SmtpSink sink(sinkOptions("usuario", "s3nh@"));
  SmtpSettings s = settings(sink.port(), SmtpSecurity::None, "usuario", "s3nh@");
  sendMail(s, sampleMessage());
  auto mails = sink.mails();
  // An ASSERT, since the next line indexes the first mail.
  ASSERT_EQ(mails.size(), 1u);
  const auto& mail = mails[0];
  EXPECT_EQ(mail.mailFrom, "nfe@empresa.com.br");
  // Order counts here: To, then Cc, then Bcc.
  EXPECT_EQ(mail.rcptTo, (std::vector<std::string>{"cliente@example.com", "copia@example.com", "oculta@example.com"}));
  EXPECT_EQ(mail.authUser, "usuario");
  EXPECT_NE(mail.data.find("Subject: =?UTF-8?B?"), std::string::npos);
  EXPECT_NE(mail.data.find("To: cliente@example.com"), std::string::npos);
  EXPECT_NE(mail.data.find("Cc: copia@example.com"), std::string::npos);
  EXPECT_EQ(mail.data.find("oculta@example.com"), std::string::npos);  // Bcc stays out of the headers
  EXPECT_NE(mail.data.find("multipart/alternative"), std::string::npos);
  EXPECT_NE(mail.data.find("Segue a NF-e."), std::string::npos);  // the plain alternative
  EXPECT_EQ(attachment(mail.data, "35191211222333000181550010000000011000000010-nfe.xml"), kXml);
}

TEST(Smtp, StartTlsBeforeAuthentication) {
  SmtpSink sink(sinkOptions("usuario", "x", true));
  SmtpSettings s = settings(sink.port(), SmtpSecurity::StartTls, "usuario", "x", TestPki::shared().caCert.string());
  sendMail(s, sampleMessage());
  ASSERT_EQ(sink.mails().size(), 1u);
  EXPECT_TRUE(sink.mails()[0].overTls);
}

TEST(Smtp, StartTlsRequiredButNotOfferedFails) {
  SmtpSink sink(sinkOptions("usuario", "x"));
  SmtpSettings s = settings(sink.port(), SmtpSecurity::StartTls, "usuario", "x");
  // The server would have taken this login without TLS, so the exception shows that the client
  // does not fall back to plain text.
  EXPECT_THROW(sendMail(s, sampleMessage()), NetError);
  EXPECT_TRUE(sink.mails().empty());
}

TEST(Smtp, WrongPasswordIsReported) {
  SmtpSink sink(sinkOptions("usuario", "certa"));
  SmtpSettings s = settings(sink.port(), SmtpSecurity::None, "usuario", "errada");
  try {
    sendMail(s, sampleMessage());
    // Reached only if sendMail returns normally; the wrong password must raise.
    FAIL();
  } catch (const NetError& e) {
    EXPECT_NE(std::string(e.what()).find("Erro ao enviar e-mail"), std::string::npos);
  }
  EXPECT_TRUE(sink.mails().empty());
}

TEST(Smtp, AddressesThatWouldInjectHeadersAreRefused) {
  MailMessage m = sampleMessage();
  // The CR LF would end the To header and start a Bcc line of its own.
  m.to = {"a@b.com\r\nBcc: x@y.com"};
  EXPECT_THROW(sendMail(settings(1, SmtpSecurity::None, "", ""), m), NetError);
  // A fresh sample restores the valid address, leaving the subject as the only bad value.
  m = sampleMessage();
  m.subject = "oi\r\nBcc: x@y.com";
  EXPECT_THROW(sendMail(settings(1, SmtpSecurity::None, "", ""), m), NetError);
}

TEST(Smtp, StripMarkup) { EXPECT_EQ(stripMarkup("<p>a <b>b</b></p>"), "a b"); }

}  // namespace
