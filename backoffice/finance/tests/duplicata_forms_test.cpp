// "Contas a Receber [Duplicata]" offscreen on a database made from db/: the
// sale loaded with its instalments, duplicates printed only once numbered,
// the document number, the carnet through Report/carne.fr3 and the single
// receivable's duplicate keeping the same number.
#include <backoffice/finance/cartao_form.h>
#include <backoffice/finance/duplicata_form.h>

#include <common/register_forms.h>
#include <db/create_database.h>
#include "backoffice/finance/tests/cobranca_sql.h"

#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/ui/testing/uitest.h>

#include <sstream>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;
namespace sys = platform::sys;

// The fixture opens the real form on sale 10, whose instalments 101 to 103 of 100 each add up to
// its 300. Printing is redirected into a list of texts, so the tests read the pages as strings.
// The form is closed and its events processed before the base class and the database are torn
// down.
class DuplicataForm : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0050_financeiro.sql"});
        Sql("INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CNPJ_CLI) VALUES (30, 'J', 'PADARIA ESTRELA LTDA',"
            " '11.222.333/0001-81')");
        // Key 5 and number 123 differ on purpose: the pages must show the number, not the key.
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, NUMERO_NOTA_NF) VALUES (5, 123)");
        // CUPOM_FISCAL_VEN 0 stands for no coupon, and the form shows the field empty.
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, TOTAL_VEN, COD_CLI, COD_TPV, COD_NF, CUPOM_FISCAL_VEN)"
            " VALUES (10, 1, '2024-01-10', 300, 30, 1, 5, 0)");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (7, 'PAO FRANCES')");
        Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, CANCELADO) VALUES (10, 1, 7, 2.5, 120, 0)");
        for (int p = 1; p <= 3; ++p)
            Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, VENCTO_CTR,"
                " VALOR_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (:C, 1, 1, '2024-01-10', 10, 30,"
                " '2024-02-09', 100, 1, :P, 2)",
                {{"C", 100 + p}, {"P", p}});
        d = new f::TFrmCTRDuplicata(nullptr, tdb.Db(), 1, 1);
        // Has to be set before a print button is pressed. Each call adds one entry, so the size of
        // the list tells how many times something was printed.
        d->mostraMatriz = [this](const std::string& t) { impressos.push_back(t); };
        d->Show();
        ProcessEvents();
    }
    void TearDown() override {
        // The form was made with new and no owner. Close comes first and ProcessEvents then lets
        // the pending work finish while the database still exists.
        d->Close();
        ProcessEvents();
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    void Sql(const std::string& sql, const pdb::Binds& b = {}) { backoffice::finance::testing::ExecutaSql(tdb.Db(), sql, b); }
    // Gives an empty string when no message was shown, so a comparison fails instead of reading
    // back() of an empty list.
    std::string Ultima() { return Messages().Shown().empty() ? "" : Messages().Shown().back().text; }
    // Lines count from 1, as on the printed grid, while the substr offsets used on the result
    // count from 0.
    static std::string Linha(const std::string& texto, int linha) {
        std::istringstream l(texto);
        std::string s;
        for (int i = 0; i < linha; ++i) std::getline(l, s);
        return s;
    }
    db::testing::TempDatabase tdb;
    f::TFrmCTRDuplicata* d = nullptr;
    std::vector<std::string> impressos;
};

// F2 in the sale code, and in the single receivable's code or sequence,
// opens the sales lookup (Tag 3), whose sale goes into the sale page.
TEST_F(DuplicataForm, F2InTheSaleOrTheSingleReceivablesCodeOpensTheSalesLookup) {
    int tag = -1, vezes = 0;
    // The hooks are shared beyond this test and the new one holds references to its locals, so the
    // old one must go back before the test ends. The checks in between are EXPECT, which do not
    // leave early.
    auto antes = f::GanchosDoCartao().consultaVenda;
    f::GanchosDoCartao().consultaVenda = [&](ui::Form&, int t, const std::function<void(int, int)>& escolhe) {
        tag = t;
        ++vezes;
        // Answers at once, as if the user had picked sale 10 in the lookup.
        escolhe(10, 0);
    };
    for (auto* campo : {d->EdtVenda, d->EdtCodigo, d->EdtSequencia}) {
        SCOPED_TRACE(campo->Name());
        // The page that holds the field is made active before the field takes the focus.
        d->PageControl1->SetActivePage(campo == d->EdtVenda ? d->TabVendas : d->TabAvulsa);
        // Cleared in each round, so the "10" read below comes from this round's lookup.
        d->EdtVenda->SetText("");
        Focus(*campo);
        PressKey(ui::VK_F2);
        EXPECT_EQ(tag, 3);
        EXPECT_EQ(d->EdtVenda->Text(), "10");
    }
    // The tag keeps its value from the first round on, so this count is what shows that each field
    // opened the lookup.
    EXPECT_EQ(vezes, 3);
    f::GanchosDoCartao().consultaVenda = antes;
}

