// An 80 mm receipt drawn in code on the band model, with a QR code and a
// Code 128 bar code, rendered to PNG and read back with zbarimg.
#include <gtest/gtest.h>

#include <platform/db/memdataset.h>
#include <platform/report/barcode.h>
#include <platform/report/engine.h>
#include <platform/report/render.h>

#include "support.h"

using namespace platform::report;
using platform::db::DataType;
using platform::db::MemDataSet;

namespace {

constexpr const char* kAccessKey = "43261211222333000181650010000000011000000018";
constexpr const char* kQrText =
    "https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx?p=43261211222333000181650010000000011000000018|2|1|1|"
    "A1B2C3D4E5F60718293A4B5C6D7E8F9012345678";

// The fields have to be defined before CreateDataSet, and each row is stored by Post. The second
// and third names carry accents, and the third is long enough to wrap on a 58 mm roll.
void fillItems(MemDataSet& items) {
    items.AddFieldDef("NITEM", DataType::Integer);
    items.AddFieldDef("XPROD", DataType::String, 120);
    items.AddFieldDef("VPROD", DataType::Float);
    items.CreateDataSet();
    const std::pair<const char*, double> rows[] = {{"ARROZ TIPO 1 5KG", 24.9}, {"FEIJÃO PRETO 1KG", 8.49},
                                                   {"CAFÉ TORRADO E MOÍDO 500G", 17.35}};
    int n = 0;
    for (const auto& [name, value] : rows) {
        items.Append();
        items.FieldByName("NITEM").SetAsInteger(++n);
        items.FieldByName("XPROD").SetAsString(name);
        items.FieldByName("VPROD").SetAsFloat(value);
        items.Post();
    }
}

// Lays the receipt out for any roll width, in millimetres. Items must already be filled when the
// report is prepared, because the MasterData band prints one line per row.
Report receipt(MemDataSet& items, double rollWidth) {
    Report r;
    r.title = "DANFCe";
    r.page = PageSetup::roll(rollWidth, 2);
    // The printable width left by the 2 mm margins: 76 on an 80 mm roll, 54 on a 58 mm one.
    const double w = rollWidth - 4;
    r.bindDataSet("ITENS", items);
    r.setVariable("CHAVE", kAccessKey);
    r.setVariable("QRCODE", kQrText);

    Band& head = r.addBand(BandKind::Title, 12);
    TextObject& name = head.addText(0, 0, w, 5, "LOJA MODELO LTDA");
    name.font.bold = true;
    name.hAlign = HAlign::Center;
    head.addText(0, 5, w, 5, "DANFE NFC-e - Documento Auxiliar").hAlign = HAlign::Center;

    Band& item = r.addBand(BandKind::MasterData, 4);
    item.dataSet = "ITENS";
    item.canGrow = true;
    // The last 20 mm are kept for the value, leaving the description 56 mm on the wide roll and 34
    // on the narrow one. The 000 mask prints item 1 as "001".
    TextObject& desc = item.addText(0, 0, w - 20, 4, "[ITENS.NITEM|000] [ITENS.XPROD]");
    // Both the text and its band may grow: the text to take a second line, the band to make room
    // for it.
    desc.canGrow = true;
    desc.font.family = "DejaVu Sans Mono";
    desc.font.size = 7;
    TextObject& total = item.addText(w - 20, 0, 20, 4, "[ITENS.VPROD|,0.00]");
    total.hAlign = HAlign::Right;
    total.font.size = 7;

    // The fixed 80 mm hold everything below the items: the QR code from 8 to 48, the bar code from
    // 52 to 66 and the key's digits from 68 to 76.
    Band& sum = r.addBand(BandKind::Summary, 80);
    sum.add<LineObject>(0, 1, w, 0);
    sum.addText(0, 2, w, 5, "VALOR TOTAL R$ [SUM(ITENS.VPROD)|,0.00]").font.bold = true;
    // Centred in the printable width: x is 18 on the 80 mm roll and 7 on the 58 mm one.
    auto& qr = sum.add<BarcodeObject>((w - 40) / 2, 8, 40, 40);
    qr.type = BarcodeType::QrCode;
    qr.data = "[QRCODE]";
    qr.name = "ImgQrCode";
    auto& bar = sum.add<BarcodeObject>(2, 52, w - 4, 14);
    bar.type = BarcodeType::Code128;
    bar.data = "[CHAVE]";
    sum.addText(0, 68, w, 8, "[CHAVE]").font.size = 6;
    return r;
}

TEST(Receipt, QrAndCode128ReadBackFromThePng) {
    if (!reporttest::haveTool("zbarimg")) GTEST_SKIP() << "zbarimg is not installed";
    MemDataSet items;
    fillItems(items);
    Report r = receipt(items, 80);
    const PreparedReport p = prepare(r, {reporttest::kFixedNow});
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_DOUBLE_EQ(p.pages[0].width, 80);
    reporttest::TempDir dir;
    const auto files = exportPng(p, dir.file("cupom.png"), 300);
    ASSERT_EQ(files.size(), 1u);
    const auto codes = reporttest::zbar(files[0]);
    // zbarimg puts the symbol's kind before its data. The key's digits also occur inside the QR
    // text, so the whole line is compared to tell the two symbols apart.
    EXPECT_NE(std::find(codes.begin(), codes.end(), std::string("QR-Code:") + kQrText), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), std::string("CODE-128:") + kAccessKey), codes.end());
}

