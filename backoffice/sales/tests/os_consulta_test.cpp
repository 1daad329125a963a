// The back office's consult of the point of sale's DAV service orders: the
// query by number and by dates of the company's untransferred orders, the
// three totals, an empty number asking nothing, the kind kept in the ini
// and the printed list with its title and totals.
#include <backoffice/reports/relatorio.h>
#include <backoffice/sales/os_consulta.h>

#include <platform/report/prepared.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>

#include <filesystem>

#include "venda_fixture.h"

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
using platform::sys::Currency;

// The rows are seeded in a base that is no gtest fixture, so the plain test and the window test
// can both build on the same five orders.
class ConsultaOSBase : public venda_teste::BaseVenda {
protected:
    ConsultaOSBase() {
        // The date is already quoted as an SQL literal, since the rows are spliced into the INSERT
        // as text. All five orders open today, so a period of today to today covers each of them
        // and only the other conditions tell them apart.
        const std::string hoje = "'" + platform::sys::FormatDateTime("yyyy-mm-dd", platform::sys::Date()) + "'";
        // Open, closed, transferred, another company's and one of no known sale type.
        for (const std::string& v : {"1, 101, " + hoje + ", NULL, 1, 1, 100.50, 0", "2, 102, " + hoje + ", " + hoje + ", 1, 1, 200, 0",
                                     "3, 103, " + hoje + ", NULL, 1, 1, 999, 1", "4, 104, " + hoje + ", NULL, 2, 1, 50, 0",
                                     "5, 105, " + hoje + ", NULL, 1, 99, 70, 0"})
            Sql("INSERT INTO ORDEM_SERVICO (CODIGO, SEQUENCIA_DAV, DATA_ABERTURA, DATA_FECHAMENTO, COD_EMP, COD_TPV, TOTAL, "
                "FLAG_TRANSFERIDA, COD_CLI) VALUES (" + v + ", 1)");
    }
};
class ConsultaOS : public ConsultaOSBase, public ::testing::Test {};
using JanelaConsultaOS = venda_teste::JanelaVenda<ConsultaOSBase>;

// Orders 1 and 2 are the only ones that may ever be listed: 3 is transferred, 4 belongs to company
// 2 and 5 has sale type 99. A wrong filter shows at once in the totals, because every order has a
// different amount.
TEST_F(ConsultaOS, QueriesAndTotals) {
    struct Caso {
        v::TipoConsOS tipo;
        std::int64_t seq;
        std::size_t linhas;
        const char *abertas, *fechadas;
    };
    const auto hoje = platform::sys::Date();
    // By opening date, orders 1 and 2 give 100.50 open and 200 closed. By closing date only order
    // 2 has a date, so the open total is 0. Number 101 finds order 1 alone, while 103 exists but
    // is transferred and gives no row and zero totals.
    for (const auto& c : std::vector<Caso>{{v::TipoConsOS::DataAbertura, 0, 2, "100.5", "200"},
                                           {v::TipoConsOS::DataFechamento, 0, 1, "0", "200"},
                                           {v::TipoConsOS::Codigo, 101, 1, "100.5", "0"},
                                           {v::TipoConsOS::Codigo, 103, 0, "0", "0"}}) {
        platform::db::Query q(tdb.Db());
        // The same day serves as start and end, so both ends of the period must be included for
        // the date cases to find anything.
        v::MontaConsultaOS({c.tipo, c.seq, hoje, hoje, 1}).Aplica(q);
        q.Open();
        const auto t = v::TotaisDaConsultaOS(q);
        EXPECT_EQ(q.RecordCount(), c.linhas);
        EXPECT_EQ(t.abertas, Currency::FromString(c.abertas));
        EXPECT_EQ(t.fechadas, Currency::FromString(c.fechadas));
        // The sum is made on a copy, so the grand total is compared with the two partial totals as
        // the query returned them.
        Currency g = t.abertas;
        g += t.fechadas;
        EXPECT_EQ(t.geral, g);
    }
    // The number kind has no period in its title; the date kinds append theirs.
    EXPECT_EQ(v::TituloConsOS({v::TipoConsOS::Codigo}), "OS Emitidas");
    EXPECT_EQ(v::TituloConsOS({v::TipoConsOS::DataAbertura, 0, platform::sys::EncodeDate(2026, 3, 1),
                               platform::sys::EncodeDate(2026, 3, 31), 1}),
              "OS Abertas no Período : 01/03/2026 a 31/03/2026");
    EXPECT_EQ(v::ValorConsOS(Currency::FromString("1234.5")), "1.234,50");
}

TEST_F(JanelaConsultaOS, TheWindowListsKeepsItsKindAndPrints) {
    const std::string ini = home.File("dovuzazodav.ini");
    // The kind is written before the window exists because the window is expected to take it up on
    // opening: index 1 is the opening date.
    platform::sys::TIniFile(ini).WriteString("PosicaoCombobox", "FrmConsOrdemServico.ComboCons", "1");
    // Declared outside the block, the transaction outlives the window that is given it.
    platform::db::Transaction tr(tdb.Db());
    {
        v::TFrmConsOrdemServico f(nullptr, tdb.Db(), {tr, "EMPRESA DEMO"}, 1, ini);
        f.Show();
        EXPECT_EQ(f.ComboCons->ItemIndex(), 1);
        EXPECT_EQ(f.GB2->Caption(), "Data Abertura");
        f.BtnOkClick();
        EXPECT_EQ(f.DBGrid1->RowCount(), 2);
        EXPECT_EQ(f.LblAbertas->Caption(), "100,50");
        EXPECT_EQ(f.LblFechadas->Caption(), "200,00");
        EXPECT_EQ(f.LblGeral->Caption(), "300,50");
        std::filesystem::create_directories(home.File("Report"));
        // copy_file throws when the target exists, so this step counts on a home folder without
        // this template.
        std::filesystem::copy_file(std::string(MV_FONTES) + "/Report/OsEmitidas.rpt", home.File("Report/OsEmitidas.rpt"));
        std::string textos;
        // The callback takes the place of the normal presentation and gathers each printed line
        // into textos. It holds textos by reference, so it must be removed before that string goes
        // out of scope.
        backoffice::reports::DefineApresentacao(
            [&](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
                for (const auto& pg : p.pages)
                    for (const auto& i : pg.items)
                        for (const auto& l : i.lines) textos += l + "\n";
            });
        f.BtnImprimirClick();
        backoffice::reports::DefineApresentacao({});
        EXPECT_NE(textos.find("OS Abertas no Período : "), std::string::npos) << textos;
        EXPECT_NE(textos.find("300,50"), std::string::npos) << textos;
        EXPECT_NE(textos.find("EMPRESA DEMO"), std::string::npos);
        // The number kind with nothing typed asks nothing.
        f.ComboCons->SetItemIndex(0);
        // The change handler is called by hand after the index is set, as the buttons' handlers
        // are throughout this test.
        f.ComboConsChange();
        f.BtnOkClick();
        // The grid still shows the two rows of the earlier date query: a consult without a number
        // leaves the old result in place instead of clearing it.
        EXPECT_EQ(f.DBGrid1->RowCount(), 2);
        f.Close();
    }
    // Read only after the window is closed and destroyed, so the value is what it left behind: the
    // kind chosen last, not the 1 it started with.
    EXPECT_EQ(platform::sys::TIniFile(ini).ReadString("PosicaoCombobox", "FrmConsOrdemServico.ComboCons"), "0");
}

}  // namespace
