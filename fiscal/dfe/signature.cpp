#include "signature.h"

namespace fiscal::dfe {

std::string TSignature::GerarXML() const {
  using namespace xmldsig;
  std::string s;
  s += std::string("<Signature xmlns=\"") + kNamespace + "\"" + IdSignature + ">";
  s += "<SignedInfo>";
  s += std::string("<CanonicalizationMethod Algorithm=\"") + kC14N + "\"/>";
  s += std::string("<SignatureMethod Algorithm=\"") + kRsaSha1 + "\"/>";
  s += "<Reference URI=\"" + URI + "\">";
  s += "<Transforms>";
  s += std::string("<Transform Algorithm=\"") + kEnveloped + "\"/>";
  s += std::string("<Transform Algorithm=\"") + kC14N + "\"/>";
  s += "</Transforms>";
  s += std::string("<DigestMethod Algorithm=\"") + kSha1 + "\"/>";
  s += "<DigestValue>" + DigestValue + "</DigestValue>";
  s += "</Reference></SignedInfo>";
  s += "<SignatureValue" + IdSignatureValue + ">" + SignatureValue + "</SignatureValue>";
  s += "<KeyInfo><X509Data><X509Certificate>" + X509Certificate +
       "</X509Certificate></X509Data></KeyInfo>";
  s += "</Signature>";
  return s;
}

}  // namespace fiscal::dfe
