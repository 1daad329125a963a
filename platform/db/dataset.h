#pragma once
// The abstract dataset every grid, report and data-aware control binds to:
// a buffered set of records with a current record, Delphi-style navigation
// (Bof/Eof), editing states and listeners that hear about changes.

#include <platform/db/value.h>
#include <platform/sys/error.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

class DataSet;

// Misuse of a dataset: missing field, not open, wrong state, read-only.
class DataSetError : public platform::sys::Exception {
public:
    using platform::sys::Exception::Exception;
};

// One column of a dataset, read (and for editable datasets written) at the
// current record. Reads convert between kinds; NULL reads as ""/0/false.
class Field {
public:
    Field(std::string name, platform::db::DataType type, int size = 0);
    virtual ~Field() = default;
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const std::string& FieldName() const { return name_; }
    platform::db::DataType DataType() const { return type_; }
    int Size() const { return size_; }  // characters for String, scale for exact numbers
    int Index() const { return index_; }

    virtual Value GetValue() const = 0;
    bool IsNull() const { return GetValue().IsNull(); }
    virtual std::string AsString() const { return GetValue().AsString(); }
    virtual std::int32_t AsInteger() const { return GetValue().AsInteger(); }
    virtual std::int64_t AsInt64() const { return GetValue().AsInt64(); }
    virtual double AsFloat() const { return GetValue().AsFloat(); }
    virtual platform::sys::Currency AsCurrency() const { return GetValue().AsCurrency(); }
    virtual platform::sys::TDateTime AsDateTime() const { return GetValue().AsDateTime(); }
    virtual bool AsBoolean() const { return GetValue().AsBoolean(); }

    // Writes need the dataset in Edit or Insert state; the value is converted
    // to the field's kind. Read-only datasets throw DataSetError.
    virtual void SetValue(const Value& v);
    void SetAsString(std::string_view s);
    void SetAsInteger(std::int32_t v);
    void SetAsInt64(std::int64_t v);
    void SetAsFloat(double v);
    void SetAsCurrency(platform::sys::Currency v);
    void SetAsDateTime(platform::sys::TDateTime v);
    void SetAsBoolean(bool v);
    void Clear();

    // Caption for grids and reports; the field name unless set.
    const std::string& DisplayLabel() const { return label_.empty() ? name_ : label_; }
    void SetDisplayLabel(std::string s) { label_ = std::move(s); }
    // FormatFloat/FormatDateTime-style mask used by DisplayText ("" = plain).
    const std::string& DisplayFormat() const { return format_; }
    void SetDisplayFormat(std::string s) { format_ = std::move(s); }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    // The value as a grid shows it: DisplayFormat applied, Brazilian numbers.
    std::string DisplayText() const;

    DataSet* Owner() const { return owner_; }

protected:
    friend class DataSet;
    DataSet* owner_ = nullptr;
    int index_ = -1;

private:
    std::string name_;
    platform::db::DataType type_;
    int size_;
    std::string label_;
    std::string format_;
    bool visible_ = true;
};

enum class DataSetState { Inactive, Browse, Edit, Insert };

// Grids and data-aware controls register to refresh themselves.
class DataSetListener {
public:
    virtual ~DataSetListener() = default;
    virtual void DataChanged(DataSet&) {}              // opened, closed, posted, deleted, refilled
    virtual void RecordMoved(DataSet&) {}              // current record changed
    virtual void StateChanged(DataSet&) {}             // Browse/Edit/Insert/Inactive
    virtual void FieldChanged(DataSet&, Field&) {}     // a field written while editing
    // A record posted by Append (or Insert) that is now the last one, the
    // others unchanged: a grid adds one row instead of rebuilding them all.
    virtual void RecordAppended(DataSet& ds) { DataChanged(ds); }
    // `n` records read before the first one (a dataset opened at its end), the
    // others unchanged: each RecNo grew by `n`; a grid adds the rows on top.
    virtual void RecordsPrepended(DataSet& ds, std::size_t n) { (void)n; DataChanged(ds); }
    // The data set is being destroyed: forget it (it must not be used any more).
    virtual void DataSetDestroyed(DataSet&) {}
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // the field's text starts with the key
};

