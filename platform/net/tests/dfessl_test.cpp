/*
 * Exercises a TDFeSSL object against a test SOAP server and a shared set of test certificates:
 * sending, certificate data, signing, schema validation and hashing. The SslObject fixture gives a
 * test its own client and server, with the company certificate, its password and the test CA
 * already set, so a test changes just the setting it is about. The action passed to Enviar selects
 * the server's answer.
 */
#include <platform/net/dfessl.h>

#include <platform/cert/crypto.h>
#include <platform/cert/tests/testpki.h>

#include "soap_test_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

using namespace platform::net;
using platform::cert::testing::TestPki;
using platform::net::testing::SoapRule;
using platform::net::testing::SoapTestServer;
namespace fs = std::filesystem;

namespace {

// The adjacent literals join into one string with no whitespace between the elements. The
// signature refers to the element through its Id, so a tampering message can quote the start of
// that value.
constexpr const char* kEvento =
    R"(<evento xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00"><infEvento Id="ID1101113519121122233300018155001000000001100000001001">)"
    R"(<cOrgao>35</cOrgao><tpEvento>110111</tpEvento></infEvento></evento>)";

SoapRule answer(std::string action, std::string fixture, int delayMs = 0) {
  SoapRule r;
  r.soapAction = std::move(action);
  r.fixtureFile = std::move(fixture);
  r.delayMs = delayMs;
  return r;
}

class SslObject : public ::testing::Test {
 protected:
  void SetUp() override {
    const TestPki& pki = TestPki::shared();
    ssl.SetArquivoPFX(pki.company.p12.string());
    ssl.SetSenha(pki.password);
    ssl.SetArquivoCA(pki.caCert.string());
    server.addRule(answer("Status", "retConsStatServ.xml"));
    // The 3000 ms delay is far above the 300 ms limit of the time-out test, so the two cannot
    // race.
    server.addRule(answer("Lento", "retConsStatServ.xml", 3000));
  }
  TDFeSSL ssl;
  SoapTestServer server;
};

TEST_F(SslObject, EnviarWithTheConfiguredCertificate) {
  std::string body = ssl.Enviar("<a/>", server.url(), "Status");
  EXPECT_NE(body.find("<cStat>107</cStat>"), std::string::npos);
  EXPECT_EQ(ssl.HTTPResultCode(), 200);
  EXPECT_EQ(ssl.InternalErrorCode(), 0);
}

TEST_F(SslObject, TimeOutLeavesCode10060) {
  ssl.SetTimeOut(300);
  EXPECT_THROW(ssl.Enviar("<a/>", server.url(), "Lento"), NetError);
  EXPECT_EQ(ssl.InternalErrorCode(), 10060);
  // A later call that fails before sending (wrong password) is not a time-out.
  ssl.SetSenha("errada");
  // The first call already used the right password, so SetSenha has to discard the loaded
  // certificate for this one to fail. Both codes must also return to 0, or the earlier 10060 would
  // pass for the cause.
  EXPECT_THROW(ssl.Enviar("<a/>", server.url(), "Status"), platform::cert::CertPasswordError);
  EXPECT_EQ(ssl.InternalErrorCode(), 0);
  EXPECT_EQ(ssl.HTTPResultCode(), 0);
}

TEST_F(SslObject, CertificateFacts) {
  const TestPki& pki = TestPki::shared();
  auto own = platform::cert::Certificate::fromPkcs12File(pki.company.p12, pki.password);
  EXPECT_EQ(ssl.CertCNPJ(), "11222333000181");
  EXPECT_EQ(ssl.CertRazaoSocial(), "EMPRESA TESTE LTDA");
  EXPECT_EQ(ssl.CertNumeroSerie(), pki.company.serial);
  EXPECT_DOUBLE_EQ(ssl.CertDataVenc(), own.validUntil());
  // The check compares the company root, the first eight digits, and ignores punctuation: 11222333
  // matches here, while 33000167 on the next line does not.
  EXPECT_NO_THROW(ssl.ValidarCNPJCertificado("11.222.333/0002-62"));  // a branch of the same company
  EXPECT_THROW(ssl.ValidarCNPJCertificado("33000167000101"), platform::cert::CertError);
}

