/*
 * Shows prepared pages one at a time in a scroll area, and prints or saves them. Paging and
 * zooming end in setPage or setZoom, which clamp the new value and call redraw to render the
 * current page into a label. Keys arrive through the event filter or keyPressEvent, and both hand
 * them to handleKey. PreviewForm wraps the widget in a modal form and closes when the widget emits
 * closeRequested.
 */
#include "previewform.h"

#include <cctype>

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <platform/report/html.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/messages.h>

namespace platform::report {

namespace {

constexpr double kScreenDpi = 96.0;

bool isHtmlName(const std::string& name) {
    // A dot with a slash after it belongs to a folder: "/tmp/a.b/file" has no extension, while
    // "list.HTM" counts as HTML.
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "html" || ext == "htm";
}

}  // namespace

PreviewWidget::PreviewWidget(PreparedReport report, PreviewOptions options, QWidget* parent)
    : QWidget(parent), report_(std::move(report)), options_(std::move(options)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    // buildToolBar reads options_.html and creates pageLabel_. The redraw that ends the
    // constructor writes to that label and to canvas_, so both must exist by then.
    buildToolBar(bar);
    layout->addWidget(bar);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    canvas_ = new QLabel(scroll_);
    scroll_->setWidget(canvas_);
    layout->addWidget(scroll_, 1);
    for (QObject* o : {static_cast<QObject*>(scroll_), static_cast<QObject*>(scroll_->viewport()),
                       static_cast<QObject*>(canvas_)})
        o->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    redraw();
}

void PreviewWidget::buildToolBar(QToolBar* bar) {
    bar->addAction(tr("Imprimir"), this, [this] { printReport(); });
    // The lambda calls with the default empty name, which makes save ask for the file.
    bar->addAction(options_.html ? tr("Salvar") : tr("PDF"), this, [this] { exportToFile(); });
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

bool PreviewWidget::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_PageDown: nextPage(); return true;
    case Qt::Key_PageUp: previousPage(); return true;
    // Without Ctrl, Home and End return false, so the event goes on to the widget it was meant
    // for.
    case Qt::Key_Home: if (ctrl) firstPage(); return ctrl;
    case Qt::Key_End: if (ctrl) lastPage(); return ctrl;
    case Qt::Key_Plus: zoomIn(); return true;
    case Qt::Key_Minus: zoomOut(); return true;
    case Qt::Key_Escape: emit closeRequested(); return true;
    default: return false;
    }
}

void PreviewWidget::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event->key(), event->modifiers())) QWidget::keyPressEvent(event);
}

// The scroll area would take PgUp and PgDn for itself: its keys come here first.
bool PreviewWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(key->key(), key->modifiers())) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PreviewWidget::setPage(int page) {
    // With no pages the upper bound below would be -1, and std::clamp is undefined when that is
    // under the lower bound. Otherwise a step past either end stays put: nextPage on the last of 3
    // pages asks for index 3 and gets 2.
    if (pageCount() == 0) return;
    page_ = std::clamp(page, 0, pageCount() - 1);
    redraw();
    scroll_->verticalScrollBar()->setValue(0);
}

void PreviewWidget::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    redraw();
}

void PreviewWidget::fitWidth() {
    if (pageCount() == 0) return;
    // Page width in pixels at zoom 1: 210 mm gives about 794, so a viewport 900 pixels wide sets
    // the zoom to 892 / 794, about 1.12. The current zoom plays no part.
    const double pageWidthPx = report_.pages[page_].width / 25.4 * kScreenDpi;
    setZoom((scroll_->viewport()->width() - 8) / pageWidthPx);
}

void PreviewWidget::fitPage() {
    if (pageCount() == 0) return;
    const PreparedPage& p = report_.pages[page_];
    const double w = p.width / 25.4 * kScreenDpi, h = p.height / 25.4 * kScreenDpi;
    // The smaller ratio wins so that both sides fit: A4 portrait in a 900 x 700 viewport gives
    // 1.12 for the width and 0.62 for the height, so 0.62 is used.
    setZoom(std::min((scroll_->viewport()->width() - 8) / w, (scroll_->viewport()->height() - 8) / h));
}

