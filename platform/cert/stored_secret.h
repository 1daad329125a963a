#pragma once
// Secrets kept in database columns (mail and certificate passwords): sealed
// with the installation's key, which lives outside the database, as
// "v2:" + Base64 of sealSecret's result. The context names the column and
// row, so a value copied to another row does not open.
#include <string>
#include <string_view>

namespace platform::cert {

// The installation's 32-byte key: derived from a file readable by its owner
// only, made on first use (DataRoot()/backoffice-secrets.key, or the file
// MV_SECRETS_KEY names). Throws platform::sys::Exception when it cannot be
// read or made.
std::string installationKey();

// The context of a value kept in a table's column for one row, e.g.
// storedContext("PARAMETROS.SENHA_CERTIFICADO", 1) = "PARAMETROS.SENHA_CERTIFICADO/1".
std::string storedContext(std::string_view tableColumn, long long row);

bool isSealedStored(std::string_view stored);
// "" stays "".
std::string sealStored(std::string_view plain, std::string_view context);
// A sealed value opened; a value stored before sealing (not "v2:") comes
// back as it is. Throws CertError when the key, context or bytes differ.
std::string openStored(std::string_view stored, std::string_view context);

}  // namespace platform::cert
