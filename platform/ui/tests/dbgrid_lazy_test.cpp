// A grid over a long query reads a page of it at first and the rest as the
// view, the keys or the cursor want it, showing in the end what a grid that
// read everything at once showed.
#include <platform/ui/dbctrls.h>
#include <platform/ui/testing/uitest.h>

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/scriptrunner.h>
#include <platform/db/transaction.h>

#include <QAbstractItemModel>
#include <QScrollBar>
#include <QTableView>

#include <cstdlib>
#include <functional>
#include <vector>
#include <filesystem>
#include <memory>
#include <string>

namespace platform::ui::testing {
namespace {

namespace db = platform::db;

constexpr int kTotal = 1000;

class LazyGridTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string tmpl = (std::filesystem::temp_directory_path() / "mvgrade-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir_ = tmpl;
        db::ConnectionSettings s;
        s.database = (dir_ / "grade.fdb").string();
        db_ = std::make_unique<db::Database>(s);
        db_->Create();
        db::ScriptRunner(*db_).Run("CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));");
        {
            db::Transaction t(*db_);
            db::TransactionScope sc(t);
            db::Query ins(*db_, t);
            ins.SetSQL("INSERT INTO ITEM (ID, NOME) VALUES (:ID, :NOME)");
            for (int i = 1; i <= kTotal; ++i) {
                ins.ParamByName("ID").SetAsInteger(i);
                ins.ParamByName("NOME").SetAsString("ITEM " + std::to_string(i));
                ins.ExecSQL();
            }
            sc.Commit();
        }
        tr_ = std::make_unique<db::Transaction>(*db_);
        q_ = std::make_unique<db::Query>(*db_, *tr_);
        q_->SetSQL("SELECT ID, NOME FROM ITEM ORDER BY ID DESC");
        form_ = std::make_unique<Form>(nullptr);
        form_->SetClientSize(400, 300);
        src_ = new DataSource(form_.get());
        grid_ = new DBGrid(form_.get());
        grid_->SetParent(form_.get());
        grid_->SetBounds(0, 0, 400, 200);
        grid_->AddColumn("ID", "Código", 60);
        grid_->AddColumn("NOME", "Nome", 200);
    }
    void TearDown() override {
        form_.reset();
        q_.reset();
        tr_.reset();
        db_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        UiTest::TearDown();
    }
    // Opens the query into the shown grid.
    void Abre() {
        q_->Open();
        src_->SetDataSet(q_.get());
        grid_->SetDataSource(src_);
        form_->Show();
        ProcessEvents();
    }
    QTableView* View() const { return static_cast<QTableView*>(grid_->Widget()); }
    // The rows the view holds (what it was given, not what a test read would load).
    int NaVista() const { return View()->model()->rowCount(); }
    // Drags the scroll bar to its end until nothing more comes.
    void RolaAteOFim() {
        for (int i = 0; i < 10000; ++i) {
            QScrollBar* b = View()->verticalScrollBar();
            const int antes = NaVista();
            b->setValue(b->maximum());
            ProcessEvents();
            if (NaVista() == antes) return;
        }
    }
    // Row r (0-based) of ORDER BY ID DESC.
    static std::string Id(int r) { return std::to_string(kTotal - r); }

