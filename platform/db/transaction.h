#pragma once
// Explicit transactions. The usual pattern: if active, commit; start; work;
// commit; on error roll back. A TransactionScope does the last two steps.
// Commit and Rollback close the queries left open on the transaction (their
// cursors end with it); CommitRetaining keeps them open.

#include <functional>
#include <memory>
#include <vector>

namespace platform::db {

class Transaction;

// Called after each commit (and commit retaining) that reached the database,
// in the thread that made it: lets a test or a benchmark count the commits of
// a piece of work, or stop the process right after one. Empty = none.
void SetCommitObserver(std::function<void(const Transaction&)> observer);

class Database;
class Query;
namespace detail { struct TransactionHandle; }

// ReadOnlyCommitted: reads only, each statement sees what is committed; the
// engine needs no write to start or end it (a read-write unit of work that only
// read still waits for a forced write at its commit). ReadOnlySnapshot: reads
// only, every statement sees the one snapshot taken at its start (a list and
// its totals alike), with no forced write at its end either.
enum class Isolation { ReadCommitted, Snapshot, ReadOnlyCommitted, ReadOnlySnapshot };

class Transaction {
public:
    explicit Transaction(Database& db, Isolation isolation = Isolation::ReadCommitted);
    ~Transaction();  // rolls back if still active
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Database& Owner() const { return db_; }
    Isolation GetIsolation() const { return isolation_; }
    bool ReadOnly() const {
        return isolation_ == Isolation::ReadOnlyCommitted || isolation_ == Isolation::ReadOnlySnapshot;
    }
    bool InTransaction() const;
    void StartTransaction();   // throws if already active
    void Commit();
    // Commits while 'beside' runs on another thread (durable work that does not
    // depend on the commit, so their waits overlap); both end before this
    // returns, and the commit observer hears of the commit after both. A failure
    // of the commit is raised first (the transaction then stays active, as after
    // a failed Commit); else one of 'beside' is raised once committed.
    void Commit(const std::function<void()>& beside);
    void CommitRetaining();
    void Rollback();
    // Starts the transaction when it is not active.
    void EnsureActive();

    detail::TransactionHandle& Handle();

private:
    friend class Query;
    void CloseQueries();

    Database& db_;
    Isolation isolation_;
    std::unique_ptr<detail::TransactionHandle> handle_;
    std::vector<Query*> open_;  // queries with an open dataset on this transaction
};

// Starts (committing first if active) on construction; rolls back on
// destruction unless Commit() was called.
class TransactionScope {
public:
    explicit TransactionScope(Transaction& t);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;
    void Commit();

private:
    Transaction& t_;
    bool done_ = false;
};

}  // namespace platform::db
