/*
 * Reads one NF-e fixture, whole or with small edits, into a TNFe and compares the model's fields
 * with the values expected. Reads that must succeed go through Ler, which hands the text to a
 * TNFeXmlReader. Two tables drive most edge cases: one pairs an edit with a check of the model,
 * the other pairs an edit with the exact error text. Each test fills models of its own, and the
 * cached fixture text is the only state they share. The last test needs no fixture: it compares
 * the direct reading of amounts with a reading that goes through double.
 */
#include <fiscal/nfe/readers/nfexmlreader.h>

#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/leitor.h>
#include <fiscal/nfe/readers/campos.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace fiscal::nfe {
namespace {

using platform::sys::EncodeDate;
using platform::sys::EncodeDateTime;

// Without MV_SOURCE_DIR the path starts at the working directory. Binary mode keeps line ends as
// stored, which matters because some edits below match text across a line break and its
// indentation. A file that cannot be opened gives an empty string here, so the failure only shows
// later, in the edit or the read.
std::string Fixture(const std::string& name) {
  const char* src = std::getenv("MV_SOURCE_DIR");
  std::filesystem::path base = src ? src : ".";
  std::ifstream in(base / "fiscal" / "nfe" / "tests" / "reader" / name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Loaded at first use and then shared. The edit helpers take their text by value, so one test's
// change cannot reach the next.
const std::string& Nfe400() {
  static const std::string xml = Fixture("nfe400.xml");
  return xml;
}

// Changes the first occurrence only, so the text searched for must be long enough to single out
// the intended element, or that element must come first in the fixture. A text not found fails the
// test but comes back unchanged, and the read still goes ahead.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  std::size_t p = s.find(from);
  EXPECT_NE(p, std::string::npos) << "fixture lacks: " << from;
  if (p != std::string::npos) s.replace(p, from.size(), to);
  return s;
}

// The part of the text from the opening tag of `tag` through its closing tag.
std::string Without(std::string s, const std::string& open, const std::string& close) {
  // The closing tag is searched for from the opening one onwards, so an earlier closing tag cannot
  // match. If the opening text is missing, the second search starts at npos and finds nothing
  // either, and nothing is erased.
  std::size_t a = s.find(open), b = s.find(close, a);
  EXPECT_TRUE(a != std::string::npos && b != std::string::npos) << open;
  // The length covers both tags: with the opening at 100 and a closing "</dest>" at 150, 150 + 7 -
  // 100 = 57 characters go.
  if (a != std::string::npos && b != std::string::npos) s.erase(a, b + close.size() - a);
  return s;
}

// The chNFe here is the fixture's Id without its "NFe" prefix, so protocol and document belong
// together.
const char* const kProt =
    "<protNFe versao=\"4.00\"><infProt Id=\"ID135240000012345\"><tpAmb>2</tpAmb>"
    "<verAplic>SP_NFE_PL009_V4</verAplic><chNFe>35241211222333000181550010000012341123456780</chNFe>"
    "<dhRecbto>2024-12-05T10:21:00-03:00</dhRecbto><nProt>135240000012345</nProt>"
    "<digVal>ZGlnZXN0</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
    "</infProt></protNFe>";

// Drops all that stands before the NFe element, because an XML declaration is allowed only at the
// very start and a new one is written here. The protocol follows the document inside the chosen
// root. With an empty fixture substr throws std::out_of_range.
std::string ComProtocolo(const std::string& nfe, const std::string& root = "nfeProc") {
  std::string body = nfe.substr(nfe.find("<NFe"));
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root +
         " versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + body + kProt + "</" + root + ">";
}

// The model is filled as it is given, not cleared first. A false result ends only this helper, so
// the caller's checks still run; an exception from the reader passes through to the test.
void Ler(const std::string& xml, TNFe& nfe) {
  TNFeXmlReader reader(&nfe);
  reader.Arquivo = xml;
  ASSERT_TRUE(reader.LerXml());
}

TEST(TNFeXmlReader, ReadsTheFrameIdentificationAndParties) {
  TNFe nfe;
  Ler(Nfe400(), nfe);
  EXPECT_EQ(nfe.infNFe.ID, "NFe35241211222333000181550010000012341123456780");
  EXPECT_DOUBLE_EQ(nfe.infNFe.Versao, 4.0);
  const TIde& ide = nfe.Ide;
  EXPECT_EQ(ide.cNF, 12345678);
  EXPECT_EQ(ide.modelo, 55);
  EXPECT_EQ(ide.nNF, 1234);
  // The document says 10:20:30-03:00 and the model is expected to show that same clock time, not
  // the 13:20:30 it would be in UTC.
  EXPECT_DOUBLE_EQ(ide.dEmi, EncodeDateTime(2024, 12, 5, 10, 20, 30));
  EXPECT_EQ(ide.tpNF, tnSaida);
  EXPECT_EQ(ide.idDest, doInterestadual);
  EXPECT_EQ(ide.tpAmb, taHomologacao);
  EXPECT_EQ(ide.tpNFDebito, tdTransferenciaCreditoCooperativa);
  EXPECT_EQ(ide.indPres, pcInternet);
  EXPECT_EQ(ide.indIntermed, iiOperacaoComIntermediador);
  // The payment indicator is not found at this level in the fixture; the one it holds belongs to a
  // payment and is checked with the payments.
  EXPECT_EQ(ide.indPag, ipNenhum);
  ASSERT_EQ(ide.NFref.Count(), 3);
  EXPECT_EQ(ide.NFref[1].RefNFP.CNPJCPF, "12345678909");
  EXPECT_EQ(ide.NFref[1].RefNFP.modelo, "4");
  EXPECT_EQ(ide.NFref[2].RefECF.modelo, ECFModRef2D);
  EXPECT_EQ(ide.gCompraGov.tpEnteGov, tcgUniao);
  EXPECT_DOUBLE_EQ(ide.gCompraGov.pRedutor, 10.5);
  // A bare ampersand is not legal in XML text, so the plain one expected here shows that the
  // reader gives decoded text.
  EXPECT_EQ(nfe.Emit.xNome, "Mercado Ouro & Prata Ltda");
  EXPECT_EQ(nfe.Emit.xFant, "Ouro e Prata á");
  EXPECT_EQ(nfe.Emit.EnderEmit.xMun, "São Paulo");
  // The postcode is held as a number, so leading zeros are not kept: 01001000 becomes 1001000.
  EXPECT_EQ(nfe.Emit.EnderEmit.CEP, 1001000);
  EXPECT_EQ(nfe.Emit.CRT, crtRegimeNormal);
  EXPECT_EQ(nfe.Dest.EnderDest.xPais, "Brasil");
  EXPECT_EQ(nfe.Dest.indIEDest, inContribuinte);
  EXPECT_EQ(nfe.Dest.Email, "compras@cliente.com.br");
  // One field takes either kind of taxpayer number; the length tells them apart, and eleven digits
  // make this one a CPF.
  EXPECT_EQ(nfe.Entrega.CNPJCPF, "12345678909");
  ASSERT_EQ(nfe.autXML.Count(), 2);
  EXPECT_EQ(nfe.autXML[1].CNPJCPF, "98765432100");
  EXPECT_EQ(nfe.signature.URI, "#NFe35241211222333000181550010000012341123456780");
  EXPECT_EQ(nfe.signature.X509Certificate, "Y2VydA==");
  EXPECT_EQ(nfe.agropecuario.guiaTransito.tpGuia, tpgGTA);
  EXPECT_EQ(nfe.agropecuario.guiaTransito.nGuia, "123");
  // The fixture is a bare NFe without a protocol, so this must stay empty. The processed-document
  // test relies on the difference.
  EXPECT_EQ(nfe.procNFe.nProt, "");
}

TEST(TNFeXmlReader, ReadsItemsProductsAndTaxes) {
  TNFe nfe;
  Ler(Nfe400(), nfe);
  ASSERT_EQ(nfe.Det.Count(), 3);
  const TDetCollectionItem& arroz = nfe.Det[0];
  const TProd& p = arroz.Prod;
  // Items are numbered by their position: a det in the fixture carries nItem 7, yet the three
  // items read as 1, 2 and 3.
  EXPECT_EQ(p.nItem, 1);
  EXPECT_EQ(p.xProd, "Arroz tipo 1");
  // Raw() counts ten-thousandths, so 101234 is the quantity 10.1234. Comparing the integer avoids
  // any rounding in the check.
  EXPECT_EQ(p.qCom.Raw(), 101234);
  EXPECT_DOUBLE_EQ(p.vUnCom, 4.1234567891);
  EXPECT_EQ(p.IndTot, itSomaTotalNFe);
  EXPECT_EQ(p.indEscala, ieRelevante);
  ASSERT_EQ(p.CredPresumido.Count(), 1);
  EXPECT_DOUBLE_EQ(p.CredPresumido[0].vCredPresumido, 1.25);
  ASSERT_EQ(p.DI.Count(), 1);
  EXPECT_EQ(p.DI[0].tpViaTransp, tvAerea);
  EXPECT_EQ(p.DI[0].tpIntermedio, tiContaOrdem);
  EXPECT_EQ(p.DI[0].adi[0].nSeqAdi, 2);
  EXPECT_DOUBLE_EQ(p.rastro[0].dVal, EncodeDate(2025, 10, 1));
  EXPECT_EQ(arroz.obsCont.xCampo, "lote");
  EXPECT_EQ(arroz.vItem, Currency::FromRaw(411800));
  const TImposto& imp = arroz.Imposto;
  EXPECT_EQ(imp.ICMS.CST, cst10);
  EXPECT_EQ(imp.ICMS.modBCST, dbisMargemValorAgregado);
  EXPECT_EQ(imp.ICMS.vICMSST, Currency::FromRaw(55000));
  EXPECT_EQ(imp.ICMSUFDest.pICMSInterPart, Currency(100));
  EXPECT_EQ(imp.IPI.CST, ipi50);
  EXPECT_EQ(imp.PIS.vPIS, Currency::FromRaw(6900));
  EXPECT_EQ(imp.COFINS.CST, cof01);
  EXPECT_EQ(imp.IBSCBS.CST, cst000);
  EXPECT_DOUBLE_EQ(imp.IBSCBS.gIBSCBS.gIBSUF.gDif.vDif, 0.01);
  EXPECT_DOUBLE_EQ(imp.IBSCBS.gIBSCBS.gCBS.gRed.pAliqEfet, 0.81);
  // The document gives only year and month; the reader completes them with the first day, so
  // 2026-01 becomes 1 January 2026.
  EXPECT_DOUBLE_EQ(imp.IBSCBS.gAjusteCompet.competApur, EncodeDate(2026, 1, 1));

  const TDetCollectionItem& gasolina = nfe.Det[1];
  EXPECT_EQ(gasolina.Prod.nItem, 2);
  EXPECT_EQ(gasolina.Prod.comb.UFcons, "RJ");
  // The state is read into the fuel group's own field; the field of the same name inside ICMSCons
  // must not pick it up.
  EXPECT_EQ(gasolina.Prod.comb.ICMSCons.UFcons, "");
  EXPECT_EQ(gasolina.Prod.comb.encerrante.vEncFin, Currency(1020));
  EXPECT_EQ(gasolina.Prod.comb.origComb[0].indImport, iiImportado);
  // The code alone does not settle the value, the group around it does: CST 60 inside ICMSST is
  // cstRep60, while the same 60 inside ICMS60 is cst60, as the ICMS60Simples case shows.
  EXPECT_EQ(gasolina.Imposto.ICMS.CST, cstRep60);
  EXPECT_EQ(gasolina.Imposto.IPI.CST, ipi53);
  EXPECT_EQ(gasolina.Imposto.PIS.CST, pis04);

  const TDetCollectionItem& carro = nfe.Det[2];
  EXPECT_EQ(carro.Prod.nItem, 3);
  EXPECT_EQ(carro.Prod.veicProd.tpOP, toFaturamentoDireto);
  // This weight is kept as text, trailing zeros included, unlike the volume weights, which are
  // amounts.
  EXPECT_EQ(carro.Prod.veicProd.pesoL, "1500.0000");
  EXPECT_EQ(carro.Prod.veicProd.Cilin, "1000");
  EXPECT_EQ(carro.Prod.veicProd.tpVeic, 6);
  // As with ICMSST, the ICMSPart group turns a plain CST 10 into a value of its own, distinct from
  // the cst10 of the first item.
  EXPECT_EQ(carro.Imposto.ICMS.CST, cstPart10);
  EXPECT_EQ(carro.Imposto.ICMS.UFST, "RJ");
  EXPECT_EQ(carro.Imposto.PIS.CST, pis99);
  EXPECT_EQ(carro.Imposto.PIS.vAliqProd, Currency(2));
  // No IPI group: the model's IPI is left as it was.
  EXPECT_EQ(carro.Imposto.IPI.CST, ipi00);
}

TEST(TNFeXmlReader, ReadsTotalsTransportPaymentsAndClosingGroups) {
  TNFe nfe;
  Ler(Nfe400(), nfe);
  // FromRaw takes ten-thousandths while Currency(n) takes whole units: the 50169.76 in the
  // document is 501697600 raw.
  EXPECT_EQ(nfe.Total.ICMSTot.vNF, Currency::FromRaw(501697600));
  EXPECT_DOUBLE_EQ(nfe.Total.ISSQNtot.dCompet, EncodeDate(2024, 12, 5));
  // RTISSNenhum stands for a regime not given; the RegimeISSQNInformado case adds the element and
  // gets a real value.
  EXPECT_EQ(nfe.Total.ISSQNtot.cRegTrib, RTISSNenhum);
  EXPECT_EQ(nfe.Total.retTrib.vRetPIS, Currency::FromRaw(11100));
  EXPECT_DOUBLE_EQ(nfe.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF, 0.04);
  EXPECT_DOUBLE_EQ(nfe.Total.IBSCBSTot.gCBS.vCBS, 0.37);
  EXPECT_DOUBLE_EQ(nfe.Total.vNFTot, 50170.17);
  EXPECT_EQ(nfe.Transp.Transporta.xNome, "Transportes Rápidos & Cia");
  ASSERT_EQ(nfe.Transp.Vol.Count(), 1);
  EXPECT_EQ(nfe.Transp.Vol[0].Lacres.Count(), 2);
  EXPECT_EQ(nfe.Transp.Vol[0].pesoB, Currency::FromRaw(112500));
  EXPECT_EQ(nfe.Transp.Reboque[0].RNTC, "123");
  EXPECT_EQ(nfe.Cobr.Dup.Count(), 2);
  EXPECT_DOUBLE_EQ(nfe.Cobr.Dup[1].dVenc, EncodeDate(2025, 2, 5));
  ASSERT_EQ(nfe.pag.Count(), 2);
  // The change belongs to the payment list as a whole, not to one of its payments.
  EXPECT_EQ(nfe.pag.vTroco, Currency(5));
  EXPECT_EQ(nfe.pag[0].indPag, ipPrazo);
  EXPECT_EQ(nfe.pag[0].tPag, fpBoletoBancario);
  EXPECT_EQ(nfe.pag[1].tBand, bcMasterCard);
  EXPECT_EQ(nfe.pag[1].tpIntegra, tiPagNaoIntegrado);
  EXPECT_EQ(nfe.infIntermed.idCadIntTran, "loja-1");
  ASSERT_EQ(nfe.InfAdic.obsCont.Count(), 2);
  EXPECT_EQ(nfe.InfAdic.obsCont[0].xCampo, "pedido");
  EXPECT_EQ(nfe.InfAdic.obsCont[1].xCampo, "");
  EXPECT_EQ(nfe.InfAdic.procRef[0].tpAto, taTermoAcordo);
  EXPECT_EQ(nfe.exporta.xLocExporta, "Santos");
  EXPECT_EQ(nfe.compra.xCont, "C1");
  ASSERT_EQ(nfe.cana.fordia.Count(), 2);
  EXPECT_EQ(nfe.cana.fordia[1].dia, 2);
  EXPECT_DOUBLE_EQ(nfe.cana.qTotGer, 30);
  EXPECT_EQ(nfe.infRespTec.idCSRT, 1);
}

TEST(TNFeXmlReader, BareAndProcessedDocumentsFillTheSameModel) {
  // Both root names must be accepted, and what lies under either must fill the model as the bare
  // document does.
  for (const char* root : {"nfeProc", "procNFe"}) {
    TNFe bare, proc;
    Ler(Nfe400(), bare);
    Ler(ComProtocolo(Nfe400(), root), proc);
    EXPECT_EQ(proc.infNFe.ID, bare.infNFe.ID);
    EXPECT_EQ(proc.Det.Count(), bare.Det.Count());
    EXPECT_EQ(proc.Total.ICMSTot.vNF, bare.Total.ICMSTot.vNF);
    EXPECT_EQ(proc.signature.SignatureValue, bare.signature.SignatureValue);
    EXPECT_EQ(bare.procNFe.nProt, "");
    EXPECT_EQ(proc.procNFe.nProt, "135240000012345");
    EXPECT_EQ(proc.procNFe.cStat, 100);
    EXPECT_EQ(proc.procNFe.tpAmb, taHomologacao);
    EXPECT_EQ(proc.procNFe.chNFe, "35241211222333000181550010000012341123456780");
    EXPECT_DOUBLE_EQ(proc.procNFe.dhRecbto, EncodeDateTime(2024, 12, 5, 10, 21, 0));
    EXPECT_EQ(proc.procNFe.xMotivo, "Autorizado o uso da NF-e");
  }
}

TEST(TNFeXmlReader, ProcessedDocumentWithOnlyItsProtocolSucceeds) {
  TNFe nfe;
  // No NFe element is present at all, yet LerXml must return true: a protocol alone is enough for
  // a processed document.
  Ler(std::string("<nfeProc versao=\"4.00\">") + kProt + "</nfeProc>", nfe);
  EXPECT_EQ(nfe.procNFe.cStat, 100);
  EXPECT_EQ(nfe.infNFe.ID, "");
}

TEST(TNFeXmlReader, SecondReadDoesNotDoubleTheReplacedLists) {
  TNFe nfe;
  Ler(Nfe400(), nfe);
  // Nothing is cleared between the two reads, so the counts below can match those of a single read
  // only if the reader empties these lists before it fills them.
  Ler(Nfe400(), nfe);
  EXPECT_EQ(nfe.Transp.Vol.Count(), 1);
  EXPECT_EQ(nfe.Transp.Vol[0].Lacres.Count(), 2);
  EXPECT_EQ(nfe.pag.Count(), 2);
  EXPECT_EQ(nfe.Cobr.Dup.Count(), 2);
  // Items are appended: the document list reads into a fresh document.
  EXPECT_EQ(nfe.Det.Count(), 6);
}

// --- edge cases, each a change to the fixture and what the model must show ---

struct Caso {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  // Receives its own copy of the fixture and returns the text to read.
  std::function<std::string(std::string)> change;
  std::function<void(const TNFe&)> check;
};

class TNFeXmlReaderCaso : public ::testing::TestWithParam<Caso> {};

TEST_P(TNFeXmlReaderCaso, ReadsAsTheLayoutRulesSay) {
  TNFe nfe;
  Ler(GetParam().change(Nfe400()), nfe);
  GetParam().check(nfe);
}

// Takes out the whole recipient group, not just the address in it.
std::string DestSemEndereco(std::string s) { return Without(std::move(s), "<dest>", "</dest>"); }

// The edits run inside the tests, not when this table is built, so the fixture is not loaded
// during static initialisation. In the first two rows a cNF of zeros and a missing one both read
// as -2, which keeps "no code" apart from a real number.
const Caso kCasos[] = {
    {"CodigoZeros", [](std::string s) { return Replace(s, "<cNF>12345678</cNF>", "<cNF>00000000</cNF>"); },
     [](const TNFe& n) { EXPECT_EQ(n.Ide.cNF, -2); }},
    {"CodigoAusente", [](std::string s) { return Replace(s, "<cNF>12345678</cNF>", ""); },
     [](const TNFe& n) { EXPECT_EQ(n.Ide.cNF, -2); }},
    {"SemDestinatario", DestSemEndereco,
     [](const TNFe& n) {
       EXPECT_EQ(n.Dest.indIEDest, inNaoContribuinte);
       EXPECT_EQ(n.Dest.CNPJCPF, "");
     }},
    {"EmitenteSemPais", [](std::string s) { return s; },
     [](const TNFe& n) {
       // The fixture is read unedited here. The issuer's address falls back to country 1058,
       // BRASIL, while the pick-up address gets no such default and stays at 0 and empty.
       EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
       EXPECT_EQ(n.Emit.EnderEmit.xPais, "BRASIL");
       EXPECT_EQ(n.Retirada.cPais, 0);
       EXPECT_EQ(n.Retirada.xPais, "");
     }},
    {"Versao310",
     [](std::string s) {
       // The layout version decides which fields the reader looks at, so this one attribute
       // changes how the rest of the document is read.
       s = Replace(s, "versao=\"4.00\"", "versao=\"3.10\"");
       // Puts a payment in the older shape ahead of the existing group, which makes two pag
       // elements under infNFe.
       s = Replace(s, "<pag>", "<pag><tPag>01</tPag><vPag>1.00</vPag></pag><pag>");
       // At version 4.00 the value 99 makes the read fail, as the failure table shows. Passing
       // here proves that the field is not read at all in 3.10.
       return Replace(s, "<tpNFDebito>01</tpNFDebito>", "<tpNFDebito>99</tpNFDebito>");
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Ide.tpNFDebito, tdNenhum);
       EXPECT_EQ(n.Ide.indIntermed, iiSemOperacao);
       // Still read in 3.10; the 2.00 case below gets doInterna from the same element.
       EXPECT_EQ(n.Ide.idDest, doInterestadual);
       EXPECT_EQ(n.Det[0].Prod.indEscala, ieNenhum);
       // Before 4.00 every pag under infNFe is one payment; detPag is not read.
       ASSERT_EQ(n.pag.Count(), 2);
       // The 1.00 comes from the inserted pag, which stands first.
       EXPECT_EQ(n.pag[0].vPag, Currency(1));
       // The fixture's change of 5 sits in the 4.00 shape of the group, so it is not picked up
       // here.
       EXPECT_EQ(n.pag.vTroco, Currency());
     }},
    {"Versao200",
     [](std::string s) {
       s = Replace(s, "versao=\"4.00\"", "versao=\"2.00\"");
       // Version 2.00 has the issue date without a time and the departure hour in an element of
       // its own, so the combined dhEmi is replaced by both.
       return Replace(s, "<dhEmi>2024-12-05T10:20:30-03:00</dhEmi>",
                      "<dEmi>2024-12-04</dEmi><hSaiEnt>08:30:00</hSaiEnt>");
     },
     [](const TNFe& n) {
       EXPECT_DOUBLE_EQ(n.Ide.dEmi, EncodeDate(2024, 12, 4));
       // A time without a date is placed on 30 December 1899, so 08:30:00 must compare equal to
       // 08:30 of that day.
       EXPECT_DOUBLE_EQ(n.Ide.hSaiEnt, EncodeDateTime(1899, 12, 30, 8, 30, 0));
       // The fixture's own idDest says interstate, and the next field is given too; in 2.00 both
       // are passed over and show these values instead.
       EXPECT_EQ(n.Ide.idDest, doInterna);
       EXPECT_EQ(n.Ide.indPres, pcNao);
       // The pag group is still in the text, but 2.00 does not read it.
       EXPECT_EQ(n.pag.Count(), 0);
     }},
    {"ItensRenumerados", [](std::string s) { return Replace(s, "<det nItem=\"7\">", "<det nItem=\"1\">"); },
     [](const TNFe& n) {
       // Turning the 7 into a 1 changes nothing, since the number in the model is the position
       // plus one, whatever the attribute says.
       for (int i = 0; i < n.Det.Count(); ++i) EXPECT_EQ(n.Det[i].Prod.nItem, i + 1);
     }},
    {"SemIndTot", [](std::string s) { return Replace(s, "<vDesc>0.50</vDesc>\n        <indTot>1</indTot>", ""); },
     [](const TNFe& n) { EXPECT_EQ(n.Det[0].Prod.IndTot, itNaoSomaTotalNFe); }},
    {"DISemViaComCPF",
     [](std::string s) {
       s = Replace(s, "<tpViaTransp>4</tpViaTransp>", "");
       return Replace(s, "<CNPJ>11222333000181</CNPJ>\n          <UFTerceiro>", "<CPF>12345678909</CPF><UFTerceiro>");
     },
     [](const TNFe& n) {
       // With the transport route missing, the model shows tvMaritima rather than an empty value.
       EXPECT_EQ(n.Det[0].Prod.DI[0].tpViaTransp, tvMaritima);
       // A CPF goes into the same field as a CNPJ, whichever of the two elements the document
       // holds.
       EXPECT_EQ(n.Det[0].Prod.DI[0].CNPJ, "12345678909");
     }},
    {"ICMS60Simples",
     [](std::string s) {
       // Opening and closing tags must be renamed together or the text no longer parses. The CST
       // inside stays 60, so only the group's name can change the result.
       s = Replace(s, "<ICMSST>", "<ICMS60>");
       return Replace(s, "</ICMSST>", "</ICMS60>");
     },
     [](const TNFe& n) { EXPECT_EQ(n.Det[1].Imposto.ICMS.CST, cst60); }},
    {"ICMSSTRepasse41", [](std::string s) { return Replace(s, "<CST>60</CST>", "<CST>41</CST>"); },
     [](const TNFe& n) { EXPECT_EQ(n.Det[1].Imposto.ICMS.CST, cstRep41); }},
    {"ICMSPartilha90",
     [](std::string s) { return Replace(s, "<ICMSPart>\n            <orig>0</orig>\n            <CST>10</CST>",
                                        "<ICMSPart><orig>0</orig><CST>90</CST>"); },
     [](const TNFe& n) { EXPECT_EQ(n.Det[2].Imposto.ICMS.CST, cstPart90); }},
    {"ICMS20SemReducaoAdRem",
     [](std::string s) { return Replace(s, "<ICMS10>", "<ICMS10><motRedAdRem>9</motRedAdRem>"); },
     [](const TNFe& n) { EXPECT_EQ(n.Det[0].Imposto.ICMS.motRedAdRem, motTranspColetivo); }},
    {"ReducaoAdRemLeMotivo",
     [](std::string s) {
       // The reason is read only when the reduction percentage is there. The row above gives
       // reason 9 alone and the model keeps motTranspColetivo; with pRedAdRem added, the same 9
       // reads as motOutros.
       return Replace(s, "<ICMS10>", "<ICMS10><pRedAdRem>10.00</pRedAdRem><motRedAdRem>9</motRedAdRem>");
     },
     [](const TNFe& n) { EXPECT_EQ(n.Det[0].Imposto.ICMS.motRedAdRem, motOutros); }},
    {"DeduzDesonSim", [](std::string s) { return Replace(s, "<ICMS10>", "<ICMS10><indDeduzDeson>1</indDeduzDeson>"); },
     [](const TNFe& n) { EXPECT_EQ(n.Det[0].Imposto.ICMS.indDeduzDeson, tieSim); }},
    {"DeduzDesonNao", [](std::string s) { return Replace(s, "<ICMS10>", "<ICMS10><indDeduzDeson>0</indDeduzDeson>"); },
     [](const TNFe& n) { EXPECT_EQ(n.Det[0].Imposto.ICMS.indDeduzDeson, tieNao); }},
    {"DeduzDesonOutro", [](std::string s) { return Replace(s, "<ICMS10>", "<ICMS10><indDeduzDeson>S</indDeduzDeson>"); },
     [](const TNFe& n) { EXPECT_EQ(n.Det[0].Imposto.ICMS.indDeduzDeson, tieNenhum); }},
    {"IPISaidaSemSubgrupos",
     [](std::string s) { return Replace(s, "<IPINT><CST>53</CST></IPINT>", ""); },
     [](const TNFe& n) { EXPECT_EQ(n.Det[1].Imposto.IPI.CST, ipi03); }},
    {"IPIEntradaSemSubgrupos",
     [](std::string s) {
       s = Replace(s, "<tpNF>1</tpNF>", "<tpNF>0</tpNF>");
       return Replace(s, "<IPINT><CST>53</CST></IPINT>", "");
     },
     [](const TNFe& n) { EXPECT_EQ(n.Det[1].Imposto.IPI.CST, ipi53); }},
    {"PISSemCST", [](std::string s) { return Replace(s, "<PISNT><CST>04</CST></PISNT>", "<PISNT></PISNT>"); },
     [](const TNFe& n) { EXPECT_EQ(n.Det[1].Imposto.PIS.CST, pis01); }},
    {"PagamentosSemCobranca", [](std::string s) { return Without(std::move(s), "<cobr>", "</cobr>"); },
     [](const TNFe& n) {
       // Payments are read on their own and do not depend on the billing group being present.
       EXPECT_EQ(n.pag.Count(), 2);
       EXPECT_EQ(n.Cobr.Dup.Count(), 0);
     }},
    {"RegimeISSQNInformado",
     [](std::string s) { return Replace(s, "<vServ>0.00</vServ>", "<vServ>0.00</vServ><cRegTrib>6</cRegTrib>"); },
     [](const TNFe& n) { EXPECT_EQ(n.Total.ISSQNtot.cRegTrib, RTISSMEEPP); }},
    {"NomeComEntidadesEscapadas",
     [](std::string s) {
       // The name is escaped twice. The XML parser turns "&amp;atilde;" into "&atilde;", and the
       // reader must decode what is left into "ã"; likewise "&amp;lt;" ends as "<".
       return Replace(s, "Cliente Exemplo S/A", "Joa&amp;atilde;o &amp;lt;&amp;gt; D&#39;Ávila");
     },
     [](const TNFe& n) { EXPECT_EQ(n.Dest.xNome, "Joaão <> D'Ávila"); }},
    {"QrCodeEmCData",
     [](std::string s) {
       // These groups go in after infNFe, as its siblings, so the reader has to look for them
       // beside it and not inside. The CDATA wrapper must not show in the value read.
       return Replace(s, "</infNFe>",
                      "</infNFe><infNFeSupl><qrCode><![CDATA[https://qr?p=1|2]]></qrCode>"
                      "<urlChave>https://consulta</urlChave></infNFeSupl>"
                      "<infPAA><CNPJPAA>11222333000181</CNPJPAA><PAASignature><SignatureValue>c2ln"
                      "</SignatureValue><RSAKeyValue><Modulus>bW9k</Modulus><Exponent>AQAB</Exponent>"
                      "</RSAKeyValue></PAASignature></infPAA>");
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.infNFeSupl.qrCode, "https://qr?p=1|2");
       EXPECT_EQ(n.infNFeSupl.urlChave, "https://consulta");
       EXPECT_EQ(n.infPAA.Exponent, "AQAB");
       EXPECT_EQ(n.infPAA.SignatureValue, "c2ln");
     }},
    {"PrefixoDeNamespace",
     [](std::string s) {
       // The default namespace goes away with this edit, so the elements inside infNFe, which get
       // no prefix, end up in no namespace at all. Reading them still works only if names are
       // matched without regard to prefix or namespace.
       s = Replace(s, "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">",
                   "<n:NFe xmlns:n=\"http://www.portalfiscal.inf.br/nfe\">");
       s = Replace(s, "<infNFe versao", "<n:infNFe versao");
       s = Replace(s, "</infNFe>", "</n:infNFe>");
       return Replace(s, "</NFe>", "</n:NFe>");
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.infNFe.ID, "NFe35241211222333000181550010000012341123456780");
       EXPECT_EQ(n.Det.Count(), 3);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, TNFeXmlReaderCaso, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.name); });

