/*
 * Checks the text form of the signature record, from an empty record to one with ids and values,
 * and that copies stay independent.
 */
#include <fiscal/dfe/signature.h>

#include <gtest/gtest.h>

namespace fiscal::dfe {
namespace {

// Empty fields still write their elements and the URI attribute, as open and close pairs. The
// comparison is by exact text, so element order counts too.
TEST(Signature, EmptyRecordGivesTheWholeSkeleton) {
  TSignature s;
  EXPECT_EQ(s.GerarXML(),
            "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
            "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
            "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
            "<Reference URI=\"\"><Transforms>"
            "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
            "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
            "</Transforms><DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
            "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
            "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>");
}

TEST(Signature, IdsGoInsideTheOpeningTagsAndClearEmptiesAll) {
  TSignature s;
  s.URI = "#NFe123";
  // The id fields hold a whole attribute, leading blank and quotes included, since they are put
  // into the opening tag as they are.
  s.IdSignature = " Id=\"S1\"";
  s.IdSignatureValue = " Id=\"V1\"";
  s.SignatureValue = "abc=";
  std::string xml = s.GerarXML();
  EXPECT_NE(xml.find("xmldsig#\" Id=\"S1\">"), std::string::npos);
  EXPECT_NE(xml.find("<SignatureValue Id=\"V1\">abc=</SignatureValue>"), std::string::npos);
  EXPECT_NE(xml.find("<Reference URI=\"#NFe123\">"), std::string::npos);
  TSignature copy;
  copy.Assign(s);
  // Cleared after the copy is made: the copy keeping its URI proves that Assign took the values
  // over.
  s.Clear();
  EXPECT_EQ(s.URI, "");
  EXPECT_EQ(s.IdSignatureValue, "");
  EXPECT_EQ(copy.URI, "#NFe123");
}

}  // namespace
}  // namespace fiscal::dfe
