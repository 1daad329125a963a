#pragma once
// The payment rows of a sale (VENDAS_FORMAS_PAGAMENTO), replaced as a whole.
#include "pos/core/dm.h"
#include "pos/sale/linha_pagamento.h"

#include <platform/db/query.h>

#include <string>
#include <type_traits>
#include <vector>

namespace pos {

// Deletes the sale's rows and inserts `linhas` in one transaction: a failure
// rolls everything back (the old rows stay), shows the message and returns false.
bool GravaFormasPagamento(ContextoJanelas& dm, int codVenda, const std::vector<checkout::TLinhaFormaPagamento>& linhas);
// The same replacement in q's transaction, which the caller commits; throws.
// Q: a platform::db::Query or a query of prepared statements; `fase`, when
// given, names the step under way for the message.
template <class Q, class = std::enable_if_t<!std::is_base_of_v<ContextoJanelas, Q>>>
void GravaFormasPagamento(Q& q, int codVenda, const std::vector<checkout::TLinhaFormaPagamento>& linhas,
                          const char** fase = nullptr) {
    if (fase) *fase = "erro ao excluir as formas de pagamento";
    q.SetSQL("DELETE FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = :CODVEN");
    q.Params(0).SetAsInteger(codVenda);
    q.ExecSQL();
    if (fase) *fase = "erro ao gravar as formas de pagamento";
    q.SetSQL("INSERT INTO VENDAS_FORMAS_PAGAMENTO(COD_VENDA, COD_FORMA, VALOR, TEF_BANDEIRA, TEF_AUT) "
             "VALUES(:CODVENDA, :CODFORMA, :VALOR, :TEF_BANDEIRA, :TEF_AUT)");
    for (const auto& l : linhas) {
        q.Params(0).SetAsInteger(codVenda);
        q.Params(1).SetAsInteger(l.COD_FORMA);
        q.Params(2).SetAsCurrency(l.VALOR);
        // The change row carries no card columns.
        if (l.Troco) {
            q.Params(3).Clear();
            q.Params(4).Clear();
        } else {
            q.Params(3).SetAsString(l.TEF_BANDEIRA);
            q.Params(4).SetAsString(l.TEF_AUT);
        }
        q.ExecSQL();
    }
}

// The change given on a card (TROCO_CARTAO_H2), written with a column list.
struct TTrocoCartaoH2 {
    int COD_EMP = 0, COD_CAI = 0, COO = 0, CCF = 0;
    platform::sys::TDateTime DATA{};
    Currency VALOR;
    std::string CNPJ_CRED, CPF, TITULO;
};
// False, with the message shown, when the row could not be written: the
// caller stops instead of losing the record.
bool GravaTrocoCartaoH2(ContextoJanelas& dm, const TTrocoCartaoH2& h2);

}  // namespace pos
