#pragma once
// The payment rows of a sale (VENDAS_FORMAS_PAGAMENTO), replaced as a whole.
#include "pos/checkout/pagamento.h"
#include "pos/core/dm.h"

#include <platform/db/query.h>

#include <string>
#include <vector>

namespace pos {

// Deletes the sale's rows and inserts `linhas` in one transaction: a failure
// rolls everything back (the old rows stay), shows the message and returns false.
bool GravaFormasPagamento(TDM& dm, int codVenda, const std::vector<checkout::TLinhaFormaPagamento>& linhas);
// The same replacement in q's transaction, which the caller commits; throws.
void GravaFormasPagamento(platform::db::Query& q, int codVenda,
                          const std::vector<checkout::TLinhaFormaPagamento>& linhas);

// The change given on a card (TROCO_CARTAO_H2), written with a column list.
struct TTrocoCartaoH2 {
    int COD_EMP = 0, COD_CAI = 0, COO = 0, CCF = 0;
    platform::sys::TDateTime DATA{};
    Currency VALOR;
    std::string CNPJ_CRED, CPF, TITULO;
};
// False, with the message shown, when the row could not be written: the
// caller stops instead of losing the record.
bool GravaTrocoCartaoH2(TDM& dm, const TTrocoCartaoH2& h2);

}  // namespace pos
