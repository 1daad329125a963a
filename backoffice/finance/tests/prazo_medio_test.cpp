// The average sale term and receipt delay: the averages as plain functions,
// a run over a database made from db/ (first instalments only, cash sales in
// day 0, cheques and card receivables, early payments in negative buckets)
// and the windows' reports read back with pdftotext.
#include <backoffice/finance/prazo_medio.h>
#include <backoffice/finance/prazo_medio_form.h>
#include <backoffice/reports/relatorio.h>

#include "backoffice/finance/tests/relatorios_teste.h"

#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/report/render.h>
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

// Takes the amount as decimal text, so an expected value is not first rounded through a double.
Currency R(const char* s) { return Currency::FromString(s); }

using backoffice::finance::teste::Executa;
using backoffice::finance::teste::Linha;

// Checks the arithmetic without a database. Faixas() comes out ordered by days and leaves out a
// bucket that sums to zero, so the indexes below count only the buckets that remain.
TEST(RegrasPrazoMedio, AveragesWeighTheirBucketsAndGuardEmptyPeriods) {
    f::DistribuicaoPrazo d;
    d.Acumula(0, R("100"));
    d.Acumula(30, R("200"));
    d.Acumula(15, R("50"));
    d.Acumula(15, R("-50"));  // adds up to 0: not printed, not counted
    const auto faixas = d.Faixas();
    ASSERT_EQ(faixas.size(), 2u);
    // Index 1 is the 30-day bucket because the 15-day one dropped out. Total() is days times
    // value, 30 x 200.
    EXPECT_EQ(faixas[1].Total(), R("6000"));
    // (0 x 100 + 30 x 200) / (100 + 200): day 0 adds nothing above the line but still pulls the
    // average down through the divisor.
    EXPECT_DOUBLE_EQ(f::PrazoMedioVendas(faixas), 20.0);
    // Here the divisor is the sales figure passed in, not the sum of the buckets: 10 x 80 / 1000.
    EXPECT_DOUBLE_EQ(f::AtrasoMedioRecebimento({{10, R("80")}}, R("1000")), 0.8);
    // Early payments offset late ones: (800 - 200) / 1000.
    EXPECT_DOUBLE_EQ(f::AtrasoMedioRecebimento({{10, R("80")}, {-5, R("40")}}, R("1000")), 0.6);
    EXPECT_DOUBLE_EQ(f::PrazoMedioVendas({}), 0.0);
    EXPECT_DOUBLE_EQ(f::AtrasoMedioRecebimento({{10, R("80")}}, Currency()), 0.0);
    // Define replaces the bucket's value where Acumula adds to it: day 0 goes from 100 to 7, not
    // to 107.
    d.Define(0, R("7"));
    EXPECT_EQ(d.Faixas()[0].valor, R("7"));
}

class PrazoMedio : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // The hook reads permite at each call, so a test can withdraw the permission halfway
        // through.
        common::DefineVerificaAcesso([this](std::string_view, std::string_view) { return permite; });
        Sql("INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI) VALUES (5001, 'F', 'CLIENTE PRAZO')");
    }
    // Both hooks are global and their lambdas hold this fixture's pointer, so they are cleared
    // before its members go away.
    void TearDown() override {
        backoffice::reports::DefineApresentacao({});
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) { backoffice::finance::teste::Sql(tdb.Db(), sql); }
    // Inserts one receivable. A null pago is written as SQL NULL, leaving the instalment open;
    // amounts go in as bare SQL numbers, so they need a decimal point. PARCELA_CTR is 1 on every
    // row: instalments of one cod are told apart by seq.
    void Parcela(int cod, int seq, const char* emissao, const char* vencto, const char* valor,
                 const char* pago = nullptr, const char* vlrPago = "0", const char* juros = "0", int emp = 1) {
        Sql(std::string("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR,"
                        " VALOR_CTR, DTPAGTO_CTR, VLRPAGO_CTR, ACRESCIMO_RECEBIDO_CTR, COD_COB, PARCELA_CTR,"
                        " CODIGO_CLASSIFICACAO) VALUES (") +
            std::to_string(cod) + ", " + std::to_string(seq) + ", " + std::to_string(emp) + ", '" + emissao +
            "', 5001, '" + vencto + "', " + valor + ", " + (pago ? "'" + std::string(pago) + "'" : "NULL") + ", " +
            vlrPago + ", " + juros + ", 1, 1, 1)");
    }
    // The cash part of a sale is dinheiro less troco: 120 handed over with 20 of change counts as
    // 100.
    void Venda(int cod, const char* data, const char* total, const char* dinheiro, const char* troco, int emp = 1) {
        Sql(std::string("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, TOTAL_VEN, DINHEIRO_VEN, TROCO_VEN) VALUES (") +
            std::to_string(cod) + ", " + std::to_string(emp) + ", '" + data + "', " + total + ", " + dinheiro + ", " +
            troco + ")");
    }
    bool permite = true;
    int impressos = 0;
    platform::sys::TempFolder home{"mvprazo"};
    db::testing::TempDatabase tdb;
};

