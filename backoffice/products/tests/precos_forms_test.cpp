// The promotions report (R141) read back from its PDF, and the scheduled
// prices window applying the selected rows.
#include "backoffice/products/precos_forms.h"
#include "backoffice/products/tests/registros_fixture.h"

#include <platform/report/render.h>
#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace p = backoffice::products;
namespace r = backoffice::reports;
namespace ui = platform::ui;
using platform::sys::EncodeDate;

namespace {

// Runs a shell command and returns its standard output. If popen fails, the null pointer ends the
// loop at once and the result is empty. The exit status is not looked at, so a command that fails
// without printing also gives an empty string.
std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> f(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    for (size_t n; f && (n = fread(buf, 1, sizeof buf, f.get())) > 0;) out.append(buf, n);
    return out;
}

class Precos : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        // Sections, maker and unit go in before the products that refer to their codes.
        Sql("INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (1, 'DIVERSOS')");
        Sql("INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'MERCEARIA')");
        Sql("INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (2, 'BEBIDAS')");
        Sql("INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')");
        // CAFE has a scheduled cash price of 11 and no term price; SUCO below has the reverse, a
        // term price of 6 and no cash price. Between them they cover a product with just one of
        // the two.
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, VALOR_PRO, COD_SEC, COD_LAB, CODIGO_UNIDADE_SAIDA, "
            "PRECO_PROGRAMADO, PRECO_PROGRAMADO_PRAZO) VALUES (1, 'CAFE', 'CAFE', 10, 1, 1, 1, 11, 0)");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, VALOR_PRO, COD_SEC, COD_LAB, CODIGO_UNIDADE_SAIDA, "
            "PRECO_PROGRAMADO, PRECO_PROGRAMADO_PRAZO) VALUES (2, 'SUCO', 'SUCO', 5, 2, 1, 1, 0, 6)");
        // the program's templates, as installed beside it
        const char* src = std::getenv("MV_SOURCE_DIR");
        std::filesystem::create_directories(home.File("Report"));
        // copy_file throws if a template is missing or the target already exists, so a wrong
        // source folder stops the test here and not later in the printing.
        for (const char* t : {"RelPromocaoGeral.rpt", "RelPrecosProgramados.rpt"})
            std::filesystem::copy_file(std::string(src ? src : ".") + "/Report/" + t, home.File("Report/") + t);
        // Takes the place of the report's normal output: whatever output kind is asked for, the
        // prepared report is written to saida.pdf, where the test can read it.
        r::DefineApresentacao([this](const platform::report::PreparedReport& pr, r::SaidaRelatorio, const std::string&) {
            platform::report::exportPdf(pr, home.File("saida.pdf"));
        });
    }
    void TearDown() override {
        // The function set in SetUp holds this fixture, so it is taken out before the fixture goes
        // away.
        r::DefineApresentacao({});
        RegistrosTest::TearDown();
    }
};

