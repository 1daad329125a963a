/*
 * Runs the caller's write in a transaction of its own and turns a std::exception into the given
 * text, so the caller tests the result instead of catching.
 */
#include "backoffice/stock/prices/transacao.h"

namespace backoffice::stock::prices {

std::optional<std::string> GravaEmTransacao(platform::db::Database& db,
                                            const std::function<void(platform::db::Query&)>& grava,
                                            std::string_view erro) {
    platform::db::Transaction tr(db);
    try {
        tr.StartTransaction();
        platform::db::Query q(db, tr);
        grava(q);
        tr.Commit();
        return std::nullopt;
    } catch (const std::exception&) {
        // StartTransaction itself may have failed, leaving nothing to roll back.
        if (tr.InTransaction()) tr.Rollback();
        return std::string(erro);
    }
}

}  // namespace backoffice::stock::prices
