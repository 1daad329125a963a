/*
 * Prints a small two-page report through print() and checks both the output and the errors. The
 * failure cases expect a ReportError with the exact Portuguese message for an unknown printer and
 * for a missing default. The success case sets outputFile, so it needs no printer, and reads the
 * resulting PDF back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <platform/report/engine.h>
#include <platform/report/printing.h>

#include "support.h"

using namespace platform::report;

namespace {

PreparedReport twoPages() {
    Report r;
    r.title = "Teste de impressão";
    Band& t = r.addBand(BandKind::Title, 10);
    t.addText(0, 0, 100, 6, "Primeira página");
    Band& s = r.addBand(BandKind::Summary, 10);
    s.startNewPage = true;
    s.addText(0, 0, 100, 6, "Segunda página");
    return prepare(r, {reporttest::kFixedNow});
}

TEST(Printing, APrinterThatDoesNotExistFailsNamingIt) {
    PrintOptions o;
    o.printer = "Impressora-Que-Nao-Existe";
    try {
        print(twoPages(), o);
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_STREQ(e.what(), "Impressora \"Impressora-Que-Nao-Existe\" não encontrada.");
    }
    EXPECT_FALSE(printerExists("Impressora-Que-Nao-Existe"));
}

TEST(Printing, AFilePrinterWritesAPdfWithEveryCopy) {
    reporttest::TempDir dir;
    PrintOptions o;
    // The test doesn't create "saida"; print() is expected to.
    o.outputFile = dir.file("saida/impressao.pdf");
    o.copies = 3;
    EXPECT_TRUE(print(twoPages(), o));
    ASSERT_TRUE(std::filesystem::exists(o.outputFile));
    // Skipping only here lets the printing and the file's existence be checked even without
    // pdfinfo.
    if (!reporttest::haveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
    // Two pages times three copies, all in one document.
    EXPECT_EQ(reporttest::pdfPages(o.outputFile), 6);
    const std::string text = reporttest::pdfText(o.outputFile);
    EXPECT_EQ(reporttest::countOf(text, "Segunda página"), 3u);
}

TEST(Printing, WithoutAnyPrinterTheDefaultFailsClearly) {
    // The message can only be provoked on a machine with no default printer.
    if (!defaultPrinter().empty()) GTEST_SKIP() << "this machine has a default printer";
    try {
        print(twoPages(), PrintOptions{});
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_STREQ(e.what(), "Nenhuma impressora padrão está configurada.");
    }
}

}  // namespace
