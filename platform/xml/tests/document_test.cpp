/*
 * Pins down how the XML wrapper behaves: navigation by local name, null handles, building trees
 * with namespaces, escaping, canonical form, and moving or copying nodes. Most tests parse or
 * build a small tree, act on it through Node handles and compare the exact serialised text, so a
 * change in spacing, attribute order or namespace output shows up here. Documents own the nodes
 * and Node is only a handle, which the last test stretches by letting source documents die first.
 */
#include <platform/xml/document.h>

#include <gtest/gtest.h>

#include <string>

using platform::xml::C14nMode;
using platform::xml::Document;
using platform::xml::kAnyNamespace;
using platform::xml::Node;
using platform::xml::WriteOptions;
using platform::xml::XmlError;

namespace {

constexpr const char* kNfeNs = "http://www.portalfiscal.inf.br/nfe";

constexpr const char* kSoap =
    R"(<soap12:Envelope xmlns:soap12="http://www.w3.org/2003/05/soap-envelope">)"
    R"(<soap12:Body><nfeResultMsg xmlns="http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4">)"
    R"(<retConsStatServ xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00">)"
    R"(<tpAmb>2</tpAmb><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo>)"
    R"(</retConsStatServ></nfeResultMsg></soap12:Body></soap12:Envelope>)";

TEST(Document, NavigatesByLocalNameInAnyOrOneNamespace) {
  Document doc = Document::parse(kSoap);
  Node root = doc.root();
  EXPECT_EQ(root.name(), "soap12:Envelope");
  EXPECT_EQ(root.localName(), "Envelope");
  EXPECT_EQ(root.prefix(), "soap12");

  // The element lies three levels below the root, so findFirst has to search descendants and not
  // just children.
  Node ret = root.findFirst("retConsStatServ");
  ASSERT_TRUE(ret);
  EXPECT_EQ(ret.namespaceUri(), kNfeNs);
  EXPECT_EQ(ret.attributeOr("versao"), "4.00");
  EXPECT_EQ(ret.child("cStat").text(), "107");
  EXPECT_EQ(ret.child("cStat", kNfeNs).text(), "107");
  // The local name matches but the namespace does not, which gives a null handle that converts to
  // false, and not an exception.
  EXPECT_FALSE(ret.child("cStat", "http://other"));
  EXPECT_FALSE(root.findFirst("retConsStatServ", "http://other"));
  EXPECT_EQ(ret.children().size(), 3u);
  EXPECT_EQ(ret.parent().localName(), "nfeResultMsg");
}

TEST(Document, NullHandlesReadEmptyAndWritesThrow) {
  Document doc = Document::parse("<a/>");
  // The first child call already finds nothing, and the second is made on that null handle. Chains
  // like this need no check between steps: reading gives empty values, and only writing throws.
  Node missing = doc.root().child("x").child("y");
  EXPECT_TRUE(missing.isNull());
  EXPECT_EQ(missing.text(), "");
  EXPECT_FALSE(missing.attribute("Id"));
  EXPECT_THROW(missing.setText("1"), XmlError);
  EXPECT_FALSE(doc.root().appendChild(Node()));  // appending nothing is a no-op
  EXPECT_EQ(doc.root().toString(), "<a/>");
}

TEST(Document, FindAllAndById) {
  Document doc = Document::parse(
      R"(<r><det nItem="1"><prod/></det><x><det nItem="2"/></x><inf Id="NFe123"/></r>)");
  auto dets = doc.root().findAll("det");
  // The second det sits inside x, so findAll counts 2 while childrenNamed, which looks at direct
  // children only, counts 1 below.
  ASSERT_EQ(dets.size(), 2u);
  EXPECT_EQ(dets[1].attributeOr("nItem"), "2");
  EXPECT_EQ(doc.root().childrenNamed("det").size(), 1u);
  EXPECT_EQ(doc.root().findById("NFe123").localName(), "inf");
  EXPECT_FALSE(doc.root().findById("NFe999"));
}