    std::filesystem::path dir_;
    std::unique_ptr<db::Database> db_;
    std::unique_ptr<db::Transaction> tr_;
    std::unique_ptr<db::Query> q_;
    std::unique_ptr<Form> form_;
    DataSource* src_ = nullptr;
    DBGrid* grid_ = nullptr;
};

// A page at first; scrolling to the end gives every row, in order, as the
// full read gave them, and the cursor stayed on the first record.
TEST_F(LazyGridTest, ReadsAPageThenScrollingToTheEndShowsTheWholeList) {
    Abre();
    EXPECT_GT(NaVista(), 10);  // the visible rows and some more
    EXPECT_LT(NaVista(), 200);
    EXPECT_FALSE(grid_->AllRowsRead());
    EXPECT_EQ(q_->RecNo(), 1u);
    EXPECT_EQ(grid_->SelectedRow(), 0);
    RolaAteOFim();
    ASSERT_EQ(NaVista(), kTotal);
    EXPECT_TRUE(grid_->AllRowsRead());
    for (int r = 0; r < kTotal; ++r) {
        ASSERT_EQ(grid_->CellText(0, r), Id(r)) << r;
        ASSERT_EQ(grid_->CellText(1, r), "ITEM " + Id(r)) << r;
    }
    EXPECT_EQ(q_->RecNo(), 1u);
    EXPECT_EQ(grid_->SelectedRow(), 0);
}

// The keys read what they move to: Down past the rows read, Page Down, and
// Ctrl+End to the last record; the dataset's cursor follows.
TEST_F(LazyGridTest, KeysReadWhatTheyMoveTo) {
    Abre();
    const int pagina = NaVista();
    Focus(*grid_);
    for (int i = 0; i < pagina + 3; ++i) PressKey(VK_DOWN);
    EXPECT_EQ(q_->RecNo(), static_cast<std::size_t>(pagina + 4));
    EXPECT_EQ(grid_->SelectedRow(), pagina + 3);
    EXPECT_EQ(q_->FieldByName("ID").AsString(), Id(pagina + 3));
    EXPECT_LT(NaVista(), kTotal);
    const int antes = q_->RecNo();
    PressKey(VK_NEXT);
    EXPECT_GT(static_cast<int>(q_->RecNo()), antes);
    EXPECT_EQ(q_->FieldByName("ID").AsString(), grid_->CellText(0, grid_->SelectedRow()));
    PressKey(VK_END, ssCtrl);
    EXPECT_EQ(NaVista(), kTotal);
    EXPECT_EQ(grid_->SelectedRow(), kTotal - 1);
    EXPECT_EQ(q_->RecNo(), static_cast<std::size_t>(kTotal));
    EXPECT_EQ(q_->FieldByName("ID").AsString(), "1");
}

// Code that moves the dataset past the rows read has the grid read up to it.
TEST_F(LazyGridTest, ACursorMovedPastTheRowsReadIsReadUpTo) {
    Abre();
    ASSERT_LT(NaVista(), 700);
    ASSERT_TRUE(q_->Locate("ID", db::Value(300)));  // row 700
    EXPECT_GE(NaVista(), 701);
    EXPECT_LT(NaVista(), kTotal);
    EXPECT_EQ(grid_->SelectedRow(), 700);
    EXPECT_EQ(grid_->CellText(0, 700), "300");
    q_->Last();
    EXPECT_EQ(NaVista(), kTotal);
    EXPECT_EQ(grid_->SelectedRow(), kTotal - 1);
}

// Colours, backgrounds, cell colours and pictures are asked for the rows read
// later as for the first ones, with each record current, and the view shows them.
TEST_F(LazyGridTest, RowsReadLaterHaveTheirColoursAndPictures) {
    int perguntas = 0;
    grid_->OnRowColor = [&](db::DataSet& d) -> std::optional<TColor> {
        ++perguntas;
        return d.FieldByName("ID").AsInteger() % 3 == 0 ? std::optional<TColor>(clRed) : std::nullopt;
    };
    grid_->OnRowBackground = [](db::DataSet& d) -> std::optional<TColor> {
        return d.FieldByName("ID").AsInteger() % 5 == 0 ? std::optional<TColor>(clYellow) : std::nullopt;
    };
    grid_->OnCellColor = [](db::DataSet& d, const Column& c) {
        DBGrid::CellColor cc;
        if (c.fieldName == "NOME" && d.FieldByName("ID").AsInteger() % 7 == 0) cc.text = clBlue;
        return cc;
    };
    grid_->OnCellPictures = [](db::DataSet& d, const Column& c) {
        std::vector<DBGrid::CellPicture> p;
        if (c.fieldName == "ID") p.push_back({d.FieldByName("ID").AsInteger() % 2, 1, 2});
        return p;
    };
    Abre();
    ASSERT_LT(NaVista(), kTotal);
    EXPECT_EQ(perguntas, NaVista());  // asked for the rows read only
    RolaAteOFim();
    ASSERT_EQ(NaVista(), kTotal);
    EXPECT_EQ(perguntas, kTotal);  // each row once
    QAbstractItemModel* m = View()->model();
    for (int r = 0; r < kTotal; ++r) {
        const int id = kTotal - r;
        ASSERT_EQ(grid_->RowColor(r), id % 3 == 0 ? std::optional<TColor>(clRed) : std::nullopt) << r;
        ASSERT_EQ(grid_->RowBackground(r), id % 5 == 0 ? std::optional<TColor>(clYellow) : std::nullopt) << r;
        ASSERT_EQ(grid_->CellColors(1, r).text, id % 7 == 0 ? std::optional<TColor>(clBlue) : std::nullopt) << r;
        const auto fotos = grid_->CellPictures(0, r);
        ASSERT_EQ(fotos.size(), 1u);
        ASSERT_EQ(fotos[0].image, id % 2) << r;
        ASSERT_EQ(m->data(m->index(r, 0), Qt::ForegroundRole).isValid(), id % 3 == 0) << r;
    }
}

// Choosing every row chooses the rows not read yet too.
TEST_F(LazyGridTest, SelectAllChoosesEveryRow) {
    grid_->SetMultiSelect(true);
    Abre();
    ASSERT_LT(NaVista(), kTotal);
    Focus(*grid_);
    PressKey('A', ssCtrl);
    EXPECT_EQ(NaVista(), kTotal);
    EXPECT_EQ(grid_->SelectedCount(), kTotal);
    EXPECT_EQ(grid_->SelectedRows().back(), kTotal - 1);
}

// What asks about rows reads them: the count reads all, a cell reads up to it.
TEST_F(LazyGridTest, QuestionsAboutRowsReadWhatTheyAsk) {
    Abre();
    ASSERT_LT(NaVista(), 500);
    EXPECT_EQ(grid_->CellText(0, 499), Id(499));
    EXPECT_EQ(NaVista(), 500);
    EXPECT_EQ(grid_->RowCount(), kTotal);
    EXPECT_EQ(q_->RecNo(), 1u);
}

// Over a query read from its end (the same rows, fetched last first) the grid
// opens on the last page with the cursor on the last record; Up and Page Up
// past the first row read, scrolling to the top and Ctrl+Home bring the
// earlier rows in on top, the cursor and the rows shown staying where they
// were; in the end the grid holds what the whole read gave, in its order.
TEST_F(LazyGridTest, OpenedAtItsEndShowsTheLastPageAndReadsEarlierRowsOnTop) {
    q_->SetSQL("SELECT ID, NOME FROM ITEM ORDER BY ID");  // shown ID DESC, as the other tests
    q_->SetFromEnd(true);
    Abre();
    q_->Last();
    ProcessEvents();
    const int pagina = NaVista();
    EXPECT_GT(pagina, 10);
    EXPECT_LT(pagina, 200);
    EXPECT_FALSE(grid_->AllRowsRead());
    EXPECT_EQ(q_->FieldByName("ID").AsString(), Id(kTotal - 1));
    EXPECT_EQ(grid_->SelectedRow(), pagina - 1);
    // Row r of the grid is row (kTotal - shown + r) of the whole list.
    auto confere = [&] {
        const int base = kTotal - NaVista();
        for (int r = 0; r < NaVista(); ++r) ASSERT_EQ(grid_->CellText(0, r), Id(base + r)) << r;
        ASSERT_EQ(q_->FieldByName("ID").AsString(), grid_->CellText(0, grid_->SelectedRow()));
        ASSERT_EQ(q_->RecNo(), static_cast<std::size_t>(grid_->SelectedRow() + 1));
    };
    confere();
    Focus(*grid_);
    for (int i = 0; i < pagina + 3; ++i) PressKey(VK_UP);
    EXPECT_GT(NaVista(), pagina);
    EXPECT_EQ(q_->FieldByName("ID").AsString(), Id(kTotal - 1 - (pagina + 3)));
    confere();
    const std::string antes = q_->FieldByName("ID").AsString();
    for (int i = 0; i < 4; ++i) PressKey(VK_PRIOR);
    EXPECT_GT(q_->FieldByName("ID").AsInteger(), std::stoi(antes));
    confere();
    // Dragging the bar to the top keeps the cursor where it is.
    const std::string cursor = q_->FieldByName("ID").AsString();
    for (int i = 0; i < 10000 && !grid_->AllRowsRead(); ++i) {
        View()->verticalScrollBar()->setValue(0);
        ProcessEvents();
        ASSERT_GT(View()->verticalScrollBar()->value(), 0);  // the rows put on top pushed the view down
    }
    ASSERT_EQ(NaVista(), kTotal);
    EXPECT_EQ(q_->FieldByName("ID").AsString(), cursor);
    confere();
    PressKey(VK_END, ssCtrl);
    EXPECT_EQ(q_->FieldByName("ID").AsString(), "1");
    EXPECT_EQ(grid_->SelectedRow(), kTotal - 1);

    // Ctrl+Home reads all at once; a fresh open reads a page again.
    q_->Close();
    q_->Open();
    q_->Last();
    ProcessEvents();
    ASSERT_LT(NaVista(), 200);
    confere();
    Focus(*grid_);
    PressKey(VK_HOME, ssCtrl);
    EXPECT_EQ(NaVista(), kTotal);
    EXPECT_EQ(grid_->SelectedRow(), 0);
    EXPECT_EQ(q_->FieldByName("ID").AsString(), Id(0));
    confere();
}

// What moves the dataset itself to earlier records (First, Locate, a walk
// back with Prior, RecordCount) has the grid put their rows on top, row for
// row with the records; a multiple selection stays on its records.
TEST_F(LazyGridTest, ADatasetReadFromItsEndKeepsTheGridRowForRow) {
    q_->SetSQL("SELECT ID, NOME FROM ITEM ORDER BY ID");
    q_->SetFromEnd(true);
    grid_->SetMultiSelect(true);
    struct Caso {
        const char* nome;
        std::function<void()> anda;
        std::string id;
    };
    const std::vector<Caso> casos = {
        {"First", [&] { q_->First(); }, Id(0)},
        {"Locate", [&] { ASSERT_TRUE(q_->Locate("ID", db::Value(300))); }, "300"},
        {"Prior past the page", [&] { for (int i = 0; i < 150; ++i) q_->Prior(); }, Id(kTotal - 152)},
        {"RecordCount", [&] { ASSERT_EQ(q_->RecordCount(), static_cast<std::size_t>(kTotal)); }, "2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        q_->Close();
        Abre();
        q_->Last();
        ProcessEvents();
        grid_->ToggleRow(NaVista() - 2);  // the cursor with it
        const std::string escolhida = grid_->CellText(0, NaVista() - 2);
        c.anda();
        ProcessEvents();
        EXPECT_EQ(q_->FieldByName("ID").AsString(), c.id);
        const int base = kTotal - NaVista();
        for (int r = 0; r < NaVista(); ++r) ASSERT_EQ(grid_->CellText(0, r), Id(base + r)) << r;
        EXPECT_EQ(grid_->CellText(0, static_cast<int>(q_->RecNo()) - 1), c.id);
        ASSERT_EQ(grid_->SelectedCount(), 1);
        EXPECT_EQ(grid_->CellText(0, grid_->SelectedRows()[0]), escolhida);
    }
}

// Work committed on the transaction the grid's query is open on: a commit
// that keeps the transaction keeps the cursor, and scrolling reads on to the
// end; a hard commit ends the cursor and closes the query, and the grid shows
// the closed query (nothing, as when it had read every row) without failing
// when scrolled; opened again it reads the whole list anew.
TEST_F(LazyGridTest, CommitsOnTheQuerysTransactionKeepOrEndTheReadSoundly) {
    Abre();
    ASSERT_LT(NaVista(), kTotal);
    db::Query ins(*db_, *tr_);
    ins.SetSQL("INSERT INTO ITEM (ID, NOME) VALUES (5000, 'NOVO')");
    ins.ExecSQL();
    tr_->CommitRetaining();
    ASSERT_TRUE(q_->Active());
    RolaAteOFim();
    ASSERT_EQ(NaVista(), kTotal);  // the cursor's own rows, as it was opened
    for (int r : {0, 1, 499, kTotal - 1}) EXPECT_EQ(grid_->CellText(0, r), Id(r));

    q_->Close();
    q_->Open();
    ASSERT_LT(NaVista(), kTotal);
    EXPECT_EQ(grid_->CellText(0, 0), "5000");
    tr_->Commit();
    EXPECT_FALSE(q_->Active());
    EXPECT_EQ(NaVista(), 0);
    EXPECT_FALSE(View()->model()->canFetchMore({}));
    RolaAteOFim();
    PressKey(VK_END, ssCtrl);
    EXPECT_EQ(grid_->RowCount(), 0);
    q_->Open();
    RolaAteOFim();
    ASSERT_EQ(NaVista(), kTotal + 1);
    EXPECT_EQ(grid_->CellText(0, 0), "5000");
    EXPECT_EQ(grid_->CellText(0, kTotal), "1");
}

}  // namespace
}  // namespace platform::ui::testing
