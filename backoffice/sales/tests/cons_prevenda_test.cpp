// The pre-sale and budget consults and the items of a sale: the searches on a
// database made from db/ (by sequence of the company, a one-day range, the
// open ones), the status texts and totals as tables, and the windows
// offscreen: red rows, the listing's title and totals, the kept search kind,
// the items view of the sale its caller gives.
#include <backoffice/reports/relatorio.h>
#include <backoffice/sales/cons_prevenda.h>
#include <backoffice/sales/cons_prevenda_form.h>
#include <backoffice/sales/itens_venda_form.h>

#include <platform/report/prepared.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>

#include "venda_fixture.h"

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace sys = platform::sys;
using platform::sys::Currency;
using platform::sys::TDateTime;

// Follows pre-sales and budgets from the bare status rules, through the query that lists them, to
// the windows that show, total and print them. One set of seeded documents serves both the query
// tests and the window tests: it is written by a base class constructor, and each fixture adds its
// own test base. Printed reports are not shown but caught as text, so a test can search them. The
// last test is separate and checks the item list of a single sale.
TEST(ConsDavRegras, StatusTextsAndTotals) {
    struct Caso {
        v::DocumentoDav d;
        int status;
        const char* texto;
        // where the 10,00 goes: open, closed, cancelled, general
        int abertas, fechadas, canceladas, geral;
    };
    const auto P = v::DocumentoDav::PreVenda, O = v::DocumentoDav::Orcamento;
    // Status 5 is the unknown case and the two documents differ on it: a pre-sale adds to no
    // total, not even the general one, while a budget counts as closed. The text is empty for
    // both.
    for (const auto& c : std::vector<Caso>{{P, 0, "ABERTA", 10, 0, 0, 10},
                                           {P, 1, "FECHADA", 0, 10, 0, 10},
                                           {P, 2, "CANCELADA", 0, 0, 10, 10},
                                           {P, 5, "", 0, 0, 0, 0},
                                           {O, 0, "ABERTO", 10, 0, 0, 10},
                                           {O, 1, "FECHADO", 0, 10, 0, 10},
                                           {O, 5, "", 0, 10, 0, 10}}) {
        EXPECT_EQ(v::StatusDav(c.d, c.status), c.texto);
        // SomaConsDav adds to the totals it is given, so each row starts from fresh ones.
        v::TotaisConsDav t;
        v::SomaConsDav(c.d, c.status, Currency::FromDouble(10), t);
        EXPECT_EQ(t.abertas, Currency::FromDouble(c.abertas)) << c.status;
        EXPECT_EQ(t.fechadas, Currency::FromDouble(c.fechadas)) << c.status;
        EXPECT_EQ(t.canceladas, Currency::FromDouble(c.canceladas)) << c.status;
        EXPECT_EQ(t.geral, Currency::FromDouble(c.geral)) << c.status;
    }
    const auto d1 = sys::EncodeDate(2026, 3, 1), d2 = sys::EncodeDate(2026, 3, 2);
    // The dates enter the title only when the search was by date; the other two kinds are given
    // the same dates and must leave them out.
    EXPECT_EQ(v::TituloListagemDav(P, v::ModoConsDav::Data, d1, d2), "Pré-Vendas Emitidas no Período: 01/03/2026 a 02/03/2026");
    // The two spaces before the dash belong to the expected text, here and in the budget title.
    EXPECT_EQ(v::TituloListagemDav(P, v::ModoConsDav::EmAberto, d1, d2), "Pré-Vendas Emitidas  - Abertas");
    EXPECT_EQ(v::TituloListagemDav(P, v::ModoConsDav::Codigo, d1, d2), "Pré-Vendas Emitidas");
    // A range of one day is still written with both ends.
    EXPECT_EQ(v::TituloListagemDav(O, v::ModoConsDav::Data, d1, d1), "Orcamentos Emitidos no Período: 01/03/2026 a 01/03/2026");
    EXPECT_EQ(v::TituloListagemDav(O, v::ModoConsDav::EmAberto, d1, d2), "Orcamentos Emitidos  - Em Abertos");
    EXPECT_EQ(v::TituloListagemDav(O, v::ModoConsDav::Codigo, d1, d2), "Orcamentos Emitidos");
}

