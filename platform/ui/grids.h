#pragma once
// A plain grid of texts: Cells[col][row] with fixed header rows/columns.

#include <platform/ui/component.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QTableWidget;

namespace platform::ui {

class StringGrid : public Control {
public:
    explicit StringGrid(Component* owner);
    int ColCount() const;
    // With a row source: reads every row first.
    int RowCount() const;
    void SetColCount(int n);
    // Ends a row source: the rows are the caller's from here on.
    void SetRowCount(int n);
    void SetFixedRows(int n) { fixedRows_ = n; }
    int FixedRows() const { return fixedRows_; }
    // Cells, RowColor and SetRow read a row source up to their row.
    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& text);
    void SetColWidths(int col, int width);
    int Row() const;   // the selected row (-1 when none)
    int Col() const;
    void SetRow(int row);
    // The text colour of a whole row (cells set later take it too);
    // nullopt gives the row back the grid's own.
    void SetRowColor(int row, std::optional<TColor> c);
    std::optional<TColor> RowColor(int row) const;
    // The background of a whole row, kept the same way.
    void SetRowBackground(int row, std::optional<TColor> c);
    std::optional<TColor> RowBackground(int row) const;
    // Both at once, as a window's rule for a row gives them.
    struct RowColors {
        std::optional<TColor> text, background;
        bool operator==(const RowColors&) const = default;
    };
    void SetRowColors(int row, const RowColors& c);

    // Rows below the fixed ones given one at a time: the next row's cells and
    // text colour, false when none is left. The grid reads them as they are
    // wanted: a page (the visible rows and a margin) now, more as the view
    // scrolls, as Down, Page Down and Ctrl+End move, or as a row past those
    // read is asked for; RowCount and the automation agent read them all.
    // The source ends at its last row, with SetRowCount or the next source.
    using RowSource = std::function<bool(std::vector<std::string>& cells, std::optional<TColor>& color)>;
    void SetRowSource(RowSource source);
    int RowsRead() const;       // rows below the fixed ones
    bool AllRowsRead() const;   // no source, or it gave its last row
    void ReadAllRows() const;

    // Selecting a cell; a handler may refuse it.
    std::function<void(Component& sender, int col, int row, bool& canSelect)> OnSelectCell;

protected:
    bool ColorIsBase() const override { return true; }

private:
    QTableWidget* grid_;
    void PintaCelula(int col, int row);
    void Escreve(int col, int row, const std::string& text);
    // Reads the source until the grid has `rows` rows or none is left.
    void ReadTo(int rows) const;
    int Page() const;
    int VisibleRows() const;
    RowSource source_;
    bool reading_ = false;
    int fixedRows_ = 1;
    std::map<int, TColor> rowColors_, rowBackgrounds_;
    int lastRow_ = -1, lastCol_ = -1;
    bool moving_ = false;
};

}  // namespace platform::ui
