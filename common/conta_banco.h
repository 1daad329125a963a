#pragma once
// Where a station's database is and the account the programs use, from
// dovuzazodav.ini [ConfiguracaoLocal]: USUARIO_BANCO (SYSDBA when empty) and
// the password from MV_DB_PASSWORD or SENHA_BANCO, so it need not sit in a
// file. CaminhoBanco may carry its host ("srv01:C:\...", as the
// configuration tool writes it next to SERVIDOR) or be a bare path.
#include <platform/db/database.h>

#include <string>

namespace platform::sys {
class TIniFile;
}

namespace common {

// The settings' database account.
void AplicaContaDoBanco(const platform::sys::TIniFile& ini, platform::db::ConnectionSettings& s);

struct LocalDoBanco {
    std::string servidor;  // "" for this machine's embedded engine
    int porta = 0;         // 0: the server's default
    std::string caminho;   // the file on that host
    // "servidor/porta:caminho" (port 3050 by default), or the bare path
    // for the embedded engine.
    std::string Conexao() const;
};
// SERVIDOR and CaminhoBanco; a host inside CaminhoBanco is taken off the
// path (and is the server when SERVIDOR is empty).
LocalDoBanco LeLocalDoBanco(const platform::sys::TIniFile& ini);

}  // namespace common