// Record navigation follows Delphi: after Open the first record is current
// and Bof is true; Next on the last record sets Eof and stays; an empty
// dataset is Bof and Eof. RecNo counts from 1 (0 when empty).
//
// A dataset opened at its end (a query that fetches its rows last first)
// holds its last records first: after Open the last record is current, and
// earlier ones are read as Prior passes the first read, or First, Locate and
// RecordCount want them all (or ReadEarlier asks); RecNo counts from the
// first record read so far and grows as earlier ones come in.
class DataSet {
public:
    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    void Open();
    void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }
    DataSetState State() const { return state_; }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const;
    // All records; a database query fetches the rest of its rows to count.
    std::size_t RecordCount();
    // Records before the first read are left (a dataset opened at its end).
    bool EarlierLeft() const { return Active() && HasEarlier(); }
    // Reads up to `n` of them; the current record stays current. Returns how many.
    std::size_t ReadEarlier(std::size_t n);
    std::size_t RecNo() const;
    void SetRecNo(std::size_t recNo);

    std::size_t FieldCount() const { return fields_.size(); }
    Field& Fields(std::size_t i) const;
    Field& FieldByName(std::string_view name) const;   // throws "Field 'NAME' not found"
    Field* FindField(std::string_view name) const;     // nullptr when missing

    // Moves to the first record whose field equals value; false (no move) if none.
    bool Locate(std::string_view field, const Value& value, LocateOptions options = {});

    virtual bool CanModify() const { return false; }
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();

    void AddListener(DataSetListener* l);
    void RemoveListener(DataSetListener* l);

    // A bulk load: listeners hear nothing until the matching EnableControls,
    // which then tells them once (DataChanged, RecordMoved) when anything
    // happened, so a grid rebuilds its rows once instead of once per row.
    // Nests; ControlsDisabled below does the pair for a scope.
    void DisableControls() { ++calados_; }
    void EnableControls();
    bool ControlsDisabled() const { return calados_ > 0; }

protected:
    // Subclasses keep the records; the base keeps the cursor and the state.
    virtual void DoOpen() = 0;            // builds fields_, loads or starts fetching
    virtual void DoClose() = 0;
    virtual std::size_t BufferedCount() const = 0;
    virtual bool FetchMore() { return false; }  // loads one more record; false at the end
    // Loads one record before the first (every buffered index grows by one); false when none is left.
    virtual bool FetchEarlier() { return false; }
    virtual bool HasEarlier() const { return false; }
    virtual void SetCurrent(std::size_t index) = 0;  // index in [0, BufferedCount())
    // Editing hooks for editable datasets.
    virtual void DoEdit() {}
    virtual void DoInsert(std::size_t at) { (void)at; }
    virtual void DoPost() {}
    virtual void DoCancel() {}
    virtual void DoDelete(std::size_t index) { (void)index; }

    void AddField(std::unique_ptr<Field> f);
    void ClearFields();
    void CheckActive() const;
    void CheckEditing(const Field& f) const;
    void NotifyDataChanged();
    void NotifyFieldChanged(Field& f);
    // Re-reads position after the record store changed under the cursor.
    void Resync(std::size_t index);
    std::size_t CurrentIndex() const { return current_; }
    bool HasCurrent() const { return BufferedCount() > 0; }

    friend class Field;

private:
    bool EnsureIndex(std::size_t index);  // fetches until index is buffered
    std::size_t PullEarlier(std::size_t n);  // reads before the first, the cursor kept; tells listeners
    void Move(std::size_t index);
    void SetState(DataSetState s);
    void NotifyMoved();
    void NotifyAppended();
    void NotifyPrepended(std::size_t n);

    std::vector<std::unique_ptr<Field>> fields_;
    // FindField's memory: whether no two fields share a name, and where to look first.
    enum class Unicidade : std::uint8_t { Desconhecida, Sim, Nao };
    mutable Unicidade nomesUnicos_ = Unicidade::Desconhecida;
    mutable std::size_t proximoCampo_ = 0;
    std::vector<DataSetListener*> listeners_;
    DataSetState state_ = DataSetState::Inactive;
    std::size_t current_ = 0;
    std::size_t insertAt_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    int calados_ = 0;
    bool pendente_ = false;
};

class ControlsDisabled {
public:
    explicit ControlsDisabled(DataSet& ds) : ds_(ds) { ds_.DisableControls(); }
    ~ControlsDisabled() { ds_.EnableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    DataSet& ds_;
};

}  // namespace platform::db
