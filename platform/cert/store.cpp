/*
 * Offers and finds the certificates kept as PKCS#12 files in one folder. Both list and
 * findBySerial walk the sorted paths from files() and open each with the password passwordFor
 * picks. Nothing is kept between calls, so a file added to the folder is seen at the next call.
 */
#include "store.h"

#include "detail/openssl.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform::cert {

namespace fs = std::filesystem;

CertificateStore::CertificateStore(StoreSettings settings) : settings_(std::move(settings)) {}

std::vector<std::string> CertificateStore::files() const {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error_code overload a folder that is missing or cannot be examined gives false, so
  // either case ends in CertNotFoundError.
  if (!fs::is_directory(settings_.folder, ec))
    throw CertNotFoundError("Pasta de certificados não encontrada: " + settings_.folder);
  for (const auto& entry : fs::directory_iterator(settings_.folder, ec)) {
    if (!entry.is_regular_file()) continue;
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".pfx" || ext == ".p12") out.push_back(entry.path().string());
  }
  // A directory iterator promises no order; sorting fixes which file wins when two hold the same
  // serial.
  std::sort(out.begin(), out.end());
  return out;
}

std::string CertificateStore::passwordFor(const std::string& path) const {
  // The name must match in letter case too: "OUTRA.P12" listed as "outra.p12" gets
  // defaultPassword.
  auto it = settings_.passwords.find(fs::path(path).filename().string());
  return it != settings_.passwords.end() ? it->second : settings_.defaultPassword;
}

std::vector<StoreEntry> CertificateStore::list() const {
  std::vector<StoreEntry> out;
  for (const auto& file : files()) {
    try {
      Certificate c = Certificate::fromPkcs12File(file, passwordFor(file));
      out.push_back({file, c.serialNumber(), c.subjectName(), c.cnpj(), c.notAfter()});
    } catch (const CertError&) {
      // Unreadable files are not offered; findBySerial names them.
    }
  }
  return out;
}

Certificate CertificateStore::findBySerial(std::string_view serial) const {
  std::string wanted = detail::normaliseSerial(serial);
  if (wanted.empty()) throw CertNotFoundError("Número de série do certificado não informado");
  std::vector<std::string> refused;
  for (const auto& file : files()) {
    try {
      Certificate c = Certificate::fromPkcs12File(file, passwordFor(file));
      // A match returns at once, so passwords refused by earlier files no longer matter.
      if (c.serialNumber() == wanted) return c;
    } catch (const CertPasswordError&) {
      refused.push_back(fs::path(file).filename().string());
    } catch (const CertError&) {
      // Not a certificate we can read: it cannot be the one sought.
    }
  }
  std::string msg = "Certificado com número de série " + wanted + " não encontrado em " + settings_.folder;
  if (!refused.empty()) {
    msg += " (senha inválida para:";
    for (const auto& f : refused) msg += " " + f;
    msg += ")";
    // The one sought is likely among them: say it was the password.
    throw CertPasswordError(msg);
  }
  throw CertNotFoundError(msg);
}

}  // namespace platform::cert
