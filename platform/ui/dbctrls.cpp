/*
 * Shows the records of a dataset in controls and writes edits back to its fields. A DataSource
 * listens to one dataset and passes each event to the links registered with it, except that most
 * events are held back while a grid moves the cursor to read rows. The grid keeps its own copy of
 * the rows, read a page at a time, and paints from that copy. Row r of the grid is record r + 1 of
 * the dataset. Two flags break the loops between control and data: moving_ in the grid, and
 * loading_ in the edit, check box and combo box.
 */
#include "platform/ui/dbctrls.h"

#include "platform/ui/imagelist.h"

#include "platform/ui/detail/qt.h"

#include <platform/sys/format.h>

#include <QAbstractTableModel>
#include <QBrush>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <functional>

namespace platform::ui {

using detail::Q;
using platform::db::DataSetState;

namespace {
// The rows up to `row` (0-based), for what asks about it.
std::size_t Upto(int row) { return row < 0 ? 0 : static_cast<std::size_t>(row) + 1; }
}  // namespace

// ---- DataLink, DataSource

DataLink::~DataLink() { SetSource(nullptr); }

// Changes the registration on both sides and nothing else: no DataChanged is sent from here.
// Passing null detaches, which the destructors rely on.
void DataLink::SetSource(DataSource* s) {
    if (source_ == s) return;
    if (source_) {
        auto& v = source_->links_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    source_ = s;
    if (source_) source_->links_.push_back(this);
}

DataSource::DataSource(Component* owner) : Component(owner) {}

// The dataset goes first, so the links are told to empty themselves while they can still reach
// this source. Then each one is detached, which clears its pointer to the source. The loop walks a
// copy because SetSource(nullptr) erases from links_.
DataSource::~DataSource() {
    SetDataSet(nullptr);
    for (DataLink* l : std::vector<DataLink*>(links_)) l->SetSource(nullptr);
}

// The pointer is dropped without RemoveListener, as the dataset is already going. The links then
// find no dataset and show themselves empty.
void DataSource::DataSetDestroyed(platform::db::DataSet& ds) {
    if (dataSet_ != &ds) return;
    dataSet_ = nullptr;
    for (DataLink* l : std::vector<DataLink*>(links_)) l->DataChanged();
}

// Stops listening to the old dataset before taking the new one. With a null dataset there is
// nothing to pass to DataChanged(DataSet&), so the links are told directly. Setting the same
// dataset again registers anew and refreshes the links.
void DataSource::SetDataSet(platform::db::DataSet* ds) {
    if (dataSet_) dataSet_->RemoveListener(this);
    dataSet_ = ds;
    if (dataSet_) dataSet_->AddListener(this);
    if (dataSet_) DataChanged(*dataSet_);
    else for (DataLink* l : std::vector<DataLink*>(links_)) l->DataChanged();
}

// scanning_ is set by DBGrid::ReadRecords while it steps the cursor through records; without this
// test each step would reload every control on the source. The copy of links_ keeps the loop valid
// if a link attaches or detaches while it is being told.
void DataSource::DataChanged(platform::db::DataSet&) {
    if (scanning_) return;
    for (DataLink* l : std::vector<DataLink*>(links_)) l->DataChanged();
}
void DataSource::RecordMoved(platform::db::DataSet&) {
    if (scanning_) return;
    for (DataLink* l : std::vector<DataLink*>(links_)) l->RecordMoved();
}
void DataSource::StateChanged(platform::db::DataSet&) {
    if (scanning_) return;
    for (DataLink* l : std::vector<DataLink*>(links_)) l->StateChanged();
}
void DataSource::RecordAppended(platform::db::DataSet&) {
    if (scanning_) return;
    for (DataLink* l : std::vector<DataLink*>(links_)) l->RecordAppended();
}
// Told even while a grid reads: each link's rows must follow the records' numbers.
void DataSource::RecordsPrepended(platform::db::DataSet&, std::size_t n) {
    for (DataLink* l : std::vector<DataLink*>(links_)) l->RecordsPrepended(n);
}
void DataSource::FieldChanged(platform::db::DataSet&, platform::db::Field& f) {
    if (scanning_) return;
    for (DataLink* l : std::vector<DataLink*>(links_)) l->FieldChanged(f);
}

// ---- DBGrid

// Rows read after those the model holds, put in at its end (or before them, at its top).
struct DBGrid::Bloco {
    // The vectors run in parallel: index r is the same record in each. Colours and backgrounds get
    // an entry per row even without a handler, while bold, cells and pictures stay empty when
    // theirs is not set.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::optional<TColor>> colors, backgrounds;
    std::vector<char> bold;
    std::vector<std::vector<DBGrid::CellColor>> cells;
    std::vector<std::vector<std::vector<DBGrid::CellPicture>>> pictures;
};

// Holds the rows read so far and answers the view from them, so painting never moves the dataset's
// cursor. Rows are added by Add, dropped by Clear, and replaced together with the columns by
// Reset.
class DBGrid::Model : public QAbstractTableModel {
public:
    DBGrid* grid = nullptr;
    bool complete = true;  // every record of the dataset has its row
    // Set while ReadRecords moves the cursor. ReadTo, ReadBefore and canFetchMore refuse to start
    // while it is on, so one read cannot nest in another.
    bool reading = false;
    // The visible columns as of the last Reset. Column numbers in the grid's methods index this
    // list, not columns_, which also holds hidden ones.
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::optional<TColor>> colors, backgrounds;
    std::vector<char> bold;  // empty without OnRowBold
    std::vector<std::vector<DBGrid::CellColor>> cells;  // empty without OnCellColor
    std::vector<std::vector<std::vector<DBGrid::CellPicture>>> pictures;  // empty without OnCellPictures
    const ImageList* images = nullptr;

    // Null when there is no colour entry for the cell. A negative row or column turns into a huge
    // unsigned number and fails the same bounds test.
    const DBGrid::CellColor* Cell(const QModelIndex& i) const {
        const auto r = static_cast<std::size_t>(i.row()), c = static_cast<std::size_t>(i.column());
        return r < cells.size() && c < cells[r].size() ? &cells[r][c] : nullptr;
    }
    // A table has no child rows, so a valid parent counts zero here and in columnCount.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(rows.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(columns.size()); }
    // The order of the tests is the order of precedence: check box, text, alignment, the cell's
    // own colours, then the row's. An empty QVariant leaves that aspect to the view's default.
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid()) return {};
        const Column& coluna = columns.at(static_cast<std::size_t>(i.column()));
        // A check box column gives a check state in place of its text. With checkBoxOn "S", a cell
        // holding "S" is checked and one holding "N" is unchecked; an empty cell shows neither box
        // nor text.
        if (!coluna.checkBoxOn.empty() && (role == Qt::DisplayRole || role == Qt::CheckStateRole)) {
            const std::string& t = rows.at(static_cast<std::size_t>(i.row())).at(static_cast<std::size_t>(i.column()));
            if (role == Qt::DisplayRole || t.empty()) return {};
            return QVariant::fromValue(t == coluna.checkBoxOn ? Qt::Checked : Qt::Unchecked);
        }
        if (role == Qt::DisplayRole) return Q(rows.at(static_cast<std::size_t>(i.row())).at(static_cast<std::size_t>(i.column())));
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(detail::ToQAlign(columns.at(static_cast<std::size_t>(i.column())).alignment));
        // The two colours fall through separately: a cell that sets only a background still takes
        // its text colour from the row.
        if (const DBGrid::CellColor* cc = Cell(i)) {
            if (role == Qt::ForegroundRole && cc->text) return QVariant::fromValue(detail::ToQColor(*cc->text));
            if (role == Qt::BackgroundRole && cc->background)
                return QVariant::fromValue(QBrush(detail::ToQColor(*cc->background)));
        }
        if (role == Qt::ForegroundRole && static_cast<std::size_t>(i.row()) < colors.size())
            if (const auto& c = colors[static_cast<std::size_t>(i.row())]) return QVariant::fromValue(detail::ToQColor(*c));
        if (role == Qt::FontRole && static_cast<std::size_t>(i.row()) < bold.size() &&
            bold[static_cast<std::size_t>(i.row())]) {
            // Only the weight is set on this font; the item delegate resolves the rest from the
            // view's own font.
            QFont f;
            f.setBold(true);
            return f;
        }
        if (role == Qt::BackgroundRole && static_cast<std::size_t>(i.row()) < backgrounds.size())
            if (const auto& c = backgrounds[static_cast<std::size_t>(i.row())])
                return QVariant::fromValue(QBrush(detail::ToQColor(*c)));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < static_cast<int>(columns.size()))
            return Q(columns[static_cast<std::size_t>(section)].title);
        if (o == Qt::Horizontal && role == Qt::FontRole && section < static_cast<int>(columns.size()) &&
            columns[static_cast<std::size_t>(section)].titleBold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    // The view asks for more when it scrolls to the last row read.
    bool canFetchMore(const QModelIndex& p) const override {
        // The same conditions ReadTo checks, so the view is not promised rows that ReadTo would
        // then decline to read.
        if (p.isValid() || complete || reading || !grid->Source()) return false;
        const platform::db::DataSet* ds = grid->Source()->DataSet();
        return ds && ds->Active() && ds->State() == DataSetState::Browse && !ds->ControlsDisabled();
    }
    // Asks for one page past what is held: with 39 rows and a page of 39, ReadTo(78). Qt makes
    // this call, so Guard keeps a dataset error from escaping into it.
    void fetchMore(const QModelIndex& p) override {
        if (p.isValid() || !canFetchMore(p)) return;
        grid->Guard([&] { grid->ReadTo(rows.size() + grid->Page()); });
    }
    // The block's rows after those held, or before them (`topo`).
    void Add(Bloco& b, bool topo = false) {
        // Qt does not accept an insertion whose last row lies before its first, which is what an
        // empty block would announce.
        if (b.rows.empty()) return;
        const int r = topo ? 0 : static_cast<int>(rows.size());
        // With 50 rows held and 10 in the block, this announces rows 50 to 59 at the end, or 0 to
        // 9 at the top.
        beginInsertRows({}, r, r + static_cast<int>(b.rows.size()) - 1);
        // Moves the block's entries, so the block is spent afterwards. Joining an empty vector
        // changes nothing, and so the optional ones stay empty without their handlers.
        const auto junta = [topo](auto& to, auto& from) {
            to.insert(topo ? to.begin() : to.end(), std::make_move_iterator(from.begin()),
                      std::make_move_iterator(from.end()));
        };
        junta(rows, b.rows);
        junta(colors, b.colors);
        junta(backgrounds, b.backgrounds);
        junta(bold, b.bold);
        junta(cells, b.cells);
        junta(pictures, b.pictures);
        endInsertRows();
    }
    // Every row dropped under the same columns: the view keeps its header (measuring
    // every title again, as a reset makes it, cost a refill more than its first page).
    void Clear() {
        // Qt must not be told of a removal of no rows, so the notification is sent only when there
        // are some. The columns are kept, so call this only when they still apply.
        if (!rows.empty()) {
            beginRemoveRows({}, 0, static_cast<int>(rows.size()) - 1);
            rows.clear();
            colors.clear();
            backgrounds.clear();
            bold.clear();
            cells.clear();
            pictures.clear();
            endRemoveRows();
        }
        cells.clear();
        pictures.clear();
    }
    // Replaces columns, texts and row colours but leaves bold, cells and pictures as they are; a
    // caller that drops the rows clears those three first. The parameters are taken by value, so
    // DataChanged can hand the model's own vectors back to it to keep the rows under new columns.
    void Reset(std::vector<Column> c, std::vector<std::vector<std::string>> r, std::vector<std::optional<TColor>> k,
               std::vector<std::optional<TColor>> b) {
        beginResetModel();
        columns = std::move(c);
        rows = std::move(r);
        colors = std::move(k);
        backgrounds = std::move(b);
        endResetModel();
    }
};

namespace {
// Draws a cell as usual, then what the grid adds to it (its pictures).
class PictureDelegate : public QStyledItemDelegate {
public:
    using Extra = std::function<void(QPainter*, const QRect&, int row, int col)>;
    explicit PictureDelegate(Extra extra) : extra_(std::move(extra)) {}
    // The base paints first, so the pictures land on top of the cell's background and text.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QStyledItemDelegate::paint(p, o, i);
        extra_(p, o.rect, i.row(), i.column());
    }

private:
    Extra extra_;
};
}  // namespace

