// The entries report: the clauses each option adds (values as parameters),
// the group shares, and runs of the selection form on a database made from
// db/ read back from the PDF with pdftotext (title with the period, shares
// adding to 100 %, an invoice with three payables counted once).
#include <backoffice/purchases/rel_entradas.h>

#include <platform/report/render.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include "compras_fixture.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

namespace ui = platform::ui;
namespace r = backoffice::reports;
using namespace backoffice::purchases;
using platform::sys::Currency;
using platform::sys::EncodeDate;

// Runs a shell command and returns what it printed on standard output. The unique_ptr calls pclose
// on the way out. A command that prints nothing and a pipe that failed to open both give an empty
// string, so callers cannot tell them apart.
std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    // p is tested before fread, so a pipe that did not open never reaches it. The loop ends at the
    // first read of zero bytes.
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

// One options object is changed step by step, so each query carries over whatever the earlier
// steps set.
TEST(RelEntradasConsulta, ClausulasPorOpcao) {
    OpcoesRelEntradas o;
    o.inicio = EncodeDate(2026, 12, 1);
    o.fim = EncodeDate(2026, 12, 31);
    o.codEmp = 1;
    auto r = MontaRelEntradas(o);
    // The text is matched from WHERE to ORDER BY in one piece, so the order of the clauses and
    // their spacing count. No payment clause appears until pagamento is set.
    EXPECT_NE(r.consulta.Sql().find(" WHERE E.DATAEMI_ENT BETWEEN :DATAINI AND :DATAFIN AND E.COD_EMP = :CODEMP"
                                    " ORDER BY E.DATAEMI_ENT, E.COD_ENT"),
              std::string::npos)
        << r.consulta.Sql();
    EXPECT_EQ(r.titulo, "Relatório de Entradas por Data de Emissão no período: 01/12/2026 a 31/12/2026");
    o.porEntrada = true;
    // Payment 0 turns into TIPO_ENT = 'V' in the clause below.
    o.pagamento = 0;
    o.fornecedor = "901";
    o.todasEmpresas = true;
    r = MontaRelEntradas(o);
    // The supplier shows as :CODFOR and not as 901, since values travel as parameters. The double
    // space after it is part of the text compared.
    EXPECT_NE(r.consulta.Sql().find(" WHERE E.DATAENT_ENT BETWEEN :DATAINI AND :DATAFIN AND E.COD_FOR = :CODFOR "
                                    " AND E.TIPO_ENT = 'V' AND E.COD_EMP IN (SELECT EU.COD_EMP FROM EMPRESA_USUARIO EU"
                                    " WHERE EU.COD_USU = :USU_EMPRESAS) ORDER BY E.DATAENT_ENT, E.COD_ENT"),
              std::string::npos)
        << r.consulta.Sql();
    o.forma = 2;  // by entry date always, no payment kind
    o.porEntrada = false;
    r = MontaRelEntradas(o);
    EXPECT_NE(r.consulta.Sql().find("WHERE E.DATAENT_ENT BETWEEN"), std::string::npos);
    // pagamento is still 0 from the step above, so the missing clause comes from form 2 and not
    // from an unset option.
    EXPECT_EQ(r.consulta.Sql().find("TIPO_ENT"), std::string::npos);
    EXPECT_EQ(r.modelo, "RelEntradasGrupoICMS.rpt");
    // Back on form 1 the payment clause returns, with pagamento unchanged since it was set.
    o.forma = 1;
    o.todasEmpresas = false;
    EXPECT_NE(MontaRelEntradas(o).consulta.Sql().find("AND E.COD_EMP = :CODEMP AND E.TIPO_ENT = 'V' ORDER BY"),
              std::string::npos);
}

