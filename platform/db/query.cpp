/*
 * Runs one SQL statement on Firebird and shows its result as dataset rows. Prepare compiles the
 * text, describes its input and output messages and makes a field per output column; Execute
 * encodes the parameter values and runs it; FetchRow then appends rows one at a time as the
 * dataset asks. Rows stay in the raw layout of the output message, in blocks owned by the
 * Statement, and the fields decode them on reading. Emptied blocks pass through a process-wide
 * pool shared by the queries. The fields refer into the Statement, so they must be dropped before
 * it.
 */
#include "detail/statement.h"

#include <platform/db/database.h>
#include <platform/db/dberror.h>
#include <platform/db/counters.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <ibase.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace platform::db {

using namespace Firebird;

namespace detail {

// The cursor goes before the statement it came from. A successful free gives up the interface by
// itself, so release is called just when free reports an error; doing both would release it twice.
Statement::~Statement() {
    CloseCursor();
    ReleaseRows();
    CheckStatusWrapper st(ThreadStatus());
    if (stmt) {
        stmt->free(&st);
        if (st.getState() & IStatus::STATE_ERRORS) stmt->release();
    }
    if (in) in->release();
    if (out) out->release();
}

namespace {

// Blocks given back by closed queries wait here for the next query, so a
// program that reads query after query does not fault fresh pages in (and
// have them cleared) for every row it fetches: that cost more than the
// fetch itself. At most kIdleBlocks wait; the rest go back to the heap.
constexpr std::size_t kIdleBlocks = 512;  // 32 MB

// Holds blocks of exactly kRowBlockBytes, since larger ones are never put back, so NewRow can take
// whichever is last. The mutex is needed because queries on different threads share the pool.
struct BlockPool {
    std::mutex mutex;
    std::vector<std::unique_ptr<unsigned char[]>> idle;
};

BlockPool& Pool() {
    static BlockPool* pool = new BlockPool;  // outlives statements in other statics
    return *pool;
}

}  // namespace

// A row longer than a block still counts as one per block, and a zero length is taken as 1 to
// avoid dividing by zero. With 65536-byte blocks and 100-byte rows, 655 rows fit and 36 bytes stay
// unused.
std::size_t Statement::RowsPerBlock(unsigned rowLength) {
    return std::max<std::size_t>(1, kRowBlockBytes / std::max(rowLength, 1u));
}

// Gives the place for row number rowCount without counting it: the caller raises rowCount once the
// row has arrived, so a fetch that finds nothing leaves the place for reuse. At 655 rows per
// block, row 655 gives 655 / 655 = 1, which needs a second block. The bytes are not cleared.
unsigned char* Statement::NewRow() {
    if (rowCount / rowsPerBlock >= blocks.size()) {
        std::unique_ptr<unsigned char[]> block;
        if (rowLength <= kRowBlockBytes) {
            BlockPool& pool = Pool();
            std::lock_guard lock(pool.mutex);
            if (!pool.idle.empty()) {
                block = std::move(pool.idle.back());
                pool.idle.pop_back();
            }
        }
        if (!block) block.reset(new unsigned char[std::max<std::size_t>(kRowBlockBytes, rowLength)]);
        blocks.push_back(std::move(block));
    }
    return RowAt(rowCount);
}

// Ends the life of the fetched rows, so pointers from Row or NewRow must not be used afterwards.
// Blocks move to the pool while it has room: with 510 idle and 5 to give back, 2 are kept and
// clear frees the other 3.
void Statement::ReleaseRows() {
    rowCount = 0;
    current = 0;
    if (rowLength <= kRowBlockBytes && !blocks.empty()) {
        BlockPool& pool = Pool();
        std::lock_guard lock(pool.mutex);
        while (!blocks.empty() && pool.idle.size() < kIdleBlocks) {
            pool.idle.push_back(std::move(blocks.back()));
            blocks.pop_back();
        }
    }
    blocks.clear();
}

// Leaves the fetched rows in place, so the fields stay readable. The null cursor it leaves also
// tells FetchRow and HasEarlier that nothing more will come.
void Statement::CloseCursor() {
    if (!cursor) return;
    CheckStatusWrapper st(ThreadStatus());
    cursor->close(&st);
    // A cursor whose transaction ended cannot be closed; just let it go.
    if (st.getState() & IStatus::STATE_ERRORS) cursor->release();
    cursor = nullptr;
}

}  // namespace detail

