// Rules of single groups that the golden documents do not reach: the
// identification and parties, products, transport, billing, payment and the
// tax-reform groups.
#include "nfebuilders.h"
#include "writerfixture.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/exceptions.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fiscal::nfe {
namespace {

using namespace testing;
using platform::sys::EncodeDate;

// GoogleTest builds a new fixture for each test, so changes to nfe do not leak between tests.
// Within one test they do carry over, and several tests rely on that by changing nfe and writing
// it again.
class Groups : public NFeWriterTest {
 protected:
  // An NF-e with issuer and recipient and no item.
  void SetUp() override {
    NFeWriterTest::SetUp();
    makeIde(nfe, 55, 7);
    makeEmit(nfe);
    makeDest(nfe);
  }
  // Writes nfe without passing a writer. Tests that need other options create their own
  // TNFeXmlWriter and hand its address to Write.
  Document Run() { return Write(nfe); }
  TNFe nfe;
};

TEST_F(Groups, ContingencyElements) {
  Document d = Run();
  EXPECT_TRUE(d.root().findFirst("dhCont").isNull());
  // The justification alone switches the contingency elements on. dhCont is not assigned in this
  // test, so the text expected below is how an unset date is printed.
  nfe.Ide.xJust = "SEFAZ fora do ar por mais de uma hora";
  d = Run();
  auto ide = Names(d.root().findFirst("ide"));
  auto at = std::find(ide.begin(), ide.end(), "dhCont");
  // Must stop the test on failure, because the next lines step from the iterator and read its
  // neighbours.
  ASSERT_NE(at, ide.end());
  EXPECT_EQ(*(at - 1), "verProc");
  EXPECT_EQ(*(at + 1), "xJust");
  EXPECT_EQ(Text(d, "dhCont"), "1899-12-30T00:00:00-03:00");
}

TEST_F(Groups, AvulsaKeyUsesTaxOfficeCnpj) {
  nfe.Avulsa.CNPJ = "33000167000101";
  nfe.Avulsa.xOrgao = "SEFAZ SP";
  nfe.Avulsa.matr = "123";
  nfe.Avulsa.xAgente = "AGENTE";
  nfe.Avulsa.UF = "SP";
  nfe.Avulsa.repEmi = "DRT-1";
  Document d = Run();
  // The ID is "NFe" followed by the key, where two digits of state and four of year and month come
  // before the CNPJ: 3 + 2 + 4 = 9. It is read after Run because Avulsa was filled after SetUp, so
  // the key can only reflect it once the document is written.
  EXPECT_EQ(nfe.infNFe.ID.substr(9, 14), "33000167000101");
  EXPECT_EQ(d.root().findFirst("emit").nextSibling().localName(), "avulsa");
}

TEST_F(Groups, IssuerRegistrationAndStreetNumber) {
  struct Case { const char* ie; const char* nro; bool ajustar; const char* ieOut; const char* nroOut; };
  // With the option on, a numeric "7" is padded to "007" while "S/N" passes unchanged; with it
  // off, "7" stays. The IE loses its punctuation, but the word ISENTO is kept for an issuer.
  const Case cases[] = {{"ISENTO", "7", true, "ISENTO", "007"}, {"110.042.490-114", "S/N", true, "110042490114", "S/N"},
                        {"110042490114", "7", false, "110042490114", "7"}};
  for (const Case& c : cases) {
    nfe.Emit.IE = c.ie;
    nfe.Emit.EnderEmit.nro = c.nro;
    TNFeXmlWriter w(nfe);
    w.Opcoes().AjustarTagNro = c.ajustar;
    Document d = Write(nfe, &w);
    EXPECT_EQ(d.root().findFirst("emit").child("IE").text(), c.ieOut);
    EXPECT_EQ(d.root().findFirst("enderEmit").child("nro").text(), c.nroOut);
  }
}

TEST_F(Groups, RegistrationChecksOnlyWhenAsked) {
  nfe.Emit.IE = "110042490115";
  Run();
  // The absence is checked before the second write, so an alert raised with the option on cannot
  // disturb it.
  EXPECT_FALSE(HasAlert("C17 IE Conteúdo inválido"));
  TNFeXmlWriter w(nfe);
  w.Opcoes().ValidarInscricoes = true;
  Write(nfe, &w);
  EXPECT_TRUE(HasAlert("C17 IE Conteúdo inválido"));
}

TEST_F(Groups, NFCeConsumerWithCpfOnly) {
  // A separate document is used because SetUp has already given nfe a recipient. With just a CPF
  // filled in, the consumer must come out with two elements and no name or address.
  TNFe c;
  makeIde(c, 65, 3);
  makeEmit(c);
  c.Dest.CNPJCPF = "12345678909";
  c.Ide.tpAmb = taProducao;
  Document d = Write(c);
  EXPECT_EQ(Names(d.root().findFirst("dest")), (std::vector<std::string>{"CPF", "indIEDest"}));
}

TEST_F(Groups, ReferencesAndAuthorisedParties) {
  auto& bad = nfe.Ide.NFref.New();
  bad.refNFe = "35240511222333000181550010000009991123456781";
  auto& ecf = nfe.Ide.NFref.New();
  ecf.RefECF.modelo = ECFModRef2D;
  ecf.RefECF.nECF = "1";
  ecf.RefECF.nCOO = "123";
  // Eleven entries are one above the limit. The writer reports the excess but does not cut it, so
  // all eleven are still expected in the XML.
  for (int i = 0; i < 11; ++i) nfe.autXML.New().CNPJCPF = "12345678909";
  Document d = Run();
  EXPECT_TRUE(HasAlert("B13 refNFe Conteúdo inválido"));
  // Short numbers are filled with zeros on the left: nECF to three digits and nCOO to six.
  EXPECT_EQ(d.root().findFirst("refECF").innerXml(), "<mod>2D</mod><nECF>001</nECF><nCOO>000123</nCOO>");
  EXPECT_EQ(d.root().findAll("autXML").size(), 11u);
  EXPECT_TRUE(HasAlert("G50 autXML Número de ocorrências maior que o máximo permitido - Máximo 10"));
}

TEST_F(Groups, MunicipalitiesCompletedFromList) {
  // The process id in the folder name keeps test processes running at the same time out of each
  // other's files.
  auto dir = std::filesystem::temp_directory_path() / ("mv_nfe_ibge_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  dfe::DefinirURLBaseIBGE("http://127.0.0.1:1");  // no server: a folder without the cache fails
  // The temporary stream is destroyed at the end of this statement, so the file is flushed and
  // closed before the writer looks for it.
  std::ofstream(dir / "OrviIBGE.txt") << "41|PR|Parana|S|Sul|0|0\r\n4106902|CURITIBA|41|PR|0|0\r\n";
  // With the name cleared, CURITIBA in the output can come from the list alone.
  nfe.Dest.EnderDest.xMun.clear();
  TNFeXmlWriter w(nfe);
  w.Opcoes().NormatizarMunicipios = true;
  w.Opcoes().PathArquivoMunicipios = dir.string();
  Document d = Write(nfe, &w);
  EXPECT_EQ(d.root().findFirst("enderDest").child("xMun").text(), "CURITIBA");
  w.Opcoes().PathArquivoMunicipios = (dir / "missing").string();
  // Reuses w with NormatizarMunicipios still on, so the missing folder is the one thing that
  // changed. EXPECT rather than ASSERT lets the clean-up below run even if no exception comes.
  EXPECT_THROW(w.GerarXml(), dfe::EOrviDFeException);
  std::filesystem::remove_all(dir);
}

TEST_F(Groups, ProductSubgroups) {
  auto& item = makeItem(nfe, "ITEM", "1", 1, "1");
  auto& di = item.Prod.DI.New();
  di.nDi = "123";
  di.UFDesemb = "SP";
  // The transport route decides about vAFRMM: the sea import gets it even at zero, as 0.00, and
  // the air import below has no such element.
  di.tpViaTransp = tvMaritima;
  di.cExportador = "X";
  di.adi.New().cFabricante = "FAB";
  auto& di2 = item.Prod.DI.New();
  di2.tpViaTransp = tvAerea;
  item.Prod.comb.cProdANP = 210203001;
  item.Prod.comb.descANP = "GLP";
  item.Prod.comb.pGLP = Money("100");
  item.Prod.comb.UFcons = "XX";
  item.Prod.nRECOPI = "123";
  // One filled field is enough to open the vehicle group, which is then expected with all 24 of
  // its elements.
  item.Prod.veicProd.chassi = "9BWZZZ377VT004251";
  Document d = Run();
  auto dis = d.root().findAll("DI");
  ASSERT_EQ(dis.size(), 2u);
  EXPECT_EQ(dis[0].child("vAFRMM").text(), "0.00");
  EXPECT_TRUE(dis[1].child("vAFRMM").isNull());
  Node comb = d.root().findFirst("comb");
  EXPECT_EQ(comb.child("pGLP").text(), "100.00");
  EXPECT_EQ(comb.child("pGNn").text(), "0.0000");
  EXPECT_TRUE(comb.child("encerrante").isNull());
  EXPECT_TRUE(HasAlert("L120 UFCons Conteúdo inválido"));
  EXPECT_TRUE(HasAlert("L109 nRECOPI Conteúdo inválido"));
  EXPECT_EQ(d.root().findFirst("veicProd").children().size(), 24u);
}

TEST_F(Groups, CestDecidesScaleAndManufacturer) {
  auto& item = makeItem(nfe, "ITEM", "1", 1, "1");
  item.Prod.indEscala = ieRelevante;
  item.Prod.CNPJFab = "33000167000101";
  item.Prod.cBenef = "SP123456";
  Document d = Run();
  auto names = Names(d.root().findFirst("prod"));
  // Without a CEST the scale indicator is dropped although it is set, while cBenef does not depend
  // on it. Once the CEST is filled in, the four elements must appear in the order compared below.
  EXPECT_EQ(std::count(names.begin(), names.end(), "indEscala"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "cBenef"), 1);
  item.Prod.CEST = "0302100";
  d = Run();
  names = Names(d.root().findFirst("prod"));
  auto at = std::find(names.begin(), names.end(), "CEST");
  ASSERT_NE(at, names.end());
  EXPECT_EQ(std::vector<std::string>(at, at + 4),
            (std::vector<std::string>{"CEST", "indEscala", "CNPJFab", "cBenef"}));
}

TEST_F(Groups, TransportEdgeCases) {
  nfe.Transp.Transporta.UF = "PR";
  // The municipality alone opens retTransp. The amounts then appear as 0.00 and CFOP as an empty
  // element, which draws two alerts: invalid content and no value given.
  nfe.Transp.retTransp.cMunFG = 4106902;
  for (int i = 0; i < 6; ++i) nfe.Transp.Reboque.New().placa = "ABC1234";
  // A volume with nothing filled in is still written, reduced to a quantity of zero.
  nfe.Transp.Vol.New();
  nfe.Transp.vagao = "V1";
  Document d = Run();
  EXPECT_EQ(d.root().findFirst("transporta").innerXml(), "<UF>PR</UF>");
  EXPECT_EQ(d.root().findFirst("retTransp").innerXml(),
            "<vServ>0.00</vServ><vBCRet>0.00</vBCRet><pICMSRet>0.00</pICMSRet><vICMSRet>0.00</vICMSRet>"
            "<CFOP/><cMunFG>4106902</cMunFG>");
  EXPECT_TRUE(HasAlert("X16 CFOP Conteúdo inválido"));
  EXPECT_TRUE(HasAlert("X16 CFOP Nenhum valor informado"));
  EXPECT_TRUE(HasAlert("X22 reboque Número de ocorrências maior que o máximo permitido - Máximo 5"));
  EXPECT_EQ(d.root().findFirst("vol").innerXml(), "<qVol>0</qVol>");
  auto t = Names(d.root().findFirst("transp"));
  EXPECT_EQ(t.back(), "vol");
  // There is one volume, so the second name from the end is the element just before it; this fixes
  // vagao ahead of vol.
  EXPECT_EQ(*(t.end() - 2), "vagao");

  nfe.Transp.Transporta.IE = "isento";
  nfe.Transp.Transporta.UF = "XX";
  d = Run();
  EXPECT_TRUE(d.root().findFirst("transporta").child("IE").isNull());
  EXPECT_TRUE(HasAlert("X10 UF Conteúdo inválido"));
}

TEST_F(Groups, BillingAndPayment) {
  nfe.Cobr.Fat.nFat = "1";
  TNFeXmlWriter w(nfe);
  w.Opcoes().CamposFatObrigatorios = false;
  Document d = Write(nfe, &w);
  // With the option off, zero amounts are left out of the invoice group; the default write below
  // prints all three as 0.00.
  EXPECT_EQ(d.root().findFirst("fat").innerXml(), "<nFat>1</nFat>");
  d = Run();
  EXPECT_EQ(d.root().findFirst("fat").innerXml(),
            "<nFat>1</nFat><vOrig>0.00</vOrig><vDesc>0.00</vDesc><vLiq>0.00</vLiq>");

  // Clearing the number removes the invoice group, since its amounts are zero too, and leaves cobr
  // with the instalment alone.
  nfe.Cobr.Fat.nFat.clear();
  nfe.Cobr.Dup.New().vDup = Money("5");
  auto& p = nfe.pag.New();
  p.tPag = fpCartaoDebito;
  p.vPag = Money("5");
  // The state is given without CNPJPag. The pair is written together, so an empty CNPJPag appears
  // ahead of it and draws an alert.
  p.UFPag = "SP";
  p.tpIntegra = tiPagNaoIntegrado;
  d = Run();
  EXPECT_EQ(Names(d.root().findFirst("cobr")), (std::vector<std::string>{"dup"}));
  Node det = d.root().findFirst("detPag");
  EXPECT_EQ(Names(det), (std::vector<std::string>{"tPag", "vPag", "CNPJPag", "UFPag", "card"}));
  EXPECT_TRUE(HasAlert("YA03c CNPJPag Nenhum valor informado"));
  EXPECT_EQ(det.child("card").innerXml(), "<tpIntegra>2</tpIntegra>");
}

TEST_F(Groups, ReformIdentificationGroups) {
  nfe.Ide.gCompraGov.tpEnteGov = tcgUniao;
  for (int i = 0; i < 100; ++i)
    nfe.Ide.gPagAntecipado.New().refNFe = "35240511222333000181550010000009991123456780";
  Document d = Run();
  EXPECT_TRUE(d.root().findFirst("gCompraGov").isNull());  // tpOperGov not set
  EXPECT_EQ(d.root().findFirst("gPagAntecipado").children().size(), 100u);
  EXPECT_TRUE(HasAlert("BB02 refNFe Número de ocorrências maior que o máximo permitido - Máximo 99"));
  EXPECT_EQ(Names(d.root().findFirst("ide")).back(), "gPagAntecipado");
}

TEST_F(Groups, ReformItemGroups) {
  auto& item = makeItem(nfe, "ITEM", "1", 1, "1");
  TIBSCBS& t = item.Imposto.IBSCBS;
  t.CST = cst811;
  t.cClassTrib = "811001";
  t.gAjusteCompet.competApur = EncodeDate(2026, 3, 15);
  t.gEstornoCred.vIBSEstCred = 123456.78;
  t.gCredPresOper.cCredPres = cp01;
  // Filled in, yet missing from the names expected below: under this CST the group is not written.
  t.gCredPresIBSZFM.tpCredPresIBSZFM = tcpBensCapital;
  item.DFeReferenciado.chaveAcesso = "35240511222333000181550010000009991123456781";
  Document d = Run();
  Node ibs = d.root().findFirst("IBSCBS");
  EXPECT_EQ(Names(ibs), (std::vector<std::string>{"CST", "cClassTrib", "gAjusteCompet", "gEstornoCred", "gCredPresOper"}));
  // The competence is a month, so the 15th is dropped.
  EXPECT_EQ(ibs.findFirst("competApur").text(), "2026-03");
  EXPECT_EQ(ibs.findFirst("vIBSEstCred").text(), "123456.78");
  EXPECT_TRUE(HasAlert("VB02 chaveAcesso Conteúdo inválido"));
  EXPECT_TRUE(d.root().findFirst("DFeReferenciado").child("nItem").isNull());

  t.CST = cst000;
  // The CST alone does not open the group: with the classification empty, the item's IBSCBS
  // disappears, and the document's IBSCBSTot with it.
  t.cClassTrib.clear();
  d = Run();
  EXPECT_TRUE(d.root().findFirst("IBSCBS").isNull());
  EXPECT_TRUE(d.root().findFirst("IBSCBSTot").isNull());
}

TEST_F(Groups, ReformTotalMunicipalReturnOnly) {
  auto& item = makeItem(nfe, "ITEM", "1", 1, "1");
  item.Imposto.IBSCBS.CST = cst410;
  item.Imposto.IBSCBS.cClassTrib = "410001";
  // This single municipal value brings out gIBS with all its elements, while the CBS and
  // single-phase totals, left unset, do not appear.
  nfe.Total.IBSCBSTot.gIBS.gIBSMunTot.vDevTrib = 1;
  Document d = Run();
  Node g = d.root().findFirst("IBSCBSTot");
  EXPECT_EQ(Names(g), (std::vector<std::string>{"vBCIBSCBS", "gIBS"}));
  EXPECT_EQ(Names(g.child("gIBS")),
            (std::vector<std::string>{"gIBSUF", "gIBSMun", "vIBS", "vCredPres", "vCredPresCondSus"}));
}

// The selective tax's quantity is the layout's TDec_1104v: eleven digits
// before the point at most, so a twelfth draws the size alert.
TEST_F(Groups, SelectiveTaxQuantityHasElevenIntegerDigits) {
  auto& item = makeItem(nfe, "ITEM", "1", 1, "1");
  TgIS& s = item.Imposto.ISel;
  s.CSTIS = "000";
  s.cClassTribIS = "000001";
  s.uTrib = "KG";
  // The first value has eleven integer digits and the second twelve. The case without an alert
  // comes first, so the other one's alert cannot be mistaken for its own.
  const std::pair<double, bool> cases[] = {{99999999999.5, false}, {123456789012.5, true}};
  for (const auto& [quantidade, alerta] : cases) {
    SCOPED_TRACE(quantidade);
    s.qTrib = quantidade;
    Document d = Run();
    EXPECT_TRUE(Has(d, "qTrib"));  // written all the same
    const bool achou = std::any_of(alerts.begin(), alerts.end(), [](const std::string& a) {
      // A position of 0 from rfind means the alert starts with this text, so whatever follows it
      // in the message does not matter.
      return a.rfind("UB08 qTrib Tamanho maior que o máximo permitido", 0) == 0;
    });
    EXPECT_EQ(achou, alerta);
  }
}

}  // namespace
}  // namespace fiscal::nfe
