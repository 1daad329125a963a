// Reading event answers and stored events, and the round trip of a written
// and signed event through a procEventoNFe back into a batch.
#include <fiscal/nfe/events/eventonfe.h>
#include <fiscal/nfe/events/retenvevento.h>

#include <platform/cert/tests/testpki.h>
#include <platform/cert/xmlsign.h>

#include "eventofixture.h"

#include <gtest/gtest.h>

namespace fiscal::nfe {
namespace {

using namespace eventotest;

// The two records differ on purpose. The first has an Id, a CPFDest and a known event code; the
// second has no Id, the code 999999 and three chNFePend. What one record lacks must therefore not
// be filled in from the other.
const char* const kRetEnvEvento =
    "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>7</idLote>"
    "<tpAmb>2</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>128</cStat>"
    "<xMotivo>Lote de Evento Processado</xMotivo>"
    "<retEvento versao=\"1.00\"><infEvento Id=\"ID135240000000011\"><tpAmb>2</tpAmb><verAplic>SP_1</verAplic>"
    "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
    "<chNFe>35240511222333000181550010000001231123456785</chNFe><tpEvento>110110</tpEvento>"
    "<xEvento>Carta de Correção</xEvento><nSeqEvento>1</nSeqEvento><CPFDest>12345678909</CPFDest>"
    "<dhRegEvento>2024-05-10T14:31:02-03:00</dhRegEvento><nProt>135240000000011</nProt></infEvento></retEvento>"
    "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><cStat>573</cStat><xMotivo>Duplicidade</xMotivo>"
    "<tpEvento>999999</tpEvento><nProt>135240000000012</nProt>"
    "<chNFePend>35240511222333000181550010000001231123456785</chNFePend>"
    "<chNFePend>35240511222333000181550010000001241123456780</chNFePend>"
    "<chNFePend>35240511222333000181550010000001251123456786</chNFePend></infEvento></retEvento>"
    "</retEnvEvento>";

TEST(RetEventoNFe, BatchAnswerWithTwoRecords) {
  TRetEventoNFe r;
  // With no text set, LerXml reports false and does not throw.
  EXPECT_FALSE(r.LerXml());
  r.XmlRetorno = kRetEnvEvento;
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.idLote, 7);
  EXPECT_EQ(r.tpAmb, taHomologacao);
  EXPECT_EQ(r.cStat, 128);
  ASSERT_EQ(r.retEvento.Count(), 2);
  const TRetInfEvento& a = r.retEvento[0].RetInfEvento;
  EXPECT_EQ(a.nProt, "135240000000011");
  // The record carries CPFDest, not a CNPJ element; the 11-digit CPF lands in the same member.
  EXPECT_EQ(a.CNPJDest, "12345678909");
  EXPECT_EQ(a.tpEvento, teCCe);
  EXPECT_EQ(a.xEvento, "Carta de Correção");
  // rfind with position 0 can match only at index 0, so it works as a "starts with" check. With
  // the next check it shows that XML holds the element's text from its opening to its closing tag.
  EXPECT_EQ(a.XML.rfind("<infEvento", 0), 0u);
  EXPECT_NE(a.XML.find("<nProt>135240000000011</nProt></infEvento>"), std::string::npos);
  const TRetInfEvento& b = r.retEvento[1].RetInfEvento;
  EXPECT_EQ(b.nProt, "135240000000012");
  // A code outside the table becomes teNaoMapeado and does not stop the read: the protocol and the
  // pending keys of the same record still arrive.
  EXPECT_EQ(b.tpEvento, teNaoMapeado);
  ASSERT_EQ(b.chNFePend.Count(), 3);
  EXPECT_EQ(b.chNFePend[2].ChavePend, "35240511222333000181550010000001251123456786");

  // A second answer adds records; a missing tpAmb keeps the earlier one.
  r.XmlRetorno = "<retEnvEvento versao=\"1.00\"><cStat>215</cStat></retEnvEvento>";
  // The same object reads again without being cleared. cStat goes from 128 to 215, while the list
  // stays at 2 because this answer has no retEvento. Use a new object where old records must not
  // remain.
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.tpAmb, taHomologacao);
  EXPECT_EQ(r.cStat, 215);
  EXPECT_EQ(r.retEvento.Count(), 2);
}

