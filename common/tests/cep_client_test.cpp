/*
 * Exercises the postal code SOAP client against a local HTTP stub that plays the service. The
 * fixture points the shared configuration at its stub, the tests call operations through a port,
 * and they check both the decoded answer and the requests the stub recorded. Separate tests take
 * the endpoint from a WSDL and cover the failures. The configuration outlives a single test, so
 * each test that depends on it sets it first.
 */
#include <common/cep_client.h>
#include <common/text_helpers.h>

#include <platform/xml/document.h>

#include <gtest/gtest.h>

#include "http_stub.h"

namespace {

using common::testing::HttpReply;
using common::testing::HttpRequest;
using common::testing::HttpStub;

// The configuration, the stub's replies and the search in the recorded request all use this one
// namespace.
const char* kNs = "urn:teste-cep";

// `inner` goes into the envelope unescaped, so the caller passes ready XML, with an ampersand
// written as an entity.
std::string Resposta(const std::string& op, const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body>"
           "<ns1:" + op + "Response xmlns:ns1=\"" + kNs + "\">" + inner + "</ns1:" + op + "Response>"
           "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Answers like the service: the operation is the Body's first element.
HttpReply Servico(const HttpRequest& r) {
    // A GET is the request for the WSDL. Its address is the marker ENDPOINT, which the WSDL test
    // replaces with the stub's real URL.
    if (r.method == "GET") {
        return {200, "text/xml",
                "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\">"
                "<service name=\"CEPService\"><port name=\"CEPServicePort\" binding=\"x\">"
                "<soap:address location=\"" + r.headers.substr(0, 0) + "ENDPOINT\"/></port></service></definitions>"};
    }
    const auto doc = platform::xml::Document::parse(r.body);
    // The operation is matched by local name, so the prefix the client chooses does not matter.
    const auto op = doc.root().findFirst("Body").firstChild();
    const std::string nome = op.localName();
    if (nome == "obterLogradouroAuth") {
        // Only the password decides here; the other arguments are ignored. The fault travels with
        // status 500, so the client has to read the body of a failed reply to find its text.
        if (op.child("senha").text() != "segredo")
            return {500, "text/xml",
                    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                    "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring>Usuário ou senha inválidos</faultstring>"
                    "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>"};
        return {200, "text/xml; charset=utf-8",
                Resposta(nome, "<return xsi:type=\"xsd:string\">Praça da Sé, Sé, São Paulo, SP, 3550308 &amp; cia</return>")};
    }
    if (nome == "obterVersao") return {200, "text/xml", Resposta(nome, "<return>2.1</return>")};
    if (nome == "obterCEP")
        return {200, "text/xml",
                Resposta(nome, "<return xsi:type=\"ns1:ArrayOfstring\"><item>01001-000</item><item>01001-001</item></return>")};
    return {500, "text/xml", ""};
}

class CepClient : public ::testing::Test {
protected:
    // Runs before each test of the fixture, which undoes whatever configuration an earlier test
    // left. The stub is a member and already built by now, so its URL can be asked for.
    void SetUp() override {
        common::CepConfiguracao c;
        c.ns = kNs;
        c.endpoint = stub_.Url("/cep");
        c.timeoutMs = 3000;
        common::DefineConfiguracaoCep(c);
    }
    // Each test gets a new fixture object and so a new stub, which lets the tests count requests
    // from zero.
    HttpStub stub_{Servico};
};

TEST_F(CepClient, ObterLogradouroAuthAsTheRegistersCallIt) {
    // Declared before the port that receives its address, so it is destroyed after it.
    platform::net::HttpClient rio;
    auto porta = common::GetCEPServicePort(false, "", &rio);
    const std::string resposta = porta->obterLogradouroAuth("01001-000", "loja", "segredo");
    EXPECT_EQ(resposta, "Praça da Sé, Sé, São Paulo, SP, 3550308 & cia");

    const auto reqs = stub_.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].path, "/cep");
    EXPECT_NE(reqs[0].headers.find("SOAPAction: \"urn:CEPServiceAction\""), std::string::npos);
    EXPECT_NE(reqs[0].headers.find("text/xml; charset=utf-8"), std::string::npos);
    const auto doc = platform::xml::Document::parse(reqs[0].body);
    const auto op = doc.root().findFirst("obterLogradouroAuth", kNs);
    // Stops the test here when the operation is not found in the service's namespace, since the
    // next checks read its children.
    ASSERT_TRUE(op);
    EXPECT_EQ(op.child("cep").text(), "01001-000");
    EXPECT_EQ(op.child("usuario").text(), "loja");

    std::string rua, bairro, cidade, uf, mun;
    // The answer is one text split at its commas into street, district, city, state and town code.
    // The city comes out without the space after its comma, and the last part keeps everything
    // left, here "3550308 & cia".
    common::SeparaEndereco(resposta, rua, bairro, cidade, uf, mun);
    EXPECT_EQ(cidade, "São Paulo");
    EXPECT_EQ(mun, "3550308 & cia");
}

TEST_F(CepClient, FaultRaisesItsText) {
    auto porta = common::GetCEPServicePort(false);
    try {
        porta->obterLogradouroAuth("01001-000", "loja", "errada");
        // Without this a call that returned normally would pass the test, as the only check sits
        // in the catch.
        FAIL() << "no exception";
    } catch (const common::CepServiceError& e) {
        EXPECT_STREQ(e.what(), "Usuário ou senha inválidos");
    }
}

TEST_F(CepClient, VersionAndArrayOfstring) {
    auto porta = common::GetCEPServicePort(false);
    EXPECT_EQ(porta->obterVersao(), "2.1");
    EXPECT_EQ(porta->obterCEP("Praça da Sé", "São Paulo", "SP"),
              (common::ArrayOfstring{"01001-000", "01001-001"}));
}

TEST(CepClientWsdl, EndpointComesFromTheWsdl) {
    std::string endpoint;
    // The handler captures `endpoint` by reference because the stub's URL exists only once the
    // stub does; it is filled below, before the first request. The 8 is the length of the marker
    // being replaced.
    HttpStub stub([&](const HttpRequest& r) {
        HttpReply rep = Servico(r);
        if (r.method == "GET") rep.body.replace(rep.body.find("ENDPOINT"), 8, endpoint);
        return rep;
    });
    endpoint = stub.Url("/soap");
    auto porta = common::GetCEPServicePort(true, stub.Url("/wsdl"));
    EXPECT_EQ(porta->obterVersao(), "2.1");
    const auto reqs = stub.Requests();
    // One request fetches the WSDL and the next goes to the address read from it, in that order.
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].path, "/wsdl");
    EXPECT_EQ(reqs[1].path, "/soap");
}

TEST(CepClientErrors, UnreachableServiceAndMissingAddress) {
    // Getting a port does not connect, so an unreachable address shows up as a NetError at the
    // first call.
    auto porta = common::GetCEPServicePort(false, "http://127.0.0.1:1/cep");
    EXPECT_THROW(porta->obterVersao(), platform::net::NetError);
    // With no address configured or passed, the failure comes earlier, from GetCEPServicePort
    // itself. The emptied configuration stays in force after this test.
    common::DefineConfiguracaoCep({});
    EXPECT_THROW(common::GetCEPServicePort(false), common::CepServiceError);
}

}  // namespace
