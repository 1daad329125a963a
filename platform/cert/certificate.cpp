/*
 * Opens a certificate from a PKCS#12 container or bare DER, reads its fields through OpenSSL,
 * checks its chain and signs with its key. Both decoding paths load the OpenSSL providers first,
 * then store the decoded handles in an Impl that owns one reference to each. The accessors read
 * through that Impl, while file-local helpers turn names, times and alternative names into strings
 * and numbers. Copies share the OpenSSL objects by reference count; a moved-from object has no
 * Impl and is fit only for assignment or destruction.
 */
#include "certificate.h"

#include "crypto.h"
#include "detail/openssl.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cctype>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>

namespace platform::cert {

namespace detail {

void ensureProviders() {
  static std::once_flag once;
  std::call_once(once, [] {
    // A1 certificates from Brazilian authorities are often still sealed
    // with RC2/3DES, which OpenSSL 3 keeps in the legacy provider.
    OSSL_PROVIDER_load(nullptr, "default");
    // Loading a provider explicitly turns off OpenSSL's automatic fallback to the default one,
    // which is why both are loaded by name.
    OSSL_PROVIDER_load(nullptr, "legacy");
    // A failed load does not stop the program here; its queued error is dropped so that a later
    // call is not blamed for it.
    ERR_clear_error();
  });
}

// Bytes in a memory BIO have no terminator and belong to the BIO, so they are copied by length,
// and callers must take this copy before BIO_free.
std::string bioText(BIO* bio) {
  char* data = nullptr;
  long size = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<size_t>(size > 0 ? size : 0));
}

// Keeps the hex digits and drops the rest: "00:1a:2B" becomes "001A2B", then "1A2B". All zeros
// give "0", while text without a hex digit gives an empty string.
std::string normaliseSerial(std::string_view serial) {
  std::string out;
  for (char c : serial)
    if (std::isxdigit(static_cast<unsigned char>(c))) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  size_t first = out.find_first_not_of('0');
  return first == std::string::npos ? (out.empty() ? out : "0") : out.substr(first);
}

}  // namespace detail

namespace {

std::string nameText(const X509_NAME* name) {
  BIO* bio = BIO_new(BIO_s_mem());
  // Removing the MSB escape leaves accented letters readable instead of turning them into \XX
  // sequences. The XN flags ask for ", " between parts, reversed order and short labels such as
  // CN.
  unsigned long flags = (ASN1_STRFLGS_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) | XN_FLAG_SEP_CPLUS_SPC |
                        XN_FLAG_DN_REV | XN_FLAG_FN_SN;
  X509_NAME_print_ex(bio, name, 0, flags);
  std::string out = detail::bioText(bio);
  BIO_free(bio);
  return out;
}

// ASN1_TIME_to_tm yields UTC fields, hence timegm; mktime would shift the result by the local
// offset. A null time raises the same error as an unreadable one.
std::chrono::sys_seconds toSeconds(const ASN1_TIME* t) {
  std::tm tm{};
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) throw CertError("Certificado com data de validade ilegível");
  return std::chrono::sys_seconds(std::chrono::seconds(timegm(&tm)));
}

platform::sys::TDateTime toLocalDateTime(std::chrono::sys_seconds at) {
  std::time_t t = at.time_since_epoch().count();
  std::tm local{};
  localtime_r(&t, &local);
  // The fields already hold local wall-clock time with any daylight saving applied; timegm below
  // must take them as they stand, without another shift.
  local.tm_isdst = 0;
  // Days of the local calendar date counted from 1970, then moved to 1899-12-30.
  std::time_t asUtc = timegm(&local);
  // 25569 is the number of days from 1899-12-30 to 1970-01-01. Local 2000-01-01 06:00 gives 10957
  // + 25569 = 36526 days plus 21600 / 86400 = 0.25, so 36526.25.
  double days = static_cast<double>(asUtc / 86400) + 25569.0;
  return days + static_cast<double>(asUtc % 86400) / 86400.0;
}

