/*
 * Binds grids, edits and a check box to datasets through a DataSource and checks the traffic both
 * ways: records fill the controls, while typing, clicks and row selection change the dataset's
 * record, state or cursor. The fixture gives each test its own database in a temporary folder, and
 * several tests use an in-memory dataset instead. Grid rows, columns and SelectedRows count from 0
 * but RecNo counts from 1, so row 2 is record 3. The order in which form and dataset are destroyed
 * differs between tests, and one test is about exactly that.
 */
#include <platform/ui/dbctrls.h>
#include <platform/ui/automation.h>
#include <platform/ui/testing/uitest.h>

#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/scriptrunner.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace platform::ui::testing {
namespace {

namespace db = platform::db;

// A fresh embedded Firebird file per test.
class DbControlsTest : public UiTest {
protected:
    // The base class is set up first. A failed assertion here returns before db_ is assigned;
    // TearDown still runs then and copes with a null db_.
    void SetUp() override {
        UiTest::SetUp();
        std::string tmpl = (std::filesystem::temp_directory_path() / "mvui-XXXXXX").string();
        // mkdtemp writes the unique suffix over the X's in the string's own buffer, so tmpl must
        // be mutable and is a usable path only after this call.
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir_ = tmpl;
        db::ConnectionSettings s;
        s.database = (dir_ / "ui.fdb").string();
        db_ = std::make_unique<db::Database>(s);
        db_->Create();
        // The tests rely on these values: codes 1 to 3 make the grid row the code minus 1, the
        // accents exercise the text path, and 1500.5 needs both a thousands separator and a padded
        // decimal when formatted.
        db::ScriptRunner(*db_).Run(
            "CREATE TABLE CLIENTES (COD_CLI INTEGER NOT NULL PRIMARY KEY, NOME_CLI VARCHAR(60), LIMITE NUMERIC(18,4));"
            "INSERT INTO CLIENTES VALUES (1, 'José da Silva', 1500.5);"
            "INSERT INTO CLIENTES VALUES (2, 'Maria Conceição', 20);"
            "INSERT INTO CLIENTES VALUES (3, 'Ação Comércio', 0);");
    }
    // The database object goes before its folder, so the file is no longer in use when it is
    // deleted. The error_code overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        db_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        UiTest::TearDown();
    }
    std::filesystem::path dir_;
    // Queries are built on *db_, so they must end before it does. As locals of the test bodies
    // they are gone by the time TearDown resets this pointer.
    std::unique_ptr<db::Database> db_;
};

TEST_F(DbControlsTest, GridShowsTheQueryAndSelectionMovesTheCursor) {
    db::Query q(*db_);
    q.SetSQL("SELECT COD_CLI, NOME_CLI, LIMITE FROM CLIENTES WHERE COD_CLI >= :COD ORDER BY COD_CLI");
    q.ParamByName("COD").SetAsInteger(1);
    q.Open();
    {
        // The inner block destroys the form and its controls while the query is still open, the
        // usual order; the next test covers the opposite one.
        Form f;
        auto* ds = new DataSource(&f);
        auto* grid = new DBGrid(&f);
        auto* edt = new DBEdit(&f);
        // AddColumn returns the column itself, so alignment or display format can be set on it in
        // the same statement.
        grid->AddColumn("COD_CLI", "Código", 50).alignment = Alignment::RightJustify;
        grid->AddColumn("NOME_CLI", "Nome", 200);
        // The format asks for grouping and two decimals, and the separators come out Brazilian:
        // 1500.5 is shown as 1.500,50.
        grid->AddColumn("LIMITE", "Limite", 80).displayFormat = ",0.00";
        ds->SetDataSet(&q);
        grid->SetDataSource(ds);
        edt->SetDataSource(ds);
        edt->SetDataField("NOME_CLI");
        f.Show();
        ASSERT_EQ(grid->RowCount(), 3);
        EXPECT_EQ(grid->ColumnTitle(0), "Código");
        EXPECT_EQ(grid->CellText(1, 1), "Maria Conceição");
        EXPECT_EQ(grid->CellText(2, 0), "1.500,50");
        EXPECT_EQ(q.RecNo(), 1u);  // reading the rows left the cursor in place
        // Selecting in the grid moves the dataset's cursor, and the edit on the same source
        // follows: row 2 is record 3, code 3. The First call below checks the way back, from
        // dataset to grid and edit.
        grid->SelectRow(2);
        EXPECT_EQ(q.RecNo(), 3u);
        EXPECT_EQ(q.FieldByName("COD_CLI").AsInteger(), 3);
        EXPECT_EQ(edt->Text(), "Ação Comércio");
        q.First();
        EXPECT_EQ(grid->SelectedRow(), 0);
        EXPECT_EQ(edt->Text(), "José da Silva");
        EXPECT_TRUE(edt->ReadOnly());  // a query is read-only
    }
}

