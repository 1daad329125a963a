// Enveloped XML signature (XML-DSig) with xmlsec1 on OpenSSL: the layout
// the fiscal documents use, one Reference to the signed element's Id.
#pragma once

#include <platform/cert/certificate.h>
#include <platform/xml/document.h>

#include <string>
#include <string_view>

namespace platform::cert {

enum class SignatureAlgorithm {
  RsaSha1,    // RSA-SHA1 with SHA-1 digest (NF-e layout 4.00)
  RsaSha256,  // RSA-SHA256 with SHA-256 digest
};

struct SignOptions {
  // Local name of the element to sign ("infNFe"); the first one found.
  std::string element;
  // Its identifying attribute; the Reference URI is "#" + its value.
  std::string idAttribute = "Id";
  // Where Signature goes: empty = right after the signed element;
  // otherwise appended as last child of the nearest ancestor of that
  // local name (or, if none, the first such element in the document).
  std::string signatureParent;
  // Optional Id attribute of the Signature element itself.
  std::string signatureId;
  SignatureAlgorithm algorithm = SignatureAlgorithm::RsaSha1;
};

class SignatureError : public CertError {
 public:
  using CertError::CertError;
};

// Signs doc in place. Throws SignatureError when the element or its Id is
// missing, the parent is not found, or signing fails.
void signDocument(platform::xml::Document& doc, const Certificate& cert, const SignOptions& options);
// Parses (safely), signs and writes back with the XML declaration.
std::string signXml(std::string_view xml, const Certificate& cert, const SignOptions& options);

struct VerifyResult {
  bool valid = false;
  // URI of the first Reference whose digest did not match ("#NFe35..."),
  // or "SignatureValue" when every digest matched but the value did not.
  std::string failedReference;
  std::string message;  // why it failed, in Portuguese; empty when valid
  // DER of the certificate whose key verified the signature (when valid).
  std::string signerCertificate;
};

struct VerifyOptions {
  // Local name of the signed element whose signature is checked ("infNFe");
  // empty = the first Signature of the document.
  std::string element;
  std::string idAttribute = "Id";
};

// Checks the signature against the certificate carried in KeyInfo (the
// certificate's chain is not judged here). Never throws for a bad or
// missing signature: the result says why.
VerifyResult verifyDocument(const platform::xml::Document& doc, const VerifyOptions& options = {});
VerifyResult verifyXml(std::string_view xml, const VerifyOptions& options = {});
// Checks the signature of exactly `element` of doc: the one Signature with a
// single Reference to "#" + its Id, which no other element carries. For a
// reader that takes the element at its own place rather than by search.
VerifyResult verifyElement(const platform::xml::Document& doc, platform::xml::Node element,
                           const std::string& idAttribute = "Id");

}  // namespace platform::cert
