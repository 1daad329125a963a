/*
 * Turns prepared pages into paint commands, the same for images, PNG files, PDF and printers.
 * Items are placed in millimetres, and renderPage hands each one to a draw helper with the scale s
 * in device pixels per millimetre, so that one path serves any resolution. The helpers share one
 * painter, set the pen they need and undo any clip they set. exportPng goes through
 * renderPageImage; both exportPdf versions go through writePdf, which expects at least one page.
 */
#include "render.h"

#include <cmath>
#include <filesystem>
#include <ostream>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include "qtsupport.h"

#include <platform/xml/document.h>

namespace platform::report {

namespace {

QColor qc(const Color& c) { return QColor(c.r, c.g, c.b, c.a); }

QRectF rectOf(const PreparedItem& it, double s) { return QRectF(it.x * s, it.y * s, it.width * s, it.height * s); }

// Draws the chosen sides as separate lines. The pen is at least one pixel wide: a 0.1 mm frame at
// 96 dpi would otherwise be 0.38 pixels.
void drawFrame(QPainter& p, const QRectF& r, const Frame& f, double s) {
    if (!f.any()) return;
    p.setPen(QPen(qc(f.color), std::max(f.width * s, 1.0)));
    if (f.top) p.drawLine(r.topLeft(), r.topRight());
    if (f.bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (f.left) p.drawLine(r.topLeft(), r.bottomLeft());
    if (f.right) p.drawLine(r.topRight(), r.bottomRight());
}

// Places lines that are already broken. The fill comes first, then the text, then the frame, drawn
// after the clip is lifted so that its edges are not cut.
void drawText(QPainter& p, const PreparedItem& it, double s) {
    const QRectF r = rectOf(it, s);
    if (it.fill.visible()) p.fillRect(r, qc(it.fill));
    const QFont font = detail::toQFont(it.font);
    p.setFont(font);
    p.setPen(qc(it.font.color));
    // Measured for the painter's device, so that widths come in the same pixels as r.
    const QFontMetricsF fm(font, p.device());
    const double pad = it.padding * s, lineH = it.lineHeight * s;
    const double textH = static_cast<double>(it.lines.size()) * lineH;
    double top = r.top() + pad;
    // Center ignores the padding, Bottom counts it from the lower edge. Three lines of 10 in a box
    // 50 high start at 10 when centred.
    if (it.vAlign == VAlign::Center) top = r.top() + (r.height() - textH) / 2;
    if (it.vAlign == VAlign::Bottom) top = r.bottom() - pad - textH;
    p.save();
    // Text wider or taller than its box is cut here, with one pixel of slack.
    p.setClipRect(r.adjusted(-1, -1, 1, 1));
    for (size_t i = 0; i < it.lines.size(); ++i) {
        const QString line = detail::qs(it.lines[i]);
        const double w = fm.horizontalAdvance(line);
        double x = r.left() + pad;
        if (it.hAlign == HAlign::Right) x = r.right() - pad - w;
        if (it.hAlign == HAlign::Center) x = r.left() + (r.width() - w) / 2;
        // Line boxes follow the layout's line height, the baseline the font's ascent.
        const double baseline = top + static_cast<double>(i) * lineH + (lineH - fm.height()) / 2 + fm.ascent();
        p.drawText(QPointF(x, baseline), line);
    }
    p.restore();
    drawFrame(p, r, it.frame, s);
}

// Stretch fills the box, KeepAspect fits inside it, and the remaining mode uses the picture's own
// size. With KeepAspect a 200 x 100 picture in a 50 x 50 box becomes 50 x 25. The item must carry
// an image.
void drawPicture(QPainter& p, const PreparedItem& it, double s) {
    const QRectF box = rectOf(it, s);
    const QImage& img = *it.image;
    QRectF target = box;
    if (it.pictureMode != PictureMode::Stretch) {
        QSizeF size;
        if (it.pictureMode == PictureMode::KeepAspect) {
            size = QSizeF(img.width(), img.height()).scaled(box.size(), Qt::KeepAspectRatio);
        } else {
            // Natural size: the picture's own resolution, 96 dpi when it has none.
            const double dpm = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() / 1000.0 : 96 / 25.4;
            // From pixels to millimetres to device pixels: 300 pixels at 11.811 per mm are 25.4
            // mm, whatever s is. The result may exceed the box, hence the clip below.
            size = QSizeF(img.width() / dpm * s, img.height() / dpm * s);
        }
        target = QRectF(box.topLeft(), size);
        if (it.center) target.moveCenter(box.center());
    }
    p.save();
    p.setClipRect(box);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(target, img);
    p.restore();
}

// Bars are drawn as rectangles so that they stay sharp at any resolution.
void drawBarcode(QPainter& p, const PreparedItem& it, double s) {
    const BarcodeMatrix& m = *it.barcode;
    QRectF box = rectOf(it, s);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(qc(it.color));
    // Modules stay square: the box's smaller side is shared among the columns plus a quiet zone at
    // both ends, and the square is centred. 21 columns with a quiet zone of 4 make 29 modules, so
    // a side of 290 pixels gives 10 per module.
    if (m.isMatrix) {
        const int q = std::max(0, it.quietZone);
        const double modules = m.columns + 2.0 * q;
        const double side = std::min(box.width(), box.height());
        const double unit = side / modules;
        const double ox = box.left() + (box.width() - side) / 2 + q * unit;
        const double oy = box.top() + (box.height() - side) / 2 + q * unit;
        for (int r = 0; r < m.rows; ++r)
            for (int c = 0; c < m.columns; ++c)
                if (m.at(r, c)) p.drawRect(QRectF(ox + c * unit, oy + r * unit, unit, unit));
    } else {
        double barsH = box.height();
        QFont font = detail::toQFont(it.font);
        const QFontMetricsF fm(font, p.device());
        if (it.showText) barsH -= fm.height();
        const double unit = box.width() / m.columns;
        // Neighbouring dark columns become one rectangle, so no seam can show between them: 1101
        // draws columns 0-1, then column 3. A linear code is read from row 0 alone.
        for (int c = 0; c < m.columns;) {
            if (!m.at(0, c)) {
                ++c;
                continue;
            }
            int end = c;
            while (end < m.columns && m.at(0, end)) ++end;
            p.drawRect(QRectF(box.left() + c * unit, box.top(), (end - c) * unit, barsH));
            c = end;
        }
        if (it.showText) {
            p.setFont(font);
            p.setPen(qc(it.color));
            p.drawText(QRectF(box.left(), box.top() + barsH, box.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                       detail::qs(m.humanText));
        }
    }
    p.restore();
}

// Width and height are the offset to the end point here, so height 0 gives a horizontal line.
void drawLine(QPainter& p, const PreparedItem& it, double s) {
    p.setPen(QPen(qc(it.color), std::max(it.lineWidth * s, 1.0)));
    p.drawLine(QPointF(it.x * s, it.y * s), QPointF((it.x + it.width) * s, (it.y + it.height) * s));
}

void drawBox(QPainter& p, const PreparedItem& it, double s) {
    const QRectF r = rectOf(it, s);
    if (it.fill.visible()) p.fillRect(r, qc(it.fill));
    if (it.color.visible() && it.lineWidth > 0) {
        p.setPen(QPen(qc(it.color), std::max(it.lineWidth * s, 1.0)));
        // drawRect also fills with the current brush, which would cover the fill just painted.
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

// out/sales.png with 2 becomes out/sales-2.png.
std::string numbered(const std::string& path, size_t n) {
    const std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + "-" + std::to_string(n) + p.extension().string())).string();
}

// Creation errors are dropped here; the write that follows fails and names the file.
void makeParent(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
}

}  // namespace

// Items are painted in list order, so a later one covers an earlier one. Antialiasing is off for
// shapes, which keeps bars and rules hard-edged, and on for text.
void renderPage(QPainter& painter, const PreparedPage& page, double s) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PreparedItem& it : page.items) {
        switch (it.kind) {
        case ObjectKind::Text: drawText(painter, it, s); break;
        case ObjectKind::Line: drawLine(painter, it, s); break;
        case ObjectKind::Box: drawBox(painter, it, s); break;
        case ObjectKind::Picture: drawPicture(painter, it, s); break;
        case ObjectKind::Barcode: drawBarcode(painter, it, s); break;
        }
    }
}

QImage renderPageImage(const PreparedReport& report, size_t pageIndex, double dpi) {
    detail::ensureApplication();
    if (pageIndex >= report.pages.size()) throw ReportError("Página " + std::to_string(pageIndex + 1) + " inexistente.");
    const PreparedPage& page = report.pages[pageIndex];
    const double s = dpi / 25.4;
    // Rounded up so that no edge of the page is lost: A4 at 150 dpi is 1240.2 x 1753.9 pixels and
    // gives 1241 x 1754. The density stored below is then 5906 dots per metre.
    QImage img(static_cast<int>(std::ceil(page.width * s)), static_cast<int>(std::ceil(page.height * s)),
               QImage::Format_RGB32);
    const int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter painter(&img);
    renderPage(painter, page, s);
    painter.end();
    return img;
}

// No pages means no files and an empty list, unlike exportPdf, which throws. When a save fails,
// the pages saved before it stay on disk.
std::vector<std::string> exportPng(const PreparedReport& report, const std::string& path, double dpi) {
    makeParent(path);
    std::vector<std::string> files;
    for (size_t i = 0; i < report.pages.size(); ++i) {
        const std::string file = report.pages.size() == 1 ? path : numbered(path, i + 1);
        if (!renderPageImage(report, i, dpi).save(QString::fromStdString(file), "PNG"))
            throw ReportError("Não foi possível gravar a imagem \"" + file + "\".");
        files.push_back(file);
    }
    return files;
}

namespace {

// The writer's own metadata carries only the title and the creator; the author,
// subject and keywords go in a packet of our own.
QByteArray xmpMetadata(const std::string& title, const PdfInfo& info) {
    std::string x =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n";
    // Texts are escaped, since a title such as A & B would break the XML. Other empty fields leave
    // their element out; the title is written regardless.
    x += "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + platform::xml::escapeAttribute(title) + "</rdf:li></rdf:Alt></dc:title>\n";
    if (!info.author.empty())
        x += "<dc:creator><rdf:Seq><rdf:li>" + platform::xml::escapeAttribute(info.author) + "</rdf:li></rdf:Seq></dc:creator>\n";
    if (!info.subject.empty())
        x += "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" + platform::xml::escapeAttribute(info.subject) +
             "</rdf:li></rdf:Alt></dc:description>\n";
    if (!info.keywords.empty()) x += "<pdf:Keywords>" + platform::xml::escapeAttribute(info.keywords) + "</pdf:Keywords>\n";
    if (!info.creator.empty()) x += "<xmp:CreatorTool>" + platform::xml::escapeAttribute(info.creator) + "</xmp:CreatorTool>\n";
    x += "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
    return QByteArray(x.data(), static_cast<qsizetype>(x.size()));
}

// The common part of both exports. where serves the error messages alone, and pages[0] is read
// unchecked, so callers must refuse an empty report first.
void writePdf(const PreparedReport& report, QPdfWriter& writer, const PdfInfo& info, const std::string& where) {
    writer.setResolution(600);
    const std::string title = info.title.empty() ? report.title : info.title;
    writer.setTitle(detail::qs(title));
    writer.setCreator(detail::qs(info.creator));
    // The packet takes the place of the one Qt would generate, which is why it repeats the title
    // and creator.
    if (!info.author.empty() || !info.subject.empty() || !info.keywords.empty())
        writer.setDocumentXmpMetadata(xmpMetadata(title, info));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const auto pageSize = [](const PreparedPage& p) {
        return QPageSize(QSizeF(p.width, p.height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    };
    writer.setPageSize(pageSize(report.pages[0]));
    QPainter painter;
    if (!painter.begin(&writer)) throw ReportError("Não foi possível gravar o arquivo PDF \"" + where + "\".");
    const double s = writer.resolution() / 25.4;
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            // Must precede newPage, which starts the next page with the size then in force; pages
            // may differ in size.
            writer.setPageSize(pageSize(report.pages[i]));
            writer.newPage();
        }
        renderPage(painter, report.pages[i], s);
    }
    if (!painter.end()) throw ReportError("Não foi possível gravar o arquivo PDF \"" + where + "\".");
}

}  // namespace

// The page check comes before makeParent and the writer, so an empty report leaves no folder or
// file behind.
void exportPdf(const PreparedReport& report, const std::string& path, const PdfInfo& info) {
    detail::ensureApplication();
    if (report.pages.empty()) throw ReportError("Relatório sem páginas.");
    makeParent(path);
    QPdfWriter writer(QString::fromStdString(path));
    writePdf(report, writer, info, path);
}

// The PDF is built in memory and copied out at the end, so an error while drawing leaves the
// stream untouched.
void exportPdf(const PreparedReport& report, std::ostream& out, const PdfInfo& info) {
    detail::ensureApplication();
    if (report.pages.empty()) throw ReportError("Relatório sem páginas.");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writePdf(report, writer, info, "(fluxo)");
    }  // the writer finishes the document when it goes
    const QByteArray& bytes = buffer.data();
    out.write(bytes.constData(), bytes.size());
    if (!out) throw ReportError("Não foi possível gravar o arquivo PDF \"(fluxo)\".");
}

}  // namespace platform::report
