#pragma once
// An editable dataset held in memory, in place of client datasets and
// memory tables: fields defined in code, append/insert/edit/post/delete,
// sorting by one or more fields, locate and a filter predicate.

#include <platform/db/dataset.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

class MemDataSet : public DataSet {
public:
    MemDataSet();
    ~MemDataSet() override;

    // Field definitions take effect on the next Open (CreateDataSet).
    void AddFieldDef(std::string name, DataType type, int size = 0);
    void ClearFieldDefs();
    void CreateDataSet() { Open(); }
    void EmptyDataSet();   // removes all records, stays open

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
};

}  // namespace platform::db
