/*
 * Builds a MIME mail and sends it through libcurl's SMTP support. sendMail checks the settings and
 * sender first, then fills one Handles object with envelope, header lines, bodies and attachments,
 * and runs the transfer. Any refusal or failure leaves as NetError, with Handles freeing what was
 * built so far.
 */
#include "smtp.h"

#include <platform/cert/crypto.h>

#include <curl/curl.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace platform::net {

namespace {

bool asciiOnly(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// RFC 2047 encoded word for header text outside ASCII.
std::string headerText(const std::string& s) {
  // Plain ASCII goes out unchanged; "Olá" becomes =?UTF-8?B?T2zDoQ==?=. The text is labelled UTF-8
  // without conversion, so it has to arrive as UTF-8.
  if (asciiOnly(s)) return s;
  return "=?UTF-8?B?" + cert::base64Encode(s) + "?=";
}

// Returns its argument so that it can be used inside an expression. Brackets, separators and
// spaces are refused because the callers put addresses in angle brackets or comma-separated lists:
// "a@b" passes, "Ana <a@b>" does not.
std::string checkedAddress(const std::string& address) {
  detail::checkHeaderValue("endereço de e-mail", address);
  if (address.find('@') == std::string::npos || address.find_first_of("<>,; ") != std::string::npos)
    throw NetError("Endereço de e-mail inválido: " + address, 0, 0);
  return address;
}

std::string joined(const std::vector<std::string>& addresses) {
  std::string out;
  for (const auto& a : addresses) out += (out.empty() ? "" : ", ") + checkedAddress(a);
  return out;
}

std::string rfc2822Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // UTC, to match the fixed +0000 in the format.
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
  return buf;
}

// Reports every byte as taken, since a smaller count would fail the transfer; with no write
// function libcurl would print the data to standard output.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// Owns everything one mail needs, so a throw halfway through sendMail still frees it. libcurl only
// borrows the two lists, which therefore live as long as the handle.
struct Handles {
  CURL* curl = curl_easy_init();
  curl_mime* mime = nullptr;
  curl_slist* headers = nullptr;
  curl_slist* recipients = nullptr;
  ~Handles() {
    curl_slist_free_all(recipients);
    curl_slist_free_all(headers);
    if (mime) curl_mime_free(mime);
    if (curl) curl_easy_cleanup(curl);
  }
};

void addBodies(Handles& h, const MailMessage& m) {
  // An HTML-only mail still gets a plain part, made from the HTML with its tags removed.
  std::string text = m.textBody.empty() && !m.htmlBody.empty() ? stripMarkup(m.htmlBody) : m.textBody;
  curl_mime* alternative = curl_mime_init(h.curl);
  curl_mimepart* part = curl_mime_addpart(alternative);
  // libcurl copies the data, so text may go out of scope. The plain part comes before the HTML one
  // because multipart/alternative lists its versions from simplest to richest.
  curl_mime_data(part, text.c_str(), text.size());
  curl_mime_type(part, "text/plain; charset=UTF-8");
  curl_mime_encoder(part, "quoted-printable");
  if (!m.htmlBody.empty()) {
    part = curl_mime_addpart(alternative);
    curl_mime_data(part, m.htmlBody.c_str(), m.htmlBody.size());
    curl_mime_type(part, "text/html; charset=UTF-8");
    curl_mime_encoder(part, "quoted-printable");
  }
  part = curl_mime_addpart(h.mime);
  // Passes ownership of alternative to the part, so freeing h.mime frees it as well.
  curl_mime_subparts(part, alternative);
  curl_mime_type(part, "multipart/alternative");
}

void addAttachments(Handles& h, const MailMessage& m) {
  for (const auto& a : m.attachments) {
    // The name ends up in a header of the part, so a line break in it is refused.
    detail::checkHeaderValue("nome do anexo", a.fileName);
    curl_mimepart* part = curl_mime_addpart(h.mime);
    curl_mime_data(part, a.content.data(), a.content.size());
    curl_mime_filename(part, a.fileName.c_str());
    curl_mime_type(part, a.mimeType.c_str());
    curl_mime_encoder(part, "base64");
  }
}

}  // namespace

// A given mimeType wins over the extension. The extension must match exactly, in lower case; any
// other leaves the type MailAttachment starts with. Only the last path component becomes the
// attachment's name.
MailAttachment MailAttachment::fromFile(const std::string& path, const std::string& mimeType) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw NetError("Anexo não encontrado: " + path, 0, 0);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  MailAttachment a;
  a.fileName = std::filesystem::path(path).filename().string();
  a.content = bytes.str();
  if (!mimeType.empty()) a.mimeType = mimeType;
  else if (std::filesystem::path(path).extension() == ".xml") a.mimeType = "application/xml";
  else if (std::filesystem::path(path).extension() == ".pdf") a.mimeType = "application/pdf";
  return a;
}

