#include <platform/ui/automation.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/form.h>
#include <platform/ui/grids.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/status_hints.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <platform/db/memdataset.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextCursor>

#include <fstream>
#include <functional>
#include <vector>
#include <iterator>

namespace platform::ui::testing {
namespace {

class ControlsTest : public UiTest {};

// An auto-sized label follows a larger font, as it follows a longer caption:
// its text is never cut; a fixed one keeps its size.
TEST_F(ControlsTest, AnAutoSizedLabelFollowsItsFont) {
    Form f;
    auto* l = new Label(&f);
    auto* fixo = new Label(&f);
    fixo->SetAutoSize(false);
    for (Label* x : {l, fixo}) {
        x->SetBounds(0, 0, 40, 16);
        x->SetCaption("Observações do Pedido :");
    }
    const int antes = l->Width();
    Font grande;
    grande.size = 20;
    grande.bold = true;
    l->SetFont(grande);
    fixo->SetFont(grande);
    ProcessEvents();
    EXPECT_GT(l->Width(), antes);
    EXPECT_GE(l->Width(), l->Widget()->sizeHint().width());
    EXPECT_EQ(fixo->Width(), 40);
}

TEST_F(ControlsTest, TypingIntoComboBoxesFollowsStyleAndCase) {
    Form f;
    auto* drop = new ComboBox(&f);
    drop->SetCharCase(CharCase::UpperCase);
    drop->Items().Assign({"Palavra Chave", "Nome", "Código"});
    auto* list = new ComboBox(&f);
    list->SetStyle(ComboStyle::DropDownList);
    list->Items().Assign({"Palavra Chave", "Nome", "Código"});
    list->SetTop(30);
    int changes = 0;
    drop->OnChange = [&](Component&) { ++changes; };
    f.Show();
    Focus(*drop);
    Type("são");
    EXPECT_EQ(drop->Text(), "SÃO");
    EXPECT_EQ(drop->ItemIndex(), -1);
    EXPECT_EQ(changes, 3);
    drop->SetItemIndex(-1);
    EXPECT_EQ(drop->Text(), "");  // a cleared drop-down has empty text
    list->SetText("Nome");
    EXPECT_EQ(list->ItemIndex(), 1);
    list->SetText("Outro");  // not an item: nothing picked
    EXPECT_EQ(list->ItemIndex(), -1);
}

// Lines appended to a memo leave it as one SetText of the whole text would:
// the same text and lines, drawn the same, at its start, one change event
// each; text with other line breaks goes through SetText.
TEST_F(ControlsTest, MemoAppendTextIsSetTextOfTheWhole) {
    auto memo = [](Form& f) {
        auto* m = new Memo(&f);
        m->SetBounds(4, 4, 300, 120);
        m->SetReadOnly(true);
        m->SetWordWrap(false);
        return m;
    };
    Form a, b;
    Memo* aos = memo(a);
    Memo* inteiro = memo(b);
    int mudancas = 0;
    aos->OnChange = [&](Component&) { ++mudancas; };
    a.Show();
    b.Show();
    std::string texto = "CUPOM\n------------------------------------------------------------\n";
    aos->SetText(texto);
    for (int i = 1; i <= 30; ++i) {
        const std::string item = std::to_string(i) + " ARROZ BRANCO 5KG   1,000 UN x 21,90   21,90\n";
        aos->AppendText(item);
        texto += item;
        ProcessEvents();
    }
    aos->AppendText("");
    inteiro->SetText(texto);
    ProcessEvents();
    EXPECT_EQ(aos->Text(), inteiro->Text());
    EXPECT_EQ(aos->Lines().Items(), inteiro->Lines().Items());
    EXPECT_EQ(mudancas, 1 + 30);  // nothing appended, nothing changed
    EXPECT_EQ(aos->Changes(), 31u);  // the count follows every change
    aos->Lines().Add("TOTAL");
    EXPECT_EQ(aos->Changes(), 32u);
    aos->SetText(texto);
    EXPECT_EQ(aos->Changes(), 33u);
    sys::TempFolder pasta{"memo-append"};
    auto desenho = [&](Form& f, const std::string& nome) {
        SavePng(f, pasta.File(nome));
        std::ifstream in(pasta.File(nome), std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    const std::string png = desenho(a, "a.png");
    EXPECT_FALSE(png.empty());
    EXPECT_TRUE(png == desenho(b, "b.png")) << "the appended memo is drawn otherwise";

    aos->AppendText("CR\r\nLF\n");
    inteiro->SetText(texto + "CR\r\nLF\n");
    EXPECT_EQ(aos->Text(), inteiro->Text());
    EXPECT_EQ(aos->Lines().Items(), inteiro->Lines().Items());
}

// A line added to a memo's lines goes in at the end without setting the whole
// text again, and leaves the memo as setting its lines whole would: from empty
// or from typed text, an empty line, text ending in a line break.
TEST_F(ControlsTest, MemoLinesAddedOneByOneAreTheLinesSetWhole) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> casos = {
        {"", {"### RESTAURANDO ###", "", "tabela 1", "tabela 2"}},
        {"digitado\nà mão", {"", "fim"}},
        {"", {""}},
        {"a\n", {"b", "c"}},
    };
    for (const auto& [inicio, linhas] : casos) {
        SCOPED_TRACE(inicio);
        Form f;
        auto* aos = new Memo(&f);
        auto* inteiro = new Memo(&f);
        aos->SetText(inicio);
        inteiro->SetText(inicio);
        std::vector<std::string> todas = inteiro->Lines().Items();
        int mudancas = 0;
        aos->OnChange = [&](Component&) { ++mudancas; };
        for (const auto& l : linhas) {
            aos->Lines().Add(l);
            todas.push_back(l);
        }
        inteiro->Lines().Assign(todas);
        EXPECT_EQ(aos->Text(), inteiro->Text());
        EXPECT_EQ(aos->Lines().Items(), inteiro->Lines().Items());
        EXPECT_LE(mudancas, static_cast<int>(linhas.size()));
    }
}

// Appending repaints only what it changes on the screen: after each append
// the window shows what painting it whole shows, whether the new lines are in
// view, below it, widen the text (a horizontal bar appears), or come while the
// user has scrolled or selected.
TEST_F(ControlsTest, MemoAppendTextLeavesNothingStaleOnTheScreen) {
    Form f;
    f.SetClientSize(360, 200);
    auto* m = new Memo(&f);
    m->SetBounds(4, 4, 320, 150);
    m->SetReadOnly(true);
    m->SetWordWrap(false);
    f.Show();
    ProcessEvents();
    auto* edit = static_cast<QPlainTextEdit*>(m->Widget());
    struct Passo {
        const char* caso;
        std::string texto;
        std::function<void()> antes;
    };
    std::vector<Passo> passos;
    for (int i = 1; i <= 14; ++i)
        passos.push_back({"a line", std::to_string(i) + " ARROZ BRANCO 5KG  1,000 UN x 21,90\n", nullptr});
    passos.push_back({"two lines at once", "15 FEIJAO\n16 CAFE\n", nullptr});
    passos.push_back({"a long line below the view",
                      "17 " + std::string(120, 'X') + "\n", nullptr});
    passos.push_back({"scrolled down", "18 ACUCAR\n", [&] { edit->verticalScrollBar()->setValue(5); }});
    passos.push_back({"scrolled right", "19 SAL\n", [&] { edit->horizontalScrollBar()->setValue(40); }});
    passos.push_back({"text selected", "20 OLEO\n", [&] {
                          QTextCursor c = edit->textCursor();
                          c.setPosition(2);
                          c.setPosition(9, QTextCursor::KeepAnchor);
                          edit->setTextCursor(c);
                      }});
    passos.push_back({"no break at the end", "21 LEITE", nullptr});
    passos.push_back({"after a line without break", "\n22 OVOS\n", nullptr});
    std::string texto;
    for (const Passo& p : passos) {
        if (p.antes) {
            p.antes();
            ProcessEvents();
        }
        m->AppendText(p.texto);
        texto += p.texto;
        const std::string mostrado = ScreenPixels(f);
        ASSERT_FALSE(mostrado.empty());
        EXPECT_TRUE(mostrado == ScreenPixels(f, true)) << p.caso << ": stale pixels on the screen";
        EXPECT_EQ(m->Text(), texto) << p.caso;
        EXPECT_EQ(edit->verticalScrollBar()->value(), 0) << p.caso;
        EXPECT_EQ(edit->horizontalScrollBar()->value(), 0) << p.caso;
        EXPECT_EQ(edit->textCursor().position(), 0) << p.caso;
        EXPECT_FALSE(edit->textCursor().hasSelection()) << p.caso;
    }
    EXPECT_TRUE(edit->horizontalScrollBar()->isVisible());
}

TEST_F(ControlsTest, StringGridCellsAndRefusedSelection) {
    Form f;
    auto* g = new StringGrid(&f);
    g->SetColCount(1);
    g->SetRowCount(3);
    g->SetCells(0, 0, "PRE VENDA  [Ctrl + P]");
    g->SetCells(0, 1, "ORÇAMENTO  [Ctrl + O] ");
    g->SetCells(0, 2, "IMPRIMIR DAV  [Ctrl + D]");
    g->OnSelectCell = [](Component&, int, int row, bool& can) { can = row != 2; };
    std::vector<Word> keys;
    g->OnKeyDown = [&](Component&, Word& k, ShiftState) { keys.push_back(k); };
    f.Show();
    Focus(*g);
    g->SetRow(1);
    EXPECT_EQ(g->Row(), 1);
    g->SetRow(2);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Cells(0, 1), "ORÇAMENTO  [Ctrl + O] ");
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(keys, (std::vector<Word>{VK_RETURN, VK_ESCAPE}));
}

// Each row's background is painted under its cells, apart from its text
// colour; nullopt and rows cut off by SetRowCount give the grid's own back.
TEST_F(ControlsTest, StringGridPaintsEachRowsBackground) {
    Form f;
    f.SetClientSize(300, 200);
    auto* g = new StringGrid(&f);
    g->SetParent(&f);
    g->SetBounds(0, 0, 300, 200);
    g->SetColCount(2);
    g->SetRowCount(5);
    for (int r = 0; r < 5; ++r) g->SetCells(0, r, "L" + std::to_string(r));
    const TColor verde = RGB(0xAA, 0xFF, 0xAA), vermelho = RGB(0xFF, 0xBB, 0xBB);
    g->SetRowBackground(1, verde);
    g->SetRowColor(1, clBlack);
    g->SetRowBackground(2, vermelho);
    g->SetRowColor(3, clRed);  // text only
    g->SetCells(1, 2, "set after");  // a cell written later takes its row's background
    f.Show();
    ProcessEvents();
    auto* view = static_cast<QTableWidget*>(g->Widget());
    auto pixel = [&](int col, int row) {
        const QImage img = view->viewport()->grab().toImage();
        const QRect cell = view->visualRect(view->model()->index(row, col));
        return img.pixelColor(cell.right() - 2, cell.center().y());
    };
    const QColor base = pixel(1, 4);
    auto cor = [](TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    struct Caso {
        int row;
        std::optional<TColor> fundo;
    };
    for (const Caso& c : {Caso{1, verde}, Caso{2, vermelho}, Caso{3, std::nullopt}, Caso{4, std::nullopt}}) {
        EXPECT_EQ(g->RowBackground(c.row), c.fundo) << c.row;
        for (int col = 0; col < 2; ++col)
            EXPECT_EQ(pixel(col, c.row), c.fundo ? cor(*c.fundo) : base) << c.row << "," << col;
    }
    EXPECT_EQ(g->RowColor(1), clBlack);
    EXPECT_EQ(g->RowColor(2), std::nullopt);

    g->SetRowBackground(1, std::nullopt);
    g->SetRowCount(2);
    g->SetRowCount(5);
    g->SetCells(0, 2, "again");
    ProcessEvents();
    EXPECT_EQ(g->RowBackground(2), std::nullopt);
    EXPECT_EQ(pixel(0, 1), base);
    EXPECT_EQ(pixel(0, 2), base);
}

TEST_F(ControlsTest, FlagAndListFieldsWriteTheirValues) {
    namespace db = platform::db;
    db::MemDataSet m;
    m.AddFieldDef("ATIVO", db::DataType::String, 1);
    m.AddFieldDef("UF", db::DataType::String, 2);
    m.CreateDataSet();
    m.Append();
    m.FieldByName("ATIVO").SetAsString("S");
    m.FieldByName("UF").SetAsString("SP");
    m.Post();
    Form f;
    auto* ds = new DataSource(&f);
    ds->SetDataSet(&m);
    auto* chk = new DBCheckBox(&f);
    chk->SetDataSource(ds);
    chk->SetDataField("ATIVO");
    auto* uf = new DBComboBox(&f);
    uf->SetStyle(ComboStyle::DropDownList);
    uf->Items().Assign({"MG", "RJ", "SP"});
    uf->SetDataSource(ds);
    uf->SetDataField("UF");
    EXPECT_TRUE(chk->Checked());
    EXPECT_EQ(uf->ItemIndex(), 2);
    chk->SetChecked(false);
    uf->SetItemIndex(0);
    m.Post();
    EXPECT_EQ(m.FieldByName("ATIVO").AsString(), "N");
    EXPECT_EQ(m.FieldByName("UF").AsString(), "MG");
}

TEST_F(ControlsTest, DatePickerKeepsDateAndTimeParts) {
    using namespace platform::sys;
    Form f;
    auto* d = new DateTimePicker(&f);
    d->SetDateTime(EncodeDateTime(2026, 12, 19, 10, 30, 0));
    d->SetDate(EncodeDate(2027, 1, 2));
    EXPECT_DOUBLE_EQ(d->DateTime(), EncodeDateTime(2027, 1, 2, 10, 30, 0));
    d->SetKind(DateTimeKind::Time);
    d->SetTime(EncodeTime(8, 5, 0));
    EXPECT_DOUBLE_EQ(d->DateTime(), EncodeDateTime(2027, 1, 2, 8, 5, 0));
}

TEST_F(ControlsTest, TabLeavesTheDatePicker) {
    Form f;
    auto* antes = new Edit(&f);
    auto* d = new DateTimePicker(&f);
    auto* depois = new Edit(&f);
    for (Control* c : {static_cast<Control*>(antes), static_cast<Control*>(d), static_cast<Control*>(depois)})
        c->SetParent(&f);
    f.Show();
    const double dia = d->Date();
    Focus(*d);
    PressKey(VK_TAB);
    EXPECT_TRUE(depois->Focused());
    Focus(*d);
    PressKey(VK_TAB, ShiftState{ssShift});
    EXPECT_TRUE(antes->Focused());
    EXPECT_DOUBLE_EQ(d->Date(), dia);
}

// Digits typed into a date picker replace the section they fall in: the
// day first when the picker takes the focus, then the month and the year,
// each complete section moving to the next, as a typed date reads.
TEST_F(ControlsTest, TypedDigitsFillTheDatePickerSectionBySection) {
    using namespace platform::sys;
    struct Caso {
        const char* digitos;
        TDateTime esperado;
    } casos[] = {
        {"01", EncodeDate(2026, 12, 1)},
        {"1", EncodeDate(2026, 12, 1)},
        {"15032027", EncodeDate(2027, 3, 15)},
        {"0102", EncodeDate(2026, 2, 1)},
    };
    Form f;
    auto* d = new DateTimePicker(&f);
    auto* depois = new Edit(&f);
    d->SetParent(&f);
    depois->SetParent(&f);
    f.Show();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitos);
        for (int como = 0; como < 3; ++como) {
            SCOPED_TRACE(como);
            d->SetDate(EncodeDate(2026, 12, 29));
            Focus(*depois);
            if (como == 0) Focus(*d);
            else if (como == 1) PressKey(VK_TAB, ShiftState{ssShift});
            else {
                Focus(*d);
                Focus(*depois);
                Focus(*d);
            }
            Type(c.digitos);
            Focus(*depois);
            EXPECT_DOUBLE_EQ(d->Date(), c.esperado) << FormatDateTime("dd/mm/yyyy", d->Date());
        }
    }
}

// Digits typed after a click go into the section clicked and on from there,
// as after the keyboard's entry (a click used to leave them refused).
TEST_F(ControlsTest, DigitsTypedAfterAClickFillTheSectionClicked) {
    using namespace platform::sys;
    Form f;
    auto* d = new DateTimePicker(&f);
    auto* depois = new Edit(&f);
    d->SetParent(&f);
    depois->SetParent(&f);
    d->SetBounds(0, 0, 120, 22);
    f.Show();
    auto* linha = d->Widget()->findChild<QLineEdit*>();
    ASSERT_NE(linha, nullptr);
    auto clica = [&](double fracao) {
        if (QApplication::activeWindow() != linha->window()) {
            linha->window()->activateWindow();
            QApplication::setActiveWindow(linha->window());
        }
        linha->setFocus(Qt::MouseFocusReason);
        const QString texto = linha->text();
        const int x = linha->contentsRect().left() + 2 +
                      static_cast<int>(linha->fontMetrics().horizontalAdvance(texto) * fracao);
        const QPointF local(x, linha->height() / 2), global(linha->mapToGlobal(local.toPoint()));
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(linha, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(linha, &release);
        ProcessEvents();
    };
    struct Caso {
        double onde;  // share of the text's width clicked
        const char* digitos;
        TDateTime esperado;
    } casos[] = {
        {0.12, "15032027", EncodeDate(2027, 3, 15)},  // in the day: the whole date
        {0.45, "07", EncodeDate(2026, 7, 29)},        // in the month
        {0.85, "2031", EncodeDate(2031, 12, 29)},     // in the year
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitos);
        d->SetDate(EncodeDate(2026, 12, 29));
        Focus(*depois);
        clica(c.onde);
        Type(c.digitos);
        Focus(*depois);
        EXPECT_DOUBLE_EQ(d->Date(), c.esperado) << FormatDateTime("dd/mm/yyyy", d->Date());
    }
}

TEST_F(ControlsTest, CurrencyEditFormatsBrazilianNumbers) {
    struct Case { double value; int decimals; const char* text; };
    const Case cases[] = {
        {0, 2, "0,00"}, {1234.5, 2, "1.234,50"}, {-0.015, 2, "-0,02"}, {1234567.891, 3, "1.234.567,891"}, {12, 0, "12"},
    };
    Form f;
    auto* e = new CurrencyEdit(&f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        e->SetDecimalPlaces(c.decimals);
        e->SetValue(c.value);
        EXPECT_EQ(e->Text(), c.text);
    }
    e->SetDecimalPlaces(2);
    e->SetText("0,00");
    EXPECT_EQ(e->Value(), 0.0);
}

// A text that is no amount (pasted, or typed past what the edit keeps) is not
// read as 0 or as its digits run together, and stays as it is when the edit
// is left, so the window's save can refuse it; more decimals are rounded.
TEST_F(ControlsTest, CurrencyEditReadsOnlyAnAmountItKeeps) {
    struct Case { const char* text; int decimals; bool valid; double value; };
    const Case cases[] = {
        {"1.234,56", 2, true, 1234.56}, {"1234,5", 2, true, 1234.5}, {"-3", 2, true, -3}, {",5", 2, true, 0.5},
        {"", 2, true, 0}, {"1.234.567,891", 3, true, 1234567.891}, {"999.999.999.999,999", 3, true, 999999999999.999},
        {"1,2345", 2, true, 1.2345}, {"5,5", 0, true, 5.5}, {"1234567890123", 2, true, 1234567890123},
        {"12,3,4", 2, false, 0}, {"abc", 2, false, 0}, {"1.2.3", 2, false, 0}, {"12.5", 2, false, 0},
        {"-", 2, false, 0}, {"12345678901234", 2, false, 0}, {"9.999.999.999.999", 3, false, 0},
        {"1.23,4", 2, false, 0}, {"12 3", 2, false, 0},
    };
    Form f;
    auto* e = new CurrencyEdit(&f);
    auto* outro = new Edit(&f);
    f.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        e->SetDecimalPlaces(c.decimals);
        Focus(*e);
        e->SetText(c.text);
        EXPECT_EQ(e->ValueValid(), c.valid);
        EXPECT_DOUBLE_EQ(e->Value(), c.value);
        Focus(*outro);
        if (!c.valid) {
            EXPECT_EQ(e->Text(), c.text);
        }
    }
    // Typed past what it keeps, the edit keeps the text to refuse.
    e->SetDecimalPlaces(2);
    e->SetValue(0);
    Focus(*e);
    Type("12345678901234");
    Focus(*outro);
    EXPECT_EQ(e->Text(), "12345678901234");
    EXPECT_FALSE(e->ValueValid());
    Focus(*e);
    e->SetText("1,2345");
    Focus(*outro);
    EXPECT_EQ(e->Text(), "1,23");
}

