#pragma once
// What the payables, bank-account and collection services share without
// windows: one statement run with its values bound.
#include "backoffice/finance/contas_corrente.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <string>
#include <vector>

#include <string_view>

namespace backoffice::finance {

// A text trimmed, NULL when empty; a code, NULL when 0.
inline platform::db::Value TextoOuNulo(const std::string& s) {
    const std::string t = platform::util::Trim(s);
    return t.empty() ? platform::db::Value::Null() : platform::db::Value(t);
}
inline platform::db::Value CodigoOuNulo(int c) { return c == 0 ? platform::db::Value::Null() : platform::db::Value(c); }

// Runs `sql` in `t` with every value a parameter; the rows it touched.
inline int Executa(platform::db::Database& db, platform::db::Transaction& t, std::string_view sql,
                   const platform::db::Binds& binds) {
    platform::db::Query q(db, t);
    q.SetSQL(std::string(sql));
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
    return static_cast<int>(q.RowsAffected());
}

// Every row of `sql` read by `le` (a Query at the row to a T), in `t`.
template <class T, class Le>
std::vector<T> LeTodos(platform::db::Database& db, platform::db::Transaction& t, const std::string& sql,
                       const platform::db::Binds& binds, Le le) {
    platform::db::Query q(db, t);
    q.SetSQL(sql);
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    std::vector<T> r;
    for (q.Open(); !q.Eof(); q.Next()) r.push_back(le(q));
    q.Close();
    return r;
}

// The same in a read-only transaction of its own.
template <class T, class Le>
std::vector<T> LeTodos(platform::db::Database& db, const std::string& sql, const platform::db::Binds& binds, Le le) {
    platform::db::Transaction t(db, platform::db::Isolation::ReadOnlyCommitted);
    auto r = LeTodos<T>(db, t, sql, binds, le);
    t.Commit();
    return r;
}

// One statement in a transaction of its own: committed, or any failure
// (and, with `linhas` >= 0, another count of rows touched) thrown as `erro`.
inline void ExecutaSozinho(platform::db::Database& db, std::string_view sql, const platform::db::Binds& binds,
                           const std::string& erro, int linhas = -1) {
    platform::db::Transaction t(db);
    try {
        platform::db::TransactionScope s(t);
        if (Executa(db, t, sql, binds) != linhas && linhas >= 0) throw ErroFinanceiro(erro);
        s.Commit();
    } catch (const std::exception&) {
        throw ErroFinanceiro(erro);
    }
}

}  // namespace backoffice::finance
