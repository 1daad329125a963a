#pragma once
// The accounting-integration console (TFrmGerOnvio, "Consulta Contábil") of
// the NF-e program, shown modally by the manager's "Gerenciador Contábil".
#include "nfeprogram/dm.h"

namespace nfeprogram {

void MostraGerOnvio(TDM& dm);

}  // namespace nfeprogram