namespace {
// With multiple selection an arrow without Shift or Ctrl only moves the
// cursor and drops the selection, so a row is chosen only on purpose.
class GridView : public QTableView {
public:
    // Told before the cursor moves by a key, before all rows are selected and after a resize.
    enum class Ida { Abaixo, Pagina, Fim, Acima, PaginaAcima, Inicio, Outra };
    // Called ahead of the move because the view can only go to rows the model already holds;
    // otherwise Ctrl+End would stop at the last row read so far.
    std::function<void(Ida)> beforeMove;
    std::function<void()> beforeSelectAll, resized;
    void selectAll() override {
        if (beforeSelectAll) beforeSelectAll();
        QTableView::selectAll();
    }
    // The scroll bar's range now, not at the next layout (rows put in on top move its value).
    void Remede() { updateGeometries(); }

protected:
    QModelIndex moveCursor(CursorAction a, Qt::KeyboardModifiers m) override {
        // Home and End without Ctrl stay within the row, so only with Ctrl do they ask for the
        // first or last rows. MoveNext and MovePrevious (Tab and Shift+Tab) count as down and up
        // because they wrap to the neighbouring row.
        const bool ctrl = m & Qt::ControlModifier;
        if (beforeMove)
            beforeMove(a == MoveDown || a == MoveNext         ? Ida::Abaixo
                       : a == MovePageDown                    ? Ida::Pagina
                       : a == MoveEnd && ctrl                 ? Ida::Fim
                       : a == MoveUp || a == MovePrevious     ? Ida::Acima
                       : a == MovePageUp                      ? Ida::PaginaAcima
                       : a == MoveHome && ctrl                ? Ida::Inicio
                                                              : Ida::Outra);
        return QTableView::moveCursor(a, m);
    }
    void resizeEvent(QResizeEvent* e) override {
        QTableView::resizeEvent(e);
        // After the base has laid out the new size, since the handler works out its page from the
        // view's height.
        if (resized) resized();
    }
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& i, const QEvent* e) const override {
        // Returning Clear with no Select flag empties the selection while the current row still
        // moves. Space goes on to the view, so the user can still choose the row under the cursor.
        if (selectionMode() == QAbstractItemView::ExtendedSelection && e && e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<const QKeyEvent*>(e);
            if (!(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) && k->key() != Qt::Key_Space)
                return QItemSelectionModel::Clear;
        }
        return QTableView::selectionCommand(i, e);
    }
};
}  // namespace

