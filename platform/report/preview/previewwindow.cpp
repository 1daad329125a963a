/*
 * Shows prepared pages in a plain Qt dialog, with paging, zoom, printing and PDF export.
 * PreviewWidget holds the report, the page index and the zoom; setPage and setZoom clamp their
 * value and then call redraw, which renders the page afresh. PreviewWindow passes the keys it
 * receives to the widget's handleKey and closes on closeRequested. Print and export errors of type
 * ReportError end in a message box.
 */
#include "previewwindow.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <platform/report/render.h>

namespace platform::report {

namespace {

constexpr double kScreenDpi = 96.0;
QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

PreviewWidget::PreviewWidget(PreparedReport report, PreviewOptions options, QWidget* parent)
    : QWidget(parent), report_(std::move(report)), options_(std::move(options)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    // Must come before redraw, since it creates the pageLabel_ that redraw writes to.
    buildToolBar(bar);
    layout->addWidget(bar);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    canvas_ = new QLabel(scroll_);
    scroll_->setWidget(canvas_);
    layout->addWidget(scroll_, 1);
    redraw();
}

void PreviewWidget::buildToolBar(QToolBar* bar) {
    bar->addAction(tr("Imprimir"), this, [this] { printReport(); });
    bar->addAction(tr("PDF"), this, [this] { exportToPdf(); });
    bar->addSeparator();
    bar->addAction(tr("|<"), this, &PreviewWidget::firstPage);
    bar->addAction(tr("<"), this, &PreviewWidget::previousPage);
    pageLabel_ = new QLabel(bar);
    bar->addWidget(pageLabel_);
    bar->addAction(tr(">"), this, &PreviewWidget::nextPage);
    bar->addAction(tr(">|"), this, &PreviewWidget::lastPage);
    bar->addSeparator();
    bar->addAction(tr("Zoom +"), this, &PreviewWidget::zoomIn);
    bar->addAction(tr("Zoom -"), this, &PreviewWidget::zoomOut);
    bar->addAction(tr("Largura"), this, &PreviewWidget::fitWidth);
    bar->addAction(tr("Página inteira"), this, &PreviewWidget::fitPage);
    bar->addSeparator();
    bar->addAction(tr("Fechar"), this, &PreviewWidget::closeRequested);
}

void PreviewWidget::setPage(int page) {
    // Keeps std::clamp from getting an upper bound of -1, and leaves page_ at 0 for an empty
    // report.
    if (pageCount() == 0) return;
    page_ = std::clamp(page, 0, pageCount() - 1);
    redraw();
    // A new page starts at its top, even if the previous one was scrolled down.
    scroll_->verticalScrollBar()->setValue(0);
}

void PreviewWidget::setZoom(double zoom) {
    // Limits the zoom to between 10% and 800%: zoomIn from 7.0 asks for 8.75 and gets 8.0, and
    // zoomOut then goes to 6.4.
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    redraw();
}

void PreviewWidget::fitWidth() {
    if (pageCount() == 0) return;
    // Millimetres to inches to pixels: a 297 mm landscape page is about 1123 pixels at zoom 1, so
    // a 900 pixel viewport gives 892 / 1123, about 0.79.
    const double pageWidthPx = report_.pages[page_].width / 25.4 * kScreenDpi;
    setZoom((scroll_->viewport()->width() - 8) / pageWidthPx);
}

void PreviewWidget::fitPage() {
    if (pageCount() == 0) return;
    const PreparedPage& p = report_.pages[page_];
    const double w = p.width / 25.4 * kScreenDpi, h = p.height / 25.4 * kScreenDpi;
    // Takes the tighter side. A landscape A4 in a 900 x 700 viewport gives 0.79 by width and 0.87
    // by height, so here the width decides.
    setZoom(std::min((scroll_->viewport()->width() - 8) / w, (scroll_->viewport()->height() - 8) / h));
}

// In pixels at the current zoom; 0 x 0 when the report has no pages, as redraw then clears the
// label.
QSize PreviewWidget::pageImageSize() const { return canvas_->pixmap().size(); }

void PreviewWidget::redraw() {
    if (pageCount() == 0) {
        pageLabel_->setText(tr("Sem páginas"));
        canvas_->clear();
        return;
    }
    const QImage img = renderPageImage(report_, static_cast<size_t>(page_), kScreenDpi * zoom_);
    canvas_->setPixmap(QPixmap::fromImage(img));
    // The label must follow the image size by hand, because the scroll area leaves its widget's
    // size alone unless told to resize it.
    canvas_->resize(img.size());
    pageLabel_->setText(tr(" Página %1 de %2 ").arg(page_ + 1).arg(pageCount()));
}

bool PreviewWidget::printReport() {
    // A copy, so the stored options keep their own dialog setting. A ReportError returns false
    // after its message.
    PrintOptions o = options_.print;
    o.showDialog = true;
    o.dialogParent = this;
    try {
        return print(report_, o);
    } catch (const ReportError& e) {
        QMessageBox::warning(this, window()->windowTitle(), qs(e.what()));
        return false;
    }
}

QString PreviewWidget::exportToPdf(const QString& fileName) {
    QString target = fileName;
    // A name given by the caller skips the dialog. Cancelling the dialog returns an empty string
    // with no message; a ReportError returns one too, but after a warning.
    if (target.isEmpty()) {
        const std::string suggested = options_.pdfFileName.empty() ? report_.title + ".pdf" : options_.pdfFileName;
        target = QFileDialog::getSaveFileName(this, tr("Exportar para PDF"), qs(suggested), tr("PDF (*.pdf)"));
        if (target.isEmpty()) return {};
    }
    try {
        exportPdf(report_, target.toStdString(), {report_.title, {}});
    } catch (const ReportError& e) {
        QMessageBox::warning(this, window()->windowTitle(), qs(e.what()));
        return {};
    }
    return target;
}

// Returns true when the key was used, even if the page could not change, as with PgDn on the last
// page. Esc is not handled here and falls to the dialog.
bool PreviewWidget::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_PageDown: nextPage(); return true;
    case Qt::Key_PageUp: previousPage(); return true;
    case Qt::Key_Home: if (ctrl) firstPage(); return ctrl;
    case Qt::Key_End: if (ctrl) lastPage(); return ctrl;
    case Qt::Key_Plus: zoomIn(); return true;
    case Qt::Key_Minus: zoomOut(); return true;
    default: return false;
    }
}

PreviewWindow::PreviewWindow(PreparedReport report, PreviewOptions options, QWidget* parent) : QDialog(parent) {
    // Reads report and options before both are moved into the widget further down.
    setWindowTitle(qs(options.caption.empty() ? report.title : options.caption));
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (options.minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (options.maximizeButton) flags |= Qt::WindowMaximizeButtonHint;
    // Replaces the dialog's whole set of window flags, so the title bar and close button have to
    // be listed too. Changing flags hides a visible window, so this belongs before the first show.
    setWindowFlags(flags);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new PreviewWidget(std::move(report), std::move(options), this);
    layout->addWidget(pages_);
    connect(pages_, &PreviewWidget::closeRequested, this, &QDialog::close);
    resize(900, 700);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (!pages_->handleKey(event->key(), event->modifiers())) QDialog::keyPressEvent(event);  // Esc closes
}

void showPreview(const PreparedReport& report, const PreviewOptions& options, QWidget* parent) {
    PreviewWindow w(report, options, parent);
    // Has to come before exec, which returns only once the window is closed.
    if (options.maximized) w.showMaximized();
    w.exec();
}

}  // namespace platform::report
