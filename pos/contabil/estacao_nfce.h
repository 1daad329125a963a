#pragma once
// What the station's NFC-e files and clock rely on, whoever set the component
// up: each file in its folder, the events kept, the authorised document never
// rewritten by a later consultation, and the issuing state's UTC offset.
#include "pos/core/nfce.h"

#include <fiscal/nfe/webservices/orvinfe.h>

namespace pos {

// Folders left empty by a component set up for the company (its events
// folder as PathSalvar) become the company's authorised, events and voided
// folders; SalvarEvento on; AtualizarXMLCancelado off; the machine's zone
// replaced by the state's (tzPCN) and made the process's.
void AjustaEstacaoNFCe(ContextoJanelas& dm, fiscal::nfe::TOrviNFe& nfce);

// Now in the zone of the state (IBGE code; 0: the component's state) under
// the component's setting.
platform::sys::TDateTime AgoraNoEstado(fiscal::nfe::TOrviNFe& nfce, int cUF = 0);

}  // namespace pos
