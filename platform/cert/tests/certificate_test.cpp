/*
 * Checks how certificates are read from PKCS#12, how they sign, and how a CertificateStore picks
 * one by serial. The certificates come from TestPki::shared(), which the tests only read.
 * StoreOfThree copies three of them into a folder of its own for each test, so a test may change
 * its settings without touching the others.
 */
#include <platform/cert/certificate.h>
#include <platform/cert/crypto.h>
#include <platform/cert/store.h>

#include "testpki.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

using namespace platform::cert;
using platform::cert::testing::TestPki;
namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    // Two random numbers in the name keep test processes running at the same time apart.
    path_ = fs::temp_directory_path() / ("mv_certstore_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

long daysFromNow(std::chrono::sys_seconds t) {
  using namespace std::chrono;
  // Both steps cut towards zero: 364 days and 23 hours are 8759 hours, which gives 364. Callers
  // therefore allow a day either way.
  return duration_cast<hours>(t - system_clock::now()).count() / 24;
}

TEST(Certificate, ReadsCompanyA1) {
  const TestPki& pki = TestPki::shared();
  Certificate c = Certificate::fromPkcs12File(pki.company.p12, pki.password);
  EXPECT_EQ(c.serialNumber(), "3A1B2C3D4E5F6071");
  EXPECT_EQ(c.subjectName(), "CN=EMPRESA TESTE LTDA:11222333000181, OU=Certificado PJ A1, O=ICP-Brasil, C=BR");
  EXPECT_EQ(c.commonName(), "EMPRESA TESTE LTDA:11222333000181");
  EXPECT_EQ(c.issuerName(), "CN=AC TESTE MV, O=Teste, C=BR");
  EXPECT_EQ(c.cnpj(), "11222333000181");
  EXPECT_EQ(c.cpf(), "");
  EXPECT_FALSE(c.isExpired());
  EXPECT_NEAR(daysFromNow(c.notAfter()), 364, 1);
  EXPECT_LT(c.notBefore(), c.notAfter());
  // These two count in days: from one day before issue to 365 days after it makes 366.
  EXPECT_NEAR(c.validUntil() - c.validFrom(), 366.0, 0.01);
  // The PKCS#12 file carries one further certificate, the CA that issued this one.
  EXPECT_EQ(c.chain().size(), 1u);
}

TEST(Certificate, DocumentHeldInSubjectOrAltName) {
  const TestPki& pki = TestPki::shared();
  struct Row {
    const platform::cert::testing::PkiFile* file;
    const char* cnpj;
    const char* cpf;
  } rows[] = {{&pki.company, "11222333000181", ""},
              {&pki.person, "", "12345678909"},
              {&pki.altName, "11222333000181", ""}};
  // Each row also expects the document it does not hold to be empty, so a CPF of 11 digits
  // reported as a CNPJ would fail.
  for (const auto& row : rows) {
    Certificate c = Certificate::fromPkcs12File(row.file->p12, pki.password);
    EXPECT_EQ(c.cnpj(), row.cnpj) << row.file->p12;
    EXPECT_EQ(c.cpf(), row.cpf) << row.file->p12;
  }
}

TEST(Certificate, ExpiredOneSaysSo) {
  const TestPki& pki = TestPki::shared();
  Certificate c = Certificate::fromPkcs12File(pki.expired.p12, pki.password);
  EXPECT_TRUE(c.isExpired());
  EXPECT_NEAR(daysFromNow(c.notAfter()), -30, 1);
}

TEST(Certificate, FromBytesAsDadosPfx) {
  const TestPki& pki = TestPki::shared();
  Certificate c = Certificate::fromPkcs12Data(readBytes(pki.company.p12), pki.password);
  EXPECT_EQ(c.cnpj(), "11222333000181");
  EXPECT_EQ(base64Decode(c.derBase64()), c.der());
  EXPECT_NE(c.pem().find("-----BEGIN CERTIFICATE-----"), std::string::npos);
}

TEST(Certificate, WrongPasswordIsReportedAsSuch) {
  const TestPki& pki = TestPki::shared();
  try {
    Certificate::fromPkcs12File(pki.company.p12, "errada");
    // Reached only when nothing was thrown; an exception of an unexpected type leaves the test and
    // is reported by GoogleTest.
    FAIL();
  } catch (const CertPasswordError& e) {
    EXPECT_NE(std::string(e.what()).find("Senha do certificado inválida"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("empresa.pfx"), std::string::npos);
  }
}

TEST(Certificate, MissingOrForeignFileIsNamed) {
  const TestPki& pki = TestPki::shared();
  EXPECT_THROW(Certificate::fromPkcs12File((pki.dir / "nao_existe.pfx").string(), "x"), CertNotFoundError);
  try {
    Certificate::fromPkcs12File(pki.company.cert, pki.password);  // a PEM, not a PFX
    FAIL();
  } catch (const CertPasswordError&) {
    // The password handler stands first, so that blaming the password fails the test instead of
    // passing as a general CertError.
    FAIL() << "not a password problem";
  } catch (const CertError& e) {
    EXPECT_NE(std::string(e.what()).find("empresa.pem"), std::string::npos) << e.what();
  }
}

TEST(Certificate, SignsWithItsKey) {
  const TestPki& pki = TestPki::shared();
  Certificate c = Certificate::fromPkcs12File(pki.company.p12, pki.password);
  for (HashAlgorithm alg : {HashAlgorithm::Sha1, HashAlgorithm::Sha256}) {
    std::string sig = c.sign("dados", alg);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // The key is borrowed from the certificate and must not be freed; only ctx belongs to this
    // loop.
    EVP_PKEY* pub = X509_get0_pubkey(c.x509());
    // OpenSSL itself checks the signature here, so sign() is not judged by the library's own
    // verification. A wrong digest or key would show.
    ASSERT_EQ(EVP_DigestVerifyInit(ctx, nullptr, alg == HashAlgorithm::Sha1 ? EVP_sha1() : EVP_sha256(), nullptr, pub), 1);
    EXPECT_EQ(EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(sig.data()), sig.size(),
                               reinterpret_cast<const unsigned char*>("dados"), 5),
              1);
    EVP_MD_CTX_free(ctx);
  }
}

// Four files, three of them certificates: "OUTRA.P12" tries the extension in upper case, and the
// text file must be passed over.
class StoreOfThree : public ::testing::Test {
 protected:
  void SetUp() override {
    const TestPki& pki = TestPki::shared();
    fs::copy_file(pki.company.p12, folder.path() / "empresa.pfx");
    fs::copy_file(pki.other.p12, folder.path() / "OUTRA.P12");
    fs::copy_file(pki.expired.p12, folder.path() / "vencido.pfx");
    std::ofstream(folder.path() / "leiame.txt") << "nada";
    // Each test builds its store from settings afterwards. The store takes a copy, so changes have
    // to come before it is built.
    settings.folder = folder.path().string();
    settings.defaultPassword = pki.password;
  }
  TempFolder folder;
  StoreSettings settings;
};

TEST_F(StoreOfThree, ChoosesBySerial) {
  CertificateStore store(settings);
  Certificate c = store.findBySerial("3a 1b 2c 3d 4e 5f 60 71");
  EXPECT_EQ(c.cnpj(), "11222333000181");
  EXPECT_EQ(c.subjectName(), "CN=EMPRESA TESTE LTDA:11222333000181, OU=Certificado PJ A1, O=ICP-Brasil, C=BR");
  EXPECT_FALSE(c.isExpired());
  EXPECT_EQ(c.notAfter(), Certificate::fromPkcs12File(TestPki::shared().company.p12, "1234").notAfter());
  // Leading zeros drop on both sides: "0000BEEF00D" and the certificate's 0BEEF00D both become
  // BEEF00D.
  EXPECT_EQ(store.findBySerial("0000BEEF00D").cnpj(), "33000167000101");
  // The search does not look at validity; an expired certificate is found like the others.
  EXPECT_TRUE(store.findBySerial("7E57DEAD").isExpired());
  EXPECT_EQ(store.list().size(), 3u);
}

TEST_F(StoreOfThree, UnknownSerialIsNotFound) {
  CertificateStore store(settings);
  try {
    // All three files open with the default password, so none is refused and the error is
    // CertNotFoundError, not CertPasswordError.
    store.findBySerial("ABCDEF");
    FAIL();
  } catch (const CertNotFoundError& e) {
    EXPECT_NE(std::string(e.what()).find("ABCDEF"), std::string::npos);
  }
}

TEST_F(StoreOfThree, WrongPasswordInSettingsNamesTheFile) {
  settings.passwords["empresa.pfx"] = "errada";
  CertificateStore store(settings);
  try {
    store.findBySerial("3A1B2C3D4E5F6071");
    FAIL();
  } catch (const CertPasswordError& e) {
    EXPECT_NE(std::string(e.what()).find("senha inválida para: empresa.pfx"), std::string::npos) << e.what();
  }
  // list() leaves the refused file out without an error: three less one.
  EXPECT_EQ(store.list().size(), 2u);
  // Sorting puts upper case first, so "OUTRA.P12" matches and returns before "empresa.pfx" is
  // tried.
  EXPECT_EQ(store.findBySerial("BEEF00D").cnpj(), "33000167000101");  // the others still open
}

TEST(Store, MissingFolderIsAnError) {
  // Building the store does not look at the folder; the error comes with the first search.
  CertificateStore store(StoreSettings{"/nonexistent/mv/certs", {}, ""});
  EXPECT_THROW(store.findBySerial("01"), CertNotFoundError);
}

}  // namespace
