/*
 * Drives HttpClient against servers running inside the test process: a SOAP server that answers by
 * rules, over TLS or plain HTTP, raw handlers for odd dialogues, and a flood of bytes. Many tests
 * check both ends, the response the client returns and the requests the server recorded. A
 * transport failure comes back from post and get as a response whose ok() is false, while send
 * turns it into a NetError. Input refused before sending throws from post and get as well.
 */
#include <platform/net/http.h>

#include <platform/cert/tests/testpki.h>

#include "flood_server.h"
#include "soap_test_server.h"

#include <gtest/gtest.h>

#include <system_error>
#include <openssl/ssl.h>

#include <chrono>
#include <thread>

using namespace platform::net;
using platform::cert::Certificate;
using platform::cert::testing::TestPki;
using platform::net::testing::SoapRule;
using platform::net::testing::SoapTestServer;

namespace {

// The rules name just NFeStatusServico4, a part of this value, so they rely on the server matching
// an action by substring.
constexpr const char* kStatusAction = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF";
// The server's record is compared with this text byte for byte, so the client must send the body
// unaltered. It holds no "<enviNFe", which keeps it away from the rule that matches on the body.
constexpr const char* kEnvelope =
    R"(<soap12:Envelope xmlns:soap12="http://www.w3.org/2003/05/soap-envelope"><soap12:Body>)"
    R"(<nfeDadosMsg xmlns="http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4">)"
    R"(<consStatServ xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><cUF>35</cUF>)"
    R"(<xServ>STATUS</xServ></consStatServ></nfeDadosMsg></soap12:Body></soap12:Envelope>)";

Certificate companyCertificate() {
  const TestPki& pki = TestPki::shared();
  return Certificate::fromPkcs12File(pki.company.p12, pki.password);
}

// The test CA replaces the system's trust store, without which the server's certificate would be
// refused. The default of 5000 ms outlasts the 3000 ms of the slow rule, so a test about time-outs
// must pass a smaller value.
HttpClient trustingTestCa(int timeoutMs = 5000) {
  HttpSettings settings;
  settings.caFile = TestPki::shared().caCert.string();
  settings.timeoutMs = timeoutMs;
  return HttpClient(settings);
}

// An empty action or body text places no condition on the request, so a rule with both empty
// answers whatever arrives.
SoapRule rule(std::string action, std::string bodyContains, std::string fixture, int status = 200, int delayMs = 0,
              bool drop = false) {
  SoapRule r;
  r.soapAction = std::move(action);
  r.bodyContains = std::move(bodyContains);
  r.fixtureFile = std::move(fixture);
  r.status = status;
  r.delayMs = delayMs;
  r.dropConnection = drop;
  return r;
}

// A client certificate is asked for during the TLS handshake, so without TLS that demand is
// switched off too.
SoapTestServer::Options plainHttp() {
  SoapTestServer::Options o;
  o.tls = false;
  o.requireClientCert = false;
  return o;
}

class TaxService : public ::testing::Test {
 protected:
  // No request in these tests matches two of these rules, so their order does not matter here. The
  // last one names no fixture because the connection is dropped in place of an answer.
  void SetUp() override {
    server.addRule(rule("NFeStatusServico4", "", "retConsStatServ.xml"));
    server.addRule(rule("", "<enviNFe", "retEnviNFe.xml"));
    server.addRule(rule("Lento", "", "retConsStatServ.xml", 200, 3000));
    server.addRule(rule("Falha", "", "soapFault.xml", 500));
    server.addRule(rule("Cai", "", "", 200, 0, true));
  }
  SoapTestServer server;
};

TEST_F(TaxService, CompanyCertificateGetsTheFixtureAnswer) {
  HttpClient client = trustingTestCa();
  client.setCertificate(companyCertificate());
  // The request's fields are, in order, URL, body, SOAP action, content type and authorization.
  // With the content type left empty the client sends application/soap+xml, as checked below.
  HttpResponse r = client.post({server.url(), kEnvelope, kStatusAction, "", ""});
  EXPECT_TRUE(r.ok()) << r.errorText;
  EXPECT_EQ(r.httpCode, 200);
  EXPECT_EQ(r.internalErrorCode, 0);
  EXPECT_NE(r.body.find("<cStat>107</cStat>"), std::string::npos) << r.body;
  EXPECT_EQ(client.lastHttpCode(), 200);

  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].soapAction, kStatusAction);
  EXPECT_EQ(seen[0].body, kEnvelope);
  EXPECT_NE(seen[0].contentType.find("application/soap+xml"), std::string::npos);
  // The subject comes from the certificate the server received in the handshake, which proves that
  // the client presented its own.
  EXPECT_NE(seen[0].clientSubject.find("EMPRESA TESTE LTDA:11222333000181"), std::string::npos);
}