TEST_F(DuplicataForm, ASaleLoadsAndItsSelectedInstalmentsPrintNumbered) {
    EXPECT_EQ(d->Caption(), "Contas a Receber [Duplicata]");
    EXPECT_EQ(d->PageControl1->ActivePage(), d->TabVendas);
    // Printing needs a loaded sale, the carnet button does not; the same button is checked again
    // as enabled after the sale loads.
    EXPECT_FALSE(d->BtnImprime->Enabled());
    EXPECT_TRUE(d->BtnCarne->Enabled());
    d->BtnOkClick();
    EXPECT_EQ(Ultima(), "Digite o código da venda");
    d->EdtVenda->SetText("999");
    d->BtnOkClick();
    EXPECT_EQ(Ultima(), "Venda não encontrada");
    EXPECT_FALSE(d->BtnAlterar->Enabled());

    d->EdtVenda->SetText("10");
    d->BtnOkClick();
    EXPECT_EQ(d->EdtNotaFiscal->Text(), "123");
    EXPECT_EQ(d->EdtTotalVenda->Text(), "300,00");
    EXPECT_EQ(d->EdtCupom->Text(), "");
    // An ASSERT, because the row checks below make no sense without the three instalments.
    ASSERT_EQ(d->DBGrid1->RowCount(), 3);
    EXPECT_EQ(d->NumeroParcelas(), 3);
    EXPECT_TRUE(d->BtnImprime->Enabled());
    EXPECT_EQ(d->DBGrid1->ColumnTitle(5), "DUPLICATA");

    d->BtnImprimeClick();
    EXPECT_EQ(Ultima(), "Nenhuma parcela selecionada");
    EXPECT_TRUE(impressos.empty());
    // Rows count from 0, so this marks the second instalment and the reference reads 2/3.
    d->DBGrid1->ToggleRow(1);
    d->BtnImprimeClick();
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(Linha(impressos[0], 13).substr(44, 13), "NF-000123-2/3");
    // The first number drawn in a new database is 1, printed with six digits.
    EXPECT_EQ(Linha(impressos[0], 13).substr(86, 6), "000001");
    EXPECT_EQ(d->DBGrid1->CellText(5, 1), "1");  // the grid shows the new number

    // The single page prints the same instalment under the same number.
    d->EdtCodigo->SetText("102");
    // Receivable 102 is the instalment already printed above, so the single page must find its
    // stored number 1 and not draw 2.
    d->EdtSequencia->SetText("1");
    d->BtnOkAvulsaClick();
    EXPECT_EQ(d->EdtDuplicata->Text(), "1");
    EXPECT_EQ(d->EdtValor->Text(), "100,00");
    d->BtnImprimeAvulsaClick();
    ASSERT_EQ(impressos.size(), 2u);
    EXPECT_EQ(Linha(impressos[1], 13).substr(86, 6), "000001");
    EXPECT_EQ(Linha(impressos[1], 13).substr(24, 12), "      100,00");  // the receivable's value
}

// The trigger refuses the update of instalment 103 alone. The numbers given to 101 and 102 in the
// same batch must be undone with it, so the count ends at 0 and no page comes out.
TEST_F(DuplicataForm, AFailedNumberingPrintsNothing) {
    d->EdtVenda->SetText("10");
    d->BtnOkClick();
    // The exception is created first because the trigger body refers to it.
    Sql("CREATE EXCEPTION E_TESTE 'recusado'");
    Sql("CREATE TRIGGER CTR_TESTE FOR CONTAS_RECEBER BEFORE UPDATE AS BEGIN IF (NEW.COD_CTR = 103) THEN "
        "EXCEPTION E_TESTE; END");
    d->BtnSelTodasClick();
    EXPECT_EQ(d->DBGrid1->SelectedCount(), 3);
    d->BtnImprimeClick();
    EXPECT_EQ(Ultima(), "erro incluindo número da duplicata");
    EXPECT_TRUE(impressos.empty());
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE CODIGO_DUPLICATA IS NOT NULL"), 0);
}

TEST_F(DuplicataForm, DocumentNumberAndTheCarnetTemplate) {
    d->EdtVenda->SetText("10");
    d->BtnOkClick();
    // This makes row 0 the current one, which the document number is written to; marking rows for
    // print uses ToggleRow instead.
    d->DBGrid1->SelectRow(0);
    d->BtnNumDocClick();
    EXPECT_TRUE(d->PnlDocumento->Visible());
    d->EdtNumDoc->SetText("NF 123/1");
    d->BtnOkDocClick();
    EXPECT_FALSE(d->PnlDocumento->Visible());
    EXPECT_EQ(d->DBGrid1->CellText(4, 0), "NF 123/1");

    int paginas = 0;
    // Stands in for the preview and must be set before the button is pressed. The first record
    // already has its duplicate number, so numbering comes before the report.
    d->mostraCarne = [&](pdb::MemDataSet& parcelas, pdb::MemDataSet& itens) {
        EXPECT_EQ(parcelas.RecordCount(), 3);
        EXPECT_EQ(parcelas.FieldByName("VIA").AsString(), "1ª VIA");
        EXPECT_EQ(parcelas.FieldByName("NUMERO_PARCELAS").AsInteger(), 3);
        EXPECT_FALSE(parcelas.FieldByName("CODIGO_DUPLICATA").AsString().empty());
        auto r = platform::report::loadTemplate(std::string(MV_FONTES) + "/Report/carne.fr3");
        // The names must be those the template uses for its data, and both sets are bound before
        // prepare lays out the pages.
        r.bindDataSet("PARCELAS", parcelas);
        r.bindDataSet("ITENSVENDA", itens);
        paginas = static_cast<int>(platform::report::prepare(r).pages.size());
    };
    d->BtnCarneClick();
    // Also shows that the hook ran, since paginas starts at 0.
    EXPECT_GE(paginas, 1);
    // The carnet numbers all three instalments although none was marked with ToggleRow.
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE CODIGO_DUPLICATA IS NOT NULL"), 3);
}

}  // namespace
