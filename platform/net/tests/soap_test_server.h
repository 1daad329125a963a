// A stand-in for a tax authority's SOAP service: HTTPS on 127.0.0.1 that
// (by default) requires a client certificate of the test CA and answers
// from fixture files chosen by the SOAP action or the request body; a rule
// can delay its answer (for time-outs) or drop the connection.
#pragma once

#include "tls_server.h"

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::net::testing {

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::string contentType;
  std::string soapAction;  // from the content type's action= or the SOAPAction header
  std::string authorization;
  std::string body;
  std::string clientSubject;  // empty without a client certificate
  int connection = 0;         // which connection of the server it came on (1, 2, ...)
  bool tlsResumed = false;    // on a connection that resumed an earlier TLS session
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case, in order
};

struct SoapRule {
  std::string soapAction;    // matches when the request's action contains it (empty = any)
  std::string bodyContains;  // matches when the body contains it (empty = any)
  std::string pathContains;  // matches when the request path contains it (empty = any)
  std::string fixtureFile;   // answer read from this file (relative to the fixture folder) ...
  std::string responseBody;  // ... or this text
  int status = 200;
  int delayMs = 0;            // wait before answering
  bool dropConnection = false;  // close without any answer
  bool closeAfterAnswer = false;  // answer, then close the connection without saying so
  std::string contentType = "application/soap+xml; charset=utf-8";
  // A rule with a condition applies only while it holds (checked per request).
  std::function<bool()> when;
  // Answers in place of the fixture or body (a stateful stand-in); may set the status.
  std::function<std::string(const ReceivedRequest&, int& status)> responder;
};


class SoapTestServer {
 public:
  struct Options {
    bool tls = true;
    bool requireClientCert = true;
    std::string fixtureFolder;  // empty = platform/net/tests/fixtures of the source tree
    int port = 0;               // 0 = a free one
    std::size_t keptRequests = static_cast<std::size_t>(-1);  // requests() keeps the latest ones only
  };

  SoapTestServer();
  explicit SoapTestServer(Options options);

  void addRule(SoapRule rule);
  // "https://127.0.0.1:<port><path>" (http without TLS).
  std::string url(const std::string& path = "/ws") const;
  std::vector<ReceivedRequest> requests() const;
  void stop() { server_.stop(); }

 private:
  void handle(Connection& c);
  // One request and its answer; false when the connection is done.
  bool serve(Connection& c);
  bool answerFor(const ReceivedRequest& r, SoapRule& chosen, std::string& body, int& status);
  Options options_;
  mutable std::mutex mutex_;
  std::vector<SoapRule> rules_;
  std::vector<ReceivedRequest> requests_;
  LoopbackServer server_;
};

}  // namespace platform::net::testing
