/*
 * Sends a prepared report to a printer or to a PDF file, drawing with the same renderPage that the
 * image and PDF exports use. print refuses an empty report, has setUpPrinter choose the target and
 * paper before the painter begins, lets the dialog change those choices, then draws the pages copy
 * after copy. The printer lookups start the Qt application themselves, so they can be called on
 * their own.
 */
#include "printing.h"

#include <filesystem>

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "qtsupport.h"
#include "render.h"

namespace platform::report {

namespace {

QPageSize pageSizeOf(const PreparedPage& p) {
    return QPageSize(QSizeF(p.width, p.height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// outputFile wins over a printer name; without either, the default printer is taken. Throws before
// anything is drawn when no printer can be resolved.
void setUpPrinter(QPrinter& printer, const PreparedReport& report, const PrintOptions& o) {
    if (!o.outputFile.empty()) {
        const auto parent = std::filesystem::path(o.outputFile).parent_path();
        std::error_code ec;
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(o.outputFile));
    } else {
        const std::string name = o.printer.empty() ? defaultPrinter() : o.printer;
        if (name.empty()) throw ReportError("Nenhuma impressora padrão está configurada.");
        if (!printerExists(name)) throw ReportError("Impressora \"" + name + "\" não encontrada.");
        printer.setPrinterName(detail::qs(name));
    }
    printer.setDocName(detail::qs(o.documentName.empty() ? report.title : o.documentName));
    // Full page and zero margins put the painter's origin at the paper's corner, where page
    // coordinates start. Portrait keeps width and height as prepared, so a 297 x 210 mm page stays
    // wide.
    printer.setFullPage(true);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(pageSizeOf(report.pages.front()));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

std::vector<std::string> availablePrinters() {
    detail::ensureApplication();
    std::vector<std::string> out;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(n.toStdString());
    return out;
}

std::string defaultPrinter() {
    detail::ensureApplication();
    return QPrinterInfo::defaultPrinterName().toStdString();
}

bool printerExists(const std::string& name) {
    for (const std::string& p : availablePrinters())
        if (p == name) return true;
    return false;
}

bool print(const PreparedReport& report, const PrintOptions& o) {
    detail::ensureApplication();
    if (report.pages.empty()) throw ReportError("Relatório sem páginas.");
    const int copies = std::max(1, o.copies);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report, o);
    if (o.showDialog) {
        printer.setCopyCount(copies);
        QPrintDialog dialog(&printer, o.dialogParent);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    // Copies are sent as repeated pages: not every driver (nor the PDF
    // printer) honours a copy count.
    const int repeat = o.showDialog ? printer.copyCount() : copies;
    // The loop below repeats the pages itself; if 3 stayed here as well, a device that honours it
    // would print 9.
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError("Não foi possível imprimir em \"" +
                          (o.outputFile.empty() ? printer.printerName().toStdString() : o.outputFile) + "\".");
    bool firstPage = true;
    for (int copy = 0; copy < repeat; ++copy) {
        for (const PreparedPage& page : report.pages) {
            // begin has already opened the first page, so 2 pages in 2 copies need 3 newPage
            // calls. The size is set first because it applies to the page newPage starts.
            if (!firstPage) {
                printer.setPageSize(pageSizeOf(page));
                printer.newPage();
            }
            firstPage = false;
            renderPage(painter, page, printer.resolution() / 25.4);
        }
    }
    if (!painter.end()) throw ReportError("A impressora recusou o documento.");
    return true;
}

}  // namespace platform::report
