// The fiscal-book reports on fixture books: the entries book with every
// situation (by invoice only for known suppliers), the exits book with the
// normal documents only, SP_APURACAO_ICMS's rows and its report, and the
// CFOP summary counting an invoice once per CFOP; read back with pdftotext.
#include <backoffice/fiscal/rel_livros.h>
#include <backoffice/fiscal/rel_livros_form.h>

#include <platform/report/render.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include "livros_fixture.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

namespace ui = platform::ui;
namespace r = backoffice::reports;
using namespace backoffice::fiscal;
using platform::sys::EncodeDate;

// Returns the command's stdout, empty also when popen fails. The loop tests p on each turn, so a
// null pipe is never read, and unique_ptr calls pclose only on a pipe that was opened.
std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

// Writes the same small set of entries and exits for the database tests and for the report tests.
// The values are chosen so that each wanted or unwanted record can be told by its amount in the
// printed text.
void Livros(backoffice::fiscal::testing::LivrosBanco& b) {
    // The two books differ in one column, which extra names: COD_FOR for entries,
    // NUMERO_NOTA_FINAL for exits. valores must then give situation, company, invoice number and
    // that column's value, in this order.
    auto reg = [&](const char* livro, int cod, const char* data, const char* extra, const char* valores) {
        b.Sql(std::string("INSERT INTO REGISTRO_LIVRO_") + livro + " (CODIGO, DATA, CNPJ, CODIFICACAO_FISCAL, SERIE_NOTA,"
              " UF, INSCRICAO, SITUACAO, CODIGO_EMPRESA, NUMERO_NOTA, " + extra + ") VALUES (" + std::to_string(cod) +
              ", '" + data + "', '33000167000101', '01', '1', 'SP', '110042490114', " + valores + ")");
    };
    // emp has to repeat the company of the register the item belongs to; the default fits the
    // records of company 1.
    auto item = [&](const char* livro, int cod, int ordem, int cfop, const char* total, const char* base,
                    const char* aliq, const char* icms, const char* isentas, const char* outras, int emp = 1) {
        b.Sql(std::string("INSERT INTO ITENS_REGISTRO_LIVRO_") + livro + " (CODIGO, ORDEM, CFOP, VALOR_TOTAL,"
              " BASE_CALCULO, ALIQUOTA, VALOR_ICMS, ISENTA_NAO_TRIBUTADA, OUTRAS, CODIGO_EMPRESA, ICMS_RETIDO,"
              " BASE_CALCULO_RETIDO) VALUES (" + std::to_string(cod) + ", " + std::to_string(ordem) + ", " +
              std::to_string(cfop) + ", " + total + ", " + base + ", " + aliq + ", " + icms + ", " + isentas + ", " +
              outras + ", " + std::to_string(emp) + ", 0, 0)");
    };
    // Supplier 8 is the one LivrosBanco inserts, so this invoice of 100 + 50 can be joined to a
    // name.
    reg("ENTRADAS", 1, "2024-02-05", "COD_FOR", "'N', 1, 500, 8");
    item("ENTRADAS", 1, 1, 1102, "100", "100", "17", "17", "0", "0");
    item("ENTRADAS", 1, 2, 1403, "50", "0", "0", "0", "0", "50");
    // Two things are tested in one record: the situation 'S' and a supplier with no row, which
    // only the report by invoice needs.
    reg("ENTRADAS", 2, "2024-02-06", "COD_FOR", "'S', 1, 501, 999");  // cancelled, unknown supplier
    item("ENTRADAS", 2, 1, 1102, "30", "30", "17", "5.10", "0", "0");
    reg("ENTRADAS", 3, "2024-02-06", "COD_FOR", "'N', 2, 502, 8");  // another company's
    item("ENTRADAS", 3, 1, 1102, "777", "777", "17", "132.09", "0", "0", 2);
    reg("ENTRADAS", 4, "2024-03-06", "COD_FOR", "'N', 1, 503, 8");  // another month's
    item("ENTRADAS", 4, 1, 1102, "888", "888", "17", "150.96", "0", "0");
    // This register covers numbers 10 to 12, so the initial and final number differ.
    reg("SAIDAS", 10, "2024-02-07", "NUMERO_NOTA_FINAL", "'N', 1, 10, 12");
    item("SAIDAS", 10, 1, 5102, "200", "200", "17", "34", "0", "0");
    item("SAIDAS", 10, 2, 5405, "20", "0", "0", "0", "0", "20");
    reg("SAIDAS", 11, "2024-02-08", "NUMERO_NOTA_FINAL", "'S', 1, 13, 13");  // cancelled
    item("SAIDAS", 11, 1, 5102, "70", "70", "17", "11.90", "0", "0");
}

