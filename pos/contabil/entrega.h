#pragma once
// The point of sale's side of the accounting hand-over: the station's values
// and the process-wide integration library, for EmiteNFCe and the manager.
#include "pos/core/dm.h"
#include "pos/contabil/contabil.h"

#include <fiscal/nfe/webservices/orvinfe.h>

namespace pos::contabil {

// The library the program binds once ("Quorvela.dll" through the name map).
TQuorvela& Biblioteca();
// The station's values for the hand-over (messages through the data module).
Estacao EstacaoPDV(ContextoJanelas& dm);
// After a synchronous authorisation of the loaded document of `nfce`.
// Never raises.
void EntregaContabil(ContextoJanelas& dm, fiscal::nfe::TOrviNFe& nfce, int codVen, bool mostrar);

}  // namespace pos::contabil