// Reads after the last colon, so earlier colons in a name do no harm. "ACME:12 34" gives "1234",
// but "ACME:12-34" gives an empty string, because a character other than a digit or space rejects
// the whole suffix.
std::string digitsAfterColon(const std::string& cn) {
  auto colon = cn.rfind(':');
  if (colon == std::string::npos) return {};
  std::string digits;
  for (char c : cn.substr(colon + 1))
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    else if (c != ' ') return {};
  return digits;
}

// ICP-Brasil other names: 2.16.76.1.3.3 holds the company CNPJ, 2.16.76.1.3.1
// holds birth date (8 digits) followed by the person's CPF (11 digits).
std::string icpOtherName(X509* cert, const char* oid) {
  // The extension is decoded into a new structure that this function must free; it is null when
  // the certificate has no alternative names.
  auto* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
  if (!names) return {};
  std::string found;
  for (int i = 0; i < sk_GENERAL_NAME_num(names) && found.empty(); ++i) {
    const GENERAL_NAME* gn = sk_GENERAL_NAME_value(names, i);
    if (gn->type != GEN_OTHERNAME) continue;
    char buf[64];
    // The last argument forces the dotted numeric form, so the comparison works whether or not
    // OpenSSL knows a name for the identifier.
    OBJ_obj2txt(buf, sizeof buf, gn->d.otherName->type_id, 1);
    if (std::string_view(buf) != oid) continue;
    const ASN1_TYPE* value = gn->d.otherName->value;
    // These three types do not keep an ASN1_STRING in the value union, so reading asn1_string for
    // them would follow the wrong member.
    if (value && value->type != V_ASN1_BOOLEAN && value->type != V_ASN1_NULL && value->type != V_ASN1_OBJECT)
      found.assign(reinterpret_cast<const char*>(ASN1_STRING_get0_data(value->value.asn1_string)),
                   static_cast<size_t>(ASN1_STRING_length(value->value.asn1_string)));
  }
  GENERAL_NAMES_free(names);
  return found;
}

std::string onlyDigits(std::string_view s) {
  std::string out;
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) out += c;
  return out;
}

}  // namespace

struct Certificate::Impl {
  X509* cert = nullptr;
  EVP_PKEY* key = nullptr;
  std::vector<X509*> chain;

  Impl() = default;
  // Each copied pointer gains a reference, matched by one free in the destructor. Without this,
  // the first copy destroyed would leave the others with dangling handles.
  Impl(const Impl& other) : cert(other.cert), key(other.key), chain(other.chain) {
    if (cert) X509_up_ref(cert);
    if (key) EVP_PKEY_up_ref(key);
    for (X509* c : chain) X509_up_ref(c);
  }
  ~Impl() {
    X509_free(cert);
    EVP_PKEY_free(key);
    for (X509* c : chain) X509_free(c);
  }
};

