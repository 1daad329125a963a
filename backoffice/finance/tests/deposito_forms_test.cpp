// "Depósito de Cheques" offscreen: the list and its total, select all, and a
// deposit that leaves the list; the refusals show their texts.
#include <backoffice/finance/deposito_form.h>

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/ui/testing/uitest.h>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;

// Drives the deposit window on a real database with three cheques of one customer, and reads the
// results from the window and from the tables.
class DepositoForm : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        db::RunDemoScripts(tdb.Db(), {"demo/0050_financeiro.sql"});
        // "Todas as Empresas": user 1 of both companies.
        Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
        Sql("INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (10, 'CONTA LOJA')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (20, 'CLIENTE UM')");
        // Account postings on and cash movements off, so the last check of the test can count one
        // posting per cheque.
        Sql("UPDATE PARAMETROS SET LANCAR_CHEQUES_CC = 'S', LANCAR_CHEQUE_CAIXA = 'N', COD_DOC = 1");
        // The values are 1000.50, 2000.50 and 3000.50, 6001.50 together. They differ, so the total
        // on screen reveals which cheques are still listed.
        for (int i = 1; i <= 3; ++i)
            Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, NUMERO_CHE, EMISSAO_CHE, VENCTO_CHE,"
                " VALOR_CHE, COD_EMP) VALUES (" + std::to_string(i) + ", 20, 20, 77, 'N', CURRENT_DATE, CURRENT_DATE, " +
                std::to_string(1000 * i) + ".5, 1)");
    }
    void TearDown() override {
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) {
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(sql);
        q.ExecSQL();
        s.Commit();
    }
    // Copies the texts of the message boxes shown so far, oldest first; back() is the latest and
    // needs at least one message.
    std::vector<std::string> Caixas() {
        std::vector<std::string> v;
        for (const auto& m : Messages().Shown()) v.push_back(m.text);
        return v;
    }
    db::testing::TempDatabase tdb;
};

// Each deposit changes what the next step sees: three cheques, then two, then none.
TEST_F(DepositoForm, ListsTotalsSelectsAllAndDepositedChequesLeaveTheList) {
    auto* d = new f::TFrmDeposito(nullptr, tdb.Db(), 1, 4, 1);
    d->Show();
    ProcessEvents();
    EXPECT_EQ(d->Caption(), "Depósito de Cheques");
    EXPECT_TRUE(d->CheckEmp->Checked());
    EXPECT_FALSE(d->CheckDev->Checked());
    EXPECT_EQ(d->LTotalGeral->Caption(), "0,00");
    EXPECT_EQ(d->DBGrid->ColumnTitle(0), "CÓD.");
    EXPECT_EQ(d->DBGrid->ColumnTitle(16), "OBS.");

    // The end date keeps what the window proposes. A start of tomorrow is refused and a start of
    // today is accepted, so that proposal is today.
    d->EdtDataIni->SetDate(platform::sys::IncDay(platform::sys::Date(), 1));
    d->BtnOkClick();
    EXPECT_EQ(Caixas().back(), "A data final não pode ser menor que a data inicial");
    d->EdtDataIni->SetDate(platform::sys::Date());
    d->BtnOkClick();
    ASSERT_EQ(d->DBGrid->RowCount(), 3);
    EXPECT_EQ(d->LTotalGeral->Caption(), "6.001,50");  // every listed cheque, none selected

    // Neither account nor cheque is chosen yet, and the account is asked for first.
    d->BtnConfClick();
    EXPECT_EQ(Caixas().back(), "Digite Número da Conta");
    d->EdtCodConta->SetFocus();
    d->EdtCodConta->SetText("10");
    // Leaving the account field looks up its name; the events must be processed before the name is
    // read.
    d->EdtDataDep->SetFocus();
    ProcessEvents();
    EXPECT_EQ(d->EdtNomeConta->Text(), "CONTA LOJA");
    d->BtnConfClick();
    EXPECT_EQ(Caixas().back(), "Selecione o(s) Cheques");

    // Rows count from 0, so row 1 is cheque 2.
    d->DBGrid->ToggleRow(1);
    d->BtnConfClick();
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CHEQUE WHERE PRIDEP_CHE IS NOT NULL AND COD_CHE = 2"), 1);
    ASSERT_EQ(d->DBGrid->RowCount(), 2);
    // 1000.50 + 3000.50, once the cheque of 2000.50 has gone.
    EXPECT_EQ(d->LTotalGeral->Caption(), "4.001,00");

    d->CheckSel->SetChecked(true);
    d->CheckSelClick();
    EXPECT_EQ(d->DBGrid->SelectedCount(), 2);
    d->BtnConfClick();
    EXPECT_EQ(d->DBGrid->RowCount(), 0);
    EXPECT_EQ(d->LTotalGeral->Caption(), "0,00");
    // One posting from the first deposit and two from the second.
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE WHERE DC_LAN = 1"), 3);
    d->Close();
    ProcessEvents();
}

}  // namespace
