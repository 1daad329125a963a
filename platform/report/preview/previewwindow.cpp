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

PreviewWindow::PreviewWindow(PreparedReport report, PreviewOptions options, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), options_(std::move(options)) {
    setWindowTitle(qs(options_.caption.empty() ? report_.title : options_.caption));
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (options_.minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (options_.maximizeButton) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    buildToolBar(bar);
    layout->addWidget(bar);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    canvas_ = new QLabel(scroll_);
    scroll_->setWidget(canvas_);
    layout->addWidget(scroll_, 1);
    resize(900, 700);
    redraw();
}

void PreviewWindow::buildToolBar(QToolBar* bar) {
    bar->addAction(tr("Imprimir"), this, [this] { printReport(); });
    bar->addAction(tr("PDF"), this, [this] { exportToPdf(); });
    bar->addSeparator();
    bar->addAction(tr("|<"), this, &PreviewWindow::firstPage);
    bar->addAction(tr("<"), this, &PreviewWindow::previousPage);
    pageLabel_ = new QLabel(bar);
    bar->addWidget(pageLabel_);
    bar->addAction(tr(">"), this, &PreviewWindow::nextPage);
    bar->addAction(tr(">|"), this, &PreviewWindow::lastPage);
    bar->addSeparator();
    bar->addAction(tr("Zoom +"), this, &PreviewWindow::zoomIn);
    bar->addAction(tr("Zoom -"), this, &PreviewWindow::zoomOut);
    bar->addAction(tr("Largura"), this, &PreviewWindow::fitWidth);
    bar->addAction(tr("Página inteira"), this, &PreviewWindow::fitPage);
    bar->addSeparator();
    bar->addAction(tr("Fechar"), this, &QDialog::close);
}

void PreviewWindow::setPage(int page) {
    if (pageCount() == 0) return;
    page_ = std::clamp(page, 0, pageCount() - 1);
    redraw();
    scroll_->verticalScrollBar()->setValue(0);
}

void PreviewWindow::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    redraw();
}

void PreviewWindow::fitWidth() {
    if (pageCount() == 0) return;
    const double pageWidthPx = report_.pages[page_].width / 25.4 * kScreenDpi;
    setZoom((scroll_->viewport()->width() - 8) / pageWidthPx);
}

void PreviewWindow::fitPage() {
    if (pageCount() == 0) return;
    const PreparedPage& p = report_.pages[page_];
    const double w = p.width / 25.4 * kScreenDpi, h = p.height / 25.4 * kScreenDpi;
    setZoom(std::min((scroll_->viewport()->width() - 8) / w, (scroll_->viewport()->height() - 8) / h));
}

QSize PreviewWindow::pageImageSize() const { return canvas_->pixmap().size(); }

void PreviewWindow::redraw() {
    if (pageCount() == 0) {
        pageLabel_->setText(tr("Sem páginas"));
        canvas_->clear();
        return;
    }
    const QImage img = renderPageImage(report_, static_cast<size_t>(page_), kScreenDpi * zoom_);
    canvas_->setPixmap(QPixmap::fromImage(img));
    canvas_->resize(img.size());
    pageLabel_->setText(tr(" Página %1 de %2 ").arg(page_ + 1).arg(pageCount()));
}

bool PreviewWindow::printReport() {
    PrintOptions o = options_.print;
    o.showDialog = true;
    o.dialogParent = this;
    try {
        return print(report_, o);
    } catch (const ReportError& e) {
        QMessageBox::warning(this, windowTitle(), qs(e.what()));
        return false;
    }
}

QString PreviewWindow::exportToPdf(const QString& fileName) {
    QString target = fileName;
    if (target.isEmpty()) {
        const std::string suggested = options_.pdfFileName.empty() ? report_.title + ".pdf" : options_.pdfFileName;
        target = QFileDialog::getSaveFileName(this, tr("Exportar para PDF"), qs(suggested), tr("PDF (*.pdf)"));
        if (target.isEmpty()) return {};
    }
    try {
        exportPdf(report_, target.toStdString(), {report_.title, {}});
    } catch (const ReportError& e) {
        QMessageBox::warning(this, windowTitle(), qs(e.what()));
        return {};
    }
    return target;
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown: nextPage(); return;
    case Qt::Key_PageUp: previousPage(); return;
    case Qt::Key_Home: if (event->modifiers() & Qt::ControlModifier) { firstPage(); return; } break;
    case Qt::Key_End: if (event->modifiers() & Qt::ControlModifier) { lastPage(); return; } break;
    case Qt::Key_Plus: zoomIn(); return;
    case Qt::Key_Minus: zoomOut(); return;
    default: break;
    }
    QDialog::keyPressEvent(event);  // Esc closes
}

void showPreview(const PreparedReport& report, const PreviewOptions& options, QWidget* parent) {
    PreviewWindow w(report, options, parent);
    if (options.maximized) w.showMaximized();
    w.exec();
}

}  // namespace platform::report
