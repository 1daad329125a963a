// A string grid over a row source asks for a page of rows at first and the
// rest as the view, the keys or the code want them, ending with what a grid
// filled up front held.
#include <platform/ui/grids.h>
#include <platform/ui/testing/uitest.h>

#include <QScrollBar>
#include <QTableWidget>

#include <memory>
#include <optional>
#include <string>

namespace platform::ui::testing {
namespace {

constexpr int kTotal = 1000;

class LazyStringGridTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form_ = std::make_unique<Form>(nullptr);
        form_->SetClientSize(400, 300);
        grid_ = new StringGrid(form_.get());
        grid_->SetParent(form_.get());
        grid_->SetBounds(0, 0, 400, 200);
        grid_->SetColCount(2);
        grid_->SetRowCount(2);
        grid_->SetCells(0, 0, "Código");
        grid_->SetCells(1, 0, "Nome");
        form_->Show();
        ProcessEvents();
    }
    void TearDown() override {
        form_.reset();
        UiTest::TearDown();
    }
    // Rows 1..kTotal, every third one red.
    void Abre() {
        grid_->SetRowSource([this](std::vector<std::string>& c, std::optional<TColor>& cor) {
            if (pedidas_ == kTotal) return false;
            ++pedidas_;
            c = {std::to_string(pedidas_), "ITEM " + std::to_string(pedidas_)};
            if (pedidas_ % 3 == 0) cor = clRed;
            return true;
        });
        ProcessEvents();
    }
    QTableWidget* View() const { return static_cast<QTableWidget*>(grid_->Widget()); }
    // The rows the view holds, titles included (what a test read would not load).
    int NaVista() const { return View()->rowCount(); }

    std::unique_ptr<Form> form_;
    StringGrid* grid_ = nullptr;
    int pedidas_ = 0;
};

// A page at first; scrolling to the end gives every row in order with its
// colour, each asked once.
TEST_F(LazyStringGridTest, ReadsAPageThenScrollingToTheEndShowsEveryRow) {
    Abre();
    EXPECT_GT(pedidas_, 10);  // the visible rows and some more
    EXPECT_LT(pedidas_, 200);
    EXPECT_EQ(grid_->RowsRead(), pedidas_);
    EXPECT_EQ(NaVista(), pedidas_ + 1);
    EXPECT_FALSE(grid_->AllRowsRead());
    for (int i = 0; i < 10000 && !grid_->AllRowsRead(); ++i) {
        QScrollBar* b = View()->verticalScrollBar();
        b->setValue(b->maximum());
        ProcessEvents();
    }
    ASSERT_TRUE(grid_->AllRowsRead());
    ASSERT_EQ(NaVista(), kTotal + 1);
    EXPECT_EQ(pedidas_, kTotal);
    EXPECT_EQ(grid_->Cells(0, 0), "Código");
    for (int r = 1; r <= kTotal; ++r) {
        ASSERT_EQ(grid_->Cells(0, r), std::to_string(r));
        ASSERT_EQ(grid_->Cells(1, r), "ITEM " + std::to_string(r));
        ASSERT_EQ(grid_->RowColor(r), r % 3 == 0 ? std::optional<TColor>(clRed) : std::nullopt) << r;
    }
}

// Down past the rows read, Page Down and Ctrl+End read what they move to; a
// cell asked past them reads up to it; RowCount reads them all.
TEST_F(LazyStringGridTest, KeysAndCodeReadWhatTheyReach) {
    Abre();
    const int pagina = pedidas_;
    grid_->SetRow(1);
    Focus(*grid_);
    for (int i = 0; i < pagina + 3; ++i) PressKey(VK_DOWN);
    EXPECT_EQ(grid_->Row(), pagina + 4);
    EXPECT_LT(pedidas_, kTotal);
    const int antes = grid_->Row();
    PressKey(VK_NEXT);
    EXPECT_GT(grid_->Row(), antes);
    PressKey(VK_END, ssCtrl);
    EXPECT_TRUE(grid_->AllRowsRead());
    EXPECT_EQ(grid_->Row(), kTotal);

    pedidas_ = 0;
    Abre();
    ASSERT_LT(pedidas_, 700);
    EXPECT_EQ(grid_->Cells(1, 700), "ITEM 700");
    EXPECT_EQ(pedidas_, 700);
    EXPECT_EQ(grid_->RowColor(702), clRed);
    EXPECT_EQ(pedidas_, 702);
    // A background given to a row not read yet is on its cells when it comes.
    grid_->SetRowBackground(800, clYellow);
    EXPECT_EQ(pedidas_, 702);
    EXPECT_EQ(grid_->RowBackground(800), clYellow);
    EXPECT_EQ(pedidas_, 800);
    EXPECT_EQ(View()->item(800, 1)->background().color(), QColor(Qt::yellow));
    EXPECT_EQ(View()->item(799, 1)->data(Qt::BackgroundRole), QVariant());
    EXPECT_EQ(grid_->RowCount(), kTotal + 1);
    EXPECT_EQ(pedidas_, kTotal);
    EXPECT_EQ(grid_->Cells(0, kTotal), std::to_string(kTotal));

    // Rows set by code end the source.
    pedidas_ = 0;
    Abre();
    grid_->SetRowCount(3);
    const int lidas = pedidas_;
    EXPECT_TRUE(grid_->AllRowsRead());
    EXPECT_EQ(grid_->RowCount(), 3);
    EXPECT_EQ(pedidas_, lidas);
}

}  // namespace
}  // namespace platform::ui::testing