// Knows nothing of the test framework's SetUp, so it can be combined with a plain test as well as
// with the window fixture.
class DavBase : public venda_teste::BaseVenda {
protected:
    DavBase() {
        // Pre-sales of 01/03 (sequences 501-503, statuses 0-2), one of 02/03 and one of company 2.
        const char* pre[] = {"(1, '2026-03-01', 1, 0, 30.00, 501)", "(2, '2026-03-01', 1, 1, 20.00, 502)",
                             "(3, '2026-03-01', 1, 2, 5.00, 503)",  "(4, '2026-03-02', 1, 0, 7.00, 504)",
                             "(5, '2026-03-01', 2, 0, 9.00, 505)"};
        // size() - 1 is the position of the closing parenthesis, so the three shared values go in
        // just before it: "(1, ..., 501)" becomes "(1, ..., 501, 1, 1, 1)", for customer, type and
        // seller.
        for (const char* p : pre)
            Sql(std::string("INSERT INTO PRE_VENDA (COD_PRE, DATA_PRE, COD_EMP, STATUS_PRE, TOTAL_PRE, SEQUENCIA_PAF, "
                            "COD_CLI, COD_TPV, COD_VEND) VALUES ") +
                std::string(p).insert(std::string(p).size() - 1, ", 1, 1, 1"));
        // Internal codes 1 to 3 differ from the sequences 601 to 603, so a search that used the
        // wrong one would show. The statuses are open, unknown and closed.
        const char* orc[] = {"(1, 601, 1, '2026-03-01', 0, 11.00)", "(2, 602, 1, '2026-03-01', 5, 12.00)",
                             "(3, 603, 1, '2026-03-01', 1, 13.00)"};
        for (const char* o : orc)
            Sql(std::string("INSERT INTO ORCAMENTO (CODIGO, SEQUENCIA_DAV, COD_EMP, DATA, STATUS, TOTAL, COD_CLI, "
                            "COD_TPV, COD_VEND) VALUES ") +
                std::string(o).insert(std::string(o).size() - 1, ", 1, 1, 1"));
    }
    // Runs one search for company 1 and returns each hit as "sequence status", in the order of the
    // query. Without dates it searches the single day 01/03/2026.
    std::vector<std::string> Busca(v::DocumentoDav d, v::ModoConsDav m, const char* chave = "",
                                   TDateTime ini = sys::EncodeDate(2026, 3, 1), TDateTime fim = sys::EncodeDate(2026, 3, 1)) {
        // The search gets its own transaction, started after the seeding has been done.
        platform::db::Transaction tr(tdb.Db());
        tr.StartTransaction();
        platform::db::Query q(tdb.Db(), tr);
        // The filter is filled by position: search kind, key, first day, last day, company.
        // Reordering its fields would break this call.
        v::AbreConsDav(q, d, {m, chave, ini, fim, 1});
        std::vector<std::string> r;
        const bool pre = d == v::DocumentoDav::PreVenda;
        for (; !q.Eof(); q.Next())
            r.push_back(q.FieldByName(pre ? "SEQUENCIA_PAF" : "SEQUENCIA_DAV").AsString() + " " +
                        q.FieldByName("CALC_STATUS").AsString());
        tr.Commit();
        return r;
    }
};

// DavBase comes first, so the database is seeded before the test part is constructed.
class ConsDavServico : public DavBase, public ::testing::Test {};

TEST_F(ConsDavServico, SearchesBySequenceDayAndOpenOnesOfTheCompany) {
    const auto P = v::DocumentoDav::PreVenda, O = v::DocumentoDav::Orcamento;
    // The PAF sequence, not the internal code; another company's is not found.
    EXPECT_EQ(Busca(P, v::ModoConsDav::Codigo, "502"), (std::vector<std::string>{"502 FECHADA"}));
    EXPECT_TRUE(Busca(P, v::ModoConsDav::Codigo, "505").empty());
    EXPECT_TRUE(Busca(P, v::ModoConsDav::Codigo, "2").empty());
    // A key that is no number is an error, not an empty result.
    EXPECT_THROW(Busca(P, v::ModoConsDav::Codigo, "5x"), std::exception);
    // A one-day range finds that day's documents.
    EXPECT_EQ(Busca(P, v::ModoConsDav::Data), (std::vector<std::string>{"501 ABERTA", "502 FECHADA", "503 CANCELADA"}));
    // The open search ignores the dates: 504 is of 02/03 and appears although the range passed is
    // 01/03 only. The company still counts, so 505 is left out.
    EXPECT_EQ(Busca(P, v::ModoConsDav::EmAberto), (std::vector<std::string>{"501 ABERTA", "504 ABERTA"}));
    // "602 " ends in a space because its status text is empty.
    EXPECT_EQ(Busca(O, v::ModoConsDav::Data), (std::vector<std::string>{"601 ABERTO", "602 ", "603 FECHADO"}));
    // 602, with the unknown status, is not taken as open.
    EXPECT_EQ(Busca(O, v::ModoConsDav::EmAberto), (std::vector<std::string>{"601 ABERTO"}));
    EXPECT_EQ(Busca(O, v::ModoConsDav::Codigo, "603"), (std::vector<std::string>{"603 FECHADO"}));
}

