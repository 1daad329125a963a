/*
 * Builds and opens the four lists of unpaid bills behind the financial summary and adds up each
 * one. Abre checks the user's right, renews the transaction and calls Lista once per list; Lista
 * joins one of two base selects to a due-date condition, opens the query and sums it. AbreCliente
 * stands apart and fetches a single customer.
 */
#include "backoffice/admin/resumo_service.h"

#include <common/register_forms.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>

namespace backoffice::admin {

namespace db = platform::db;

namespace {

// The INNER JOIN leaves out a receivable whose customer row is missing, while the LEFT JOIN of
// kPagar keeps a payable without its supplier, with no name to show.
const char* kReceber =
    "SELECT R.COD_CTR, R.COD_CLI, C.NOME_CLI, R.PARCELA_CTR, R.DATA_CTR, R.VENCTO_CTR, R.VALOR_CTR FROM"
    " CONTAS_RECEBER R INNER JOIN CLIENTE C ON (C.COD_CLI = R.COD_CLI) WHERE R.COD_EMP = :CODEMP AND"
    " R.DTPAGTO_CTR IS NULL";
const char* kPagar =
    "SELECT P.COD_CPT, P.COD_FOR, F.RAZAO_FOR, P.DATA_CTP, P.DTVENCTO_CTP, P.VALOR_CTP FROM CONTAS_PAGAR P LEFT"
    " JOIN FORNECEDOR F ON (F.COD_FOR = P.COD_FOR) WHERE P.COD_EMP = :CODEMP AND P.DTPAGTO_CTP IS NULL";

enum class Prazo { Vencidas, Proximas };

Currency Lista(db::Query& q, bool receber, Prazo prazo, int codEmp, TDateTime hoje) {
    const std::string venc = receber ? "R.VENCTO_CTR" : "P.DTVENCTO_CTP";
    std::string sql = receber ? kReceber : kPagar;
    sql += prazo == Prazo::Vencidas ? " AND " + venc + " <= :HOJE" : " AND " + venc + " BETWEEN :DE AND :ATE";
    sql += " ORDER BY " + venc + (receber ? ", R.COD_CTR" : ", P.COD_CPT");
    q.Close();
    q.SetSQL(sql);
    q.ParamByName("CODEMP").SetAsInteger(codEmp);
    // With `hoje` on 10 March, Vencidas takes what is due through the 10th and Proximas the 11th
    // to the 15th, so no due date falls in both lists.
    if (prazo == Prazo::Vencidas) {
        q.ParamByName("HOJE").SetAsDate(hoje);
    } else {
        q.ParamByName("DE").SetAsDate(hoje + 1);
        q.ParamByName("ATE").SetAsDate(hoje + 5);
    }
    q.Open();
    const char* valor = receber ? "VALOR_CTR" : "VALOR_CTP";
    Currency total;
    for (q.First(); !q.Eof(); q.Next()) total += q.FieldByName(valor).AsCurrency();
    // Summing leaves the cursor past the last row; the list is handed over at its first.
    q.First();
    return total;
}

}  // namespace

std::string ValorResumo(Currency v) { return "R$ " + platform::sys::FormatCurr("0.00", v); }

TotaisResumo ResumoFinanceiro::Abre(db::Query& ctrVenc, db::Query& ctr, db::Query& ctpVenc, db::Query& ctp,
                                    int codEmp, TDateTime hoje) {
    if (!common::Acesso(kFuncaoResumo, "I"))
        throw platform::sys::Exception("Você não tem permissão para efetuar esta operação.");
    auto& t = ctrVenc.GetTransaction();
    // Work pending in this transaction is committed before the new one starts, which stays open on
    // return because the lists do too.
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
    TotaisResumo r;
    r.receberVencido = Lista(ctrVenc, true, Prazo::Vencidas, codEmp, hoje);
    r.receberProximos = Lista(ctr, true, Prazo::Proximas, codEmp, hoje);
    r.pagarVencido = Lista(ctpVenc, false, Prazo::Vencidas, codEmp, hoje);
    r.pagarProximos = Lista(ctp, false, Prazo::Proximas, codEmp, hoje);
    return r;
}

bool ResumoFinanceiro::AbreCliente(db::Query& q, int codCli) {
    q.Close();
    q.SetSQL("SELECT C.*, V.NOME_CON, L.NOME_CLA FROM CLIENTE C LEFT JOIN CONVENIO V ON (V.COD_CON = C.COD_CON)"
             " LEFT JOIN CLASSIF_CLIENTE L ON (L.COD_CLA = C.COD_CLA) WHERE C.COD_CLI = :CODCLI");
    q.ParamByName("CODCLI").SetAsInteger(codCli);
    q.Open();
    if (!q.Eof()) return true;
    q.Close();
    return false;
}

}  // namespace backoffice::admin
