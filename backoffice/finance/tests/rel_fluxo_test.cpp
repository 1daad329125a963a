// The cash-flow reports on a database made from db/: a day's balance and
// subtotal, the period's totals without openings, the hotel conference with
// a room account's advance, and the income statement with and without the
// cash sales, read back from the PDF with pdftotext.
#include <backoffice/finance/fluxo_caixa.h>
#include <backoffice/finance/registros.h>
#include <backoffice/finance/rel_fluxo.h>
#include <backoffice/finance/rel_fluxo_form.h>
#include <backoffice/reports/relatorio.h>

#include "backoffice/finance/tests/relatorios_teste.h"

#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/report/engine.h>
#include <platform/report/render.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::EncodeDate;

// Seeds a temporary database, checks the datasets that the report loaders fill against totals
// worked out by hand, then prints the same data through the forms and looks for the amounts in the
// PDF's text. The fixture holds what both halves share: database, home folder, permission flag and
// print counter. Modelos() installs the hook that captures a print, so it comes before a click on
// a print button, and Pdf() after it. Where templates or pdftotext are missing, a test skips at
// that point, its dataset checks already done. Amounts go in with a decimal point and come out
// with a decimal comma.
Currency R(const char* s) { return Currency::FromString(s); }

using backoffice::finance::teste::Executa;
using backoffice::finance::teste::Linha;

// Covers the pure rules behind the reports, with no database, so a wrong sum here is told apart
// from a wrong query in the tests below.
TEST(RegrasFluxo, DayBalanceAndAccountNumbers) {
    // The day's balance is credits less debits, 50 - 30 = 20. The subtotal adds it to the opening
    // amount less the withdrawal, 100 - 20 + 20 = 100. The next case has a debit alone and must
    // come out negative, not clamped to zero.
    const auto s = f::SaldoDoDiaFluxo(R("100"), R("20"), R("50"), R("30"));
    EXPECT_EQ(s.saldoDia, R("20"));
    EXPECT_EQ(s.subtotal, R("100"));
    EXPECT_EQ(f::SaldoDoDiaFluxo(R("0"), R("0"), R("0"), R("45.5")).subtotal, R("-45.5"));
    // The digits are cut into groups of one, two and three, so 202001 becomes 2, 02 and 001. A
    // shorter number stops at the groups it has, and blanks around the number are dropped before
    // the cut.
    for (auto [c, p] : {std::pair{"2", "2"}, {"201", "2.01"}, {"202001", "2.02.001"}, {" 305 ", "3.05"}})
        EXPECT_EQ(f::ContaPontuada(c), p) << c;
    // This format has no thousands separator, unlike the day report further down, which prints
    // 1.050,50. Zero is written out in full and not left blank.
    EXPECT_EQ(f::ValorMovFluxo(R("1234.5")), "R$ 1234,50");
    EXPECT_EQ(f::ValorMovFluxo(R("0")), "R$ 0,00");
}