// Each case has its own reader, since LerXml keeps earlier values and one case could hide the
// result of the next.
TEST(RetEventoNFe, RootsAndFailures) {
  TRetEventoNFe outro;
  outro.XmlRetorno = "<qualquer><cStat>1</cStat></qualquer>";
  // An unknown root is not a failure: the result is true, yet the cStat of 1 in the text is not
  // taken. True alone does not tell a caller that an answer was recognised.
  EXPECT_TRUE(outro.LerXml());
  EXPECT_EQ(outro.cStat, 0);

  TRetEventoNFe quebrado;
  quebrado.XmlRetorno = "<retEnvEvento><cStat>128";
  EXPECT_FALSE(quebrado.LerXml());

  TRetEventoNFe semEvento;
  semEvento.XmlRetorno = "<procEventoNFe versao=\"1.00\"><retEvento/></procEventoNFe>";
  // The root's versao is already stored when the read fails for want of an evento, so false does
  // not mean an untouched object.
  EXPECT_FALSE(semEvento.LerXml());
  EXPECT_EQ(semEvento.versao, "1.00");

  TRetEventoNFe aceite;
  aceite.XmlRetorno =
      "<evento><infEvento Id=\"x\"><tpEvento>211128</tpEvento><detEvento><indAceitacao>7</indAceitacao>"
      "</detEvento></infEvento></evento>";
  // This event, with an indAceitacao of 7, gives false, but its tpEvento stays set from the same
  // read.
  EXPECT_FALSE(aceite.LerXml());
  EXPECT_EQ(aceite.InfEvento.tpEvento, teAceiteDebitoApuracaoNotaCredito);
}

TEST(RetEventoNFe, DetailListsAndTotals) {
  TRetEventoNFe r;
  r.XmlRetorno =
      "<evento><infEvento Id=\"ID111500\"><cOrgao>35</cOrgao><tpEvento>111500</tpEvento><detEvento>"
      "<nProt>135240000000011</nProt><itemPedido numItem=\"3\"><qtdeItem>2.50</qtdeItem></itemPedido>"
      "<itemPedido numItem=\"9\"><qtdeItem>1</qtdeItem></itemPedido></detEvento></infEvento></evento>";
  ASSERT_TRUE(r.LerXml());
  ASSERT_EQ(r.InfEvento.detEvento.itemPedido.Count(), 2);
  // numItem comes from the attribute, here 3 and 9, and not from the place in the list.
  EXPECT_EQ(r.InfEvento.detEvento.itemPedido[0].numItem, 3);
  EXPECT_EQ(r.InfEvento.detEvento.itemPedido[1].numItem, 9);
  EXPECT_EQ(r.InfEvento.detEvento.itemPedido[0].qtdeItem, Currency::FromString("2.5"));

  TRetEventoNFe cred;
  cred.XmlRetorno =
      "<evento><infEvento><tpEvento>211110</tpEvento><detEvento>"
      "<gCredPres nItem=\"4\"><vBC>1.00</vBC></gCredPres>"
      "<gCredPres nItem=\"7\"><vBC>2.00</vBC><gCBS><cCredPres>05</cCredPres><pCredPres>1.5</pCredPres>"
      "<vCredPres>0.03</vCredPres></gCBS></gCredPres></detEvento></infEvento></evento>";
  ASSERT_TRUE(cred.LerXml());
  const auto& itens = cred.InfEvento.detEvento.gCredPres;
  ASSERT_EQ(itens.Count(), 2);
  // Unlike numItem above, the expected nItem is 2, the group's place counted from one, although
  // its attribute says 7.
  EXPECT_EQ(itens[1].nItem, 2);
  EXPECT_EQ(itens[1].gCBS.cCredPres, cp05);
  // The group has no gIBS, so its code stays at the "none" value while gCBS beside it is filled.
  EXPECT_EQ(itens[1].gIBS.cCredPres, cpNenhum);
  EXPECT_DOUBLE_EQ(itens[1].vBC, 2.0);

  // The NFC-e EPEC carries vNF and vICMS directly in detEvento.
  TRetEventoNFe epec;
  epec.XmlRetorno =
      "<evento><infEvento><tpEvento>110140</tpEvento><detEvento><IE>110042490114</IE>"
      "<vNF>150.00</vNF><vICMS>18.00</vICMS></detEvento></infEvento></evento>";
  ASSERT_TRUE(epec.LerXml());
  EXPECT_EQ(epec.InfEvento.detEvento.vNF, Currency::FromString("150"));
  EXPECT_EQ(epec.InfEvento.detEvento.vICMS, Currency::FromString("18"));
}