TEST(RelEntradasConsulta, PercentualDoGrupo) {
    // 333,33 of 1000 is 33,333 % and prints as 33,33%. A negative share and a zero grand total
    // both print 0,00%.
    struct { const char *total, *geral, *texto; } casos[] = {
        {"200", "1000", "20,00%"}, {"333,33", "1000", "33,33%"}, {"0", "1000", "0,00%"},
        {"-5", "1000", "0,00%"},   {"10", "0", "0,00%"},          {"1000", "1000", "100,00%"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PercentualGrupo(Currency::FromString(c.total), Currency::FromString(c.geral)), c.texto) << c.total;
}

// Prepares a home folder with the report templates and a database with two December invoices, then
// lets the form run to a PDF whose text the tests search.
class RelEntradasForm : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // GTEST_SKIP returns from SetUp here, so nothing below is prepared. TearDown still runs,
        // and its steps work with nothing set.
        if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // MV_SOURCE_DIR must name the source tree that holds Report.
        const std::filesystem::path src = std::string(std::getenv("MV_SOURCE_DIR")) + "/Report";
        std::filesystem::create_directories(home.File("Report"));
        for (const char* t : {"RelEntradas.rpt", "RelItensEntradas.rpt", "RelEntradasGrupoICMS.rpt",
                              "RelDuplicatasEntradas.rpt"})
            std::filesystem::copy_file(src / t, home.File("Report/") + t);
        b.Cadastros();
        // Issue and entry dates are the same, so the period picks the same invoices by either
        // date. The invoice number is the code times ten: invoice 1 is number 10.
        auto ent = [&](int cod, const char* data, const char* total, const char* tipo) {
            b.Sql(std::string("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR, DATAEMI_ENT, DATAENT_ENT, TOTAL_ENT,"
                              " NUMNF_ENT, TIPO_ENT) VALUES (") +
                  std::to_string(cod) + ", 1, 901, '" + data + "', '" + data + "', " + total + ", '" +
                  std::to_string(cod * 10) + "', '" + tipo + "')");
        };
        ent(1, "2026-12-05", "800", "P");
        ent(2, "2026-12-06", "200", "V");
        // Product 9001 sums 600 and product 9002 sums 300 + 100 = 400, which gives the 60 % and 40
        // % shares. The items of invoice 1 add to 900 and not to its 800, yet items and invoices
        // both total 1000.
        b.Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, COD_EMP, ORDEM, COD_PRO, VALOR_TOTAL) VALUES (1, 1, 1, 9001, 600)");
        b.Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, COD_EMP, ORDEM, COD_PRO, VALOR_TOTAL) VALUES (1, 1, 2, 9002, 300)");
        b.Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, COD_EMP, ORDEM, COD_PRO, VALOR_TOTAL) VALUES (2, 1, 1, 9002, 100)");
        // The due dates fall in January, outside the period asked for, and the payables are still
        // expected in the report.
        for (int i = 1; i <= 3; ++i)
            b.Sql("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, COD_ENTRADA, TIPO_DOC_CTP, NUM_DOC_CTP,"
                  " VALOR_CTP, DTVENCTO_CTP) VALUES (" + std::to_string(i) + ", 1, 1, 1, 'NOTA DE ENTRADA', '10/" +
                  std::to_string(i) + "', 266.67, '2027-01-0" + std::to_string(i) + "')");
        // Takes the place of the normal output, so pressing the button leaves a file to read.
        r::DefineApresentacao([this](const platform::report::PreparedReport& p, r::SaidaRelatorio, const std::string&) {
            platform::report::exportPdf(p, home.File("rel.pdf"));
        });
    }
    void TearDown() override {
        // The handler captured this fixture, so it is removed before the fixture is destroyed.
        r::DefineApresentacao({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // Runs the form for December 2026 with the given report form and returns the PDF as text.
    std::string Roda(int forma) {
        TFrmRelEntradas f(nullptr, tdb.Db(), {tdb.Db().DefaultTransaction(), "MERCADO DEMONSTRAÇÃO LTDA"}, 1);
        f.Show();
        f.RDG->SetItemIndex(forma);
        f.EdtDataIni->SetDate(EncodeDate(2026, 12, 1));
        f.EdtDataFin->SetDate(EncodeDate(2026, 12, 31));
        f.BtnVis->Click();
        // The error output is dropped, so a missing PDF gives an empty text and the searches in it
        // fail.
        return Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null");
    }
    platform::sys::TempFolder home{"mvrel"};
    // b is built from tdb, so tdb has to be declared before it.
    db::testing::TempDatabase tdb;
    backoffice::purchases::testing::ComprasBanco b{tdb};
};

TEST_F(RelEntradasForm, GrupoDeIcmsSomaCemPorCento) {
    const std::string t = Roda(2);
    EXPECT_NE(t.find("MERCADO DEMONSTRAÇÃO LTDA"), std::string::npos) << t;
    EXPECT_NE(t.find("Relatório do Resumo das Entradas por Grupo de ICMS no Período: 01/12/2026 a 31/12/2026"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("60,00%"), std::string::npos) << t;  // 600 of 1000
    EXPECT_NE(t.find("40,00%"), std::string::npos) << t;  // 300 + 100
    EXPECT_NE(t.find("1.000,00"), std::string::npos) << t;

    // With every item at zero the grand total is zero too, the case where a share cannot be
    // divided.
    b.Sql("UPDATE ITENS_ENTRADA SET VALOR_TOTAL = 0");
    const std::string z = Roda(2);
    EXPECT_NE(z.find("0,00%"), std::string::npos) << z;
}

TEST_F(RelEntradasForm, DuplicatasContamANotaUmaVez) {
    const std::string t = Roda(3);
    int linhas = 0;
    // Searching again from p + 1 steps past the match just counted.
    for (std::size_t p = t.find("vencimento >>"); p != std::string::npos; p = t.find("vencimento >>", p + 1)) ++linhas;
    EXPECT_EQ(linhas, 4) << t;  // three payables, and one empty line for the invoice without any
    EXPECT_NE(t.find("1.000,00"), std::string::npos) << t;  // 800 + 200, not 3 × 800 + 200
    EXPECT_NE(t.find("Relatório de Entradas por Data de Emissão no período: 01/12/2026 a 31/12/2026"),
              std::string::npos);
}

}  // namespace
