// Pictures and page sizes as they come out of the renderer.
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <sstream>

#include <QBuffer>
#include <QImage>

#include <platform/report/engine.h>
#include <platform/report/render.h>
#include <platform/report/template.h>

#include "support.h"

using namespace platform::report;

namespace {

// A 20 x 10 red picture, as a PNG file and as bytes.
struct RedPicture {
    reporttest::TempDir dir;
    std::string file = dir.file("logo.png");
    std::string bytes;
    RedPicture() {
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(QString::fromStdString(file), "PNG");
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    }
};

bool isRed(const QImage& img, int x, int y) { return img.pixelColor(x, y) == QColor(Qt::red); }

// Renders a 40 x 40 mm picture box at (10, 10) on a 60 x 60 mm page at 10 dots per mm.
QImage renderPicture(const std::string& source, PictureMode mode, const std::string& variable = {}) {
    Report r;
    r.page = {60, 60, {10, 10, 10, 10}};
    if (source.find('[') != std::string::npos) r.setVariable("LOGO", variable);
    auto& p = r.addBand(BandKind::Title, 40).add<PictureObject>(0, 0, 40, 40);
    p.source = source;
    p.mode = mode;
    return renderPageImage(prepare(r, {reporttest::kFixedNow}), 0, 254);
}

TEST(Pictures, KeepAspectCentresTheImageInItsBox) {
    RedPicture pic;
    const QImage img = renderPicture(pic.file, PictureMode::KeepAspect);
    EXPECT_TRUE(isRed(img, 300, 300));   // centre of the box
    EXPECT_FALSE(isRed(img, 300, 120));  // above the 40 x 20 mm picture
    EXPECT_TRUE(isRed(img, 300, 220));
}

TEST(Pictures, StretchFillsTheBox) {
    RedPicture pic;
    const QImage img = renderPicture(pic.file, PictureMode::Stretch);
    EXPECT_TRUE(isRed(img, 300, 120));
    EXPECT_TRUE(isRed(img, 120, 480));
    EXPECT_FALSE(isRed(img, 50, 50));  // the margin
}

TEST(Pictures, AnExpressionMayHoldThePicturesBytes) {
    RedPicture pic;
    const QImage img = renderPicture("[LOGO]", PictureMode::Stretch, pic.bytes);
    EXPECT_TRUE(isRed(img, 300, 300));
    // An empty logo prints nothing and is no error.
    EXPECT_FALSE(isRed(renderPicture("[LOGO]", PictureMode::Stretch, ""), 300, 300));
}

TEST(Pages, TemplatePageSettings) {
    struct Case {
        const char* line;
        double width, height, left, bottom;
    };
    for (const Case& c : {Case{"page size=a4", 210, 297, 10, 10},
                          Case{"page size=a4 orientation=landscape margins=5", 297, 210, 5, 5},
                          Case{"page size=roll80 margins=1,2,3,4", 80, 0, 1, 4},
                          Case{"page size=roll58", 58, 0, 2, 2},
                          Case{"page size=custom width=100 height=50", 100, 50, 10, 10}}) {
        const Report r = parseTemplate(c.line);
        EXPECT_DOUBLE_EQ(r.page.width, c.width) << c.line;
        EXPECT_DOUBLE_EQ(r.page.height, c.height) << c.line;
        EXPECT_DOUBLE_EQ(r.page.margins.left, c.left) << c.line;
        EXPECT_DOUBLE_EQ(r.page.margins.bottom, c.bottom) << c.line;
    }
}

// A PDF written into a stream (a receipt sent on without a file) is the same
// document as the file.
TEST(Pages, PdfIntoAStream) {
    if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    Report r = parseTemplate("page size=roll80\nband kind=Title height=10\n  text w=70 h=5 text=\"Cupom 123\"\n");
    std::ostringstream out;
    exportPdf(prepare(r, {reporttest::kFixedNow}), out);
    ASSERT_EQ(out.str().rfind("%PDF", 0), 0u);
    reporttest::TempDir dir;
    const std::string pdf = dir.file("stream.pdf");
    std::ofstream(pdf, std::ios::binary) << out.str();
    EXPECT_NE(reporttest::pdfText(pdf).find("Cupom 123"), std::string::npos);
}

// A program's GUI application takes the C locale from the environment; with
// a Brazilian one, sizes in templates and numbers in texts must still read
// with "." decimals.
// Puts LC_NUMERIC back to "C" however the test ends.
struct CLocaleAtEnd {
    ~CLocaleAtEnd() {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
};

TEST(Pages, NumbersReadTheSameUnderACommaLocale) {
    if (!reporttest::haveTool("localedef")) GTEST_SKIP() << "localedef is not installed";
    reporttest::TempDir dir;
    const char* locale = "pt_BR.UTF-8";
    reporttest::run("localedef -i pt_BR -f UTF-8 '" + dir.file(locale) + "' >/dev/null 2>&1");
    CLocaleAtEnd restore;
    setenv("LOCPATH", dir.path().c_str(), 1);
    if (!std::setlocale(LC_NUMERIC, locale)) GTEST_SKIP() << "no pt_BR locale could be made";
    Report r = parseTemplate("page size=custom width=100.5 height=50\nvariable name=V value=\"2,5\"\n"
                             "band kind=Title height=10\n  text w=50.5 h=5 text=\"[IIF(1.5 * V = 3.75, 'sim', 'não')]\"\n");
    EXPECT_DOUBLE_EQ(r.page.width, 100.5);
    const PreparedReport p = prepare(r, {reporttest::kFixedNow});
    ASSERT_EQ(p.pages[0].items.size(), 1u);
    EXPECT_DOUBLE_EQ(p.pages[0].items[0].width, 50.5);
    EXPECT_EQ(p.pages[0].items[0].lines.at(0), "sim");
}

TEST(Pages, PngPagesHaveThePagesSize) {
    Report r = parseTemplate("page size=a4 orientation=landscape\nband kind=Title height=10\n  text w=50 h=5 text=\"x\"\n");
    const QImage img = renderPageImage(prepare(r, {reporttest::kFixedNow}), 0, 254);
    EXPECT_EQ(img.width(), 2970);
    EXPECT_EQ(img.height(), 2100);
}

}  // namespace