namespace {

// A column of a query's current row, decoded from the fetched message.
class QueryField : public Field {
public:
    // `tra`: the query's transaction, which SetTransaction may change.
    QueryField(const detail::Column& c, const detail::Statement& st, Database& db, Transaction* const& tra)
        : Field(c.name, detail::FieldTypeOf(c), FieldSize(c)), col_(c), st_(st), db_(db), tra_(tra) {}

    // With no row fetched the answer is NULL. A blob's row holds just its id, so reading the
    // content needs the attachment and the query's current transaction; other types decode from
    // the row alone.
    Value GetValue() const override {
        if (st_.rowCount == 0) return Value::Null();
        if (col_.type != SQL_BLOB) return detail::Decode(col_, st_.Row(), nullptr, nullptr);
        return detail::Decode(col_, st_.Row(), db_.Handle().att, tra_->Handle().tra);
    }

    // A 64-bit column with scale -4 already has Currency's raw form, so 12.34, stored as 123400,
    // is taken over without passing through floating point. Other columns use the general
    // conversion.
    platform::sys::Currency AsCurrency() const override {
        if (col_.type != SQL_INT64 || col_.scale != -4 || st_.rowCount == 0) return Field::AsCurrency();
        const unsigned char* row = st_.Row();
        if (IsNullAt(row)) return {};
        std::int64_t v;
        std::memcpy(&v, row + col_.offset, sizeof v);
        return platform::sys::Currency::FromRaw(v);
    }

    // Text and integers straight from the row: the common reads in loops.
    std::string AsString() const override {
        if (col_.type != SQL_VARYING || st_.rowCount == 0) return Field::AsString();
        const unsigned char* row = st_.Row();
        if (IsNullAt(row)) return {};
        // A VARYING value is a two-byte length followed by that many bytes, with no terminator.
        // Copying with memcpy avoids assuming that the offset is aligned.
        std::uint16_t n;
        std::memcpy(&n, row + col_.offset, sizeof n);
        return std::string(reinterpret_cast<const char*>(row + col_.offset + 2), n);
    }

    // Needs scale 0, because a scaled column stores a multiple: 12.34 with scale -2 is held as
    // 1234 and must go through the base conversion. NULL reads as 0.
    std::int64_t AsInt64() const override {
        if (col_.scale != 0 || (col_.type != SQL_LONG && col_.type != SQL_INT64) || st_.rowCount == 0)
            return Field::AsInt64();
        const unsigned char* row = st_.Row();
        if (IsNullAt(row)) return 0;
        if (col_.type == SQL_LONG) {
            std::int32_t v;
            std::memcpy(&v, row + col_.offset, sizeof v);
            return v;
        }
        std::int64_t v;
        std::memcpy(&v, row + col_.offset, sizeof v);
        return v;
    }

    platform::sys::TDateTime AsDateTime() const override {
        if ((col_.type != SQL_TIMESTAMP && col_.type != SQL_TYPE_DATE && col_.type != SQL_TYPE_TIME) ||
            st_.rowCount == 0)
            return Field::AsDateTime();
        const unsigned char* row = st_.Row();
        if (IsNullAt(row)) return 0;
        return detail::DateTimeAt(col_, row + col_.offset);
    }

