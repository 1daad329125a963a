#pragma once
// The reads and writes the table services share: values bound by name, a
// statement or a select in the caller's transaction, a select in a read-only
// transaction of its own (read committed: it costs no forced write), and the
// field readers (text trimmed, null as 0).
#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <cstdint>
#include <string>

namespace pos::mesas {

// The names the table services write their statements with.
namespace db = platform::db;
namespace sys = platform::sys;
namespace util = platform::util;
using db::Binds;
using db::Query;
using db::Transaction;
using db::TransactionScope;
using db::Value;

}  // namespace pos::mesas

namespace pos::mesas::sql {

inline void Liga(platform::db::Query& q, const platform::db::Binds& binds) {
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
}

inline std::int64_t Executa(platform::db::Transaction& tr, const std::string& sql,
                            const platform::db::Binds& binds = {}) {
    return platform::db::Execute(tr, sql, binds);
}

// Every row of a select, one call each.
template <class F>
void Linhas(platform::db::Transaction& tr, const std::string& sql, const platform::db::Binds& binds, F f) {
    platform::db::Query q(tr.Owner(), tr);
    q.SetSQL(sql);
    Liga(q, binds);
    q.Open();
    for (; !q.Eof(); q.Next()) f(q);
    q.Close();
}

template <class F>
void Linhas(platform::db::Database& d, const std::string& sql, const platform::db::Binds& binds, F f) {
    platform::db::Transaction tr(d, platform::db::Isolation::ReadOnlyCommitted);
    platform::db::TransactionScope s(tr);
    Linhas(tr, sql, binds, f);
    s.Commit();
}

inline std::string Tx(const platform::db::Query& q, const char* c) {
    return platform::util::Trim(q.FieldByName(c).AsString());
}
inline int In(const platform::db::Query& q, const char* c) {
    return q.FieldByName(c).IsNull() ? 0 : q.FieldByName(c).AsInteger();
}
inline platform::sys::Currency Cu(const platform::db::Query& q, const char* c) {
    return q.FieldByName(c).IsNull() ? platform::sys::Currency() : q.FieldByName(c).AsCurrency();
}
inline platform::sys::TDateTime Dt(const platform::db::Query& q, const char* c) {
    return q.FieldByName(c).IsNull() ? platform::sys::TDateTime(0) : q.FieldByName(c).AsDateTime();
}

}  // namespace pos::mesas::sql