Certificate::Certificate(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The move members and destructor are defaulted here, not in the header, because unique_ptr needs
// the complete Impl to delete it.
Certificate::Certificate(Certificate&&) noexcept = default;
Certificate& Certificate::operator=(Certificate&&) noexcept = default;
Certificate::Certificate(const Certificate& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Certificate& Certificate::operator=(const Certificate& other) {
  // The new Impl is built before the old one is released, so a failed allocation leaves this
  // object unchanged.
  if (this != &other) impl_ = std::make_unique<Impl>(*other.impl_);
  return *this;
}
Certificate::~Certificate() = default;

Certificate Certificate::fromPkcs12File(const std::string& path, const std::string& password) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CertNotFoundError("Arquivo do certificado não encontrado: " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return fromPkcs12Data(bytes.str(), password, path);
}

Certificate Certificate::fromDer(std::string_view der) {
  detail::ensureProviders();
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  X509* x = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
  // d2i_X509 advances p past what it consumed, so a pointer short of the end means trailing bytes,
  // and those are refused too.
  if (!x || p != reinterpret_cast<const unsigned char*>(der.data()) + der.size()) {
    X509_free(x);
    ERR_clear_error();
    throw CertError("Certificado inválido (não é um certificado X.509)");
  }
  auto impl = std::make_unique<Impl>();
  impl->cert = x;
  return Certificate(std::move(impl));
}

bool Certificate::chainsToTrustedRoot(const std::string& caFile, const std::string& caPath, std::string* why,
                                      std::time_t at) const {
  X509_STORE* store = X509_STORE_new();
  X509_STORE_CTX* ctx = X509_STORE_CTX_new();
  STACK_OF(X509)* untrusted = sk_X509_new_null();
  bool ok = store && ctx && untrusted;
  if (ok) {
    if (caFile.empty() && caPath.empty())
      ok = X509_STORE_set_default_paths(store) == 1;
    else
      ok = X509_STORE_load_locations(store, caFile.empty() ? nullptr : caFile.c_str(),
                                     caPath.empty() ? nullptr : caPath.c_str()) == 1;
    if (!ok && why) *why = "cadeia de certificação confiável não encontrada";
  }
  if (ok) {
    // Pushing adds no reference: the stack only borrows the chain, so it is released below with
    // sk_X509_free, which leaves the certificates alone. They help build the path but are not
    // trusted as roots.
    for (X509* c : impl_->chain) sk_X509_push(untrusted, c);
    ok = X509_STORE_CTX_init(ctx, store, impl_->cert, untrusted) == 1;
    if (ok && at != 0) X509_STORE_CTX_set_time(ctx, 0, at);
    ok = ok && X509_verify_cert(ctx) == 1;
    // The reason is written only on failure, so a caller's string keeps its earlier content when
    // the check succeeds.
    if (!ok && why) *why = X509_verify_cert_error_string(X509_STORE_CTX_get_error(ctx));
  }
  sk_X509_free(untrusted);
  X509_STORE_CTX_free(ctx);
  X509_STORE_free(store);
  ERR_clear_error();
  return ok;
}

Certificate Certificate::fromPkcs12Data(std::string_view der, const std::string& password,
                                        const std::string& sourceName) {
  detail::ensureProviders();
  if (der.empty()) throw CertNotFoundError("Certificado vazio: " + sourceName);
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(der.size()));
  if (!p12) {
    ERR_clear_error();
    throw CertError("Arquivo de certificado inválido (não é PKCS#12): " + sourceName);
  }
  // An empty password may have been sealed as "no password" or as "".
  const char* pass = password.c_str();
  // The MAC is checked first so that a wrong password gets its own exception type. A container
  // without a MAC skips this step and goes straight to PKCS12_parse.
  if (PKCS12_mac_present(p12) && !PKCS12_verify_mac(p12, pass, -1)) {
    if (!password.empty() || !PKCS12_verify_mac(p12, nullptr, 0)) {
      PKCS12_free(p12);
      ERR_clear_error();
      throw CertPasswordError("Senha do certificado inválida: " + sourceName);
    }
    // The null form matched, so parsing continues with that same form.
    pass = nullptr;
  }
  auto impl = std::make_unique<Impl>();
  STACK_OF(X509)* ca = nullptr;
  // Key and certificate land directly in impl, so the exceptions thrown below release them through
  // its destructor.
  int ok = PKCS12_parse(p12, pass, &impl->key, &impl->cert, &ca);
  PKCS12_free(p12);
  if (ca) {
    // The chain takes over the stack's references, even when parsing failed, so only the stack
    // itself is freed afterwards.
    for (int i = 0; i < sk_X509_num(ca); ++i) impl->chain.push_back(sk_X509_value(ca, i));
    sk_X509_free(ca);
  }
  if (!ok) {
    unsigned long err = ERR_get_error();
    ERR_clear_error();
    char why[256];
    ERR_error_string_n(err, why, sizeof why);
    throw CertError("Não foi possível abrir o certificado " + sourceName + ": " + why);
  }
  // Parsing can succeed on a container that lacks either item, so both are checked before the
  // object is built.
  if (!impl->cert) throw CertError("Certificado sem certificado de usuário: " + sourceName);
  if (!impl->key) throw CertError("Certificado sem chave privada: " + sourceName);
  return Certificate(std::move(impl));
}

std::string Certificate::serialNumber() const {
  BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(impl_->cert), nullptr);
  char* hex = BN_bn2hex(bn);
  std::string out = detail::normaliseSerial(hex ? hex : "");
  OPENSSL_free(hex);
  BN_free(bn);
  return out;
}

std::string Certificate::subjectName() const { return nameText(X509_get_subject_name(impl_->cert)); }
std::string Certificate::issuerName() const { return nameText(X509_get_issuer_name(impl_->cert)); }

