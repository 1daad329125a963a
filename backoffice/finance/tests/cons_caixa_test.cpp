// The cash-book lookup on a database made from db/: the filters, a movement
// without a cost centre kept, the totals per cost centre, the window and its
// printed list read back from the PDF.
#include <backoffice/finance/cons_caixa_form.h>

#include <backoffice/reports/relatorio.h>
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/render.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;

// Amounts are written as decimal text with a point, so the expected values do not pass through a
// double.
Currency R(const char* s) { return Currency::FromString(s); }
const TDateTime D1 = EncodeDate(2026, 3, 1), D5 = EncodeDate(2026, 3, 5), D31 = EncodeDate(2026, 3, 31);

// Runs a shell command and returns what it wrote to standard output. A pipe that could not be
// opened gives an empty string, the same as a command that printed nothing, and the exit status is
// not reported. The unique_ptr closes the pipe on leaving.
std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

// Gives each test its own database with six cash movements, a home folder for the report, and a
// lookup service for company 1.
class ConsCaixa : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // Access checks are answered yes for the whole test, so the window opens without any
        // rights in the database.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        Sql("INSERT INTO CENTRO_CUSTO (CODIGO, CONTA, DESCRICAO, TIPO, RECEITA_DESPESA, DEBCRED) VALUES"
            " (901, '901001', 'ALUGUEL', 'A', 'D', 0)");
        Sql("INSERT INTO CENTRO_CUSTO (CODIGO, CONTA, DESCRICAO, TIPO, RECEITA_DESPESA, DEBCRED) VALUES"
            " (902, '902001', 'VENDAS AVULSAS', 'A', 'R', 1)");
        // Movements 1 to 4 belong to company 1 and fall in March 2026. The fifth is another
        // company's and the sixth is dated 1 April, so a March search for company 1 finds four.
        Mov(1, "PAGAMENTO ALUGUEL", "2026-03-01", "D", "800", 901, 1);
        Mov(2, "Venda de sucata", "2026-03-05", "C", "120.5", 902, 1);
        // A debit on the revenue centre 902: its March total must be the net 120.50 - 20 = 100.50,
        // not the sum of both amounts.
        Mov(3, "ESTORNO VENDA", "2026-03-06", "D", "20", 902, 1);
        Mov(4, "DEPOSITO EFETUADO", "2026-03-05", "C", "300", 0, 1);  // INS_FLUXO of a deposit: no cost centre
        Mov(5, "OUTRA EMPRESA", "2026-03-05", "C", "999", 902, 2);
        Mov(6, "FORA DO PERIODO", "2026-04-01", "C", "5", 902, 1);
    }
    // The presentation handler set by the window test refers to that test's locals and to the
    // fixture, so it is replaced by an empty one here, which also covers a test that ended early.
    void TearDown() override {
        backoffice::reports::DefineApresentacao({});
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // Runs one statement in its own committed transaction, so the service and the windows see its
    // effect when they read afterwards.
    void Sql(const std::string& sql) {
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(sql);
        q.ExecSQL();
        s.Commit();
    }
    // Writes one movement by building the statement as text. The amount goes in unquoted as a
    // number, and centre 0 stands for no cost centre and is written as NULL.
    void Mov(int cod, const char* motivo, const char* data, const char* dc, const char* valor, int centro, int emp) {
        Sql("INSERT INTO FLUXO_CAIXA (COD, MOTIVO, DATA_MOVIMENTO, HORA_MOVIMENTO, DC, ESPECIE, VALOR_MOVIMENTO,"
            " COD_EMP, COD_CENTROCUSTO) VALUES (" + std::to_string(cod) + ", '" + motivo + "', '" + data +
            "', '10:00:00', '" + dc + "', 'DINHEIRO', " + valor + ", " + std::to_string(emp) + ", " +
            (centro ? std::to_string(centro) : std::string("NULL")) + ")");
    }
    platform::sys::TempFolder home{"mvconscaixa"};
    db::testing::TempDatabase tdb;
    // Declared after tdb because it is built from tdb's database; members are constructed in the
    // order of declaration.
    f::ConsultaCaixaService s{tdb.Db(), 1};
};

