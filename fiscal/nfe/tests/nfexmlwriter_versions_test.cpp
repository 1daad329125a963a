// The branches the writer keeps for the layouts before 4.00.
#include "nfebuilders.h"
#include "writerfixture.h"

namespace fiscal::nfe {
namespace {

using namespace testing;

// Make fills the shared nfe member for a model and a layout version, and each test then adds what
// its branch needs. Tests that need a second document build a local one without Make.
class OlderLayouts : public NFeWriterTest {
 protected:
  void Make(int modelo, double versao) {
    makeIde(nfe, modelo, 7);
    nfe.infNFe.Versao = versao;
    makeEmit(nfe);
    makeDest(nfe);
    makeRespTec(nfe);
  }
  TNFe nfe;
};

// Before 4.00 an NFC-e repeats pag for each payment, with tPag and vPag directly inside and no
// place for the change. The technical contact that Make fills in is left out too, and a model 55
// document has no pag at all.
TEST_F(OlderLayouts, PaymentsBefore400) {
  Make(65, 3.10);
  for (int i = 0; i < 2; ++i) {
    auto& p = nfe.pag.New();
    p.indPag = ipVista;
    p.vPag = Money("5");
  }
  nfe.pag.vTroco = Money("1");
  Document d = Write(nfe);
  auto pags = d.root().findAll("pag");
  ASSERT_EQ(pags.size(), 2u);
  EXPECT_EQ(Names(pags[0]), (std::vector<std::string>{"tPag", "vPag"}));
  EXPECT_TRUE(d.root().findFirst("vTroco").isNull());
  EXPECT_TRUE(d.root().findFirst("infRespTec").isNull());

  TNFe nf;
  makeIde(nf, 55, 7);
  nf.infNFe.Versao = 3.10;
  nf.pag.New().vPag = Money("5");
  d = Write(nf);
  EXPECT_TRUE(d.root().findFirst("pag").isNull());
}

// The interstate FCP total and the ISS total are set to show what each version adds: 3.10 writes
// vFCPUFDest and dCompet, 2.00 has neither and also lacks vICMSDeson.
TEST_F(OlderLayouts, TotalsByVersion) {
  struct Case { double versao; std::vector<std::string> names; };
  const Case cases[] = {
      {3.10, {"vBC", "vICMS", "vICMSDeson", "vBCST", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI",
              "vPIS", "vCOFINS", "vOutro", "vNF"}},
      {2.00, {"vBC", "vICMS", "vBCST", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS",
              "vCOFINS", "vOutro", "vNF"}},
  };
  for (const Case& c : cases) {
    TNFe n;
    makeIde(n, 55, 1);
    n.infNFe.Versao = c.versao;
    n.Total.ICMSTot.vFCPUFDest = Money("1");
    n.Total.ISSQNtot.vISS = Money("2");
    Document d = Write(n);
    auto names = Names(d.root().findFirst("ICMSTot"));
    // vFCPUFDest is taken out of the 3.10 names before the comparison. It stays in the list for
    // 2.00, so that it would fail the test if it were written there.
    if (c.versao >= 3.10) names.erase(std::remove(names.begin(), names.end(), "vFCPUFDest"), names.end());
    EXPECT_EQ(names, c.names) << c.versao;
    auto iss = Names(d.root().findFirst("ISSQNtot"));
    EXPECT_EQ(iss.back(), c.versao >= 3.10 ? "dCompet" : "vISS") << c.versao;  // no regime by default
  }
}

// Layout 2.00 splits the exit into a date and an hour and writes the issue date without time or
// zone.
TEST_F(OlderLayouts, IdentificationIn200) {
  Make(55, 2.00);
  nfe.Ide.dSaiEnt = platform::sys::EncodeDate(2024, 5, 11);
  nfe.Ide.hSaiEnt = platform::sys::EncodeTime(8, 0, 0);
  nfe.Ide.NFref.New().refNFe = "35240511222333000181550010000009991123456780";
  Document d = Write(nfe);
  auto ide = Names(d.root().findFirst("ide"));
  // Only the first 13 names are compared, which is enough to show that NFref comes right after
  // cMunFG in this version.
  EXPECT_EQ(std::vector<std::string>(ide.begin(), ide.begin() + 13),
            (std::vector<std::string>{"cUF", "cNF", "natOp", "indPag", "mod", "serie", "nNF", "dEmi", "dSaiEnt",
                                      "hSaiEnt", "tpNF", "cMunFG", "NFref"}));
  EXPECT_EQ(Text(d, "dEmi"), "2024-05-10");
  EXPECT_EQ(Text(d, "hSaiEnt"), "08:00:00");
  EXPECT_TRUE(d.root().findFirst("indFinal").isNull());
  EXPECT_TRUE(d.root().findFirst("indIEDest").isNull());
  // The recipient's IE indicator has no element in 2.00, but after the write the document holds it
  // as contributor.
  EXPECT_EQ(nfe.Dest.indIEDest, inContribuinte);
}

// Before 3.00 an empty recipient IE is written as an empty element; the
// registration check only looks at a given IE.
TEST_F(OlderLayouts, EmptyRecipientIEIn200IsNotValidated) {
  Make(55, 2.00);
  TNFeXmlWriter w(nfe);
  w.Opcoes().ValidarInscricoes = true;
  Document d = Write(nfe, &w);
  // Presence is asserted first, since the empty text checked next would not tell an empty element
  // from a missing one.
  ASSERT_FALSE(d.root().findFirst("dest").child("IE").isNull());
  EXPECT_EQ(d.root().findFirst("dest").child("IE").text(), "");
  EXPECT_FALSE(HasAlert("E17 IE Conteúdo inválido"));
  // An IE that is given but wrong does raise the alert, which shows that the check was switched on
  // during the first write as well.
  nfe.Dest.IE = "123";
  Write(nfe, &w);
  EXPECT_TRUE(HasAlert("E17 IE Conteúdo inválido"));
}

// In 3.10 the pass-on form of CST 60 goes into the ICMS60 group with the destination fields, and
// pST is left out although it holds 18. vBCFCPUFDest is absent too, and clEnq still opens the IPI
// group.
TEST_F(OlderLayouts, ItemTaxesIn310) {
  Make(55, 3.10);
  auto& a = makeItem(nfe, "ITEM", "1", 1, "1");
  a.Imposto.ICMS.CST = cstRep60;
  a.Imposto.ICMS.pST = Money("18");
  a.Imposto.ICMSUFDest.pICMSInterPart = Money("100");
  a.Imposto.IPI.vIPI = Money("1");
  a.Imposto.IPI.clEnq = "ABC";
  Document d = Write(nfe);
  Node icms = d.root().findFirst("ICMS").firstChild();
  EXPECT_EQ(icms.localName(), "ICMS60");
  EXPECT_TRUE(icms.child("pST").isNull());
  EXPECT_FALSE(icms.child("vBCSTDest").isNull());
  EXPECT_TRUE(d.root().findFirst("vBCFCPUFDest").isNull());
  EXPECT_EQ(d.root().findFirst("IPI").firstChild().localName(), "clEnq");
}

TEST_F(OlderLayouts, ServiceCodeIn300) {
  Make(55, 3.00);
  auto& s = makeItem(nfe, "SERVICO", "1", 1, "1");
  s.Imposto.ISSQN.cSitTrib = ISSQNcSitTribNORMAL;
  // In 3.00 the service code is accepted without a dot. cSitTrib is set, yet it is not among the
  // elements written.
  s.Imposto.ISSQN.cListServ = "1401";
  s.Imposto.ISSQN.cMunFG = 3550308;
  TNFeXmlWriter w(nfe);
  w.Opcoes().ValidarListaServicos = true;
  Document d = Write(nfe, &w);
  Node iss = d.root().findFirst("ISSQN");
  EXPECT_EQ(Names(iss), (std::vector<std::string>{"vBC", "vAliq", "vISSQN", "cMunFG", "cListServ"}));
  EXPECT_EQ(iss.child("vAliq").text(), "0.00");  // percentages have two decimals before 3.10
  EXPECT_FALSE(HasAlert("U06 cListServ Conteúdo inválido"));
}

// The same boarding place is ignored in 3.10 and written in 3.00, under the element names of that
// older layout.
TEST_F(OlderLayouts, ExportAndInstalments) {
  Make(55, 3.10);
  nfe.exporta.UFembarq = "SP";
  nfe.exporta.xLocEmbarq = "SANTOS";
  nfe.Cobr.Dup.New().vDup = Money("1");
  Document d = Write(nfe);
  EXPECT_TRUE(d.root().findFirst("exporta").isNull());
  // Only the value of the instalment is written here, with no empty elements for its number and
  // its due date.
  EXPECT_EQ(d.root().findFirst("dup").innerXml(), "<vDup>1.00</vDup>");

  TNFe old;
  makeIde(old, 55, 7);
  old.infNFe.Versao = 3.00;
  old.exporta.UFembarq = "SP";
  old.exporta.xLocEmbarq = "SANTOS";
  d = Write(old);
  EXPECT_EQ(d.root().findFirst("exporta").innerXml(), "<UFEmbarq>SP</UFEmbarq><xLocEmbarq>SANTOS</xLocEmbarq>");
}

}  // namespace
}  // namespace fiscal::nfe
