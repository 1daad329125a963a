#include "estacao/identidade_paf.h"

#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace estacao {

namespace sys = platform::sys;
namespace util = platform::util;

TIdentidadePAF LeIdentidadePAF(const std::string& pastaPrograma, TIdentidadePAF padrao) {
    TIdentidadePAF id = std::move(padrao);
    const sys::TIniFile ini(sys::FindFileNoCase(sys::IncludeTrailingPathDelimiter(pastaPrograma), "PafEcf.ini"));
    id.VersaoER = util::Trim(ini.ReadString("PAF", "VERSAO_ER", id.VersaoER));
    const std::string lista = ini.ReadString("PAF", "ARQUIVOS_AUTENTICADOS", "");
    if (!util::Trim(lista).empty()) {
        id.ArquivosAutenticados.clear();
        for (const std::string& n : util::SplitString(lista, ";"))
            if (!util::Trim(n).empty()) id.ArquivosAutenticados.push_back(util::Trim(n));
    }
    id.PrincipalExe = util::Trim(ini.ReadString("PAF", "PRINCIPAL_EXE", id.PrincipalExe));
    return id;
}

}  // namespace estacao
