/*
 * Encodes a text with the zint library and copies the result into a BarcodeMatrix, so the zint
 * symbol can be freed on return. Empty data and encoding errors raise ReportError.
 */
#include "barcode.h"

#include <zint.h>

namespace platform::report {

namespace {

int symbology(BarcodeType t) {
    switch (t) {
    case BarcodeType::Code128: return BARCODE_CODE128;
    case BarcodeType::Interleaved2of5: return BARCODE_C25INTER;
    case BarcodeType::Ean13: return BARCODE_EANX;
    case BarcodeType::QrCode: return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// zint packs eight modules to a byte, lowest bit first: column 10 is bit 2 of byte 1.
bool moduleSet(const zint_symbol& s, int row, int col) {
    return (s.encoded_data[row][col >> 3] >> (col & 7)) & 1;
}

}  // namespace

std::shared_ptr<const BarcodeMatrix> encodeBarcode(BarcodeType type, const std::string& data, int qrLevel) {
    if (data.empty()) throw ReportError("Código de barras sem conteúdo.");
    std::unique_ptr<zint_symbol, SymbolDeleter> sym(ZBarcode_Create());
    sym->symbology = symbology(type);
    sym->input_mode = DATA_MODE;
    // For QR codes option_1 is the error correction level, 1 to 4; anything outside becomes 2.
    if (type == BarcodeType::QrCode) sym->option_1 = qrLevel < 1 || qrLevel > 4 ? 2 : qrLevel;
    const int rc = ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                   static_cast<int>(data.size()));
    // Lower non-zero codes are warnings, and the symbol is still usable.
    if (rc >= ZINT_ERROR)
        throw ReportError("Não foi possível gerar o código de barras \"" + data + "\": " + sym->errtxt);
    auto m = std::make_shared<BarcodeMatrix>();
    m->isMatrix = type == BarcodeType::QrCode;
    m->columns = sym->width;
    // Linear codes come as one row (EAN as a few with the same pattern): keep one.
    m->rows = m->isMatrix ? sym->rows : 1;
    // Modules lie row after row, at r * columns + c.
    m->modules.resize(static_cast<size_t>(m->rows) * m->columns);
    for (int r = 0; r < m->rows; ++r)
        for (int c = 0; c < m->columns; ++c) m->modules[static_cast<size_t>(r) * m->columns + c] = moduleSet(*sym, r, c);
    if (!m->isMatrix) m->humanText = reinterpret_cast<const char*>(sym->text);
    return m;
}

}  // namespace platform::report
