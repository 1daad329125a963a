#include "xmlsign.h"

#include "detail/openssl.h"

#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/openssl/crypto.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace platform::cert {

namespace xml = platform::xml;

namespace {

constexpr const char* kC14n = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr const char* kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";

struct Algorithms {
  const char* signature;
  const char* digest;
};

Algorithms algorithmsFor(SignatureAlgorithm a) {
  if (a == SignatureAlgorithm::RsaSha256)
    return {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", "http://www.w3.org/2001/04/xmlenc#sha256"};
  return {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"};
}

// xmlsec prints its errors on stderr by default; the first one of a call
// is kept instead and joins the exception text.
thread_local std::string lastXmlSecError;

void keepError(const char*, int, const char* func, const char* object, const char* subject, int,
               const char* msg) {
  if (!lastXmlSecError.empty()) return;
  lastXmlSecError = std::string(func ? func : "") + ": " + (subject ? subject : "") + " " +
                    (object ? object : "") + " " + (msg ? msg : "");
}

std::string withCause(std::string text) {
  if (!lastXmlSecError.empty()) text += " (" + lastXmlSecError + ")";
  return text;
}

void ensureXmlSec() {
  static std::once_flag once;
  static std::string failure;
  std::call_once(once, [] {
    detail::ensureProviders();
    if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1 || xmlSecCryptoAppInit(nullptr) < 0 ||
        xmlSecCryptoInit() < 0)
      failure = "Falha ao iniciar a biblioteca de assinatura XML (xmlsec)";
    xmlSecErrorsSetCallback(keepError);
    // Base64 values without line breaks, as the fiscal layouts print them.
    xmlSecBase64SetDefaultLineSize(1 << 20);
  });
  if (!failure.empty()) throw SignatureError(failure);
}

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// Lets xmlsec resolve "#value" to the element carrying it. False when
// another element already carries the same value.
bool registerId(xmlDoc* doc, xml::Node element, const std::string& attrName, std::string* duplicate = nullptr) {
  xmlAttr* attr = xmlHasProp(element.raw(), X(attrName.c_str()));
  if (!attr) return true;
  xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
  bool fresh = true;
  if (value) {
    xmlAttr* known = xmlGetID(doc, value);
    if (!known) xmlAddID(nullptr, doc, value, attr);
    else if (known != attr) {
      fresh = false;
      if (duplicate) *duplicate = reinterpret_cast<const char*>(value);
    }
  }
  xmlFree(value);
  return fresh;
}

xml::Node buildTemplate(xml::Document& doc, const std::string& uri, const SignOptions& options) {
  Algorithms alg = algorithmsFor(options.algorithm);
  xml::Node sig = doc.createElement("Signature", xml::kXmlDsigNamespace);
  if (!options.signatureId.empty()) sig.setAttribute("Id", options.signatureId);
  xml::Node info = sig.addChild("SignedInfo");
  info.addChild("CanonicalizationMethod").setAttribute("Algorithm", kC14n);
  info.addChild("SignatureMethod").setAttribute("Algorithm", alg.signature);
  xml::Node ref = info.addChild("Reference");
  ref.setAttribute("URI", uri);
  xml::Node transforms = ref.addChild("Transforms");
  transforms.addChild("Transform").setAttribute("Algorithm", kEnveloped);
  transforms.addChild("Transform").setAttribute("Algorithm", kC14n);
  ref.addChild("DigestMethod").setAttribute("Algorithm", alg.digest);
  ref.addChild("DigestValue");
  sig.addChild("SignatureValue");
  sig.addChild("KeyInfo").addChild("X509Data").addChild("X509Certificate");
  return sig;
}

// A document signed before (signed again after a change) carries the old
// Signature of the same Reference; a second one would break the layout.
void removeEarlierSignatures(xml::Document& doc, const std::string& uri) {
  auto signs = [&](xml::Node sig) {
    xml::Node ref = sig.child("SignedInfo", xml::kXmlDsigNamespace).child("Reference", xml::kXmlDsigNamespace);
    return ref.attributeOr("URI") == uri;
  };
  // One at a time: a removed Signature may hold another one.
  for (bool found = true; found;) {
    found = false;
    for (xml::Node sig : doc.root().findAll("Signature", xml::kXmlDsigNamespace))
      if (signs(sig)) {
        sig.remove();
        found = true;
        break;
      }
  }
}

void place(xml::Document& doc, xml::Node target, xml::Node sig, const std::string& parentName) {
  if (parentName.empty()) {
    target.insertAfter(sig);
    return;
  }
  xml::Node parent = target.parent();
  while (parent && parent.localName() != parentName) parent = parent.parent();
  if (!parent) parent = doc.root().findFirst(parentName);
  if (!parent) throw SignatureError("Elemento para a assinatura não encontrado: " + parentName);
  parent.appendChild(sig);
}

std::string stripBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') out += c;
  return out;
}

struct KeyDeleter {
  void operator()(xmlSecKey* k) const { xmlSecKeyDestroy(k); }
};

// An xmlsec key of `pkey` whose key certificate is `cert` (both further
// references, which xmlsec only reads: a copy decoded them again at every
// use); with `listed`, `cert` is also in the data's list, which is what gets
// written into X509Certificate.
std::unique_ptr<xmlSecKey, KeyDeleter> makeKey(EVP_PKEY* pkey, X509* cert, bool listed) {
  EVP_PKEY_up_ref(pkey);
  xmlSecKeyData* keyData = xmlSecOpenSSLEvpKeyAdopt(pkey);
  if (!keyData) {
    EVP_PKEY_free(pkey);
    throw SignatureError("Chave privada do certificado não suportada para assinatura");
  }
  std::unique_ptr<xmlSecKey, KeyDeleter> key(xmlSecKeyCreate());
  if (!key || xmlSecKeySetValue(key.get(), keyData) < 0) {
    xmlSecKeyDataDestroy(keyData);
    throw SignatureError("Falha ao preparar a chave de assinatura");
  }
  xmlSecKeyData* x509 = xmlSecKeyEnsureData(key.get(), xmlSecOpenSSLKeyDataX509Id);
  auto attach = [&](int (*adopt)(xmlSecKeyDataPtr, X509*)) {
    if (!x509 || X509_up_ref(cert) != 1) throw SignatureError("Falha ao anexar o certificado à assinatura");
    if (adopt(x509, cert) < 0) {
      X509_free(cert);
      throw SignatureError("Falha ao anexar o certificado à assinatura");
    }
  };
  attach(xmlSecOpenSSLKeyDataX509AdoptKeyCert);
  if (listed) attach(xmlSecOpenSSLKeyDataX509AdoptCert);
  return key;
}

// The key certificate says whose key it is; the same certificate in the
// data's list is what gets written into X509Certificate.
std::unique_ptr<xmlSecKey, KeyDeleter> signingKey(const Certificate& cert) {
  return makeKey(cert.privateKey(), cert.x509(), true);
}

}  // namespace

