/*
 * Writes a prepared report as one XHTML text, each item an absolutely positioned element inside
 * the block of its page. The stream version produces the whole document; the path version renders
 * to memory first and then moves a finished file into place. Small helpers build the CSS values
 * and the embedded images, so the document refers to no other file. Positions and line breaks are
 * taken from the items as they are, and nothing is measured here.
 */
#include "html.h"

#include <platform/xml/document.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace platform::report {

namespace {

// The cast matters: where char is signed, the bytes of accented UTF-8 letters are negative and
// would be dropped as control characters. Line breaks are dropped too. The attribute escape serves
// for element text as well.
std::string Escapa(const std::string& s) {
    // Control characters have no place in XML text.
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') r += c;
    return platform::xml::escapeAttribute(r);
}

std::string Mm(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2fmm", v);
    return b;
}

// Each component is padded to two hexadecimal digits: 255, 128, 0 gives "#ff8000".
std::string Cor(const Color& c) {
    char b[16];
    std::snprintf(b, sizeof b, "#%02x%02x%02x", c.r, c.g, c.b);
    return b;
}

std::string Png(const QImage& img) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return "data:image/png;base64," + bytes.toBase64().toStdString();
}

// Draws one pixel per module; the style at the point of use enlarges it to the item's box. In a
// Mono image the pixel value is an index into Qt's default colour table, where 0 is black and 1 is
// white.
QImage ImagemDoCodigo(const BarcodeMatrix& m) {
    QImage img(m.columns, m.rows, QImage::Format_Mono);
    img.fill(1);
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.columns; ++c)
            if (m.at(r, c)) img.setPixel(c, r, 0);
    // setPixel() takes x before y, hence the column first.
    return img;
}

// Offsets count from the page because its block has position:relative. The result ends in ";" so
// that callers can append further declarations.
std::string Caixa(const PreparedItem& it) {
    return "position:absolute;left:" + Mm(it.x) + ";top:" + Mm(it.y) + ";width:" + Mm(it.width) +
           ";height:" + Mm(it.height) + ";";
}

void Texto(std::ostream& o, const PreparedItem& it) {
    std::string estilo = Caixa(it) + "overflow:hidden;font-family:'" + Escapa(it.font.family) + "';font-size:" +
                         std::to_string(it.font.size) + "pt;color:" + Cor(it.font.color) + ";";
    if (it.font.bold) estilo += "font-weight:bold;";
    if (it.font.italic) estilo += "font-style:italic;";
    if (it.font.underline) estilo += "text-decoration:underline;";
    estilo += std::string("text-align:") + (it.hAlign == HAlign::Center ? "center" : it.hAlign == HAlign::Right ? "right" : "left") + ";";
    if (it.fill.visible()) estilo += "background:" + Cor(it.fill) + ";";
    const auto borda = [&](bool on, const char* lado) {
        if (on) estilo += std::string("border-") + lado + ":" + Mm(it.frame.width) + " solid " + Cor(it.frame.color) + ";";
    };
    borda(it.frame.left, "left");
    borda(it.frame.top, "top");
    borda(it.frame.right, "right");
    borda(it.frame.bottom, "bottom");
    // With border-box the padding stays inside the item's size; by the CSS default it would be
    // added, and a 40 mm box with 2 mm padding would take 44 mm.
    if (it.padding > 0) estilo += "box-sizing:border-box;padding:" + Mm(it.padding) + ";";
    if (it.lineHeight > 0) estilo += "line-height:" + Mm(it.lineHeight) + ";";
    o << "<div class=\"texto\"";
    if (!it.name.empty()) o << " data-nome=\"" << Escapa(it.name) << "\"";
    o << " style=\"" << Escapa(estilo) << "\">";
    // The lines were already broken when the report was prepared. Each gets its own span, and
    // white-space:pre keeps the browser from wrapping it again.
    for (std::size_t i = 0; i < it.lines.size(); ++i) {
        if (i) o << "<br/>";
        // Blanks kept as laid out: the receipt's columns are made of them.
        o << "<span style=\"white-space:pre\">" << Escapa(it.lines[i]) << "</span>";
    }
    o << "</div>\n";
}

}  // namespace

void exportHtml(const PreparedReport& report, std::ostream& o) {
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE html>\n"
         "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n<meta charset=\"UTF-8\"/>\n<title>"
      << Escapa(report.title) << "</title>\n</head>\n<body style=\"margin:0;background:#ffffff\">\n";
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        const PreparedPage& pg = report.pages[p];
        o << "<div class=\"pagina\" id=\"pagina" << p + 1 << "\" style=\"position:relative;width:" << Mm(pg.width)
          << ";height:" << Mm(pg.height) << ";margin-bottom:4mm;background:#ffffff\">\n";
        // The order of the items is also the painting order: a later item covers an earlier one
        // where they overlap.
        for (const PreparedItem& it : pg.items) {
            switch (it.kind) {
                case ObjectKind::Text:
                    Texto(o, it);
                    break;
                case ObjectKind::Line:
                case ObjectKind::Box: {
                    std::string estilo = Caixa(it);
                    const std::string traco = Mm(it.lineWidth) + " solid " + Cor(it.color);
                    // A line runs along the longer side of its box, and equal sides count as
                    // horizontal. The zero height or width follows the size set by Caixa(), and in
                    // CSS the later declaration wins.
                    if (it.kind == ObjectKind::Box)
                        estilo += "box-sizing:border-box;border:" + traco + ";";
                    else if (it.height <= it.width)
                        estilo += "height:0;border-top:" + traco + ";";
                    else
                        estilo += "width:0;border-left:" + traco + ";";
                    o << "<div class=\"linha\" style=\"" << Escapa(estilo) << "\"></div>\n";
                    break;
                }
                case ObjectKind::Picture:
                    // An item without a picture writes nothing. object-fit:contain shows the
                    // picture whole and in proportion within its box.
                    if (it.image && !it.image->isNull())
                        o << "<img class=\"imagem\" alt=\"" << Escapa(it.name) << "\" style=\"" << Escapa(Caixa(it))
                          << "object-fit:contain\" src=\"" << Png(*it.image) << "\"/>\n";
                    break;
                case ObjectKind::Barcode:
                    // Empty matrices are skipped, as they would give an image with no size. The
                    // pixelated style keeps the edges of the bars sharp when the small image is
                    // enlarged.
                    if (it.barcode && it.barcode->rows > 0 && it.barcode->columns > 0)
                        o << "<img class=\"codigo\" alt=\"" << Escapa(it.barcode->humanText) << "\" style=\""
                          << Escapa(Caixa(it)) << "image-rendering:pixelated\" src=\"" << Png(ImagemDoCodigo(*it.barcode))
                          << "\"/>\n";
                    break;
            }
        }
        o << "</div>\n";
    }
    o << "</body>\n</html>\n";
}

void exportHtml(const PreparedReport& report, const std::string& path) {
    const std::filesystem::path destino(path);
    // A bare file name has no parent folder, and there is nothing to create.
    if (destino.has_parent_path()) std::filesystem::create_directories(destino.parent_path());
    // Rendering completes in memory before the disk is touched, so an exception there leaves no
    // partial file.
    std::ostringstream s;
    exportHtml(report, s);
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system and replaces an older file in one step.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << s.str();
        // Flushed before the test, because a full disk may only show when the buffered data is
        // written. The block then closes the file before the rename.
        f.flush();
        if (!f) {
            std::filesystem::remove(tmp);
            throw std::runtime_error("Não foi possível gravar " + path);
        }
    }
    std::filesystem::rename(tmp, destino);
}

}  // namespace platform::report
