/*
 * Shows text cells in a table widget, with rows either written directly or pulled on demand from a
 * row source. While source_ is set, cursor keys, resizing, scrolling to the bottom and questions
 * about a later row all end in ReadTo, which appends rows in blocks. The source is dropped when it
 * runs out, throws or the row count is set, so an empty source_ means that nothing is left to
 * read. Row colours live in maps keyed by row number, apart from the cells, and can therefore be
 * set before a row has arrived.
 */
#include "platform/ui/grids.h"

#include "platform/ui/detail/qt.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <limits>

namespace platform::ui {

namespace {
// Told before the cursor moves by a key and after a resize, so a row source
// can read the rows the move or the new height shows.
class Tabela : public QTableWidget {
public:
    // Sorts cursor moves by how many rows they may need: one further down, a page, or all of them.
    // Outra needs no reading.
    enum class Ida { Abaixo, Pagina, Fim, Outra };
    std::function<void(Ida)> beforeMove;
    std::function<void()> resized;

protected:
    QModelIndex moveCursor(CursorAction a, Qt::KeyboardModifiers m) override {
        // Told before the base class works out the target, which can only be a row that exists.
        // Rows added here are thus within reach of the same key press. MoveNext counts as down
        // because it can wrap to the next row.
        if (beforeMove)
            beforeMove(a == MoveDown || a == MoveNext                    ? Ida::Abaixo
                       : a == MovePageDown                               ? Ida::Pagina
                       : a == MoveEnd && (m & Qt::ControlModifier)       ? Ida::Fim
                                                                         : Ida::Outra);
        return QTableWidget::moveCursor(a, m);
    }
    void resizeEvent(QResizeEvent* e) override {
        // The base class goes first, so the new height is in place when the rows are counted.
        QTableWidget::resizeEvent(e);
        if (resized) resized();
    }
};

// Rows read beyond those the view shows.
constexpr int kMargem = 32;
}  // namespace

// The widget is created as a Tabela, which is what makes the cast back to Tabela below valid.
StringGrid::StringGrid(Component* owner) : Control(owner, new Tabela), grid_(static_cast<QTableWidget*>(Widget())) {
    grid_->resize(320, 120);
    grid_->horizontalHeader()->setVisible(false);
    grid_->verticalHeader()->setVisible(false);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    SetColCount(5);
    SetRowCount(5);
    auto* t = static_cast<Tabela*>(grid_);
    t->beforeMove = [this](Tabela::Ida ida) {
        if (!source_) return;
        // currentRow is -1 while no cell is current; that counts as row 0.
        const int cur = std::max(0, grid_->currentRow());
        Guard([&] {
            // The row below cur needs cur + 2 rows. With 40 rows read, row 38 needs no more (40 >
            // 40 fails), while row 39 does (41 > 40).
            if (ida == Tabela::Ida::Abaixo && cur + 2 > grid_->rowCount()) ReadTo(grid_->rowCount() + Page());
            if (ida == Tabela::Ida::Pagina) ReadTo(cur + VisibleRows() + Page());
            if (ida == Tabela::Ida::Fim) ReadAllRows();
        });
    };
    t->resized = [this] {
        if (source_) Guard([&] { ReadTo(fixedRows_ + Page()); });
    };
    // Scrolled to the last row read: the next page.
    QObject::connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, [this](int v) {
        if (source_ && v >= grid_->verticalScrollBar()->maximum()) Guard([&] { ReadTo(grid_->rowCount() + Page()); });
    });
    QObject::connect(grid_, &QTableWidget::currentCellChanged, [this](int row, int col, int prevRow, int prevCol) {
        // The cursor has already moved when this signal comes, so a refusal puts it back. moving_
        // keeps that second move from asking OnSelectCell again. Without a previous cell (prevRow
        // is -1) there is nowhere to return to and the move stands.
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
int StringGrid::RowCount() const {
    // An exact count needs the whole source read; RowsRead tells the count so far without reading.
    ReadAllRows();
    return grid_->rowCount();
}
void StringGrid::SetColCount(int n) { grid_->setColumnCount(n); }
void StringGrid::SetRowCount(int n) {
    source_ = nullptr;
    grid_->setRowCount(n);
    // Colours from row n on go with their rows, so rows added later do not inherit them.
    rowColors_.erase(rowColors_.lower_bound(n), rowColors_.end());
    rowBackgrounds_.erase(rowBackgrounds_.lower_bound(n), rowBackgrounds_.end());
}

std::string StringGrid::Cells(int col, int row) const {
    // Row numbers start at 0, so having row r takes r + 1 rows.
    ReadTo(row + 1);
    const QTableWidgetItem* it = grid_->item(row, col);
    return it ? detail::S(it->text()) : std::string();
}
void StringGrid::SetCells(int col, int row, const std::string& text) {
    // Writing below the last row grows the grid through SetRowCount, which also ends a row source.
    if (row >= grid_->rowCount()) SetRowCount(row + 1);
    Escreve(col, row, text);
}
void StringGrid::Escreve(int col, int row, const std::string& text) {
    if (col >= ColCount()) SetColCount(col + 1);
    auto* it = grid_->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        grid_->setItem(row, col, it);
    }
    it->setText(detail::Q(text));
    // Fixed rows are the headings and get bold text.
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
    // An empty value clears the role, so the cell falls back to the view's own colour.
    if (c == rowColors_.end()) it->setData(Qt::ForegroundRole, QVariant());
    else it->setForeground(detail::ToQColor(c->second));
    const auto b = rowBackgrounds_.find(row);
    if (b == rowBackgrounds_.end()) it->setData(Qt::BackgroundRole, QVariant());
    else it->setBackground(detail::ToQColor(b->second));
}
void StringGrid::SetRowColor(int row, std::optional<TColor> c) {
    // Kept in the map even when the row has no cells yet; PintaCelula skips missing cells and
    // Escreve applies the colour when one is written.
    if (c) rowColors_[row] = *c;
    else rowColors_.erase(row);
    for (int col = 0; col < ColCount(); ++col) PintaCelula(col, row);
}
std::optional<TColor> StringGrid::RowColor(int row) const {
    ReadTo(row + 1);
    const auto c = rowColors_.find(row);
    return c == rowColors_.end() ? std::nullopt : std::optional<TColor>(c->second);
}
void StringGrid::SetRowBackground(int row, std::optional<TColor> c) {
    if (c) rowBackgrounds_[row] = *c;
    else rowBackgrounds_.erase(row);
    for (int col = 0; col < ColCount(); ++col) {
        // An empty cell is painted too: the background is the whole row's.
        if (c && row < grid_->rowCount() && !grid_->item(row, col)) grid_->setItem(row, col, new QTableWidgetItem);
        PintaCelula(col, row);
    }
}
void StringGrid::SetRowColors(int row, const RowColors& c) {
    // Only stored here: SetRowBackground repaints each cell of the row with both colours.
    if (c.text) rowColors_[row] = *c.text;
    else rowColors_.erase(row);
    SetRowBackground(row, c.background);
}
std::optional<TColor> StringGrid::RowBackground(int row) const {
    ReadTo(row + 1);
    const auto b = rowBackgrounds_.find(row);
    return b == rowBackgrounds_.end() ? std::nullopt : std::optional<TColor>(b->second);
}
void StringGrid::SetColWidths(int col, int width) { grid_->setColumnWidth(col, width); }
int StringGrid::Row() const { return grid_->currentRow(); }
int StringGrid::Col() const { return grid_->currentColumn(); }
void StringGrid::SetRow(int row) {
    ReadTo(row + 1);
    // With no current column yet (-1), the cursor goes to column 0.
    grid_->setCurrentCell(row, Col() < 0 ? 0 : Col());
}

void StringGrid::SetRowSource(RowSource source) {
    // Must come before source_ is set, because SetRowCount clears it. Only the fixed rows stay,
    // and the colours of the old data rows go.
    SetRowCount(fixedRows_);
    source_ = std::move(source);
    // With one fixed row and a page of 39, this asks for 40 rows in all and so reads up to 39 from
    // the source.
    ReadTo(fixedRows_ + Page());
}

int StringGrid::RowsRead() const { return std::max(0, grid_->rowCount() - fixedRows_); }
bool StringGrid::AllRowsRead() const { return !source_; }
// The limit is out of reach, so reading stops when the source reports its end or throws.
void StringGrid::ReadAllRows() const { ReadTo(std::numeric_limits<int>::max()); }

int StringGrid::VisibleRows() const {
    const int alto = std::max(grid_->viewport()->height(), grid_->height());
    // The added row covers one only partly in view, and the inner max keeps the division from
    // meeting zero. A height of 120 with 20-pixel rows gives 6 + 1 = 7, and Page then gives 7 + 32
    // = 39.
    return std::max(1, alto / std::max(1, grid_->verticalHeader()->defaultSectionSize())) + 1;
}
int StringGrid::Page() const { return VisibleRows() + kMargem; }

void StringGrid::ReadTo(int rows) const {
    // reading_ turns away nested calls, which can come from the source itself or from signals
    // raised while rows go in. Without it, rows would be pulled in the middle of a block.
    if (!source_ || reading_ || grid_->rowCount() >= rows) return;
    // The grid is never made const: reading on demand only fills what it shows.
    auto* self = const_cast<StringGrid*>(this);
    self->reading_ = true;
    std::vector<std::vector<std::string>> bloco;
    std::vector<std::optional<TColor>> cores;
    bool fim = false;
    try {
        for (int r = grid_->rowCount(); r < rows; ++r) {
            std::vector<std::string> cells;
            std::optional<TColor> cor;
            if (!self->source_(cells, cor)) {
                // The call that returns false delivers no row; those gathered before it are still
                // inserted below.
                fim = true;
                break;
            }
            bloco.push_back(std::move(cells));
            cores.push_back(cor);
        }
    } catch (...) {
        // A failed source gives no more rows; those already in the grid stay.
        self->source_ = nullptr;
        // Cleared before the rethrow, or a source set later would never be read.
        self->reading_ = false;
        throw;
    }
    // The whole block at once: one insertion for the view, each cell made
    // whole before it goes in (one change told per cell, not three).
    const int primeira = grid_->rowCount();
    grid_->setRowCount(primeira + static_cast<int>(bloco.size()));
    int colunas = grid_->columnCount();
    for (std::size_t i = 0; i < bloco.size(); ++i) {
        const int r = primeira + static_cast<int>(i);
        if (cores[i]) self->rowColors_[r] = *cores[i];
        // A background set for a row not read yet is waiting for it.
        const auto fundo = rowBackgrounds_.find(r);
        // A row wider than the grid adds columns. colunas follows the count, so narrower rows
        // after it change nothing.
        if (static_cast<int>(bloco[i].size()) > colunas) grid_->setColumnCount(colunas = static_cast<int>(bloco[i].size()));
        for (std::size_t c = 0; c < bloco[i].size(); ++c) {
            auto* it = new QTableWidgetItem(detail::Q(bloco[i][c]));
            if (cores[i]) it->setForeground(detail::ToQColor(*cores[i]));
            if (fundo != rowBackgrounds_.end()) it->setBackground(detail::ToQColor(fundo->second));
            grid_->setItem(r, static_cast<int>(c), it);
        }
    }
    // The source is let go only after its last block is in the grid, and from then on AllRowsRead
    // is true.
    if (fim) self->source_ = nullptr;
    self->reading_ = false;
}

}  // namespace platform::ui