void signDocument(xml::Document& doc, const Certificate& cert, const SignOptions& options) {
  ensureXmlSec();
  if (options.element.empty()) throw SignatureError("Elemento a assinar não informado");
  xml::Node target = doc.root().findFirst(options.element);
  if (!target) throw SignatureError("Elemento a assinar não encontrado: " + options.element);
  auto id = target.attribute(options.idAttribute);
  if (!id || id->empty())
    throw SignatureError("Atributo " + options.idAttribute + " não encontrado em " + options.element);

  auto key = signingKey(cert);
  removeEarlierSignatures(doc, "#" + *id);
  xml::Node sig = buildTemplate(doc, "#" + *id, options);
  place(doc, target, sig, options.signatureParent);
  registerId(doc.raw(), target, options.idAttribute);

  lastXmlSecError.clear();
  xmlSecDSigCtx* ctx = xmlSecDSigCtxCreate(nullptr);
  ctx->signKey = key.release();
  int rc = xmlSecDSigCtxSign(ctx, sig.raw());
  xmlSecDSigCtxDestroy(ctx);
  if (rc < 0) {
    sig.remove();
    throw SignatureError(withCause("Falha ao assinar o elemento " + options.element));
  }
  // xmlsec wraps Base64 values in line breaks; the fiscal layouts carry
  // them bare. Neither value is inside SignedInfo, so the digest holds.
  for (const char* name : {"SignatureValue", "X509Certificate"}) {
    xml::Node value = sig.findFirst(name, xml::kXmlDsigNamespace);
    value.setText(stripBlanks(value.text()));
  }
}