// A form's own query is destroyed before the form's components are: its data
// source forgets it and the controls go blank, instead of reaching freed memory.
TEST_F(DbControlsTest, ADataSetDestroyedBeforeItsSourceIsForgotten) {
    Form f;
    auto* ds = new DataSource(&f);
    auto* edt = new DBEdit(&f);
    {
        // The query lives only in this block, while the form, source and edit outlive it, so its
        // destructor runs with the source still attached.
        db::Query q(*db_);
        q.SetSQL("SELECT COD_CLI, NOME_CLI FROM CLIENTES ORDER BY COD_CLI");
        q.Open();
        ds->SetDataSet(&q);
        edt->SetDataSource(ds);
        edt->SetDataField("NOME_CLI");
        ASSERT_EQ(edt->Text(), "José da Silva");
    }
    EXPECT_EQ(ds->DataSet(), nullptr);
    EXPECT_EQ(edt->Text(), "");
    // By now the source holds null, so this checks that detaching a second time does not touch the
    // destroyed query.
    ds->SetDataSet(nullptr);  // nothing left to leave
}

TEST_F(DbControlsTest, EditPostsTheFieldAndQuestionAnsweredNoChangesNothing) {
    db::MemDataSet m;
    m.AddFieldDef("NOME", db::DataType::String, 40);
    m.AddFieldDef("ATIVO", db::DataType::String, 1);
    m.CreateDataSet();
    m.Append();
    m.FieldByName("NOME").SetAsString("Antigo");
    m.FieldByName("ATIVO").SetAsString("N");
    // The starting values must be posted, since Cancel below goes back to the last posted record.
    m.Post();
    {
        Form f;
        auto* ds = new DataSource(&f);
        auto* edt = new DBEdit(&f);
        auto* chk = new DBCheckBox(&f);
        ds->SetDataSet(&m);
        edt->SetDataSource(ds);
        edt->SetDataField("NOME");
        chk->SetDataSource(ds);
        chk->SetDataField("ATIVO");
        f.Show();
        EXPECT_EQ(edt->Text(), "Antigo");
        Focus(*edt);
        // With the text selected, typing replaces "Antigo" rather than adding to it.
        edt->SelectAll();
        Type("Novo nome");
        // Typing alone has put the dataset in Edit, before any post. The check box change that
        // follows joins the same pending edit, and one Cancel or Post settles both.
        EXPECT_EQ(m.State(), db::DataSetState::Edit);
        chk->SetChecked(true);
        // The form asks before saving; the script answers No.
        Messages().Answer(IDNO);
        // The answer is queued before the box opens, so the call returns without a user. IDNO
        // leads to Cancel, which restores the field and also refreshes the edit that showed the
        // typed text.
        if (MessageBox("Confirma a Gravação?", "Gravação", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) m.Post();
        else m.Cancel();
        EXPECT_EQ(Messages().Last().text, "Confirma a Gravação?");
        EXPECT_EQ(Messages().Last().title, "Gravação");
        // MB_DEFBUTTON2 makes the second button the default, which is No in a Yes/No box.
        EXPECT_EQ(Messages().Last().DefaultButton(), IDNO);
        EXPECT_EQ(m.FieldByName("NOME").AsString(), "Antigo");
        EXPECT_EQ(edt->Text(), "Antigo");
        // Typed again and answered Yes: posted.
        Focus(*edt);
        edt->SelectAll();
        Type("Novo nome");
        Messages().Answer(IDYES);
        if (MessageBox("Confirma a Gravação?", "Gravação", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) m.Post();
        EXPECT_EQ(m.FieldByName("NOME").AsString(), "Novo nome");
    }
}

// A click on a title names its column; a column marked bold keeps its mark
// through a reload (a list's search column).
TEST_F(DbControlsTest, TitleClicksNameTheColumnAndBoldTitlesStay) {
    db::MemDataSet m;
    m.AddFieldDef("COD", db::DataType::Integer);
    m.AddFieldDef("NOME", db::DataType::String, 10);
    m.CreateDataSet();
    Form f;
    auto* ds = new DataSource(&f);
    auto* grid = new DBGrid(&f);
    grid->AddColumn("COD", "Código");
    grid->AddColumn("NOME", "Nome");
    ds->SetDataSet(&m);
    grid->SetDataSource(ds);
    std::vector<int> clicadas;
    grid->OnTitleClick = [&](int c) {
        clicadas.push_back(c);
        // Exactly the clicked column ends up bold: for c = 1, column 0 gets false and column 1
        // true. The change is made in the column definitions, and ApplyColumns then carries it to
        // the grid.
        for (std::size_t i = 0; i < grid->Columns().size(); ++i) grid->Columns()[i].titleBold = static_cast<int>(i) == c;
        grid->ApplyColumns();
    };
    f.Show();
    grid->ClickTitle(1);
    EXPECT_EQ(clicadas, std::vector<int>{1});
    EXPECT_TRUE(grid->TitleBold(1));
    EXPECT_FALSE(grid->TitleBold(0));
    // There are two columns, so index 5 is out of range and must answer false rather than fail.
    EXPECT_FALSE(grid->TitleBold(5));
    // Closing and reopening makes the grid load again; the bold mark must survive, as it belongs
    // to the column definition and not to the loaded data.
    m.Close();
    m.Open();
    EXPECT_TRUE(grid->TitleBold(1));
    EXPECT_EQ(grid->ColumnTitle(1), "Nome");
}

TEST_F(DbControlsTest, MultiSelectChoosesRowsOnPurposeAndReloadDropsThem) {
    db::MemDataSet m;
    m.AddFieldDef("COD", db::DataType::Integer);
    m.AddFieldDef("ATIVO", db::DataType::String, 1);
    m.CreateDataSet();
    for (int i = 1; i <= 5; ++i) {
        m.Append();
        m.FieldByName("COD").SetAsInteger(i);
        // Record 4 is the inactive one, so the red text is expected on grid row 3.
        m.FieldByName("ATIVO").SetAsString(i == 4 ? "N" : "S");
        m.Post();
    }
    // Appending left the cursor on the last record; the Shift+Down steps below count from row 0.
    m.First();
    Form f;
    auto* ds = new DataSource(&f);
    auto* grid = new DBGrid(&f);
    grid->SetMultiSelect(true);
    // The callback reads the row's values from the dataset it is handed; nullopt leaves the grid's
    // own colour.
    grid->OnRowColor = [](db::DataSet& d) -> std::optional<TColor> {
        if (d.FieldByName("ATIVO").AsString() == "N") return clRed;
        return std::nullopt;
    };
    grid->OnRowBackground = [](db::DataSet& d) -> std::optional<TColor> {
        if (d.FieldByName("COD").AsInteger() == 2) return clYellow;
        return std::nullopt;
    };
    ds->SetDataSet(&m);
    grid->SetDataSource(ds);
    f.Show();
    Focus(*grid);
    // The cursor stands on a row, yet none is chosen.
    EXPECT_EQ(grid->SelectedRow(), 0);
    // The current row and the chosen rows are separate in a multi-select grid: SelectedRow is 0
    // while nothing is chosen.
    EXPECT_EQ(grid->SelectedCount(), 0);
    EXPECT_EQ(grid->RowColor(3), clRed);
    EXPECT_EQ(grid->RowColor(0), std::nullopt);
    EXPECT_EQ(grid->RowBackground(1), clYellow);
    EXPECT_EQ(grid->RowBackground(3), std::nullopt);

    // The first Shift+Down chooses the starting row as well as the one reached, so two presses
    // give three rows, 0 to 2.
    PressKey(VK_DOWN, ssShift);
    PressKey(VK_DOWN, ssShift);
    EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m.RecNo(), 3u);
    grid->ToggleRow(4);
    // Row 4 was added, giving 0, 1, 2, 4; toggling row 1 takes it out again, yet the cursor still
    // moves there, to code 2.
    grid->ToggleRow(1);
    EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(m.FieldByName("COD").AsInteger(), 2);  // the toggled row is the current one
    m.First();  // moving from code keeps the choice
    EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{0, 2, 4}));
    Focus(*grid);
    PressKey(VK_DOWN);  // an arrow alone drops it
    EXPECT_EQ(grid->SelectedCount(), 0);
    EXPECT_EQ(m.RecNo(), 2u);

    grid->SelectRow(3);  // a click chooses its row only
    // SelectRow replaced the choice with row 3 and the toggle adds row 0. The result is listed by
    // row number, not in the order of choosing.
    grid->ToggleRow(0);
    EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{0, 3}));
    const auto atual = m.RecNo();
    // Rows 1, 2 and 4 join the chosen 0 and 3. The cursor position saved above proves that this
    // call, unlike ToggleRow, does not move it.
    grid->SelectRows({1, 2, 4});  // added in one go, the cursor left alone
    EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(m.RecNo(), atual);
    grid->ToggleRow(2);
    EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{0, 1, 3, 4}));
    m.Append();  // the rows read again
    m.FieldByName("COD").SetAsInteger(6);
    m.Post();
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_EQ(grid->SelectedCount(), 0);
}

