#pragma once
// A plain grid of texts: Cells[col][row] with fixed header rows/columns.

#include <platform/ui/component.h>

#include <map>
#include <optional>
#include <string>

class QTableWidget;

namespace platform::ui {

class StringGrid : public Control {
public:
    explicit StringGrid(Component* owner);
    int ColCount() const;
    int RowCount() const;
    void SetColCount(int n);
    void SetRowCount(int n);
    void SetFixedRows(int n) { fixedRows_ = n; }
    int FixedRows() const { return fixedRows_; }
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

    // Selecting a cell; a handler may refuse it.
    std::function<void(Component& sender, int col, int row, bool& canSelect)> OnSelectCell;

protected:
    bool ColorIsBase() const override { return true; }

private:
    QTableWidget* grid_;
    void PintaCelula(int col, int row);
    int fixedRows_ = 1;
    std::map<int, TColor> rowColors_;
    int lastRow_ = -1, lastCol_ = -1;
    bool moving_ = false;
};

}  // namespace platform::ui