// Links the view both ways: keys, scrolling and resizing pull rows in from the dataset, and a
// change of current row moves the dataset's cursor. Handlers called by Qt run inside Guard.
DBGrid::DBGrid(Component* owner) : Control(owner, new GridView), view_(static_cast<QTableView*>(Widget())), model_(new Model) {
    view_->resize(320, 120);
    model_->grid = this;
    // Comes before the connections to selectionModel() below: setModel gives the view a new
    // selection model, and connections made to an earlier one would not follow.
    view_->setModel(model_);
    auto* gv = static_cast<GridView*>(view_);
    gv->beforeMove = [this](GridView::Ida ida) {
        // With no current row the index is -1, taken here as row 0.
        const auto cur = static_cast<std::size_t>(std::max(0, view_->currentIndex().row()));
        Guard([&] {
            // Reads only when the cursor is on the last row held: with 50 rows, row 49 gives 51 >
            // 50 and reads, while row 48 gives 50 and does not.
            if (ida == GridView::Ida::Abaixo && cur + 2 > model_->rows.size()) ReadTo(model_->rows.size() + Page());
            // Covers the row the page move lands on, plus a page after it.
            if (ida == GridView::Ida::Pagina) ReadTo(cur + VisibleRows() + Page());
            if (ida == GridView::Ida::Fim) ReadAllRows();
            if (ida == GridView::Ida::Acima && cur == 0) ReadBefore(Page());
            if (ida == GridView::Ida::PaginaAcima && cur < VisibleRows()) ReadBefore(VisibleRows() + Page());
            // The largest size_t stands for every earlier record, as it does in ReadAllRows.
            if (ida == GridView::Ida::Inicio) ReadBefore(static_cast<std::size_t>(-1));
        });
    };
    // Scrolled to the top of the rows read: the earlier ones, if any, once the
    // move that scrolled (a key moving the cursor up) has ended.
    QObject::connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, [this](int v) {
        if (v != view_->verticalScrollBar()->minimum()) return;
        // view_ is the timer's context object, so the pending call is dropped if the view is
        // destroyed first.
        QTimer::singleShot(0, view_, [this] {
            // Still there: a reload passes the top on its way to the cursor.
            QScrollBar* bar = view_->verticalScrollBar();
            if (bar->value() == bar->minimum()) Guard([&] { ReadBefore(Page()); });
        });
    });
    gv->beforeSelectAll = [this] { Guard([&] { ReadAllRows(); }); };
    // A taller grid shows more rows: read what it shows.
    gv->resized = [this] { Guard([&] { ReadTo(Page()); }); };
    // Works from the model's rows, with x and y counted from the cell's top left corner. An image
    // number without a pixmap is skipped.
    view_->setItemDelegate(new PictureDelegate([m = model_](QPainter* p, const QRect& rect, int row, int col) {
        const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(col);
        if (!m->images || r >= m->pictures.size() || c >= m->pictures[r].size()) return;
        for (const auto& f : m->pictures[r][c])
            if (const QPixmap* px = m->images->Pixmap(f.image)) p->drawPixmap(rect.x() + f.x, rect.y() + f.y, *px);
    }));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->setDefaultSectionSize(18);
    view_->verticalHeader()->setVisible(false);
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, [this](const QModelIndex& cur) {
        // moving_ means the grid itself is placing the cursor to match the dataset; passing that
        // on would send the move back where it came from. Otherwise view row 4 becomes record 5.
        if (moving_ || !cur.isValid() || !Source() || !Source()->DataSet()) return;
        Guard([&] { Source()->DataSet()->SetRecNo(static_cast<std::size_t>(cur.row()) + 1); });
    });
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, [this] {
        if (OnSelectionChange) Guard([&] { OnSelectionChange(); });
    });
    QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, [this](int col) { ClickTitle(col); });
}

