#pragma once
// The price services' transactions: each read and each write runs in a
// transaction of its own over one query.
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace backoffice::stock::prices {

// `grava` runs on the query, then the commit; any failure rolls back and
// answers `erro`, nothing on success.
std::optional<std::string> GravaEmTransacao(platform::db::Database& db,
                                            const std::function<void(platform::db::Query&)>& grava,
                                            std::string_view erro);

// What `le` reads with the query, the transaction committed afterwards.
template <class F>
auto LeEmTransacao(platform::db::Database& db, F&& le) {
    platform::db::Transaction tr(db);
    tr.StartTransaction();
    platform::db::Query q(db, tr);
    auto r = le(q);
    q.Close();
    tr.Commit();
    return r;
}

}  // namespace backoffice::stock::prices