TEST(Document, BuildsNamespacedTreeWithoutRepeatedDeclarations) {
  Document doc;
  Node nfe = doc.createElement("NFe", kNfeNs);
  doc.setRoot(nfe);
  Node inf = doc.createElement("infNFe");  // unqualified: joins the default namespace
  inf.setAttribute("Id", "NFe35");
  inf.setAttribute("versao", "4.00");
  nfe.appendChild(inf);
  Node ide = doc.createElement("ide", kNfeNs);  // same namespace declared again: dropped
  inf.appendChild(ide);
  // The text is passed raw: the ampersand and angle brackets are escaped when the tree is written,
  // and the new element takes the namespace of ide without being told.
  ide.addTextChild("natOp", "Venda & <cia>");
  Node sig = doc.createElement("Signature", platform::xml::kXmlDsigNamespace);
  nfe.appendChild(sig);

  EXPECT_EQ(ide.namespaceUri(), kNfeNs);
  EXPECT_EQ(ide.child("natOp").namespaceUri(), kNfeNs);
  // The exact text proves that the namespace is declared once on NFe and not again on infNFe, ide
  // or natOp. Signature has a different namespace, so it must carry its own declaration.
  EXPECT_EQ(doc.toString(WriteOptions{.declaration = false}),
            R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe35" versao="4.00">)"
            R"(<ide><natOp>Venda &amp; &lt;cia&gt;</natOp></ide></infNFe>)"
            R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"/></NFe>)");

  // What is written reads back into the same names and namespaces.
  Document again = Document::parse(doc.toString());
  EXPECT_EQ(again.root().findFirst("natOp", kNfeNs).text(), "Venda & <cia>");
  EXPECT_EQ(again.root().child("Signature").namespaceUri(), platform::xml::kXmlDsigNamespace);
}