    // Takes the short path for 32-bit columns alone, where narrowing the result back cannot lose
    // anything.
    std::int32_t AsInteger() const override {
        if (col_.type == SQL_LONG && col_.scale == 0) return static_cast<std::int32_t>(AsInt64());
        return Field::AsInteger();
    }

private:
    bool IsNullAt(const unsigned char* row) const {
        std::int16_t null;
        std::memcpy(&null, row + col_.nullOffset, sizeof null);
        return null != 0;
    }

    // The meaning depends on the type: declared length for text, subtype for blobs, otherwise the
    // number of decimals, so scale -2 gives 2.
    static int FieldSize(const detail::Column& c) {
        if (c.type == SQL_TEXT || c.type == SQL_VARYING) return static_cast<int>(c.length);
        if (c.type == SQL_BLOB) return c.subType;
        return -c.scale;
    }

    const detail::Column& col_;
    const detail::Statement& st_;
    Database& db_;
    // A reference to the query's own pointer, so a blob read after SetTransaction uses the new
    // transaction without the fields being rebuilt.
    Transaction* const& tra_;
};

}  // namespace

// The setters just store the value. Execute encodes it, so a change made while the query is open
// shows at the next run.
void Param::SetValue(Value v) { value_ = std::move(v); }
void Param::SetAsString(std::string_view s) { value_ = Value(s); }
void Param::SetAsInteger(std::int32_t v) { value_ = Value(static_cast<int>(v)); }
void Param::SetAsInt64(std::int64_t v) { value_ = Value(v); }
void Param::SetAsFloat(double v) { value_ = Value(v); }
void Param::SetAsCurrency(platform::sys::Currency v) { value_ = Value(v); }
void Param::SetAsDate(platform::sys::TDateTime v) { value_ = Value::Date(v); }
void Param::SetAsTime(platform::sys::TDateTime v) { value_ = Value::Time(v); }
void Param::SetAsDateTime(platform::sys::TDateTime v) { value_ = Value::DateTime(v); }
void Param::SetAsBoolean(bool v) { value_ = Value(v); }
void Param::SetAsBlob(std::string bytes) { value_ = Value::Blob(std::move(bytes)); }
void Param::Clear() { value_ = Value::Null(); }

Query::Query(Database& db) : Query(db, db.DefaultTransaction()) {}

Query::Query(Database& db, Transaction& transaction) : db_(db), transaction_(&transaction) {}

// Closing here lets DoClose run while the Query part still exists; in the base destructor the
// override would be out of reach.
Query::~Query() { Close(); }

// Close must come first: DoClose takes the query off the list of the transaction that transaction_
// points to, which has to be the old one still.
void Query::SetTransaction(Transaction& transaction) {
    Close();
    transaction_ = &transaction;
}

// Rebuilds the parameters, so earlier values are lost and references from ParamByName no longer
// hold. "A = :X OR B = :X" gives one parameter and two positions.
void Query::SetSQL(std::string sql) {
    Close();
    Unprepare();
    sql_ = std::move(sql);
    ParsedSql parsed = ParseParams(sql_);
    params_.clear();
    for (const std::string& n : parsed.names) params_.emplace_back(n);
    positions_ = std::move(parsed.positions);
}

// Prepare is what fills slots_, so the names have to be in place before it matches them to
// parameters.
void Query::SetParamNames(std::vector<std::string> positions) {
    positions_ = std::move(positions);
    slots_.clear();
}

// Upper-cases just the name asked for and relies on the stored names being upper case already:
// "cust_id" finds CUST_ID. The size test keeps std::equal inside both strings.
Param* Query::FindParam(std::string_view name) {
    EnsureParams();
    for (Param& p : params_)
        if (p.Name().size() == name.size() &&
            std::equal(name.begin(), name.end(), p.Name().begin(),
                       [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }))
            return &p;
    return nullptr;
}

Param& Query::ParamByName(std::string_view name) {
    if (Param* p = FindParam(name)) return *p;
    throw DbError("Parameter '" + std::string(name) + "' not found");
}

std::string Query::StatementText() { return ParseParams(sql_).sql; }