std::string signXml(std::string_view text, const Certificate& cert, const SignOptions& options) {
  xml::Document doc = xml::Document::parse(text);
  signDocument(doc, cert, options);
  return doc.toString();
}

namespace {

VerifyResult failed(std::string message, std::string reference = {}) {
  return VerifyResult{false, std::move(reference), std::move(message), {}};
}

xml::Node signatureFor(const xml::Document& doc, const VerifyOptions& options) {
  if (options.element.empty()) return doc.root().findFirst("Signature", xml::kXmlDsigNamespace);
  xml::Node target = doc.root().findFirst(options.element);
  if (!target) return {};
  auto id = target.attribute(options.idAttribute);
  for (xml::Node sig : doc.root().findAll("Signature", xml::kXmlDsigNamespace)) {
    xml::Node ref = sig.child("SignedInfo", xml::kXmlDsigNamespace).child("Reference", xml::kXmlDsigNamespace);
    if (id && ref.attributeOr("URI") == "#" + *id) return sig;
  }
  return {};
}

// Outside documents must not make verification read files or the network
// (a Reference or RetrievalMethod URI, an XSLT or XPath transform): only
// same-document references, the transforms the fiscal layouts use and the
// certificate's key.
bool restrictToFiscalLayout(xmlSecDSigCtx* ctx) {
  constexpr xmlSecTransformUriType sameDocument = xmlSecTransformUriTypeEmpty | xmlSecTransformUriTypeSameDocument;
  ctx->enabledReferenceUris = sameDocument;
  ctx->keyInfoReadCtx.retrievalMethodCtx.enabledUris = sameDocument;
  const xmlSecTransformId c14n[] = {xmlSecTransformInclC14NId, xmlSecTransformInclC14NWithCommentsId,
                                    xmlSecTransformExclC14NId, xmlSecTransformExclC14NWithCommentsId};
  for (xmlSecTransformId id : c14n)
    if (xmlSecDSigCtxEnableReferenceTransform(ctx, id) < 0 || xmlSecDSigCtxEnableSignatureTransform(ctx, id) < 0)
      return false;
  for (xmlSecTransformId id : {xmlSecTransformEnvelopedId, xmlSecOpenSSLTransformSha1Id, xmlSecOpenSSLTransformSha256Id})
    if (xmlSecDSigCtxEnableReferenceTransform(ctx, id) < 0) return false;
  for (xmlSecTransformId id : {xmlSecOpenSSLTransformRsaSha1Id, xmlSecOpenSSLTransformRsaSha256Id})
    if (xmlSecDSigCtxEnableSignatureTransform(ctx, id) < 0) return false;
  // The key comes from the certificate in X509Data, never from a bare
  // KeyValue: a signature by no certificate is not a valid one.
  return xmlSecPtrListAdd(&ctx->keyInfoReadCtx.enabledKeyData,
                          const_cast<void*>(static_cast<const void*>(xmlSecOpenSSLKeyDataX509Id))) >= 0;
}

std::string firstFailedReference(xmlSecDSigCtx* ctx) {
  xmlSecSize count = xmlSecPtrListGetSize(&ctx->signedInfoReferences);
  for (xmlSecSize i = 0; i < count; ++i) {
    auto* ref = static_cast<xmlSecDSigReferenceCtx*>(xmlSecPtrListGetItem(&ctx->signedInfoReferences, i));
    if (ref && ref->status != xmlSecDSigStatusSucceeded)
      return ref->uri ? reinterpret_cast<const char*>(ref->uri) : "";
  }
  return {};
}

}  // namespace

