// A company certificate (A1: PKCS#12 with its private key) and what the
// fiscal components read from it; in place of the Windows certificate store.
#pragma once

#include <platform/sys/datetime.h>
#include <platform/sys/error.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace platform::cert {

class CertError : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};

// The certificate file, data or serial number was not found.
class CertNotFoundError : public CertError {
 public:
  using CertError::CertError;
};

// The password does not open the PKCS#12 named in the message.
class CertPasswordError : public CertError {
 public:
  using CertError::CertError;
};

enum class HashAlgorithm { Sha1, Sha256, Sha512, Md5 };

class Certificate {
 public:
  // sourceName names the certificate in error messages.
  static Certificate fromPkcs12File(const std::string& path, const std::string& password);
  static Certificate fromPkcs12Data(std::string_view der, const std::string& password,
                                    const std::string& sourceName = "DadosPFX");
  // A certificate without its key (the signer's, read from a document).
  // Throws CertError when the bytes are not one DER certificate.
  static Certificate fromDer(std::string_view der);

  Certificate(Certificate&&) noexcept;
  Certificate& operator=(Certificate&&) noexcept;
  Certificate(const Certificate&);
  Certificate& operator=(const Certificate&);
  ~Certificate();

  // Serial number in upper-case hexadecimal, no separators or leading zeros.
  std::string serialNumber() const;
  // Distinguished names, most specific first: "CN=..., OU=..., O=..., C=BR".
  std::string subjectName() const;
  std::string issuerName() const;
  std::string commonName() const;
  // The document the subject holds: ICP certificates end the common name
  // with ":" and the 14-digit CNPJ (or 11-digit CPF); the ICP subject
  // alternative names are read when the common name has none.
  std::string cnpj() const;
  std::string cpf() const;

  std::chrono::sys_seconds notBefore() const;
  std::chrono::sys_seconds notAfter() const;
  // The same instants as local date-times (days since 1899-12-30).
  platform::sys::TDateTime validFrom() const;
  platform::sys::TDateTime validUntil() const;
  bool isExpired(std::chrono::system_clock::time_point now = std::chrono::system_clock::now()) const;
  // Whether the certificate chains, through its own chain and the given
  // roots, to a trusted root: caFile and/or caPath (PEM, OpenSSL hashed
  // folder); both empty = the system's store. Validity is judged at 'at'
  // (a document's signing time; 0 = now). 'why' says what failed.
  bool chainsToTrustedRoot(const std::string& caFile, const std::string& caPath, std::string* why = nullptr,
                           std::time_t at = 0) const;

  // The certificate alone, DER bytes and their Base64 (X509Certificate).
  std::string der() const;
  std::string derBase64() const;
  std::string pem() const;

  // PKCS#1 v1.5 RSA signature of data's digest (raw bytes).
  std::string sign(std::string_view data, HashAlgorithm algorithm) const;

  // OpenSSL handles, owned by this object, for the transport and signer.
  X509* x509() const;
  EVP_PKEY* privateKey() const;
  const std::vector<X509*>& chain() const;

 private:
  struct Impl;
  explicit Certificate(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::cert
