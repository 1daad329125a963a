// Certificates kept as PKCS#12 files (A1) in one folder, chosen by serial
// number, each opened with its password from the settings.
#pragma once

#include <platform/cert/certificate.h>

#include <map>
#include <string>
#include <vector>

namespace platform::cert {

struct StoreSettings {
  std::string folder;
  // Password per file name (name only, as in the folder); files not listed
  // use defaultPassword.
  std::map<std::string, std::string> passwords;
  std::string defaultPassword;
};

struct StoreEntry {
  std::string file;  // full path
  std::string serialNumber;
  std::string subjectName;
  std::string cnpj;
  std::chrono::sys_seconds notAfter{};
};

class CertificateStore {
 public:
  explicit CertificateStore(StoreSettings settings);

  // The certificates that open with their password (".pfx" and ".p12",
  // any letter case), sorted by file name.
  std::vector<StoreEntry> list() const;
  // Blanks, colons and letter case in serial do not matter. Throws
  // CertNotFoundError naming the serial, or CertPasswordError when some
  // file refused its password (it may be the one sought), naming them.
  Certificate findBySerial(std::string_view serial) const;

  const StoreSettings& settings() const { return settings_; }

 private:
  std::vector<std::string> files() const;
  std::string passwordFor(const std::string& path) const;
  StoreSettings settings_;
};

}  // namespace platform::cert