// The pictures are drawn by the delegate and no model signal covers them, so the viewport is
// repainted by hand.
void DBGrid::SetImages(const ImageList* images) {
    model_->images = images;
    view_->viewport()->update();
}

// Like the other cell readers, it is const yet may read more rows into the model first. A negative
// row reads nothing, and anything out of range gives an empty list.
std::vector<DBGrid::CellPicture> DBGrid::CellPictures(int col, int row) const {
    ReadTo(Upto(row));
    const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(col);
    if (row < 0 || col < 0 || r >= model_->pictures.size() || c >= model_->pictures[r].size()) return {};
    return model_->pictures[r][c];
}

void DBGrid::ClickTitle(int col) {
    if (OnTitleClick) Guard([&] { OnTitleClick(col); });
}

// Counts visible columns only: with the second of three hidden, col 1 is the third. Without
// columns of its own the grid answers false.
bool DBGrid::TitleBold(int col) const {
    int i = 0;
    for (const auto& c : columns_)
        if (c.visible && i++ == col) return c.titleBold;
    return false;
}

// The grid leaves the source here, before its members go, so no event can reach a half-destroyed
// grid. The view does not own the model: it is detached from it first, then the model is deleted.
DBGrid::~DBGrid() {
    SetSource(nullptr);
    view_->setModel(nullptr);
    delete model_;
}

// Refreshes the grid before returning, so changes made through the returned reference show only at
// the next DataChanged. The reference points into columns_, and the next AddColumn may move its
// elements.
Column& DBGrid::AddColumn(std::string fieldName, std::string title, int width) {
    Column c;
    c.fieldName = std::move(fieldName);
    c.title = std::move(title);
    c.width = width;
    columns_.push_back(c);
    DataChanged();
    return columns_.back();
}

// The columns to show now: none without an open dataset, the visible ones of columns_ if there are
// some, otherwise one for each visible field. An empty title is filled from the field's label in
// the returned copy, so columns_ keeps it empty.
std::vector<Column> DBGrid::Effective() const {
    std::vector<Column> out;
    platform::db::DataSet* ds = Source() ? Source()->DataSet() : nullptr;
    if (!ds || !ds->Active()) return out;
    if (columns_.empty()) {
        for (std::size_t i = 0; i < ds->FieldCount(); ++i) {
            const auto& f = ds->Fields(i);
            if (!f.Visible()) continue;
            Column c;
            c.fieldName = f.FieldName();
            out.push_back(c);
        }
    } else {
        for (const Column& c : columns_)
            if (c.visible) out.push_back(c);
    }
    for (Column& c : out)
        if (c.title.empty())
            if (auto* f = ds->FindField(c.fieldName)) c.title = f->DisplayLabel();
    return out;
}

namespace {
std::string Display(const platform::db::Field& f, const std::string& format) {
    using platform::db::DataType;
    // A null field goes to DisplayText so that no number or date is formatted for it. Types
    // without a case below ignore the format too.
    if (format.empty() || f.IsNull()) return f.DisplayText();
    switch (f.DataType()) {
        case DataType::Currency: return platform::sys::FormatCurr(format, f.AsCurrency());
        case DataType::Integer: case DataType::Int64: case DataType::Float:
            return platform::sys::FormatFloat(format, f.AsFloat());
        case DataType::Date: case DataType::Time: case DataType::DateTime:
            return platform::sys::FormatDateTime(format, f.AsDateTime());
        default: return f.DisplayText();
    }
}
}  // namespace

