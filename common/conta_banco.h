#pragma once
// Where a station's database is and the account the programs use, from
// dovuzazodav.ini [ConfiguracaoLocal]: USUARIO_BANCO (SYSDBA when empty) and
// the password from MV_DB_PASSWORD or SENHA_BANCO, so it need not sit in a
// file. CaminhoBanco may carry its host ("srv01:C:\...", as the
// configuration tool writes it next to SERVIDOR) or be a bare path.
#include <platform/db/database.h>
#include <platform/db/location.h>

#include <string>

namespace platform::sys {
class TIniFile;
}

namespace common {

// The settings' database account.
void AplicaContaDoBanco(const platform::sys::TIniFile& ini, platform::db::ConnectionSettings& s);

// SERVIDOR and CaminhoBanco read into one location (platform::db::LocateDatabase:
// a host inside CaminhoBanco is the server).
platform::db::DatabaseLocation LeLocalDoBanco(const platform::sys::TIniFile& ini);

}  // namespace common
