#pragma once
// The service-order DAV without its window: joining another open order.
#include "pos/core/dm.h"

#include <cstdint>
#include <string>

namespace pos::paf {

// Joins the open order numbered `sequenciaOutra` of this company into order
// `codigo`: its lines (cancelled ones included) continue this order's
// numbering, its history and its number go to this order's
// ORDEM_SERVICO_ANTERIOR and it is marked FLAG_TRANSFERIDA 1, all in one
// unit of work. "" when done, else the message ("OS não encontrada" ...).
std::string JuntaOrdemServico(TDM& dm, int codigo, std::int64_t sequenciaOutra);

}  // namespace pos::paf
