// The summary-map reports: the official map's (line, column, text) triples
// for a map with three taxed groups and one without any, on the matrix
// page; the summary by rate of the maps and of the invoices, and the
// detailed map of a register chosen by the code its combo item keeps, read
// back from the PDF with pdftotext.
#include <backoffice/fiscal/rel_mapa.h>
#include <backoffice/fiscal/rel_mapa_form.h>

#include <platform/report/render.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/ui/testing/uitest.h>

#include "livros_fixture.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

namespace ui = platform::ui;
namespace r = backoffice::reports;
using namespace backoffice::fiscal;
using platform::sys::EncodeDate;

// Runs a shell command and returns what it wrote to standard output. The exit status is not looked
// at, so a command that fails and one that prints nothing both give an empty string; callers can
// test for output and nothing else.
std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    // When popen fails, p is null and the loop ends before fread is called, which leaves out
    // empty. The unique_ptr does not call pclose on a null pointer either.
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

// Four maps, of which the first two belong to the day and company the tests ask for. The other two
// carry 999, an amount that would upset both the cell count and the totals if the day or the
// company were not filtered.
class MapaOficial : public ::testing::Test {
protected:
    void SetUp() override {
        b.Cadastros();
        b.Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) VALUES"
              " (98, 'TRIBUTADO 25', 'I', 25, 'TRI')");
        // The 180,00 expected for this map is 1180 - 1000, the difference of the last two
        // arguments; it is not the sum of the groups, which is 191. Groups 95 and 96 take 3 from
        // it, giving the 177,00 of column 65.
        b.Mapa(1, 1, "2024-02-01", 1,
               {{91, "100"}, {92, "10"}, {93, "5"}, {94, "3"}, {95, "2"}, {96, "1"}, {97, "50"}, {98, "20"}}, "1000",
               "1180");
        b.Mapa(2, 2, "2024-02-01", 1, {{93, "7"}, {94, "1"}});  // no taxed group
        b.Mapa(3, 1, "2024-02-02", 1, {{91, "999"}});           // another day
        b.Mapa(4, 1, "2024-02-01", 2, {{91, "999"}});           // another company
    }
    OpcoesMapaOficial Opcoes() {
        OpcoesMapaOficial o;
        o.dia = EncodeDate(2024, 2, 1);
        // The blanks around the number and the name are deliberate: the expected cells hold
        // "000042" and "JOSE DA SILVA", so both values must be trimmed, and the number is then
        // padded with zeros to six digits.
        o.numero = " 42 ";
        o.responsavel = " JOSE DA SILVA ";
        o.funcao = "CONTADOR";
        return o;
    }
    backoffice::fiscal::testing::LivrosBanco b;
};

