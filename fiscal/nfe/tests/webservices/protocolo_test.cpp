// The document with its protocol (TProcDFe) and the protocol query
// messages (consSitNFe, retConsSitNFe).
#include <fiscal/dfe/procdfe.h>
#include <fiscal/nfe/nfe.h>
#include <fiscal/nfe/nfeschema.h>
#include <fiscal/nfe/procnfe.h>
#include <fiscal/nfe/webservices/conssit.h>

#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/fusohorario.h>
#include <platform/cert/tests/testpki.h>
#include <platform/cert/xmlsign.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include "protocolofixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fiscal::nfe {
namespace {

using namespace protocolotest;

// Takes the version, the namespace attribute, the name of the joined root element and the name of
// the document element, which is also what `GerarXML` looks for in the document text.
dfe::TProcDFe NovoProc() {
  return dfe::TProcDFe("4.00", "xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "nfeProc", "NFe");
}

TEST(ProcDFe, JoinsTheTwoTextsWithoutTheDeclaration) {
  dfe::TProcDFe p = NovoProc();
  // The declaration has to be removed, since XML allows one just at the very start and this text
  // ends up inside nfeProc.
  p.XML_DFe = "<?xml version=\"1.0\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe/></NFe>";
  p.XML_prot = "<protNFe versao=\"4.00\"><infProt/></protNFe>";
  EXPECT_EQ(p.GerarXML(),
            "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe "
            "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe/></NFe><protNFe versao=\"4.00\"><infProt/>"
            "</protNFe></nfeProc>");
  // The document part is cut from "<NFe xmlns": without it nothing is usable.
  p.XML_DFe = "<NFe><infNFe/></NFe>";
  EXPECT_EQ(p.GerarXML(), "");
}

TEST(ProcDFe, ProtocolFromTheFieldsIsEscaped) {
  Fuso fuso;
  platform::sys::TempFolder dir("procdfe");
  const std::string doc = dir.File("nfe.xml");
  // The temporary stream is destroyed at the end of this statement, which closes the file, so the
  // content is complete on disk before `GerarXML` reads it.
  std::ofstream(doc) << DocumentoAssinado();
  dfe::TProcDFe p = NovoProc();
  p.PathDFe = doc;
  // The space and the hyphen are dropped: "135 2400-00000011" becomes 135240000000011, both in
  // nProt and after "ID" in the Id.
  p.nProt = "135 2400-00000011";
  p.verAplic = "SP_NFE_PL009_V4";
  p.dhRecbto = platform::sys::EncodeDateTime(2024, 5, 10, 14, 31, 2);
  p.digVal = "abc=";
  p.cStat = 100;
  // Holds markup characters that would break the joined document if they were copied in unescaped.
  p.xMotivo = "Autorizado o uso da NF-e <b>&</b>";
  const std::string xml = p.GerarXML();
  // The test never sets `chDFe`; `GerarXML` fills it from the document file.
  EXPECT_EQ(p.chDFe, Chave());
  EXPECT_NE(xml.find("<protNFe versao=\"4.00\"><infProt Id=\"ID135240000000011\"><tpAmb>1</tpAmb>"
                     "<verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + Chave() + "</chNFe>"
                     "<dhRecbto>2024-05-10T14:31:02-03:00</dhRecbto><nProt>135240000000011</nProt>"
                     "<digVal>abc=</digVal><cStat>100</cStat>"
                     "<xMotivo>Autorizado o uso da NF-e &lt;b&gt;&amp;&lt;/b&gt;</xMotivo>"
                     "<cMsg>0</cMsg><xMsg></xMsg></infProt></protNFe></nfeProc>"),
            std::string::npos)
      << xml;
  // The joined text is well formed whatever the texts held.
  EXPECT_NO_THROW(platform::xml::Document::parse(xml));
}

TEST(ProcDFe, ReceiptAnswerWithTwoProtocolsValidates) {
  Fuso fuso;
  platform::sys::TempFolder dir("procdfe");
  const std::string doc = dir.File("nfe.xml"), rec = dir.File("pro-rec.xml");
  std::ofstream(doc) << DocumentoAssinado();
  std::ofstream(rec) << RetConsReci();
  dfe::TProcDFe p = NovoProc();
  p.PathDFe = doc;
  // With an answer file given, the protocol comes from that file and the protocol fields need no
  // values beforehand.
  p.PathRetConsReciDFe = rec;
  const std::string xml = p.GerarXML();
  // The protocol number is stored back in the record as well as written into the text.
  EXPECT_EQ(p.nProt, "135240000000011");
  EXPECT_NE(xml.find("<infProt Id=\"ID135240000000011\">"), std::string::npos);
  const std::string pasta = PastaSchemas();
  // The skip ends the test here, after the checks that need no schemas have already run, so a
  // machine without the package still verifies those.
  if (pasta.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  auto r = ValidarSchemaNFe(xml, pasta);
  EXPECT_TRUE(r.valid) << r.message();
}

TEST(ProcDFe, SituationAnswerOfACancelledDocumentTakesInfCanc) {
  platform::sys::TempFolder dir("procdfe");
  const std::string doc = dir.File("nfe.xml"), sit = dir.File("sit.xml");
  std::ofstream(doc) << DocumentoAssinado();
  std::ofstream(sit) << RetConsSitCancelada();
  dfe::TProcDFe p = NovoProc();
  p.PathDFe = doc;
  // The cancellation data is written in the shape of an ordinary protocol: the number ending in 99
  // and status 101 go inside protNFe/infProt.
  p.PathRetConsSitDFe = sit;
  const std::string xml = p.GerarXML();
  // cMsg is empty in this path, whereas a protocol built from the record's fields writes 0 there.
  EXPECT_NE(xml.find("<protNFe versao=\"4.00\"><infProt Id=\"ID135240000000099\"><tpAmb>2</tpAmb>"
                     "<verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + Chave() + "</chNFe>"
                     "<dhRecbto>2024-05-11T09:00:00-03:00</dhRecbto><nProt>135240000000099</nProt>"
                     "<digVal>dGVzdGU=</digVal><cStat>101</cStat>"
                     "<xMotivo>Cancelamento de NF-e homologado</xMotivo><cMsg></cMsg><xMsg></xMsg>"
                     "</infProt></protNFe>"),
            std::string::npos)
      << xml;
}

TEST(ProcDFe, MissingFilesAndKeyRaise) {
  platform::sys::TempFolder dir("procdfe");
  dfe::TProcDFe p = NovoProc();
  p.PathDFe = dir.File("nada.xml");
  // Catches by hand to compare the exact message, which EXPECT_THROW does not do. `FAIL` marks the
  // case where nothing was thrown.
  try {
    p.GerarXML();
    FAIL();
  } catch (const dfe::EOrviException& e) {
    EXPECT_STREQ(e.what(), "Arquivo não encontrado");
  }
  // This file exists and starts as expected, but infNFe has no Id, so there is no access key to
  // take and `GerarXML` raises.
  std::ofstream(dir.File("sem-id.xml")) << "<NFe xmlns=\"x\"><infNFe/></NFe>";
  p.PathDFe = dir.File("sem-id.xml");
  EXPECT_THROW(p.GerarXML(), dfe::EOrviException);
}

// --- TProcNFe ---

bool TemAlerta(const TProcNFe& p, const std::string& texto) {
  // Matches a part of an alert, so callers can leave out the leading "TAG: " or pass it.
  for (const std::string& a : p.Gerador().ListaDeAlertas)
    if (a.find(texto) != std::string::npos) return true;
  return false;
}

TEST(ProcNFe, GoldenDocumentAndReceiptWithTwoProtocolsValidates) {
  platform::sys::TempFolder dir("procnfe");
  const std::string doc = dir.File("nfe.xml"), rec = dir.File("pro-rec.xml");
  std::ofstream(doc) << DocumentoAssinado();
  std::ofstream(rec) << RetConsReci(false);
  TProcNFe p;
  p.PathNFe = doc;
  p.PathRetConsReciNFe = rec;
  p.Versao = "4.00";
  // The message after << is evaluated just when the assertion fails, so indexing the first alert
  // does not touch an empty list on success.
  ASSERT_TRUE(p.GerarXML()) << p.Gerador().ListaDeAlertas[0];
  // A reference into the record's writer: another `GerarXML` on `p` would change the text seen
  // through it.
  const std::string& xml = p.Gerador().ArquivoFormatoXML;
  EXPECT_EQ(p.chNFe, Chave());
  EXPECT_EQ(p.nProt, "135240000000011");
  // Unlike `TProcDFe`, this class writes the XML declaration and puts versao before the namespace,
  // so the two outputs are not interchangeable as text.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                      "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe xmlns", 0),
            0u)
      << xml.substr(0, 200);
  // One protocol goes into the result, even though the receipt answer lists more than one.
  EXPECT_EQ(Conta(xml, "<protNFe"), 1u);
  EXPECT_NE(xml.find("<infProt Id=\"ID135240000000011\"><tpAmb>1</tpAmb>"), std::string::npos);
  const std::string pasta = PastaSchemas();
  if (pasta.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  auto r = ValidarSchemaNFe(xml, pasta);
  EXPECT_TRUE(r.valid) << r.message();
}

TEST(ProcNFe, MissingDocumentFileGivesTheAlerts) {
  platform::sys::TempFolder dir("procnfe");
  TProcNFe p;
  p.PathNFe = dir.File("nada.xml");
  // A marker for the failure path: the writer's earlier text must survive a call that returns
  // false, so callers cannot take non-empty text as a sign of success.
  p.Gerador().ArquivoFormatoXML = "anterior";
  EXPECT_FALSE(p.GerarXML());
  // One call collects the three problems instead of stopping at the first. The last alert appears
  // because neither a receipt path nor a situation path was given.
  EXPECT_TRUE(TemAlerta(p, "TAG: ID:XR04/NFE(NFE) - Arquivo não encontrado."));
  EXPECT_TRUE(TemAlerta(p, "ID:XR01/ID/NFE(Numero da chave da NFe) - Nenhum valor informado."));
  EXPECT_TRUE(TemAlerta(p, "ID:XR06/RECIBO/SITUAÇÃO(RECIBO/SITUAÇÃO) - Arquivo não encontrado."));
  EXPECT_EQ(p.Gerador().ArquivoFormatoXML, "anterior");

  TProcNFe q;
  std::ofstream(dir.File("nfe.xml")) << DocumentoAssinado();
  q.PathNFe = dir.File("nfe.xml");
  // Here a receipt path is given but its file is missing, which produces a different alert from
  // having no path at all.
  q.PathRetConsReciNFe = dir.File("rec.xml");
  EXPECT_FALSE(q.GerarXML());
  EXPECT_TRUE(TemAlerta(q, "ID:XR06/PROTOCOLO(PROTOCOLO) - Arquivo não encontrado."));
}

TEST(ProcNFe, SituationAnswerWithCancellationTakesInfCanc) {
  platform::sys::TempFolder dir("procnfe");
  std::ofstream(dir.File("nfe.xml")) << DocumentoAssinado();
  std::ofstream(dir.File("sit.xml")) << RetConsSitCancelada();
  TProcNFe p;
  p.PathNFe = dir.File("nfe.xml");
  // The situation answer has its own path property; its cancellation number, ending in 99, becomes
  // the protocol of the joined document.
  p.PathRetConsSitNFe = dir.File("sit.xml");
  p.Versao = "4.00";
  ASSERT_TRUE(p.GerarXML());
  EXPECT_NE(p.Gerador().ArquivoFormatoXML.find(
                "<infProt Id=\"ID135240000000099\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" +
                Chave() + "</chNFe><dhRecbto>2024-05-11T09:00:00-03:00</dhRecbto><nProt>135240000000099</nProt>"),
            std::string::npos);
}

TEST(ProcNFe, ProtocolFromTheValues) {
  Fuso fuso;
  platform::sys::TempFolder dir("procnfe");
  std::ofstream(dir.File("nfe.xml")) << DocumentoAssinado();
  struct Caso {
    const char* versao;
    const char* nProt;
    const char* id;
    const char* dhRecbto;
  };
  // Below version 3.10 the date is written without its offset, as the 2.00 case shows. That case
  // also passes a number that already starts with "ID", and the prefix must not be doubled.
  for (const Caso& c : {Caso{"4.00", "135240000000011", "ID135240000000011", "2024-05-10T14:31:02-03:00"},
                        Caso{"2.00", "ID135240000000011", "ID135240000000011", "2024-05-10T14:31:02"},
                        // compared as a number: "10.00" is not below "3.10"
                        Caso{"10.00", "135240000000011", "ID135240000000011", "2024-05-10T14:31:02-03:00"}}) {
    // A new record for each case, so the fields and the writer's text from one version cannot leak
    // into the next.
    TProcNFe p;
    p.PathNFe = dir.File("nfe.xml");
    p.Versao = c.versao;
    p.nProt = c.nProt;
    p.verAplic = "SP_NFE_PL009_V4";
    p.dhRecbto = platform::sys::EncodeDateTime(2024, 5, 10, 14, 31, 2);
    p.cStat = 100;
    // Closes its own element early unless it is escaped; the parse at the end of the loop confirms
    // that the result is still one well-formed document.
    p.xMotivo = "Autorizado </xMotivo><x>";
    ASSERT_TRUE(p.GerarXML()) << c.versao;
    const std::string& xml = p.Gerador().ArquivoFormatoXML;
    EXPECT_NE(xml.find(std::string("<infProt Id=\"") + c.id + "\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find(std::string("<dhRecbto>") + c.dhRecbto + "</dhRecbto>"), std::string::npos) << c.versao;
    EXPECT_NE(xml.find("<xMotivo>Autorizado &lt;/xMotivo&gt;&lt;x&gt;</xMotivo><cMsg>0</cMsg><xMsg></xMsg>"),
              std::string::npos);
    EXPECT_NO_THROW(platform::xml::Document::parse(xml));
  }
}

TEST(ProcNFe, GivenTextsAndCopies) {
  TProcNFe p;
  p.Versao = "4.00";
  p.XML_NFe = "<?xml version=\"1.0\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe/></NFe>";
  p.XML_prot = "<protNFe versao=\"4.00\"/>";
  // This path does not exist, yet the call succeeds: when the texts are given, the files are not
  // needed.
  p.PathNFe = "/nao/existe.xml";
  ASSERT_TRUE(p.GerarXML());
  EXPECT_EQ(p.Gerador().ArquivoFormatoXML,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
            "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
            "<infNFe/></NFe><protNFe versao=\"4.00\"/></nfeProc>");
  // Each record keeps its own writer.
  TNFe a;
  a.procNFe = p;
  // Copying carries over the given texts but not the generated one, so the copy has to call
  // `GerarXML` again before its writer holds anything.
  TNFe b = a;
  EXPECT_EQ(b.procNFe.XML_prot, p.XML_prot);
  EXPECT_NE(&b.procNFe.Gerador(), &a.procNFe.Gerador());
  EXPECT_TRUE(b.procNFe.Gerador().ArquivoFormatoXML.empty());
}

TEST(ConsSitNFe, RequestTextAndFileName) {
  TConsSitNFe c;
  c.tpAmb = taHomologacao;
  c.chNFe = Chave();
  c.Versao = "4.00";
  EXPECT_EQ(c.GerarXML(),
            "<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
            "<xServ>CONSULTAR</xServ><chNFe>" + Chave() + "</chNFe></consSitNFe>");
  // The file name is the bare 44-digit key followed by a fixed suffix.
  EXPECT_EQ(c.ObterNomeArquivo(), Chave() + "-ped-sit.xml");
  const std::string pasta = PastaSchemas();
  if (pasta.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  platform::xml::SchemaSet schemas(pasta);
  // This request goes to the schema unsigned, unlike the number invalidation, whose schema asks
  // for a signature.
  auto r = schemas.validate(c.GerarXML(), "consSitNFe_v4.00.xsd");
  EXPECT_TRUE(r.valid) << r.message();
}

TEST(RetConsSitNFe, AuthorisedWithTwoEvents) {
  TRetConsSitNFe r("4.00");
  r.XmlRetorno = RetConsSitComEventos();
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.cStat, 100);
  EXPECT_EQ(r.tpAmb, taHomologacao);
  EXPECT_EQ(r.chNfe, Chave());
  EXPECT_EQ(r.protNFe().nProt, "135240000000011");
  EXPECT_EQ(r.protNFe().chDFe, Chave());
  // The protocol is kept as raw text too, starting at its own element, in addition to the parsed
  // fields.
  EXPECT_EQ(r.XMLprotNFe.rfind("<protNFe", 0), 0u);
  // Zero is how an answer without a cancellation shows up.
  EXPECT_EQ(r.retCancNFe().cStat, 0);
  // The list is returned as a pointer and dereferenced just below, so a null must stop the test
  // here.
  ASSERT_NE(r.procEventoNFe(), nullptr);
  ASSERT_EQ(r.procEventoNFe()->Count(), 2);
  EXPECT_EQ((*r.procEventoNFe())[0].RetEventoNFe.InfEvento.tpEvento, teCCe);
  EXPECT_EQ((*r.procEventoNFe())[1].RetEventoNFe.InfEvento.tpEvento, teCancelamento);
  EXPECT_EQ((*r.procEventoNFe())[1].RetEventoNFe.retEvento[0].RetInfEvento.nProt, "135240000000022");

  // A second answer replaces the list.
  r.XmlRetorno = "<retConsSitNFe versao=\"4.00\"><tpAmb>9</tpAmb><cStat>217</cStat>"
                 "<xMotivo>NF-e nao consta na base de dados da SEFAZ</xMotivo></retConsSitNFe>";
  // The second answer has no events: the list object still exists but is empty. Its environment
  // code 9 is read as production and does not fail the call.
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.cStat, 217);
  EXPECT_EQ(r.tpAmb, taProducao);
  EXPECT_EQ(r.procEventoNFe()->Count(), 0);
}

TEST(RetConsSitNFe, CancelledAnswer) {
  TRetConsSitNFe r("4.00");
  r.XmlRetorno = RetConsSitCancelada();
  ASSERT_TRUE(r.LerXml());
  // The cancellation's status is read from its own block of the answer, separate from the status
  // of the answer as a whole.
  EXPECT_EQ(r.retCancNFe().cStat, 101);
  EXPECT_EQ(r.retCancNFe().nProt, "135240000000099");
  EXPECT_EQ(r.retCancNFe().chNFE, Chave());

  TRetConsSitNFe s("4.00");
  // Status 101 at the top level alone does not fill the cancellation record: without that block
  // its cStat stays 0, so the two must be checked separately.
  s.XmlRetorno = "<retConsSitNFe><cStat>101</cStat></retConsSitNFe>";
  ASSERT_TRUE(s.LerXml());
  EXPECT_EQ(s.retCancNFe().cStat, 0);
  // Truncated XML and then empty text both answer false, even on an object that has already read
  // an answer successfully.
  s.XmlRetorno = "<retConsSitNFe><cStat>101";
  EXPECT_FALSE(s.LerXml());
  s.XmlRetorno.clear();
  EXPECT_FALSE(s.LerXml());
}

}  // namespace
}  // namespace fiscal::nfe
