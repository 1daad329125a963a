#pragma once
// A statement with its values run and committed in a unit of its own, for
// the collection tests' fixtures.
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <string>

namespace backoffice::finance::testing {

inline void ExecutaSql(platform::db::Database& base, const std::string& sql, const platform::db::Binds& b = {}) {
    platform::db::Transaction t(base);
    platform::db::TransactionScope s(t);
    platform::db::Query q(base, t);
    q.SetSQL(sql);
    for (const auto& [n, v] : b) q.ParamByName(n).SetValue(v);
    q.ExecSQL();
    s.Commit();
}

}  // namespace backoffice::finance::testing