// Gives each test its own database and home folder and keeps the insert helpers short. The helpers
// write for company 1, the company that the loaders and forms are opened with.
class RelFluxo : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // The lambda reads permite at the moment of the check, so a test can withdraw the right
        // halfway through, with the form already open.
        common::DefineVerificaAcesso([this](std::string_view, std::string_view) { return permite; });
        // The cost centres must be in place before a test calls Centro(), which looks their codes
        // up by account number.
        f::SemeiaCentrosCusto(tdb.Db());
        // Pagamento() refers to these three codes. The type matters as much as the name: the TR
        // row is the change given back, which the reports leave out or deduct, while DN and CC are
        // money received.
        Sql("INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'DN')");
        Sql("INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (2, 'TROCO', 'TR')");
        Sql("INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (3, 'CARTAO', 'CC')");
    }
    // Both hooks are global and hold lambdas that capture this fixture, so they are emptied before
    // it is destroyed. Otherwise a later test could call into a dead object.
    void TearDown() override {
        backoffice::reports::DefineApresentacao({});
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // The helper is named in full because this member hides the shorter name; a plain Sql(...)
    // here would look no further than the member itself.
    void Sql(const std::string& sql) { backoffice::finance::teste::Sql(tdb.Db(), sql); }
    // Turns an account number such as 305 into the CODIGO that FLUXO_CAIXA stores, so that the
    // tests don't depend on the codes the seeding hands out.
    int Centro(const char* conta) {
        return static_cast<int>(pdb::QueryInt(tdb.Db(), "SELECT CODIGO FROM CENTRO_CUSTO WHERE CONTA = :C", {{"C", conta}}));
    }
    // Adds one cash book line, dc being C for money in and D for money out. The values are pasted
    // into the statement as they are: valor needs a decimal point and motivo must hold no quote. A
    // centro of 0 is stored as NULL, a movement without a cost centre.
    void Movimento(int cod, const char* data, const char* dc, const char* valor, const char* motivo, int centro = 0) {
        Sql(std::string("INSERT INTO FLUXO_CAIXA (COD, MOTIVO, DATA_MOVIMENTO, HORA_MOVIMENTO, DC, VALOR_MOVIMENTO,"
                        " COD_EMP, COD_CENTROCUSTO) VALUES (") +
            std::to_string(cod) + ", '" + motivo + "', '" + data + "', '10:00', '" + dc + "', " + valor + ", 1, " +
            (centro ? std::to_string(centro) : "NULL") + ")");
    }
    // Adds the sale's header alone; how it was paid comes from Pagamento(). A conta of 0 is stored
    // as NULL, meaning the sale belongs to no room account.
    void Venda(int cod, const char* data, const char* total, int cancelada = 0, int conta = 0) {
        Sql(std::string("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, TOTAL_VEN, CANCELADA_VEN, COD_CONTA) VALUES (") +
            std::to_string(cod) + ", 1, '" + data + "', " + total + ", " + std::to_string(cancelada) + ", " +
            (conta ? std::to_string(conta) : "NULL") + ")");
    }
    // Adds one payment to a sale. A sale paid in several ways takes several calls, and the change
    // is a row of its own with a positive amount.
    void Pagamento(int venda, int forma, const char* valor) {
        Sql("INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (" + std::to_string(venda) + ", " +
            std::to_string(forma) + ", " + valor + ")");
    }
    // The templates of Report/ and the report captured as a PDF.
    bool Modelos() {
        // Both conditions are checked before anything is copied or hooked, so a false result
        // leaves the fixture as it was and the caller can skip.
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        if (!fonte || Executa("command -v pdftotext").empty()) return false;
        // Creates Report and Report/Hotel in one go; copy_file makes no folders. It also refuses
        // to overwrite by default, so Modelos() is meant to run once per test.
        std::filesystem::create_directories(home.File("Report/Hotel"));
        for (const char* t : {"FluxoCaixa.rpt", "Hotel/FluxoCaixaHotel.rpt", "MovimentoFluxoCaixa.rpt", "RelFluxo.rpt"})
            std::filesystem::copy_file(std::string(fonte) + "/Report/" + t, home.File("Report/") + t);
        // Stands in for the preview and the printer alike: the requested output is ignored, so
        // both kinds of button end in the same file.
        backoffice::reports::DefineApresentacao(
            [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
                // Counted before the export, so a test can tell a refused click from one that
                // printed.
                ++impressos;
                platform::report::exportPdf(p, home.File("rel.pdf"));
            });
        return true;
    }
    // Returns the text of the latest report. The file is overwritten by each print and stays there
    // after a refused one, so call this right after a click that prints. The -layout option keeps
    // a label and its amount on one line, which the Linha() checks rely on.
    std::string Pdf() {
        const std::string t = Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null");
        // Setting MV_SHOW_PDF dumps the extracted text, a help when a template changes and a
        // search stops matching.
        if (std::getenv("MV_SHOW_PDF")) std::fprintf(stderr, "%s\n", t.c_str());
        return t;
    }

    bool permite = true;
    int impressos = 0;
    platform::sys::TempFolder home{"mvfluxo"};
    db::testing::TempDatabase tdb;
};

