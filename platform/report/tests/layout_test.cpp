// Page flow of the band engine, checked on the prepared pages.
#include <gtest/gtest.h>

#include <platform/db/memdataset.h>
#include <platform/report/engine.h>

#include "support.h"

using namespace platform::report;
using platform::db::DataType;
using platform::db::MemDataSet;

namespace {

void fillNumbers(MemDataSet& ds, int rows, int groupSize = 1000) {
    ds.AddFieldDef("N", DataType::Integer);
    ds.AddFieldDef("G", DataType::Integer);
    ds.AddFieldDef("TXT", DataType::String, 400);
    ds.CreateDataSet();
    for (int i = 1; i <= rows; ++i) {
        ds.Append();
        ds.FieldByName("N").SetAsInteger(i);
        ds.FieldByName("G").SetAsInteger((i - 1) / groupSize + 1);
        ds.FieldByName("TXT").SetAsString("linha " + std::to_string(i));
        ds.Post();
    }
}

const PreparedItem* findText(const PreparedPage& page, const std::string& text) {
    for (const PreparedItem& it : page.items)
        if (it.kind == ObjectKind::Text && !it.lines.empty() && it.lines[0] == text) return &it;
    return nullptr;
}

// Page header 20, rows 10, footer 10 on A4 with 10 mm margins: rows fit
// between 30 and 277, so 24 rows per page.
Report numberedReport(MemDataSet& ds) {
    Report r;
    r.title = "Números";
    r.bindDataSet("D", ds);
    r.addBand(BandKind::PageHeader, 20).addText(0, 0, 100, 6, "Cabeçalho [PAGE]/[TOTALPAGES]");
    r.addBand(BandKind::MasterData, 10).addText(0, 0, 100, 6, "[D.TXT]");
    r.bands.back()->dataSet = "D";
    r.addBand(BandKind::PageFooter, 10).addText(0, 0, 100, 6, "Rodapé [PAGE]");
    return r;
}

TEST(Layout, RowsFlowOverPagesWithHeaderAndFooterOnEach) {
    MemDataSet ds;
    fillNumbers(ds, 50);
    Report r = numberedReport(ds);
    const PreparedReport p = prepare(r, {reporttest::kFixedNow});
    ASSERT_EQ(p.pages.size(), 3u);  // 24 + 24 + 2
    for (size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const PreparedItem* header = findText(p.pages[i], "Cabeçalho " + n + "/3");
        const PreparedItem* footer = findText(p.pages[i], "Rodapé " + n);
        ASSERT_TRUE(header && footer) << "page " << n;
        EXPECT_DOUBLE_EQ(header->y, 10);
        EXPECT_DOUBLE_EQ(footer->y, 297 - 10 - 10);
    }
    EXPECT_DOUBLE_EQ(findText(p.pages[1], "linha 25")->y, 30);
    EXPECT_DOUBLE_EQ(findText(p.pages[0], "linha 24")->y, 30 + 23 * 10);
    EXPECT_TRUE(findText(p.pages[2], "linha 50"));
}

TEST(Layout, ARollNeverBreaksAndEndsWithItsContent) {
    MemDataSet ds;
    fillNumbers(ds, 200);
    Report r = numberedReport(ds);
    r.page = PageSetup::roll(80, 3);
    r.bands[1]->startNewPage = true;  // not even a band that asks for a new page breaks it
    const PreparedReport p = prepare(r, {reporttest::kFixedNow});
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_DOUBLE_EQ(p.pages[0].height, 3 + 20 + 200 * 10 + 10 + 3);
    EXPECT_DOUBLE_EQ(findText(p.pages[0], "Rodapé 1")->y, 3 + 20 + 2000);
}

TEST(Layout, GrowingTextGrowsItsBandAndPushesTheNext) {
    Report r;
    Band& b = r.addBand(BandKind::Title, 8);
    b.canGrow = true;
    TextObject& t = b.addText(0, 2, 30, 6, std::string(40, 'x') + " " + std::string(200, 'y'));
    t.canGrow = true;
    TextObject& frame = b.addText(40, 0, 20, 8, "");
    frame.stretchToBand = true;
    r.addBand(BandKind::Summary, 5).addText(0, 0, 50, 5, "depois");
    const PreparedReport p = prepare(r, {reporttest::kFixedNow});
    const PreparedItem* grown = nullptr;
    for (const PreparedItem& it : p.pages[0].items)
        if (it.lines.size() > 2) grown = &it;
    ASSERT_TRUE(grown);
    const double bandBottom = 10 + 2 + grown->height;
    EXPECT_GT(grown->height, 6);
    EXPECT_NEAR(findText(p.pages[0], "depois")->y, bandBottom, 1e-9);
    // The stretched object ends with the band.
    const auto& items = p.pages[0].items;
    const auto framed = std::find_if(items.begin(), items.end(), [](const PreparedItem& it) { return it.x == 50; });
    ASSERT_NE(framed, items.end());
    EXPECT_NEAR(framed->y + framed->height, bandBottom, 1e-9);
}

// Lines and rules under a memo that grew move down with it (a receipt's
// observations over its tax and system lines); an object beside it stays.
TEST(Layout, ObjectsBelowAGrownTextMoveDown) {
    Report r;
    Band& b = r.addBand(BandKind::Summary, 20);
    b.canGrow = true;
    TextObject& memo = b.addText(0, 0, 30, 6, std::string(30, 'x') + " " + std::string(30, 'y') + " fim");
    memo.canGrow = true;
    b.addText(0, 8, 60, 5, "abaixo");
    b.add<LineObject>(0, 14, 60, 0);
    b.addText(40, 8, 20, 5, "ao lado");  // below the memo's bottom but not under it
    const PreparedReport p = prepare(r, {reporttest::kFixedNow});
    const auto& items = p.pages[0].items;
    const PreparedItem& grown = items[0];
    const double growth = grown.height - 6;
    ASSERT_GT(growth, 0);
    EXPECT_NEAR(findText(p.pages[0], "abaixo")->y, 10 + 8 + growth, 1e-9);
    EXPECT_NEAR(items[2].y, 10 + 14 + growth, 1e-9);
    EXPECT_NEAR(findText(p.pages[0], "ao lado")->y, 10 + 8, 1e-9);
    EXPECT_NEAR(p.pages[0].height, 297, 1e-9);
}

// A report of D's rows grouped by D.G: "Grupo n" over each group, a row "[D.N]"
// of 6 mm, a footer "Fim n: k linhas, soma s"; its group header returned.
Band& Agrupado(Report& r, MemDataSet& ds) {
    r.bindDataSet("D", ds);
    Band& gh = r.addBand(BandKind::GroupHeader, 8);
    gh.condition = "D.G";
    gh.addText(0, 0, 50, 6, "Grupo [D.G]");
    r.addBand(BandKind::MasterData, 6).addText(0, 0, 50, 6, "[D.N]");
    r.bands.back()->dataSet = "D";
    r.addBand(BandKind::GroupFooter, 6).addText(0, 0, 80, 6, "Fim [D.G]: [COUNT(D)] linhas, soma [SUM(D.N)]");
    return gh;
}

TEST(Layout, GroupsStartANewPageAndFootersCloseEachGroup) {
    MemDataSet ds;
    fillNumbers(ds, 9, 3);
    Report r;
    Agrupado(r, ds).startNewPage = true;
    r.addBand(BandKind::Summary, 6).addText(0, 0, 80, 6, "Geral [SUM(D.N)] até [D.N]");
    const PreparedReport p = prepare(r, {reporttest::kFixedNow});
    ASSERT_EQ(p.pages.size(), 3u);
    EXPECT_TRUE(findText(p.pages[0], "Fim 1: 3 linhas, soma 6"));
    EXPECT_TRUE(findText(p.pages[1], "Grupo 2"));
    EXPECT_TRUE(findText(p.pages[1], "Fim 2: 3 linhas, soma 15"));
    EXPECT_TRUE(findText(p.pages[2], "Fim 3: 3 linhas, soma 24"));
    EXPECT_TRUE(findText(p.pages[2], "Geral 45 até 9"));  // the summary sees the last row
}

// A group header marked to reprint heads each page its group continues on,
// outer groups first; unmarked it prints once. Rows of 6 on an A4 page make
// two groups of 60 rows span three pages.
TEST(Layout, MarkedGroupHeadersRepeatOnEachPageTheirGroupContinues) {
    for (bool reprint : {false, true}) {
        SCOPED_TRACE(reprint);
        MemDataSet ds;
        fillNumbers(ds, 120, 60);
        Report r;
        Agrupado(r, ds).reprint = reprint;
        const PreparedReport p = prepare(r, {reporttest::kFixedNow});
        ASSERT_EQ(p.pages.size(), 3u);
        // What heads each page, and how many group headers were printed in all.
        std::vector<std::string> topo;
        int cabecalhos = 0;
        for (const auto& pagina : p.pages) {
            topo.push_back(pagina.items.front().lines.front());
            for (const auto& i : pagina.items)
                if (!i.lines.empty() && i.lines.front().rfind("Grupo ", 0) == 0) ++cabecalhos;
        }
        const std::vector<std::string> esperado =
            reprint ? std::vector<std::string>{"Grupo 1", "Grupo 1", "Grupo 2"} : std::vector<std::string>{"Grupo 1", "45", "88"};
        EXPECT_EQ(topo, esperado);
        EXPECT_EQ(cabecalhos, reprint ? 4 : 2);
        EXPECT_TRUE(findText(p.pages[2], "Fim 2: 60 linhas, soma 5430"));
    }
}

TEST(Layout, HooksHideBandsAndObjects) {
    MemDataSet ds;
    fillNumbers(ds, 4);
    Report r;
    r.bindDataSet("D", ds);
    Band& m = r.addBand(BandKind::MasterData, 6);
    m.dataSet = "D";
    m.addText(0, 0, 50, 6, "[D.N]");
    m.addText(60, 0, 50, 6, "marca").name = "Marca";
    m.beforePrint = [&](Band& band) { band.visible = ds.FieldByName("N").AsInteger() % 2 == 0; };
    r.beforeObjectPrint = [](ReportObject& o) {
        if (o.name == "Marca") o.visible = false;
    };
    const PreparedReport p = prepare(r, {reporttest::kFixedNow});
    EXPECT_FALSE(findText(p.pages[0], "1"));
    EXPECT_TRUE(findText(p.pages[0], "2"));
    EXPECT_FALSE(findText(p.pages[0], "3"));
    EXPECT_TRUE(findText(p.pages[0], "4"));
    EXPECT_FALSE(findText(p.pages[0], "marca"));
    EXPECT_NE(r.findObject("marca"), nullptr);
}

// Hooks fill texts while the report prints (a receipt's emitter lines, a
// company name): what they set is what prints, expressions included.
TEST(Layout, HooksChangeTexts) {
    MemDataSet ds;
    fillNumbers(ds, 3);
    Report r;
    r.bindDataSet("D", ds);
    Band& m = r.addBand(BandKind::MasterData, 6);
    m.dataSet = "D";
    m.addText(0, 0, 50, 6, "[D.N]").name = "Numero";
    m.addText(60, 0, 50, 6, "").name = "Livre";
    r.beforeObjectPrint = [&](ReportObject& o) {
        if (o.name == "Numero" && ds.FieldByName("N").AsInteger() == 3) static_cast<TextObject&>(o).text = "[NADA]";
    };
    try {
        prepare(r, {reporttest::kFixedNow});
        FAIL() << "a hook's text naming an unknown variable must fail";
    } catch (const ReportError& e) {
        EXPECT_NE(std::string(e.what()).find("NADA"), std::string::npos) << e.what();
    }
    static_cast<TextObject*>(r.findObject("Numero"))->text = "[D.N]";
    r.beforeObjectPrint = [&](ReportObject& o) {
        const int n = ds.FieldByName("N").AsInteger();
        if (o.name == "Livre") static_cast<TextObject&>(o).text = n == 2 ? "[D.TXT] de [TOTALPAGES]" : "fixo";
    };
    const PreparedReport p = prepare(r, {reporttest::kFixedNow});
    EXPECT_TRUE(findText(p.pages[0], "fixo"));
    EXPECT_TRUE(findText(p.pages[0], "linha 2 de 1"));
}

TEST(Layout, EmptyDataStillPrintsTitleAndSummary) {
    MemDataSet ds;
    fillNumbers(ds, 0);
    Report r = numberedReport(ds);
    r.addBand(BandKind::Summary, 6).addText(0, 0, 80, 6, "Total: [COUNT(D)]");
    const PreparedReport p = prepare(r, {reporttest::kFixedNow});
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_TRUE(findText(p.pages[0], "Total: 0"));
}

}  // namespace

