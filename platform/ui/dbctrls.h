#pragma once
// Data-aware controls on the abstract dataset of platform/db: a data
// source joins one dataset to grids and field-bound edits, check boxes and
// combo boxes. Moving the grid's selection moves the dataset's cursor, and
// the cursor moving elsewhere moves the selection.

#include <platform/ui/component.h>
#include <platform/ui/stdctrls.h>

#include <platform/db/dataset.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTableView;

namespace platform::ui {

class DataSource;
class ImageList;

// A control that shows one dataset through a data source.
class DataLink {
public:
    virtual ~DataLink();
    virtual void DataChanged() {}
    virtual void RecordMoved() {}
    virtual void StateChanged() {}
    virtual void FieldChanged(platform::db::Field&) {}
    // The dataset's new last record (see DataSetListener::RecordAppended).
    virtual void RecordAppended() { DataChanged(); }
    // Records read before the first (see DataSetListener::RecordsPrepended).
    virtual void RecordsPrepended(std::size_t n) { (void)n; DataChanged(); }
    DataSource* Source() const { return source_; }
    void SetSource(DataSource* s);

private:
    DataSource* source_ = nullptr;
};

class DataSource : public Component, private platform::db::DataSetListener {
public:
    explicit DataSource(Component* owner);
    ~DataSource() override;
    platform::db::DataSet* DataSet() const { return dataSet_; }
    void SetDataSet(platform::db::DataSet* ds);

private:
    friend class DataLink;
    friend class DBGrid;
    void DataChanged(platform::db::DataSet&) override;
    void RecordMoved(platform::db::DataSet&) override;
    void StateChanged(platform::db::DataSet&) override;
    void FieldChanged(platform::db::DataSet&, platform::db::Field&) override;
    void RecordAppended(platform::db::DataSet&) override;
    void RecordsPrepended(platform::db::DataSet&, std::size_t n) override;
    void DataSetDestroyed(platform::db::DataSet&) override;
    platform::db::DataSet* dataSet_ = nullptr;
    std::vector<DataLink*> links_;
    bool scanning_ = false;  // a grid reading every record: no moves reported
};

struct Column {
    std::string fieldName;
    std::string title;           // the field's display label when empty
    int width = 64;
    ui::Alignment alignment = ui::Alignment::LeftJustify;
    std::string displayFormat;   // FormatFloat/FormatDateTime mask; "" = the field's own
    bool visible = true;
    bool titleBold = false;      // the title drawn in bold (a grid's search column)
    // A check box drawn instead of the text: ticked when the cell's text is this,
    // unticked for any other text, none for an empty cell ("" = the text shown).
    std::string checkBoxOn = {};
};

class DBGrid : public Control, public DataLink {
public:
    explicit DBGrid(Component* owner);
    ~DBGrid() override;
    void SetDataSource(DataSource* s) { SetSource(s); DataChanged(); }
    // Without columns the grid shows every visible field.
    Column& AddColumn(std::string fieldName, std::string title = "", int width = 64);
    std::vector<Column>& Columns() { return columns_; }
    void ApplyColumns() { DataChanged(); }  // after editing Columns()

    // The grid reads its records as they are needed: a page (the visible
    // rows and a margin) when the data changes, more as the view scrolls, the
    // keyboard moves down or the cursor moves past the rows read. What asks
    // about a row not read yet reads up to it; RowCount reads them all.
    // Over a dataset opened at its end the first page is the one before its
    // current (last) record, and earlier rows come in on top as the view
    // scrolls to its top, Up or Page Up pass the first row read, Ctrl+Home is
    // pressed or the dataset reads them; rows are numbered from the first read.
    int RowCount() const;
    int RowsRead() const;                           // the records read so far
    bool AllRowsRead() const;
    void ReadAllRows() const;
    int ColCount() const;
    std::string CellText(int col, int row) const;  // row 0 = first record
    std::string ColumnTitle(int col) const;
    int SelectedRow() const;                        // -1 when empty
    void SelectRow(int row);                        // as a click on the row would

    // Multiple selection: a click selects only its row, Ctrl+click and
    // Ctrl+Space toggle a row, Shift with a click or an arrow selects a
    // range, an arrow alone moves the cursor and clears the selection. The
    // cursor moving from code selects nothing; reloading clears it.
    void SetMultiSelect(bool on);
    bool MultiSelect() const { return multiSelect_; }
    std::vector<int> SelectedRows() const;          // ascending, as walked from the first
    int SelectedCount() const { return static_cast<int>(SelectedRows().size()); }
    bool RowSelected(int row) const;
    void ToggleRow(int row);                        // as a Ctrl+click on the row would
    // Adds the rows (ascending) to the selection in one go, each run of
    // neighbours as one range; the cursor stays where it is. Without
    // multiple selection only the last is selected, as SelectRow.
    void SelectRows(const std::vector<int>& rows);
    void ClearSelection();
    // After the chosen rows changed, by the user or from code (a reload
    // clears them without telling).
    std::function<void()> OnSelectionChange;

