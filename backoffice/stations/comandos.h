#pragma once
// The statement runners the station services share: values always bound,
// each write one unit of work.
#include "backoffice/base/linhas.h"

#include <common/table_register.h>

#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace backoffice::stations::detail {

// Runs one statement on the query's transaction, binding the values its text names.
void Executa(platform::db::Query& q, const std::string& sql, const platform::db::Binds& binds);
// The statements in one transaction of their own, committed once; throws after rollback.
void ExecutaJuntos(platform::db::Database& db, std::initializer_list<std::string> sqls,
                   const platform::db::Binds& binds);
// The work, or `erro` when it threw.
common::Resultado Tenta(const std::function<void()>& trabalho, const std::string& erro);
// The rows of one select (base/linhas.h), read in a transaction of its own.
template <class T, class F>
std::vector<T> Linhas(platform::db::Database& db, const std::string& sql, const platform::db::Binds& binds, F linha) {
    platform::db::Transaction tr(db);
    return backoffice::Linhas<T>(db, tr, sql, binds, linha);
}
inline common::Resultado Ok(int codigo = 0) { return {true, "", "", "", codigo}; }
inline common::Resultado Falha(const std::string& m) { return {false, m, "", "", 0}; }

}  // namespace backoffice::stations::detail