namespace {

TEST(Layout, PageFooterTotalsCountTheRowsOfTheirPage) {
    MemDataSet ds;
    fillNumbers(ds, 30);
    Report r = numberedReport(ds);
    for (auto& b : r.bands)
        if (b->kind == BandKind::PageFooter) b->objects[0]->name = "Rodape";
    static_cast<TextObject*>(r.findObject("Rodape"))->text = "Página: [SUM(D.N)] em [COUNT(D)]";
    r.addBand(BandKind::Summary, 10).addText(0, 0, 100, 6, "Geral: [SUM(D.N)]");
    const PreparedReport p = prepare(r, {reporttest::kFixedNow});
    ASSERT_EQ(p.pages.size(), 2u);
    EXPECT_TRUE(findText(p.pages[0], "Página: 300 em 24"));  // 1..24
    EXPECT_TRUE(findText(p.pages[1], "Página: 165 em 6"));   // 25..30
    EXPECT_TRUE(findText(p.pages[1], "Geral: 465"));
}

// A detail band without key fields prints all its rows under the master: a
// sub-report per collection, as a receipt's payments under its one sale.
TEST(Layout, ADetailWithoutKeysListsItsWholeDataSet) {
    MemDataSet pay;
    fillNumbers(pay, 3);
    Report r;
    r.bindDataSet("P", pay);
    r.addBand(BandKind::MasterData, 6).addText(0, 0, 50, 6, "Venda");
    Band& d = r.addBand(BandKind::DetailData, 6);
    d.dataSet = "P";
    d.addText(0, 0, 50, 6, "Pagamento [LINE]: [P.TXT]");
    const PreparedReport p = prepare(r, {reporttest::kFixedNow});
    EXPECT_TRUE(findText(p.pages[0], "Venda"));
    EXPECT_TRUE(findText(p.pages[0], "Pagamento 1: linha 1"));
    EXPECT_TRUE(findText(p.pages[0], "Pagamento 3: linha 3"));
}

}  // namespace