    // The text colour of each record, asked while the rows are read (the
    // record is current); nullopt keeps the grid's own.
    std::function<std::optional<TColor>(platform::db::DataSet&)> OnRowColor;
    std::optional<TColor> RowColor(int row) const;
    // Whether each record's row is in bold, asked the same way.
    std::function<bool(platform::db::DataSet&)> OnRowBold;
    bool RowBold(int row) const;
    // The background of each record's cells, asked the same way.
    std::function<std::optional<TColor>(platform::db::DataSet&)> OnRowBackground;
    std::optional<TColor> RowBackground(int row) const;
    // One column's own colours for each record, asked the same way; what
    // it leaves empty keeps the row's.
    struct CellColor {
        std::optional<TColor> text, background;
    };
    std::function<CellColor(platform::db::DataSet&, const Column&)> OnCellColor;
    CellColor CellColors(int col, int row) const;
    // Pictures of an image list drawn into a column's cells, each at its
    // offset from the cell's top-left corner, asked the same way.
    struct CellPicture {
        int image = -1;
        int x = 0, y = 0;
    };
    void SetImages(const ImageList* images);
    std::function<std::vector<CellPicture>(platform::db::DataSet&, const Column&)> OnCellPictures;
    std::vector<CellPicture> CellPictures(int col, int row) const;
    // A click on a column's title (its index among the shown columns).
    std::function<void(int col)> OnTitleClick;
    void ClickTitle(int col);  // as a click on that title would
    bool TitleBold(int col) const;

    void DataChanged() override;
    void RecordMoved() override;
    void FieldChanged(platform::db::Field&) override;
    // Adds the one row instead of reading every record again.
    void RecordAppended() override;
    // Adds the rows on top, the view kept on what it showed.
    void RecordsPrepended(std::size_t n) override;

private:
    class Model;
    struct Bloco;
    // `fields`: each column's field, found once for many rows (else looked up).
    std::vector<std::string> RowTexts(platform::db::DataSet& ds,
                                      const std::vector<platform::db::Field*>* fields = nullptr) const;
    // The current record's row, colours and pictures.
    void ReadRow(platform::db::DataSet& ds, Bloco& into, const std::vector<platform::db::Field*>* fields = nullptr) const;
    void ReadTo(std::size_t rows) const;            // reads records until `rows` are read or none is left
    // Records from+1..to into `b`, the cursor silent and put back; false when the records ran out.
    bool ReadRecords(platform::db::DataSet& ds, std::size_t from, std::size_t to, Bloco& b) const;
    void ReadBefore(std::size_t rows) const;        // has the dataset read up to `rows` earlier records
    std::size_t Page() const;
    std::size_t VisibleRows() const;
    std::vector<Column> Effective() const;
    QTableView* view_;
    Model* model_;
    std::vector<Column> columns_;
    bool moving_ = false;
    bool multiSelect_ = false;
};

// An edit showing one field of the current record. Typing puts the
// dataset in edit state; the text is written to the field as it is typed
// (a value that does not convert yet is written on leaving, where the
// conversion error shows).
class DBEdit : public CustomEdit, public DataLink {
public:
    explicit DBEdit(Component* owner);
    ~DBEdit() override;
    void SetDataSource(DataSource* s) { SetSource(s); DataChanged(); }
    void SetDataField(std::string name) { field_ = std::move(name); DataChanged(); }
    const std::string& DataField() const { return field_; }
    platform::db::Field* Field() const;

    void DataChanged() override;
    void RecordMoved() override { DataChanged(); }
    void FieldChanged(platform::db::Field& f) override;

protected:
    void DoExit() override;
    void TextChanged() override;

private:
    bool Write(bool strict);
    std::string field_;
    bool loading_ = false;
};

// A check box for a flag field: ValueChecked/ValueUnchecked ("S"/"N").
class DBCheckBox : public CheckBox, public DataLink {
public:
    explicit DBCheckBox(Component* owner);
    ~DBCheckBox() override;
    void SetDataSource(DataSource* s) { SetSource(s); DataChanged(); }
    void SetDataField(std::string name) { field_ = std::move(name); DataChanged(); }
    void SetValueChecked(std::string v) { checked_ = std::move(v); }
    void SetValueUnchecked(std::string v) { unchecked_ = std::move(v); }

    void DataChanged() override;
    void RecordMoved() override { DataChanged(); }

protected:
    void DoClick() override;

private:
    std::string field_, checked_ = "S", unchecked_ = "N";
    bool loading_ = false;
};

// A combo box whose text is a field's value.
class DBComboBox : public ComboBox, public DataLink {
public:
    explicit DBComboBox(Component* owner);
    ~DBComboBox() override;
    void SetDataSource(DataSource* s) { SetSource(s); DataChanged(); }
    void SetDataField(std::string name) { field_ = std::move(name); DataChanged(); }

    void DataChanged() override;
    void RecordMoved() override { DataChanged(); }

private:
    void Write();
    std::string field_;
    bool loading_ = false;
};

}  // namespace platform::ui
