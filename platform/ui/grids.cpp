#include "platform/ui/grids.h"

#include "platform/ui/detail/qt.h"

#include <QHeaderView>
#include <QTableWidget>

namespace platform::ui {

StringGrid::StringGrid(Component* owner) : Control(owner, new QTableWidget), grid_(static_cast<QTableWidget*>(Widget())) {
    grid_->resize(320, 120);
    grid_->horizontalHeader()->setVisible(false);
    grid_->verticalHeader()->setVisible(false);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    SetColCount(5);
    SetRowCount(5);
    QObject::connect(grid_, &QTableWidget::currentCellChanged, [this](int row, int col, int prevRow, int prevCol) {
        if (moving_) return;
        bool can = true;
        if (OnSelectCell) Guard([&] { OnSelectCell(*this, col, row, can); });
        if (!can && prevRow >= 0) {
            moving_ = true;
            grid_->setCurrentCell(prevRow, prevCol);
            moving_ = false;
        }
    });
}

int StringGrid::ColCount() const { return grid_->columnCount(); }
int StringGrid::RowCount() const { return grid_->rowCount(); }
void StringGrid::SetColCount(int n) { grid_->setColumnCount(n); }
void StringGrid::SetRowCount(int n) {
    grid_->setRowCount(n);
    rowColors_.erase(rowColors_.lower_bound(n), rowColors_.end());
}

std::string StringGrid::Cells(int col, int row) const {
    const QTableWidgetItem* it = grid_->item(row, col);
    return it ? detail::S(it->text()) : std::string();
}
void StringGrid::SetCells(int col, int row, const std::string& text) {
    if (row >= RowCount()) SetRowCount(row + 1);
    if (col >= ColCount()) SetColCount(col + 1);
    auto* it = grid_->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        grid_->setItem(row, col, it);
    }
    it->setText(detail::Q(text));
    if (row < fixedRows_) {
        QFont f = it->font();
        f.setBold(true);
        it->setFont(f);
    }
    PintaCelula(col, row);
}
void StringGrid::PintaCelula(int col, int row) {
    auto* it = grid_->item(row, col);
    if (!it) return;
    const auto c = rowColors_.find(row);
    if (c == rowColors_.end()) it->setData(Qt::ForegroundRole, QVariant());
    else it->setForeground(detail::ToQColor(c->second));
}
void StringGrid::SetRowColor(int row, std::optional<TColor> c) {
    if (c) rowColors_[row] = *c;
    else rowColors_.erase(row);
    for (int col = 0; col < ColCount(); ++col) PintaCelula(col, row);
}
std::optional<TColor> StringGrid::RowColor(int row) const {
    const auto c = rowColors_.find(row);
    return c == rowColors_.end() ? std::nullopt : std::optional<TColor>(c->second);
}
void StringGrid::SetColWidths(int col, int width) { grid_->setColumnWidth(col, width); }
int StringGrid::Row() const { return grid_->currentRow(); }
int StringGrid::Col() const { return grid_->currentColumn(); }
void StringGrid::SetRow(int row) { grid_->setCurrentCell(row, Col() < 0 ? 0 : Col()); }

}  // namespace platform::ui