// A CC-e written, signed and stored with its answer reads back whole,
// signature included (it lies inside evento).
TEST_F(EventoFixture, StoredEventReadsBackIntoTheBatch) {
  TEventoNFe w;
  Cce(w, 2);
  // XmlEnvio must be generated before signing, because it is the text that gets signed.
  w.GerarXml();
  const auto& pki = platform::cert::testing::TestPki::shared();
  auto cert = platform::cert::Certificate::fromPkcs12File(pki.company.p12.string(), pki.password);
  platform::cert::SignOptions o;
  // infEvento is what is signed, and the signature goes under evento, so cutting out the evento
  // element below takes the signature along.
  o.element = "infEvento";
  o.signatureParent = "evento";
  std::string assinado = platform::cert::signXml(w.XmlEnvio, cert, o);
  // "<evento" does not match an "<envEvento" tag, so the cut starts at the event itself. The 9
  // added below is the length of "</evento>", which keeps the closing tag in the piece.
  std::size_t a = assinado.find("<evento"), b = assinado.rfind("</evento>");
  const std::string proc =
      "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">" +
      assinado.substr(a, b + 9 - a) +
      "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><cStat>135</cStat>"
      "<nProt>135240000000011</nProt></infEvento></retEvento></procEventoNFe>";

  TEventoNFe lido;
  ASSERT_TRUE(lido.LerXMLFromString(proc));
  ASSERT_EQ(lido.Evento.Count(), 1);
  const TInfEventoCollectionItem& e = lido.Evento[0];
  // The item keeps the whole text handed over, not just its evento part.
  EXPECT_EQ(e.XML, proc);
  EXPECT_EQ(e.InfEvento.id, w.Evento[0].InfEvento.id);
  EXPECT_EQ(e.InfEvento.tpEvento, teCCe);
  EXPECT_EQ(e.InfEvento.nSeqEvento, 2);
  EXPECT_EQ(e.InfEvento.dhEvento, w.Evento[0].InfEvento.dhEvento);
  EXPECT_EQ(e.InfEvento.versaoEvento, "1.00");
  EXPECT_EQ(e.InfEvento.detEvento.xCorrecao, "Endereco do destinatario corrigido");
  EXPECT_EQ(e.InfEvento.detEvento.xCondUso(), kCondUsoCCe);
  EXPECT_EQ(e.RetInfEvento.cStat, 135);
  EXPECT_EQ(e.RetInfEvento.nProt, "135240000000011");
  // The reference is "#" plus the Id of the signed element, so it must match the id read from
  // infEvento.
  EXPECT_EQ(e.signature.URI, "#" + e.InfEvento.id);
  EXPECT_FALSE(e.signature.SignatureValue.empty());
  EXPECT_FALSE(e.signature.X509Certificate.empty());

  // A text that is not well formed still adds one (empty) item.
  EXPECT_FALSE(lido.LerXMLFromString("<procEventoNFe><evento>"));
  // The count goes from 1 to 2 despite the false result, so Count() does not tell how many texts
  // were read well.
  EXPECT_EQ(lido.Evento.Count(), 2);
  EXPECT_EQ(lido.Evento[1].InfEvento.id, "");
}

TEST(RetEventoNFe, WrappedFormTakesTheInnerVersion) {
  TRetEventoNFe r;
  r.XmlRetorno =
      "<NFeDFe versao=\"9.99\"><procEventoNFe><procEventoNFe versao=\"1.00\"><evento><infEvento>"
      "<chNFe>35240511222333000181550010000001231123456785</chNFe><tpEvento>110111</tpEvento>"
      "<detEvento><nProt>135240000000001</nProt><xJust>Emissao em duplicidade</xJust></detEvento>"
      "</infEvento></evento></procEventoNFe></procEventoNFe><cStat>100</cStat></NFeDFe>";
  ASSERT_TRUE(r.LerXml());
  // The outermost root says 9.99 and the middle element has no versao; the innermost procEventoNFe
  // decides. cStat, in contrast, is found at the outer level.
  EXPECT_EQ(r.versao, "1.00");
  EXPECT_EQ(r.cStat, 100);
  EXPECT_EQ(r.InfEvento.tpEvento, teCancelamento);
  // The text has no cOrgao; the 35 expected equals the first two digits of chNFe.
  EXPECT_EQ(r.InfEvento.cOrgao(), 35);
  EXPECT_EQ(r.InfEvento.detEvento.xJust, "Emissao em duplicidade");
}

}  // namespace
}  // namespace fiscal::nfe
