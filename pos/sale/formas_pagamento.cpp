#include "pos/sale/formas_pagamento.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>

namespace pos {

using platform::db::Query;
using platform::db::TransactionScope;

namespace {

void Exclui(Query& q, int codVenda) {
    q.SetSQL("DELETE FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = :CODVEN");
    q.Params(0).SetAsInteger(codVenda);
    q.ExecSQL();
}

void Insere(Query& q, int codVenda, const std::vector<checkout::TLinhaFormaPagamento>& linhas) {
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

}  // namespace

void GravaFormasPagamento(Query& q, int codVenda, const std::vector<checkout::TLinhaFormaPagamento>& linhas) {
    Exclui(q, codVenda);
    Insere(q, codVenda, linhas);
}

bool GravaFormasPagamento(TDM& dm, int codVenda, const std::vector<checkout::TLinhaFormaPagamento>& linhas) {
    const char* fase = "erro ao excluir as formas de pagamento";
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        Exclui(q, codVenda);
        fase = "erro ao gravar as formas de pagamento";
        Insere(q, codVenda, linhas);
        scope.Commit();
        return true;
    } catch (const std::exception&) {
        dm.Aviso(fase, "MVPDV - Erro", "ERRO");
        return false;
    }
}

bool GravaTrocoCartaoH2(TDM& dm, const TTrocoCartaoH2& h2) {
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        q.SetSQL("INSERT INTO TROCO_CARTAO_H2 (COD_EMP, COD_CAI, COO, CCF, DATA, VALOR, CNPJ_CRED, CPF, TITULO) "
                 "VALUES (:COD_EMP, :COD_CAI, :COO, :CCF, :DIA, :VALOR, :CNPJ, :CPF, :TIT)");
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
