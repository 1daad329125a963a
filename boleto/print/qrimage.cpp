/*
 * Encodes a text as a QR matrix, paints each dark module as a square block of pixels and returns
 * the picture as PNG bytes.
 */
#include "boleto/print/qrimage.h"

#include <QBuffer>
#include <QImage>

#include <platform/report/barcode.h>

namespace boleto::detail {

std::vector<std::uint8_t> QrCodePng(const std::string& text, int pixelsPerModule) {
    namespace report = platform::report;
    const auto matrix = report::encodeBarcode(report::BarcodeType::QrCode, text);
    const int quiet = 1;
    // A 21-module code at 8 pixels per module gives (21 + 2) * 8 = 184 pixels a side.
    const int side = (matrix->columns + 2 * quiet) * pixelsPerModule;
    QImage image(side, (matrix->rows + 2 * quiet) * pixelsPerModule, QImage::Format_Mono);
    image.fill(1);  // white (index 1 of the mono table set below)
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    for (int r = 0; r < matrix->rows; ++r)
        for (int c = 0; c < matrix->columns; ++c) {
            // Light modules and the quiet zone keep the white of the fill.
            if (!matrix->at(r, c)) continue;
            // With 8 pixels per module, module (0, 0) covers pixels 8 to 15 both ways.
            for (int dy = 0; dy < pixelsPerModule; ++dy)
                for (int dx = 0; dx < pixelsPerModule; ++dx)
                    image.setPixel((c + quiet) * pixelsPerModule + dx, (r + quiet) * pixelsPerModule + dy, 0);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

}  // namespace boleto::detail
