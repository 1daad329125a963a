#pragma once
// The preview window of a prepared report: page through it, zoom, print
// (with the print dialog) and export it to PDF. A plain Qt dialog, kept out
// of the engine so that the engine needs no window.
#include <QDialog>
#include <QImage>

#include <platform/report/prepared.h>
#include <platform/report/printing.h>

class QLabel;
class QScrollArea;
class QToolBar;
class QAction;

namespace platform::report {

struct PreviewOptions {
    std::string caption;       // window title; empty: the report's title
    bool maximized = true;
    PrintOptions print;        // printer and copies for the Print button (the dialog always shows)
    std::string pdfFileName;   // suggested name for Export; empty: the title + ".pdf"
    bool minimizeButton = true, maximizeButton = true;
};

// The pages with their tool bar, to sit in any window.
class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    PreviewWidget(PreparedReport report, PreviewOptions options = {}, QWidget* parent = nullptr);

    int pageCount() const { return static_cast<int>(report_.pages.size()); }
    int currentPage() const { return page_; }  // 0-based
    double zoom() const { return zoom_; }      // 1.0 = real size on a 96 dpi screen
    QSize pageImageSize() const;                // of the page as shown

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
    // The Print button: the print dialog, then the printer. Errors show in a message box.
    bool printReport();
    // The Export button: asks for a file name unless one is given. Returns the file written.
    QString exportToPdf(const QString& fileName = {});

    // Paging and zoom keys (PgUp, PgDn, Ctrl+Home, Ctrl+End, +, -); true when used.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

signals:
    void closeRequested();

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
};

// The preview as a dialog of its own; Esc closes it.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(PreparedReport report, PreviewOptions options = {}, QWidget* parent = nullptr);
    PreviewWidget& pages() { return *pages_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PreviewWidget* pages_;
};

// Shows the preview modally (maximised unless the options say otherwise).
void showPreview(const PreparedReport& report, const PreviewOptions& options = {}, QWidget* parent = nullptr);

}  // namespace platform::report