// Texts of the dataset's current record; the cursor does not move. When given, `fields` must match
// the model's columns one to one. An unknown field gives an empty text, which keeps one text per
// column as data() expects.
std::vector<std::string> DBGrid::RowTexts(platform::db::DataSet& ds,
                                          const std::vector<platform::db::Field*>* fields) const {
    std::vector<std::string> row;
    row.reserve(model_->columns.size());
    for (std::size_t i = 0; i < model_->columns.size(); ++i) {
        const Column& c = model_->columns[i];
        auto* f = fields ? (*fields)[i] : ds.FindField(c.fieldName);
        row.push_back(f ? Display(*f, c.displayFormat) : std::string());
    }
    return row;
}

namespace {
// Rows visible beyond those the view shows, read with them.
constexpr std::size_t kMargem = 32;
}  // namespace

// Takes the larger of the two heights and adds one for a row shown in part. At a height of 120
// with rows of 18 that is 6 + 1 = 7, which makes Page() 39. The inner max prevents a division by
// zero; the outer one gives at least one row.
std::size_t DBGrid::VisibleRows() const {
    const int alto = std::max(view_->viewport()->height(), view_->height());
    return static_cast<std::size_t>(std::max(1, alto / std::max(1, view_->verticalHeader()->defaultSectionSize())) + 1);
}

std::size_t DBGrid::Page() const { return VisibleRows() + kMargem; }

// Adds one record to the block, the one the dataset stands on; the handlers read from that same
// position. Bold, cells and pictures grow only with a handler set, which is how an empty vector
// comes to mean there is none.
void DBGrid::ReadRow(platform::db::DataSet& ds, Bloco& b, const std::vector<platform::db::Field*>* fields) const {
    b.rows.push_back(RowTexts(ds, fields));
    b.colors.push_back(OnRowColor ? OnRowColor(ds) : std::nullopt);
    b.backgrounds.push_back(OnRowBackground ? OnRowBackground(ds) : std::nullopt);
    if (OnRowBold) b.bold.push_back(OnRowBold(ds) ? 1 : 0);
    if (OnCellColor) {
        std::vector<CellColor> linha;
        for (const Column& c : model_->columns) linha.push_back(OnCellColor(ds, c));
        b.cells.push_back(std::move(linha));
    }
    if (OnCellPictures) {
        std::vector<std::vector<CellPicture>> linha;
        for (const Column& c : model_->columns) linha.push_back(OnCellPictures(ds, c));
        b.pictures.push_back(std::move(linha));
    }
}

// Reads rows `from` up to but not including `to`, then puts the cursor back. Returns false if the
// records ran out: with 60 records, a read from 39 to 78 collects 21 rows and stops when record 61
// cannot be reached. So `to` may be far past the end.
bool DBGrid::ReadRecords(platform::db::DataSet& ds, std::size_t from, std::size_t to, Bloco& b) const {
    Model& m = *model_;
    const std::size_t keep = ds.RecNo();
    // The columns' fields stay while the cursor moves: found once, not per row.
    std::vector<platform::db::Field*> fields;
    fields.reserve(m.columns.size());
    for (const Column& c : m.columns) fields.push_back(ds.FindField(c.fieldName));
    bool todos = true;
    m.reading = true;
    // Keeps the cursor's steps from reaching the controls on this source. Both flags are cleared
    // on the error path as well; left on, they would stop the grid from reading and the source
    // from relaying.
    Source()->scanning_ = true;
    try {
        for (std::size_t r = from; r < to; ++r) {
            ds.SetRecNo(r + 1);
            if (ds.RecNo() != r + 1) {
                todos = false;
                break;
            }
            ReadRow(ds, b, &fields);
        }
        // The cursor back where it was.
        if (keep > 0 && ds.RecNo() != keep) ds.SetRecNo(keep);
    } catch (...) {
        Source()->scanning_ = false;
        m.reading = false;
        throw;
    }
    Source()->scanning_ = false;
    m.reading = false;
    return todos;
}

// Makes sure at least `wanted` rows are held, a count and not an index. It returns quietly with
// fewer when the records end or the dataset cannot be read now, so callers check their bounds
// afterwards.
void DBGrid::ReadTo(std::size_t wanted) const {
    Model& m = *model_;
    if (m.complete || m.reading || m.rows.size() >= wanted || !Source()) return;
    platform::db::DataSet* ds = Source()->DataSet();
    // Moving the cursor would post an edit; a bulk load tells the grid when it ends.
    if (!ds || !ds->Active() || ds->State() != DataSetState::Browse || ds->ControlsDisabled()) return;
    // Read from where the last read stopped.
    Bloco b;
    // The end is noticed only by trying to pass it. With exactly 39 records and a page of 39, the
    // first read leaves complete false; the next one finds no record 40 and sets it.
    if (!ReadRecords(*ds, m.rows.size(), wanted, b)) m.complete = true;
    m.Add(b);
}

namespace {
// Tells whether rows already laid out for one list can stay under the other. Order counts.
bool SameColumns(const std::vector<Column>& a, const std::vector<Column>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].fieldName != b[i].fieldName || a[i].title != b[i].title || a[i].width != b[i].width ||
            a[i].alignment != b[i].alignment || a[i].displayFormat != b[i].displayFormat ||
            a[i].titleBold != b[i].titleBold)
            return false;
    return true;
}
}  // namespace