// The connection and its TLS session are kept for the next call; another
// certificate never travels on a connection made with the first one.
TEST_F(TaxService, ConnectionKeptForTheSameCertificateOnly) {
  HttpClient client = trustingTestCa();
  client.setCertificate(companyCertificate());
  bool cai = false;
  SoapRule queda;
  // The rule holds while cai is true and is captured by reference, so the test can switch the
  // failure on and off between calls. It must be added before the status rule: both match the same
  // request, and the first match has to win.
  queda.when = [&cai] { return cai; };
  queda.dropConnection = true;
  SoapTestServer servidor;
  servidor.addRule(queda);
  servidor.addRule(rule("NFeStatusServico4", "", "retConsStatServ.xml"));
  auto envia = [&](bool idempotente = false) {
    // The last field says whether the request may be sent twice. It is false unless the caller
    // says otherwise, as a repeated submission could be processed twice.
    return client.post({servidor.url(), kEnvelope, kStatusAction, "", "", idempotente});
  };
  ASSERT_TRUE(envia().ok());
  ASSERT_TRUE(envia().ok());
  // The server drops the kept connection after reading the request: a query goes once more
  // on a new one (which it drops too); any other request is not sent again. The next
  // call's new connection resumes the TLS session.
  cai = true;
  // This one call leaves two records on the server: the request on kept connection 1, then its
  // repetition on connection 2. That is why the table below has nine rows for eight calls.
  EXPECT_FALSE(envia(true).ok());
  cai = false;
  ASSERT_TRUE(envia().ok());
  cai = true;
  // Connection 3 is dropped after the server has read the request. The client cannot know whether
  // it was processed, so it reports the loss with HTTP code 0 and leaves the decision to the
  // caller.
  const HttpResponse perdida = envia(false);
  EXPECT_FALSE(perdida.ok());
  EXPECT_EQ(perdida.httpCode, 0);
  EXPECT_NE(perdida.errorText.find("o pedido não foi repetido"), std::string::npos) << perdida.errorText;
  // (libcurl opened connection 4 for the resend it was then refused.)
  cai = false;
  ASSERT_TRUE(envia().ok());
  const TestPki& pki = TestPki::shared();
  // Changing the certificate must discard both the open connection and the TLS session. Resuming
  // the old session would keep the first company's identity, so the table expects connection 6
  // with no resumption and the new holder's name.
  client.setCertificate(Certificate::fromPkcs12File(pki.other.p12, pki.password));
  ASSERT_TRUE(envia().ok());
  // A copy of the client starts with no connection of its own.
  HttpClient copia = client;
  ASSERT_TRUE(copia.post({servidor.url(), kEnvelope, kStatusAction, "", ""}).ok());

  struct Esperado {
    int conexao;
    int retomada;  // 1 resumed, 0 not, -1 either
    const char* titular;
  };
  // One row per request the server read, in order. Connection 4 has no row because no request
  // arrived on it, so the numbers go from 3 to 5; whether 5 resumes a session is left open with
  // -1.
  const Esperado esperado[] = {{1, false, "EMPRESA TESTE LTDA"}, {1, false, "EMPRESA TESTE LTDA"},
                               {1, false, "EMPRESA TESTE LTDA"}, {2, true, "EMPRESA TESTE LTDA"},
                               {3, true, "EMPRESA TESTE LTDA"},  {3, true, "EMPRESA TESTE LTDA"},
                               {5, -1, "EMPRESA TESTE LTDA"},    {6, false, "OUTRA EMPRESA SA"},
                               {7, false, "OUTRA EMPRESA SA"}};
  const auto vistos = servidor.requests();
  // The sizes must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(vistos.size(), std::size(esperado));
  for (std::size_t i = 0; i < vistos.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(vistos[i].connection, esperado[i].conexao);
    if (esperado[i].retomada >= 0) { EXPECT_EQ(vistos[i].tlsResumed, esperado[i].retomada == 1); }
    EXPECT_NE(vistos[i].clientSubject.find(esperado[i].titular), std::string::npos) << vistos[i].clientSubject;
  }
}

