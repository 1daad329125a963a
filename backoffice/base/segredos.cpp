/*
 * Ties each sealed PARAMETROS value to its column and company: opening rebuilds the context
 * string, so both arguments must match those used at sealing.
 */
#include "backoffice/base/segredos.h"

#include <platform/cert/stored_secret.h>

namespace backoffice {

std::string ContextoSegredoParametros(const std::string& coluna, int codEmp) {
    return platform::cert::storedContext("PARAMETROS." + coluna, codEmp);
}

std::string AbreSegredoParametros(const std::string& coluna, int codEmp, const std::string& guardado) {
    return platform::cert::openStored(guardado, ContextoSegredoParametros(coluna, codEmp));
}

}  // namespace backoffice
