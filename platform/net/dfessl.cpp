/*
 * Puts a certificate loaded on demand, XML signing and checking, and one HTTP client behind a
 * single object. Setters that affect the choice or opening of the certificate drop the cached one,
 * and the next call that needs it loads it again through Certificado(). Signing, signed hashes
 * and, unless switched off, sending take it from there; signature verification, schema checks and
 * plain digests work without one. Loading can throw, so any method that needs the certificate can
 * fail on its settings. Nothing here locks the shared state.
 */
#include "dfessl.h"

#include <platform/cert/crypto.h>
#include <platform/cert/xmlsign.h>
#include <platform/xml/schema.h>

#include <cctype>

namespace platform::net {

namespace {

cert::HashAlgorithm hashFor(TSSLDgst d) {
  switch (d) {
    case TSSLDgst::dgstSHA256: return cert::HashAlgorithm::Sha256;
    case TSSLDgst::dgstSHA512: return cert::HashAlgorithm::Sha512;
    case TSSLDgst::dgstMD5: return cert::HashAlgorithm::Md5;
    case TSSLDgst::dgstSHA:
    case TSSLDgst::dgstSHA1: break;
  }
  return cert::HashAlgorithm::Sha1;
}

// Strips punctuation: "12.345.678/0001-95" becomes "12345678000195". The cast matters because
// isdigit is undefined for negative char values, which accented text can produce.
std::string digits(const std::string& s) {
  std::string out;
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) out += c;
  return out;
}

// Two digits per byte, high half first: 0xAF gives 10 and 15, so "AF". The loop variable is
// unsigned so that bytes from 0x80 up don't become negative indexes.
std::string hex(const std::string& bytes) {
  static constexpr char h[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += h[c >> 4];
    out += h[c & 15];
  }
  return out;
}

}  // namespace

TDFeSSL::TDFeSSL() = default;
TDFeSSL::~TDFeSSL() = default;

// The comparison must come before the assignment. Setting the same value again keeps the loaded
// certificate, so reapplying a configuration costs no reload.
void TDFeSSL::SetDadosPFX(const std::string& bytes) {
  if (bytes != dadosPFX_) dropCertificate();
  dadosPFX_ = bytes;
}

// Only the path is compared: if the file behind it is replaced, the old certificate stays in use
// until CarregarCertificado is called.
void TDFeSSL::SetArquivoPFX(const std::string& path) {
  if (path != arquivoPFX_) dropCertificate();
  arquivoPFX_ = path;
}

void TDFeSSL::SetURLPFX(const std::string& url) {
  if (url != urlPFX_) dropCertificate();
  urlPFX_ = url;
}

void TDFeSSL::SetNumeroSerie(const std::string& serial) {
  if (serial != numeroSerie_) dropCertificate();
  numeroSerie_ = serial;
}

void TDFeSSL::SetSenha(const std::string& password) {
  if (password != senha_) dropCertificate();
  senha_ = password;
}

void TDFeSSL::SetPastaCertificados(const std::string& folder) {
  if (folder != pastaCertificados_) dropCertificate();
  pastaCertificados_ = folder;
}

// Drops the certificate without comparing, even when the passwords are the same.
void TDFeSSL::SetSenhasPorArquivo(std::map<std::string, std::string> passwords) {
  senhas_ = std::move(passwords);
  dropCertificate();
}

void TDFeSSL::SetProxy(const std::string& host, const std::string& port, const std::string& user,
                       const std::string& pass) {
  http_.settings().proxy = ProxySettings{host, port, user, pass};
}

// Zero or a negative value selects 5000 ms.
void TDFeSSL::SetTimeOut(int milliseconds) { http_.settings().timeoutMs = milliseconds > 0 ? milliseconds : 5000; }

void TDFeSSL::SetSSLType(TSSLType type) {
  TlsVersion v = TlsVersion::Default;
  switch (type) {
    case TSSLType::LT_TLSv1: v = TlsVersion::Tls1_0; break;
    case TSSLType::LT_TLSv1_1: v = TlsVersion::Tls1_1; break;
    case TSSLType::LT_TLSv1_2: v = TlsVersion::Tls1_2; break;
    case TSSLType::LT_TLSv1_3: v = TlsVersion::Tls1_3; break;
    default: break;  // SSLv2/v3 are not offered by the TLS library: its defaults apply
  }
  http_.settings().minimumTls = v;
}