TEST_F(MapaOficial, TresGruposTributadosEUmMapaSemEles) {
    using C = CelulaMapaOficial;
    const std::vector<C> esperado = {
        {2, 79, "000042"}, {4, 79, "01/02/2024"},
        // map 1 on line 9; its taxed groups on 9, 10 and 11
        {9, 5, "001"}, {9, 11, "000150"}, {9, 19, "000042"}, {9, 27, "000003"}, {9, 39, "180,00", true},
        {9, 104, "100,00", true}, {9, 114, "17,00", true}, {9, 125, "17,00", true},
        {9, 90, "10,00", true}, {9, 76, "5,00", true}, {10, 76, "3,00", true}, {9, 50, "2,00", true},
        {10, 50, "1,00", true},
        {10, 104, "50,00", true}, {10, 114, "12,00", true}, {10, 125, "6,00", true},
        {11, 104, "20,00", true}, {11, 114, "25,00", true}, {11, 125, "5,00", true},
        {9, 65, "177,00", true},
        // map 2 two lines below the last taxed line; its second line its own
        {13, 5, "002"}, {13, 11, "000150"}, {13, 19, "000042"}, {13, 27, "000003"}, {13, 39, "100,00", true},
        {13, 76, "7,00", true}, {14, 76, "1,00", true}, {13, 65, "100,00", true},
        // totals
        {76, 38, "280,00", true}, {76, 50, "3,00", true}, {76, 65, "277,00", true}, {76, 76, "16,00", true},
        {76, 90, "10,00", true}, {76, 104, "170,00", true}, {76, 125, "28,00", true},
        {80, 65, "JOSE DA SILVA"}, {82, 61, "CONTADOR"},
    };
    const auto celulas = MontaMapaOficial(b.Db(), 1, Opcoes());
    // Has to be fatal: the loop below indexes celulas up to the expected size.
    ASSERT_EQ(celulas.size(), esperado.size());
    for (std::size_t i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(celulas[i], esperado[i]) << i << ": " << celulas[i].linha << "," << celulas[i].coluna << " "
                                           << celulas[i].texto;
    // On the page, a value ends at its column + 7.
    std::vector<std::string> linhas;
    std::stringstream s(PaginaMapaOficial(celulas).Texto());
    for (std::string l; std::getline(s, l);) linhas.push_back(l);
    ASSERT_GE(linhas.size(), 82u);
    EXPECT_EQ(linhas[8].substr(4, 3), "001");
    EXPECT_EQ(linhas[8].substr(38, 8), "  180,00");
    EXPECT_EQ(linhas[10].substr(124, 8), "    5,00");
    EXPECT_EQ(linhas[1].substr(78, 6), "000042");
    // Taken to the end of the line, so the check also fails if trailing blanks or another cell
    // follow the text.
    EXPECT_EQ(linhas[81].substr(60), "CONTADOR");
}

// A day without maps still has to give a printable page.
TEST_F(MapaOficial, DiaSemMapaSoCabecalhoERodapeComTotaisZero) {
    auto o = Opcoes();
    o.dia = EncodeDate(2024, 2, 10);
    o.numero = "1234567";  // longer than 6: whole
    const auto c = MontaMapaOficial(b.Db(), 1, o);
    // Two heading cells, seven totals and the two signature cells; the totals are therefore at
    // indexes 2 to 8.
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].texto, "1234567");
    // The column is copied from the cell itself, so what is checked here is the line, the text and
    // the flag; the columns are covered by the test above.
    for (std::size_t i = 2; i < 9; ++i) EXPECT_EQ(c[i], (CelulaMapaOficial{76, c[i].coluna, "0,00", true}));
}

