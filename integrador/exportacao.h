#pragma once
// The sale export: the pending sales with their items, payments, instalments
// and cheques into VENDAS.TXT of the exchange folder, each marked exported in
// the same unit of work. The file is written under a temporary name and
// renamed; a VENDAS.TXT still waiting blocks the pass.
#include "integrador/integracao.h"

#include <platform/db/value.h>

#include <string>

namespace integrador {

// A value as the file writes it (the station's settings): NULL empty,
// decimals without trailing zeros, dates dd/mm/yyyy, date and time without
// a midnight time.
std::string TextoDoValor(const platform::db::Value& v);

// Receivables of handed-over sales of the served company are deleted, once
// the outside system has taken VENDAS.TXT. Commits on its own.
void ApagaContasRec(TDM& dm);
// One export pass over the connected database.
void ExportaVendas(TDM& dm);
// Step 7 of a database's turn.
void btnVendasClick(TDM& dm);

}  // namespace integrador
