/*
 * Signs short NF-e documents with the test certificates and checks the result with verifyXml,
 * verifyDocument and verifyElement, and with the xmlsec1 tool where it is installed. Many tests
 * follow one path: signXml with nfeOptions, a change to the signed text, then a verification that
 * must fail for the expected reason. The certificates are shared and only read, so the tests can
 * run in any order.
 */
#include <platform/cert/xmlsign.h>

#include <platform/cert/crypto.h>

#include "testpki.h"

#include <openssl/bn.h>
#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>

using namespace platform::cert;
using platform::cert::testing::TestPki;
using platform::xml::Document;
namespace fs = std::filesystem;

namespace {

constexpr const char* kNfe =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe35191211222333000181550010000000011000000010" versao="4.00">)"
    R"(<ide><cUF>35</cUF><natOp>VENDA</natOp></ide><emit><CNPJ>11222333000181</CNPJ><xNome>EMPRESA TESTE LTDA</xNome></emit>)"
    R"(</infNFe></NFe>)";

// Here infNFeSupl follows the signed element, so a signature placed last in NFe differs from one
// placed right after infNFe.
constexpr const char* kNfce =
    R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe35191211222333000181650010000000011000000010" versao="4.00">)"
    R"(<ide><mod>65</mod></ide></infNFe><infNFeSupl><qrCode>x</qrCode></infNFeSupl></NFe>)";

// Opened once per process; the reference stays good for all tests.
const Certificate& company() {
  static Certificate c = Certificate::fromPkcs12File(TestPki::shared().company.p12, TestPki::shared().password);
  return c;
}

SignOptions nfeOptions(SignatureAlgorithm alg = SignatureAlgorithm::RsaSha1) {
  SignOptions o;
  o.element = "infNFe";
  o.algorithm = alg;
  return o;
}

// SignatureValue and X509Certificate change with each newly made PKI, so the text of these tags
// becomes "*" and the rest can be compared literally. An empty tag does not match and would show
// up as a difference.
std::string mask(std::string xml) {
  for (const char* tag : {"DigestValue", "SignatureValue", "X509Certificate"})
    xml = std::regex_replace(xml, std::regex(std::string("<") + tag + ">[^<]+</" + tag + ">"),
                             std::string("<") + tag + ">*</" + tag + ">");
  return xml;
}

// Runs the xmlsec1 command-line tool on a signed file; empty when it is absent.
std::optional<int> xmlsecCli(const std::string& signedXml, const std::string& node) {
  if (std::system("command -v xmlsec1 >/dev/null 2>&1") != 0) return std::nullopt;
  std::random_device rd;
  // The random number keeps parallel runs apart when they share a kept PKI folder.
  fs::path file = TestPki::shared().dir / ("assinado_" + std::to_string(rd()) + ".xml");
  // The unnamed stream closes at the end of this statement, so the tool reads a complete file.
  std::ofstream(file) << signedXml;
  // Without a DTD the tool does not know which attribute is an identifier; --id-attr names it for
  // the given namespace:element, so that "#NFe..." can be resolved.
  std::string cmd = "xmlsec1 --verify --trusted-pem " + TestPki::shared().caCert.string() +
                    " --id-attr:Id " + node + " " + file.string() + " >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  fs::remove(file);
  // std::system returns a wait status, not the exit code: a status of 256 stands for exit code 1.
  return WEXITSTATUS(rc);
}

TEST(XmlSign, NfeLayoutSignatureAfterSignedElement) {
  std::string out = signXml(kNfe, company(), nfeOptions());
  // The comparison is literal, so element order, namespace declarations and the absence of blanks
  // between tags are all part of what is checked.
  EXPECT_EQ(mask(out),
            R"(<?xml version="1.0" encoding="UTF-8"?>)"
            R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe35191211222333000181550010000000011000000010" versao="4.00">)"
            R"(<ide><cUF>35</cUF><natOp>VENDA</natOp></ide><emit><CNPJ>11222333000181</CNPJ><xNome>EMPRESA TESTE LTDA</xNome></emit>)"
            R"(</infNFe><Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>)"
            R"(<CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>)"
            R"(<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/>)"
            R"(<Reference URI="#NFe35191211222333000181550010000000011000000010"><Transforms>)"
            R"(<Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>)"
            R"(<Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms>)"
            R"(<DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/><DigestValue>*</DigestValue>)"
            R"(</Reference></SignedInfo><SignatureValue>*</SignatureValue><KeyInfo><X509Data>)"
            R"(<X509Certificate>*</X509Certificate></X509Data></KeyInfo></Signature></NFe>)");
  Document doc = Document::parse(out);
  // The mask hid the certificate, so its content is compared here.
  EXPECT_EQ(doc.root().findFirst("X509Certificate").text(), company().derBase64());
  EXPECT_TRUE(verifyXml(out).valid);
}

TEST(XmlSign, CommandLineToolAcceptsOurSignature) {
  for (auto alg : {SignatureAlgorithm::RsaSha1, SignatureAlgorithm::RsaSha256}) {
    std::string out = signXml(kNfe, company(), nfeOptions(alg));
    auto rc = xmlsecCli(out, "http://www.portalfiscal.inf.br/nfe:infNFe");
    if (!rc) GTEST_SKIP() << "xmlsec1 command-line tool not installed";
    EXPECT_EQ(*rc, 0) << out;
  }
}

TEST(XmlSign, Sha256UsesItsIdentifiers) {
  std::string out = signXml(kNfe, company(), nfeOptions(SignatureAlgorithm::RsaSha256));
  EXPECT_NE(out.find("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"), std::string::npos);
  EXPECT_NE(out.find("http://www.w3.org/2001/04/xmlenc#sha256"), std::string::npos);
  EXPECT_TRUE(verifyXml(out).valid);
}

TEST(XmlSign, ChangeAfterSigningFailsNamingTheReference) {
  std::string out = signXml(kNfe, company(), nfeOptions());
  // One added character changes the digest of infNFe but leaves SignedInfo alone. The failure must
  // therefore be put down to the Reference and not to the signature value.
  std::string changed = std::regex_replace(out, std::regex("<natOp>VENDA</natOp>"), "<natOp>VENDA.</natOp>");
  // Had the pattern matched nothing, the document would still be valid and the checks below would
  // mislead.
  ASSERT_NE(changed, out);
  VerifyResult r = verifyXml(changed, VerifyOptions{"infNFe"});
  EXPECT_FALSE(r.valid);
  EXPECT_EQ(r.failedReference, "#NFe35191211222333000181550010000000011000000010");
  EXPECT_NE(r.message.find("DigestValue"), std::string::npos) << r.message;
  auto rc = xmlsecCli(changed, "http://www.portalfiscal.inf.br/nfe:infNFe");
  if (rc) {
    EXPECT_NE(*rc, 0);
  }
}

TEST(XmlSign, ForgedSignatureValueFails) {
  Document doc = Document::parse(signXml(kNfe, company(), nfeOptions()));
  platform::xml::Node value = doc.root().findFirst("SignatureValue");
  std::string text = value.text();
  // Swaps one Base64 letter for another, so the value still decodes and it is the signature check
  // that fails. The digests still fit, hence "SignatureValue" below.
  text[5] = text[5] == 'A' ? 'B' : 'A';
  value.setText(text);
  VerifyResult r = verifyDocument(doc);
  EXPECT_FALSE(r.valid);
  EXPECT_EQ(r.failedReference, "SignatureValue");
}

// The key read from a certificate is kept for the next document carrying the same
// certificate: the next one still names its own signer, and a signature made with
// another key under a certificate seen before is no valid one.
TEST(XmlSign, KeyKeptFromACertificateJudgesEachDocumentAgain) {
  // Another key (the test authority's company certificates share one).
  const Certificate other = Certificate::fromPkcs12File(TestPki::shared().untrusted.p12, TestPki::shared().password);
  const std::string ours = signXml(kNfe, company(), nfeOptions());
  const std::string theirs = signXml(kNfe, other, nfeOptions());
  // The second round meets both certificates after they have been seen, and must give the same
  // verdicts and signers as the first.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    VerifyResult a = verifyXml(ours, {}), b = verifyXml(theirs, {});
    ASSERT_TRUE(a.valid) << a.message;
    ASSERT_TRUE(b.valid) << b.message;
    EXPECT_EQ(a.signerCertificate, company().der());
    EXPECT_EQ(b.signerCertificate, other.der());
  }
  // Their signature under our certificate (the one read and kept above).
  auto certificado = [](const std::string& xml) {
    // Cuts from the opening tag up to, but not including, the closing one. The replacement below
    // relies on both pieces being cut alike.
    const std::size_t i = xml.find("<X509Certificate>"), f = xml.find("</X509Certificate>");
    return xml.substr(i, f - i);
  };
  std::string forjado = theirs;
  // The document and its digest stay right; only the key that should match the signature value is
  // now another one.
  forjado.replace(forjado.find("<X509Certificate>"), certificado(theirs).size(), certificado(ours));
  VerifyResult r = verifyXml(forjado, {});
  EXPECT_FALSE(r.valid);
  EXPECT_EQ(r.failedReference, "SignatureValue");
}