namespace {

// The signer's certificate as xmlsec took it for the key it verified with.
std::string keyCertificateDer(xmlSecDSigCtx* ctx) {
  if (!ctx->signKey) return {};
  xmlSecKeyDataPtr data = xmlSecKeyGetData(ctx->signKey, xmlSecOpenSSLKeyDataX509Id);
  X509* cert = data ? xmlSecOpenSSLKeyDataX509GetKeyCert(data) : nullptr;
  if (!cert) return {};
  int size = i2d_X509(cert, nullptr);
  if (size <= 0) return {};
  std::string der(static_cast<std::size_t>(size), '\0');
  auto* out = reinterpret_cast<unsigned char*>(der.data());
  i2d_X509(cert, &out);
  return der;
}

// The keys manager of every verification. Making one loads the system's
// trust store (tens of milliseconds), which a verification never consults
// (the key comes from KeyInfo, its chain is not judged here): one manager,
// made on first use and kept for the process, serves them one at a time.
struct SharedKeysManager {
  std::mutex mutex;
  xmlSecKeysMngr* mngr = nullptr;
  xmlSecGetKeyCallback readKey = nullptr;  // the manager's own reading of KeyInfo
  // What that reading gave for a KeyInfo of one certificate, by its text and
  // the key asked for: decoding the certificate and its key each time cost
  // more than the signature check. Owns a reference to each.
  struct Read {
    EVP_PKEY* key;
    X509* cert;
  };
  std::map<std::string, Read> read;
  // Called with the mutex held; null when it cannot be made (tried again next time).
  xmlSecKeysMngr* Get();
};

SharedKeysManager& VerificationKeys() {
  static SharedKeysManager* keys = new SharedKeysManager;  // never freed: verifications may run at exit
  return *keys;
}

// The text of the only X509Certificate of a KeyInfo holding nothing else
// (one X509Data, no attributes): what the fiscal layouts carry. Empty otherwise.
std::string onlyCertificate(xmlNode* keyInfo) {
  auto dsig = [](xmlNode* n, const char* name) {
    return n->type == XML_ELEMENT_NODE && !n->properties && !n->nsDef && n->ns &&
           xmlStrEqual(n->ns->href, BAD_CAST xml::kXmlDsigNamespace.data()) && xmlStrEqual(n->name, BAD_CAST name);
  };
  auto blank = [](xmlNode* n) { return n->type == XML_TEXT_NODE && xmlIsBlankNode(n); };
  auto only = [&](xmlNode* parent, const char* name) -> xmlNode* {
    xmlNode* found = nullptr;
    for (xmlNode* c = parent->children; c; c = c->next) {
      if (blank(c)) continue;
      if (found || !dsig(c, name)) return nullptr;
      found = c;
    }
    return found;
  };
  if (!keyInfo || keyInfo->properties) return {};
  xmlNode* data = only(keyInfo, "X509Data");
  xmlNode* cert = data ? only(data, "X509Certificate") : nullptr;
  if (!cert || cert->properties || cert->nsDef || !cert->children) return {};
  std::string text;
  for (xmlNode* c = cert->children; c; c = c->next) {
    if (c->type != XML_TEXT_NODE || !c->content) return {};
    text += reinterpret_cast<const char*>(c->content);
  }
  return text;
}

xmlSecKeyPtr keyOf(const SharedKeysManager::Read& r) {
  try {
    return makeKey(r.key, r.cert, false).release();
  } catch (const SignatureError&) {
    return nullptr;  // read again by the manager
  }
}

// The manager's reading of KeyInfo, given again from what it gave before for
// the same certificate text and the same request.
xmlSecKeyPtr readKeyKept(xmlNodePtr keyInfo, xmlSecKeyInfoCtxPtr ctx) {
  SharedKeysManager& keys = VerificationKeys();
  const std::string text = onlyCertificate(keyInfo);
  // Only where the reading depends on nothing but the text: no chain judged (as of a date).
  if (text.empty() || ctx->mode != xmlSecKeyInfoModeRead || !(ctx->flags & XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS) ||
      xmlSecPtrListGetSize(&ctx->keyReq.keyUseWithList) != 0)
    return keys.readKey(keyInfo, ctx);
  char request[96];
  std::snprintf(request, sizeof request, "%p/%u/%u/%u/%u/%u", static_cast<const void*>(ctx->keyReq.keyId),
                static_cast<unsigned>(ctx->keyReq.keyType), static_cast<unsigned>(ctx->keyReq.keyUsage),
                static_cast<unsigned>(ctx->keyReq.keyBitsSize), ctx->flags, ctx->flags2);
  const std::string name = std::string(request) + "\n" + text;
  if (auto it = keys.read.find(name); it != keys.read.end()) {
    if (xmlSecKeyPtr key = keyOf(it->second)) return key;
    return keys.readKey(keyInfo, ctx);
  }
  xmlSecKeyPtr key = keys.readKey(keyInfo, ctx);
  xmlSecKeyData* value = key ? xmlSecKeyGetValue(key) : nullptr;
  xmlSecKeyData* x509 = key ? xmlSecKeyGetData(key, xmlSecOpenSSLKeyDataX509Id) : nullptr;
  EVP_PKEY* pkey = value ? xmlSecOpenSSLEvpKeyDataGetEvp(value) : nullptr;
  X509* cert = x509 ? xmlSecOpenSSLKeyDataX509GetKeyCert(x509) : nullptr;
  if (pkey && cert) {
    if (keys.read.size() >= 64) {
      for (auto& [n, r] : keys.read) {
        EVP_PKEY_free(r.key);
        X509_free(r.cert);
      }
      keys.read.clear();
    }
    EVP_PKEY_up_ref(pkey);
    X509_up_ref(cert);
    keys.read.emplace(name, SharedKeysManager::Read{pkey, cert});
  }
  return key;
}

xmlSecKeysMngr* SharedKeysManager::Get() {
  if (mngr) return mngr;
  xmlSecKeysMngr* m = xmlSecKeysMngrCreate();
  if (!m || xmlSecCryptoAppDefaultKeysMngrInit(m) < 0 || !m->getKey) {
    if (m) xmlSecKeysMngrDestroy(m);
    return nullptr;
  }
  readKey = m->getKey;
  m->getKey = readKeyKept;
  return mngr = m;
}

// Verifies `sig` of `doc` (a private copy: Id registration changes it).
VerifyResult verifySignature(xml::Document& doc, xml::Node sig, const std::string& idAttribute) {
  // Two elements with one Id would let the signed one and the one read
  // afterwards differ (signature wrapping): such a document is refused.
  std::vector<std::string> names{idAttribute};
  if (idAttribute != "Id") names.push_back("Id");
  std::string duplicate;
  for (xmlNode* n = doc.root().raw(); n;) {
    if (n->type == XML_ELEMENT_NODE)
      for (const auto& name : names)
        if (!registerId(doc.raw(), xml::Node(n), name, &duplicate))
          return failed("Identificador repetido no documento: " + duplicate, "#" + duplicate);
    if (n->children) {
      n = n->children;
      continue;
    }
    while (n && !n->next) n = n->parent;
    if (n) n = n->next;
  }

  std::lock_guard lock(VerificationKeys().mutex);
  xmlSecKeysMngr* mngr = VerificationKeys().Get();
  if (!mngr) return failed("Falha ao preparar a verificação da assinatura");
  lastXmlSecError.clear();
  xmlSecDSigCtx* ctx = xmlSecDSigCtxCreate(mngr);
  // The signer's chain is not judged here, only that the document matches
  // the signature made with the key of the certificate it carries.
  ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
  int rc = restrictToFiscalLayout(ctx) ? xmlSecDSigCtxVerify(ctx, sig.raw()) : -1;
  VerifyResult result;
  if (rc < 0) {
    result = failed(withCause("Assinatura inválida ou incompleta"));
  } else if (ctx->status == xmlSecDSigStatusSucceeded) {
    result.valid = true;
    result.signerCertificate = keyCertificateDer(ctx);
  } else if (std::string ref = firstFailedReference(ctx); !ref.empty()) {
    result = failed("O resumo (DigestValue) não confere para a referência " + ref, ref);
  } else {
    result = failed("O valor da assinatura (SignatureValue) não confere", "SignatureValue");
  }
  xmlSecDSigCtxDestroy(ctx);
  return result;
}

// The place of a node as child indexes from the document element, to find
// the same node in a copy.
std::vector<int> pathOf(xmlNode* n) {
  std::vector<int> path;
  for (; n && n->parent && n->parent->type != XML_DOCUMENT_NODE; n = n->parent) {
    int i = 0;
    for (xmlNode* c = n->parent->children; c && c != n; c = c->next) ++i;
    path.insert(path.begin(), i);
  }
  return path;
}

xmlNode* follow(xmlNode* root, const std::vector<int>& path) {
  xmlNode* n = root;
  for (int i : path) {
    n = n ? n->children : nullptr;
    for (int k = 0; n && k < i; ++k) n = n->next;
  }
  return n;
}

}  // namespace

