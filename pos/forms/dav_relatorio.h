#pragma once
// The budget DAV on a non-fiscal printer (the first configuration switch):
// the A5 report "RelatorioDAV" (Report/RelatorioDAV.rpt) previewed for the
// printer named "DAV", then the budget marked printed.
#include "pos/core/contexto_janelas.h"

#include <platform/report/prepared.h>

#include <functional>

namespace pos {

// The report of the open budget `codigo` of this company; false (nothing
// prepared) when there is none.
bool PreparaRelatorioDAV(ContextoJanelas& dm, int codigo, platform::report::PreparedReport& pronto);
// Prepares, shows the preview and writes COD_CAI and STATUS 3 (COO and
// STATUS_ALTERADO untouched). False when nothing was printed; errors raise
// with their message ("Erro ao buscar os dados da empresa", "Erro ao
// atualizar o Orçamento").
bool ImprimeDAVNaoFiscal(ContextoJanelas& dm, int codigo);

}  // namespace pos