// Asks the dataset for up to `rows` records ahead of its first one. It does nothing when none are
// left, during an edit or another read, or while controls are disabled.
void DBGrid::ReadBefore(std::size_t rows) const {
    platform::db::DataSet* ds = Source() ? Source()->DataSet() : nullptr;
    if (model_->reading || !ds || !ds->EarlierLeft() || ds->State() != DataSetState::Browse || ds->ControlsDisabled())
        return;
    ds->ReadEarlier(rows);  // the rows come in through RecordsPrepended
}

// The new records are now 1 to n, so each row held must move down by n. The new rows are read and
// put on top when the model can simply be extended; in the other cases everything is read again.
void DBGrid::RecordsPrepended(std::size_t n) {
    platform::db::DataSet* ds = Source() ? Source()->DataSet() : nullptr;
    Model& m = *model_;
    if (!ds || !ds->Active() || ds->State() != DataSetState::Browse || ds->ControlsDisabled() || m.reading ||
        m.rows.empty() || !SameColumns(Effective(), m.columns) || n > ds->RecNo()) {
        DataChanged();
        return;
    }
    Bloco b;
    ReadRecords(*ds, 0, n, b);
    // The view keeps showing the rows it showed: its scroll bar moves down by the rows put on top.
    QScrollBar* bar = view_->verticalScrollBar();
    const int antes = bar->value();
    const int passo = view_->verticalScrollMode() == QAbstractItemView::ScrollPerPixel
                          ? view_->verticalHeader()->defaultSectionSize()
                          : 1;
    // With 20 rows added, a bar at 5 goes to 25 when scrolling by row, or to 5 + 20 * 18 = 365 by
    // pixel with rows of 18. moving_ stays on so that a row change in the meantime is not sent to
    // the dataset.
    moving_ = true;
    m.Add(b, true);
    // The bar's range must grow before its value is set, or the value would be cut to the old
    // maximum.
    static_cast<GridView*>(view_)->Remede();
    bar->setValue(antes + static_cast<int>(n) * passo);
    moving_ = false;
    RecordMoved();
}

// Reads both ways: on to the last record, then the earlier ones.
void DBGrid::ReadAllRows() const {
    ReadTo(static_cast<std::size_t>(-1));
    ReadBefore(static_cast<std::size_t>(-1));
}
// complete speaks only for the end of the dataset; records before the first row are asked of the
// dataset itself.
bool DBGrid::AllRowsRead() const {
    const platform::db::DataSet* ds = Source() ? Source()->DataSet() : nullptr;
    return model_->complete && !(ds && ds->EarlierLeft());
}
int DBGrid::RowsRead() const { return model_->rowCount(); }

// Three cases: while browsing, the rows are dropped and the first page is read; in an edit or
// insert they are kept under the current columns; with no open dataset or no records the grid is
// emptied.
void DBGrid::DataChanged() {
    platform::db::DataSet* ds = Source() ? Source()->DataSet() : nullptr;
    std::vector<Column> cols = Effective();
    if (ds && ds->Active() && ds->State() == DataSetState::Browse && !ds->IsEmpty()) {
        // The first page now, the rest as it is wanted.
        if (SameColumns(cols, model_->columns) && !(multiSelect_ && SelectedCount() > 0)) {
            model_->Clear();
        } else {
            model_->cells.clear();
            model_->pictures.clear();
            model_->bold.clear();
            model_->Reset(cols, {}, {}, {});
        }
        // Must come before ReadTo, which returns at once while complete is true.
        model_->complete = false;
        ReadTo(Page());
        // Opened at its end: the page before its last record.
        if (model_->rows.size() < Page()) ReadBefore(Page() - model_->rows.size());
    } else if (ds && ds->Active() && !ds->IsEmpty()) {
        // Editing: keep the rows, the current one updates.
        model_->Reset(cols, std::move(model_->rows), std::move(model_->colors), std::move(model_->backgrounds));
    } else {
        model_->cells.clear();
        model_->pictures.clear();
        model_->bold.clear();
        model_->Reset(cols, {}, {}, {});
        // Nothing to read, so ReadTo and the view stop asking.
        model_->complete = true;
    }
    // A width already set is left alone: setting it again costs a measure of the header.
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (view_->columnWidth(static_cast<int>(i)) != cols[i].width) view_->setColumnWidth(static_cast<int>(i), cols[i].width);
    // Places the cursor on the current record, and reads on if that lies past the first page.
    RecordMoved();
}

// Adds a single row instead of reading the grid again. That holds only if the new record directly
// follows the rows held: with 39 of 500 read, record 501 is not number 40, so the grid reloads.
void DBGrid::RecordAppended() {
    platform::db::DataSet* ds = Source() ? Source()->DataSet() : nullptr;
    std::vector<Column> cols = Effective();
    const auto mesmas = [&] { return SameColumns(cols, model_->columns); };
    // Anything but one more row under the same columns is read again whole,
    // and so is a grid with rows chosen (a change of its rows drops them).
    if (!ds || !ds->Active() || ds->State() != platform::db::DataSetState::Browse ||
        ds->RecNo() != model_->rows.size() + 1 || !mesmas() || (multiSelect_ && SelectedCount() > 0)) {
        DataChanged();
        return;
    }
    Bloco b;
    // The dataset already stands on the new record, so this needs no cursor move and no scanning_.
    ReadRow(*ds, b);
    model_->Add(b);
    RecordMoved();
}