TEST(XmlSign, SignatureInsideNamedParentAfterOtherChildren) {
  // With a parent named, the signature becomes its last child: infNFe, infNFeSupl, Signature.
  SignOptions o = nfeOptions();
  o.signatureParent = "NFe";
  o.signatureId = "Ass1";
  Document doc = Document::parse(signXml(kNfce, company(), o));
  auto children = doc.root().children();
  // An ASSERT, since the lines below index up to 2.
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[1].localName(), "infNFeSupl");
  EXPECT_EQ(children[2].localName(), "Signature");
  EXPECT_EQ(children[2].attributeOr("Id"), "Ass1");
  EXPECT_TRUE(verifyDocument(doc, VerifyOptions{"infNFe"}).valid);
}

TEST(XmlSign, RepeatedIdIsRefused) {
  std::string out = signXml(kNfe, company(), nfeOptions());
  // A decoy with the signed element's Id placed before it.
  std::string decoy = R"(<infNFe Id="NFe35191211222333000181550010000000011000000010"><x/></infNFe>)";
  std::string wrapped = out;
  // Two elements now answer to the same "#NFe..." reference. The verifier has to refuse, because a
  // reader might take the one that was not signed.
  wrapped.insert(wrapped.find("<infNFe"), decoy);
  VerifyResult r = verifyXml(wrapped);
  EXPECT_FALSE(r.valid);
  EXPECT_NE(r.message.find("Identificador repetido"), std::string::npos) << r.message;
}

