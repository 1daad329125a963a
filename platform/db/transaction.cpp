/*
 * Runs the life of a database transaction over the Firebird client interface: start, commit,
 * commit retaining and rollback. The non-null pointer in handle_ is the sole mark of an active
 * transaction, so each path decides when to clear it. Queries opened on the transaction are closed
 * before it ends, and the process-wide observer is told after a commit succeeds. TransactionScope
 * wraps this for a unit of work that must roll back unless committed.
 */
#include "detail/fb.h"

#include <platform/db/database.h>
#include <platform/db/dberror.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <ibase.h>

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace platform::db {

using namespace Firebird;

namespace {

// Being a function-local static, the observer exists from its first use, even during static
// initialisation. Access to it is not locked, so set it while no other thread commits.
std::function<void(const Transaction&)>& CommitObserver() {
    static std::function<void(const Transaction&)> observer;
    return observer;
}

void CommitDone(const Transaction& t) {
    if (const auto& observer = CommitObserver()) observer(t);
}

}  // namespace

void SetCommitObserver(std::function<void(const Transaction&)> observer) { CommitObserver() = std::move(observer); }

// The database keeps a raw pointer to this object until the destructor removes it, so the database
// must outlive the transaction.
Transaction::Transaction(Database& db, Isolation isolation)
    : db_(db), isolation_(isolation), handle_(std::make_unique<detail::TransactionHandle>()) {
    db_.transactions_.push_back(this);
}

Transaction::~Transaction() {
    CloseQueries();
    auto& list = db_.transactions_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The handle's destructor rolls back work never committed.
}

bool Transaction::InTransaction() const { return handle_->tra != nullptr; }

void Transaction::StartTransaction() {
    if (InTransaction()) throw DbError("Transaction is already active");
    detail::Attachment& a = db_.Handle();
    // No wait: a lock conflict fails at once instead of hanging a station.
    std::vector<unsigned char> tpb{isc_tpb_version3,
                                   static_cast<unsigned char>(ReadOnly() ? isc_tpb_read : isc_tpb_write),
                                   isc_tpb_nowait};
    // Both read-committed kinds take this branch. With rec_version a reader gets the last
    // committed version of a row even when a newer uncommitted one exists.
    if (isolation_ != Isolation::Snapshot && isolation_ != Isolation::ReadOnlySnapshot) {
        tpb.push_back(isc_tpb_read_committed);
        tpb.push_back(isc_tpb_rec_version);
    } else {
        tpb.push_back(isc_tpb_concurrency);
    }
    handle_->tra = detail::Call([&](ThrowStatusWrapper* s) {
        return a.att->startTransaction(s, static_cast<unsigned>(tpb.size()), tpb.data());
    });
}

void Transaction::EnsureActive() {
    if (!InTransaction()) StartTransaction();
}

void Transaction::CloseQueries() {
    // Iterates over a copy, so the loop stays valid if closing a query changes open_.
    for (Query* q : std::vector(open_)) q->Close();
}

void Transaction::Commit() {
    if (!InTransaction()) throw DbError("Transaction is not active");
    CloseQueries();
    detail::Call([&](ThrowStatusWrapper* s) { handle_->tra->commit(s); });
    // Reached only when the commit succeeded, which also released the interface, so the pointer is
    // just dropped. A failed commit throws above and leaves the transaction active.
    handle_->tra = nullptr;
    CommitDone(*this);
}

void Transaction::Commit(const std::function<void()>& beside) {
    if (!InTransaction()) throw DbError("Transaction is not active");
    CloseQueries();
    std::exception_ptr falhaAoLado;
    std::thread lado([&] {
        try {
            beside();
        } catch (...) {
            // An exception leaving a thread's function would end the process, so it is carried
            // over to the calling thread.
            falhaAoLado = std::current_exception();
        }
    });
    try {
        detail::Call([&](ThrowStatusWrapper* s) { handle_->tra->commit(s); });
    } catch (...) {
        // The thread must be joined before unwinding: destroying a joinable std::thread terminates
        // the process, and the lambda refers to locals of this call. A failure of beside is
        // dropped in this case.
        lado.join();
        throw;
    }
    lado.join();
    handle_->tra = nullptr;
    CommitDone(*this);
    if (falhaAoLado) std::rethrow_exception(falhaAoLado);
}

void Transaction::CommitRetaining() {
    if (!InTransaction()) throw DbError("Transaction is not active");
    detail::Call([&](ThrowStatusWrapper* s) { handle_->tra->commitRetaining(s); });
    CommitDone(*this);
}

void Transaction::Rollback() {
    if (!InTransaction()) throw DbError("Transaction is not active");
    CloseQueries();
    ITransaction* tra = handle_->tra;
    // Cleared before the call, so the transaction counts as inactive even if the rollback fails.
    handle_->tra = nullptr;
    CheckStatusWrapper st(detail::ThreadStatus());
    tra->rollback(&st);
    if (st.getState() & IStatus::STATE_ERRORS) {
        // A failed rollback does not release the interface, so it is released here.
        tra->release();
        // A lost connection has rolled the work back already; report the rest.
        if (db_.Connected()) detail::Raise(&st);
    }
}

detail::TransactionHandle& Transaction::Handle() {
    EnsureActive();
    return *handle_;
}

TransactionScope::TransactionScope(Transaction& t) : t_(t) {
    // Earlier work is committed, not discarded. If that commit throws, the scope is never built
    // and the old transaction stays active.
    if (t_.InTransaction()) t_.Commit();
    t_.StartTransaction();
}

TransactionScope::~TransactionScope() {
    if (done_ || !t_.InTransaction()) return;
    try {
        t_.Rollback();
    } catch (const DbError&) {
        // Destructors must not throw; the server drops the work with the connection.
    }
}

void TransactionScope::Commit() {
    t_.Commit();
    // Set only after success, so a failed commit still leaves the destructor to roll back.
    done_ = true;
}

}  // namespace platform::db
