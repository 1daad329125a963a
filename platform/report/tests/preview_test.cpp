// The preview form on the offscreen platform: paging, zoom, Esc, PDF export.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QAction>
#include <QKeyEvent>
#include <QToolBar>

#include <platform/report/engine.h>
#include <platform/report/preview/previewform.h>
#include <platform/ui/testing/uitest.h>

#include "support.h"

using namespace platform::report;

namespace {

// Returns the first n bytes, or fewer if the file is shorter; a file that can't be opened gives an
// empty string, which then fails the comparison.
std::string head(const std::string& file, std::size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str().substr(0, n);
}

// sendEvent delivers the key before it returns and doesn't take ownership, so the event can live
// on the stack and the caller can check the effect at once.
void press(QWidget* w, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class Preview : public platform::ui::testing::UiTest {
protected:
    // Builds three pages without a data set: the title on the first, then MasterData and Summary,
    // each pushed to a new page by startNewPage. Every page prints its number and the total, which
    // the HTML test looks for as "Página 3 de 3".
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
    // Page indexes start at 0, so the third call has nowhere to go and must leave the view on
    // index 2.
    w.nextPage();
    EXPECT_EQ(w.currentPage(), 2);
    // The viewport is the child that Qt's scroll areas draw their content in; a key sent there
    // must still reach the preview's paging.
    press(w.findChild<QWidget*>("qt_scrollarea_viewport"), Qt::Key_PageUp);  // keys on the pages
    EXPECT_EQ(w.currentPage(), 1);
    const QSize normal = w.pageImageSize();
    // At zoom 1 a page is drawn at 96 dots per inch: 210 / 25.4 * 96 is about 794 pixels, with 2
    // allowed for rounding.
    EXPECT_NEAR(normal.width(), 210 / 25.4 * 96, 2);
    w.setZoom(2);
    EXPECT_NEAR(w.pageImageSize().width(), normal.width() * 2, 2);
}

TEST_F(Preview, EscClosesTheModalPreview) {
    PreviewForm form(threePages());
    // The handler has to be set before ShowPreview, which runs modally; the key pressed inside it
    // is what ends the call.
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
    // No file name stands for a cancelled dialog, and the export then returns an empty name.
    OnNextFileDialog(std::nullopt);
    EXPECT_EQ(form.Pages().exportToPdf(), "");
}

// The tool bar's save: HTML for a .html or .htm name only where the report
// offers it; a PDF for any other name and wherever HTML is not offered.
TEST_F(Preview, SavesHtmlOnlyWhereTheReportOffersIt) {
    reporttest::TempDir dir;
    struct Case {
        bool html;
        const char* name;
        const char* starts;
    };
    // "b.HTM" shows that the extension's case doesn't matter, "d" that a name without one gains
    // ".pdf", and "e.html" that a report without HTML keeps the chosen name but gets PDF content.
    for (const Case& c : {Case{true, "a.html", "<?xml"}, Case{true, "b.HTM", "<?xml"}, Case{true, "c.pdf", "%PDF"},
                          Case{true, "d", "%PDF"}, Case{false, "e.html", "%PDF"}}) {
        SCOPED_TRACE(c.name);
        PreviewOptions o;
        o.html = c.html;
        PreviewForm form(threePages(), o);
        QAction* save = nullptr;
        // The button's label follows the option: "Salvar" when HTML is offered, "PDF" when it
        // isn't.
        for (QAction* a : form.Pages().findChild<QToolBar*>()->actions())
            if (a->text() == (c.html ? "Salvar" : "PDF")) save = a;
        ASSERT_NE(save, nullptr);
        OnNextFileDialog(dir.file(c.name));
        save->trigger();
        const std::string written = std::string(c.name) == "d" ? dir.file("d.pdf") : dir.file(c.name);
        EXPECT_EQ(head(written, std::strlen(c.starts)), c.starts);
        if (std::string(c.starts) == "<?xml") {
            std::ifstream in(written);
            std::ostringstream all;
            all << in.rdbuf();
            EXPECT_EQ(reporttest::countOf(all.str(), "class=\"pagina\""), 3u) << all.str().substr(0, 400);
            EXPECT_NE(all.str().find("Página 3 de 3"), std::string::npos);
        }
    }
    // A folder that cannot be made: a message, nothing written, no name returned.
    PreviewOptions o;
    o.html = true;
    PreviewForm form(threePages(), o);
    const std::string blocked = dir.file("blocked");
    // A regular file takes the folder's name, so no directory can be created under that path,
    // whatever rights the user has.
    std::ofstream(blocked) << "x";
    Messages().Answer(platform::ui::IDOK);
    EXPECT_EQ(form.Pages().exportToFile(blocked + "/r.html"), "");
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(blocked + "/r.html"));
}

}  // namespace
