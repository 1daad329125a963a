/*
 * Passagem opens the connection on first use, reads both grids in one transaction and turns a
 * std::exception into a result with ok false. Espera works from the failure count that Passagem
 * keeps, so it is meant to be asked after a pass.
 */
#include "pos/mesas/atualiza.h"

#include <platform/db/transaction.h>

#include <algorithm>

namespace pos::mesas {

namespace db = platform::db;

TModeloMesas::TModeloMesas(db::ConnectionSettings conexao, Contexto ctx) : conexao_(std::move(conexao)), ctx_(ctx) {}

TModeloMesas::~TModeloMesas() = default;

TModeloMesas::Resultado TModeloMesas::Passagem(bool delivery, Filtro filtro, Modo m) {
    Resultado r;
    try {
        if (!db_ || !db_->Connected()) {
            db_ = std::make_unique<db::Database>(conexao_);
            db_->Open();
        }
        TServicoMesas s(*db_, ctx_);
        db::Transaction tr(*db_, db::Isolation::ReadOnlyCommitted);
        db::TransactionScope escopo(tr);
        auto grades = s.LeGrades(tr, filtro, m);
        r.mesas = std::move(grades.first);
        if (delivery) r.delivery = std::move(grades.second);
        escopo.Commit();
        r.ok = true;
        falhas_ = 0;
    } catch (const std::exception& e) {
        ++falhas_;
        if (Log) Log(std::string("Atualização das mesas: ") + e.what());
        // A broken connection is opened again by a later pass.
        try {
            db_.reset();
        } catch (const std::exception&) {
        }
        // Commit can throw after the grids were moved into r; this empties them again.
        r = {};
    }
    return r;
}

std::chrono::milliseconds TModeloMesas::Espera() const {
    if (falhas_ == 0) return std::chrono::milliseconds(0);
    // The shift is capped at 4: one failure gives 500 ms, three give 2000, five or more give 8000.
    return std::chrono::milliseconds(std::min(8000, 500 << std::min(falhas_ - 1, 4)));
}

}  // namespace pos::mesas