// Makes the view follow the dataset's cursor, record 3 being row 2. moving_ keeps
// currentRowChanged from sending the move back to the dataset.
void DBGrid::RecordMoved() {
    platform::db::DataSet* ds = Source() ? Source()->DataSet() : nullptr;
    // A record past the rows read: read up to it.
    if (ds && ds->Active() && ds->RecNo() > model_->rows.size()) Guard([&] { ReadTo(ds->RecNo()); });
    moving_ = true;
    const bool valido = ds && ds->Active() && ds->RecNo() > 0 && ds->RecNo() <= model_->rows.size();
    // With multiple selection only the current row moves and the chosen rows stay. Otherwise the
    // record's row is selected, or the selection is cleared when there is no such row.
    if (multiSelect_) {
        if (valido)
            view_->selectionModel()->setCurrentIndex(model_->index(static_cast<int>(ds->RecNo()) - 1, 0),
                                                     QItemSelectionModel::NoUpdate);
    } else if (valido) {
        view_->selectRow(static_cast<int>(ds->RecNo()) - 1);
    } else {
        view_->clearSelection();
    }
    moving_ = false;
}

// Replaces the texts of the current row only. Its colours, bold and pictures stay as they were
// read until the rows are read again.
void DBGrid::FieldChanged(platform::db::Field&) {
    platform::db::DataSet* ds = Source() ? Source()->DataSet() : nullptr;
    // A record being inserted has no row yet: RecNo still names the one it
    // was inserted by, whose row must not take its texts.
    if (!ds || ds->RecNo() == 0 || ds->State() == platform::db::DataSetState::Insert) return;
    const auto r = ds->RecNo() - 1;
    if (r < model_->rows.size()) {
        model_->rows[r] = RowTexts(*ds);
        emit model_->dataChanged(model_->index(static_cast<int>(r), 0), model_->index(static_cast<int>(r), ColCount() - 1));
    }
}

// Reads the whole dataset to count it, which can be slow; RowsRead gives the number held without
// reading.
int DBGrid::RowCount() const {
    ReadAllRows();
    return model_->rowCount();
}
int DBGrid::ColCount() const { return model_->columnCount(); }
// A row or column that does not exist, including a negative one, throws std::out_of_range from
// at().
std::string DBGrid::CellText(int col, int row) const {
    ReadTo(Upto(row));
    return model_->rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
}
std::string DBGrid::ColumnTitle(int col) const { return model_->columns.at(static_cast<std::size_t>(col)).title; }
// The row with the cursor, or -1. With multiple selection that row need not be among the chosen
// ones.
int DBGrid::SelectedRow() const {
    const QModelIndex i = view_->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}