TEST(XmlSign, VerifyElementChecksExactlyTheElementGiven) {
  const std::string out = signXml(kNfe, company(), nfeOptions());
  {
    Document doc = Document::parse(out);
    VerifyResult r = verifyElement(doc, doc.root().child("infNFe"));
    ASSERT_TRUE(r.valid) << r.message;
    EXPECT_EQ(r.signerCertificate, company().der());
  }
  // The signed element moved into a wrapper, a forged one (its own Id) in
  // its place: the search finds the signed one, the element read fails.
  std::string forged = out;
  // After both insertions NFe holds <w> with the signed infNFe, then the forged infNFe, then the
  // Signature. The wrapper declares no namespace, so the signed element's canonical form, and with
  // it the digest, stays the same.
  forged.insert(forged.find("<Signature"),
                R"(</w><infNFe Id="NFe35191211222333000181550010000000029000000020" versao="4.00"><ide/></infNFe>)");
  forged.insert(forged.find("<infNFe"), "<w>");
  Document doc = Document::parse(forged);
  EXPECT_TRUE(verifyDocument(doc, {"infNFe"}).valid);
  // A program reading NFe/infNFe would get the forged data while verifyDocument says valid;
  // checking the very element that is read closes that gap.
  VerifyResult r = verifyElement(doc, doc.root().child("infNFe"));
  EXPECT_FALSE(r.valid);
  EXPECT_EQ(r.message, "Assinatura não encontrada para infNFe");
  EXPECT_TRUE(verifyElement(doc, doc.root().child("w").child("infNFe")).valid);

  // A Signature with a second Reference is refused for the element.
  std::string dois = out;
  const auto ref = dois.find("<Reference");
  // Moves past the closing tag, so that the copy is a complete Reference placed right after the
  // first.
  const auto fim = dois.find("</Reference>") + std::string("</Reference>").size();
  dois.insert(fim, dois.substr(ref, fim - ref));
  Document d2 = Document::parse(dois);
  EXPECT_FALSE(verifyElement(d2, d2.root().child("infNFe")).valid);
}

