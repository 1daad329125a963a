/*
 * Keeps a dataset's records in memory. rows_ holds them in natural order, and view_ lists indexes
 * into rows_ as filtered and sorted, with viewPos_ as the current place in it. Rows can come
 * lazily from a Source handed to Fill: FetchMore pulls one at a time while the view is in natural
 * order, and all of them once it is sorted or filtered. Edits happen in the copy edit_ and reach
 * rows_ on post, after which Rebuild remakes the view. QuerySource supplies rows from an open
 * query and ends its transaction after the last.
 */
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <algorithm>
#include <limits>

namespace platform::db {

namespace {
// Equal to no real row index, so Rebuild does not find it and keeps the current position instead.
constexpr std::size_t kNoRow = std::numeric_limits<std::size_t>::max();
}

class MemDataSet::MemField : public Field {
public:
    MemField(MemDataSet& ds, const Def& d) : Field(d.name, d.type, d.size), ds_(ds) {}
    Value GetValue() const override { return ds_.Get(Index()); }
    void SetValue(const Value& v) override {
        ds_.CheckEditing(*this);
        // Converted to the field's own type before storing, so that sorting compares values of one
        // kind.
        ds_.Set(Index(), v.Convert(DataType()));
        ds_.NotifyFieldChanged(*this);
    }

private:
    MemDataSet& ds_;
};

MemDataSet::MemDataSet() = default;
MemDataSet::~MemDataSet() = default;

void MemDataSet::AddFieldDef(std::string name, DataType type, int size) {
    defs_.push_back({std::move(name), type, size});
}

void MemDataSet::ClearFieldDefs() { defs_.clear(); }

void MemDataSet::DoOpen() {
    if (defs_.empty()) throw DataSetError("Missing data provider or data packet");
    ClearFields();
    for (const Def& d : defs_) AddField(std::make_unique<MemField>(*this, d));
    rows_.clear();
    view_.clear();
    viewPos_ = 0;
    // The source waits in pending_ until the set opens. A plain Open has none, so the set starts
    // empty and takes its rows from inserts.
    source_ = std::move(pending_);
}

void MemDataSet::DoClose() {
    source_.reset();
    pending_.reset();
    rows_.clear();
    view_.clear();
    editing_ = inserting_ = false;
}

void MemDataSet::Fill(std::unique_ptr<Source> source) {
    // Close comes first because DoClose drops pending_; stored earlier, the new source would be
    // lost.
    Close();
    pending_ = std::move(source);
    try {
        Open();
    } catch (...) {
        // A failed open must not leave its source behind for a later Open to pick up.
        pending_.reset();
        throw;
    }
}

// True when view_ is simply 0, 1, 2 and so on, so a row just read can be added at its end without
// a rebuild.
bool MemDataSet::Natural() const { return platform::util::Trim(index_).empty() && !(filtered_ && filter_); }

bool MemDataSet::Pull() {
    if (!source_) return false;
    Row row(defs_.size(), Value::Null());
    bool got = false;
    try {
        got = source_->Next(row);
    } catch (...) {
        // A source that failed is not asked again: the rows already read stay, and later calls
        // report no more.
        source_.reset();
        throw;
    }
    if (!got) {
        source_.reset();
        return false;
    }
    // The source may have resized the row; every stored row has one value per field definition,
    // which Get relies on.
    row.resize(defs_.size(), Value::Null());
    // Only a value of another kind is converted: the rest (nearly every one) stays as it came, uncopied.
    for (std::size_t i = 0; i < row.size(); ++i)
        if (!row[i].IsNull() && row[i].Type() != defs_[i].type) row[i] = row[i].Convert(defs_[i].type);
    rows_.push_back(std::move(row));
    return true;
}

bool MemDataSet::FetchMore() {
    if (!source_) return false;
    if (Natural()) {
        if (!Pull()) return false;
        view_.push_back(rows_.size() - 1);
        return true;
    }
    // Sorted or filtered: the order needs every row.
    const std::size_t antes = view_.size();
    while (Pull()) {}
    // The source is used up by now, so this happens once. The result tells whether the view grew:
    // false when the filter rejects all the new rows.
    Rebuild(kNoRow);
    return view_.size() > antes;
}

void MemDataSet::FillAll() {
    while (FetchMore()) {}
}

void MemDataSet::EmptyDataSet() {
    CheckActive();
    Cancel();
    source_.reset();
    rows_.clear();
    view_.clear();
    viewPos_ = 0;
    Resync(0);
    NotifyDataChanged();
}

void MemDataSet::SetCurrent(std::size_t index) { viewPos_ = index; }

Value MemDataSet::Get(int fieldIndex) const {
    const auto i = static_cast<std::size_t>(fieldIndex);
    // The order matters: a row under test by the filter comes before an open edit, and the edit
    // before the stored row. The filter can therefore read through the same fields as everyone
    // else.
    if (probe_) return (*probe_)[i];
    if (editing_) return edit_[i];
    if (view_.empty()) return Value::Null();
    return rows_[view_[viewPos_]][i];
}

void MemDataSet::Set(int fieldIndex, const Value& v) { edit_[static_cast<std::size_t>(fieldIndex)] = v; }

void MemDataSet::DoEdit() {
    // Needs a current row. The edit works on a copy, so cancelling has just the flags to reset.
    editRow_ = view_[viewPos_];
    edit_ = rows_[editRow_];
    editing_ = true;
    inserting_ = false;
}

void MemDataSet::DoInsert(std::size_t at) {
    // An append lands after every row, the ones still to read included.
    if (source_ && at >= view_.size()) {
        // Reading the rest may lengthen the view, so the position is taken again afterwards.
        FillAll();
        at = view_.size();
    }
    edit_.assign(defs_.size(), Value::Null());
    insertAt_ = at;
    editing_ = inserting_ = true;
}

void MemDataSet::DoPost() {
    std::size_t row = editRow_;
    if (inserting_) {
        // Natural order: before the record that was current, or at the end.
        row = insertAt_ < view_.size() ? view_[insertAt_] : rows_.size();
        const bool aoFim = row == rows_.size();
        // Rows from this index on move up by one, which leaves view_ out of date until Rebuild.
        // With view_ 2, 0, 1 and an insert at position 1, the new record takes index 0 and the old
        // row 0 becomes 1.
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(row), std::move(edit_));
        // Appended with no order or filter: the view only grows by the row, so
        // filling a large set is not a rebuild of all of it at every record.
        if (aoFim && platform::util::Trim(index_).empty() && !(filtered_ && filter_)) {
            editing_ = inserting_ = false;
            view_.push_back(row);
            Resync(view_.size() - 1);
            return;
        }
    } else {
        rows_[row] = std::move(edit_);
    }
    // Cleared before Rebuild and Resync: edit_ has been moved from, and Get would still read it.
    editing_ = inserting_ = false;
    Resync(Rebuild(row));
}