// A server that closes the connection after its answer, as one does at its idle limit: the
// next call finds it closed before sending and goes, once, on a new connection.
TEST_F(TaxService, ConnectionClosedByTheServerBetweenCallsIsRemade) {
  HttpClient client = trustingTestCa();
  client.setCertificate(companyCertificate());
  SoapTestServer servidor;
  SoapRule fecha = rule("NFeStatusServico4", "", "retConsStatServ.xml");
  fecha.closeAfterAnswer = true;
  servidor.addRule(fecha);
  for (int i = 0; i < 3; ++i) {
    // Time for the server's close to arrive, as between two sales.
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The request is not marked as repeatable, yet it must succeed: the client notices the closed
    // connection before sending, so nothing could have been processed.
    const HttpResponse r = client.post({servidor.url(), kEnvelope, kStatusAction, "", ""});
    ASSERT_TRUE(r.ok()) << r.errorText;
    EXPECT_EQ(r.httpCode, 200);
  }
  const auto vistos = servidor.requests();
  // Exactly three records for three calls show that no request was lost or sent twice. Their
  // connections are 1, 2 and 3, and from the second on the TLS session is resumed.
  ASSERT_EQ(vistos.size(), 3u);
  for (std::size_t i = 0; i < vistos.size(); ++i) {
    EXPECT_EQ(vistos[i].connection, static_cast<int>(i) + 1);
    EXPECT_EQ(vistos[i].tlsResumed, i > 0);
  }
}

TEST_F(TaxService, AnswerChosenByBodyAndAuthorizationSent) {
  HttpClient client = trustingTestCa();
  client.setCertificate(companyCertificate());
  // With an empty action the answer can be selected by the body alone. The authorization text is
  // sent as given, with its "Bearer" prefix supplied by the caller.
  std::string body = client.send({server.url(), "<enviNFe versao=\"4.00\"/>", "", "application/soap+xml", "Bearer abc"});
  EXPECT_NE(body.find("<cStat>103</cStat>"), std::string::npos);
  EXPECT_EQ(server.requests().at(0).authorization, "Bearer abc");
  EXPECT_EQ(server.requests().at(0).soapAction, "");
}

TEST_F(TaxService, WithoutClientCertificateFailsClearly) {
  HttpClient client = trustingTestCa();
  HttpResponse r = client.post({server.url(), kEnvelope, kStatusAction, "", ""});
  EXPECT_FALSE(r.ok());
  // The test asks for some nonzero code without fixing its value; what it does fix is the note in
  // the text, which tells the user the likely cause.
  EXPECT_NE(r.internalErrorCode, 0);
  EXPECT_NE(r.httpCode, 200);
  EXPECT_NE(r.errorText.find("nenhum certificado digital do cliente foi informado"), std::string::npos) << r.errorText;
  try {
    client.send({server.url(), kEnvelope, kStatusAction, "", ""});
    FAIL();
  } catch (const NetError& e) {
    EXPECT_NE(e.internalErrorCode(), 0);
  }
}