TEST_F(ConsCaixa, FiltersAndTotalsPerCostCentre) {
    // Reduces a search to its motives in the order returned, so the comparisons below check the
    // order too.
    auto motivos = [&](f::FiltroConsCaixa fl) {
        std::vector<std::string> r;
        for (const auto& l : s.Lancamentos(fl)) r.push_back(l.motivo);
        return r;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(motivos({D1, D31, "", ""}).size(), 4u);
    EXPECT_EQ(motivos({D1, D31, "902001", ""}), (V{"Venda de sucata", "ESTORNO VENDA"}));
    EXPECT_EQ(motivos({D1, D31, "", "venda"}), (V{"Venda de sucata", "ESTORNO VENDA"}));  // whatever the case
    // The one movement of 901001 is dated 1 March, so a period of the single day 5 March leaves it
    // out.
    EXPECT_EQ(motivos({D5, D5, "901001", ""}), V{});
    const auto t = f::TotaisPorCentro(s.Lancamentos({D1, D31, "", ""}));
    // Three groups: the deposit without a centre comes first under an empty name with 300, then
    // 901001, then 902001.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].centroCusto, "");
    EXPECT_EQ(t[0].valor, R("300"));
    EXPECT_EQ(t[1].centroCusto, "901001 - ALUGUEL");
    EXPECT_EQ(t[1].valor, R("800"));  // a debit balance shown as its absolute value
    EXPECT_EQ(t[2].valor, R("100.50"));
}

TEST_F(ConsCaixa, TheWindowListsColoursAndPrints) {
    auto* c = new f::TFrmConsLancCaixa(nullptr, tdb.Db(), 1, "MERCEARIA DEMO LTDA");
    c->Show();
    ProcessEvents();
    EXPECT_EQ(c->Caption(), "Consulta de Lançamento do Caixa");
    // Imitates typing: the field has the focus, gets its text, and loses the focus to EdtMotivo.
    // The account is checked on that move, so the message and the description are looked at after
    // the events have run.
    c->EdtCentroCusto->SetFocus();
    c->EdtCentroCusto->SetText("999999");
    c->EdtMotivo->SetFocus();
    ProcessEvents();
    EXPECT_EQ(Messages().Last().text, "Centro de custo não cadastrado");
    c->EdtCentroCusto->SetText("902001");
    c->EdtMotivo->SetFocus();
    ProcessEvents();
    EXPECT_EQ(c->EdtDescricao->Text(), "VENDAS AVULSAS");
    c->EdtDataIni->SetDate(D1);
    c->EdtDataFin->SetDate(D31);
    // The account 902001 is still in its field, so the search brings just that centre's two March
    // movements.
    c->BtnConsultarClick();
    ASSERT_EQ(c->DBGrid1->RowCount(), 2);
    EXPECT_EQ(c->DBGrid1->CellText(1, 0), "902001 - VENDAS AVULSAS");
    EXPECT_EQ(c->DBGrid1->CellText(3, 0), "120,50");
    // Row 0 is the credit of 120,50 and row 1 the debit of 20; the background tells the direction
    // apart.
    EXPECT_EQ(c->DBGrid1->RowBackground(0), ui::TColor(0xBBFFBB));
    EXPECT_EQ(c->DBGrid1->RowBackground(1), ui::TColor(0x9191FF));

    const char* fonte = std::getenv("MV_SOURCE_DIR");
    // The printed part needs the report layout from the source tree and pdftotext; "command -v"
    // prints nothing when the tool is not installed. The checks above have already run by then.
    if (!fonte || Executa("command -v pdftotext").empty()) GTEST_SKIP() << "no MV_SOURCE_DIR or pdftotext";
    // The layout is put under Report in the folder that SetUp named in MV_HOME.
    std::filesystem::create_directories(home.File("Report"));
    std::filesystem::copy_file(std::string(fonte) + "/Report/LancamentoCaixa.rpt", home.File("Report/LancamentoCaixa.rpt"));
    platform::report::PreparedReport pronto;
    // Takes the place of showing the report: keeps the prepared pages for the colour check and
    // writes the PDF for the text check. It must be set before the report button is clicked.
    backoffice::reports::DefineApresentacao(
        [this, &pronto](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
            pronto = p;
            platform::report::exportPdf(p, home.File("rel.pdf"));
        });
    // With the account cleared the report covers all four movements of the period, including the
    // one without a centre.
    c->EdtCentroCusto->SetText("");
    c->BtnRelatorioClick();
    // -layout keeps the columns placed as on the page, and "-" sends the text to standard output,
    // where Executa picks it up.
    const std::string t = Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null");
    EXPECT_NE(t.find("Relatório Movimento de Fluxo de Caixa"), std::string::npos) << t;
    EXPECT_NE(t.find("Movimentação de Caixa período de 01/03/2026 à 31/03/2026"), std::string::npos) << t;
    EXPECT_NE(t.find("901001 - ALUGUEL"), std::string::npos) << t;
    EXPECT_NE(t.find("100,50"), std::string::npos) << t;
    EXPECT_NE(t.find("DEPOSITO EFETUADO"), std::string::npos) << t;
    // Each movement's line in its direction's colour: debits red, credits black.
    const auto vermelho = platform::report::Color::parse("red");
    // Maps a motive to whether it was printed in red. A motive that was not printed has no entry,
    // so the comparison below also proves that all four lines are there.
    std::map<std::string, bool> linhas;
    for (const auto& pagina : pronto.pages)
        for (const auto& i : pagina.items)
            for (const char* motivo : {"PAGAMENTO ALUGUEL", "ESTORNO VENDA", "Venda de sucata", "DEPOSITO EFETUADO"})
                if (!i.lines.empty() && i.lines.front() == motivo) linhas[motivo] = i.font.color == vermelho;
    EXPECT_EQ(linhas, (std::map<std::string, bool>{{"DEPOSITO EFETUADO", false}, {"ESTORNO VENDA", true},
                                                   {"PAGAMENTO ALUGUEL", true}, {"Venda de sucata", false}}));
    c->Close();
    ProcessEvents();
}

}  // namespace