// Needs neither the user interface nor pdftotext, so these checks run even where the report tests
// are skipped.
class LivrosFiscais : public ::testing::Test {
protected:
    void SetUp() override { Livros(b); }
    backoffice::fiscal::testing::LivrosBanco b;
};

TEST_F(LivrosFiscais, ApuracaoIcmsPorTipoECfop) {
    // Only the title of the built report is looked at here; the rows come from the procedure
    // below.
    const auto rel = MontaRelApuracaoIcms(1, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29));
    EXPECT_EQ(rel.titulo, "Apuração do ICMS no Período: 01/02/2024 a 29/02/2024");
    // Cancelled records are left out on both sides: 1102 shows 100 and not 130, and 5102 shows 200
    // and not 270. Company 2 and March are absent as well.
    EXPECT_EQ(b.Linhas("SELECT TIPO, CFOP, VALORCONTABIL, BASECALCULO, VALORICMS, ISENTAS, OUTRAS FROM"
                       " SP_APURACAO_ICMS('2024-02-01', '2024-02-29', 1) ORDER BY TIPO, CFOP"),
              "E|1102|100|100|17|0|0\n"
              "E|1403|50|0|0|0|50\n"
              "S|5102|200|200|34|0|0\n"
              "S|5405|20|0|0|0|20\n");
    // January has no records, and the procedure must then return no rows at all, not a row of
    // zeros.
    EXPECT_EQ(b.Linhas("SELECT COUNT(*) FROM SP_APURACAO_ICMS('2024-01-01', '2024-01-31', 1)"), "0\n");
}

