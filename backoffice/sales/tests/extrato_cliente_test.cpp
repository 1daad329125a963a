// The customer statement and the products bought: the interest rule and
// the totals as tables, the statement rendered to PDF and read back, the
// products list of one company or all with its sales drill-down, and the
// products × customer list (cancelled items included) from the lookup's Tag 45.
#include <backoffice/sales/extrato_cliente.h>
#include <backoffice/sales/extrato_cliente_form.h>

#include "rel_fixture.h"
#include "venda_fixture.h"

#include <backoffice/reports/relatorio.h>
#include <platform/report/render.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/application.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace v = backoffice::sales;
using platform::sys::Currency;

// The interest rule and the totals are checked on rows built in memory; the other tests run the
// real forms on a seeded database. ExtratoBanco inserts one customer with instalments and sales
// dated relative to today, and the expected amounts in its tests come from those rows. For the
// reports, EmPdf must be called before a form prints: it puts the templates in place and sends the
// output to a PDF, which Pdf turns back into text.
Currency C(const char* s) { return Currency::FromString(s); }

TEST(ExtratoClienteRegras, DaysAndInterestOfOpenAndPaidInstalments) {
    // A fixed day is passed in as today, so the results do not depend on when the test runs.
    const double hoje = platform::sys::EncodeDate(2026, 3, 20);
    struct Caso {
        double vencto;
        // An empty payment date means the instalment is still open.
        std::optional<double> pago;
        const char *valor, *devolucao, *acrescimo;
        int carencia;
        double juros, dias, esperado;
    } casos[] = {
        {hoje - 1, {}, "100", "0", "0", 3, 6, 1, 0},          // within the grace days
        {hoje - 10, {}, "100", "0", "0", 6, 6, 10, 2},        // 100 × 6 % ÷ 30 × 10
        {hoje - 10, {}, "120", "20", "0", 0, 6, 10, 2},       // on the value less returns
        {hoje + 5, {}, "100", "0", "0", 0, 6, -5, 0},         // not yet due
        {hoje - 10, hoje - 8, "100", "0", "1.5", 0, 6, 2, 1.5},  // paid: the increase charged
    };
    for (const auto& c : casos) {
        v::LinhaExtrato l;
        l.valor = C(c.valor);
        l.devolucao = C(c.devolucao);
        l.acrescimo = C(c.acrescimo);
        l.vencto = c.vencto;
        l.pagamento = c.pago;
        // Grace decides whether interest is due, not how many days are charged: 10 days late with
        // 6 of grace pays for all ten, 100 × 6 % ÷ 30 × 10 = 2. Returns come off first, so 120
        // less 20 gives the same 2. A paid instalment takes its recorded increase of 1,5 in place
        // of the rate, and its days stop at the payment: 2, not 10.
        const auto r = v::CalculaExtrato(l, hoje, {c.carencia, c.juros});
        EXPECT_DOUBLE_EQ(r.dias, c.dias);
        EXPECT_NEAR(r.juros, c.esperado, 1e-9);
    }
    v::LinhaExtrato aberta;
    aberta.valor = C("100");
    aberta.vencto = hoje - 10;
    v::LinhaExtrato paga;
    paga.valor = C("50");
    paga.vencto = hoje - 10;
    paga.pagamento = hoje - 8;
    paga.acresRec = C("1.5");
    paga.descConcedido = C("0.5");
    paga.devolucao = C("5");
    // The payment date decides which side a row falls on. The open one adds 10 days of interest,
    // 100 + 2 = 102; the paid one goes to the received side.
    const auto t = v::SomaExtrato({aberta, paga}, hoje, {0, 6});
    EXPECT_EQ(t.aReceber.bruto, C("100"));
    EXPECT_DOUBLE_EQ(t.aReceber.liquido, 102);
    EXPECT_EQ(t.recebido.bruto, C("50"));
    EXPECT_DOUBLE_EQ(t.recebido.acrescimo, 1.5);  // the received increase
    EXPECT_DOUBLE_EQ(t.recebido.liquido, 46);     // 50 − 5 − 0,5 + 1,5
}

