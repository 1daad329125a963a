#pragma once
// The statement runners the admin services share: values always bound by
// name, each call one unit of work on the transaction it is given (the
// rows of a select: base/linhas.h).
#include "backoffice/base/linhas.h"

#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <string>

namespace backoffice::admin {

// One statement; throws after the rollback.
inline void Executa(platform::db::Database& db, platform::db::Transaction& tr, const std::string& sql,
                    const platform::db::Binds& binds) {
    platform::db::TransactionScope escopo(tr);
    platform::db::Query q(db, tr);
    q.SetSQL(sql);
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
    escopo.Commit();
}

}  // namespace backoffice::admin
