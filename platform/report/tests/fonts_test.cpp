// Prints use the fonts the set-up installs, by file, whatever else the
// machine has: another family that fontconfig would offer for "Arial" or
// "Times New Roman" (the URW fonts, say) must not move a line.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include <platform/report/engine.h>
#include <platform/report/fonts.h>
#include <platform/report/measure.h>
#include <platform/report/render.h>

#include "support.h"

using namespace platform::report;

namespace {

// A font as a template may ask for it, with the face that must end up in the PDF.
struct Requested {
    const char* family;
    bool bold, italic;
    const char* pdfFont;  // the face pdffonts lists
};

// Ten requests lead to eight faces, since Arial, Helvetica and DejaVu Sans in regular style share
// DejaVuSans. The lower-case entry checks that the family's case does not matter.
const Requested kRequested[] = {
    {"Times New Roman", false, false, "DejaVuSerif"},  {"Times New Roman", true, false, "DejaVuSerif-Bold"},
    {"times new roman", false, true, "DejaVuSerif-Italic"}, {"Arial", false, false, "DejaVuSans"},
    {"Arial", true, true, "DejaVuSans-BoldOblique"},   {"Helvetica", false, false, "DejaVuSans"},
    {"Courier New", false, false, "DejaVuSansMono"},   {"Courier New", true, false, "DejaVuSansMono-Bold"},
    {"DejaVu Sans Mono", false, true, "DejaVuSansMono-Oblique"}, {"DejaVu Sans", false, false, "DejaVuSans"},
};

TEST(PrintFonts, EveryFamilyIsDrawnWithItsPinnedFace) {
    const QtTextMeasurer m;
    const std::string sample = "NOTA FISCAL ELETRÔNICA 0123456789 Razão Social";
    for (const Requested& q : kRequested) {
        SCOPED_TRACE(std::string(q.family) + (q.bold ? " bold" : "") + (q.italic ? " italic" : ""));
        Font asked;
        asked.family = q.family;
        asked.bold = q.bold;
        asked.italic = q.italic;
        Font pinned = asked;
        pinned.family = printFamily(q.family);
        // rfind with position 0 tests only the start of the string, so this means "begins with
        // DejaVu".
        EXPECT_EQ(pinned.family.rfind("DejaVu", 0), 0u);
        // The requested name and its pinned family must measure alike; a difference would move
        // line breaks and heights.
        EXPECT_DOUBLE_EQ(m.width(asked, sample), m.width(pinned, sample));
        EXPECT_DOUBLE_EQ(m.lineHeight(asked), m.lineHeight(pinned));
    }

    // The PDF embeds exactly the pinned faces.
    if (!reporttest::haveTool("pdffonts")) GTEST_SKIP() << "pdffonts not installed";
    // The measurements above have already run when the tool is missing; only the check of the PDF
    // is skipped.
    Report r;
    r.page = PageSetup::a4Portrait();
    Band& b = r.addBand(BandKind::Title, 200);
    double y = 0;
    // One text per request, 8 mm apart: ten of them end at 78 mm, well inside the 200 mm band, so
    // all land on one page.
    for (const Requested& q : kRequested) {
        auto& t = b.addText(0, y, 180, 6, std::string(q.family) + " texto");
        t.font.family = q.family;
        t.font.bold = q.bold;
        t.font.italic = q.italic;
        y += 8;
    }
    reporttest::TempDir dir;
    exportPdf(prepare(r, {reporttest::kFixedNow}), dir.file("fontes.pdf"));
    const std::string fonts = reporttest::run("pdffonts '" + dir.file("fontes.pdf") + "' 2>/dev/null");
    std::set<std::string> listed;
    std::istringstream lines(fonts);
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n)
        if (n >= 2 && !line.empty()) {  // after the heading and its rule
            std::string name = line.substr(0, line.find(' '));
            // An embedded subset is listed with a prefix, as in "ABCDEF+DejaVuSans"; what follows
            // the plus is the face's name.
            if (const auto plus = name.find('+'); plus != std::string::npos) name.erase(0, plus + 1);  // subset tag
            listed.insert(name);
        }
    std::set<std::string> expected;
    for (const Requested& q : kRequested) expected.insert(q.pdfFont);
    // Comparing whole sets catches both a face that is absent and an extra one that slipped in;
    // repeated faces count once.
    EXPECT_EQ(listed, expected) << fonts;
}

// The list includes real families that a machine may well have installed: being installed is not
// enough to be accepted.
TEST(PrintFonts, AFamilyOutsideThePrintFontsIsRefused) {
    for (const char* family : {"Verdana", "Nimbus Roman", "Liberation Sans", ""}) {
        SCOPED_TRACE(family);
        try {
            printFamily(family);
            ADD_FAILURE() << "accepted";
        } catch (const ReportError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Fonte \"") + family +
                                                 "\" não disponível para impressão; use DejaVu Sans, DejaVu Serif ou "
                                                 "DejaVu Sans Mono.");
        }
    }
    // A layout built in code fails when it is laid out, not with another face.
    Report r;
    // Setting the family on the object is not checked; the error comes from prepare().
    r.addBand(BandKind::Title, 10).addText(0, 0, 50, 5, "x").font.family = "Verdana";
    EXPECT_THROW(prepare(r, {reporttest::kFixedNow}), ReportError);
}

TEST(PrintFonts, AMissingFontFileIsNamedWithItsPackage) {
    reporttest::TempDir dir;
    try {
        // The folder exists but is empty, so the error names the first file the loader misses,
        // DejaVuSans.ttf, with its full path.
        loadPrintFonts(dir.path().string());
        FAIL() << "loaded from an empty folder";
    } catch (const ReportError& e) {
        EXPECT_EQ(std::string(e.what()), "Fonte de impressão não encontrada: " + dir.file("DejaVuSans.ttf") +
                                             " (pacotes fonts-dejavu-core, fonts-dejavu-extra).");
    }
    // Runs after the failed load on purpose of order: a failure must not keep a later load from
    // the real folder from working. It needs the fonts installed on the machine.
    EXPECT_NO_THROW(loadPrintFonts(printFontFolder()));
}

}  // namespace
