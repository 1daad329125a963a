#pragma once
// The sealing context of a secret column of PARAMETROS, shared by the
// settings form (which seals) and the fiscal set-up (which opens the
// certificate password).
#include <string>

namespace backoffice {

// "PARAMETROS.<column>" bound to the company.
std::string ContextoSegredoParametros(const std::string& coluna, int codEmp);
// The clear value of a sealed column ("" for null); throws
// platform::cert::CertError when it does not open.
std::string AbreSegredoParametros(const std::string& coluna, int codEmp, const std::string& guardado);

}  // namespace backoffice
