// Documents of other shapes than the writer's goldens (as other programs
// issue them) read and written again: each output keeps the values the
// layout allows and validates against the newest schema package. A signed
// document read is given back as it was while nothing changed, and written
// unsigned once its content changed.
#include <fiscal/nfe/nfeschema.h>
#include <fiscal/nfe/nfexmlwriter.h>
#include <fiscal/nfe/readers/nfexmlreader.h>

#include <fiscal/dfe/fusohorario.h>
#include <platform/cert/tests/testpki.h>
#include <platform/cert/xmlsign.h>

#include "goldenlist.h"
#include "nfebuilders.h"
#include "schemafolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fiscal::nfe {
namespace {

using platform::cert::testing::TestPki;

std::string ReadGolden(const std::string& name) { return testing::ReadFile(testing::GoldenPath(name)); }

// Replaces the one occurrence of `from`; a missing one fails the test.
void Replace(std::string& s, const std::string& from, const std::string& to) {
  std::size_t p = s.find(from);
  ASSERT_NE(p, std::string::npos) << "fixture text not found: " << from;
  s.replace(p, from.size(), to);
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
}

std::string Sign(const std::string& xml) {
  const auto& pki = TestPki::shared();
  auto cert = platform::cert::Certificate::fromPkcs12File(pki.company.p12.string(), pki.password);
  platform::cert::SignOptions o;
  o.element = "infNFe";
  o.signatureParent = "NFe";
  return platform::cert::signXml(xml, cert, o);
}

// Exit status of `xmlsec1 --verify` on the text; empty when the tool is absent.
std::optional<int> VerifyWithXmlsec(const std::string& xml) {
  if (std::system("command -v xmlsec1 >/dev/null 2>&1") != 0) return std::nullopt;
  std::random_device rd;
  std::filesystem::path file = TestPki::shared().dir / ("nfe_" + std::to_string(rd()) + ".xml");
  std::ofstream(file, std::ios::binary) << xml;
  std::string cmd = "xmlsec1 --verify --trusted-pem " + TestPki::shared().caCert.string() +
                    " --id-attr:Id infNFe " + file.string() + " >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  std::filesystem::remove(file);
  return WEXITSTATUS(rc);
}

// Reads the text into the document.
void Read(const std::string& xml, TNFe& nfe) {
  TNFeXmlReader reader(&nfe);
  reader.Arquivo = xml;
  reader.LerXml();
}

// Writes the document; the writer's alerts go to *alertas when given.
std::string Write(TNFe& nfe, std::vector<std::string>* alertas = nullptr) {
  TNFeXmlWriter writer(nfe);
  writer.IdCSRT = nfe.infRespTec.idCSRT;
  writer.CSRT = testing::kToken;
  writer.GerarXml();
  if (alertas) *alertas = writer.ListaDeAlertas();
  return writer.Xml();
}

// Reads the text into a new document and writes it anew, from the model
// alone (without the text read).
std::string ReadAndWrite(const std::string& xml, TNFe& nfe) {
  Read(xml, nfe);
  nfe.XMLOriginal.clear();
  TNFeXmlWriter writer(nfe);
  writer.IdCSRT = nfe.infRespTec.idCSRT;
  writer.CSRT = testing::kToken;
  writer.GerarXml();
  return writer.Xml();
}

struct Shape {
  const char* name;
  const char* golden;
  std::function<void(std::string&)> edit;
  std::vector<std::string> kept;     // texts the output must hold
  std::vector<std::string> dropped;  // texts it must not hold
};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"cobr_sem_fat", "nfe_transp01.xml",
       [](std::string& x) {
         Replace(x, "<fat>\n          <nFat>1003</nFat>\n          <vOrig>442.96</vOrig>\n"
                    "          <vDesc>0.00</vDesc>\n          <vLiq>442.96</vLiq>\n        </fat>\n", "");
       },
       {"<cobr><dup><nDup>001</nDup>"},
       {"<fat>", "<nFat"}},
      {"fat_sem_nFat", "nfe_transp01.xml", [](std::string& x) { Replace(x, "<nFat>1003</nFat>", ""); },
       {"<fat><vOrig>442.96</vOrig><vDesc>0.00</vDesc><vLiq>442.96</vLiq></fat>"},
       {"<nFat"}},
      {"imposto_seletivo", "nfe_ibscbs01.xml",
       [](std::string& x) {
         Replace(x, "        </COFINS>\n        <IBSCBS>",
                 "        </COFINS>\n        <IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS>"
                 "<vBCIS>1000.00</vBCIS><pIS>2.5000</pIS><uTrib>LT</uTrib><qTrib>10.0000</qTrib>"
                 "<vIS>25.00</vIS></IS>\n        <IBSCBS>");
         Replace(x, "      <IBSCBSTot>", "      <ISTot><vIS>25.00</vIS></ISTot>\n      <IBSCBSTot>");
       },
       {"</COFINS><IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS><vBCIS>1000.00</vBCIS>"
        "<pIS>2.5000</pIS><uTrib>LT</uTrib><qTrib>10.0000</qTrib><vIS>25.00</vIS></IS><IBSCBS>",
        "</ICMSTot><ISTot><vIS>25.00</vIS></ISTot><IBSCBSTot>"},
       {}},
      {"protocolo_com_id_e_mensagem", "nfe_transp01.xml",
       [](std::string& x) {
         Replace(x, "<infProt>", "<infProt Id=\"ID135240000012345\">");
         Replace(x, "<xMotivo>Autorizado o uso da NF-e</xMotivo>",
                 "<xMotivo>Autorizado o uso da NF-e</xMotivo><cMsg>207</cMsg>"
                 "<xMsg>Emitente com pendencia de cadastro</xMsg>");
       },
       {"<infProt Id=\"ID135240000012345\">",
        "<xMotivo>Autorizado o uso da NF-e</xMotivo><cMsg>207</cMsg>"
        "<xMsg>Emitente com pendencia de cadastro</xMsg></infProt>"},
       {}},
      // Issued at 14:30 in a zone two hours behind UTC, not the state's three.
      {"offset_de_outro_fuso", "nfe_transp01.xml", [](std::string& x) { ReplaceAll(x, "-03:00<", "-02:00<"); },
       {"<dhEmi>2024-05-10T14:30:00-02:00</dhEmi>", "<dhRecbto>2024-05-10T14:31:05-02:00</dhRecbto>"},
       {"-03:00"}},
  };
  return shapes;
}

