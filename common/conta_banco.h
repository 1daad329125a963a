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
    // SERVIDOR and CaminhoBanco as the INI has them: a host inside
    // CaminhoBanco is taken off the path and is the server (the whole
    // address as written wins over SERVIDOR).
    static LocalDoBanco De(const std::string& servidor, const std::string& caminhoBanco);
    // "servidor[/porta]:caminho" (the port given, or `portaPadrao` when
    // not 0), or the bare path for the embedded engine.
    std::string Conexao(int portaPadrao = 0) const;
};
LocalDoBanco LeLocalDoBanco(const platform::sys::TIniFile& ini);

}  // namespace common
