#pragma once
// A SQL statement with named parameters over one transaction.
//
// Parameters are written ":NAME" in the text (case-insensitive; a name may
// occur more than once; ':' inside string literals, quoted names and
// comments is text). Values always travel as parameters, never as SQL text.
// A SELECT is opened as a read-only dataset whose rows are fetched as the
// cursor moves; other statements run with ExecSQL.
//
// A statement is prepared once and kept: set new parameter values and run
// it again (Open or ExecSQL) as often as wanted, across commits of its
// transaction. SetSQL (even with the same text: the tables may have changed
// since), Unprepare or the end of the Query frees it. Keep one Query per
// statement in a loop, its SQL set once before the loop.

#include <platform/db/dataset.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

class Database;
class Transaction;
namespace detail { struct Statement; }

class Param {
public:
    explicit Param(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    const Value& GetValue() const { return value_; }
    bool IsNull() const { return value_.IsNull(); }

    void SetValue(Value v);
    void SetAsString(std::string_view s);
    void SetAsInteger(std::int32_t v);
    void SetAsInt64(std::int64_t v);
    void SetAsFloat(double v);
    void SetAsCurrency(platform::sys::Currency v);
    void SetAsDate(platform::sys::TDateTime v);
    void SetAsTime(platform::sys::TDateTime v);
    void SetAsDateTime(platform::sys::TDateTime v);
    void SetAsBoolean(bool v);
    void SetAsBlob(std::string bytes);
    void Clear();

    // Read the value (output parameters of an executed procedure).
    std::string AsString() const { return value_.AsString(); }
    std::int32_t AsInteger() const { return value_.AsInteger(); }
    std::int64_t AsInt64() const { return value_.AsInt64(); }
    double AsFloat() const { return value_.AsFloat(); }
    platform::sys::Currency AsCurrency() const { return value_.AsCurrency(); }
    platform::sys::TDateTime AsDateTime() const { return value_.AsDateTime(); }
    bool AsBoolean() const { return value_.AsBoolean(); }

private:
    std::string name_;
    Value value_;
};

// SQL text with ":NAME" turned into "?" and the name of each position; "::" stays
// as one literal colon. Literals, quoted names and comments are left alone.
struct ParsedSql {
    std::string sql;
    std::vector<std::string> positions;  // upper-case names, one per '?'
    std::vector<std::string> names;      // distinct names, in order of first use
};
ParsedSql ParseParams(std::string_view sql);

class Query : public DataSet {
public:
    explicit Query(Database& db);               // uses db.DefaultTransaction()
    Query(Database& db, Transaction& transaction);
    ~Query() override;

    void SetSQL(std::string sql);   // closes and unprepares
    const std::string& SQL() const { return sql_; }
    // The statement fetches its rows last first (its ORDER BY reversed): the
    // dataset shows them in the order wanted, opens on its last record having
    // fetched that one alone, and fetches earlier ones as they are asked for.
    // Takes effect at the next Open.
    void SetFromEnd(bool on);
    bool FromEnd() const { return fromEnd_; }

    std::size_t ParamCount() { EnsureParams(); return params_.size(); }
    Param& Params(std::size_t i) { EnsureParams(); return params_.at(i); }
    Param& ParamByName(std::string_view name);   // throws "Parameter 'NAME' not found"
    Param* FindParam(std::string_view name);

    virtual void Prepare();   // done by Open/ExecSQL when needed
    bool Prepared() const;
    void Unprepare();

    // Runs a statement that returns no cursor; a SELECT is run to its first
    // row. The transaction is started when not active; committing stays with
    // the caller.
    void ExecSQL();
    std::int64_t RowsAffected() const;

    Transaction& GetTransaction() const { return *transaction_; }
    // Runs on in another transaction of the same database, its statement kept
    // prepared (a list searched again in a snapshot of its own each time);
    // closes it first.
    void SetTransaction(Transaction& transaction);

protected:
    void DoOpen() override;
    void DoClose() override;
    std::size_t BufferedCount() const override;
    bool FetchMore() override;
    bool FetchEarlier() override;
    bool HasEarlier() const override;
    void SetCurrent(std::size_t index) override;

    // Lets a subclass fill the parameter list on first use.
    virtual void EnsureParams() {}
    // The statement text sent to Firebird, already in '?' form.
    virtual std::string StatementText();
    void SetParamNames(std::vector<std::string> positions);

private:
    friend class StoredProc;
    void Execute(bool withCursor);
    bool FetchRow();

    Database& db_;
    Transaction* transaction_;
    std::string sql_;
    std::vector<std::string> positions_;
    std::vector<Param> params_;
    std::vector<std::size_t> slots_;  // the parameter of each '?', once prepared
    std::unique_ptr<detail::Statement> stmt_;
    // Asked of the engine only when wanted: it costs a round of its own.
    mutable std::int64_t rowsAffected_ = 0;
    mutable bool affectedKnown_ = true;
    bool fromEnd_ = false;
};

}  // namespace platform::db
