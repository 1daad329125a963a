/*
 * Checks pictures drawn from an image list inside database grid cells, and page changes made by
 * code or by keys. The grid test builds a small in-memory table, lets a callback choose the
 * pictures for each record, checks the answers by column and row, and finally looks for the
 * badge's colour in a saved picture of the form. The page tests use a page control whose tab row
 * is hidden, and then one whose fields refuse every typed character.
 */
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/imagelist.h>
#include <platform/ui/testing/uitest.h>

#include <platform/db/memdataset.h>

#include <QImage>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>

#include <cstdlib>
#include <vector>

namespace platform::ui::testing {
namespace {

namespace db = platform::db;

class ImageListTest : public UiTest {};

TEST_F(ImageListTest, GridDrawsEachRecordsPicturesAtTheirOffsets) {
    // The grid is given the address of this list, so it is declared before the form and outlives
    // it.
    ImageList imagens(16, 16);
    EXPECT_EQ(imagens.AddBadge(RGB(200, 0, 0), clWhite, "X"), 0);
    EXPECT_EQ(imagens.AddBadge(RGB(0, 140, 0), clWhite, "✓"), 1);
    EXPECT_EQ(imagens.Count(), 2);
    // Valid indexes run from 0 to Count() - 1; one past the end gives a null pointer.
    EXPECT_EQ(imagens.Pixmap(2), nullptr);
    ASSERT_NE(imagens.Pixmap(0), nullptr);
    EXPECT_EQ(imagens.Pixmap(0)->width(), 16);
    EXPECT_THROW(imagens.AddFromFile("/nao/existe.png"), std::exception);

    db::MemDataSet m;
    m.AddFieldDef("COD", db::DataType::Integer);
    m.AddFieldDef("ST", db::DataType::String, 1);
    m.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        m.Append();
        m.FieldByName("COD").SetAsInteger(i);
        m.Post();
    }
    m.First();
    Form f;
    f.SetClientSize(300, 120);
    auto* ds = new DataSource(&f);
    auto* grid = new DBGrid(&f);
    grid->SetParent(&f);
    grid->SetBounds(0, 0, 300, 120);
    grid->AddColumn("COD", "Código", 60);
    grid->AddColumn("ST", "Status", 100);
    grid->SetImages(&imagens);
    // Record n gets n - 1 pictures side by side in the status column only.
    grid->OnCellPictures = [](db::DataSet& d, const Column& c) {
        std::vector<DBGrid::CellPicture> r;
        if (c.fieldName != "ST") return r;
        // Record 3 gets image 1 at x 5 and image 0 at x 23 (5 + 18 * 1). Record 1 never enters the
        // loop.
        for (int i = 1; i < d.FieldByName("COD").AsInteger(); ++i) r.push_back({i % 2, 5 + 18 * (i - 1), 1});
        return r;
    };
    ds->SetDataSet(&m);
    grid->SetDataSource(ds);
    // Arguments are column, then row counted from 0, so this is the status cell of record 1.
    EXPECT_TRUE(grid->CellPictures(1, 0).empty());
    ASSERT_EQ(grid->CellPictures(1, 2).size(), 2u);
    EXPECT_EQ(grid->CellPictures(1, 2)[1].image, 0);
    EXPECT_EQ(grid->CellPictures(1, 2)[1].x, 23);
    EXPECT_TRUE(grid->CellPictures(0, 2).empty());
    EXPECT_TRUE(grid->CellPictures(5, 9).empty());
    EXPECT_EQ(m.RecNo(), 1u);  // the scan puts the cursor back
    // Drawn: the red badge's colour shows inside the third row's status cell.
    f.Show();
    const std::string png = std::string(std::getenv("MV_UI_PNG_DIR") ? std::getenv("MV_UI_PNG_DIR") : ".") +
                            "/imagelist_grid.png";
    SavePng(f, png);
    const QImage img(QString::fromStdString(png));
    ASSERT_FALSE(img.isNull());
    bool vermelho = false;
    // The first column is 60 wide and the status column 100, hence x from 60 to 159. Every y can
    // be scanned because image 0, the red one, is used by record 3 alone.
    for (int x = 60; x < 160 && !vermelho; ++x)
        for (int y = 0; y < img.height() && !vermelho; ++y) {
            const QColor c = img.pixelColor(x, y);
            // The red badge (200, 0, 0) passes these limits; the green one (0, 140, 0) fails them.
            vermelho = c.red() > 180 && c.green() < 40 && c.blue() < 40;
        }
    EXPECT_TRUE(vermelho);
    ds->SetDataSet(nullptr);
}

TEST_F(ImageListTest, PagesWithoutTheirTabRowChangeFromCode) {
    Form f;
    auto* p = new PageControl(&f);
    p->SetParent(&f);
    auto* a = new TabSheet(*p);
    a->SetCaption("a");
    auto* b = new TabSheet(*p);
    b->SetCaption("b");
    p->SetShowTabs(false);
    f.Show();
    // A tab bar is not visible in any form that is still hidden, so this check means something
    // only after Show.
    EXPECT_FALSE(static_cast<QTabWidget*>(p->Widget())->tabBar()->isVisible());
    p->SetActivePageIndex(1);
    EXPECT_EQ(p->ActivePageIndex(), 1);
    p->SetActivePageIndex(0);
    EXPECT_EQ(p->ActivePage(), a);
}

// Ctrl+Tab and Ctrl+Shift+Tab change the page from a field whose key-press
// handler refuses every character (a digits-only code field).
TEST_F(ImageListTest, CtrlTabChangesThePageFromAFieldThatRefusesCharacters) {
    Form f;
    auto* p = new PageControl(&f);
    p->SetParent(&f);
    p->SetBounds(0, 0, 300, 200);
    TabSheet* paginas[2] = {new TabSheet(*p), new TabSheet(*p)};
    Edit* campos[2];
    std::vector<char32_t> vistos;
    for (int i = 0; i < 2; ++i) {
        paginas[i]->SetCaption(i ? "b" : "a");
        campos[i] = new Edit(&f);
        campos[i]->SetParent(paginas[i]);
        campos[i]->SetBounds(8, 8, 100, 22);
        // Refuses each character but records it first, so a Tab delivered as text would be noticed
        // at the end.
        campos[i]->OnKeyPress = [&vistos](Component&, char32_t& k) {
            vistos.push_back(k);
            k = 0;
        };
    }
    f.Show();
    Focus(*campos[0]);
    PressKey(VK_TAB, ShiftState{ssCtrl});
    EXPECT_EQ(p->ActivePageIndex(), 1);
    // Focus is placed on the second page's field explicitly, so the way back also starts from a
    // field that refuses characters.
    Focus(*campos[1]);
    PressKey(VK_TAB, ShiftState{ssCtrl, ssShift});
    EXPECT_EQ(p->ActivePageIndex(), 0);
    EXPECT_TRUE(vistos.empty());
}

}  // namespace
}  // namespace platform::ui::testing