// ---- the windows ------------------------------------------------------------------

class ConsDavJanela : public venda_teste::JanelaVenda<DavBase> {
protected:
    void SetUp() override {
        JanelaVenda::SetUp();
        // Reports go to this function in place of a preview, which keeps the windows from waiting
        // on a modal form.
        backoffice::reports::DefineApresentacao(
            [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
                // Keeps only the latest report, so a match can't come from an earlier print.
                texto.clear();
                for (const auto& pg : p.pages)
                    for (const auto& i : pg.items)
                        for (const auto& l : i.lines) texto += l + "\n";
            });
    }
    void TearDown() override {
        // The function holds a pointer to this fixture and has to be removed before the fixture is
        // gone.
        backoffice::reports::DefineApresentacao({});
        JanelaVenda::TearDown();
    }
    std::string texto;
};

TEST_F(ConsDavJanela, ThePreSaleConsultTotalsListsAndKeepsItsSearchKind) {
    // Held by pointer because the test later replaces it with a second window, to see what the
    // first one left behind.
    auto f = std::make_unique<v::TFrmConsPreVenda>(nullptr, tdb.Db(), 1, "MERCADO DEMONSTRACAO");
    f->Show();
    EXPECT_EQ(f->Caption(), "Consulta de Pré-Venda");
    EXPECT_EQ(f->ComboCons->Text(), "CÓDIGO");
    EXPECT_EQ(f->GrpChave->Caption(), "Código da Pré-Venda");
    for (auto* t : f->Totais) EXPECT_EQ(t->Caption(), "0,00");
    // An empty key: nothing searched.
    f->BtnOKClick();
    EXPECT_FALSE(f->Consulta().Active());
    f->ComboCons->SetItemIndex(1);
    // Setting the index alone is not relied on to switch the key fields; the change handler is
    // called for that.
    f->ComboConsChange();
    EXPECT_EQ(f->GrpChave->Caption(), "Data");
    EXPECT_TRUE(f->EdtDataIni->Visible());
    f->EdtDataIni->SetDate(sys::EncodeDate(2026, 3, 1));
    f->EdtDataFin->SetDate(sys::EncodeDate(2026, 3, 1));
    f->BtnOKClick();
    ASSERT_EQ(f->DBGrid1->RowCount(), 3);
    std::vector<std::string> totais;
    for (auto* t : f->Totais) totais.push_back(t->Caption());
    // Open, closed, cancelled and general, in the order of the labels: 30 + 20 + 5 = 55. Cancelled
    // documents are part of the general total.
    EXPECT_EQ(totais, (std::vector<std::string>{"30,00", "20,00", "5,00", "55,00"}));
    // The cancelled one in red, the others as they are.
    EXPECT_EQ(f->DBGrid1->RowColor(2), std::optional<ui::TColor>(ui::clRed));
    // No value means the row keeps the grid's own colour.
    EXPECT_FALSE(f->DBGrid1->RowColor(0).has_value());
    f->BtnImprimirClick();
    EXPECT_NE(texto.find("Pré-Vendas Emitidas no Período: 01/03/2026 a 01/03/2026"), std::string::npos) << texto;
    EXPECT_NE(texto.find("MERCADO DEMONSTRACAO"), std::string::npos);
    EXPECT_NE(texto.find("CANCELADA"), std::string::npos);
    EXPECT_NE(texto.find("55,00"), std::string::npos);
    // Without the right the search stops.
    negado = "PreVendasEmitidas1/C";
    f->BtnOKClick();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    // The refusal would otherwise hold for the windows opened further down.
    negado.clear();
    f->Close();
    ProcessEvents();
    // The index of the search kind is saved on closing, under the window's name without its
    // leading T; 1 is DATA.
    EXPECT_EQ(sys::TIniFile(home.File("dovuzazodav.ini")).ReadString("PosicaoCombobox", "FrmConsPreVenda.ComboCons"), "1");
    // Shown again: the kind kept.
    f = std::make_unique<v::TFrmConsPreVenda>(nullptr, tdb.Db(), 1, "");
    f->Show();
    EXPECT_EQ(f->ComboCons->Text(), "DATA");
    f->Close();
    v::TFrmConsOrcamento o(nullptr, tdb.Db(), 1, "");
    o.Show();
    EXPECT_EQ(o.Caption(), "Consulta de Orçamento");
    // The budget window has a key of its own, so the DATA saved by the pre-sale window does not
    // reach it.
    EXPECT_EQ(o.ComboCons->Text(), "CÓDIGO");
    o.ComboCons->SetItemIndex(2);
    o.ComboConsChange();
    // The open search needs neither a code nor dates, so the key group is disabled.
    EXPECT_FALSE(o.GrpChave->Enabled());
    o.BtnOKClick();
    // Three totals, one fewer than the pre-sale window, which also has a cancelled one. Only 601
    // is open, so the closed total stays at 0,00.
    ASSERT_EQ(o.Totais.size(), 3u);
    EXPECT_EQ(o.Totais[0]->Caption(), "11,00");
    EXPECT_EQ(o.Totais[1]->Caption(), "0,00");
    o.BtnImprimirClick();
    EXPECT_NE(texto.find("Orcamentos Emitidos  - Em Abertos"), std::string::npos);
    // The buttons themselves: "OK" searches again, "Sair" closes and keeps the kind.
    o.Totais[0]->SetCaption("");
    o.BtnOK->Click();
    // The caption was emptied just before, so the amount can be back only if the click really
    // searched.
    EXPECT_EQ(o.Totais[0]->Caption(), "11,00");
    o.BtnSair->Click();
    ProcessEvents();
    EXPECT_EQ(sys::TIniFile(home.File("dovuzazodav.ini")).ReadString("PosicaoCombobox", "FrmConsOrcamento.ComboCons"), "2");
}