// Typed over the whole text selected, a minus and a comma are judged against
// what stays, so "-1,5" typed over "2,00" is "-1,5" (the minus was dropped).
TEST_F(ControlsTest, CurrencyEditTypedOverItsSelectedText) {
    struct Case { const char* antes; const char* teclas; const char* depois; };
    const Case cases[] = {
        {"2,00", "{Ctrl+A}-1,5", "-1,5"}, {"-2,00", "{Ctrl+A}-3", "-3"}, {"2,00", "{End}-", "2,00"},
        {"2,00", "{Home}-", "-2,00"}, {"2,00", "{Ctrl+A},5", ",5"},
    };
    Form f;
    auto* e = new CurrencyEdit(&f);
    f.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.antes) + " " + c.teclas);
        e->SetText(c.antes);
        Focus(*e);
        automation::SendKeys(c.teclas);
        EXPECT_EQ(e->Text(), c.depois);
    }
}

}  // namespace
}  // namespace platform::ui::testing

namespace platform::ui::testing {
namespace {

TEST_F(ControlsTest, EnterAndExitFireOnEveryFocusableKind) {
    Form f;
    std::vector<Control*> controls = {
        new Edit(&f), new MaskEdit(&f), new CurrencyEdit(&f), new DateTimePicker(&f), new ComboBox(&f),
        new Memo(&f), new ListBox(&f), new CheckBox(&f), new Button(&f), new StringGrid(&f),
    };
    std::vector<std::string> log;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->SetBounds(8, 8 + static_cast<int>(i) * 30, 150, 25);
        controls[i]->OnEnter = [&log, i](Component&) { log.push_back("enter " + std::to_string(i)); };
        controls[i]->OnExit = [&log, i](Component&) { log.push_back("exit " + std::to_string(i)); };
    }
    auto* list = new ComboBox(&f);
    list->SetStyle(ComboStyle::DropDownList);
    list->SetBounds(200, 8, 100, 21);
    f.Show();
    Focus(*controls[0]);
    for (std::size_t i = 1; i < controls.size(); ++i) {
        f.SelectNext(f.ActiveControl());
        ProcessEvents();
        EXPECT_EQ(f.ActiveControl(), controls[i]) << i;
    }
    std::vector<std::string> expected = {"enter 0"};
    for (std::size_t i = 1; i < controls.size(); ++i) {
        expected.push_back("exit " + std::to_string(i - 1));
        expected.push_back("enter " + std::to_string(i));
    }
    EXPECT_EQ(log, expected);
    f.SelectNext(f.ActiveControl());
    EXPECT_EQ(f.ActiveControl(), list);
    f.SelectNext(f.ActiveControl());
    EXPECT_EQ(f.ActiveControl(), controls[0]);  // wraps around
    f.SelectNext(f.ActiveControl(), false);
    EXPECT_EQ(f.ActiveControl(), list);
}

}  // namespace
}  // namespace platform::ui::testing

