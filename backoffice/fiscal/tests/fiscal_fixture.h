/*
 * Lets a report test run from SQL rows to readable text. SetUp gives the program a home and a data
 * folder of its own and installs a presentation callback; the test then adds rows with Sql and
 * builds its report from Ctx. When the report is presented, the callback notes the requested
 * destination in saida and writes rel.pdf, which Pdf reads back. That one file is the link between
 * the two halves, so a second report replaces the first and Pdf must come after the presentation.
 */
#pragma once
// A database made from db/ without the demo rows, the Report folder of the
// program with the templates a test names, and the prepared report written
// to a PDF read back with pdftotext.
#include <backoffice/reports/relatorio.h>

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/report/render.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::fiscal::testing {

// Collects what the command prints on stdout. A popen failure and a command that prints nothing
// both give an empty string, and the exit status is dropped.
inline std::string Comando(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

class RelatorioFiscal : public platform::ui::testing::UiTest {
protected:
    // Template file names are relative to the Report folder; a name with no file there makes
    // copy_file throw in SetUp.
    explicit RelatorioFiscal(std::vector<std::string> modelos) : modelos_(std::move(modelos)) {}
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        ::setenv("MV_DATA", dados.Path().c_str(), 1);
        // MV_SOURCE_DIR must be set in the environment before the test starts.
        const std::filesystem::path src = std::string(std::getenv("MV_SOURCE_DIR")) + "/Report";
        std::filesystem::create_directories(home.File("Report"));
        for (const auto& t : modelos_) std::filesystem::copy_file(src / t, home.File("Report/") + t);
        // The callback holds this, so TearDown has to replace it before the fixture is destroyed.
        reports::DefineApresentacao([this](const platform::report::PreparedReport& p, reports::SaidaRelatorio s,
                                           const std::string&) {
            saida = s;
            platform::report::exportPdf(p, home.File("rel.pdf"));
        });
    }
    void TearDown() override {
        reports::DefineApresentacao({});
        ::unsetenv("MV_HOME");
        ::unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    // The shell prints the tool's path when it finds it and nothing otherwise, so empty output
    // means absent.
    bool SemPdfToText() const { return Comando("command -v pdftotext").empty(); }
    // The text of the last report, the fonts' ligatures spelt out.
    std::string Pdf() {
        std::string t = Comando("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null");
        // The inner loop ends because neither replacement contains a ligature. Without this step a
        // search for a word with "fi" or "fl" could miss it in the PDF text.
        for (const auto& [lig, letras] : {std::pair<std::string, std::string>{"\xEF\xAC\x81", "fi"}, {"\xEF\xAC\x82", "fl"}})
            for (std::size_t p; (p = t.find(lig)) != std::string::npos;) t.replace(p, lig.size(), letras);
        return t;
    }
    void Sql(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    reports::ContextoRelatorio Ctx() { return {tdb.Db().DefaultTransaction(), "MERCADO DEMONSTRAÇÃO LTDA", 1}; }

    std::vector<std::string> modelos_;
    platform::sys::TempFolder home{"mvfischome"}, dados{"mvfiscdados"};
    db::testing::TempDatabase tdb{false};
    reports::SaidaRelatorio saida = reports::SaidaRelatorio::Visualizar;
};

}  // namespace backoffice::fiscal::testing
