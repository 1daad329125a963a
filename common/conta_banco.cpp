/*
 * Fills a station's database account and location from the [ConfiguracaoLocal] section, with one
 * environment variable able to stand in for the stored password.
 */
#include "common/conta_banco.h"

#include <platform/sys/ini.h>
#include <platform/util/text.h>

#include <cstdlib>

namespace common {

namespace {
constexpr const char* kLocal = "ConfiguracaoLocal";
}

void AplicaContaDoBanco(const platform::sys::TIniFile& ini, platform::db::ConnectionSettings& s) {
    const std::string usuario = platform::util::Trim(ini.ReadString(kLocal, "USUARIO_BANCO"));
    s.user = usuario.empty() ? "SYSDBA" : usuario;
    const char* env = std::getenv("MV_DB_PASSWORD");
    // The variable wins whenever it is set, even to an empty text; SENHA_BANCO is read just when
    // it is unset.
    s.password = env ? env : ini.ReadString(kLocal, "SENHA_BANCO");
}

platform::db::DatabaseLocation LeLocalDoBanco(const platform::sys::TIniFile& ini) {
    return platform::db::LocateDatabase(ini.ReadString(kLocal, "SERVIDOR"), ini.ReadString(kLocal, "CaminhoBanco"));
}

}  // namespace common