TEST_F(Precos, ThePromotionsReportQueryFollowsKindPeriodAndRange) {
    // tipo picks the grouping (0 none, 1 section, 2 maker) and periodo the date rule (0 in force,
    // 1 starting, 2 ending). In force means that the promotion covers the whole period: it began
    // by DATAINI and ends no earlier than DATAFIN. The title gains its bracketed suffix for
    // periods 1 and 2.
    const struct {
        int tipo, periodo;
        const char *ini, *fin;
        const char* clausula;  // expected in the text
        // The code range needs both ends: "1" to "3" adds the clause, while "1" with a blank end
        // leaves it out.
        bool faixa;
        const char* titulo;
    } casos[] = {
        {0, 0, "", "", "PR.DATA_TERMINO >= :DATAFIN AND PR.DATA_INICIO <= :DATAINI", false,
         "Relatório de Produto Promocionais"},
        {1, 1, "1", "3", "PR.DATA_INICIO BETWEEN :DATAINI AND :DATAFIN", true,
         "Relatório de Produto Promocionais agrupado por Seção [Iniciando]"},
        {1, 2, "1", "", "PR.DATA_TERMINO BETWEEN :DATAINI AND :DATAFIN", false,
         "Relatório de Produto Promocionais agrupado por Seção [Terminando]"},
        {2, 0, "4", "9", "P.COD_LAB BETWEEN :CODINI AND :CODFIN", true,
         "Relatório de Produto Promocionais agrupado por Fabricante"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        p::FiltroRelPromocao f;
        f.tipo = c.tipo;
        f.periodo = c.periodo;
        f.codIni = c.ini;
        f.codFin = c.fin;
        const auto rel = p::MontaRelPromocao(f);
        EXPECT_NE(rel.consulta.Sql().find(c.clausula), std::string::npos) << rel.consulta.Sql();
        // Compares presence with expectation, so a range that appears when it should not fails as
        // well.
        EXPECT_EQ(rel.consulta.Sql().find("BETWEEN :CODINI") != std::string::npos, c.faixa);
        EXPECT_EQ(rel.titulo, c.titulo);
    }
}

TEST_F(Precos, ThePromotionsReportPrintsTheGroupsOfSections) {
    // The shell prints the tool's path or nothing, so empty output means that the text cannot be
    // extracted here, and the test is skipped.
    if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
    const auto hoje = platform::sys::Date();
    // Runs from yesterday to five days ahead, so it covers today, the period chosen in the window.
    // The two promotions belong to products of different sections and have different kinds, which
    // gives two groups and both kind names in the print.
    Sql("INSERT INTO PROMOCOES (COD_PROMOCAO, COD_PRO, DATA_INICIO, DATA_TERMINO, VALOR_PROMOCAO, TIPO_PROMOCAO) "
        "VALUES (1, 1, CURRENT_DATE - 1, CURRENT_DATE + 5, 8.5, 1)");
    Sql("INSERT INTO PROMOCOES (COD_PROMOCAO, COD_PRO, DATA_INICIO, DATA_TERMINO, VALOR_PROMOCAO, TIPO_PROMOCAO) "
        "VALUES (2, 2, CURRENT_DATE - 1, CURRENT_DATE + 5, 4.25, 0)");
    p::TFrmRelPrecoPromocao f(nullptr, {tdb.Db().DefaultTransaction(), "EMPRESA MODELO"}, tdb.Db());
    f.Show();
    f.EdtDataIni->SetDate(hoje);
    f.EdtDataFin->SetDate(hoje);
    f.RdgTipo->SetItemIndex(1);
    // The handler is called directly after the choice; it renames the check box to suit the
    // grouping.
    f.RdgTipoClick();
    EXPECT_EQ(f.Check->Caption(), "Todas as Seções");
    f.Executa(r::SaidaRelatorio::Visualizar);
    // The closing dash sends the text to standard output. The file exists by now because Executa
    // on the form has already gone through the function set in SetUp.
    const std::string txt = Executa("pdftotext -layout '" + home.File("saida.pdf") + "' - 2>/dev/null");
    for (const char* s : {"EMPRESA MODELO", "Relatório de Produto Promocionais agrupado por Seção", "1 - MERCEARIA",
                          "2 - BEBIDAS", "DA CASA", "PANFLETO", "8,50", "4,25"})
        EXPECT_NE(txt.find(s), std::string::npos) << s << "\n" << txt;
    // Section 1 must be printed before section 2, not just be present.
    EXPECT_LT(txt.find("1 - MERCEARIA"), txt.find("2 - BEBIDAS"));
    // Keeps a copy of the PDF for viewing when the variable names a folder.
    if (const char* dir = std::getenv("MV_UI_PNG_DIR")) std::filesystem::copy_file(home.File("saida.pdf"), std::string(dir) + "/r141.pdf", std::filesystem::copy_options::overwrite_existing);
}

TEST_F(Precos, TheScheduledPricesWindowAppliesTheSelectedRows) {
    p::TFrmPrecosProgramados f(nullptr, {tdb.Db().DefaultTransaction(), "EMPRESA MODELO"}, tdb.Db());
    f.Show();
    // Both products are listed although each has one scheduled price at zero: either price is
    // enough.
    EXPECT_EQ(f.DBGrid1->RowCount(), 2);
    f.BtnAtualizarClick();
    EXPECT_EQ(Messages().Last().text, "Nenhum produto Selecionado");
    f.Button1Click();
    EXPECT_EQ(Messages().Last().text, "Nenhum produto Selecionado");
    f.BtnSelecionarClick();
    EXPECT_EQ(f.Marcados().size(), 2u);
    // The answer is queued first, because the confirmation is asked inside the click.
    Messages().Answer(ui::IDYES);
    f.BtnAtualizarClick();
    // CAFE goes from 10 to 11 and its zero term price changes nothing; SUCO stays at 5 and
    // receives the term price 6. COALESCE is needed because a null would blank the product's whole
    // entry in the list.
    EXPECT_EQ(Um("SELECT LIST(COD_PRO || ':' || VALOR_PRO || '/' || COALESCE(PRECO_PRAZO_PRO, 0) || '/' || "
                 "PRECO_PROGRAMADO, ' ') FROM (SELECT * FROM PRODUTO ORDER BY COD_PRO)"),
              "1:11.00/0.00/0.00 2:5.00/6.00/0.00");
    // With the scheduled prices cleared nothing is left to list, and the button goes off with the
    // rows.
    EXPECT_EQ(f.DBGrid1->RowCount(), 0);
    EXPECT_FALSE(f.BtnAtualizar->Enabled());
}

// Without a download address the refresh says so and leaves its window up,
// every product as it was, until the user closes it (Esc).
TEST_F(Precos, TheIbptRefreshWithoutAnAddressSaysSoAndStaysOpen) {
    // Unset rates read as -1, so a refresh that wrote 0 over a null would show.
    const std::string antes = Um("SELECT LIST(COALESCE(ALIQ_IBPT_NAC, -1) || '/' || COALESCE(ALIQ_IBPT_IMP, -1)) FROM PRODUTO");
    // Created with new because the window may free itself on closing. livre records whether it
    // did, and the test deletes the form only if it did not.
    auto* f = new p::TfrmAtualizaIBPT(nullptr, tdb.Db());
    bool fechada = false, livre = false;
    f->OnClose = [&fechada](ui::Component&, ui::CloseAction&) { fechada = true; };
    f->OnDestroy = [&livre](ui::Component&) { livre = true; };
    f->Show();
    // The tick is called by hand, so the test does not wait for the timer.
    f->tmr1Timer();
    ProcessEvents();
    ASSERT_FALSE(Messages().Shown().empty());
    EXPECT_EQ(Messages().Last().text, "URL do arquivo .csv não foi informado em \"URLDownload!\"");
    EXPECT_FALSE(fechada);
    EXPECT_TRUE(f->Showing());
    EXPECT_EQ(Um("SELECT LIST(COALESCE(ALIQ_IBPT_NAC, -1) || '/' || COALESCE(ALIQ_IBPT_IMP, -1)) FROM PRODUTO"), antes);
    f->tmr1Timer();  // a later tick does not run the walk again nor close
    // Still the one message from the first tick.
    EXPECT_EQ(Messages().Shown().size(), 1u);
    EXPECT_TRUE(f->Showing());
    // The key goes to the focused window, so the form takes the focus before Esc.
    Focus(*f);
    PressKey(ui::VK_ESCAPE);
    ProcessEvents();
    EXPECT_TRUE(fechada);
    // Once livre is set the pointer is dead, so the form is asked nothing more in that case.
    if (!livre) {
        EXPECT_FALSE(f->Showing());
        delete f;
    }
}

}  // namespace