TEST_F(SslObject, SerialNumberInTheCertificateFolder) {
  TDFeSSL bySerial;
  bySerial.SetPastaCertificados(TestPki::shared().dir.string());
  bySerial.SetSenha(TestPki::shared().password);
  bySerial.SetNumeroSerie(TestPki::shared().other.serial);
  EXPECT_EQ(bySerial.CertCNPJ(), "33000167000101");
  bySerial.SetNumeroSerie(TestPki::shared().person.serial);  // a new choice drops the loaded one
  // This must be asked before CertCNPJ, which loads the certificate on demand.
  EXPECT_FALSE(bySerial.CertificadoLido());
  EXPECT_EQ(bySerial.CertCNPJ(), "12345678909");
}

TEST(SslObjectAlone, NoCertificateConfiguredIsAClearError) {
  TDFeSSL ssl;
  try {
    // The error has to come before any connection: a refused connection would raise another
    // exception type, which this catch lets through.
    ssl.Enviar("<a/>", "https://127.0.0.1:1/", "x");
    FAIL();
  } catch (const platform::cert::CertNotFoundError& e) {
    EXPECT_NE(std::string(e.what()).find("Certificado digital não informado"), std::string::npos);
  }
}

TEST_F(SslObject, AssinarThenVerificarAssinatura) {
  std::string assinado = ssl.Assinar(kEvento, "evento", "infEvento");
  std::string msg;
  EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, "infEvento")) << msg;
  std::string changed = assinado;
  // Both texts are 10 characters long, so just the two digits change and the XML stays well
  // formed; what breaks is the digest of the signed element.
  changed.replace(changed.find("<cOrgao>35"), 10, "<cOrgao>91");
  EXPECT_FALSE(ssl.VerificarAssinatura(changed, msg, "infEvento"));
  EXPECT_NE(msg.find("#ID110111"), std::string::npos) << msg;
}

TEST_F(SslObject, AntesDeAssinarMayChangeWhatIsSigned) {
  ssl.OnAntesDeAssinar = [](std::string&, std::string& doc, std::string&, std::string&, std::string&,
                            std::string& id) {
    doc = "";  // signature right after the signed element
    // The leading space is needed because the text is inserted as it stands right after the xmlns
    // attribute.
    id = " Id=\"Assinatura1\"";
  };
  std::string assinado = ssl.Assinar(kEvento, "evento", "infEvento");
  EXPECT_NE(assinado.find("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Assinatura1\">"),
            std::string::npos);
}

TEST_F(SslObject, ValidarGivesTheSchemaMessage) {
  const char* src = std::getenv("MV_SOURCE_DIR");
  ssl.SetPastaSchemas(std::string(src ? src : ".") + "/platform/xml/tests/schemas");
  std::string msg;
  EXPECT_TRUE(ssl.Validar(R"(<pedido xmlns="http://example.com/pedido" versao="1"><numero>1</numero><cliente>A</cliente></pedido>)",
                          "pedido.xsd", msg))
      << msg;
  EXPECT_FALSE(ssl.Validar(R"(<pedido xmlns="http://example.com/pedido" versao="1"><numero>1</numero></pedido>)",
                           "pedido.xsd", msg));
  EXPECT_NE(msg.find("cliente"), std::string::npos) << msg;
  // A missing schema file is reported like a validation error, through false and the message, not
  // by an exception.
  EXPECT_FALSE(ssl.Validar("<a/>", "nao_existe.xsd", msg));
  EXPECT_NE(msg.find("Schema não encontrado"), std::string::npos);
}

TEST_F(SslObject, CalcHash) {
  EXPECT_EQ(ssl.CalcHash("abc", TSSLDgst::dgstSHA1, TSSLHashOutput::outHexa), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_EQ(ssl.CalcHash("abc", TSSLDgst::dgstSHA1, TSSLHashOutput::outBase64), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
  // The last argument asks for a signature with the certificate's key instead of the bare digest:
  // 2048 bits are 256 bytes, where SHA-1 alone gives 20.
  std::string signature = ssl.CalcHash("abc", TSSLDgst::dgstSHA1, TSSLHashOutput::outBase64, true);
  EXPECT_EQ(platform::cert::base64Decode(signature).size(), 256u);  // RSA 2048
}

}  // namespace