// Runs each report window as a user would and reads the PDF back. The presentation callback writes
// rel.pdf and Pdf reads it, so that file in the test's own home is the only link between printing
// and checking.
class RelLivros : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The skip leaves SetUp after the base class is ready but before the callback and the
        // books exist. GoogleTest still calls TearDown, which therefore must cope with a setup
        // that stopped here.
        if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        const std::filesystem::path src = std::string(std::getenv("MV_SOURCE_DIR")) + "/Report";
        std::filesystem::create_directories(home.File("Report"));
        // The names must cover every template used by the tests below, since the program's home
        // has no other copy.
        for (const char* t : {"RelRegEntradas.rpt", "RelRegEntradasNF.rpt", "RelLivroFiscalCFOP.rpt", "RelRegSaidas.rpt",
                              "RelApuracaoICMS.rpt", "RelNFCFOP.rpt"})
            std::filesystem::copy_file(src / t, home.File("Report/") + t);
        Livros(b);
        r::DefineApresentacao([this](const platform::report::PreparedReport& p, r::SaidaRelatorio, const std::string&) {
            platform::report::exportPdf(p, home.File("rel.pdf"));
        });
    }
    void TearDown() override {
        // The callback captures this, so it is removed before the fixture and its folder go away.
        r::DefineApresentacao({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    template <class F>
    std::string Roda(F& f, int forma = -1) {
        // Without this, a click that printed nothing would leave the previous report in place and
        // the test would read old text.
        std::filesystem::remove(home.File("rel.pdf"));
        // A negative forma leaves the form's own choice alone. The line is compiled for every F,
        // so a form passed here needs an Rdg even if it is run without a choice.
        if (forma >= 0) f.Rdg->SetItemIndex(forma);
        f.EdtDataIni->SetDate(EncodeDate(2024, 2, 1));
        f.EdtDataFin->SetDate(EncodeDate(2024, 2, 29));
        f.BtnVis->Click();
        return Pdf();
    }
    // The tool's errors are discarded, so a missing PDF gives an empty text. Searches for wanted
    // text then fail, but a test with only absent text would pass, which is why the tests pair
    // both kinds.
    std::string Pdf() { return Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null"); }
    r::ContextoRelatorio Ctx() { return {b.Db().DefaultTransaction(), "MERCADO DEMONSTRAÇÃO LTDA"}; }
    platform::sys::TempFolder home{"mvrellivros"};
    backoffice::fiscal::testing::LivrosBanco b;
};

TEST_F(RelLivros, EntradasComTodasAsSituacoes) {
    TFrmRelRegEntradas f(nullptr, b.Db(), Ctx(), 1);
    f.Show();
    // The first layout is the one chosen when the window opens.
    EXPECT_EQ(f.Rdg->ItemIndex(), 0);
    std::string t = Roda(f, 0);
    EXPECT_NE(t.find("Relatório do Registro de Entradas no Período: 01/02/2024 a 29/02/2024"), std::string::npos) << t;
    EXPECT_NE(t.find("501"), std::string::npos) << t;     // the cancelled one counts
    EXPECT_NE(t.find("180,00"), std::string::npos) << t;  // 100 + 50 + 30
    // 777 and 888 appear only in the records of company 2 and of March, so finding either would
    // mean a filter was lost.
    EXPECT_EQ(t.find("777,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("888,00"), std::string::npos) << t;
    // By CFOP, the cancelled invoice still counts, unlike in SP_APURACAO_ICMS.
    t = Roda(f, 1);
    EXPECT_NE(t.find("130,00"), std::string::npos) << t;  // 1102: 100 + 30
    EXPECT_NE(t.find("1403"), std::string::npos) << t;
    t = Roda(f, 2);
    EXPECT_NE(t.find("DISTRIBUIDORA OITO LTDA"), std::string::npos) << t;
    // 100 + 50 of invoice 500 alone, since 501 has no supplier to join.
    EXPECT_NE(t.find("150,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("501"), std::string::npos) << t;  // no such supplier: left out here only
}

TEST_F(RelLivros, SaidasSoDocumentosNormais) {
    TFrmRelRegSaidas f(nullptr, b.Db(), Ctx(), 1);
    f.Show();
    std::string t = Roda(f, 0);
    EXPECT_NE(t.find("Relatório do Registro de Saidas no Período: 01/02/2024 a 29/02/2024"), std::string::npos) << t;
    EXPECT_NE(t.find("220,00"), std::string::npos) << t;  // 200 + 20, not the cancelled 70
    // "70,00" is also part of "270,00", so this one search rules out both the cancelled line and a
    // total for 5102 that includes it.
    EXPECT_EQ(t.find("70,00"), std::string::npos) << t;
    EXPECT_NE(t.find("NF Fin"), std::string::npos);
    t = Roda(f, 1);
    EXPECT_NE(t.find("5102"), std::string::npos) << t;
    EXPECT_NE(t.find("200,00"), std::string::npos) << t;
    // With the cancelled 70 the CFOP's total would be 200 + 70.
    EXPECT_EQ(t.find("270,00"), std::string::npos) << t;
}

TEST_F(RelLivros, ApuracaoEntradasESaidas) {
    TFrmRelApuracaoICMS f(nullptr, b.Db(), Ctx(), 1);
    f.Show();
    const std::string t = Roda(f);
    EXPECT_NE(t.find("Apuração do ICMS no Período: 01/02/2024 a 29/02/2024"), std::string::npos) << t;
    // Both headings must exist before their positions are compared, hence the ASSERTs; npos would
    // make the order test meaningless.
    const auto e = t.find("ENTRADAS"), s = t.find("SAÍDAS");
    ASSERT_NE(e, std::string::npos) << t;
    ASSERT_NE(s, std::string::npos) << t;
    EXPECT_LT(e, s);
    // 100 + 50 without the cancelled 30, and 200 + 20 without the cancelled 70.
    EXPECT_NE(t.find("150,00"), std::string::npos) << t;  // entries' TOTAL
    EXPECT_NE(t.find("220,00"), std::string::npos) << t;  // exits' TOTAL
}

TEST_F(RelLivros, ResumoPorCfopContaANotaUmaVez) {
    for (const char* c : {"5102", "5405"})
        b.Sql(std::string("INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (") + c + ", 'CFOP " + c + "')");
    // The code doubles as the invoice number, and each CFOP in the list becomes one item, numbered
    // from 1. Items have no value: the summary adds up the invoice's total.
    auto nota = [&](int cod, int emp, const char* total, std::initializer_list<int> cfops) {
        b.Sql("INSERT INTO NOTA_FISCAL (COD_NF, NUMERO_NOTA_NF, COD_EMP, DATA_EMISSAO_NF, VALOR_TOTAL_NF, CANCELADA_NF)"
              " VALUES (" + std::to_string(cod) + ", " + std::to_string(cod) + ", " + std::to_string(emp) +
              ", '2024-02-10', " + total + ", 'N')");
        int o = 0;
        for (int c : cfops)
            b.Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_CFO) VALUES (" + std::to_string(cod) +
                  ", " + std::to_string(++o) + ", " + std::to_string(emp) + ", " + std::to_string(c) + ")");
    };
    // Two items share 5102, so a plain join would add the 90 twice.
    nota(1, 1, "90", {5102, 5102, 5405});
    nota(2, 1, "40", {5102});
    nota(3, 2, "999", {5102});
    auto* f = new TFrmConsNFCFOP(nullptr, b.Db(), Ctx(), 1);
    f->Show();
    // The handler is called directly, and the report must still come out with its title but
    // without any CFOP line.
    f->BtnImpClick();  // before any "&OK": no rows
    std::string t = Pdf();
    EXPECT_NE(t.find("Relatório das Notas Fiscais Agrupadas por CFOP no período:"), std::string::npos) << t;
    EXPECT_EQ(t.find("5102"), std::string::npos) << t;
    f->EdtDataIni->SetDate(EncodeDate(2024, 2, 1));
    f->EdtDataFin->SetDate(EncodeDate(2024, 2, 29));
    f->BtnOK->Click();
    // A reference to the form's own query, valid only until the form is deleted. The loop leaves
    // it at the end, and the print that follows must still show the rows.
    auto& q = f->Consulta();
    std::string linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas += q.FieldByName("COD_CFO").AsString() + "|" + q.FieldByName("NOME_CFO").AsString() + "|" +
                  q.FieldByName("TOTAL").AsString() + "\n";
    // 5102 has 90 + 40 = 130 and 5405 has 90. An invoice with both CFOPs counts in full under
    // each, so the lines add up to more than the invoices do. Company 2's 999 is absent.
    EXPECT_EQ(linhas, "5102|CFOP 5102|130\n5405|CFOP 5405|90\n");  // not 90 + 90 + 40
    f->BtnImp->Click();
    t = Pdf();
    EXPECT_NE(t.find("Relatório das Notas Fiscais Agrupadas por CFOP no período: 01/02/2024 a 29/02/2024"),
              std::string::npos) << t;
    EXPECT_NE(t.find("130,00"), std::string::npos) << t;
    EXPECT_TRUE(q.Active());  // the grid keeps its rows
    delete f;
}

// "Sair" ends the consult's transaction and frees the window, as Esc does.
TEST_F(RelLivros, ResumoPorCfopSaiPorSairOuEsc) {
    // Each way out gets a window of its own, because leaving also destroys it.
    for (const bool esc : {false, true}) {
        auto* f = new TFrmConsNFCFOP(nullptr, b.Db(), Ctx(), 1);
        // The flag lives outside the form, so it can be read after the form is gone, when f itself
        // must not be touched.
        bool livre = false;
        f->OnDestroy = [&livre](ui::Component&) { livre = true; };
        f->Show();
        f->BtnOK->Click();
        // These two must hold first; otherwise finding no transaction at the end would prove
        // nothing.
        ASSERT_TRUE(f->Consulta().Active());
        ASSERT_TRUE(b.Db().DefaultTransaction().InTransaction());
        if (esc) {
            // The key is sent with the focus in the grid, so Esc has to work from inside a control
            // and not only from the window.
            Focus(*f->DBGrid1);
            PressKey(ui::VK_ESCAPE);
        } else {
            f->BtnSair->Click();
        }
        // Lets a destruction that waits for the event loop take place before the flag is read.
        ProcessEvents();
        EXPECT_TRUE(livre) << (esc ? "Esc" : "Sair");
        EXPECT_FALSE(b.Db().DefaultTransaction().InTransaction()) << (esc ? "Esc" : "Sair");
        // Only a form that did not free itself is deleted here; deleting it in the other case
        // would free it twice.
        if (!livre) delete f;
    }
}

}  // namespace