// Drives the forms as a user would and reads the result as text: SetUp sends each report shown to
// rel.pdf in a temporary home, and Roda clicks the form's button and converts that PDF.
class RelMapas : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The shell prints the tool's path, or nothing if it is absent. A skip here leaves SetUp
        // at once and the test body does not run, but TearDown does, so TearDown must cope with a
        // setup that stopped at this point.
        if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // The run needs MV_SOURCE_DIR in its environment; the report templates are copied from
        // there into the temporary home that MV_HOME names.
        const std::filesystem::path src = std::string(std::getenv("MV_SOURCE_DIR")) + "/Report";
        std::filesystem::create_directories(home.File("Report"));
        for (const char* t : {"RelResumoAliquota.rpt", "RelResumoAliquotaNF.rpt", "RelMapaDetalhado.rpt"})
            std::filesystem::copy_file(src / t, home.File("Report/") + t);
        b.Cadastros();
        b.Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, TRUNCAR_CAI) VALUES (123, 1, 'CAIXA GRANDE', 'N')");
        // In February group 91 sums to 100 + 40 and group 93 to 5 + 33, while 95 and 96 add 2 and
        // 4. That makes 184 gross, and 178 once the 6 of groups 95 and 96 is taken off.
        b.Mapa(1, 1, "2024-02-01", 1, {{91, "100"}, {95, "2"}, {93, "5"}});
        b.Mapa(2, 7, "2024-02-02", 1, {{91, "40"}, {96, "4"}});
        b.Mapa(3, 123, "2024-02-02", 1, {{93, "33"}});
        b.Mapa(4, 7, "2024-03-02", 1, {{91, "999"}});  // out of the period
        // The second digit decides the flag: 5102 has '1' and enters the summary, 5405 has '4' and
        // stays out.
        for (const char* c : {"5102", "5405"})
            b.Sql(std::string("INSERT INTO CFOP (COD_CFO, NOME_CFO, SAIR_REL_RESUMO_ALIQ) VALUES (") + c + ", 'CFOP " +
                  c + "', '" + (c[1] == '1' ? "S" : "N") + "')");
        // The total is net of the discount, so the discount's share is 10 / (90 + 10) = 10 %. The
        // two items of CFOP 5102, 50 apiece, come down to 45 and together make the 90,00 looked
        // for in the test.
        b.Sql("INSERT INTO NOTA_FISCAL (COD_NF, NUMERO_NOTA_NF, COD_EMP, DATA_EMISSAO_NF, VALOR_TOTAL_NF, DESCONTO_NF,"
              " CANCELADA_NF) VALUES (1, 10, 1, '2024-02-05', 90, 10, 'N')");
        b.Sql("INSERT INTO NOTA_FISCAL (COD_NF, NUMERO_NOTA_NF, COD_EMP, DATA_EMISSAO_NF, VALOR_TOTAL_NF, DESCONTO_NF,"
              " CANCELADA_NF) VALUES (2, 11, 1, '2024-02-05', 500, 0, 'S')");
        auto item = [&](int nf, int ordem, int cfop, int pro, const char* q, const char* u) {
            b.Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, QUANT, UNIT) VALUES (" +
                  std::to_string(nf) + ", " + std::to_string(ordem) + ", 1, " + std::to_string(pro) + ", " +
                  std::to_string(cfop) + ", " + q + ", " + u + ")");
        };
        item(1, 1, 5102, 9001, "2", "25");
        item(1, 2, 5102, 9003, "1", "50");
        item(1, 3, 5405, 9002, "1", "7");    // a CFOP outside the summary
        item(2, 1, 5102, 9001, "1", "500");  // a cancelled invoice
        // The output kind is ignored, so a preview and a print would both end up in the same PDF.
        r::DefineApresentacao([this](const platform::report::PreparedReport& p, r::SaidaRelatorio, const std::string&) {
            platform::report::exportPdf(p, home.File("rel.pdf"));
        });
    }
    void TearDown() override {
        // The callback installed by SetUp holds a pointer to this fixture, so it has to be cleared
        // before the fixture is destroyed.
        r::DefineApresentacao({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    template <class F>
    std::string Roda(F& f) {
        // Without this, a click that produced no report would be judged by the PDF of the previous
        // run. Now it gives an empty text, which would satisfy a check for absence; that is why
        // the tests also look for something present after each run.
        std::filesystem::remove(home.File("rel.pdf"));
        f.EdtDataIni->SetDate(EncodeDate(2024, 2, 1));
        f.EdtDataFin->SetDate(EncodeDate(2024, 2, 29));
        f.BtnVis->Click();
        return Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null");
    }
    r::ContextoRelatorio Ctx() { return {tdb().DefaultTransaction(), "MERCADO DEMONSTRAÇÃO LTDA"}; }
    platform::db::Database& tdb() { return b.Db(); }
    platform::sys::TempFolder home{"mvrelmapa"};
    backoffice::fiscal::testing::LivrosBanco b;
};

TEST_F(RelMapas, ResumoPorAliquotaDosMapasEDasNotas) {
    TFrmRelResumoMapa f(nullptr, b.Db(), Ctx(), 1);
    f.Show();
    EXPECT_EQ(f.Rdg->ItemIndex(), 0);
    std::string t = Roda(f);
    EXPECT_NE(t.find("MERCADO DEMONSTRAÇÃO LTDA"), std::string::npos) << t;
    EXPECT_NE(t.find("Relatório do Resumo por Alíquota no período: 01/02/2024 a 29/02/2024"), std::string::npos) << t;
    EXPECT_NE(t.find("140,00"), std::string::npos) << t;  // taxed 100 + 40
    EXPECT_NE(t.find("VALOR BRUTO"), std::string::npos);
    EXPECT_NE(t.find("184,00"), std::string::npos) << t;  // gross 140 + 2 + 4 + 38
    EXPECT_NE(t.find("178,00"), std::string::npos) << t;  // accounting: no cancellations or discounts
    // Index 0, the form's initial choice, summarises the maps; index 1 turns to the invoices.
    f.Rdg->SetItemIndex(1);
    t = Roda(f);
    EXPECT_NE(t.find("Resumo por Alíquota (NFs Mod.1) no período: 01/02/2024 a 29/02/2024"), std::string::npos) << t;
    EXPECT_NE(t.find("CFOP >>"), std::string::npos) << t;
    EXPECT_NE(t.find("TRIBUTADO 17"), std::string::npos);
    EXPECT_NE(t.find("45,00"), std::string::npos) << t;  // 50 less its 10 % of the discount
    EXPECT_NE(t.find("90,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("500,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("CFOP 5405"), std::string::npos);
    // With no CFOP flagged, the report must still print its total of zero, but without the CFOP
    // heading. The form stays open, so the change has to be picked up at the next click.
    b.Sql("UPDATE CFOP SET SAIR_REL_RESUMO_ALIQ = 'N'");
    t = Roda(f);
    EXPECT_EQ(t.find("CFOP >>"), std::string::npos) << t;
    EXPECT_NE(t.find("Total"), std::string::npos) << t;
    EXPECT_NE(t.find("0,00"), std::string::npos) << t;
}

TEST_F(RelMapas, DetalhadoPeloCodigoGuardadoNoItem) {
    TFrmRelMapaDetalhado f(nullptr, b.Db(), Ctx(), 1);
    f.Show();
    ASSERT_EQ(f.ComboCaixa->Items().Count(), 4);
    EXPECT_EQ(f.ComboCaixa->ItemIndex(), 0);
    EXPECT_EQ(f.ComboCaixa->Items()[1], "02-CAIXA DOIS");
    EXPECT_EQ(f.ComboCaixa->Items()[2], "07-CAIXA SETE");
    EXPECT_EQ(f.ComboCaixa->Items()[3], "123-CAIXA GRANDE");
    // Index 2 stands for register 7, so neither the index nor the position in the list can serve
    // as the code.
    f.ComboCaixa->SetItemIndex(2);
    EXPECT_EQ(f.CaixaEscolhido(), 7);
    std::string t = Roda(f);
    EXPECT_NE(t.find("Relatório do Mapa Resumo no período: 01/02/2024 a 29/02/2024"), std::string::npos) << t;
    EXPECT_NE(t.find("07-CAIXA SETE"), std::string::npos) << t;
    EXPECT_NE(t.find("40,00"), std::string::npos) << t;
    EXPECT_NE(t.find("44,00"), std::string::npos) << t;  // TOTAL
    EXPECT_EQ(t.find("999,00"), std::string::npos) << t;
    f.ComboCaixa->SetItemIndex(3);  // a code above 99 is read back whole
    EXPECT_EQ(f.CaixaEscolhido(), 123);
    t = Roda(f);
    EXPECT_NE(t.find("33,00"), std::string::npos) << t;
}

TEST_F(RelMapas, OficialPerguntaEEntregaAPagina) {
    std::string pagina;
    auto* f = new TFrmRelMapaResumo(nullptr, b.Db(), 1,
                                    [&](ui::Component*, const common::TMatriz& m) { pagina = m.Texto(); });
    f->Show();
    f->EdtData->SetDate(EncodeDate(2024, 2, 1));
    f->EdtNumero->SetText("42");
    // The reply is set before the click, because the question is asked during it. No must leave
    // the page undelivered, and the same form must then deliver it on Yes.
    Messages().Answer(ui::IDNO);
    f->BtnImp->Click();
    EXPECT_EQ(Messages().Last().text, "Confirma a Impressão?");
    EXPECT_TRUE(pagina.empty());
    Messages().Answer(ui::IDYES);
    f->BtnImp->Click();
    EXPECT_NE(pagina.find("000042"), std::string::npos);
    EXPECT_NE(pagina.find("01/02/2024"), std::string::npos);
    // Created without an owner, so the test has to delete it.
    delete f;
}

}  // namespace