QSize PreviewWidget::pageImageSize() const { return canvas_->pixmap().size(); }

void PreviewWidget::redraw() {
    if (pageCount() == 0) {
        pageLabel_->setText(tr("Sem páginas"));
        canvas_->clear();
        return;
    }
    // The page is rendered anew at the zoomed resolution, 192 dpi at zoom 2, instead of enlarging
    // a bitmap, so text stays sharp.
    const QImage img = renderPageImage(report_, static_cast<size_t>(page_), kScreenDpi * zoom_);
    canvas_->setPixmap(QPixmap::fromImage(img));
    // The scroll area does not resize its widget by itself; without this the label would keep its
    // old size and the scroll range would not match the page.
    canvas_->resize(img.size());
    pageLabel_->setText(tr(" Página %1 de %2 ").arg(page_ + 1).arg(pageCount()));
}

void PreviewWidget::showError(const std::string& text) {
    platform::ui::MessageBox(text, window()->windowTitle().toStdString(), platform::ui::MB_OK | platform::ui::MB_ICONERROR);
}

bool PreviewWidget::printReport() {
    // Works on a copy, so the forced dialog and its parent do not stay in options_.
    PrintOptions o = options_.print;
    o.showDialog = true;
    o.dialogParent = this;
    try {
        return print(report_, o);
    } catch (const ReportError& e) {
        showError(e.what());
        return false;
    }
}

std::string PreviewWidget::exportToPdf(const std::string& fileName) { return save(fileName, false); }

std::string PreviewWidget::exportToFile(const std::string& fileName) { return save(fileName, options_.html); }

// Shared by both exports. Returns the path written, or an empty string after a cancel or a
// failure; only the failure shows a message.
std::string PreviewWidget::save(const std::string& fileName, bool html) {
    std::string target = fileName;
    if (target.empty()) {
        platform::ui::SaveDialog dialog(nullptr);
        dialog.SetTitle(html ? "Salvar como" : "Exportar para PDF");
        dialog.SetFilter(html ? "Documento PDF|*.pdf|HTML|*.html" : "Documento PDF|*.pdf");
        dialog.SetDefaultExt("pdf");
        dialog.SetFileName(options_.pdfFileName.empty() ? report_.title + ".pdf" : options_.pdfFileName);
        if (!dialog.Execute()) return {};
        target = dialog.FileName();
    }
    try {
        // HTML needs both the flag and the extension, so with html false the output is PDF
        // whatever the file is called.
        if (html && isHtmlName(target)) {
            exportHtml(report_, target);
        } else {
            PdfInfo info = options_.pdf;
            if (info.title.empty()) info.title = report_.title;
            exportPdf(report_, target, info);
        }
    } catch (const std::exception& e) {
        // Catching std::exception covers ReportError too, which derives from std::runtime_error.
        showError(e.what());
        return {};
    }
    return target;
}

PreviewForm::PreviewForm(PreparedReport report, PreviewOptions options, platform::ui::Component* owner)
    : Form(owner), maximized_(options.maximized) {
    SetName("FrmPreview");
    // The title and caption must be read before report and options are moved into the widget
    // below; maximized_ is copied in the initialiser list for the same reason.
    SetCaption(options.caption.empty() ? report.title : options.caption);
    auto* layout = new QVBoxLayout(ClientWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new PreviewWidget(std::move(report), std::move(options), ClientWidget());
    layout->addWidget(pages_);
    QObject::connect(pages_, &PreviewWidget::closeRequested, pages_, [this] { Close(); });
    SetClientSize(900, 700);
    DoCreate();
}

int PreviewForm::ShowPreview() {
    if (maximized_) SetWindowState(platform::ui::WindowState::Maximized);
    return ShowModal();
}

void showPreview(const PreparedReport& report, const PreviewOptions& options) {
    // The form gets its own copies, so the caller's report is left unchanged.
    PreviewForm form(report, options);
    form.ShowPreview();
}

}  // namespace platform::report