// "<p>Olá</p>" gives "Olá". Entities such as &amp; stay as written, a '>' outside a tag is kept,
// and a '<' that is never closed drops the rest of the text.
std::string stripMarkup(const std::string& html) {
  std::string out;
  bool inTag = false;
  for (char c : html) {
    if (c == '<') inTag = true;
    else if (c == '>' && inTag) inTag = false;
    else if (!inTag) out += c;
  }
  return out;
}

void sendMail(const SmtpSettings& s, const MailMessage& m) {
  detail::ensureCurl();
  if (s.host.empty()) throw NetError("Servidor SMTP não informado", 0, 0);
  if (m.to.empty()) throw NetError("Destinatário do e-mail não informado", 0, 0);
  // Called only for its exception; the address itself is used further down.
  checkedAddress(m.fromAddress);
  detail::checkHeaderValue("assunto", m.subject);
  detail::checkHeaderValue("remetente", m.fromName);

  Handles h;
  if (!h.curl) throw NetError("Falha ao iniciar a biblioteca de e-mail", 0, 0);
  std::string scheme = s.security == SmtpSecurity::ImplicitTls ? "smtps://" : "smtp://";
  std::string url = scheme + s.host + ":" + std::to_string(s.port);
  // libcurl takes the path of an SMTP URL as the name to give in EHLO or HELO.
  if (!s.heloName.empty()) url += "/" + s.heloName;
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(h.curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h.curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(h.curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h.curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(h.curl, CURLOPT_TIMEOUT_MS, static_cast<long>(s.timeoutMs));
  curl_easy_setopt(h.curl, CURLOPT_WRITEFUNCTION, discard);
  // CURLUSESSL_ALL makes the transfer fail when the server does not accept STARTTLS, instead of
  // going on unencrypted.
  if (s.security == SmtpSecurity::StartTls) curl_easy_setopt(h.curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  // Mail servers may still offer TLS 1.0/1.1; the password never goes over them.
  if (s.security != SmtpSecurity::None) curl_easy_setopt(h.curl, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
  curl_easy_setopt(h.curl, CURLOPT_SSL_VERIFYPEER, s.verifyPeer ? 1L : 0L);
  curl_easy_setopt(h.curl, CURLOPT_SSL_VERIFYHOST, s.verifyPeer ? 2L : 0L);
  if (!s.caFile.empty()) curl_easy_setopt(h.curl, CURLOPT_CAINFO, s.caFile.c_str());
  if (s.authenticate) {
    curl_easy_setopt(h.curl, CURLOPT_USERNAME, s.user.c_str());
    curl_easy_setopt(h.curl, CURLOPT_PASSWORD, s.password.c_str());
  }

  std::string from = "<" + m.fromAddress + ">";
  curl_easy_setopt(h.curl, CURLOPT_MAIL_FROM, from.c_str());
  // The envelope takes in the bcc addresses, but no header line below names them, so the other
  // recipients do not see them.
  for (const auto* list : {&m.to, &m.cc, &m.bcc})
    for (const auto& rcpt : *list)
      h.recipients = curl_slist_append(h.recipients, ("<" + checkedAddress(rcpt) + ">").c_str());
  curl_easy_setopt(h.curl, CURLOPT_MAIL_RCPT, h.recipients);

  // "Ana" and "a@b" give Ana <a@b>; without a name the bare address is used.
  std::string fromHeader = m.fromName.empty() ? m.fromAddress : headerText(m.fromName) + " <" + m.fromAddress + ">";
  std::vector<std::string> lines{"Date: " + rfc2822Now(), "From: " + fromHeader, "To: " + joined(m.to),
                                 "Subject: " + headerText(m.subject)};
  if (!m.cc.empty()) lines.push_back("Cc: " + joined(m.cc));
  if (!m.replyTo.empty()) lines.push_back("Reply-To: " + joined(m.replyTo));
  for (const auto& line : lines) h.headers = curl_slist_append(h.headers, line.c_str());
  curl_easy_setopt(h.curl, CURLOPT_HTTPHEADER, h.headers);

  h.mime = curl_mime_init(h.curl);
  addBodies(h, m);
  addAttachments(h, m);
  curl_easy_setopt(h.curl, CURLOPT_MIMEPOST, h.mime);

  CURLcode rc = curl_easy_perform(h.curl);
  if (rc != CURLE_OK) {
    long reply = 0;
    // The last SMTP reply, such as 550 for a refused recipient, or 0 when none came; it travels as
    // the error's httpCode.
    curl_easy_getinfo(h.curl, CURLINFO_RESPONSE_CODE, &reply);
    std::string why = *errorBuffer ? errorBuffer : curl_easy_strerror(rc);
    // A time-out and a refused connection get the same numbers as in HTTP calls; other failures
    // keep libcurl's own.
    int code = rc == CURLE_OPERATION_TIMEDOUT ? kErrorTimeout
               : rc == CURLE_COULDNT_CONNECT  ? kErrorConnectionRefused
                                              : static_cast<int>(rc);
    throw NetError("Erro ao enviar e-mail por " + s.host + ": " + why, static_cast<int>(reply), code);
  }
}

}  // namespace platform::net