void MemDataSet::DoCancel() { editing_ = inserting_ = false; }

void MemDataSet::DoDelete(std::size_t index) {
    // The argument is a place in the view, not in rows_. Erasing shifts the later rows down, so
    // the view's indexes must be remade.
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(view_[index]));
    Rebuild(kNoRow);
}

bool MemDataSet::Accept(std::size_t row) {
    if (!filtered_ || !filter_) return true;
    probe_ = &rows_[row];
    // Clears probe_ even when the filter throws; otherwise Get would go on answering from this
    // row.
    struct Reset { const Row*& p; ~Reset() { p = nullptr; } } reset{probe_};
    return filter_(*this);
}

std::size_t MemDataSet::Rebuild(std::size_t keepRow) {
    view_.clear();
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (Accept(r)) view_.push_back(r);
    struct Key { std::size_t field; bool desc; };
    std::vector<Key> keys;
    for (const std::string& part : platform::util::SplitString(index_, ";")) {
        std::string name = platform::util::Trim(part);
        bool desc = false;
        const std::string upper = platform::util::UpperCase(name);
        // The suffix is five characters with its space, in any case: "DATA DESC" leaves "DATA". A
        // part that is just "DESC" is taken as a field name.
        if (upper.size() > 5 && upper.ends_with(" DESC")) {
            desc = true;
            name = platform::util::Trim(name.substr(0, name.size() - 5));
        }
        if (!name.empty()) keys.push_back({static_cast<std::size_t>(FieldByName(name).Index()), desc});
    }
    if (!keys.empty())
        std::stable_sort(view_.begin(), view_.end(), [&](std::size_t a, std::size_t b) {
            // The first key that differs decides. Rows equal on every key keep their natural
            // order, as the sort is stable.
            for (const Key& k : keys) {
                const int c = Value::Compare(rows_[a][k.field], rows_[b][k.field]);
                if (c != 0) return k.desc ? c > 0 : c < 0;
            }
            return false;
        });
    const auto it = std::find(view_.begin(), view_.end(), keepRow);
    if (it != view_.end()) return static_cast<std::size_t>(it - view_.begin());
    // The row is not in the view, so the place is kept, cut to the last one: position 4 with four
    // rows left gives 3, and an empty view gives 0.
    return std::min(viewPos_, view_.empty() ? 0 : view_.size() - 1);
}

