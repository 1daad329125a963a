// Fixed-column text for receipt and matrix printers, compared with golden files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <platform/db/memdataset.h>
#include <platform/report/textoutput.h>

#include "support.h"

using namespace platform::report;
using platform::db::DataType;

namespace {

std::string golden(const std::string& name) {
    const char* src = std::getenv("MV_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/platform/report/tests/golden/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A missing golden file fails and leaves the output beside the test binary
// (<name>.actual) to be checked by hand and copied into tests/golden/.
void expectSameText(const std::string& actual, const std::string& name) {
    const std::string expected = golden(name);
    if (expected.empty()) {
        std::ofstream(name + ".actual", std::ios::binary) << actual;
        FAIL() << "golden file " << name << " is missing; output written to " << name << ".actual";
    }
    std::istringstream a(actual), e(expected);
    std::string la, le;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(a, la)), moreE = static_cast<bool>(std::getline(e, le));
        if (!more && !moreE) return;
        ASSERT_EQ(la, le) << "first difference on line " << line;
    }
}

// A cash report on a 48-column roll: columns given as cells of 80/48 mm.
TEST(TextOutput, ReceiptOn48ColumnsMatchesGolden) {
    platform::db::MemDataSet ds;
    ds.AddFieldDef("FORMA", DataType::String, 30);
    ds.AddFieldDef("VALOR", DataType::Float);
    ds.CreateDataSet();
    for (const auto& [forma, valor] : {std::pair{"Dinheiro", 1520.5}, {"Cartão de Crédito", 880.0}, {"PIX", 43.21}}) {
        ds.Append();
        ds.FieldByName("FORMA").SetAsString(forma);
        ds.FieldByName("VALOR").SetAsFloat(valor);
        ds.Post();
    }
    Report r;
    r.page = PageSetup::roll(80, 0);
    r.bindDataSet("F", ds);
    r.setVariable("CAIXA", "001");
    const double cell = 80.0 / 48, line = 25.4 / 6;
    Band& head = r.addBand(BandKind::Title, 3 * line);
    head.addText(0, 0, 48 * cell, line, "FECHAMENTO DE CAIXA [CAIXA]").hAlign = HAlign::Center;
    head.addText(0, line, 48 * cell, line, "[NOW|dd/mm/yyyy hh:nn]").hAlign = HAlign::Center;
    head.add<LineObject>(0, 2 * line, 48 * cell, 0);
    Band& row = r.addBand(BandKind::MasterData, line);
    row.dataSet = "F";
    row.addText(0, 0, 30 * cell, line, "[F.FORMA]");
    TextObject& v = row.addText(30 * cell, 0, 18 * cell, line, "[F.VALOR|,0.00]");
    v.hAlign = HAlign::Right;
    Band& sum = r.addBand(BandKind::Summary, 2 * line);
    sum.add<LineObject>(0, 0, 48 * cell, 0);
    sum.addText(0, line, 30 * cell, line, "TOTAL");
    sum.addText(30 * cell, line, 18 * cell, line, "[SUM(F.VALOR)|,0.00]").hAlign = HAlign::Right;

    const std::string text = renderText(r, TextOutputOptions{}, {reporttest::kFixedNow});
    expectSameText(text, "fechamento48.txt");
}

// A cut-sheet matrix report of 80 columns breaks pages with form feeds.
TEST(TextOutput, MatrixPagesEndWithFormFeed) {
    platform::db::MemDataSet ds;
    ds.AddFieldDef("N", DataType::Integer);
    ds.CreateDataSet();
    for (int i = 1; i <= 10; ++i) {
        ds.Append();
        ds.FieldByName("N").SetAsInteger(i);
        ds.Post();
    }
    const double line = 25.4 / 6;
    Report r;
    r.page = {203.2, 12 * line, {0, 0, 0, 0}};  // 80 columns of 1/10", 12 lines a page
    r.bindDataSet("D", ds);
    r.addBand(BandKind::PageHeader, line).addText(0, 0, 203.2, line, "Página [PAGE]");
    r.addBand(BandKind::MasterData, line).addText(0, 0, 20 * 2.54, line, "Linha [D.N|00]");
    r.bands.back()->dataSet = "D";
    TextOutputOptions o;
    o.columns = 80;
    const std::string text = renderText(r, o, {reporttest::kFixedNow});
    EXPECT_EQ(reporttest::countOf(text, "\f"), 0u);  // 11 lines fit one page
    r.page.height = 6 * line;
    const std::string paged = renderText(r, o, {reporttest::kFixedNow});
    EXPECT_EQ(reporttest::countOf(paged, "\f"), 1u);
    EXPECT_EQ(paged.substr(0, paged.find('\f')),
              "Página 1\nLinha 01\nLinha 02\nLinha 03\nLinha 04\nLinha 05\n");
}

}  // namespace
