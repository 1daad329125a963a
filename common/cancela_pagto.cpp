/*
 * Looks up one paid instalment of a payable and undoes its payment, each in a transaction of its
 * own. A non-null DTPAGTO_CTP is what counts as paid: the look-up filters on it and the
 * cancellation tests it again in its UPDATE. The two share no data, so a cancellation takes
 * nothing from an earlier look-up.
 */
#include "common/cancela_pagto.h"

#include "common/register_forms.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace common {

std::optional<PagamentoCTP> CancelaPagtoService::Busca(int codCpt, int seqCtp) {
    platform::db::Transaction t(db_);
    platform::db::TransactionScope escopo(t);
    platform::db::Query q(db_, t);
    // With the inner join, a payable whose supplier row is missing comes back as not found, the
    // same as an unpaid one.
    q.SetSQL("SELECT C.*, F.RAZAO_FOR FROM CONTAS_PAGAR C JOIN FORNECEDOR F ON F.COD_FOR = C.COD_FOR "
             "WHERE C.COD_CPT = :CODCPT AND C.SEQUENCIA_CTP = :SEQCTP AND C.DTPAGTO_CTP IS NOT NULL");
    q.ParamByName("CODCPT").SetAsInteger(codCpt);
    q.ParamByName("SEQCTP").SetAsInteger(seqCtp);
    q.Open();
    std::optional<PagamentoCTP> p;
    if (!q.Eof()) {
        PagamentoCTP v;
        v.codEmp = q.FieldByName("COD_EMP").AsInteger();
        v.codFor = q.FieldByName("COD_FOR").AsInteger();
        v.razaoFor = q.FieldByName("RAZAO_FOR").AsString();
        v.tipoDoc = q.FieldByName("TIPO_DOC_CTP").AsString();
        v.numDoc = q.FieldByName("NUM_DOC_CTP").AsString();
        v.valor = q.FieldByName("VALOR_CTP").AsCurrency();
        v.vencimento = q.FieldByName("DTVENCTO_CTP").AsDateTime();
        v.obs = q.FieldByName("OBS_CTP").AsString();
        v.desconto = q.FieldByName("DESCONTO_CTP").AsCurrency();
        v.acrescimo = q.FieldByName("ACRESCIMO_CTP").AsCurrency();
        v.valorPago = q.FieldByName("VALOR_PAGO_CTP").AsCurrency();
        v.cheque = q.FieldByName("CHEQUE").AsString();
        p = v;
    }
    q.Close();
    escopo.Commit();
    return p;
}

// The right is asked first and both texts are converted before the transaction opens, so a refusal
// or a text such as "12a" ends the call with no statement run.
void CancelaPagtoService::Cancela(const std::string& codCpt, const std::string& seqCtp) {
    if (!acesso_.empty() && !Acesso(acesso_, "C")) throw SemDireitoCancelaPagto();
    const int cod = platform::sys::StrToInt(platform::util::Trim(codCpt));
    const int seq = platform::sys::StrToInt(platform::util::Trim(seqCtp));
    platform::db::Transaction t(db_);
    platform::db::TransactionScope escopo(t);
    platform::db::Query q(db_, t);
    // Emptying the date makes the row fail this WHERE from then on, so a second cancellation of
    // the same instalment matches no row and ends in the exception below.
    q.SetSQL("UPDATE CONTAS_PAGAR SET DTPAGTO_CTP = NULL, VALOR_PAGO_CTP = NULL, DESCONTO_CTP = NULL, "
             "ACRESCIMO_CTP = NULL, CODIGO_FORMA_PAGAMENTO = NULL, CHEQUE = NULL "
             "WHERE COD_CPT = :CODCPT AND SEQUENCIA_CTP = :SEQCTP AND DTPAGTO_CTP IS NOT NULL");
    q.ParamByName("CODCPT").SetAsInteger(cod);
    q.ParamByName("SEQCTP").SetAsInteger(seq);
    q.ExecSQL();
    // Cancelled at another station meanwhile: nothing of ours to undo.
    if (q.RowsAffected() != 1) throw platform::sys::Exception("Pagamento não encontrado");
    escopo.Commit();
}

}  // namespace common
