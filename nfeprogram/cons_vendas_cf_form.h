#pragma once
// The sales-import form (TFrmConsVendasCF), shown modally by the NF-e
// manager's "Copiar NFCe Espelho" over an invoice form it created without
// showing. True when "Gerar NF-e" filled that form (the manager's
// vCopiaNfce); false when it was left with "Cancelar".
#include "nfeprogram/dm.h"

namespace nfeprogram {

class TFrmNotaFiscal;

bool ImportaVendasCF(TDM& dm, TFrmNotaFiscal& nota);

}  // namespace nfeprogram
