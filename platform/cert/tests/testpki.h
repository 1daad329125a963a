// Certificates for tests, made at run time with OpenSSL in a temporary
// folder (never committed): a test CA, a server certificate for
// 127.0.0.1/localhost, company A1 certificates as PKCS#12 and an expired one.
#pragma once

#include <filesystem>
#include <string>

namespace platform::cert::testing {

struct PkiFile {
  std::filesystem::path p12;   // PKCS#12 with key, certificate and the CA
  std::filesystem::path cert;  // the certificate alone, PEM
  std::filesystem::path key;   // its private key, PEM (unencrypted)
  std::string serial;          // upper-case hexadecimal
};

struct TestPki {
  std::filesystem::path dir;
  std::string password = "1234";
  std::filesystem::path caCert;  // PEM
  PkiFile server;                // CN=localhost, SAN IP:127.0.0.1, DNS:localhost
  PkiFile company;               // CN=EMPRESA TESTE LTDA:11222333000181, valid one year
  PkiFile other;                 // CN=OUTRA EMPRESA SA:33000167000101
  PkiFile expired;               // CN=EMPRESA TESTE LTDA:11222333000181, expired last month
  PkiFile person;                // CN=FULANO DE TAL:12345678909 (a CPF)
  PkiFile altName;               // CN without document; CNPJ in the ICP other name
  PkiFile untrusted;             // self-signed, CN=INTRUSO LTDA:11222333000181

  // Made once per test process in a unique folder, removed at exit; with
  // MV_TEST_PKI_DIR set, kept in that folder and reused by later processes
  // while the company's certificate has a month left.
  static const TestPki& shared();
};

}  // namespace platform::cert::testing