// --- failures: the exact text, whatever the document holds ---

struct Falha {
  const char* name;
  std::function<std::string(std::string)> change;
  const char* message;  // empty: any parse error
};

class TNFeXmlReaderFalha : public ::testing::TestWithParam<Falha> {};

TEST_P(TNFeXmlReaderFalha, FailsWithTheGivenText) {
  TNFe nfe;
  TNFeXmlReader reader(&nfe);
  reader.Arquivo = GetParam().change(Nfe400());
  // Caught by hand because the text of the error is compared, not only its type.
  try {
    reader.LerXml();
    // Returning at all counts as a failure here, even with false: each row must end in an
    // exception.
    ADD_FAILURE() << "read succeeded";
  } catch (const platform::xml::XmlError& e) {
    // Only rows with an empty message expect a parse error, and the parser's own text is not
    // compared. This handler comes first because handlers are tried in order and the general one
    // below demands the exact text.
    EXPECT_STREQ(GetParam().message, "") << e.what();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

// The messages are compared whole, including the offending value they quote. For a month of 13
// that is the date already completed by the reader, '2026-13-01', not the '2026-13' of the
// document.
const Falha kFalhas[] = {
    {"ArquivoVazio", [](std::string) { return std::string(); }, "Arquivo xml da Nfe não carregado."},
    {"SemId", [](std::string s) { return Replace(s, " Id=\"NFe35241211222333000181550010000012341123456780\"", ""); },
     "Não encontrei o atributo: Id"},
    {"SemVersao", [](std::string s) { return Replace(s, "<infNFe versao=\"4.00\"", "<infNFe"); },
     "Não encontrei o atributo: versao"},
    {"VersaoNaoNumerica", [](std::string s) { return Replace(s, "versao=\"4.00\"", "versao=\"x\""); },
     "'x' is not a valid floating point value"},
    {"RaizDeLote",
     [](std::string s) { return "<enviNFe versao=\"4.00\"><idLote>1</idLote>" + s.substr(s.find("<NFe")) + "</enviNFe>"; },
     "Arquivo xml incorreto."},
    {"tpNFDebitoForaDaTabela", [](std::string s) { return Replace(s, "<tpNFDebito>01</tpNFDebito>", "<tpNFDebito>99</tpNFDebito>"); },
     "Valor string inválido para TtpNFDebito: 99"},
    {"indPagForaDaTabela", [](std::string s) { return Replace(s, "<indPag>1</indPag>", "<indPag>7</indPag>"); },
     "Valor string inválido para TpcnIndicadorPagamento: 7"},
    {"CSTIBSCBSForaDaTabela", [](std::string s) { return Replace(s, "<CST>000</CST>", "<CST>999</CST>"); },
     "Valor string inválido para TCSTIBSCBS: 999"},
    {"tpCredPresIBSZFMForaDaTabela",
     [](std::string s) { return Replace(s, "<CFOP>6102</CFOP>", "<tpCredPresIBSZFM>9</tpCredPresIBSZFM><CFOP>6102</CFOP>"); },
     "Valor string inválido para TTpCredPresIBSZFM: 9"},
    {"CompetenciaInvalida", [](std::string s) { return Replace(s, "<competApur>2026-01</competApur>", "<competApur>2026-13</competApur>"); },
     "'2026-13-01' is not a valid date"},
    {"ForDiaSemDia", [](std::string s) { return Replace(s, "<forDia dia=\"2\">", "<forDia>"); },
     "'' is not a valid integer value"},
    {"DataInvalida", [](std::string s) { return Replace(s, "<dVenc>2025-01-05</dVenc>", "<dVenc>2025-02-30</dVenc>"); },
     "'2025-02-30' is not a valid date and time"},
    {"ValorGigante", [](std::string s) { return Replace(s, "<vNF>50169.76</vNF>", "<vNF>" + std::string(30, '9') + "</vNF>"); },
     "Currency overflow"},
    {"XmlMalFormado", [](std::string s) { return s.substr(0, s.size() / 2); }, ""},
    {"EntidadeExterna",
     [](std::string s) {
       // The entity is declared but this edit adds no use of it, so the declaration alone must
       // make the parser refuse the document.
       return Replace(s, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                      "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>");
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Table, TNFeXmlReaderFalha, ::testing::ValuesIn(kFalhas),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TNFeXmlReader, WithoutATargetItRefuses) {
  // The constructor accepts a null target; the refusal comes from LerXml. The text is valid, so
  // the target is the only reason to fail.
  TNFeXmlReader reader(nullptr);
  reader.Arquivo = Nfe400();
  try {
    reader.LerXml();
    FAIL();
  } catch (const dfe::EOrviException& e) {
    EXPECT_STREQ(e.what(), "Destino não informado, informe a classe [TNFe] de destino.");
  }
}

TEST(TNFeXmlReader, WhatWasReadBeforeAFailureStays) {
  TNFe nfe;
  TNFeXmlReader reader(&nfe);
  // Payments come after the items in the reading, so the error strikes when most of the model is
  // already filled.
  reader.Arquivo = Replace(Nfe400(), "<indPag>1</indPag>", "<indPag>7</indPag>");
  EXPECT_THROW(reader.LerXml(), dfe::EOrviException);
  // There is no rollback: the number and all three items remain after the exception. A caller that
  // catches it should drop the model, since a second read would append the items again.
  EXPECT_EQ(nfe.Ide.nNF, 1234);
  EXPECT_EQ(nfe.Det.Count(), 3);
}

// Every amount reads as the decimal reading through double always gave it
// (totals are compared with what was read): the written shapes, the ones
// outside them, and a sweep of random amounts. Children named alike
// ("v1", "v10", "v100") are told apart.
TEST(TNFeXmlReader, AmountsReadAsTheDecimalReadingGivesThem) {
  // No results are listed because the expected value is computed below. The texts cover both
  // decimal marks, blanks, missing digits, text that is no number, and values such as 0.00005 that
  // lie halfway between two ten-thousandths.
  std::vector<std::string> textos = {"0", "0.00", "-0", "1,5", " 7.10 ", "2.675", "1.23456", "0.00005", "0.00015",
                                     "-1,2345", "12345678901.9999", "99999999999", "123456789012.5", "1.234,56",
                                     "5.", ".5", "+3", "abc", "", "1e3", "00012.3400", "-", "1.2.3", "0,99995"};
  // A fixed seed gives the same amounts on every run. The standard fixes this generator's output,
  // and the plain remainders used below keep the sequence the same on every library, which its
  // distributions would not.
  std::mt19937 rng(51);
  for (int i = 0; i < 3000; ++i) {
    std::string t = rng() % 5 == 0 ? "-" : "";
    // One to 13 whole digits and zero to six decimals. More than four decimals forces rounding,
    // while 13 whole digits stay near 10^17 ten-thousandths at most, within 64 bits.
    const unsigned inteiros = 1 + rng() % 13, decimais = rng() % 7;
    for (unsigned k = 0; k < inteiros; ++k) t += static_cast<char>('0' + rng() % 10);
    if (decimais) t += rng() % 2 ? '.' : ',';
    for (unsigned k = 0; k < decimais; ++k) t += static_cast<char>('0' + rng() % 10);
    textos.push_back(t);
  }
  std::string xml = "<g>";
  // The test comes before the decrement, so the unsigned index runs from 3023 down to 0 without
  // wrapping. Going downwards puts the longer names first, where a lookup that compared only the
  // start of a name would pick the wrong child.
  for (std::size_t i = textos.size(); i-- > 0;)  // "v10" comes before "v1"
    xml += "<v" + std::to_string(i) + ">" + textos[i] + "</v" + std::to_string(i) + ">";
  const auto doc = platform::xml::Document::parse(xml + "</g>");
  const platform::xml::Node g = doc.root();
  for (std::size_t i = 0; i < textos.size(); ++i) {
    // The reference goes from trimmed text to double and then to Currency. Moeda gets the text
    // with its blanks, so it has to handle " 7.10 " by itself.
    const auto antes = Currency::FromDouble(dfe::detail::LerDecimalTolerante(platform::util::Trim(textos[i])));
    EXPECT_EQ(detail::Moeda(g, "v" + std::to_string(i)).Raw(), antes.Raw()) << "'" << textos[i] << "'";
  }
  // A child that does not exist reads as zero, not as an error.
  EXPECT_EQ(detail::Moeda(g, "w").Raw(), 0);
}

}  // namespace
}  // namespace fiscal::nfe
