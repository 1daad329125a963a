/*
 * Two writers that share one pattern: a scope on the shared transaction, the statements, then
 * Commit, with any standard exception turned into an error message and a false result. Nothing is
 * thrown on for those failures, so the caller learns of them only by testing the result.
 */
#include "pos/sale/formas_pagamento.h"
#include "pos/core/consulta.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>

namespace pos {

bool GravaFormasPagamento(ContextoJanelas& dm, int codVenda, const std::vector<checkout::TLinhaFormaPagamento>& linhas) {
    // The helper gets this pointer's address and moves it on from the delete text to the insert
    // text, so the catch shows the step that failed. A failing Commit is reported with the
    // insert's text.
    const char* fase = "erro ao excluir as formas de pagamento";
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        GravaFormasPagamento(q, codVenda, linhas, &fase);
        scope.Commit();
        return true;
    } catch (const std::exception&) {
        dm.Aviso(fase, "MVPDV - Erro", "ERRO");
        return false;
    }
}

bool GravaTrocoCartaoH2(ContextoJanelas& dm, const TTrocoCartaoH2& h2) {
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        q.SetSQL("INSERT INTO TROCO_CARTAO_H2 (COD_EMP, COD_CAI, COO, CCF, DATA, VALOR, CNPJ_CRED, CPF, TITULO) "
                 "VALUES (:COD_EMP, :COD_CAI, :COO, :CCF, :DIA, :VALOR, :CNPJ, :CPF, :TIT)");
        // Parameters go by position, so these calls must follow the order of the VALUES list;
        // index 4 is :DIA, which feeds the column DATA.
        q.Params(0).SetAsInteger(h2.COD_EMP);
        q.Params(1).SetAsInteger(h2.COD_CAI);
        q.Params(2).SetAsInteger(h2.COO);
        q.Params(3).SetAsInteger(h2.CCF);
        q.Params(4).SetAsDate(h2.DATA);
        q.Params(5).SetAsCurrency(h2.VALOR);
        q.Params(6).SetAsString(h2.CNPJ_CRED);
        q.Params(7).SetAsString(h2.CPF);
        q.Params(8).SetAsString(h2.TITULO);
        q.ExecSQL();
        scope.Commit();
        return true;
    } catch (const std::exception&) {
        dm.Aviso("Erro ao gravar o troco no cartão", "MVPDV - Erro", "ERRO");
        return false;
    }
}

}  // namespace pos