// Rows appended one by one reach the grid as one more row each (each row's
// colour asked once, not every row again per post), show as a fresh grid
// shows them, and a record that lands inside a sorted set is read again whole.
TEST_F(DbControlsTest, AppendedRowsAreAddedOneByOneAsAFreshGridShowsThem) {
    // Locals are destroyed in reverse order, so here the dataset goes before the form that owns
    // the source and the grids.
    Form f(nullptr);
    db::MemDataSet m;
    m.AddFieldDef("COD", db::DataType::Integer);
    m.AddFieldDef("NOME", db::DataType::String, 20);
    m.CreateDataSet();
    auto* src = new DataSource(&f);
    src->SetDataSet(&m);
    auto* grid = new DBGrid(&f);
    grid->SetParent(&f);
    int perguntas = 0;
    grid->OnRowColor = [&](db::DataSet& d) -> std::optional<TColor> {
        ++perguntas;
        // The explicit optional gives both branches of the conditional a common type; a bare
        // colour and nullopt have none.
        return d.FieldByName("COD").AsInteger() % 2 ? std::optional<TColor>(clRed) : std::nullopt;
    };
    grid->SetDataSource(src);
    // Questions asked while the grid was being attached are not counted.
    perguntas = 0;
    for (int i = 1; i <= 500; ++i) {
        m.Append();
        m.FieldByName("COD").SetAsInteger(i);
        m.FieldByName("NOME").SetAsString("ITEM " + std::to_string(i));
        m.Post();
    }
    // One question per post. Reading the rows again after each post would ask 1 + 2 + ... + 500 =
    // 125250 times.
    EXPECT_EQ(perguntas, 500);
    ASSERT_EQ(grid->RowCount(), 500);
    EXPECT_EQ(grid->SelectedRow(), 499);
    // This grid reads the 500 finished rows at once and serves as the reference. Its copied
    // callback raises the same counter, which has already been checked.
    auto* nova = new DBGrid(&f);
    nova->SetParent(&f);
    nova->OnRowColor = grid->OnRowColor;
    nova->SetDataSource(src);
    for (int r : {0, 1, 250, 499}) {
        EXPECT_EQ(grid->CellText(0, r), nova->CellText(0, r));
        EXPECT_EQ(grid->CellText(1, r), nova->CellText(1, r));
        EXPECT_EQ(grid->RowColor(r), nova->RowColor(r));
    }
    // Sorted by name, "AAA" belongs before "ITEM 1", so the new record lands at row 0 and the
    // existing rows shift down by one.
    m.SetIndexFieldNames("NOME");
    m.Append();
    m.FieldByName("COD").SetAsInteger(0);
    m.FieldByName("NOME").SetAsString("AAA");
    m.Post();
    ASSERT_EQ(grid->RowCount(), 501);
    EXPECT_EQ(grid->CellText(1, 0), "AAA");
    EXPECT_EQ(grid->CellText(1, 1), "ITEM 1");
}