class OtherShapes : public testing::StateTimeZone, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(OtherShapes, KeepValuesAndValidate) {
  const Shape& shape = Shapes()[GetParam()];
  std::string source = ReadGolden(shape.golden);
  if (source.empty()) GTEST_SKIP() << "golden document missing: " << shape.golden;
  shape.edit(source);
  if (HasFatalFailure()) return;

  TNFe nfe;
  const std::string out = ReadAndWrite(source, nfe);
  for (const std::string& t : shape.kept) EXPECT_NE(out.find(t), std::string::npos) << "lost: " << t;
  for (const std::string& t : shape.dropped) EXPECT_EQ(out.find(t), std::string::npos) << "written: " << t;

  const std::string folder = testing::NewestSchemaFolder();
  if (folder.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  // The source is valid as its issuer signed it; so must be what we write.
  auto before = ValidarSchemaNFe(Sign(source), folder);
  ASSERT_TRUE(before.valid) << "fixture itself invalid: " << before.message();
  auto after = ValidarSchemaNFe(Sign(out), folder);
  EXPECT_TRUE(after.valid) << after.message();
}

INSTANTIATE_TEST_SUITE_P(Table, OtherShapes, ::testing::Range<std::size_t>(0, Shapes().size()),
                         [](const auto& info) { return std::string(Shapes()[info.param].name); });

// A signed distribution document of another issuer (its own indentation, its
// own number forms) as read and saved again.
class SignedProc : public testing::StateTimeZone {
 protected:
  void SetUp() override {
    StateTimeZone::SetUp();
    std::string golden = ReadGolden("nfe_transp01.xml");
    if (golden.empty()) GTEST_SKIP() << "golden document missing: nfe_transp01.xml";
    // Another program writes a quantity as "50" where this writer puts "50.0000".
    Replace(golden, "<qCom>50.0000</qCom>", "<qCom>50</qCom>");
    Replace(golden, "<infProt>", "<infProt Id=\"ID135240000012345\">");
    source_ = Sign(golden);
  }
  std::string source_;
};

TEST_F(SignedProc, UnchangedIsGivenBackByteForByteAndVerifies) {
  TNFe nfe;
  Read(source_, nfe);
  ASSERT_FALSE(nfe.signature.SignatureValue.empty());
  const std::string out = Write(nfe);
  EXPECT_EQ(out, source_);
  // The writer's own options do not count as a change.
  TNFeXmlWriter writer(nfe);
  writer.IdCSRT = nfe.infRespTec.idCSRT;
  writer.CSRT = testing::kToken;
  writer.Opcoes().RetirarAcentos = false;
  writer.GerarXml();
  EXPECT_EQ(writer.Xml(), source_);

  auto rc = VerifyWithXmlsec(out);
  if (!rc) GTEST_SKIP() << "xmlsec1 command-line tool not installed";
  EXPECT_EQ(*rc, 0);
  const std::string folder = testing::NewestSchemaFolder();
  if (folder.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  EXPECT_TRUE(ValidarSchemaNFe(out, folder).valid) << ValidarSchemaNFe(out, folder).message();
}

TEST_F(SignedProc, ChangedContentIsWrittenUnsignedWithoutProtocolUntilSignedAgain) {
  TNFe nfe;
  Read(source_, nfe);
  nfe.InfAdic.infCpl = "Pedido 778";
  std::vector<std::string> alertas;
  const std::string out = Write(nfe, &alertas);
  EXPECT_EQ(out.find("<Signature"), std::string::npos);
  EXPECT_EQ(out.find("<nfeProc"), std::string::npos);
  EXPECT_EQ(out.find("<protNFe"), std::string::npos);
  EXPECT_NE(out.find("<infCpl>Pedido 778</infCpl>"), std::string::npos);
  EXPECT_EQ(std::count_if(alertas.begin(), alertas.end(),
                          [](const std::string& a) { return a.find("gerado sem a assinatura") != std::string::npos; }),
            1);

  // Signed again (the signature read back into the model): written whole, and it verifies.
  TNFe again;
  Read(Sign(out), again);
  again.procNFe = nfe.procNFe;
  again.XMLOriginal.clear();
  const std::string signedOut = Write(again);
  EXPECT_NE(signedOut.find("<nfeProc"), std::string::npos);
  auto rc = VerifyWithXmlsec(signedOut);
  if (!rc) GTEST_SKIP() << "xmlsec1 command-line tool not installed";
  EXPECT_EQ(*rc, 0);
}

TEST_F(SignedProc, NewProtocolGoesAroundTheSignedElementAsRead) {
  // The bare signed NFe, read and then authorised: only the protocol is new.
  TNFe lido;
  Read(source_, lido);
  TNFe nfe;
  std::string bare = source_;
  const std::size_t from = bare.find("<NFe>"), to = bare.rfind("</NFe>") + 6;
  bare = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
         bare.substr(from + 5, to - from - 5);
  Read(bare, nfe);
  ASSERT_TRUE(nfe.procNFe.nProt.empty());
  EXPECT_EQ(Write(nfe), bare);
  nfe.procNFe = lido.procNFe;
  nfe.procNFe.xMsg = "Emitente com pendencia de cadastro";
  nfe.procNFe.cMsg = 207;
  const std::string out = Write(nfe);
  EXPECT_NE(out.find("<qCom>50</qCom>"), std::string::npos);
  EXPECT_NE(out.find("<cMsg>207</cMsg>"), std::string::npos);
  auto rc = VerifyWithXmlsec(out);
  if (!rc) GTEST_SKIP() << "xmlsec1 command-line tool not installed";
  EXPECT_EQ(*rc, 0);
  const std::string folder = testing::NewestSchemaFolder();
  if (folder.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  EXPECT_TRUE(ValidarSchemaNFe(out, folder).valid) << ValidarSchemaNFe(out, folder).message();
}

}  // namespace
}  // namespace fiscal::nfe