void MemDataSet::Refresh() {
    if (!Active()) return;
    // Remembers the record and not its place, so the cursor follows it to wherever the new order
    // puts it.
    const std::size_t row = view_.empty() ? kNoRow : view_[viewPos_];
    Resync(Rebuild(row));
    NotifyDataChanged();
}

void MemDataSet::SetIndexFieldNames(std::string spec) {
    // Rows still to come are read under the old order first; the rebuild then works on the
    // complete set.
    FillAll();
    index_ = std::move(spec);
    Refresh();
}

void MemDataSet::SetFilter(Filter f) {
    FillAll();
    filter_ = std::move(f);
    if (filtered_) Refresh();
}

void MemDataSet::SetFiltered(bool on) {
    FillAll();
    filtered_ = on;
    Refresh();
}

QuerySource::QuerySource(Database& db, std::string_view sql, const Binds& binds, Linha linha)
    : trPropria_(std::make_unique<Transaction>(db, Isolation::ReadOnlyCommitted)),
      qPropria_(std::make_unique<Query>(db, *trPropria_)),
      q_(qPropria_.get()),
      linha_(std::move(linha)) {
    // This transaction stays open while rows are being read, until End commits it.
    trPropria_->StartTransaction();
    q_->SetSQL(std::string(sql));
    for (const auto& [nome, valor] : binds) q_->ParamByName(nome).SetValue(valor);
    q_->Open();
}

QuerySource::QuerySource(Query& mantida, const Binds& binds, Linha linha) : linha_(std::move(linha)) {
    Transaction& tr = mantida.GetTransaction();
    try {
        if (!tr.InTransaction()) tr.StartTransaction();
        for (const auto& [nome, valor] : binds) mantida.ParamByName(nome).SetValue(valor);
        mantida.Open();
    } catch (...) {
        // A constructor that throws runs no destructor, so the borrowed query is closed here. The
        // rollback also covers a transaction that was active before the call, so the caller should
        // have no other work pending in it.
        mantida.Close();
        if (tr.InTransaction()) tr.Rollback();
        throw;
    }
    q_ = &mantida;
}

QuerySource::~QuerySource() {
    try {
        End();
    } catch (const platform::sys::Exception&) {
        // A read-only transaction has nothing to lose; the handle rolls back.
    }
}

// Valid until the last row has been passed; after End there is no query to return.
const Query& QuerySource::Cursor() const { return *q_; }

void QuerySource::End() {
    if (!q_) return;
    Query* q = q_;
    // Cleared first, so if Close or Commit throws, the destructor's call to End returns at once
    // instead of trying again.
    q_ = nullptr;
    q->Close();
    if (q->GetTransaction().InTransaction()) q->GetTransaction().Commit();
    // The query goes before the transaction it runs on. Both are empty when the query was
    // borrowed, which stays with its owner, closed but still usable.
    qPropria_.reset();
    trPropria_.reset();
}

bool QuerySource::Next(std::vector<Value>& row) {
    if (!q_) return false;
    // Its transaction ended under it (a closed connection): the rest is gone.
    if (!q_->Active()) throw DataSetError("The rows' transaction ended before they were all read");
    // The first row came with Open; each later one is fetched when asked for.
    if (started_) q_->Next();
    started_ = true;
    if (q_->Eof()) {
        // Ends the cursor and transaction as soon as the rows run out, without waiting for this
        // object to be destroyed.
        End();
        return false;
    }
    if (linha_) {
        linha_(*q_, row);
        return true;
    }
    // Columns are matched by position. Extra columns are dropped, and fields beyond the query's
    // columns keep what the caller put in them, NULL in Pull.
    for (std::size_t i = 0; i < row.size() && i < q_->FieldCount(); ++i) row[i] = q_->Fields(i).GetValue();
    return true;
}

}  // namespace platform::db