TEST_F(PrazoMedio, SaleTermCountsFirstInstalmentsCashChequesAndCards) {
    Venda(1, "2024-03-02", "100", "120", "20");             // cash 100
    Parcela(71001, 1, "2024-03-05", "2024-04-04", "200");   // 30 days
    Parcela(71001, 2, "2024-03-05", "2024-04-20", "80");    // a remainder: not again
    Parcela(71002, 1, "2024-03-05", "2024-03-05", "999", nullptr, "0", "0", 2);  // another company
    f::PrazoMedioService s(tdb.Db(), 1, 1);
    const auto ini = EncodeDate(2024, 3, 1), fim = EncodeDate(2024, 3, 31);
    std::vector<std::string> passos;
    auto faixas = s.PMV(ini, fim, false, [&](const std::string& t) { passos.push_back(t); });
    // 100 on day 0 and 200 on day 30 give 6000 / 300. Had the second instalment counted, 80 at 46
    // days would have raised it to about 25.47.
    EXPECT_DOUBLE_EQ(f::PrazoMedioVendas(faixas), 20.0);
    // One text for each source in the order it is read, then an empty one at the end.
    EXPECT_EQ(passos, (std::vector<std::string>{"Verificando as parcelas", "Verificando as vendas a vista",
                                                "Verificando os Cheques", "Verificando os Cartões de Crédito", ""}));
    // Cheques of a sale and card receivables join their buckets.
    Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, NUMERO_CHE, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE,"
        " COD_EMP, COD_VENDA) VALUES (1, 5001, 5001, 1, '1', '2024-03-10', '2024-04-09', 100, 1, 1)");
    // March 10 to April 9 is 30 days for the cheque and the card alike, so both join the
    // instalment's bucket: 200 + 100 + 100.
    Sql("INSERT INTO CONTAS_RECEBER_ADM (EMISSAO_CTRADM, VENCTO_CTRADM, VALOR_CTRADM, COD_EMP)"
        " VALUES ('2024-03-10', '2024-04-09', 100, 1)");
    faixas = s.PMV(ini, fim, false);
    ASSERT_EQ(faixas.size(), 2u);
    EXPECT_EQ(faixas[1].valor, R("400"));
    EXPECT_DOUBLE_EQ(f::PrazoMedioVendas(faixas), 24.0);  // 30 x 400 / 500
    // Every company of the user: day 0 now holds the other company's instalment too, then the cash replaces it.
    Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
    faixas = s.PMV(ini, fim, true);
    // Adding the cash to the other company's instalment would give 1099 here.
    EXPECT_EQ(faixas[0].valor, R("100"));
    permite = false;
    // The service that answered before now throws, so the permission is asked during the call and
    // not kept from construction.
    EXPECT_THROW(s.PMV(ini, fim, false), f::SemPermissao);
}

