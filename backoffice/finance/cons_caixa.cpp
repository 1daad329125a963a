/*
 * Reads the company's cash-book movements of a period in one read-only transaction and nets them
 * per cost centre. The two steps meet on the text label built while reading: totals are keyed by
 * it, so a caller can match lines to their total by comparing labels.
 */
#include "backoffice/finance/cons_caixa.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <map>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

std::vector<TotalCentroCaixa> TotaisPorCentro(const std::vector<LinhaConsCaixa>& linhas) {
    std::map<std::string, Currency> saldo;
    for (const auto& l : linhas) {
        auto& s = saldo[l.centroCusto];
        if (Trim(l.dc) == "C") s += l.valor;
        else s -= l.valor;
    }
    std::vector<TotalCentroCaixa> r;
    for (const auto& [centro, v] : saldo) r.push_back({centro, v < Currency() ? Currency() - v : v});
    return r;
}

std::vector<LinhaConsCaixa> ConsultaCaixaService::Lancamentos(const FiltroConsCaixa& f) {
    std::string sql =
        "SELECT F.DATA_MOVIMENTO, F.MOTIVO, F.DC, F.VALOR_MOVIMENTO, C.CONTA, C.DESCRICAO FROM FLUXO_CAIXA F"
        " LEFT JOIN CENTRO_CUSTO C ON (C.CODIGO = F.COD_CENTROCUSTO)"
        " WHERE F.COD_EMP = :EMP AND F.DATA_MOVIMENTO BETWEEN :INI AND :FIM";
    const std::string conta = Trim(f.conta), motivo = Trim(f.motivo);
    // These tests are repeated at the binding below, so a parameter is bound exactly when its
    // condition is in the text. This condition also leaves out movements without a cost centre,
    // whose joined CONTA is NULL.
    if (!conta.empty()) sql += " AND C.CONTA = :CONTA";
    if (!motivo.empty()) sql += " AND F.MOTIVO CONTAINING :MOTIVO";
    sql += " ORDER BY F.DATA_MOVIMENTO, C.CONTA, C.DESCRICAO, F.COD";
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    q.SetSQL(sql);
    q.ParamByName("EMP").SetAsInteger(codEmp_);
    q.ParamByName("INI").SetAsDate(platform::sys::DateOf(f.inicio));
    q.ParamByName("FIM").SetAsDate(platform::sys::DateOf(f.fim));
    if (!conta.empty()) q.ParamByName("CONTA").SetAsString(conta);
    if (!motivo.empty()) q.ParamByName("MOTIVO").SetAsString(motivo);
    std::vector<LinhaConsCaixa> r;
    for (q.Open(); !q.Eof(); q.Next()) {
        LinhaConsCaixa l;
        l.data = q.FieldByName("DATA_MOVIMENTO").AsDateTime();
        // NULL when the outer join found no centre: the label stays empty instead of becoming " -
        // ".
        if (!q.FieldByName("CONTA").IsNull())
            l.centroCusto = Trim(q.FieldByName("CONTA").AsString()) + " - " + Trim(q.FieldByName("DESCRICAO").AsString());
        l.motivo = q.FieldByName("MOTIVO").AsString();
        l.dc = Trim(q.FieldByName("DC").AsString());
        l.valor = q.FieldByName("VALOR_MOVIMENTO").AsCurrency();
        r.push_back(std::move(l));
    }
    q.Close();
    t.Commit();
    return r;
}

}  // namespace backoffice::finance
