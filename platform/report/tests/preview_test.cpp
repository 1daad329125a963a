// The preview window on the offscreen platform: paging, zoom and export.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QKeyEvent>

#include <platform/report/engine.h>
#include <platform/report/preview/previewwindow.h>

#include "support.h"

using namespace platform::report;

namespace {

PreparedReport threePages() {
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

TEST(Preview, PagesThroughAndZooms) {
    const PreparedReport p = threePages();
    ASSERT_EQ(p.pages.size(), 3u);
    PreviewWindow window(p, {});
    PreviewWidget& w = window.pages();
    EXPECT_EQ(w.pageCount(), 3);
    w.nextPage();
    w.nextPage();
    w.nextPage();
    EXPECT_EQ(w.currentPage(), 2);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(&window, &up);
    EXPECT_EQ(w.currentPage(), 1);
    const QSize normal = w.pageImageSize();
    EXPECT_NEAR(normal.width(), 210 / 25.4 * 96, 2);
    w.setZoom(2);
    EXPECT_NEAR(w.pageImageSize().width(), normal.width() * 2, 2);
}

TEST(Preview, EscClosesTheWindow) {
    PreviewWindow window(threePages(), {});
    window.show();
    ASSERT_TRUE(window.isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &esc);
    EXPECT_FALSE(window.isVisible());
}

TEST(Preview, ExportsThePdf) {
    reporttest::TempDir dir;
    PreviewWidget w(threePages(), {});
    const QString file = w.exportToPdf(QString::fromStdString(dir.file("previa.pdf")));
    EXPECT_EQ(file.toStdString(), dir.file("previa.pdf"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("previa.pdf")));
    if (reporttest::haveTool("pdfinfo")) {
        EXPECT_EQ(reporttest::pdfPages(dir.file("previa.pdf")), 3);
    }
}

}  // namespace
