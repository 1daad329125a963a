// The cheques of a sale's payment (TFrmLancCheques) offscreen on a database
// made from db/, opened the way the sale closing opens it: saved with the
// sale's customer as customer and issuer, listed by the sale, deleted.
#include <backoffice/finance/lanc_cheques_form.h>

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/testing/uitest.h>

#include <tuple>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;

class LancCheques : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        db::RunDemoScripts(tdb.Db(), {"demo/0050_financeiro.sql"});
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (20, 'CLIENTE DA VENDA')");
        // A cheque of another sale, and one of this sale already deposited.
        Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP,"
            " COD_VENDA) VALUES (5, 20, 20, 77, CURRENT_DATE, CURRENT_DATE, 10, 1, 99)");
        Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP,"
            " COD_VENDA, PRIDEP_CHE) VALUES (6, 20, 20, 77, CURRENT_DATE, CURRENT_DATE, 20, 1, 41, CURRENT_DATE)");
    }
    void Sql(const std::string& sql) {
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(sql);
        q.ExecSQL();
        s.Commit();
    }
    // The sale closing's stand-in: the form shown modally with Tag 2 for the sale.
    void Fecha(const std::function<void(f::TFrmLancCheques&)>& passos) {
        f::TFrmLancCheques l(nullptr, tdb.Db(), 1, 3, {41, 20, "CLIENTE DA VENDA"});
        l.SetTag(2);
        OnNextModal([&](ui::Form& m) {
            passos(dynamic_cast<f::TFrmLancCheques&>(m));
            m.Close();
        });
        l.ShowModal();
    }
    db::testing::TempDatabase tdb;
};

TEST_F(LancCheques, SavesTheSalesChequesListsThemAndDeletesOnlyAChequeInHand) {
    {
        auto* p = new f::TFrmLancCheques(nullptr, tdb.Db(), 1, 3, {41, 20, "CLIENTE DA VENDA"});
        p->SetTag(2);
        p->Show();
        ProcessEvents();
        auto& l = *p;
        EXPECT_EQ(l.Caption(), "Lançamento dos Cheques");
        EXPECT_TRUE(l.cod_ban->Focused());
        ASSERT_EQ(l.DBGrid1->RowCount(), 1);  // the sale's own, not the other sale's
        EXPECT_EQ(l.DBGrid1->ColumnTitle(10), "CLIENTE");
        // Nothing typed: the insert fails, nothing written.
        l.BtnOKClick();
        EXPECT_EQ(Messages().Last().text, "Erro ao Gravar o Cheque");
        l.cod_ban->SetFocus();
        l.cod_ban->SetText("77");
        l.EdtAgencia->SetFocus();
        ProcessEvents();
        EXPECT_FALSE(l.EdtNomeBanco->Text().empty());
        l.EdtNumero->SetText("000123");
        l.EdtDataEmi->SetText("01/03/2026");
        l.EdtDataVenc->SetText("10/03/2026");
        l.EdtValor->SetValue(350.4);
        l.EdtEmitente->SetFocus();  // entered empty: the customer's name
        EXPECT_EQ(l.EdtEmitente->Text(), "CLIENTE DA VENDA");
        l.EdtEmitente->SetText("OUTRA PESSOA");
        l.BtnOKClick();
        EXPECT_EQ(l.EdtNumero->Text(), "");
        ASSERT_EQ(l.DBGrid1->RowCount(), 2);
        EXPECT_EQ(l.DBGrid1->CellText(6, 1), "OUTRA PESSOA");
        EXPECT_EQ(l.DBGrid1->CellText(7, 1), "350,40");
        // The deposited one stays; the new one goes.
        l.DBGrid1->SelectRow(0);
        Messages().Answer(ui::IDYES);
        l.BtnExcluirClick();
        EXPECT_EQ(Messages().Last().text, "Erro ao Excluir o Cheque");
        EXPECT_EQ(l.DBGrid1->RowCount(), 2);
        l.DBGrid1->SelectRow(1);
        Messages().Answer(ui::IDNO);
        l.BtnExcluirClick();
        EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Cheque?");
        EXPECT_EQ(l.DBGrid1->RowCount(), 2);
        p->Close();
        ProcessEvents();
    }
    auto row = pdb::QueryRow(tdb.Db(),
                             "SELECT COD_CLI, COD_EMITENTE, COD_USUARIO, EMITENTE_CHE, COD_VENDA, COD_EMP, COD_CTR,"
                             " COD_CAIXA FROM CHEQUE WHERE NUMERO_CHE = '000123'");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->At(0).AsInteger(), 20);
    EXPECT_EQ(row->At(1).AsInteger(), 20);  // the customer issued it, whatever name was typed
    EXPECT_EQ(row->At(2).AsInteger(), 3);
    EXPECT_EQ(row->At(3).AsString(), "OUTRA PESSOA");
    EXPECT_EQ(row->At(4).AsInteger(), 41);
    EXPECT_TRUE(row->At(6).IsNull());
    EXPECT_TRUE(row->At(7).IsNull());
    Fecha([&](f::TFrmLancCheques& l) {
        l.DBGrid1->SelectRow(1);
        Messages().Answer(ui::IDYES);
        l.BtnExcluirClick();
        EXPECT_EQ(l.DBGrid1->RowCount(), 1);
    });
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CHEQUE"), 2);
}

// A day that does not exist is refused by name, the cheque not written (the
// failed conversion was ignored and the cheque went in dated 30/12/1899).
TEST_F(LancCheques, DataImpossivelRecusada) {
    auto* p = new f::TFrmLancCheques(nullptr, tdb.Db(), 1, 3, {41, 20, "CLIENTE DA VENDA"});
    p->Show();
    ProcessEvents();
    p->cod_ban->SetFocus();
    p->cod_ban->SetText("77");
    p->EdtAgencia->SetFocus();
    p->EdtNumero->SetText("000124");
    p->EdtValor->SetValue(10);
    const auto antes = pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CHEQUE");
    for (auto [emissao, vencto, campo] : {std::tuple{"31/02/2027", "10/03/2027", p->EdtDataEmi},
                                          std::tuple{"01/03/2027", "31/02/2027", p->EdtDataVenc}}) {
        p->EdtDataEmi->SetText(emissao);
        p->EdtDataVenc->SetText(vencto);
        p->BtnOKClick();
        EXPECT_EQ(Messages().Last().text, "Data Inválida");
        EXPECT_TRUE(campo->Focused());
        EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CHEQUE"), antes);
    }
    p->Close();
    ProcessEvents();
}

}  // namespace