TEST_F(RelFluxo, CashFlowGivesEachDayItsBalanceAndThePeriodItsTotals) {
    // The day opens with 100 and has 20 withdrawn. With the 50 in and 30 out below, these are the
    // figures of the first rule test, now read from tables.
    Sql("INSERT INTO FLUXO_ABRE_FECHA (COD, DATA, AF, HORA, VALOR_COLOCADO, VALOR_INICIAL, VALOR_RETIRADO, COD_EMP)"
        " VALUES (1, '2024-03-04', 'A', '08:00', 100, 100, 20, 1)");
    Movimento(1, "2024-03-04", "C", "50", "VENDA BALCAO");
    Movimento(2, "2024-03-04", "D", "30", "PAGAMENTO FRETE");
    Movimento(3, "2024-03-06", "C", "12.5", "SEM ABERTURA");  // a day without an opening
    Movimento(4, "2024-04-01", "C", "999", "FORA DO PERIODO");
    f::DadosRelFluxo d;
    f::CarregaRelFluxo(tdb.Db(), 1, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), d);
    // A day gets its record from an opening. The movement of the 6th has none, so the 4th stands
    // alone here and its two movements are the items.
    ASSERT_EQ(d.fluxos.RecordCount(), 1u);
    EXPECT_EQ(d.fluxos.FieldByName("SALDO_DIA").AsCurrency(), R("20"));
    EXPECT_EQ(d.fluxos.FieldByName("SUBTOTAL").AsCurrency(), R("100"));
    EXPECT_EQ(d.fluxos.FieldByName("STATUS").AsString(), "Aberto");
    EXPECT_EQ(d.itens.RecordCount(), 2u);
    // The 120 is 100 + 50 - 30: the withdrawal of 20 is not taken off here, as it is in the
    // SUBTOTAL of 100.
    EXPECT_EQ(d.soma.FieldByName("VALOR_TOTAL").AsCurrency(), R("120"));
    // The period's totals come from the movements, opened day or not: 50 + 12.5 = 62.5 in, 30 out,
    // 32.5 left. The 999 of April stays out.
    EXPECT_EQ(d.somaFinal.FieldByName("ENTRADAS").AsCurrency(), R("62.5"));
    EXPECT_EQ(d.somaFinal.FieldByName("SAIDAS").AsCurrency(), R("30"));
    EXPECT_EQ(d.somaFinal.FieldByName("SALDO").AsCurrency(), R("32.5"));
    // A period without openings: nothing per day, the totals still there.
    f::CarregaRelFluxo(tdb.Db(), 1, EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 31), d);
    // The same structure is loaded a second time, so this also shows that a load replaces the
    // earlier records and doesn't add to them.
    EXPECT_EQ(d.fluxos.RecordCount(), 0u);
    EXPECT_EQ(d.somaFinal.FieldByName("ENTRADAS").AsCurrency(), R("12.5"));

    if (!Modelos()) GTEST_SKIP() << "templates or pdftotext missing";
    auto* w = new f::TfrmRelFluxoSel(nullptr, tdb.Db(), 1, "MERCEARIA DEMO LTDA");
    w->Show();
    EXPECT_EQ(w->Caption(), "Relatório Fluxo de Caixa");
    w->EdtDataIni->SetDate(EncodeDate(2024, 3, 1));
    w->EdtDataFin->SetDate(EncodeDate(2024, 3, 31));
    w->BtnImprimir->Click();
    const std::string t = Pdf();
    EXPECT_NE(t.find("Período de 01/03/2024 à 31/03/2024"), std::string::npos) << t;
    EXPECT_EQ(t.find("1899"), std::string::npos) << t;  // the header's time is a time
    EXPECT_NE(t.find("Dia: 04/03/2024"), std::string::npos) << t;
    EXPECT_NE(t.find("Saldo do dia: 20,00"), std::string::npos) << t;
    EXPECT_NE(t.find("Subtotal: 100,00"), std::string::npos) << t;
    EXPECT_NE(t.find("PAGAMENTO FRETE"), std::string::npos) << t;
    // The movement of the 6th is not listed for lack of an opening, yet its 12,50 is part of the
    // 62,50 checked next.
    EXPECT_EQ(t.find("SEM ABERTURA"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "Entradas: 62,50").find("Saldo: 32,50"), std::string::npos) << t;
    // Without the right nothing prints; without the template its message.
    permite = false;
    // The form is still open with valid dates, so the missing right is the one thing that can stop
    // this click. The counter stays at 1.
    w->BtnImprimir->Click();
    EXPECT_EQ(impressos, 1);
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    w->Close();
}