// moving_ is not set here, so a change of row also moves the dataset to that record.
void DBGrid::SelectRow(int row) {
    ReadTo(Upto(row));
    view_->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Either way the selection starts empty. Back in single selection, RecordMoved selects the
// dataset's current row again.
void DBGrid::SetMultiSelect(bool on) {
    multiSelect_ = on;
    view_->clearSelection();
    view_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (!on) RecordMoved();
}

std::vector<int> DBGrid::SelectedRows() const {
    // Walked by ranges: asking each row of many ranges whether it is selected
    // costs every range again.
    std::vector<int> out;
    const int ultima = model_->columnCount() - 1;
    for (const QItemSelectionRange& r : view_->selectionModel()->selection()) {
        // A range over all the columns needs no further test; a narrower one counts only if the
        // row is selected as a whole.
        const bool inteira = r.left() == 0 && r.right() == ultima;
        for (int row = r.top(); row <= r.bottom(); ++row)
            if (inteira || view_->selectionModel()->isRowSelected(row, {})) out.push_back(row);
    }
    std::sort(out.begin(), out.end());
    // Two ranges may cover different columns of the same row, which would then be listed twice.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Expects the rows in ascending order: the last is taken as the furthest to read, and runs of
// neighbours become one range. So 2, 3, 4, 7 gives 2 to 4 and 7 alone. The rows are added to those
// already chosen; in single selection only the last is taken.
void DBGrid::SelectRows(const std::vector<int>& rows) {
    if (rows.empty() || model_->columnCount() == 0) return;
    if (!multiSelect_) {
        SelectRow(rows.back());
        return;
    }
    ReadTo(Upto(rows.back()));
    const int ultima = model_->columnCount() - 1;
    QItemSelection selecao;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        selecao.select(model_->index(rows[i], 0), model_->index(rows[j], ultima));
        i = j + 1;
    }
    view_->selectionModel()->select(selecao, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Reads no further rows.
bool DBGrid::RowSelected(int row) const { return view_->selectionModel()->isRowSelected(row, {}); }

void DBGrid::ToggleRow(int row) {
    if (!multiSelect_) {
        SelectRow(row);
        return;
    }
    ReadTo(Upto(row));
    // Toggling also makes this the current row, so the dataset's cursor follows it.
    view_->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                             QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void DBGrid::ClearSelection() { view_->clearSelection(); }

// Answers from the rows already read: a row not read yet gives false, as does a grid without
// OnRowBold.
bool DBGrid::RowBold(int row) const {
    const auto r = static_cast<std::size_t>(row);
    return r < model_->bold.size() && model_->bold[r];
}

std::optional<TColor> DBGrid::RowColor(int row) const {
    ReadTo(Upto(row));
    const auto r = static_cast<std::size_t>(row);
    return r < model_->colors.size() ? model_->colors[r] : std::nullopt;
}

// Only the cell's own colours; the row's colours, which data() falls back to, are not merged in.
DBGrid::CellColor DBGrid::CellColors(int col, int row) const {
    ReadTo(Upto(row));
    const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(col);
    return r < model_->cells.size() && c < model_->cells[r].size() ? model_->cells[r][c] : CellColor{};
}

std::optional<TColor> DBGrid::RowBackground(int row) const {
    ReadTo(Upto(row));
    const auto r = static_cast<std::size_t>(row);
    return r < model_->backgrounds.size() ? model_->backgrounds[r] : std::nullopt;
}

// ---- DBEdit

DBEdit::DBEdit(Component* owner) : CustomEdit(owner) {}
// Leaves the source while the edit is still whole, so no event arrives during its destruction.
DBEdit::~DBEdit() { SetSource(nullptr); }

// Looked up by name on each call, so no field pointer outlives a closed or replaced dataset. Null
// without a source, an open dataset or a field name.
platform::db::Field* DBEdit::Field() const {
    platform::db::DataSet* ds = Source() ? Source()->DataSet() : nullptr;
    return ds && ds->Active() && !field_.empty() ? ds->FindField(field_) : nullptr;
}

// loading_ marks the text as coming from the field, so TextChanged does not write it back. Without
// a current record the text is empty.
void DBEdit::DataChanged() {
    loading_ = true;
    auto* f = Field();
    CustomEdit::SetText(f && f->Owner()->RecNo() > 0 ? f->AsString() : std::string());
    SetReadOnly(f && !f->Owner()->CanModify());
    loading_ = false;
}

// Reloads only if the text differs, since setting it again would move the caret. During Write
// loading_ is on, so a field that stores the value in another form does not rewrite what is being
// typed.
void DBEdit::FieldChanged(platform::db::Field& f) {
    if (&f == Field() && !loading_ && detail::S(Line()->text()) != f.AsString()) DataChanged();
}

// Sends the text to the field and returns whether it was stored. While typing strict is false, so
// a value the field rejects, perhaps only half typed, is let pass; on leaving the control it is
// true and the error goes to the caller.
bool DBEdit::Write(bool strict) {
    auto* f = Field();
    if (!f || !f->Owner()->CanModify()) return false;
    auto* ds = f->Owner();
    // Copied before Edit(): an event during that call that led to DataChanged would put the
    // field's old text back in the control.
    const std::string text = Text();
    if (ds->State() == DataSetState::Browse) {
        // Unchanged text must not put the dataset into editing.
        if (f->AsString() == text) return false;
        ds->Edit();
    }
    loading_ = true;
    try {
        // An emptied control clears the field instead of storing an empty string.
        if (text.empty()) f->Clear();
        else f->SetAsString(text);
    } catch (...) {
        loading_ = false;
        if (strict) throw;
        return false;
    }
    loading_ = false;
    return true;
}

void DBEdit::TextChanged() {
    // isModified is true only after the user's typing; QLineEdit resets it when code sets the
    // text. The field is written before the base runs its own step.
    if (!loading_ && Line()->isModified()) Write(false);
    CustomEdit::TextChanged();
}

void DBEdit::DoExit() {
    // A rejected value throws here, so the base's exit step is skipped.
    if (!loading_ && Line()->isModified()) Write(true);
    CustomEdit::DoExit();
}

// ---- DBCheckBox

DBCheckBox::DBCheckBox(Component* owner) : CheckBox(owner) {}
DBCheckBox::~DBCheckBox() { SetSource(nullptr); }

// Checked only when the field's text equals checked_; another value, a missing field or no record
// shows as unchecked. loading_ keeps a DoClick raised by SetChecked from writing.
void DBCheckBox::DataChanged() {
    platform::db::DataSet* ds = Source() ? Source()->DataSet() : nullptr;
    auto* f = ds && ds->Active() ? ds->FindField(field_) : nullptr;
    loading_ = true;
    SetChecked(f && ds->RecNo() > 0 && f->AsString() == checked_);
    loading_ = false;
}

void DBCheckBox::DoClick() {
    platform::db::DataSet* ds = Source() ? Source()->DataSet() : nullptr;
    auto* f = ds && ds->Active() ? ds->FindField(field_) : nullptr;
    if (!loading_ && f && ds->CanModify()) {
        // A dataset already editing or inserting keeps its state; only from browsing is an edit
        // opened. The field is written before the base handles the click.
        if (ds->State() == DataSetState::Browse) ds->Edit();
        f->SetAsString(Checked() ? checked_ : unchecked_);
    }
    CheckBox::DoClick();
}

// ---- DBComboBox

DBComboBox::DBComboBox(Component* owner) : ComboBox(owner) {
    auto* combo = static_cast<QComboBox*>(Widget());
    // Fires for a picked item and for typed text, and also when DataChanged sets the text, which
    // loading_ filters out.
    QObject::connect(combo, &QComboBox::currentTextChanged, [this] {
        if (!loading_) Guard([this] { Write(); });
    });
}
DBComboBox::~DBComboBox() { SetSource(nullptr); }

void DBComboBox::DataChanged() {
    platform::db::DataSet* ds = Source() ? Source()->DataSet() : nullptr;
    auto* f = ds && ds->Active() ? ds->FindField(field_) : nullptr;
    loading_ = true;
    SetText(f && ds->RecNo() > 0 ? f->AsString() : std::string());
    loading_ = false;
}

void DBComboBox::Write() {
    platform::db::DataSet* ds = Source() ? Source()->DataSet() : nullptr;
    auto* f = ds && ds->Active() ? ds->FindField(field_) : nullptr;
    // Text equal to the field's returns before Edit(), so choosing the same item again does not
    // start an edit.
    if (!f || !ds->CanModify() || f->AsString() == Text()) return;
    if (ds->State() == DataSetState::Browse) ds->Edit();
    f->SetAsString(Text());
}

}  // namespace platform::ui
