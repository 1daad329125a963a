#pragma once
// Tables Banco Inter publishes and other layouts share: the two-digit code of
// each of 81 occurrence kinds ("02" for any other) and the reason texts by
// kind and code ("NN - Outros Motivos" for an unlisted one), and the
// remittance command codes.
#include <string>

#include "boleto/tipoocorrencia.h"

namespace boleto::inter {

std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo);
std::string Motivo(TOrviTipoOcorrencia tipo, int codigo);
// Remittance command codes to kinds; any other code is a registration.
TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);

}  // namespace boleto::inter
