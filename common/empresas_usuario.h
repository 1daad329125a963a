#pragma once
// The companies a signed-in user is tied to (EMPRESA_USUARIO): what "Todas
// as Empresas" means in every program that signs a user in to a company.
#include <string>

namespace common {

// The parameter the condition below binds to the user's code.
inline constexpr const char* kParamUsuarioEmpresas = "USU_EMPRESAS";

// "<coluna> IN (the user's companies)", the user's code bound as :USU_EMPRESAS.
inline std::string EmpresasDoUsuario(const std::string& coluna) {
    return coluna + " IN (SELECT EU.COD_EMP FROM EMPRESA_USUARIO EU WHERE EU.COD_USU = :" + kParamUsuarioEmpresas + ")";
}

}  // namespace common