TEST_F(TaxService, DelayPastTimeOutGives10060) {
  // The client gives up after 400 ms while the server waits 3000 ms. The elapsed time checked at
  // the end, under 3 seconds, shows that the call did not sit through the delay.
  HttpClient client = trustingTestCa(400);
  client.setCertificate(companyCertificate());
  auto started = std::chrono::steady_clock::now();
  try {
    client.send({server.url(), kEnvelope, "Lento", "", ""});
    FAIL();
  } catch (const NetError& e) {
    EXPECT_EQ(e.internalErrorCode(), 10060) << e.what();
    // The literal and the constant are both checked, so a changed constant does not go unnoticed
    // by callers that compare with 10060.
    EXPECT_EQ(e.internalErrorCode(), kErrorTimeout);
  }
  EXPECT_EQ(client.lastInternalErrorCode(), 10060);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

TEST_F(TaxService, HttpErrorStatusIsRaisedOnlyWhenValidated) {
  HttpClient client = trustingTestCa();
  client.setCertificate(companyCertificate());
  try {
    client.send({server.url(), kEnvelope, "Falha", "", ""});
    FAIL();
  } catch (const NetError& e) {
    EXPECT_EQ(e.httpCode(), 500);
    // A complete answer with status 500 is not a transport failure, so the internal code stays 0
    // and the exception carries the HTTP code and the body with the fault.
    EXPECT_EQ(e.internalErrorCode(), 0);
    EXPECT_NE(e.body().find("Erro interno do servidor"), std::string::npos);
  }
  // With false as second argument the fault's XML is returned like a normal answer, and the caller
  // has to look at lastHttpCode to tell them apart.
  EXPECT_NE(client.send({server.url(), kEnvelope, "Falha", "", ""}, false).find("soap:Fault"), std::string::npos);
  EXPECT_EQ(client.lastHttpCode(), 500);
}

TEST_F(TaxService, DroppedConnectionIsAFailureNotAnEmptySuccess) {
  HttpClient client = trustingTestCa();
  client.setCertificate(companyCertificate());
  HttpResponse r = client.post({server.url(), kEnvelope, "Cai", "", ""});
  EXPECT_FALSE(r.ok());
  // No status line ever arrived, so the code must be 0 and not a default such as 200.
  EXPECT_EQ(r.httpCode, 0);
}

TEST_F(TaxService, ServerOutsideTrustStoreIsRefused) {
  HttpSettings settings;  // the system's trust store: the test CA is not in it
  // Trust is narrowed to a certificate that did not issue the server's, so verification has to
  // fail.
  settings.caFile = TestPki::shared().untrusted.cert.string();
  HttpClient client(settings);
  client.setCertificate(companyCertificate());
  HttpResponse r = client.post({server.url(), kEnvelope, kStatusAction, "", ""});
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.errorText.find("Certificado do servidor"), std::string::npos) << r.errorText;
  // The refusal happens during the handshake, before the request and its data leave the client.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(TaxService, UntrustedClientCertificateIsRefusedByTheServer) {
  HttpClient client = trustingTestCa();
  const TestPki& pki = TestPki::shared();
  // The reverse of the case above: the client trusts the server, but the server does not accept
  // the issuer of this certificate. Again no request is recorded.
  client.setCertificate(Certificate::fromPkcs12File(pki.untrusted.p12, pki.password));
  EXPECT_FALSE(client.post({server.url(), kEnvelope, kStatusAction, "", ""}).ok());
  EXPECT_TRUE(server.requests().empty());
}

TEST(Http, HeaderInjectionIsRefused) {
  HttpClient client;
  // A line break inside a value would start a header of its own. The exception shows that the
  // value is checked first: an attempt to connect to port 1 would give a failed response, not a
  // throw.
  EXPECT_THROW(client.post({"https://127.0.0.1:1/", "", "a\r\nX-Evil: 1", "", ""}), NetError);
  EXPECT_THROW(client.get("http://127.0.0.1:1/", {"X: 1\r\nY: 2"}), NetError);
}

TEST(Http, ConnectionRefusedHasItsCode) {
  SoapTestServer server(plainHttp());
  std::string url = server.url();
  // Starting a server and stopping it yields a port that was just free to use, and the URL is read
  // while the server still runs.
  server.stop();
  HttpClient client;
  HttpResponse r = client.get(url);
  EXPECT_EQ(r.internalErrorCode, kErrorConnectionRefused) << r.errorText;
}

