#pragma once
// An editable dataset held in memory, in place of client datasets and
// memory tables: fields defined in code, append/insert/edit/post/delete,
// sorting by one or more fields, locate and a filter predicate; filled up
// front by Append/Post or on demand from a Source.

#include <platform/db/dataset.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

class MemDataSet : public DataSet {
public:
    // Rows filled on demand: Next writes the next row's values into `row`
    // (one per field definition, in order, all NULL on entry; converted to the
    // fields' kinds) and returns false when none is left. An exception it
    // throws reaches the move that asked for the row; the source is then dropped.
    class Source {
    public:
        virtual ~Source() = default;
        virtual bool Next(std::vector<Value>& row) = 0;
    };

    MemDataSet();
    ~MemDataSet() override;

    // Field definitions take effect on the next Open (CreateDataSet).
    void AddFieldDef(std::string name, DataType type, int size = 0);
    void ClearFieldDefs();
    void CreateDataSet() { Open(); }
    void EmptyDataSet();   // removes all records, stays open

    // Opens (closing first) over `source`, reading its first row: further rows
    // are read as the cursor or a reader moves past the rows read, so
    // SetRecNo/Next/Last/Locate/RecordCount/Eof see the whole result as if it
    // were filled up front. A sort or filter, an Append, or FillAll read all of
    // it first. The source is freed at its last row, on Close, EmptyDataSet or
    // the next Fill (whatever it reads from must outlive that).
    void Fill(std::unique_ptr<Source> source);
    void FillAll();
    bool Filling() const { return source_ != nullptr; }  // rows left to read

    bool CanModify() const override { return true; }

    // "A;B DESC" style: field names separated by ';', each optionally
    // followed by " DESC". Empty = insertion order. Kept while editing.
    void SetIndexFieldNames(std::string spec);
    const std::string& IndexFieldNames() const { return index_; }

    // Only records for which the predicate returns true are visible while
    // Filtered is set. The predicate reads the candidate through the dataset.
    using Filter = std::function<bool(const DataSet&)>;
    void SetFilter(Filter f);
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }

protected:
    void DoOpen() override;
    void DoClose() override;
    std::size_t BufferedCount() const override { return view_.size(); }
    bool FetchMore() override;
    void SetCurrent(std::size_t index) override;
    void DoEdit() override;
    void DoInsert(std::size_t at) override;
    void DoPost() override;
    void DoCancel() override;
    void DoDelete(std::size_t index) override;

private:
    class MemField;
    struct Def { std::string name; DataType type; int size; };
    using Row = std::vector<Value>;

    // Re-filters and re-sorts the view; returns the view position of row
    // keepRow, or the old position when it is no longer visible.
    std::size_t Rebuild(std::size_t keepRow);
    bool Accept(std::size_t row);
    bool Natural() const;   // insertion order, no filter
    bool Pull();            // one row from the source into rows_
    void Refresh();
    Value Get(int fieldIndex) const;
    void Set(int fieldIndex, const Value& v);

    std::vector<Def> defs_;
    std::vector<Row> rows_;
    std::vector<std::size_t> view_;   // visible rows, in order
    Row edit_;                         // the record being edited or inserted
    std::size_t editRow_ = 0;          // row index being edited
    std::size_t insertAt_ = 0;         // view position of a record being inserted
    std::size_t viewPos_ = 0;          // current position in view_
    const Row* probe_ = nullptr;       // row read while filtering
    std::string index_;
    Filter filter_;
    bool filtered_ = false;
    bool editing_ = false;
    bool inserting_ = false;
    std::unique_ptr<Source> source_;
    std::unique_ptr<Source> pending_;  // handed by Fill to the Open it runs
};

// A source over one query run in a read-only transaction of its own, opened
// by the constructor (an error in the statement is thrown there), its rows
// fetched as the dataset asks; the transaction ends at the last row or with
// the source. `Cursor()` gives the open query (its fields, to define the
// dataset's). Each row: `linha` when set, else the query's columns by position.
class QuerySource : public MemDataSet::Source {
public:
    using Linha = std::function<void(const Query& cursor, std::vector<Value>& row)>;
    QuerySource(Database& db, std::string_view sql, const Binds& binds = {}, Linha linha = {});
    // A caller's kept, prepared query: opened with `binds` in its own transaction
    // (started when idle), which ends at the last row or when the source is
    // dropped; the query stays prepared for the next search.
    QuerySource(Query& mantida, const Binds& binds, Linha linha = {});
    ~QuerySource() override;
    const Query& Cursor() const;
    void SetLinha(Linha linha) { linha_ = std::move(linha); }  // once the cursor's fields were seen
    bool Next(std::vector<Value>& row) override;

private:
    void End();
    std::unique_ptr<Transaction> trPropria_;
    std::unique_ptr<Query> qPropria_;
    Query* q_ = nullptr;
    Linha linha_;
    bool started_ = false;
};

}  // namespace platform::db
