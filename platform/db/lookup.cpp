#include "platform/db/lookup.h"

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace platform::db {

const Value& Row::operator[](std::string_view column) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (platform::util::UpperCase(names_[i]) == platform::util::UpperCase(column)) return values_[i];
    throw std::runtime_error("Field '" + std::string(column) + "' not found");
}

QueryCache::QueryCache(Database& db) : db_(db) {}
QueryCache::~QueryCache() = default;

Query& QueryCache::Get(Transaction& tr, const std::string& sql) {
    auto& q = queries_[{&tr, sql}];
    if (!q) {
        q = std::make_unique<Query>(db_, tr);
        q->SetSQL(sql);
    }
    return *q;
}

std::optional<Row> QueryRow(Transaction& tr, std::string_view sql, const Binds& binds) {
    Query q(tr.Owner(), tr);
    q.SetSQL(std::string(sql));
    for (const auto& [name, value] : binds) q.ParamByName(name).SetValue(value);
    q.Open();
    std::optional<Row> row;
    if (!q.Eof()) {
        std::vector<std::string> names;
        std::vector<Value> values;
        for (std::size_t i = 0; i < q.FieldCount(); ++i) {
            names.push_back(q.Fields(i).FieldName());
            values.push_back(q.Fields(i).GetValue());
        }
        row.emplace(std::move(names), std::move(values));
    }
    q.Close();
    return row;
}

std::optional<Row> QueryRow(Database& db, std::string_view sql, const Binds& binds) {
    Transaction tr(db);
    TransactionScope scope(tr);
    auto row = QueryRow(tr, sql, binds);
    scope.Commit();
    return row;
}

namespace {
std::optional<Value> First(std::optional<Row> row) {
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

}  // namespace platform::db
