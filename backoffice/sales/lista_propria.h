#pragma once
// What a sales window keeps for its one list: the database, the transaction,
// the query and the data source its grid shows it through.
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>

namespace backoffice::sales {

struct ListaPropria {
    // A window that only reads takes a read-only transaction: ending it writes nothing.
    explicit ListaPropria(platform::db::Database& db,
                          platform::db::Isolation isolamento = platform::db::Isolation::ReadCommitted)
        : db_(db), tr_(db, isolamento), q_(db, tr_) {}
    platform::db::Database& db_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
    platform::ui::DataSource* ds_ = nullptr;
};

}  // namespace backoffice::sales
