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
    return LocalDoBanco::De(ini.ReadString(kLocal, "SERVIDOR"), ini.ReadString(kLocal, "CaminhoBanco"));
}

LocalDoBanco LocalDoBanco::De(const std::string& servidor, const std::string& caminhoBanco) {
    LocalDoBanco l;
    l.servidor = platform::util::Trim(servidor);
    const std::string caminho = platform::util::Trim(caminhoBanco);
    if (caminho.empty()) return l;  // no database named: nothing to parse
    const auto loc = platform::db::ParseDatabaseName(caminho);
    l.caminho = loc.path;
    if (!loc.host.empty()) {
        l.servidor = loc.host;
        l.porta = loc.port;
    }
    return l;
}

std::string LocalDoBanco::Conexao(int portaPadrao) const {
    if (servidor.empty()) return caminho;
    const int p = porta ? porta : portaPadrao;
    return servidor + (p ? "/" + std::to_string(p) : std::string()) + ":" + caminho;
}

}  // namespace common
