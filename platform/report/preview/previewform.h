#pragma once
// The preview of a prepared report on the form layer: page through it,
// zoom, print (after the print dialog) and save it as PDF (or HTML where the
// report offers it). The engine itself has no window; this target adds one.
#include <QImage>
#include <QWidget>

#include <platform/report/prepared.h>
#include <platform/report/printing.h>
#include <platform/report/render.h>
#include <platform/ui/form.h>

class QLabel;
class QScrollArea;
class QToolBar;

namespace platform::report {

struct PreviewOptions {
    std::string caption;       // window title; empty: the report's title
    bool maximized = true;     // the list reports preview maximised
    PrintOptions print;        // printer and copies for Print (its dialog always shows)
    std::string pdfFileName;   // suggested name for the PDF button; empty: the title + ".pdf"
    PdfInfo pdf;               // the saved PDF's title (empty: the report's) and creator
    bool html = false;         // the save button offers "HTML" beside "Documento PDF"
};

// The pages with their tool bar. Keys: PgUp/PgDn page, Ctrl+Home/Ctrl+End
// first and last page, + and - zoom, Esc asks to close.
class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    PreviewWidget(PreparedReport report, PreviewOptions options = {}, QWidget* parent = nullptr);

    int pageCount() const { return static_cast<int>(report_.pages.size()); }
    int currentPage() const { return page_; }  // 0-based
    double zoom() const { return zoom_; }      // 1.0 = real size on a 96 dpi screen
    QSize pageImageSize() const;

public slots:
    void setPage(int page);
    void firstPage() { setPage(0); }
    void previousPage() { setPage(page_ - 1); }
    void nextPage() { setPage(page_ + 1); }
    void lastPage() { setPage(pageCount() - 1); }
    void setZoom(double zoom);
    void zoomIn() { setZoom(zoom_ * 1.25); }
    void zoomOut() { setZoom(zoom_ / 1.25); }
    void fitWidth();
    void fitPage();
    // Print: the print dialog, then the printer; a failure shows in a message box.
    bool printReport();
    // PDF: asks for the file (the form layer's save dialog) unless one is
    // given; returns the file written, empty when cancelled or failed.
    std::string exportToPdf(const std::string& fileName = {});
    // The tool bar's save: as exportToPdf, and with `html` on the dialog also
    // offers "HTML"; a file named .html or .htm is written as HTML.
    std::string exportToFile(const std::string& fileName = {});

    // The preview keys; true when the key was one of them.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

signals:
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PreparedReport report_;
    PreviewOptions options_;
    int page_ = 0;
    double zoom_ = 1.0;
    QScrollArea* scroll_ = nullptr;
    QLabel* canvas_ = nullptr;
    QLabel* pageLabel_ = nullptr;

    void buildToolBar(QToolBar* bar);
    void redraw();
    void showError(const std::string& text);
    std::string save(const std::string& fileName, bool html);
};

// The preview window: a form of the form layer holding the pages.
class PreviewForm : public platform::ui::Form {
public:
    PreviewForm(PreparedReport report, PreviewOptions options = {}, platform::ui::Component* owner = nullptr);
    PreviewWidget& Pages() { return *pages_; }
    // Shows the form modally, maximised when the options say so.
    int ShowPreview();

private:
    PreviewWidget* pages_;
    bool maximized_;
};

// Builds a preview form and shows it modally.
void showPreview(const PreparedReport& report, const PreviewOptions& options = {});

}  // namespace platform::report
