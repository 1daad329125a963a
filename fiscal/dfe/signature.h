#pragma once
// Values of one enveloped XML signature (XML-DSig, RSA-SHA1, C14N 1.0).

#include <string>

namespace fiscal::dfe {

struct TSignature {
  std::string URI;              // "#" + Id of the signed element
  std::string DigestValue;      // Base64
  std::string SignatureValue;   // Base64
  std::string X509Certificate;  // Base64
  std::string IdSignature;      // attribute text put inside <Signature ...>, with its leading blank
  std::string IdSignatureValue; // the same for <SignatureValue ...>

  void Clear() { *this = TSignature(); }
  void Assign(const TSignature& source) { *this = source; }

  // The whole Signature element as one line of text; values go in unescaped.
  std::string GerarXML() const;
};

namespace xmldsig {
inline constexpr const char* kNamespace = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr const char* kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
inline constexpr const char* kRsaSha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
inline constexpr const char* kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
inline constexpr const char* kSha1 = "http://www.w3.org/2000/09/xmldsig#sha1";
}  // namespace xmldsig

}  // namespace fiscal::dfe