class ExtratoBanco : public venda_teste::JanelaVenda<venda_teste::BaseVenda> {
protected:
    ExtratoBanco() {
        db::RunDemoScripts(tdb.Db(), {"demo/0050_financeiro.sql"});
        // With 6 % a month and no grace, the open instalment below, 10 days late, owes exactly
        // 2,00.
        Sql("UPDATE PARAMETROS SET JUROS_ATRASO = 6, DIAS_CARENCIA = 0 WHERE COD_EMP = 1");
        Sql("INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP) VALUES (2, 'OUTRA LOJA')");
        // Written so that it works whether or not the user is already tied to company 2.
        Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
        Sql("INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI) VALUES (90, 'F', 'MARIA DO EXTRATO')");
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (961, 1, 1, CURRENT_DATE - 40, 90, CURRENT_DATE - 10, "
            "100, 1, 1, 2)");
        // The paid instalment: 50 − 5 returned − 0,5 discount + 1,5 increase = 46, the same as the
        // amount paid. It is due 12 days ago, inside the 30 days the statement test asks for.
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, DTPAGTO_CTR, VLRPAGO_CTR, ACRESCIMO_RECEBIDO_CTR, "
            "ACRESCIMO_CTR, DESCONTO_CONCEDIDO_CTR, DEVOLUCAO_CTR) VALUES (962, 1, 1, CURRENT_DATE - 40, 90, "
            "CURRENT_DATE - 12, 50, 1, 1, 2, CURRENT_DATE - 10, 46, 1.5, 1.5, 0.5, 5)");
        // Due outside the period: not in the statement.
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (963, 1, 1, CURRENT_DATE, 90, CURRENT_DATE + 60, "
            "70, 1, 1, 2)");
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CLI, DATA_VEN, TOTAL_VEN, CANCELADA_VEN) "
            "VALUES (9201, 1, 90, CURRENT_DATE - 3, 20, 0)");
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CLI, DATA_VEN, TOTAL_VEN, CANCELADA_VEN) "
            "VALUES (9202, 2, 90, CURRENT_DATE - 2, 30, 0)");
        // All three items are of product 1: 2 units sold in company 1, 5 units cancelled in the
        // same sale, and 3 units sold in company 2. The values are 20, 50 and 30, so each total
        // tells which items were counted.
        for (const char* i : {"(9201, 1, 1, 1, 2, 10, 0)", "(9201, 2, 1, 1, 5, 10, 1)", "(9202, 1, 1, 2, 3, 10, 0)"})
            Sql(std::string("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, CANCELADO) "
                            "VALUES ") +
                i);
        ::setenv("MV_HOME", home.Path().c_str(), 1);
    }
    // The presenter set by EmPdf captures this fixture, so it is replaced by an empty one before
    // the fixture is gone.
    ~ExtratoBanco() override { backoffice::reports::DefineApresentacao({}); }
    // False without pdftotext; else the templates copied and reports sent to rel.pdf.
    bool EmPdf() {
        // The shell prints the tool's path when it is installed and nothing when it is not.
        if (backoffice::sales::testing::Comando("command -v pdftotext").empty()) return false;
        const std::filesystem::path src = std::string(std::getenv("MV_SOURCE_DIR")) + "/Report";
        std::filesystem::create_directories(home.File("Report"));
        for (const char* m : {"RelExtratoCliente.rpt", "RelProdutoCliente.rpt"})
            std::filesystem::copy_file(src / m, home.File("Report/") + m,
                                       std::filesystem::copy_options::overwrite_existing);
        backoffice::reports::DefineApresentacao(
            [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
                // Each report overwrites the same file, so Pdf gives the latest one; the counter
                // tells whether a click printed at all.
                platform::report::exportPdf(p, home.File("rel.pdf"));
                ++mostrados;
            });
        return true;
    }
    std::string Pdf() {
        // The layout option keeps the text of a printed line together, so that headings and
        // amounts can be searched as they stand on the page.
        return backoffice::sales::testing::Comando("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null");
    }
    // Offsets are in days from today: −30 gives the date thirty days ago, written as the reports
    // print it.
    static std::string Data(int dias) {
        return platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date() + dias);
    }
    int mostrados = 0;
};