namespace {

// Verifies the document itself (Id registration changes it).
VerifyResult verifyOwn(xml::Document& doc, const VerifyOptions& options) {
  xml::Node sig = signatureFor(doc, options);
  if (!sig)
    return failed(options.element.empty() ? "Assinatura não encontrada"
                                          : "Assinatura não encontrada para " + options.element);
  return verifySignature(doc, sig, options.idAttribute);
}

}  // namespace

VerifyResult verifyDocument(const xml::Document& original, const VerifyOptions& options) {
  ensureXmlSec();
  xml::Document doc = original.clone();  // Id registration changes the document
  return verifyOwn(doc, options);
}

VerifyResult verifyElement(const xml::Document& original, xml::Node element, const std::string& idAttribute) {
  ensureXmlSec();
  if (!element) return failed("Elemento assinado não encontrado");
  const auto id = element.attribute(idAttribute);
  if (!id || id->empty()) return failed("Atributo " + idAttribute + " não encontrado em " + element.localName());
  const std::string uri = "#" + *id;
  xml::Document doc = original.clone();
  xml::Node alvo(follow(doc.root().raw(), pathOf(element.raw())));
  xml::Node sig;
  for (xml::Node s : doc.root().findAll("Signature", xml::kXmlDsigNamespace)) {
    const auto refs = s.child("SignedInfo", xml::kXmlDsigNamespace).childrenNamed("Reference", xml::kXmlDsigNamespace);
    for (const xml::Node& r : refs)
      if (r.attributeOr("URI") == uri) {
        // One Reference only: a second one could vouch for another element.
        if (refs.size() != 1 || sig) return failed("Assinatura inválida ou incompleta", uri);
        sig = s;
      }
  }
  if (!sig) return failed("Assinatura não encontrada para " + element.localName());
  // The Reference must resolve to this very element (no other carries its Id).
  if (!alvo || doc.root().findById(*id, idAttribute) != alvo)
    return failed("A referência da assinatura não aponta para o elemento lido", uri);
  return verifySignature(doc, sig, idAttribute);
}

VerifyResult verifyXml(std::string_view text, const VerifyOptions& options) {
  try {
    ensureXmlSec();
    xml::Document doc = xml::Document::parse(text);  // parsed here for this check alone: no copy
    return verifyOwn(doc, options);
  } catch (const xml::XmlError& e) {
    return failed(e.what());
  }
}

}  // namespace platform::cert