namespace {
std::atomic<std::uint64_t> preparados{0};
PrepareObserver& Observador() {
    static PrepareObserver o;
    return o;
}
}  // namespace

std::uint64_t StatementsPrepared() { return preparados.load(std::memory_order_relaxed); }

void SetPrepareObserver(PrepareObserver observer) { Observador() = std::move(observer); }

bool Query::Prepared() const { return stmt_ != nullptr; }

// Returns at once while the statement belongs to the current connection, recognised by its serial.
// The new statement is built in a local and reaches stmt_ after every check has passed, so an
// exception leaves the query unprepared.
void Query::Prepare() {
    if (stmt_ && stmt_->attachment == db_.Handle().serial) return;
    // Prepared on a connection since closed: that statement is gone with it.
    Unprepare();
    const std::string text = StatementText();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) throw DbError("Empty SQL statement");
    IAttachment* att = db_.Handle().att;
    ITransaction* tra = transaction_->Handle().tra;
    auto st = std::make_unique<detail::Statement>();
    st->attachment = db_.Handle().serial;
    detail::Call([&](ThrowStatusWrapper* s) {
        st->stmt = att->prepare(s, tra, 0, text.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        st->type = st->stmt->getType(s);
        st->in = st->stmt->getInputMetadata(s);
        st->out = st->stmt->getOutputMetadata(s);
        st->inBuf.assign(st->in->getMessageLength(s), 0);
        st->rowLength = st->out->getMessageLength(s);
    });
    // Must be set before the first NewRow, which divides by it.
    st->rowsPerBlock = detail::Statement::RowsPerBlock(st->rowLength);
    st->inputs = detail::Describe(st->in);
    st->outputs = detail::Describe(st->out);
    // Equal counts are what allow Execute to index inputs by position.
    if (st->inputs.size() != positions_.size())
        throw DbError("The statement has " + std::to_string(st->inputs.size()) + " parameters, " +
                      std::to_string(positions_.size()) + " named");
    // Each '?' bound to its parameter once, not looked up by name per run.
    std::vector<std::size_t> slots;
    slots.reserve(positions_.size());
    // The distance from the start of params_ is the parameter's index: names X, Y, X give slots 0,
    // 1, 0.
    for (const std::string& name : positions_)
        slots.push_back(static_cast<std::size_t>(&ParamByName(name) - params_.data()));
    slots_ = std::move(slots);
    // The plan is requested just when someone listens; a null plan is passed on as empty text.
    if (const PrepareObserver& o = Observador()) {
        std::string plan;
        detail::Call([&](ThrowStatusWrapper* s) {
            if (const char* p = st->stmt->getPlan(s, false)) plan = p;
        });
        o(text, plan);
    }
    stmt_ = std::move(st);
    preparados.fetch_add(1, std::memory_order_relaxed);
    ClearFields();
    for (const detail::Column& c : stmt_->outputs)
        AddField(std::make_unique<QueryField>(c, *stmt_, db_, transaction_));
}

// The order matters: Close still uses the statement, and the fields hold references into it until
// ClearFields drops them.
void Query::Unprepare() {
    if (!stmt_) return;
    Close();
    ClearFields();
    stmt_.reset();
    slots_.clear();
}

