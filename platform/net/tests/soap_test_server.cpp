/*
 * Answers SOAP requests over HTTP/1.1 from a list of rules that a test supplies. Each connection's
 * thread runs handle, which repeats serve: it parses a request, records it, lets answerFor choose
 * a rule and writes the answer. The rules and the recorded requests are shared by the test and the
 * connection threads, under one mutex.
 */
#include "soap_test_server.h"

#include <platform/cert/tests/testpki.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform::net::testing {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// above 127 would be as signed char.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The content type's action wins over the SOAPAction header. The search runs on a lower-case copy
// but the value is cut from the original, so it keeps its case: action="urn:A" gives urn:A.
std::string actionFrom(const std::string& contentType, const std::string& soapActionHeader) {
  auto at = lower(contentType).find("action=");
  if (at != std::string::npos) {
    std::string v = contentType.substr(at + 7);
    if (!v.empty() && v.front() == '"') v = v.substr(1, v.find('"', 1) - 1);
    else v = v.substr(0, v.find(';'));
    return v;
  }
  std::string v = soapActionHeader;
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return v;
}

std::shared_ptr<SSL_CTX> contextFor(const SoapTestServer::Options& o) {
  if (!o.tls) return nullptr;
  const auto& pki = cert::testing::TestPki::shared();
  return makeServerContext({pki.server.cert.string(), pki.server.key.string(), pki.caCert.string(),
                            o.requireClientCert});
}

std::string defaultFixtures() {
  // Without the variable, the path is relative to the current directory.
  const char* src = std::getenv("MV_SOURCE_DIR");
  return std::string(src ? src : ".") + "/platform/net/tests/fixtures";
}

SoapTestServer::Options withDefaults(SoapTestServer::Options o) {
  if (o.fixtureFolder.empty()) o.fixtureFolder = defaultFixtures();
  return o;
}

}  // namespace

SoapTestServer::SoapTestServer() : SoapTestServer(Options{}) {}

// The initializers read options_, not the moved-from parameter, so they see the defaults filled
// in. server_ is declared last: its thread starts when everything handle uses exists, and it is
// destroyed first, joining its threads before the rest goes.
SoapTestServer::SoapTestServer(Options options)
    : options_(withDefaults(std::move(options))),
      server_([this](Connection& c) { handle(c); }, contextFor(options_), options_.port) {}

void SoapTestServer::addRule(SoapRule rule) {
  std::lock_guard lock(mutex_);
  rules_.push_back(std::move(rule));
}

std::string SoapTestServer::url(const std::string& path) const {
  return std::string(options_.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(server_.port()) + path;
}

std::vector<ReceivedRequest> SoapTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool SoapTestServer::answerFor(const ReceivedRequest& r, SoapRule& chosen, std::string& body, int& status) {
  {
    std::lock_guard lock(mutex_);
    // The first match in order of addition wins, so add specific rules before general ones. The
    // when condition runs with the mutex held and must not call addRule or requests(), which lock
    // it too.
    auto it = std::find_if(rules_.begin(), rules_.end(), [&](const SoapRule& rule) {
      if (rule.when && !rule.when()) return false;
      if (!rule.soapAction.empty() && r.soapAction.find(rule.soapAction) == std::string::npos) return false;
      if (!rule.bodyContains.empty() && r.body.find(rule.bodyContains) == std::string::npos) return false;
      if (!rule.pathContains.empty() && r.path.find(rule.pathContains) == std::string::npos) return false;
      return true;
    });
    if (it == rules_.end()) return false;
    chosen = *it;  // a copy: rules may be added while this one answers
  }
  status = chosen.status;
  // A responder comes before a fixture, and a fixture before the fixed text. It runs outside the
  // lock and starts with the rule's own status.
  if (chosen.responder) {
    body = chosen.responder(r, status);
  } else if (chosen.fixtureFile.empty()) {
    body = chosen.responseBody;
  } else {
    std::ifstream in(options_.fixtureFolder + "/" + chosen.fixtureFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    body = text.str();
  }
  return true;
}

void SoapTestServer::handle(Connection& c) {
  // Kept alive as a web server keeps it (idle up to 5 s), so a client may
  // reuse its connection and TLS session.
  while (serve(c) && c.waitForData(5000, [this] { return server_.stopping(); })) {
  }
}

bool SoapTestServer::serve(Connection& c) {
  std::string line;
  if (!c.readLine(line)) return false;
  ReceivedRequest r;
  std::istringstream start(line);
  std::string version;
  start >> r.method >> r.path >> version;
  // Any version other than HTTP/1.1 gets one answer and then a close.
  bool fechar = version != "HTTP/1.1";
  size_t length = 0;
  std::string soapActionHeader;
  while (c.readLine(line) && !line.empty()) {
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = lower(line.substr(0, colon));
    std::string value = line.substr(colon + 1);
    // For a value of blanks only, the search gives npos and the erase empties it.
    value.erase(0, value.find_first_not_of(' '));
    r.headers.emplace_back(name, value);
    if (name == "content-length") length = std::stoul(value);
    else if (name == "content-type") r.contentType = value;
    else if (name == "soapaction") soapActionHeader = value;
    else if (name == "authorization") r.authorization = value;
    else if (name == "expect" && lower(value) == "100-continue") c.write("HTTP/1.1 100 Continue\r\n\r\n");
    else if (name == "connection" && lower(value) == "close") fechar = true;
  }
  if (length && !c.readExact(length, r.body)) return false;
  r.soapAction = actionFrom(r.contentType, soapActionHeader);
  r.clientSubject = c.peerSubject();
  r.connection = c.number;
  r.tlsResumed = c.resumed();
  {
    // Recorded before answering, so a request is visible even when its rule delays or drops it,
    // and once the client has its answer.
    std::lock_guard lock(mutex_);
    requests_.push_back(r);
    if (requests_.size() > options_.keptRequests) requests_.erase(requests_.begin());
  }

  SoapRule chosen;
  std::string body;
  // The 500 stays when no rule matches; the answer then names the action that found none.
  int status = 500;
  const bool found = answerFor(r, chosen, body, status);
  const SoapRule* rule = found ? &chosen : nullptr;
  std::string type = rule ? rule->contentType : "text/plain";
  if (!rule) body = "no fixture for action '" + r.soapAction + "'";
  // The delay comes before the drop, so a rule with both waits and then closes. A server stop
  // during the wait ends the connection unanswered.
  if (rule && rule->delayMs > 0 && !server_.pause(rule->delayMs)) return false;
  if (rule && rule->dropConnection) return false;
  // The result tells handle whether to go on. With closeAfterAnswer it is false though no
  // Connection: close was sent, so the client finds out only on its next use.
  return c.write("HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
                 "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
                 (fechar ? "\r\nConnection: close" : "") + "\r\n\r\n" + body) &&
         !fechar && !(rule && rule->closeAfterAnswer);
}

}  // namespace platform::net::testing
