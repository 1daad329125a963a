/*
 * Makes a small certificate authority and the certificates it issues, and writes each as PKCS#12,
 * PEM certificate and PEM key. shared() runs build() once; build() either takes over a kept folder
 * through load(), or makes the CA first and hands a CertSpec for each certificate to issue(),
 * which has makeCert sign it and writes the files. Callers get paths only. Most OpenSSL objects
 * are freed by hand, and failures to make or write a certificate surface as std::runtime_error.
 */
#include "testpki.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <stdexcept>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform::cert::testing {

namespace fs = std::filesystem;

namespace {

// What makeCert needs for one certificate. Days count from now, negative ones in the past; an
// empty altNames or extendedUsage leaves that extension out.
struct CertSpec {
  std::vector<std::pair<std::string, std::string>> subject;
  std::string serialHex;
  long fromDays = -1;
  long toDays = 365;
  bool ca = false;
  std::string altNames;
  std::string extendedUsage;
};

// The caller owns the key and frees it.
EVP_PKEY* newKey() {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  if (!key) throw std::runtime_error("test PKI: RSA key generation failed");
  return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Values such as "hash" and "keyid" are worked out from the certificates in this context. A
  // self-signed certificate is its own issuer.
  X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (!ext) throw std::runtime_error("test PKI: bad extension " + value);
  X509_add_ext(cert, ext, -1);
  // X509_add_ext stored a copy, so this one is still ours to free.
  X509_EXTENSION_free(ext);
}

// Without an issuer the certificate names itself as issuer and is signed with its own key. The
// caller frees the result.
X509* makeCert(const CertSpec& spec, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey) {
  X509* cert = X509_new();
  // Versions count from zero: 2 means X.509 v3, the one that allows extensions.
  X509_set_version(cert, 2);
  // A null pointer makes BN_hex2bn allocate the number, which is freed below.
  BIGNUM* bn = nullptr;
  BN_hex2bn(&bn, spec.serialHex.c_str());
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
  BN_free(bn);
  // The offset is in seconds: -400 days gives -34,560,000. The default of -1 day makes the
  // certificate valid from yesterday, so a slightly slow clock does not reject it.
  X509_gmtime_adj(X509_getm_notBefore(cert), spec.fromDays * 86400L);
  X509_gmtime_adj(X509_getm_notAfter(cert), spec.toDays * 86400L);
  X509_NAME* name = X509_get_subject_name(cert);
  // Entries are appended in the order given, C first and CN last; subjectName() shows them the
  // other way round.
  for (const auto& [field, value] : spec.subject)
    X509_NAME_add_entry_by_txt(name, field.c_str(), MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(value.c_str()), -1, -1, 0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  // The key has to be in place before the subject key identifier below, which is a hash of it.
  X509_set_pubkey(cert, key);
  addExtension(cert, issuer, NID_basic_constraints, spec.ca ? "critical,CA:TRUE" : "CA:FALSE");
  addExtension(cert, issuer, NID_key_usage,
               spec.ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,keyEncipherment,nonRepudiation");
  addExtension(cert, issuer, NID_subject_key_identifier, "hash");
  // "keyid" copies the issuer's subject key identifier, so the CA must have been given one.
  if (issuer) addExtension(cert, issuer, NID_authority_key_identifier, "keyid");
  if (!spec.altNames.empty()) addExtension(cert, issuer, NID_subject_alt_name, spec.altNames);
  if (!spec.extendedUsage.empty()) addExtension(cert, issuer, NID_ext_key_usage, spec.extendedUsage);
  // Signing comes last because the signature covers all fields and extensions set above.
  if (!X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()))
    throw std::runtime_error("test PKI: signing failed");
  return cert;
}

// write gets the open file and tells whether it succeeded; the file is closed before a failure is
// thrown.
template <typename F>
void writeFile(const fs::path& path, F&& write) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("test PKI: cannot write " + path.string());
  bool ok = write(f);
  std::fclose(f);
  if (!ok) throw std::runtime_error("test PKI: write failed " + path.string());
}

// A null ca makes a self-signed certificate and a PKCS#12 file without a chain. The keys and the
// CA stay the caller's.
PkiFile issue(const fs::path& dir, const std::string& stem, const CertSpec& spec, EVP_PKEY* key,
              X509* ca, EVP_PKEY* caKey, const std::string& password) {
  X509* cert = makeCert(spec, key, ca, caKey);
  PkiFile out{dir / (stem + ".pfx"), dir / (stem + ".pem"), dir / (stem + ".key"), spec.serialHex};
  STACK_OF(X509)* chain = sk_X509_new_null();
  if (ca) sk_X509_push(chain, ca);
  // The zeros leave ciphers and iteration counts to OpenSSL's defaults.
  PKCS12* p12 = PKCS12_create(password.c_str(), stem.c_str(), key, cert, chain, 0, 0, 0, 0, 0);
  // Frees the list but not the CA in it, which the next call still needs.
  sk_X509_free(chain);
  if (!p12) throw std::runtime_error("test PKI: PKCS12_create failed");
  writeFile(out.p12, [&](FILE* f) { return i2d_PKCS12_fp(f, p12) == 1; });
  PKCS12_free(p12);
  writeFile(out.cert, [&](FILE* f) { return PEM_write_X509(f, cert) == 1; });
  writeFile(out.key, [&](FILE* f) {
    return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  });
  X509_free(cert);
  return out;
}

// Ties the folder's life to the object: when build() throws halfway, a temporary folder goes too.
struct Holder {
  TestPki pki;
  bool kept = false;  // a folder named by MV_TEST_PKI_DIR outlives the process
  ~Holder() {
    std::error_code ec;
    if (!kept) fs::remove_all(pki.dir, ec);
  }
};

// The files of a PKI made earlier in the folder, when all are there and the
// company's certificate has a month left; else false.
bool load(TestPki& pki) {
  const fs::path& d = pki.dir;
  // The serials below repeat those in build() and are not compared with the files, so change both
  // together.
  auto file = [&d](const std::string& stem, const std::string& serial) {
    return PkiFile{d / (stem + ".pfx"), d / (stem + ".pem"), d / (stem + ".key"), serial};
  };
  pki.caCert = d / "ca.pem";
  pki.server = file("server", "5E7E0001");
  pki.company = file("empresa", "3A1B2C3D4E5F6071");
  pki.other = file("outra", "0BEEF00D");
  pki.expired = file("vencido", "7E57DEAD");
  pki.person = file("pessoa", "0C9F");
  pki.altName = file("altname", "5A11");
  pki.untrusted = file("intruso", "BAD1");
  std::error_code ec;
  if (!fs::exists(pki.caCert, ec)) return false;
  // The CA's key is never written to disk, so a single lost file cannot be issued again. Returning
  // false makes build() replace the whole set, CA included.
  for (const PkiFile* f : {&pki.server, &pki.company, &pki.other, &pki.expired, &pki.person, &pki.altName, &pki.untrusted})
    if (!fs::exists(f->p12, ec) || !fs::exists(f->cert, ec) || !fs::exists(f->key, ec)) return false;
  FILE* in = std::fopen(pki.company.cert.c_str(), "rb");
  if (!in) return false;
  X509* cert = PEM_read_X509(in, nullptr, nullptr, nullptr);
  std::fclose(in);
  if (!cert) return false;
  std::time_t month = std::time(nullptr) + 30L * 86400L;
  // X509_cmp_time gives 1 when the certificate's date is later and 0 on error, so an unreadable
  // date also means a new set.
  const bool valid = X509_cmp_time(X509_get0_notAfter(cert), &month) > 0;
  X509_free(cert);
  return valid;
}

std::unique_ptr<Holder> build() {
  auto holder = std::make_unique<Holder>();
  TestPki& pki = holder->pki;
  if (const char* kept = std::getenv("MV_TEST_PKI_DIR"); kept && *kept) {
    // One authority for every start of a long-lived program (the demo's simulator): clients keep its files.
    holder->kept = true;
    pki.dir = kept;
    fs::create_directories(pki.dir);
    fs::permissions(pki.dir, fs::perms::owner_all);  // it holds private keys
    if (load(pki)) return holder;
  } else {
    std::random_device rd;
    pki.dir = fs::temp_directory_path() / ("mv_pki_" + std::to_string(::getpid()) + "_" + std::to_string(rd()));
    fs::create_directories(pki.dir);
  }

  EVP_PKEY* caKey = newKey();
  // Ten years for the CA, so it outlasts the 365 days of what it signs.
  CertSpec caSpec{{{"C", "BR"}, {"O", "Teste"}, {"CN", "AC TESTE MV"}}, "01", -1, 3650, true, {}, {}};
  X509* ca = makeCert(caSpec, caKey, nullptr, nullptr);
  pki.caCert = pki.dir / "ca.pem";
  writeFile(pki.caCert, [&](FILE* f) { return PEM_write_X509(f, ca) == 1; });

  EVP_PKEY* serverKey = newKey();
  EVP_PKEY* companyKey = newKey();
  const std::string& pw = pki.password;
  pki.server = issue(pki.dir, "server", {{{"C", "BR"}, {"CN", "localhost"}}, "5E7E0001", -1, 365, false,
                                         "IP:127.0.0.1,DNS:localhost", "serverAuth"},
                     serverKey, ca, caKey, pw);
  // The five certificates made from this share companyKey, which saves generating keys. A test
  // that needs a second key takes untrusted instead.
  auto company = [&](const std::string& cn, const std::string& serial, long from, long to,
                     const std::string& alt = {}) {
    return CertSpec{{{"C", "BR"}, {"O", "ICP-Brasil"}, {"OU", "Certificado PJ A1"}, {"CN", cn}},
                    serial, from, to, false, alt, "clientAuth,emailProtection"};
  };
  pki.company = issue(pki.dir, "empresa", company("EMPRESA TESTE LTDA:11222333000181", "3A1B2C3D4E5F6071", -1, 365),
                      companyKey, ca, caKey, pw);
  pki.other = issue(pki.dir, "outra", company("OUTRA EMPRESA SA:33000167000101", "0BEEF00D", -1, 365),
                    companyKey, ca, caKey, pw);
  // Valid for 370 days, the last of them 30 days ago.
  pki.expired = issue(pki.dir, "vencido", company("EMPRESA TESTE LTDA:11222333000181", "7E57DEAD", -400, -30),
                      companyKey, ca, caKey, pw);
  pki.person = issue(pki.dir, "pessoa", company("FULANO DE TAL:12345678909", "0C9F", -1, 365), companyKey, ca,
                     caKey, pw);
  pki.altName = issue(pki.dir, "altname",
                      company("EMPRESA SAN LTDA", "5A11", -1, 365, "otherName:2.16.76.1.3.3;UTF8:11222333000181"),
                      companyKey, ca, caKey, pw);
  EVP_PKEY* strangerKey = newKey();
  // With no CA it is signed by strangerKey itself: the CNPJ is the company's, but no chain leads
  // to the test CA.
  pki.untrusted = issue(pki.dir, "intruso", company("INTRUSO LTDA:11222333000181", "BAD1", -1, 365), strangerKey,
                        nullptr, nullptr, pw);
  // Everything needed is on disk by now, and pki holds only paths, serials and the password.
  X509_free(ca);
  EVP_PKEY_free(caKey);
  EVP_PKEY_free(serverKey);
  EVP_PKEY_free(companyKey);
  EVP_PKEY_free(strangerKey);
  return holder;
}

}  // namespace

const TestPki& TestPki::shared() {
  // A local static is built once even when threads arrive together, and its destructor at exit
  // removes a temporary folder.
  static std::unique_ptr<Holder> holder = build();
  return holder->pki;
}

}  // namespace platform::cert::testing