void Query::Execute(bool withCursor) {
    Prepare();
    IAttachment* att = db_.Handle().att;
    ITransaction* tra = transaction_->Handle().tra;
    detail::Statement& st = *stmt_;
    for (std::size_t i = 0; i < positions_.size(); ++i)
        detail::Encode(st.inputs[i], params_[slots_[i]].GetValue(), positions_[i], st.inBuf.data(), att, tra);
    // A rerun drops the previous cursor and writes over the old rows from the first block on,
    // keeping the blocks already held.
    st.CloseCursor();
    st.rowCount = 0;
    st.current = 0;
    const bool select = st.type == isc_info_sql_stmt_select || st.type == isc_info_sql_stmt_select_for_upd;
    detail::Call([&](ThrowStatusWrapper* s) {
        if (select) {
            st.cursor = st.stmt->openCursor(s, tra, st.in, st.inBuf.data(), st.out, 0);
            rowsAffected_ = 0;
            affectedKnown_ = true;
            if (withCursor) return;
            // ExecSQL on a SELECT (a selectable procedure run for its work) runs it
            // to its first row, which the fields show; more rows are no error.
            unsigned char* row = st.NewRow();
            if (st.cursor->fetchNext(s, row) == IStatus::RESULT_OK) st.rowCount = 1;
            st.CloseCursor();
            return;
        }
        // Singleton results (EXECUTE PROCEDURE outputs) land as one row.
        unsigned char* row = st.outputs.empty() ? nullptr : st.NewRow();
        st.stmt->execute(s, tra, st.in, st.inBuf.data(), st.out, row);
        st.rowCount = st.outputs.empty() ? 0 : 1;
        // Puts off asking for the count until RowsAffected is called, which then remembers it
        // until the next run.
        affectedKnown_ = false;
    });
}

std::int64_t Query::RowsAffected() const {
    if (!affectedKnown_ && stmt_) {
        rowsAffected_ = static_cast<std::int64_t>(
            detail::Call([&](ThrowStatusWrapper* s) { return stmt_->stmt->getAffectedRecords(s); }));
        affectedKnown_ = true;
    }
    return rowsAffected_;
}

// Does not make the dataset active, yet a row left by a procedure or a SELECT can be read through
// the fields until the next run or Close.
void Query::ExecSQL() {
    if (Active()) Close();
    Execute(false);
}

// Checks for output columns before executing, so opening an INSERT without results throws before
// it changes data. The query joins the transaction's list once Execute has succeeded.
void Query::DoOpen() {
    Prepare();
    if (stmt_->outputs.empty()) throw DbError("The statement returns no cursor; use ExecSQL");
    Execute(true);
    transaction_->open_.push_back(this);
}

// Removing a query that is not listed does no harm. The statement itself stays prepared for the
// next Open.
void Query::DoClose() {
    auto& open = transaction_->open_;
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    if (!stmt_) return;
    stmt_->CloseCursor();
    stmt_->ReleaseRows();
}

std::size_t Query::BufferedCount() const { return stmt_ ? stmt_->rowCount : 0; }

// Closes before switching, because SetCurrent would otherwise map rows already fetched in the
// opposite direction.
void Query::SetFromEnd(bool on) {
    Close();
    fromEnd_ = on;
}

// Read last first, the end is at hand once the first row came in.
bool Query::FetchMore() { return fromEnd_ && BufferedCount() > 0 ? false : FetchRow(); }
// The first row comes through FetchMore, which then reports the end; later rows come through here
// and belong before those already held.
bool Query::FetchEarlier() { return fromEnd_ && BufferedCount() > 0 && FetchRow(); }
// An open cursor means there may be more, not that there is: the end is known once a fetch finds
// no row.
bool Query::HasEarlier() const { return fromEnd_ && stmt_ && stmt_->cursor; }

// Closes the cursor at the end of the result, so further calls return false without asking the
// server again.
bool Query::FetchRow() {
    if (!stmt_ || !stmt_->cursor) return false;
    detail::Statement& st = *stmt_;
    unsigned char* row = st.NewRow();
    const int rc = detail::Call([&](ThrowStatusWrapper* s) { return st.cursor->fetchNext(s, row); });
    if (rc == IStatus::RESULT_OK) {
        ++st.rowCount;
        return true;
    }
    st.CloseCursor();
    return false;
}

// In reverse mode the newest fetched row has index 0. With 5 rows, index 4 is stored row 0; after
// a sixth arrives, that same record is index 5 and still maps to row 0.
void Query::SetCurrent(std::size_t index) { stmt_->current = fromEnd_ ? stmt_->rowCount - 1 - index : index; }

}  // namespace platform::db
