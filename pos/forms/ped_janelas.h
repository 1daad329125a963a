#pragma once
// The till's windows the PED forms of the NFC-e manager open (customer
// lookup and situation, supervisor release, products' totals, fiscal menu).
#include "pos/core/contexto_janelas.h"

namespace pos {

// Set by the program's start; `Desliga` leaves them unset again.
void LigaJanelasPED(ContextoJanelas& dm);
void DesligaJanelasPED();

}  // namespace pos