// The mouse on a multi-selection grid works as on any desktop, over a memory dataset and over a
// query alike (the receipt screen's boletos are a query): a plain click chooses its row alone,
// Shift-click the range from the last row clicked, Ctrl-click adds or drops one row.
TEST_F(DbControlsTest, MouseSelectsAsOnAnyDesktop) {
    db::MemDataSet m;
    m.AddFieldDef("COD", db::DataType::Integer);
    m.CreateDataSet();
    for (int i = 1; i <= 8; ++i) {
        m.Append();
        m.FieldByName("COD").SetAsInteger(i);
        m.Post();
    }
    // The cursor starts on row 0, so a Shift range wrongly measured from the first row would
    // differ from one measured from the row clicked.
    m.First();
    std::string sql = "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY);";
    for (int i = 1; i <= 8; ++i) sql += "INSERT INTO T VALUES (" + std::to_string(i) + ");";
    db::ScriptRunner(*db_).Run(sql);
    db::Query q(*db_);
    q.SetSQL("SELECT ID FROM T ORDER BY ID");
    q.Open();
    // The casts give the braced list a single element type, so the loop can run the same clicks
    // over both datasets.
    for (db::DataSet* dados : {static_cast<db::DataSet*>(&m), static_cast<db::DataSet*>(&q)}) {
        SCOPED_TRACE(dados == &m ? "memory dataset" : "query");
        Form f;
        f.SetClientSize(300, 300);
        auto* ds = new DataSource(&f);
        auto* grid = new DBGrid(&f);
        grid->SetBounds(0, 0, 300, 300);
        grid->SetMultiSelect(true);
        ds->SetDataSet(dados);
        grid->SetDataSource(ds);
        f.Show();
        ProcessEvents();
        ClickRow(*grid, 3);
        EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{3}));
        EXPECT_EQ(dados->RecNo(), 4u);
        // The plain click on row 3 set the start of the range, so Shift on row 5 gives 3, 4, 5.
        ClickRow(*grid, 5, ssShift);
        EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{3, 4, 5})) << "from the row clicked, not the first";
        ClickRow(*grid, 1, ssCtrl);
        EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{1, 3, 4, 5})) << "Ctrl adds";
        ClickRow(*grid, 4, ssCtrl);
        EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{1, 3, 5})) << "Ctrl drops a chosen row";
        ClickRow(*grid, 3);
        EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{3})) << "a plain click on a chosen row clears the rest";
        ClickRow(*grid, 1, ssCtrl);
        ClickRow(*grid, 5, ssCtrl);
        ClickRow(*grid, 6);
        EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{6})) << "a plain click clears the rest";
        // The range starts at row 6, the last one clicked, and runs up to row 2; the rows are
        // still listed in ascending order.
        ClickRow(*grid, 2, ssShift);
        EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{2, 3, 4, 5, 6})) << "a range upwards";
        // The datasets outlive this pass's form, so the grid is detached from its source before
        // the form goes.
        grid->SetDataSource(nullptr);
    }
}