std::string Certificate::commonName() const {
  const X509_NAME* name = X509_get_subject_name(impl_->cert);
  // Starting from -1 finds the first common name entry; a negative index means the subject has
  // none.
  int at = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
  if (at < 0) return {};
  const ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, at));
  unsigned char* utf8 = nullptr;
  // Converts whatever string type the certificate uses into a newly allocated UTF-8 buffer, which
  // has to be released with OPENSSL_free.
  int len = ASN1_STRING_to_UTF8(&utf8, value);
  if (len < 0) return {};
  std::string out(reinterpret_cast<char*>(utf8), static_cast<size_t>(len));
  OPENSSL_free(utf8);
  return out;
}

std::string Certificate::cnpj() const {
  std::string digits = digitsAfterColon(commonName());
  // A suffix of another length, such as an 11-digit CPF, is not accepted here and leads to the
  // alternative name.
  if (digits.size() == 14) return digits;
  std::string alt = onlyDigits(icpOtherName(impl_->cert, "2.16.76.1.3.3"));
  return alt.size() == 14 ? alt : std::string();
}

std::string Certificate::cpf() const {
  std::string digits = digitsAfterColon(commonName());
  if (digits.size() == 11) return digits;
  std::string alt = icpOtherName(impl_->cert, "2.16.76.1.3.1");
  // 19 is 8 birth date digits plus 11 CPF digits. From "0101198012345678901" the substring at
  // offset 8 is "12345678901"; a non-digit inside it shortens the result and is rejected.
  if (alt.size() >= 19) {
    std::string cpf = onlyDigits(alt.substr(8, 11));
    if (cpf.size() == 11) return cpf;
  }
  return {};
}

std::chrono::sys_seconds Certificate::notBefore() const { return toSeconds(X509_get0_notBefore(impl_->cert)); }
std::chrono::sys_seconds Certificate::notAfter() const { return toSeconds(X509_get0_notAfter(impl_->cert)); }
platform::sys::TDateTime Certificate::validFrom() const { return toLocalDateTime(notBefore()); }
platform::sys::TDateTime Certificate::validUntil() const { return toLocalDateTime(notAfter()); }

// The comparison is strict: at exactly notAfter the certificate still counts as valid, and any
// fraction of a second later it is expired.
bool Certificate::isExpired(std::chrono::system_clock::time_point now) const { return notAfter() < now; }

std::string Certificate::der() const {
  unsigned char* out = nullptr;
  int len = i2d_X509(impl_->cert, &out);
  if (len <= 0) throw CertError("Falha ao exportar o certificado");
  std::string bytes(reinterpret_cast<char*>(out), static_cast<size_t>(len));
  OPENSSL_free(out);
  return bytes;
}

std::string Certificate::derBase64() const { return base64Encode(der()); }

std::string Certificate::pem() const {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, impl_->cert);
  std::string out = detail::bioText(bio);
  BIO_free(bio);
  return out;
}

// Needs a private key, which a certificate from fromDer does not have. The first EVP_DigestSign
// call passes no buffer and only reports the largest signature size; the second one signs.
std::string Certificate::sign(std::string_view data, HashAlgorithm algorithm) const {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  const EVP_MD* md = detail::digestFor(algorithm);
  size_t size = 0;
  std::string out;
  bool ok = EVP_DigestSignInit(ctx, nullptr, md, nullptr, impl_->key) == 1 &&
            EVP_DigestSign(ctx, nullptr, &size, reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
  if (ok) {
    out.resize(size);
    ok = EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(out.data()), &size,
                        reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    // The second call stores the length actually written in size, so the buffer is cut to it.
    out.resize(size);
  }
  EVP_MD_CTX_free(ctx);
  if (!ok) {
    ERR_clear_error();
    throw CertError("Falha ao assinar com a chave privada do certificado");
  }
  return out;
}

// These handles are borrowed: callers must not free them, and need their own reference to keep one
// beyond this object's life.
X509* Certificate::x509() const { return impl_->cert; }
EVP_PKEY* Certificate::privateKey() const { return impl_->key; }
const std::vector<X509*>& Certificate::chain() const { return impl_->chain; }

}  // namespace platform::cert
