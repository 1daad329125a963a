#pragma once
// The rows of one select as values of the caller's type: the statement with
// its values bound by name, in one unit of work on the transaction given.
#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <string>
#include <vector>

namespace backoffice {

template <class T, class F>
std::vector<T> Linhas(platform::db::Database& db, platform::db::Transaction& tr, const std::string& sql,
                      const platform::db::Binds& binds, F linha) {
    platform::db::TransactionScope escopo(tr);
    platform::db::Query q(db, tr);
    q.SetSQL(sql);
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    std::vector<T> v;
    for (q.Open(); !q.Eof(); q.Next()) v.push_back(linha(q));
    q.Close();
    escopo.Commit();
    return v;
}

}  // namespace backoffice