// A click on a row is the grid's click; a double click is one click and one
// double click, as the desktop's controls give them.
TEST_F(DbControlsTest, AClickOnARowIsTheGridsClick) {
    db::MemDataSet m;
    m.AddFieldDef("COD", db::DataType::Integer);
    m.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        m.Append();
        m.FieldByName("COD").SetAsInteger(i);
        m.Post();
    }
    Form f;
    f.SetName("FrmGrade");
    f.SetClientSize(300, 300);
    auto* ds = new DataSource(&f);
    auto* grid = new DBGrid(&f);
    // automation::Click below finds the grid by this name.
    grid->SetName("Grade");
    grid->SetBounds(0, 0, 300, 300);
    ds->SetDataSet(&m);
    grid->SetDataSource(ds);
    std::vector<std::string> vistos;
    // Recording RecNo inside the handler shows that the cursor has already moved when OnClick
    // fires: clicking row 1 logs "click 2".
    grid->OnClick = [&](Component&) { vistos.push_back("click " + std::to_string(m.RecNo())); };
    grid->OnDblClick = [&](Component&) { vistos.push_back("duplo"); };
    f.Show();
    ProcessEvents();
    ClickRow(*grid, 1);
    EXPECT_EQ(vistos, (std::vector<std::string>{"click 2"}));
    vistos.clear();
    std::string why;
    // No row is named here, and the expected "click 2" is the record left current by the first
    // click. The log must hold one click followed by one double click, not two clicks.
    ASSERT_TRUE(automation::Click("Grade", &why, automation::Botao::Duplo)) << why;
    EXPECT_EQ(vistos, (std::vector<std::string>{"click 2", "duplo"}));
    grid->SetDataSource(nullptr);
}

}  // namespace
}  // namespace platform::ui::testing
