/*
 * Runs one statement per call and hands back copies of its results. The Transaction overloads do
 * the work; the Database and Scoped ones wrap them in a TransactionScope, on a new transaction or
 * on the caller's, and commit once the result is in hand. QueryValue is built on QueryRow.
 * QueryCache is separate: it keeps prepared queries for callers that repeat them.
 */
#include "platform/db/lookup.h"

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace platform::db {

// Names match in any case. When a select returns two columns of the same name, the first is found;
// At reaches the other.
const Value& Row::operator[](std::string_view column) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (platform::util::UpperCase(names_[i]) == platform::util::UpperCase(column)) return values_[i];
    throw std::runtime_error("Field '" + std::string(column) + "' not found");
}

QueryCache::QueryCache(Database& db) : db_(db) {}
QueryCache::~QueryCache() = default;

Query& QueryCache::Get(Transaction& tr, const std::string& sql) {
    // The key is the transaction's address and the exact text, so the same SQL with other spacing
    // is another entry. Entries stay until Clear, so a transaction must not be destroyed while its
    // queries are still cached.
    auto& q = queries_[{&tr, sql}];
    if (!q) {
        q = std::make_unique<Query>(db_, tr);
        q->SetSQL(sql);
    }
    return *q;
}

namespace {
void Bind(Query& q, std::string_view sql, const Binds& binds) {
    // The text comes first, since the parameters looked up by name come from it.
    q.SetSQL(std::string(sql));
    for (const auto& [name, value] : binds) q.ParamByName(name).SetValue(value);
}

// Copies names and values out, so the Row stays valid after the query moves on or closes.
Row Current(Query& q) {
    std::vector<std::string> names;
    std::vector<Value> values;
    for (std::size_t i = 0; i < q.FieldCount(); ++i) {
        names.push_back(q.Fields(i).FieldName());
        values.push_back(q.Fields(i).GetValue());
    }
    return Row(std::move(names), std::move(values));
}

// `run` inside a scope on `tr`, committed when it returns.
template <class F>
auto InScope(Transaction& tr, F run) {
    TransactionScope scope(tr);
    // If run throws, Commit is skipped and the scope rolls back as it unwinds. The result is
    // complete before the commit, so it does not depend on the transaction any more.
    auto r = run(tr);
    scope.Commit();
    return r;
}

template <class F>
auto InOwn(Database& db, F run) {
    Transaction tr(db);
    return InScope(tr, run);
}
}  // namespace

std::optional<Row> QueryRow(Transaction& tr, std::string_view sql, const Binds& binds) {
    Query q(tr.Owner(), tr);
    Bind(q, sql, binds);
    q.Open();
    std::optional<Row> row;
    // Just the first row is read, however many the select would return.
    if (!q.Eof()) row = Current(q);
    q.Close();
    return row;
}

std::optional<Row> QueryRow(Database& db, std::string_view sql, const Binds& binds) {
    // The lambda passes a Transaction, which picks the overload above and not this one again.
    return InOwn(db, [&](Transaction& tr) { return QueryRow(tr, sql, binds); });
}

std::optional<Row> QueryRow(Scoped s, std::string_view sql, const Binds& binds) {
    return InScope(s.tr, [&](Transaction& tr) { return QueryRow(tr, sql, binds); });
}

std::vector<Row> QueryRows(Transaction& tr, std::string_view sql, const Binds& binds) {
    Query q(tr.Owner(), tr);
    Bind(q, sql, binds);
    q.Open();
    std::vector<Row> rows;
    for (; !q.Eof(); q.Next()) rows.push_back(Current(q));
    q.Close();
    return rows;
}

std::vector<Row> QueryRows(Database& db, std::string_view sql, const Binds& binds) {
    return InOwn(db, [&](Transaction& tr) { return QueryRows(tr, sql, binds); });
}

std::vector<Row> QueryRows(Scoped s, std::string_view sql, const Binds& binds) {
    return InScope(s.tr, [&](Transaction& tr) { return QueryRows(tr, sql, binds); });
}

std::int64_t Execute(Transaction& tr, std::string_view sql, const Binds& binds) {
    Query q(tr.Owner(), tr);
    Bind(q, sql, binds);
    q.ExecSQL();
    return q.RowsAffected();
}

std::int64_t Execute(Database& db, std::string_view sql, const Binds& binds) {
    return InOwn(db, [&](Transaction& tr) { return Execute(tr, sql, binds); });
}

std::int64_t Execute(Scoped s, std::string_view sql, const Binds& binds) {
    return InScope(s.tr, [&](Transaction& tr) { return Execute(tr, sql, binds); });
}

namespace {
std::optional<Value> First(std::optional<Row> row) {
    // No row, no columns and a NULL first column all give nullopt; a caller that must tell them
    // apart needs QueryRow.
    if (!row || row->Size() == 0 || row->At(0).IsNull()) return std::nullopt;
    return row->At(0);
}
}  // namespace

std::optional<Value> QueryValue(Transaction& tr, std::string_view sql, const Binds& binds) {
    return First(QueryRow(tr, sql, binds));
}

std::optional<Value> QueryValue(Database& db, std::string_view sql, const Binds& binds) {
    return First(QueryRow(db, sql, binds));
}

std::optional<Value> QueryValue(Scoped s, std::string_view sql, const Binds& binds) {
    return First(QueryRow(s, sql, binds));
}

}  // namespace platform::db
