#pragma once
// One statement as one unit of work: its own transaction, committed, or
// rolled back when it fails (the error propagates). Values are bound.
#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <cstdint>
#include <string>

namespace backoffice::sales {

// The rows the statement changed.
inline std::int64_t ExecutaSozinho(platform::db::Database& db, const std::string& sql, const platform::db::Binds& binds) {
    platform::db::Transaction tr(db);
    platform::db::TransactionScope scope(tr);
    platform::db::Query q(db, tr);
    q.SetSQL(sql);
    for (const auto& [n, v] : binds) q.ParamByName(n).SetValue(v);
    q.ExecSQL();
    const auto linhas = q.RowsAffected();
    scope.Commit();
    return linhas;
}

}  // namespace backoffice::sales