namespace platform::ui::testing {
namespace {

// Focus moved by Enter-as-Tab or by code selects the text, as Tab does, so
// what is typed replaces it (the sale screen's quantity "1", a filled date).
TEST_F(ControlsTest, FocusFromCodeSelectsTheTextToTypeOver) {
    Form f(nullptr);
    auto* first = new Edit(&f);
    auto* qty = new Edit(&f);
    auto* value = new CurrencyEdit(&f);
    auto* date = new MaskEdit(&f);
    date->SetEditMask(kMaskDate);
    f.Show();
    struct Case { const char* name; CustomEdit* edit; const char* start; const char* typed; const char* expected; };
    const Case cases[] = {
        {"plain edit", qty, "1", "3", "3"},
        {"currency edit", value, "0,00", "12,5", "12,50"},
        {"filled date", date, "01/02/2026", "03042027", "03/04/2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit->SetText(c.start);
        Focus(*first);
        f.SelectNext(first);
        while (!c.edit->Focused()) f.SelectNext(f.ActiveControl());
        Type(c.typed);
        Focus(*first);
        EXPECT_EQ(c.edit->Text(), c.expected);
    }
    qty->SetAutoSelect(false);
    qty->SetText("1");
    Focus(*first);
    f.SelectNext(first);
    Type("3");
    EXPECT_EQ(qty->Text(), "13");
}

// A bar showing the hints: the mouse entering a control with a hint (in a
// panel of the window too) shows it, leaving empties it; one without shows nothing.
TEST_F(ControlsTest, AStatusBarShowsTheHintUnderTheMouse) {
    Form f;
    auto* painel = new Panel(&f);
    painel->SetParent(&f);
    auto* b = new Button(&f);
    b->SetParent(painel);
    b->SetHint("Salvar Registro (F6)");
    auto* sem = new Button(&f);
    sem->SetParent(&f);
    auto* sb = new StatusBar(&f);
    sb->SetParent(&f);
    ShowHintsIn(*sb);
    f.Show();
    ProcessEvents();
    const auto entra = [](Control* c) {
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(c->Widget(), &e);
    };
    entra(b);
    EXPECT_EQ(sb->SimpleText(), "Salvar Registro (F6)");
    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(b->Widget(), &sai);
    EXPECT_EQ(sb->SimpleText(), "");
    entra(sem);
    EXPECT_EQ(sb->SimpleText(), "");
}

}  // namespace
}  // namespace platform::ui::testing