// The schema set is rebuilt only for a different folder; otherwise the existing one is kept.
void TDFeSSL::SetPastaSchemas(const std::string& folder) {
  if (!schemas_ || schemas_->folder() != folder) schemas_ = std::make_unique<xml::SchemaSet>(folder);
}

// Can be const because http_ is mutable: a URL download goes through the same client, with its
// proxy and time-out. The result is returned, not cached; CarregarCertificado does that.
cert::Certificate TDFeSSL::load() const {
  if (!dadosPFX_.empty()) return cert::Certificate::fromPkcs12Data(dadosPFX_, senha_);
  if (!arquivoPFX_.empty()) return cert::Certificate::fromPkcs12File(arquivoPFX_, senha_);
  if (!urlPFX_.empty()) {
    HttpResponse r = http_.get(urlPFX_);
    // Both tests are needed: a 404 can arrive without a transport error, and its page must not be
    // parsed as a PKCS#12 file.
    if (!r.ok() || r.httpCode != 200)
      throw cert::CertNotFoundError("Não foi possível obter o certificado de " + urlPFX_ +
                                    (r.errorText.empty() ? "" : ": " + r.errorText));
    return cert::Certificate::fromPkcs12Data(r.body, senha_, urlPFX_);
  }
  if (!numeroSerie_.empty()) {
    if (pastaCertificados_.empty())
      throw cert::CertNotFoundError("Pasta de certificados não configurada para o número de série " + numeroSerie_);
    return cert::CertificateStore({pastaCertificados_, senhas_, senha_}).findBySerial(numeroSerie_);
  }
  throw cert::CertNotFoundError("Certificado digital não informado (ArquivoPFX, DadosPFX, URLPFX ou NumeroSerie)");
}

void TDFeSSL::CarregarCertificado() {
  // Dropping first means that a failed load leaves no certificate rather than the previous one.
  dropCertificate();
  certificate_ = load();
}

void TDFeSSL::CarregarCertificadoSeNecessario() {
  if (!certificate_) CarregarCertificado();
}

void TDFeSSL::DescarregarCertificado() { dropCertificate(); }

// The reference points into the cached optional, so it must not be kept across a setter, a reload
// or DescarregarCertificado. If loading throws, the dereference is not reached.
const cert::Certificate& TDFeSSL::Certificado() {
  CarregarCertificadoSeNecessario();
  return *certificate_;
}

std::string TDFeSSL::CertNumeroSerie() { return Certificado().serialNumber(); }

std::string TDFeSSL::CertCNPJ() {
  std::string cnpj = Certificado().cnpj();
  return cnpj.empty() ? Certificado().cpf() : cnpj;
}

std::string TDFeSSL::CertSubjectName() { return Certificado().subjectName(); }
std::string TDFeSSL::CertIssuerName() { return Certificado().issuerName(); }

// Cuts at the last colon: "EMPRESA LTDA:12345678000195" gives "EMPRESA LTDA". With no colon, rfind
// returns npos and the whole name is kept.
std::string TDFeSSL::CertRazaoSocial() {
  std::string cn = Certificado().commonName();
  return cn.substr(0, cn.rfind(':'));
}

platform::sys::TDateTime TDFeSSL::CertDataVenc() { return Certificado().validUntil(); }

// Reads the folder whichever certificate source is configured, and loads no certificate into this
// object.
std::vector<cert::StoreEntry> TDFeSSL::ListarCertificados() const {
  return cert::CertificateStore({pastaCertificados_, senhas_, senha_}).list();
}

void TDFeSSL::ValidarCNPJCertificado(const std::string& cnpjCpf) {
  // The document may come formatted, so it is reduced to digits. 12345678000195 and 12345678000276
  // match by their root 12345678; when either side is not 14 long, the two must be equal.
  std::string doc = digits(cnpjCpf);
  std::string mine = CertCNPJ();
  // Branches share the first eight digits (the root) of the company's CNPJ.
  bool same = doc.size() == 14 && mine.size() == 14 ? doc.substr(0, 8) == mine.substr(0, 8) : doc == mine;
  if (!same)
    throw cert::CertError("O certificado informado (" + (mine.empty() ? std::string("sem CNPJ/CPF") : mine) +
                          ") não pertence ao emitente " + doc);
}