TEST(Receipt, A58mmRollGrowsWithItsItems) {
    MemDataSet items;
    fillItems(items);
    Report r = receipt(items, 58);
    const PreparedReport p = prepare(r, {reporttest::kFixedNow});
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_DOUBLE_EQ(p.pages[0].width, 58);
    // 2 + title 12 + three items (one wraps on the narrow roll) + summary 80 + 2
    EXPECT_GT(p.pages[0].height, 2 + 12 + 3 * 4 + 80 + 2 - 1e-9);
    // The bounds come to 108 mm with every item on one line, which the tiny tolerance still
    // accepts, and 120 with every item on two, which is excluded.
    EXPECT_LT(p.pages[0].height, 2 + 12 + 6 * 4 + 80 + 2);
}

// One symbol to draw and the exact line zbarimg must print for it, kind first.
struct SymbolCase {
    BarcodeType type;
    const char* data;
    const char* zbarLine;
};

class Symbols : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(Symbols, EachKindReadsBack) {
    if (!reporttest::haveTool("zbarimg")) GTEST_SKIP() << "zbarimg is not installed";
    Report r;
    r.page = {100, 60, {5, 5, 5, 5}};
    // With the 5 mm margin and the 5 mm offset, the symbol starts 10 mm from the page's edge,
    // which leaves the blank border that scanners need.
    auto& b = r.addBand(BandKind::Title, 40).add<BarcodeObject>(5, 5, 80, 30);
    b.type = GetParam().type;
    b.data = GetParam().data;
    b.showText = true;
    reporttest::TempDir dir;
    const auto files = exportPng(prepare(r, {reporttest::kFixedNow}), dir.file("code.png"), 300);
    // at() throws if no page was written, so the test fails instead of reading past the end.
    const auto codes = reporttest::zbar(files.at(0));
    ASSERT_EQ(codes.size(), 1u) << GetParam().data;
    EXPECT_EQ(codes[0], GetParam().zbarLine);
}

// The data must be valid for its kind. Interleaved 2 of 5 encodes digits in pairs, so its 32
// digits are an even count. The EAN-13 ends in its check digit: 22 + 3 * 17 = 73, and 7 more
// reaches 80.
INSTANTIATE_TEST_SUITE_P(Kinds, Symbols, ::testing::Values(
    SymbolCase{BarcodeType::Code128, "PEDIDO-123/ab", "CODE-128:PEDIDO-123/ab"},
    SymbolCase{BarcodeType::Interleaved2of5, "23790001191000000001234567890123", "I2/5:23790001191000000001234567890123"},
    SymbolCase{BarcodeType::Ean13, "7891000315507", "EAN-13:7891000315507"},
    SymbolCase{BarcodeType::QrCode, "00020126580014BR.GOV.BCB.PIX", "QR-Code:00020126580014BR.GOV.BCB.PIX"}));

TEST(Barcodes, QrCodesCarryTheTextsUtf8Bytes) {
    if (!reporttest::haveTool("zbarimg")) GTEST_SKIP() << "zbarimg is not installed";
    Report r;
    r.page = {60, 60, {5, 5, 5, 5}};
    auto& b = r.addBand(BandKind::Title, 40).add<BarcodeObject>(5, 5, 40, 40);
    b.type = BarcodeType::QrCode;
    b.data = "Razão: Café & Pão Ltda";
    reporttest::TempDir dir;
    const auto files = exportPng(prepare(r, {reporttest::kFixedNow}), dir.file("qr.png"), 300);
    // Byte mode without an ECI: zbar must not reinterpret the bytes.
    const std::string raw = reporttest::run("zbarimg --quiet --raw -Sbinary '" + files.at(0) + "' 2>/dev/null");
    // Drops the newline zbarimg adds. With no output at all, npos + 1 wraps to 0 and the
    // comparison fails on an empty string.
    EXPECT_EQ(raw.substr(0, raw.find_last_not_of('\n') + 1), "Razão: Café & Pão Ltda");
}

// The first two have an acceptable length, 13 characters and an even 4, so it is the letters that
// must be refused; the last has nothing to encode.
TEST(Barcodes, DataThatCannotBeEncodedFailsClearly) {
    EXPECT_THROW(encodeBarcode(BarcodeType::Ean13, "78910003155AB"), ReportError);
    EXPECT_THROW(encodeBarcode(BarcodeType::Interleaved2of5, "12A4"), ReportError);
    EXPECT_THROW(encodeBarcode(BarcodeType::Code128, ""), ReportError);
}

}  // namespace
