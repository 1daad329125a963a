// The preview form on the offscreen platform: paging, zoom, Esc, PDF export.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QKeyEvent>

#include <platform/report/engine.h>
#include <platform/report/preview/previewform.h>
#include <platform/ui/testing/uitest.h>

#include "support.h"

using namespace platform::report;

namespace {

void press(QWidget* w, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class Preview : public platform::ui::testing::UiTest {
protected:
    static PreparedReport threePages() {
        Report r;
        r.title = "Prévia";
        r.addBand(BandKind::Title, 10).addText(0, 0, 100, 6, "Página [PAGE] de [TOTALPAGES]");
        for (BandKind kind : {BandKind::MasterData, BandKind::Summary}) {
            Band& b = r.addBand(kind, 10);
            b.startNewPage = true;
            b.addText(0, 0, 100, 6, "Página [PAGE] de [TOTALPAGES]");
        }
        return prepare(r, {reporttest::kFixedNow});
    }
};

TEST_F(Preview, PagesThroughAndZooms) {
    PreviewForm form(threePages());
    PreviewWidget& w = form.Pages();
    form.Show();
    EXPECT_EQ(form.Caption(), "Prévia");
    EXPECT_EQ(w.pageCount(), 3);
    w.nextPage();
    w.nextPage();
    w.nextPage();
    EXPECT_EQ(w.currentPage(), 2);
    press(w.findChild<QWidget*>("qt_scrollarea_viewport"), Qt::Key_PageUp);  // keys on the pages
    EXPECT_EQ(w.currentPage(), 1);
    const QSize normal = w.pageImageSize();
    EXPECT_NEAR(normal.width(), 210 / 25.4 * 96, 2);
    w.setZoom(2);
    EXPECT_NEAR(w.pageImageSize().width(), normal.width() * 2, 2);
}

TEST_F(Preview, EscClosesTheModalPreview) {
    PreviewForm form(threePages());
    OnNextModal([](platform::ui::Form& f) {
        press(&static_cast<PreviewForm&>(f).Pages(), Qt::Key_Escape);
    });
    form.ShowPreview();
    EXPECT_FALSE(form.Showing());
}

TEST_F(Preview, ExportsThePdfToTheChosenFile) {
    reporttest::TempDir dir;
    PreviewForm form(threePages());
    OnNextFileDialog(dir.file("previa.pdf"));
    EXPECT_EQ(form.Pages().exportToPdf(), dir.file("previa.pdf"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("previa.pdf")));
    if (reporttest::haveTool("pdfinfo")) {
        EXPECT_EQ(reporttest::pdfPages(dir.file("previa.pdf")), 3);
    }
    OnNextFileDialog(std::nullopt);
    EXPECT_EQ(form.Pages().exportToPdf(), "");
}

}  // namespace