TEST_F(ConsDavJanela, TheItemsViewShowsTheSaleItsCallerGives) {
    Sql("INSERT INTO VENDAS (COD_VEN, DATA_VEN, COD_EMP, COD_CLI, COD_TPV, COD_VEND, TOTAL_VEN) VALUES (900, "
        "'2026-03-01', 1, 1, 1, 1, 8)");
    // The total column is computed per item: 1 × 10 - 2 = 8,00 here, and 2 × 2,5 - 0 = 5,00 for
    // the cancelled item that follows.
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO, COD_EMP) VALUES (900, 1, "
        "2701, 1, 10, 2, 0, 1)");
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO, COD_EMP) VALUES (900, 2, "
        "2704, 2, 2.5, 0, 1, 1)");
    v::TFrmItensVenda f(nullptr, tdb.Db());
    f.SetTag(3);
    // Has to come before Show, which is when the items of that sale are listed.
    f.DefineVenda(900);
    f.Show();
    EXPECT_EQ(f.Caption(), "Itens da Venda");
    ASSERT_EQ(f.DBGrid1->RowCount(), 2);
    EXPECT_EQ(f.DBGrid1->CellText(7, 0), "8,00");
    // The cancelled item in red, its total still computed.
    EXPECT_EQ(f.DBGrid1->RowColor(1), std::optional<ui::TColor>(ui::clRed));
    EXPECT_EQ(f.DBGrid1->CellText(7, 1), "5,00");
    f.Close();
    // No sale given: the list stays empty.
    v::TFrmItensVenda vazio(nullptr, tdb.Db());
    vazio.SetTag(7);
    vazio.Show();
    // Without a sale the query is not even opened, which is more than showing no rows.
    EXPECT_FALSE(vazio.Itens().Active());
}

}  // namespace