TEST_F(RelFluxo, DayCashFlowListsTheDaysMovementsAndPrintsSomaFluxosOfThatDay) {
    // VALOR_COLOCADO and VALOR_INICIAL differ on purpose, 100 against 150, so that the check
    // further down can tell which of them the summary prints.
    Sql("INSERT INTO FLUXO_ABRE_FECHA (COD, DATA, AF, HORA, VALOR_COLOCADO, VALOR_INICIAL, VALOR_RETIRADO, COD_EMP)"
        " VALUES (1, '2024-03-04', 'A', '08:00', 100, 150, 0, 1)");
    Sql("INSERT INTO FLUXO_ABRE_FECHA (COD, DATA, AF, HORA, VALOR_RETIRADO, VALOR_RESTANTE, COD_EMP)"
        " VALUES (2, '2024-03-04', 'F', '18:00', 40, 1130.5, 1)");
    Movimento(1, "2024-03-04", "C", "1050.5", "VENDA BALCAO");
    Movimento(2, "2024-03-04", "D", "30", "PAGAMENTO FRETE");
    Movimento(3, "2024-03-05", "C", "999", "OUTRO DIA");
    // Building the report's description takes no database and prints nothing, so it can be checked
    // before the templates are needed.
    const auto m = f::MontaRelFluxoDia(1, EncodeDate(2024, 3, 4));
    EXPECT_EQ(m.modelo, "RelFluxo.rpt");
    EXPECT_EQ(m.titulo, "Relatório Fluxo de Caixa ");

    if (!Modelos()) GTEST_SKIP() << "templates or pdftotext missing";
    // Formats an amount the way this report prints it, 1050.5 as 1.050,50, so that it can be
    // searched for in the text.
    auto valor = [](Currency c) { return platform::sys::FormatFloat("#,##0.00", c.ToDouble()); };
    auto* w = new f::TfrmRelFluxoSel(nullptr, tdb.Db(), 1, "MERCEARIA DEMO LTDA");
    w->Show();
    EXPECT_EQ(w->BtnFluxoDia->Caption(), "Fluxo do Dia");
    // One day of March with the texts its report must show and those it must not.
    struct Caso {
        int dia;
        std::vector<std::string> linhas, fora;
    } casos[] = {
        {4, {"VENDA BALCAO", "PAGAMENTO FRETE"}, {"OUTRO DIA"}},
        {6, {}, {"VENDA BALCAO", "OUTRO DIA"}},  // no movements: the title and the day's sums alone
    };
    for (const auto& c : casos) {
        w->EdtDataIni->SetDate(EncodeDate(2024, 3, c.dia));
        // The final date stays at the 31st while the report covers a single day: the button goes
        // by the initial date. If it used the range, OUTRO DIA of the 5th would turn up in the
        // first case.
        w->EdtDataFin->SetDate(EncodeDate(2024, 3, 31));
        w->BtnFluxoDia->Click();
        const std::string t = Pdf();
        EXPECT_NE(t.find("Relatório Fluxo de Caixa"), std::string::npos) << t;
        EXPECT_NE(t.find("Movimentos do caixa no dia: 0" + std::to_string(c.dia) + "/03/2024"), std::string::npos) << t;
        // The spaces after the word pick out the column headings and pass over other text with
        // Data in it. The headings are expected on the day without movements too.
        for (const char* titulo : {"Data", "Hora", "Motivo", "Espécie", "D/C", "Valor"})
            EXPECT_NE(Linha(t, "Data   ").find(titulo), std::string::npos) << t;
        for (const auto& l : c.linhas) EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
        for (const auto& l : c.fora) EXPECT_EQ(t.find(l), std::string::npos) << l << "\n" << t;
        // The summary is SOMA_FLUXOS of the same day.
        const f::SomaFluxos s = f::FluxoCaixaService(tdb.Db(), 1).Soma(EncodeDate(2024, 3, c.dia));
        const std::pair<const char*, Currency> somas[] = {
            {"Total Débitos :", s.totalD},       {"Total Créditos :", s.totalC},
            {"Total C - D :", s.valorMovimentos}, {"Valor inicial do caixa :", s.valorInicial},
            {"Subtotal Caixa :", s.valorTotal},  {"Valor Retirado :", s.retirado},
            {"Total Restante :", s.totalRestante},
        };
        for (const auto& [rotulo, v] : somas) EXPECT_NE(Linha(t, rotulo).find(valor(v)), std::string::npos) << rotulo << "\n" << t;
        // Fixed amounts for the 4th, so that the comparison above doesn't rest on the service
        // alone. The initial value is VALOR_INICIAL, 150, and not the 100 of VALOR_COLOCADO.
        if (c.dia == 4) {
            EXPECT_NE(Linha(t, "VENDA BALCAO").find("1.050,50"), std::string::npos) << t;
            EXPECT_NE(Linha(t, "Total Créditos :").find("1.050,50"), std::string::npos) << t;
            EXPECT_NE(Linha(t, "Valor inicial do caixa :").find("150,00"), std::string::npos) << t;
        }
    }
    // One print for each of the two days.
    EXPECT_EQ(impressos, 2);
    w->Close();
}

