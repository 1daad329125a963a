// The list report of a register over a query on a real Firebird file,
// ordered by code and by name, rendered to PDF and read back with pdftotext.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>

#include <platform/report/engine.h>
#include <platform/report/render.h>
#include <platform/report/template.h>

#include "support.h"

using namespace platform::report;

namespace {

constexpr int kRows = 120;
// The template's rows are 5 mm under a 24 mm page header, over a 6 mm footer,
// with 10 mm margins: (297 - 10 - 6 - (10 + 24)) / 5 = 49 rows a page.
constexpr int kRowsPerPage = 49;
constexpr int kExpectedPages = (kRows + kRowsPerPage - 1) / kRowsPerPage;

std::string templatePath() {
    const char* src = std::getenv("MV_SOURCE_DIR");
    return std::string(src ? src : ".") + "/Report/ListaCadastro.rpt";
}

// A name whose order differs from the code's: letters chosen by a stride.
std::string nameFor(int code) {
    const int k = code * 37 % kRows;
    return std::string("Seção ") + static_cast<char>('A' + k % 26) + std::to_string(1000 + k);
}

class ListReport : public ::testing::Test {
protected:
    reporttest::FirebirdFile fb;

    void SetUp() override {
        if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
        fb.exec("CREATE TABLE SECAO (COD_SEC INTEGER NOT NULL PRIMARY KEY, NOME_SEC VARCHAR(60))");
        fb.commit();
        platform::db::Query ins(fb.db());
        ins.SetSQL("INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (:COD, :NOME)");
        for (int code = 1; code <= kRows; ++code) {
            ins.ParamByName("COD").SetAsInteger(code);
            ins.ParamByName("NOME").SetAsString(nameFor(code));
            ins.ExecSQL();
        }
        fb.commit();
    }

    // Runs the list flow: the listing ordered by code or by name, the report, the PDF.
    std::string render(const std::string& orderBy) {
        platform::db::Query q(fb.db());
        q.SetSQL("SELECT COD_SEC AS CODIGO, NOME_SEC AS NOME FROM SECAO ORDER BY " + orderBy);
        q.Open();
        Report report = loadTemplate(templatePath());
        report.bindDataSet("Q", q);
        report.setVariable("EMPRESA", "Loja Modelo Ltda");
        report.setVariable("TITULO", "Lista de Seções");
        const std::string pdf = fb.dir().file("secoes-" + orderBy + ".pdf");
        exportPdf(prepare(report, {reporttest::kFixedNow}), pdf);
        return pdf;
    }

    static std::vector<int> codesInText(const std::string& text) {
        std::vector<int> codes;
        static const std::regex row(R"(^\s*(\d+)\s+Seção [A-Z]\d+\s*$)");
        std::istringstream in(text);
        std::smatch m;
        for (std::string line; std::getline(in, line);)
            if (std::regex_match(line, m, row)) codes.push_back(std::stoi(m[1]));
        return codes;
    }
};

TEST_F(ListReport, OrderedByCodeListsEveryRowWithAHeaderOnEachPage) {
    const std::string pdf = render("COD_SEC");
    EXPECT_EQ(reporttest::pdfPages(pdf), kExpectedPages);
    const std::string text = reporttest::pdfText(pdf);
    std::vector<int> expected(kRows);
    for (int i = 0; i < kRows; ++i) expected[i] = i + 1;
    EXPECT_EQ(codesInText(text), expected);
    EXPECT_EQ(reporttest::countOf(text, "Lista de Seções"), static_cast<size_t>(kExpectedPages));
    for (int page = 1; page <= kExpectedPages; ++page)
        EXPECT_TRUE(std::regex_search(text, std::regex("Página:\\s+" + std::to_string(page) + " de " +
                                                       std::to_string(kExpectedPages))))
            << "page " << page;
    EXPECT_TRUE(std::regex_search(text, std::regex("Emissão:\\s+19/12/2026")));
    EXPECT_TRUE(std::regex_search(text, std::regex("Hora:\\s+12:00:00")));
    EXPECT_NE(text.find("Total de registros: 120"), std::string::npos);
}

TEST_F(ListReport, OrderedByNameListsRowsByName) {
    const std::string text = reporttest::pdfText(render("NOME_SEC"));
    std::vector<int> expected(kRows);
    for (int i = 0; i < kRows; ++i) expected[i] = i + 1;
    std::sort(expected.begin(), expected.end(), [](int a, int b) { return nameFor(a) < nameFor(b); });
    ASSERT_NE(expected[0], 1);  // the two orders really differ
    EXPECT_EQ(codesInText(text), expected);
}

TEST_F(ListReport, TemplateIsFoundByNameInTheProgramsReportFolder) {
    // The program folder (MV_HOME) keeps its templates under "Report",
    // found whatever the letter case of the folder and the file.
    reporttest::TempDir home;
    std::filesystem::create_directories(home.path() / "report");
    std::filesystem::copy_file(templatePath(), home.path() / "report" / "LISTACADASTRO.RPT");
    const char* old = std::getenv("MV_HOME");
    const std::string saved = old ? old : "";
    setenv("MV_HOME", home.path().c_str(), 1);
    Report report = loadTemplate("ListaCadastro.rpt");
    if (old) setenv("MV_HOME", saved.c_str(), 1);
    else unsetenv("MV_HOME");
    EXPECT_EQ(report.title, "Lista de Cadastro");
    EXPECT_NE(report.findObject("QRLTitulo"), nullptr);
}

}  // namespace