TEST_F(PrazoMedio, ReceiptDelayWeighsThePaidAmountOverTheSales) {
    Venda(1, "2024-03-02", "1000", "0", "0");
    // Issued in February, but due and paid in March: the issue date does not keep an instalment
    // out of the delay's period.
    Parcela(72001, 1, "2024-02-01", "2024-03-05", "80", "2024-03-15", "90", "10");  // 10 days late
    Parcela(72002, 1, "2024-02-01", "2024-03-25", "40", "2024-03-20", "40");        // 5 days early
    f::PrazoMedioService s(tdb.Db(), 1, 1);
    const auto ini = EncodeDate(2024, 3, 1), fim = EncodeDate(2024, 3, 31);
    const auto a = s.AMR(ini, fim, false);
    EXPECT_EQ(a.vendas, R("1000"));
    ASSERT_EQ(a.faixas.size(), 2u);
    EXPECT_EQ(a.faixas[0].dias, -5);
    // The weight is 80, not the 90 paid: the 10 of interest received stays out.
    EXPECT_EQ(a.faixas[1].valor, R("80"));
    EXPECT_DOUBLE_EQ(f::AtrasoMedioRecebimento(a.faixas, a.vendas), 0.6);
    // A period without sales: 0, not a division by zero.
    const auto vazio = s.AMR(EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 31), false);
    EXPECT_DOUBLE_EQ(f::AtrasoMedioRecebimento(vazio.faixas, vazio.vendas), 0.0);

    const char* fonte = std::getenv("MV_SOURCE_DIR");
    // The figures above are already checked by now; only the printed reports depend on these
    // tools.
    if (!fonte || Executa("command -v pdftotext").empty()) GTEST_SKIP() << "templates or pdftotext missing";
    std::filesystem::create_directories(home.File("Report"));
    for (const char* t : {"RelPMV.rpt", "RelAMR.rpt"})
        std::filesystem::copy_file(std::string(fonte) + "/Report/" + t, home.File("Report/") + t);
    // Stands in for showing or printing. Each report overwrites the same rel.pdf, so its text must
    // be read before the next one is produced.
    backoffice::reports::DefineApresentacao(
        [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
            ++impressos;
            platform::report::exportPdf(p, home.File("rel.pdf"));
        });
    pdb::Transaction tr(tdb.Db());
    auto* w = new f::TFrmRelAMR(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1);
    w->Show();
    EXPECT_EQ(w->Caption(), "Relatório de Atraso Médio de Recebimento");
    EXPECT_FALSE(w->CheckEmp->Checked());
    w->EdtDataIni->SetDate(ini);
    w->EdtDataFin->SetDate(fim);
    w->BtnImp->Click();
    EXPECT_EQ(impressos, 0);  // printing is done from the preview
    w->BtnVis->Click();
    // The dash sends the text to standard output, where Executa collects it; with no PDF the text
    // is empty and the searches below fail.
    const std::string t = Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null");
    EXPECT_NE(t.find("Relatório de Atraso Médio de Recebimento no período: 01/03/2024 a 31/03/2024"), std::string::npos)
        << t;
    EXPECT_NE(t.find("0,60"), std::string::npos) << t;
    EXPECT_NE(t.find("1.000,00"), std::string::npos) << t;
    EXPECT_NE(t.find("-200,00"), std::string::npos) << t;  // -5 x 40
    w->Close();
    auto* p = new f::TFrmRelPMV(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1);
    p->Show();
    // February takes in the two instalments by issue date, 33 and 53 days before they fall due.
    // That they were paid later does not matter, and the sale of March stays outside.
    p->EdtDataIni->SetDate(EncodeDate(2024, 2, 1));
    p->EdtDataFin->SetDate(EncodeDate(2024, 2, 29));
    // Unlike on the delay window, this button produces the report directly. If it did not, rel.pdf
    // would still hold the previous report and the search would fail.
    p->BtnImp->Click();
    const std::string u = Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null");
    EXPECT_NE(u.find("PMV = 39,67"), std::string::npos) << u;  // (33 x 80 + 53 x 40) / 120
    p->Close();
}

}  // namespace
