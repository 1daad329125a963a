#pragma once
// The invoice consult's tests: one statement run and committed.
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <string>

namespace nfeprogram::cons_nota_teste {

inline void Exec(platform::db::Database& d, const std::string& sql) {
    platform::db::Transaction t(d);
    platform::db::TransactionScope s(t);
    platform::db::Query q(d, t);
    q.SetSQL(sql);
    q.ExecSQL();
    s.Commit();
}

}  // namespace nfeprogram::cons_nota_teste