TEST_F(RelFluxo, HotelConferenceListsEachFormsSalesWithTheRoomAndTheAdvance) {
    Sql("INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI) VALUES (8801, 'F', 'HOSPEDE SILVA')");
    // The room's description is padded with zeros, while the report's line is expected to say APTO
    // 12. The room account below points to this row by its code.
    Sql("INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (12, 1, '000012')");
    // The link the report has to follow: sale 1 carries account 501, which leads to guest 8801 and
    // room 12.
    Sql("INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CLI) VALUES (501, 12, 1, 8801)");
    Sql("INSERT INTO ADIANTAMENTO_CONTA_CLIENTE (CODIGO, ORDEM, VALOR, FORMASPAGTO, DATA)"
        " VALUES (501, 1, 150, '', '2024-03-02')");
    // The payments add up to the total once the change is taken off: 250 + 60 - 10 = 300.
    Venda(1, "2024-03-03", "300", 0, 501);
    Pagamento(1, 1, "250");
    Pagamento(1, 3, "60");
    Pagamento(1, 2, "10");  // TROCO left out
    Venda(2, "2024-03-03", "80", 1);  // cancelled
    Pagamento(2, 1, "80");
    f::DadosRelFluxoHotel d;
    f::CarregaRelFluxoHotel(tdb.Db(), 1, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), d);
    // Cash and card give the two groups; the change forms none. Cash is 250 and not 330, since the
    // 80 of the cancelled sale is not counted.
    ASSERT_EQ(d.formasPagto.RecordCount(), 2u);
    EXPECT_EQ(d.formasPagto.FieldByName("VALOR").AsCurrency(), R("250"));
    // Sale 1 appears twice, once for each form it was paid with, and each line names the form, the
    // guest and the room.
    ASSERT_EQ(d.vendas.RecordCount(), 2u);
    EXPECT_EQ(d.vendas.FieldByName("DESCRICAO").AsString(), "DINHEIRO - REF. ESTADIA - HOSPEDE SILVA - APTO 12");
    ASSERT_EQ(d.adiantamento.RecordCount(), 1u);
    EXPECT_EQ(d.adiantamento.FieldByName("TEXTO").AsString(), "* Adiantamento em DINHEIRO");

    if (!Modelos()) GTEST_SKIP() << "templates or pdftotext missing";
    auto* w = new f::TfrmRelFluxoSel(nullptr, tdb.Db(), 1, "MERCEARIA DEMO LTDA");
    w->Show();
    w->EdtDataIni->SetDate(EncodeDate(2024, 3, 1));
    w->EdtDataFin->SetDate(EncodeDate(2024, 3, 31));
    w->BtnTeste->Click();
    const std::string t = Pdf();
    EXPECT_NE(t.find("Relatório de Conferência"), std::string::npos) << t;
    EXPECT_NE(t.find("Período de 01/03/2024 à 31/03/2024"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "APTO 12").find("250,00"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "* Adiantamento em DINHEIRO").find("150,00"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "CARTAO - REF. ESTADIA").find("60,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("TROCO"), std::string::npos) << t;
    w->Close();
}

TEST_F(RelFluxo, IncomeStatementJoinsSalesReceiptsPurchasesAndTheCashBook) {
    // The product costs are chosen to differ from the item's own: with ARROZ at 4 in place of the
    // item's 6, the total cost would be 30 and not 40.
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, PRECO_CUSTO) VALUES (9901, 'ARROZ', 4)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, PRECO_CUSTO) VALUES (9902, 'FEIJAO', 5)");
    // A cash sale with change, its items one with its own cost and one without.
    Venda(10, "2024-03-05", "100");
    Pagamento(10, 1, "110");
    Pagamento(10, 2, "10");
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR_CUSTO) VALUES (10, 1, 9901, 1, 5, 6)");
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR_CUSTO) VALUES (10, 2, 9902, 1, 2, 0)");
    // A sale on credit: not a cash sale; its receivable paid in the period counts as a receipt.
    Venda(11, "2024-03-06", "200");
    Pagamento(11, 3, "200");
    // Issued on the 6th and paid on the 20th, both inside the period. The 200 must enter once, as
    // a receipt, and not a second time through sale 11.
    Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, VENCTO_CTR,"
        " VALOR_CTR, DTPAGTO_CTR, VLRPAGO_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO)"
        " VALUES (95001, 1, 1, '2024-03-06', 11, 1, '2024-03-20', 200, '2024-03-20', 200, 1, 1, 1)");
    // The invoice total and the products' total differ, 70 against 65; the report is expected to
    // take the 70.
    Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, DATAEMI_ENT, TOTAL_ENT, TOTAL_PRODUTOS, TIPO_ENT)"
        " VALUES (7701, 1, '2024-03-07', 70, 65, 'V')");
    Movimento(20, "2024-03-08", "D", "40", "ENERGIA", Centro("305"));
    Movimento(21, "2024-03-09", "C", "15", "JUROS RECEBIDOS", Centro("401"));
    f::DadosMovFluxo d;
    f::CarregaMovFluxo(tdb.Db(), 1, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), false, d);
    EXPECT_EQ(d.totais.totalVenda, R("300"));  // the cash sale + the receipt
    EXPECT_EQ(d.totais.totalCusto, R("40"));   // 5 x 6 + 2 x 5 (the product's cost)
    // The totals go by the cost of what was sold: 300 - 40 = 260, then 260 + 15 - 40 = 235 with
    // the cash book's income and expense. The purchase of 70 plays no part in these.
    EXPECT_EQ(d.totais.totalLucro, R("260"));
    EXPECT_EQ(d.totais.totalReceita, R("15"));
    EXPECT_EQ(d.totais.totalDespesa, R("40"));
    EXPECT_EQ(d.totais.totalOperacional, R("235"));
    // This result goes by purchases instead of cost of sales and leaves out the 15 of other
    // income, which is why it differs from the 235 above.
    EXPECT_EQ(d.totCategoria.FieldByName("RECEITA").AsCurrency(), R("190"));  // 300 - 70 - 40
    // The rows are searched, so the check doesn't depend on their order, and the flag makes a
    // missing row fail where the loop alone would pass in silence. CODIGO holds the dotted number
    // and CATEGORIA the plain one.
    bool linha = false;
    for (d.movimento.First(); !d.movimento.Eof(); d.movimento.Next())
        if (d.movimento.FieldByName("CODIGO").AsString() == "3.05") {
            linha = true;
            EXPECT_EQ(d.movimento.FieldByName("DESCRICAO").AsString(), "( - )  DESPESAS ADMINISTRATIVAS");
            EXPECT_EQ(d.movimento.FieldByName("CATEGORIA").AsString(), "305");
        }
    EXPECT_TRUE(linha);
    d.movimento.First();

    if (!Modelos()) GTEST_SKIP() << "templates or pdftotext missing";
    pdb::Transaction tr(tdb.Db());
    auto* w = new f::TFrmRelMovFluxoCaixa(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA"}, 1);
    w->Show();
    EXPECT_EQ(w->Caption(), "Relatório de Movimento do Fluxo de Caixa");
    w->EdtDataIni->SetDate(EncodeDate(2024, 3, 1));
    w->EdtDataFin->SetDate(EncodeDate(2024, 3, 31));
    w->BtnVis->Click();
    std::string t = Pdf();
    EXPECT_NE(t.find("Movimentação de Caixa período de 01/03/2024 à 31/03/2024"), std::string::npos) << t;
    // Net revenue is 300 - 70 = 230; taking off the 40 of expenses gives the 190,00 checked below.
    EXPECT_NE(Linha(t, "2 RECEITA LIQUIDA ( 2.01 - 2.02 )").find("230,00"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "RECEITA BRUTA").find("300,00"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "2.01.101").find("100,00"), std::string::npos) << t;  // DINHEIRO less the change
    EXPECT_NE(Linha(t, "RECEBIMENTO DE VENDA A PRAZO").find("200,00"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "COMPRA DE MERCADORIA A VISTA").find("70,00"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "3 DESPESAS OPERACIONAL").find("40,00"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "( - ) DESPESAS ADMINISTRATIVAS").find("40,00"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "Resultado Líquido Operacional").find("190,00"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "Valor do CMV:").find("R$ 40,00"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "Lucro Líquido").find("R$ 235,00"), std::string::npos) << t;
    // The cash book alone: no sales category, the summary hidden.
    w->CheckVendas->SetChecked(true);
    w->BtnImp->Click();
    t = Pdf();
    EXPECT_EQ(t.find("RECEITA LIQUIDA"), std::string::npos) << t;
    EXPECT_NE(t.find("4 RECEITA"), std::string::npos) << t;
    EXPECT_EQ(t.find("Valor do CMV:"), std::string::npos) << t;
    w->Close();
}

}  // namespace
