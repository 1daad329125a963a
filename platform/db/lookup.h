#pragma once
// One value or one row in one call: the lookups of a code's name, a setting
// or a count that would otherwise be SetSQL, bind, Open, read, Close and
// Commit written out again. Values always travel as parameters.
//
// With a Transaction the statement runs in it as it stands (started when not
// active; committing stays with the caller). With a Database it runs in a
// read-committed transaction of its own, committed before returning.

#include <platform/db/value.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::db {

class Database;
class Transaction;

class Query;

// Statements prepared once per transaction and text, kept for as long as the
// cache lives: a loop or a screen that runs the same few statements again and
// again asks here instead of preparing each time (a prepare costs the engine
// a round of its own).
class QueryCache {
public:
    explicit QueryCache(Database& db);
    ~QueryCache();
    QueryCache(const QueryCache&) = delete;
    QueryCache& operator=(const QueryCache&) = delete;
    // The Query of this text on this transaction, made and its SQL set on first use.
    Query& Get(Transaction& tr, const std::string& sql);
    // Frees every statement (before their connection is closed).
    void Clear() { queries_.clear(); }

private:
    Database& db_;
    std::map<std::pair<Transaction*, std::string>, std::unique_ptr<Query>> queries_;
};

// ":NAME" and the value bound to it.
using Binds = std::vector<std::pair<std::string, Value>>;

// The first row's columns by name, in the select's order.
class Row {
public:
    Row(std::vector<std::string> names, std::vector<Value> values)
        : names_(std::move(names)), values_(std::move(values)) {}
    const Value& operator[](std::string_view column) const;  // throws "Field 'X' not found"
    const Value& At(std::size_t i) const { return values_.at(i); }
    std::size_t Size() const { return values_.size(); }

private:
    std::vector<std::string> names_;
    std::vector<Value> values_;
};

// The caller's transaction as a scope of the statement's own: started afresh
// (what it had open committed first), committed after the statement, rolled
// back if it throws -- a TransactionScope around that one statement.
struct Scoped {
    Transaction& tr;
};

// The first row, or nullopt when the select returned none.
std::optional<Row> QueryRow(Transaction& tr, std::string_view sql, const Binds& binds = {});
std::optional<Row> QueryRow(Database& db, std::string_view sql, const Binds& binds = {});
std::optional<Row> QueryRow(Scoped s, std::string_view sql, const Binds& binds = {});

// Every row, in the select's order.
std::vector<Row> QueryRows(Transaction& tr, std::string_view sql, const Binds& binds = {});
std::vector<Row> QueryRows(Database& db, std::string_view sql, const Binds& binds = {});
std::vector<Row> QueryRows(Scoped s, std::string_view sql, const Binds& binds = {});

// A statement that returns no rows; the rows it changed.
std::int64_t Execute(Transaction& tr, std::string_view sql, const Binds& binds = {});
std::int64_t Execute(Database& db, std::string_view sql, const Binds& binds = {});
std::int64_t Execute(Scoped s, std::string_view sql, const Binds& binds = {});

// The first column of the first row; nullopt when there is no row or it is NULL.
std::optional<Value> QueryValue(Transaction& tr, std::string_view sql, const Binds& binds = {});
std::optional<Value> QueryValue(Database& db, std::string_view sql, const Binds& binds = {});
std::optional<Value> QueryValue(Scoped s, std::string_view sql, const Binds& binds = {});

// Typed forms: `fallback` when there is no row or the value is NULL.
template <class Where>
std::string QueryString(Where&& w, std::string_view sql, const Binds& binds = {}, std::string fallback = {}) {
    auto v = QueryValue(w, sql, binds);
    return v ? v->AsString() : fallback;
}
template <class Where>
std::int64_t QueryInt(Where&& w, std::string_view sql, const Binds& binds = {}, std::int64_t fallback = 0) {
    auto v = QueryValue(w, sql, binds);
    return v ? v->AsInt64() : fallback;
}
template <class Where>
bool QueryExists(Where&& w, std::string_view sql, const Binds& binds = {}) {
    return QueryRow(w, sql, binds).has_value();
}

}  // namespace platform::db