TEST_F(ExtratoBanco, TheStatementWithInterestRenderedAndReadBack) {
    if (!EmPdf()) GTEST_SKIP() << "pdftotext not installed";
    v::TFrmRelExtratoCliente f(nullptr, tdb.Db(), {tdb.Db().DefaultTransaction(), "MERCADO DO TESTE LTDA", 1}, 1);
    f.Show();
    EXPECT_EQ(f.Caption(), "Relatório de Extrato de Cliente");
    f.BtnVis->Click();
    EXPECT_EQ(Messages().Last().text, "Digite o código do cliente");
    f.EdtCodCli->SetText("90");
    // Checking the field is what looks the customer up and fills in the name.
    ASSERT_TRUE(f.campoCli->Verifica());
    EXPECT_EQ(f.EdtNomeCli->Text(), "MARIA DO EXTRATO");
    f.EdtDataIni->SetDate(platform::sys::Date() - 30);
    f.EdtDataFin->SetDate(platform::sys::Date() - 31);
    f.BtnVis->Click();
    EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
    f.EdtDataFin->SetDate(platform::sys::Date());
    f.BtnVis->Click();
    // A count of 1 also proves that the two refused clicks before it, without a customer and with
    // the dates reversed, printed nothing.
    ASSERT_EQ(mostrados, 1);
    const auto& t = f.Totais();
    EXPECT_EQ(t.aReceber.bruto, C("100"));
    EXPECT_NEAR(t.aReceber.acrescimo, 2.0, 1e-9);  // 10 days at 6 % a month
    EXPECT_NEAR(t.recebido.liquido, 46.0, 1e-9);
    const std::string pdf = Pdf();
    EXPECT_NE(pdf.find("MERCADO DO TESTE LTDA"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Relatório de Extrato de Cliente no Período: " + Data(-30) + " a " + Data(0)), std::string::npos)
        << pdf;
    EXPECT_NE(pdf.find("MARIA DO EXTRATO"), std::string::npos);
    EXPECT_NE(pdf.find("Total a Receber =>"), std::string::npos);
    EXPECT_NE(pdf.find("Total Recebido"), std::string::npos);  // the layout text folds the two blanks
    EXPECT_NE(pdf.find("102,00"), std::string::npos) << pdf;  // net to receive: 100 + 2,00
    EXPECT_NE(pdf.find("46,00"), std::string::npos);
    EXPECT_EQ(pdf.find("70,00"), std::string::npos);  // due outside the period

    // The right is withdrawn after a successful print on the same form, and the count staying at 1
    // shows that the next click stopped before the report.
    negado = "R108/C";
    Messages().Clear();
    f.BtnVis->Click();
    EXPECT_EQ(Messages().Last().text, common::kSemPermissao);
    EXPECT_EQ(mostrados, 1);
}

TEST_F(ExtratoBanco, ProductsOfOneCompanyOrAllAndTheirSales) {
    v::TFrmProdutoCliente f(nullptr, tdb.Db(), 1, 1);
    f.Show();
    EXPECT_EQ(f.Caption(), "Produtos Vendidos");
    f.EdtCodCli->SetText("90");
    ASSERT_TRUE(f.campoCli->Verifica());
    // Seven days back takes in both sales, made 3 and 2 days ago.
    f.EdtDataIni->SetDate(platform::sys::Date() - 7);
    f.BtnOKClick();
    ASSERT_EQ(f.Produtos().RecordCount(), 1u);
    EXPECT_EQ(f.Produtos().FieldByName("QUANT").AsCurrency(), C("2"));  // the cancelled item left out
    f.CheckEmp->SetChecked(true);
    f.BtnOKClick();
    // With all companies ticked the 3 units of company 2 join the 2 of company 1; the 5 cancelled
    // ones stay out.
    EXPECT_EQ(f.Produtos().FieldByName("QUANT").AsCurrency(), C("5"));
    // The drill-down lists every company's sales of the product.
    f.CheckEmp->SetChecked(false);
    // The search is run again for one company, so the two sales found next show that the
    // drill-down does not follow the box.
    f.BtnOKClick();
    std::size_t vendas = 0;
    std::string titulo;
    OnNextModal([&](platform::ui::Form& m) {
        auto& p = static_cast<v::TFrmVendasProduto&>(m);
        titulo = p.Caption();
        vendas = p.Dados().RecordCount();
        p.BtnSair->Click();
    });
    f.BtnVendasClick();
    EXPECT_EQ(titulo, "Produto/Venda");
    EXPECT_EQ(vendas, 2u);

    // One day before the start date set above, the smallest step that must be refused.
    f.EdtDataFin->SetDate(platform::sys::Date() - 8);
    Messages().Clear();
    f.BtnOKClick();
    EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
}

TEST_F(ExtratoBanco, ProductsByCustomerListIncludesCancelledItems) {
    if (!EmPdf()) GTEST_SKIP() << "pdftotext not installed";
    v::TSelIntervaloProduto f(nullptr, tdb.Db(), {tdb.Db().DefaultTransaction(), "MERCADO", 1});
    // The company passed here is 1, yet the total of 100,00 expected below includes the 30 of
    // company 2.
    f.COD = 90;
    f.Nome = "MARIA DO EXTRATO";
    f.Show();
    EXPECT_EQ(f.Caption(), "Relatório Produto X Cliente");
    f.EdtDataIni->SetText(Data(-7));
    f.BtnVisualizarClick();
    ASSERT_EQ(mostrados, 1);
    const std::string pdf = Pdf();
    EXPECT_NE(pdf.find("Relatório de Produtos X Clientes"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Nome do Cliente : MARIA DO EXTRATO"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("de " + Data(-7) + " à " + Data(0)), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Total dos produtos"), std::string::npos);
    EXPECT_NE(pdf.find("100,00"), std::string::npos) << pdf;  // 20 + 50 (cancelled) + 30
}

TEST_F(ExtratoBanco, TheLookupsTag45OpensTheSelectionWithTheCustomer) {
    // Both lambdas capture the fixture, so the receiver is removed from the list at the end of the
    // test; left there, it would point to a fixture that is gone.
    v::RegistraReceptorProdutosXClientes([this]() -> platform::db::Database& { return tdb.Db(); },
                                         [this] { return backoffice::reports::ContextoRelatorio{tdb.Db().DefaultTransaction(), "M"}; });
    const auto* r = common::ReceptoresDe("FrmConsCli").Busca(45);
    ASSERT_NE(r, nullptr);
    (*r)(common::Escolha{"90", "MARIA DO EXTRATO", {}});
    // The selection may open only after the receiver has returned, so the test waits for an active
    // form before looking at its type.
    ASSERT_TRUE(WaitUntil([] { return platform::ui::Screen::ActiveForm() != nullptr; }));
    auto* f = dynamic_cast<v::TSelIntervaloProduto*>(platform::ui::Screen::ActiveForm());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->COD, 90);
    EXPECT_EQ(f->Nome, "MARIA DO EXTRATO");
    f->Close();
    common::ReceptoresDe("FrmConsCli").Remover(45);
}

}  // namespace