TEST(Http, PlainGetForLookups) {
  SoapTestServer server(plainHttp());
  SoapRule json;
  // The rule sets no condition, so it also matches a GET, which has neither action nor body.
  json.responseBody = R"({"cnpj":"11222333000181"})";
  json.contentType = "application/json";
  server.addRule(json);
  HttpClient client;
  HttpResponse r = client.get(server.url("/cnpj/11222333000181"), {"Accept: application/json"});
  EXPECT_TRUE(r.ok()) << r.errorText;
  EXPECT_EQ(r.httpCode, 200);
  EXPECT_EQ(r.body, R"({"cnpj":"11222333000181"})");
  EXPECT_EQ(r.contentType, "application/json");
  EXPECT_EQ(server.requests().at(0).method, "GET");
  EXPECT_EQ(server.requests().at(0).path, "/cnpj/11222333000181");
}

}  // namespace

namespace {

// The note about a missing client certificate belongs only where the server
// asked for one; other failures without a certificate keep their own text.
TEST(Http, MissingCertificateNoteOnlyWhenTheServerAskedForOne) {
  const TestPki& pki = TestPki::shared();
  const std::string note = "nenhum certificado digital do cliente foi informado";

  // A server that asks for no certificate and drops the connection.
  SoapTestServer::Options noClientCert;
  noClientCert.requireClientCert = false;
  SoapTestServer dropping(noClientCert);
  dropping.addRule(rule("", "", "", 200, 0, true));
  // The server asks for no certificate and then drops the connection, so the note would point the
  // user to the wrong cause.
  HttpResponse dropped = trustingTestCa().post({dropping.url(), kEnvelope, kStatusAction, "", ""});
  EXPECT_FALSE(dropped.ok());
  EXPECT_EQ(dropped.errorText.find(note), std::string::npos) << dropped.errorText;

  // A server that speaks only TLS 1.2 to a client that wants 1.3 or later.
  auto tls12 = platform::net::testing::makeServerContext({pki.server.cert.string(), pki.server.key.string(), pki.caCert.string(), true});
  // A server limited to 1.2 and a client that starts at 1.3 share no version. The handshake ends
  // before the server gets to ask for a certificate, although its context demands one.
  SSL_CTX_set_max_proto_version(tls12.get(), TLS1_2_VERSION);
  platform::net::testing::LoopbackServer oldTls([](platform::net::testing::Connection&) {}, tls12);
  HttpSettings modern;
  modern.caFile = pki.caCert.string();
  modern.minimumTls = TlsVersion::Tls1_3;
  HttpResponse refused =
      HttpClient(modern).post({"https://127.0.0.1:" + std::to_string(oldTls.port()) + "/ws", kEnvelope, "", "", ""});
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.errorText.find(note), std::string::npos) << refused.errorText;

  // A proxy that wants its own credentials (407) before any TLS is spoken.
  platform::net::testing::LoopbackServer proxy([](platform::net::testing::Connection& c) {
    std::string line;
    // The whole request head is read, up to its empty line, before the 407 is written.
    while (c.readLine(line) && !line.empty()) {
    }
    c.write("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"loja\"\r\n"
            "Content-Length: 0\r\n\r\n");
  });
  HttpSettings viaProxy;
  viaProxy.caFile = pki.caCert.string();
  viaProxy.proxy = ProxySettings{"127.0.0.1", std::to_string(proxy.port()), "", ""};
  // Names under .invalid never resolve, so the request can get an answer only through the proxy.
  HttpResponse denied = HttpClient(viaProxy).post({"https://sefaz.invalid/ws", kEnvelope, "", "", ""});
  EXPECT_FALSE(denied.ok());
  EXPECT_EQ(denied.errorText.find(note), std::string::npos) << denied.errorText;

  // The same 1.2 server asked for a certificate from a client that allows 1.2: the note is there.
  HttpResponse asked = trustingTestCa().post({"https://127.0.0.1:" + std::to_string(oldTls.port()) + "/ws", kEnvelope, "", "", ""});
  // The handler is empty, so the call fails in any case; what brings the note is that the server
  // asked for a certificate during the handshake.
  EXPECT_FALSE(asked.ok());
  EXPECT_NE(asked.errorText.find(note), std::string::npos) << asked.errorText;
}