TEST(Document, WritesDeclarationAndIndentationOnRequest) {
  Document doc = Document::parse("<a><b>1</b><c/></a>");
  EXPECT_EQ(doc.toString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b>1</b><c/></a>");
  // Indented output uses two spaces a level and ends with a line break, while the compact form
  // above has no break even after the declaration.
  EXPECT_EQ(doc.toString(WriteOptions{.declaration = false, .indent = true}),
            "<a>\n  <b>1</b>\n  <c/>\n</a>\n");
}

TEST(Document, ReadsDeclaredSingleByteEncodingIntoUtf8) {
  // Byte E3 is a single character in ISO-8859-1 and becomes the two bytes C3 A3 in UTF-8, so the
  // expected text is longer than the input text.
  std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>S\xE3o Jo\xE3o</a>";
  Document doc = Document::parse(latin1);
  EXPECT_EQ(doc.root().text(), "S\xC3\xA3o Jo\xC3\xA3o");
}

// An entity in a given value is plain text, not markup. The five characters "&amp;" read back
// unchanged, and on writing their ampersand is escaped once more to give "&amp;amp;".
TEST(Document, AttributeAndTextValuesAreStoredAsGivenAndEscapedOnWrite) {
  Document doc;
  doc.setRoot(doc.createElement("a"));
  doc.root().setAttribute("v", "x&y\"z<&amp;");
  doc.root().setText("1 &amp; 2 < 3");
  EXPECT_EQ(doc.root().attributeOr("v"), "x&y\"z<&amp;");
  EXPECT_EQ(doc.root().toString(), "<a v=\"x&amp;y&quot;z&lt;&amp;amp;\">1 &amp;amp; 2 &lt; 3</a>");
}

TEST(Document, CdataTextBecomesCdataSection) {
  Document doc = Document::parse("<a/>");
  Node qr = doc.root().addChild("qrCode");
  // A value wrapped whole in CDATA marks is stored as a section, so the ampersand in the address
  // is written unescaped and text() returns only the inside.
  qr.setText("<![CDATA[https://x.br/?p=1&q=2]]>");
  EXPECT_EQ(qr.toString(), "<qrCode><![CDATA[https://x.br/?p=1&q=2]]></qrCode>");
  EXPECT_EQ(qr.text(), "https://x.br/?p=1&q=2");
}

TEST(Document, OuterXmlCarriesNamespacesInScope) {
  Document doc = Document::parse(kSoap);
  // The namespace is declared on an ancestor, so the element written alone must repeat it or the
  // fragment would lose its meaning.
  EXPECT_EQ(doc.root().findFirst("cStat").toString(),
            R"(<cStat xmlns="http://www.portalfiscal.inf.br/nfe">107</cStat>)");
  // Seventeen characters cover the whole first child and the next opening bracket, enough to show
  // that innerXml leaves out the namespace declaration.
  EXPECT_EQ(doc.root().findFirst("retConsStatServ").innerXml().substr(0, 17), "<tpAmb>2</tpAmb><");
}

TEST(Document, CanonicalSubtreeKeepsInheritedNamespaceAndSortsAttributes) {
  Document doc = Document::parse(
      "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n"
      "  <infNFe versao=\"4.00\" Id=\"NFe1\"><x a=\"1\"/></infNFe></NFe>");
  Node inf = doc.root().child("infNFe");
  // Canonical form puts Id before versao, expands the empty x into a start and end pair, and pulls
  // the inherited namespace onto the apex. Both modes agree here because infNFe itself uses that
  // namespace.
  EXPECT_EQ(doc.canonical(inf),
            R"(<infNFe xmlns="http://www.portalfiscal.inf.br/nfe" Id="NFe1" versao="4.00"><x a="1"></x></infNFe>)");
  EXPECT_EQ(doc.canonical(inf, C14nMode::Exclusive10),
            R"(<infNFe xmlns="http://www.portalfiscal.inf.br/nfe" Id="NFe1" versao="4.00"><x a="1"></x></infNFe>)");
}

TEST(Document, RemoveDetachAndReplaceRoot) {
  Document doc = Document::parse("<a><b/><c/><d/></a>");
  Node c = doc.root().child("c");
  // A detached node stays usable and can be inserted again, here in front of d, whereas remove is
  // for nodes that are no longer wanted.
  c.detach();
  doc.root().child("b").remove();
  doc.root().child("d").insertBefore(c);
  EXPECT_EQ(doc.root().toString(), "<a><c/><d/></a>");
  Node unused = doc.createElement("never_attached");  // freed with the document
  (void)unused;
  doc.setRoot(doc.createElement("z"));
  EXPECT_EQ(doc.toString(WriteOptions{.declaration = false}), "<z/>");
}

TEST(Document, RejectsInvalidElementNames) {
  Document doc;
  // An XML name may not begin with a digit or be empty, so creation fails at once and not later on
  // writing.
  EXPECT_THROW(doc.createElement("1abc"), XmlError);
  EXPECT_THROW(doc.createElement(""), XmlError);
}

TEST(Document, CloneIsIndependent) {
  Document doc = Document::parse("<a><b>1</b></a>");
  Document copy = doc.clone();
  copy.root().child("b").setText("2");
  EXPECT_EQ(doc.root().child("b").text(), "1");
  EXPECT_EQ(copy.root().child("b").text(), "2");
}

}  // namespace

namespace {

// Putting a parsed document into an envelope of another document: the
// envelope must not depend on the first document staying alive.
TEST(Document, ElementOfAnotherDocumentIsCopiedIn) {
  Document envelope = Document::parse(R"(<enviNFe xmlns="http://www.portalfiscal.inf.br/nfe"><idLote>1</idLote></enviNFe>)");
  // Declared outside the block so that it is still in use after nfe and other have been destroyed.
  Node placed;
  {
    Document nfe = Document::parse(R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe1"><x a="1">t</x></infNFe></NFe>)");
    placed = envelope.root().appendChild(nfe.root());
    EXPECT_TRUE(nfe.root().isNull());  // it left its place there
    Document other = Document::parse("<y/>");
    envelope.root().child("idLote").insertAfter(other.root());
  }
  // Both source documents are gone by now. The handle returned by appendChild must belong to the
  // envelope, and the NFe declaration has vanished because the envelope already declares the same
  // namespace.
  EXPECT_EQ(placed.parent(), envelope.root());
  EXPECT_EQ(envelope.toString(WriteOptions{.declaration = false}),
            R"(<enviNFe xmlns="http://www.portalfiscal.inf.br/nfe"><idLote>1</idLote><y/>)"
            R"(<NFe><infNFe Id="NFe1"><x a="1">t</x></infNFe></NFe></enviNFe>)");
}

}  // namespace
