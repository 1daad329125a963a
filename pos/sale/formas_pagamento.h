#pragma once
// The payment rows of a sale (VENDAS_FORMAS_PAGAMENTO), replaced as a whole.
#include "pos/checkout/pagamento.h"
#include "pos/core/dm.h"

#include <vector>

namespace pos {

// Deletes the sale's rows and inserts `linhas` in one transaction: a failure
// rolls everything back (the old rows stay), shows the message and returns false.
bool GravaFormasPagamento(TDM& dm, int codVenda, const std::vector<checkout::TLinhaFormaPagamento>& linhas);

}  // namespace pos