std::string TDFeSSL::Enviar(const std::string& conteudo, const std::string& url, const std::string& soapAction,
                            const std::string& mimeType, const std::string& authorizationHeader,
                            bool validateReturnCode, bool idempotente) {
  // The callers read the codes after a failure: a certificate that does
  // not load must not leave an earlier call's time-out (10060) behind.
  http_.clearLastCodes();
  // Set or cleared on each send, because the client outlives the call and would otherwise keep an
  // earlier certificate after a reload or a change of the option.
  if (useCertificateHTTP_) http_.setCertificate(Certificado());
  else http_.clearCertificate();
  return http_.send({url, conteudo, soapAction, mimeType, authorizationHeader, idempotente}, validateReturnCode);
}

HttpResponse TDFeSSL::HTTPGet(const std::string& url, const std::vector<std::string>& headers) {
  // A separate client leaves http_ alone, so HTTPResultCode and InternalErrorCode still describe
  // its last request.
  HttpClient plain(http_.settings());
  return plain.get(url, headers);
}

std::string TDFeSSL::Assinar(const std::string& conteudoXML, const std::string& docElement,
                             const std::string& infElement, const std::string& signatureNode,
                             const std::string& selectionNamespaces, const std::string& idSignature,
                             const std::string& idAttr) {
  // Copies, because the event takes them by reference and may rewrite them; the caller's texts
  // stay unchanged, and what it writes to xml, doc, inf and id is what gets signed.
  std::string xml = conteudoXML, doc = docElement, inf = infElement, node = signatureNode,
              ns = selectionNamespaces, id = idSignature;
  if (OnAntesDeAssinar) OnAntesDeAssinar(xml, doc, inf, node, ns, id);
  cert::SignOptions o;
  o.element = inf;
  o.signatureParent = doc;
  o.idAttribute = idAttr.empty() ? "Id" : idAttr;
  o.algorithm = dgst_ == TSSLDgst::dgstSHA256 ? cert::SignatureAlgorithm::RsaSha256 : cert::SignatureAlgorithm::RsaSha1;
  // The callers pass the Signature's Id either bare or as the attribute text.
  if (auto at = id.find("Id=\""); at != std::string::npos) id = id.substr(at + 4, id.find('"', at + 4) - at - 4);
  // The id is bare by now: in Id="ABC1" the match is at 0 and the closing quote at 8, so 8 - 0 - 4
  // = 4 characters are taken, ABC1.
  o.signatureId = id;
  return cert::signXml(xml, Certificado(), o);
}

bool TDFeSSL::VerificarAssinatura(const std::string& conteudoXML, std::string& msgErro, const std::string& infElement,
                                  const std::string&, const std::string&, const std::string&,
                                  const std::string& idAttr) {
  cert::VerifyOptions o;
  o.element = infElement;
  o.idAttribute = idAttr.empty() ? "Id" : idAttr;
  cert::VerifyResult r = cert::verifyXml(conteudoXML, o);
  // Overwritten on every check, valid or not, so the return value is what tells the outcome.
  msgErro = r.message;
  return r.valid;
}

bool TDFeSSL::Validar(const std::string& conteudoXML, const std::string& arqSchema, std::string& msgErro) {
  // Allows validation before any folder is set; a later SetPastaSchemas with a real folder
  // replaces this set.
  if (!schemas_) schemas_ = std::make_unique<xml::SchemaSet>("");
  try {
    xml::ValidationResult r = schemas_->validate(std::string_view(conteudoXML), arqSchema);
    msgErro = r.message();
    return r.valid;
  } catch (const xml::XmlError& e) {
    // An XmlError becomes an ordinary false with its message; other exceptions pass through to the
    // caller.
    msgErro = e.what();
    return false;
  }
}

std::string TDFeSSL::CalcHash(const std::string& data, TSSLDgst digest, TSSLHashOutput output, bool assinar) {
  // Signing hands over the data itself with the hash to use, not a digest made beforehand. Both
  // branches give raw bytes, encoded below: an unsigned SHA-1 has 20 bytes, so 40 characters in
  // hexadecimal or 28 in Base64.
  std::string raw = assinar ? Certificado().sign(data, hashFor(digest)) : cert::digest(data, hashFor(digest));
  switch (output) {
    case TSSLHashOutput::outBase64: return cert::base64Encode(raw);
    case TSSLHashOutput::outHexa: return hex(raw);
    case TSSLHashOutput::outBinary: break;
  }
  return raw;
}

}  // namespace platform::net