TEST(XmlSign, SignerChainIsJudgedAgainstTheGivenRoots) {
  const auto& pki = TestPki::shared();
  const std::string ca = pki.caCert.string();
  std::string why;
  // The last argument receives the reason when the answer is false; on failure it is printed with
  // the test.
  EXPECT_TRUE(company().chainsToTrustedRoot(ca, "", &why)) << why;
  // The certificate read back from a signature has no chain of its own.
  Document doc = Document::parse(signXml(kNfe, company(), nfeOptions()));
  // verifyElement hands back the signer as DER, from which a certificate without a private key is
  // built.
  const Certificate signer = Certificate::fromDer(verifyElement(doc, doc.root().child("infNFe")).signerCertificate);
  EXPECT_EQ(signer.cnpj(), "11222333000181");
  EXPECT_TRUE(signer.chainsToTrustedRoot(ca, "", &why)) << why;
  const Certificate intruso = Certificate::fromPkcs12File(pki.untrusted.p12, pki.password);
  // The CNPJ in this certificate equals the company's, so only the chain tells the two apart.
  EXPECT_FALSE(intruso.chainsToTrustedRoot(ca, "", &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(signer.chainsToTrustedRoot("", "", &why));  // the system's roots do not know the test CA
  EXPECT_THROW(Certificate::fromDer("nada"), CertError);
}

TEST(XmlSign, SigningAgainReplacesTheEarlierSignature) {
  SignOptions o = nfeOptions();
  o.signatureParent = "NFe";
  std::string once = signXml(kNfe, company(), o);
  // The edit breaks the first signature. Were it kept beside the new one, the count below would be
  // 2.
  std::string changed = std::regex_replace(once, std::regex("<natOp>VENDA</natOp>"), "<natOp>DEVOLUCAO</natOp>");
  Document doc = Document::parse(signXml(changed, company(), o));
  EXPECT_EQ(doc.root().findAll("Signature").size(), 1u);
  EXPECT_TRUE(verifyDocument(doc, VerifyOptions{"infNFe"}).valid);
}

// Verifying outside input reads nothing but the document: a Reference to a
// file or to the network is refused before anything is fetched.
TEST(XmlSign, ReferencesOutsideTheDocumentAreNotFetched) {
  fs::path secret = TestPki::shared().dir / "segredo.txt";
  std::ofstream(secret) << "segredo";
  std::string out = signXml(kNfe, company(), nfeOptions());
  for (std::string uri : {"file://" + secret.string(), std::string("http://127.0.0.1:9/x")}) {
    // A Reference complete with digest method and value, so that its URI is what sets it apart.
    std::string extra = R"(<Reference URI=")" + uri +
                        R"("><DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/>)"
                        R"(<DigestValue>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</DigestValue></Reference>)";
    std::string tampered = out;
    // Placed at the end of SignedInfo, behind the genuine Reference, which still matches its
    // element.
    tampered.insert(tampered.find("</SignedInfo>"), extra);
    VerifyResult r = verifyXml(tampered, VerifyOptions{"infNFe"});
    EXPECT_FALSE(r.valid);
    // A target that had been fetched would fail on its digest and be named here; any other value
    // shows that the refusal did not come from comparing it.
    EXPECT_NE(r.failedReference, uri) << "fetched " << uri << ": " << r.message;
  }
}

// The same signature with the signer's bare public key instead of the
// certificate: it checks mathematically, yet nothing says whose key it is.
TEST(XmlSign, KeyWithoutCertificateIsNotAValidSignature) {
  // A null pointer makes OpenSSL allocate the number, which is freed below.
  BIGNUM* n = nullptr;
  ASSERT_EQ(EVP_PKEY_get_bn_param(company().privateKey(), "n", &n), 1);
  // The modulus is written big-endian at its exact size, 256 bytes for a 2048-bit key, as
  // RSAKeyValue wants it without leading zeros.
  std::string modulus(static_cast<size_t>(BN_num_bytes(n)), '\0');
  BN_bn2bin(n, reinterpret_cast<unsigned char*>(modulus.data()));
  BN_free(n);
  std::string out = signXml(kNfe, company(), nfeOptions());
  // KeyInfo lies outside both SignedInfo and infNFe, so exchanging it breaks neither digest nor
  // signature. AQAB is the exponent 65537 that EVP_RSA_gen uses.
  std::string bare = std::regex_replace(
      out, std::regex("<KeyInfo>.*</KeyInfo>"),
      "<KeyInfo><KeyValue><RSAKeyValue><Modulus>" + base64Encode(modulus) +
          "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue></KeyValue></KeyInfo>");
  // The dot does not match line breaks; a KeyInfo spread over lines would stay unchanged and be
  // caught here.
  ASSERT_NE(bare, out);
  EXPECT_FALSE(verifyXml(bare, VerifyOptions{"infNFe"}).valid);
  if (auto rc = xmlsecCli(bare, "http://www.portalfiscal.inf.br/nfe:infNFe")) {
    EXPECT_EQ(*rc, 0);  // the fixture itself is a sound key-value signature
  }
}

TEST(XmlSign, UnsignedOrMissingPiecesAreReported) {
  EXPECT_FALSE(verifyXml(kNfe).valid);
  // Text that is not well-formed gives an invalid result too, not an exception.
  EXPECT_FALSE(verifyXml("<a>").valid);
  // Each case names one thing the document lacks: the element, its identifier attribute, the
  // parent. The options start afresh each time so that only one is wrong.
  SignOptions o = nfeOptions();
  o.element = "infEvento";
  EXPECT_THROW(signXml(kNfe, company(), o), SignatureError);
  o = nfeOptions();
  o.idAttribute = "Codigo";
  EXPECT_THROW(signXml(kNfe, company(), o), SignatureError);
  o = nfeOptions();
  o.signatureParent = "enviNFe";
  EXPECT_THROW(signXml(kNfe, company(), o), SignatureError);
}

}  // namespace
