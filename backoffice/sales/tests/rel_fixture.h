#pragma once
// What the sales-report tests share: a database made from db/ without the
// demo, rights answered by `permite`, a home folder with the program's
// Report templates copied in, the rendered report sent to rel.pdf and read
// back with pdftotext, and statements read as lines of display texts.
#include <backoffice/reports/relatorio.h>
#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/report/render.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::sales::testing {

inline std::string Comando(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

class RelatorioBanco : public platform::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        common::DefineVerificaAcesso([this](std::string_view, std::string_view) { return permite; });
    }
    void TearDown() override {
        reports::DefineApresentacao({});
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    void Sql(std::initializer_list<const char*> comandos) {
        platform::db::Transaction t(tdb.Db());
        t.StartTransaction();
        platform::db::Query q(tdb.Db(), t);
        for (const char* s : comandos) {
            q.SetSQL(s);
            q.ExecSQL();
        }
        t.Commit();
    }
    std::vector<std::string> Linhas(const reports::ConsultaRelatorio& c, std::vector<const char*> colunas) {
        platform::db::Transaction t(tdb.Db());
        t.StartTransaction();
        platform::db::Query q(tdb.Db(), t);
        c.Aplica(q);
        q.Open();
        std::vector<std::string> out;
        for (; !q.Eof(); q.Next()) {
            std::string l;
            for (const char* col : colunas) l += (l.empty() ? "" : " ") + q.FieldByName(col).DisplayText();
            out.push_back(l);
        }
        t.Commit();
        return out;
    }
    // False when pdftotext is missing; else the templates copied and the
    // report's pages sent to rel.pdf.
    bool ModelosEmPdf(std::initializer_list<const char*> modelos, const std::string& pasta = "Report") {
        if (Comando("command -v pdftotext").empty()) return false;
        const std::filesystem::path src = std::string(std::getenv("MV_SOURCE_DIR")) + "/" + pasta;
        std::filesystem::create_directories(home.File(pasta));
        for (const char* m : modelos) std::filesystem::copy_file(src / m, home.File(pasta + "/") + m);
        reports::DefineApresentacao([this](const platform::report::PreparedReport& p, reports::SaidaRelatorio,
                                           const std::string&) {
            platform::report::exportPdf(p, home.File("rel.pdf"));
            ++mostrados;
        });
        return true;
    }
    std::string Pdf() { return Comando("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null"); }
    reports::ContextoRelatorio Ctx(const std::string& empresa) { return {tdb.Db().DefaultTransaction(), empresa}; }

    bool permite = true;
    int mostrados = 0;
    platform::sys::TempFolder home{"mvrelvendas"};
    db::testing::TempDatabase tdb{false};
};

}  // namespace backoffice::sales::testing