TEST(Http, ProxySettingsRouteTheRequest) {
  // The plain test server stands in for the proxy: it sees the absolute URL.
  SoapTestServer proxy(plainHttp());
  SoapRule any;
  any.responseBody = "via proxy";
  proxy.addRule(any);
  std::string port = proxy.url().substr(proxy.url().rfind(':') + 1);
  port = port.substr(0, port.find('/'));
  HttpSettings settings;
  settings.proxy = ProxySettings{"127.0.0.1", port, "", ""};
  HttpClient client(settings);
  HttpResponse r = client.get("http://sefaz.invalid/consulta");
  EXPECT_TRUE(r.ok()) << r.errorText;
  EXPECT_EQ(r.body, "via proxy");
  // A client talking to a proxy over plain HTTP puts the full URL in the request line, so the
  // recorded path shows which route was taken.
  EXPECT_EQ(proxy.requests().at(0).path, "http://sefaz.invalid/consulta");
}

}  // namespace

// A test server on a port already taken says so; one told to keep few requests keeps the latest.
TEST(Http, TestServerPortAndKeptRequests) {
  SoapTestServer primeiro(plainHttp());
  const std::string url = primeiro.url("");
  SoapTestServer::Options mesmaPorta = plainHttp();
  // The first server stays alive to the end of the test and holds the port, so the second one must
  // fail to bind it.
  mesmaPorta.port = std::stoi(url.substr(url.rfind(':') + 1));
  try {
    SoapTestServer segundo(mesmaPorta);
    ADD_FAILURE() << "a second server listened on the same port";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::address_in_use) << e.what();
  }
  SoapTestServer::Options poucos = plainHttp();
  // With room for two, the third request pushes out "/1" and leaves "/2" and "/3" in order of
  // arrival.
  poucos.keptRequests = 2;
  SoapTestServer server(poucos);
  SoapRule ok;
  ok.responseBody = "ok";
  server.addRule(ok);
  HttpClient client;
  for (const char* caminho : {"/1", "/2", "/3"}) EXPECT_TRUE(client.get(server.url(caminho)).ok());
  const auto vistos = server.requests();
  ASSERT_EQ(vistos.size(), 2u);
  EXPECT_EQ(vistos[0].path, "/2");
  EXPECT_EQ(vistos[1].path, "/3");
}

using platform::net::testing::FloodServer;

TEST(Http, AnswersBeyondTheLimitAreRefusedWithoutReadingThem) {
  // The first answer declares no length, so the excess shows only as bytes arrive; the second
  // announces 250000000 bytes, far above the limit of 1048576, in its header.
  const struct {
    const char* caso;
    std::string header;
    std::size_t total;
  } casos[] = {
      {"never-ending", "HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml\r\nConnection: close\r\n\r\n", 0},
      {"huge, declared", "HTTP/1.1 200 OK\r\nContent-Length: 250000000\r\nConnection: close\r\n\r\n", 250000000},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    HttpResponse r;
    {
      // The server lives in this inner block because its destructor joins the sending thread,
      // which stops once the client hangs up. The response is declared outside so that it can
      // still be checked afterwards.
      FloodServer server(c.header, c.total);
      HttpSettings s;
      s.timeoutMs = 20000;
      s.maxResponseBytes = 1024 * 1024;
      r = HttpClient(s).post({server.url(), kEnvelope, kStatusAction, {}, {}});
      EXPECT_EQ(r.errorText, "Resposta de " + server.url() + " maior que o permitido (1024 KB)");
    }
    EXPECT_FALSE(r.ok());
    // What was received before the refusal must not be handed over, or a caller could take a cut
    // answer for a whole one.
    EXPECT_TRUE(r.body.empty());
  }
  // The default is the limit of every client.
  EXPECT_EQ(HttpSettings{}.maxResponseBytes, 10u * 1024u * 1024u);
}
