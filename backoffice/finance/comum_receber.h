#pragma once
// What the receivables services share inside (receber.cpp, cartao.cpp,
// venda_receber.cpp): the refusal that names what was refused, one unit of
// work with its result, and a list read again in a fresh transaction.
#include "backoffice/finance/receber.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <stdexcept>
#include <string>

namespace backoffice::finance::detail {

// A refusal that names what was refused (not a database failure).
struct Recusa : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `trabalho` in one transaction: committed, or rolled back with the refusal's
// text, or `erro` for a database failure (read when it fails: the work may
// name a later step's error as it goes).
template <class F>
ResultadoReceber Transacao(platform::db::Database& base, const char* const& erro, F trabalho) {
    platform::db::Transaction tr(base);
    try {
        platform::db::TransactionScope scope(tr);
        trabalho(tr);
        scope.Commit();
        return {true, "", ""};
    } catch (const Recusa& r) {
        return {false, r.what(), ""};
    } catch (const std::exception&) {
        return {false, erro, ""};
    }
}

// `q` closed, its transaction ended and started again, then opened on `sql`
// with every value bound. Its grid is told once, of the new rows (not
// emptied and rebuilt).
inline void Reabre(platform::db::Query& q, const std::string& sql, const platform::db::Binds& binds) {
    platform::db::Transaction& tr = q.GetTransaction();
    platform::db::ControlsDisabled uma(q);
    q.Close();
    if (tr.InTransaction()) tr.Commit();
    tr.StartTransaction();
    // The same search again keeps its prepared statement.
    if (q.SQL() != sql) q.SetSQL(sql);
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    q.Open();
}

}  // namespace backoffice::finance::detail
