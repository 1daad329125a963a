// Every golden document, signed with the test certificate, validates
// against the newest official schema package in MV_SHARED_DATA.
#include <fiscal/nfe/nfeschema.h>
#include <fiscal/nfe/nfexmlwriter.h>

#include <fiscal/dfe/fusohorario.h>
#include <platform/cert/tests/testpki.h>
#include <platform/cert/xmlsign.h>

#include "goldenlist.h"
#include "nfexmlwriter_docs.h"
#include "schemafolder.h"

#include <gtest/gtest.h>

namespace fiscal::nfe {
namespace {

using namespace testing;

// One row per golden document. The name becomes the suffix of the test name, so it may hold only
// letters, digits and underscores and must be unique in the list.
struct SchemaCase {
  const char* name;
  void (*make)(TNFe&);
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one of StateTimeZone.
class SignedGoldenSchema : public StateTimeZone, public ::testing::WithParamInterface<SchemaCase> {};

TEST_P(SignedGoldenSchema, Validates) {
  const std::string folder = NewestSchemaFolder();
  // The schema package lives outside the source tree, so a machine without it skips the test
  // instead of failing it.
  if (folder.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  TNFe nfe;
  GetParam().make(nfe);
  TNFeXmlWriter w(nfe);
  w.IdCSRT = 1;
  w.CSRT = kToken;
  w.GerarXml();
  const std::string xml = w.Xml();

  const auto& pki = platform::cert::testing::TestPki::shared();
  auto cert = platform::cert::Certificate::fromPkcs12File(pki.company.p12.string(), pki.password);
  platform::cert::SignOptions o;
  // The signed element and the place of the signature differ: infNFe is what gets signed, while
  // Signature becomes its sibling under NFe.
  o.element = "infNFe";
  o.signatureParent = "NFe";
  const std::string signedXml = platform::cert::signXml(xml, cert, o);

  auto result = ValidarSchemaNFe(signedXml, folder);
  EXPECT_TRUE(result.valid) << result.message();
}

INSTANTIATE_TEST_SUITE_P(Golden, SignedGoldenSchema,
                         ::testing::Values(SchemaCase{"nfce01", makeNFCe01}, SchemaCase{"nfe_icms01", makeNFeIcms01},
                                           SchemaCase{"nfe_simples01", makeNFeSimples01},
                                           SchemaCase{"nfe_transp01", makeNFeTransp01},
                                           SchemaCase{"nfe_ibscbs01", makeNFeIbsCbs01}),
                         [](const auto& info) { return std::string(info.param.name); });

// The check is not vacuous: the same document unsigned, or with a required
// element emptied, is refused.
TEST(NFeSchemaRefusals, UnsignedOrBrokenDocument) {
  const std::string folder = NewestSchemaFolder();
  if (folder.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  // A plain TEST has no StateTimeZone fixture, so the zone is set by hand here and put back at the
  // end, or later tests in the same process would inherit it.
  dfe::ConfigurarFusoHorario({dfe::tzPCN, ""});
  TNFe nfe;
  makeNFeIcms01(nfe);
  TNFeXmlWriter w(nfe);
  w.GerarXml();
  auto unsignedResult = ValidarSchemaNFe(w.Xml(), folder);
  EXPECT_FALSE(unsignedResult.valid);
  // The message must name Signature, which ties the refusal to the absent signature and not to
  // some other error in the document.
  EXPECT_NE(unsignedResult.message().find("Signature"), std::string::npos) << unsignedResult.message();
  nfe.Ide.natOp.clear();
  w.Opcoes().GerarTagAssinatura = dfe::taSempre;
  w.GerarXml();
  EXPECT_FALSE(ValidarSchemaNFe(w.Xml(), folder).valid);
  dfe::ConfigurarFusoHorario({});
}

// The root element alone picks the schema file: a bare NFe and an nfeProc wrapper have different
// ones.
TEST(NFeSchemaName, ByRoot) {
  EXPECT_EQ(NomeSchemaNFe("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>"), "nfe_v4.00.xsd");
  EXPECT_EQ(NomeSchemaNFe("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>"), "procNFe_v4.00.xsd");
}

}  // namespace
}  // namespace fiscal::nfe
