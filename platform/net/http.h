// HTTPS/SOAP transport on libcurl: POST of a SOAP envelope with the
// company certificate, plain GET for the lookup services.
#pragma once

#include <platform/cert/certificate.h>
#include <platform/sys/error.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::net {

// Internal error codes, numbered as the socket errors the callers know.
inline constexpr int kErrorTimeout = 10060;         // no answer within the time-out
inline constexpr int kErrorConnectionRefused = 10061;
inline constexpr int kErrorHostNotFound = 11001;
// Any other transport failure gives libcurl's own code (1..99); 0 = none.

class NetError : public platform::sys::Exception {
 public:
  NetError(const std::string& message, int httpCode, int internalErrorCode, std::string body = {})
      : Exception(message), httpCode_(httpCode), internalErrorCode_(internalErrorCode), body_(std::move(body)) {}
  int httpCode() const { return httpCode_; }
  int internalErrorCode() const { return internalErrorCode_; }
  const std::string& body() const { return body_; }

 private:
  int httpCode_;
  int internalErrorCode_;
  std::string body_;
};

struct ProxySettings {
  std::string host;  // empty = no proxy
  std::string port;
  std::string user;
  std::string password;
};

enum class TlsVersion { Default, Tls1_0, Tls1_1, Tls1_2, Tls1_3 };  // the lowest accepted

struct HttpSettings {
  int timeoutMs = 5000;
  ProxySettings proxy;
  bool verifyPeer = true;   // check the server's certificate and name
  std::string caFile;       // trust store (PEM bundle); empty = the system's
  std::string caPath;       // or a folder of hashed PEM files
  TlsVersion minimumTls = TlsVersion::Tls1_2;
  // The largest answer body read; a longer one (or a never-ending one) is
  // cut there and fails. Tax-service answers are far smaller.
  std::size_t maxResponseBytes = 10u * 1024u * 1024u;
};

struct SoapRequest {
  std::string url;
  std::string body;
  std::string soapAction;     // empty = none
  std::string mimeType;       // empty = "application/soap+xml; charset=utf-8"
  std::string authorization;  // value of the Authorization header, empty = none
  // A query that may safely reach the server twice. Otherwise a request whose
  // body went out on a kept connection that then died is never sent again: it
  // fails, and its outcome is the caller's to find out.
  bool idempotent = false;
};

struct HttpResponse {
  int httpCode = 0;           // 0 when no answer came
  int internalErrorCode = 0;  // see above
  std::string body;
  std::string contentType;
  std::string errorText;      // why it failed (Portuguese), empty on success
  bool ok() const { return internalErrorCode == 0; }
};

// One transport with its settings and an optional client certificate; the
// codes of the last call stay readable after it, as the callers expect.
// The connection (and its TLS session) is kept for the next call to the same
// server with the same certificate and settings; a copy starts without it.
class HttpClient {
 public:
  explicit HttpClient(HttpSettings settings = {});
  ~HttpClient();
  HttpClient(const HttpClient& other);
  HttpClient& operator=(const HttpClient& other);
  HttpClient(HttpClient&&) noexcept;
  HttpClient& operator=(HttpClient&&) noexcept;

  HttpSettings& settings() { return settings_; }
  const HttpSettings& settings() const { return settings_; }
  void setCertificate(cert::Certificate certificate) { certificate_ = std::move(certificate); }
  void clearCertificate() { certificate_.reset(); }
  const std::optional<cert::Certificate>& certificate() const { return certificate_; }

  // Never throws for a transport failure: the response carries the codes.
  // Throws NetError only for a request that cannot be made (bad header text).
  HttpResponse post(const SoapRequest& request);
  HttpResponse get(const std::string& url, const std::vector<std::string>& headers = {});

  // The SOAP send of the fiscal services: the answer's body, or NetError
  // (with both codes) on a transport failure or, when validateReturnCode
  // is set, on an HTTP status other than 200.
  std::string send(const SoapRequest& request, bool validateReturnCode = true);

  int lastHttpCode() const { return lastHttpCode_; }
  int lastInternalErrorCode() const { return lastInternalErrorCode_; }
  // A call that fails before anything is sent leaves no codes of an earlier one.
  void clearLastCodes() { lastHttpCode_ = lastInternalErrorCode_ = 0; }

 private:
  HttpResponse perform(const std::string& method, const std::string& url, const std::string& body,
                       const std::vector<std::string>& headers, bool idempotent);
  struct Kept;  // the handle kept between calls, with its connections and TLS sessions
  HttpSettings settings_;
  std::optional<cert::Certificate> certificate_;
  std::unique_ptr<Kept> kept_;
  bool certificateAsked_ = false;
  int lastHttpCode_ = 0;
  int lastInternalErrorCode_ = 0;
};

namespace detail {
// Refuses header text that would start another header line.
void checkHeaderValue(const std::string& what, const std::string& value);
// Starts libcurl once per process.
void ensureCurl();
}  // namespace detail

}  // namespace platform::net
