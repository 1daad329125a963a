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
    s.password = env ? env : ini.ReadString(kLocal, "SENHA_BANCO");
}

LocalDoBanco LeLocalDoBanco(const platform::sys::TIniFile& ini) {
    LocalDoBanco l;
    l.servidor = platform::util::Trim(ini.ReadString(kLocal, "SERVIDOR"));
    const std::string caminho = platform::util::Trim(ini.ReadString(kLocal, "CaminhoBanco"));
    const auto loc = platform::db::ParseDatabaseName(caminho);
    l.caminho = loc.path;
    if (!loc.host.empty() && l.servidor.empty()) {
        l.servidor = loc.host;
        l.porta = loc.port;
    }
    return l;
}

std::string LocalDoBanco::Conexao() const {
    if (servidor.empty()) return caminho;
    return servidor + "/" + std::to_string(porta ? porta : 3050) + ":" + caminho;
}

}  // namespace common
