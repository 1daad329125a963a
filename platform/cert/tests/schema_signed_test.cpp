// A signed cancellation event checked against the published NF-e schema
// package: the signature layout must satisfy its xmldsig schema.
#include <platform/cert/xmlsign.h>
#include <platform/xml/schema.h>

#include "testpki.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace platform::cert;
using platform::cert::testing::TestPki;

namespace {

// Adjacent literals join with no blanks between elements. The Id strings together "ID", the
// tpEvento 110111, the chNFe and the sequence as 01, so a change to one of these belongs in both
// places.
constexpr const char* kCancelamento =
    R"(<envEvento xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00"><idLote>1</idLote>)"
    R"(<evento versao="1.00"><infEvento Id="ID1101113519121122233300018155001000000001100000001001">)"
    R"(<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>)"
    R"(<chNFe>35191211222333000181550010000000011000000010</chNFe><dhEvento>2026-12-19T10:00:00-03:00</dhEvento>)"
    R"(<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento>)"
    R"(<detEvento versao="1.00"><descEvento>Cancelamento</descEvento><nProt>135190000000001</nProt>)"
    R"(<xJust>Cancelamento por erro de digitacao</xJust></detEvento></infEvento></evento></envEvento>)";

std::string nfeSchemas() {
  const char* data = std::getenv("MV_SHARED_DATA");
  if (!data) return {};
  std::string folder = std::string(data) + "/schemas/nfe/PL_010_V1.30";
  // The folder counts as found only when it holds the one schema the test asks for; otherwise the
  // empty result makes the test skip.
  return std::filesystem::exists(folder + "/envEventoCancNFe_v1.00.xsd") ? folder : std::string();
}

TEST(SignedAgainstPublishedSchema, CancellationEventValidates) {
  std::string folder = nfeSchemas();
  if (folder.empty()) GTEST_SKIP() << "NF-e schema package not found (MV_SHARED_DATA)";
  const TestPki& pki = TestPki::shared();
  Certificate company = Certificate::fromPkcs12File(pki.company.p12, pki.password);
  SignOptions o;
  // The signature covers infEvento but stands beside it as a child of evento, which is where the
  // schema expects it.
  o.element = "infEvento";
  o.signatureParent = "evento";
  std::string signedXml = signXml(kCancelamento, company, o);

  platform::xml::SchemaSet schemas(folder);
  auto result = schemas.validate(std::string_view(signedXml), "envEventoCancNFe_v1.00.xsd");
  EXPECT_TRUE(result.valid) << result.message();

  // Unsigned, the same event is refused for want of its Signature.
  auto unsignedResult = schemas.validate(std::string_view(kCancelamento), "envEventoCancNFe_v1.00.xsd");
  // Shows that the schema really demands a signature; a validator accepting everything would pass
  // the check above.
  EXPECT_FALSE(unsignedResult.valid);
  // Looking for the element's name keeps a refusal for some other reason from counting.
  EXPECT_NE(unsignedResult.message().find("Signature"), std::string::npos) << unsignedResult.message();
}

}  // namespace
