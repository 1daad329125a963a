// The receivables windows offscreen on the demo's overdue customer: the
// receipt screen's list, totals and situation (with a picture of it), a
// settlement of two instalments through the dialog, and the hand entry.
#include <backoffice/finance/cheques_form.h>
#include <backoffice/finance/receber_form.h>
#include <backoffice/finance/registros_form.h>
#include <backoffice/finance/sacados_form.h>

#include <common/dialog.h>
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/report/preview/previewform.h>
#include <platform/sys/ini.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::Currency;

// Googletest builds a new fixture object for each test, so each one starts with its own empty
// folder and its own database filled from the demo scripts. No test can rely on rows that another
// test left behind.
class ReceberForms : public ui::testing::UiTest {
protected:
    // The base class is set up first and torn down last, so the UI harness surrounds everything
    // done here. MV_HOME points the program at the temporary folder, which is where the tests
    // below put the ini file and the Report folder they want it to find.
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // The access check is one function shared by the whole process. Granting everything keeps
        // the right checks out of the way; only the test about missing rights puts a stricter one
        // in its place.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0050_financeiro.sql", "demo/0053_contas_receber.sql"});
    }
    void TearDown() override {
        // The access check and the hooks live outside the fixture object, so they would carry over
        // into the next test if they were not emptied here.
        common::DefineVerificaAcesso({});
        f::Ganchos() = {};
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // Collects the texts of the boxes shown since the last Clear, in order. Comparing the result
    // with a one-element vector checks two things at once: the wording, and that no second box
    // appeared.
    std::vector<std::string> Caixas() {
        std::vector<std::string> v;
        for (const auto& m : Messages().Shown()) v.push_back(m.text);
        return v;
    }
    // With MV_UI_PNG_DIR set, the pictures go there and stay after the run. Without it they go
    // into the temporary folder of the test.
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : home.Path().c_str()) + "/" + nome;
    }
    std::int64_t Int(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql); }
    // Runs the statements in the order given and commits once after the last. If one of them
    // throws, the commit is not reached.
    void Executa(std::initializer_list<const char*> sqls) {
        pdb::Query q(tdb.Db());
        for (const char* sql : sqls) {
            q.SetSQL(sql);
            q.ExecSQL();
        }
        tdb.Db().DefaultTransaction().Commit();
    }
    // Typing alone starts nothing: the lookup hangs on the focus leaving the code box. The box
    // therefore takes the focus first, and moving on to the OK button is what triggers the search.
    // Setting the text without the two focus changes would leave the list as it was.
    void AbreCliente(f::TFrmContasRecRec& r, const char* cod) {
        r.EdtCodCli->SetFocus();
        r.EdtCodCli->SetText(cod);
        r.BtnOk->SetFocus();  // leaving the code looks it up and searches
        ProcessEvents();
    }
    // Declared before the database, so it is destroyed after it. Both are still there while
    // TearDown runs.
    platform::sys::TempFolder home{"mvrec"};
    db::testing::TempDatabase tdb;
};

TEST_F(ReceberForms, ReceiptScreenShowsTheOverdueCustomerWithInterestAndTotals) {
    // The last three numbers vary little between tests. The second one is the till: the settlement
    // test passes 7 and later finds its rows under COD_CAI = 7.
    f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 1, 1);
    r.Show();
    ProcessEvents();
    EXPECT_EQ(r.Caption(), "Contas a Receber [Recebimento]");
    EXPECT_FALSE(r.BtnRec->Enabled());
    EXPECT_TRUE(r.CheckEmp->Checked());
    AbreCliente(r, "53");
    EXPECT_EQ(r.EdtNomeCli->Text(), "MARIA DAS GRAÇAS OLIVEIRA - PR");
    // A fatal check, because the cell checks that follow read rows 0 to 2.
    ASSERT_EQ(r.DBGridARec->RowCount(), 3);
    // 2,5 % per 30 days after 5 days of grace: 45 days give 3,75, 15 days 1,25, the one to fall due nothing.
    EXPECT_EQ(r.DBGridARec->CellText(11, 0), "3,75");
    // 100,00 plus 3,75. The days of grace only decide whether interest is due at all and are not
    // taken off the count: 100 x 2,5 % x 45 / 30 = 3,75, while 40 days would give 3,33.
    EXPECT_EQ(r.DBGridARec->CellText(12, 0), "103,75");
    EXPECT_EQ(r.DBGridARec->CellText(14, 0), "45");
    EXPECT_EQ(r.DBGridARec->CellText(14, 1), "15");
    EXPECT_EQ(r.DBGridARec->CellText(14, 2), "0");  // not yet due: no days late, as the statement prints it
    EXPECT_EQ(r.DBGridARec->CellText(11, 2), "0,00");
    EXPECT_EQ(r.LblSituacao->Caption(), "NEGATIVADO");  // 45 days late, 30 to be reported
    // Three instalments of 100,00 give the gross. The additions are 3,75 + 1,25 + 0,00 = 5,00, and
    // the net is the sum of both.
    EXPECT_EQ(r.LblValorBruto->Caption(), "300,00");
    EXPECT_EQ(r.LblValorAcrescimo->Caption(), "5,00");
    EXPECT_EQ(r.LblValorLiquido->Caption(), "305,00");
    // Only the two late rows count here, with their interest: 103,75 + 101,25 = 205,00. The 100,00
    // still to fall due is left out.
    EXPECT_EQ(r.LblTotalAtrasado->Caption(), "205,00");
    EXPECT_EQ(r.LblLimite->Caption(), "1.000,00");
    // The limit less the net amount open, interest included: 1.000,00 - 305,00 = 695,00. Taking
    // off the gross would give 700,00.
    EXPECT_EQ(r.LblSaldoAtual->Caption(), "695,00");
    EXPECT_TRUE(r.BtnRec->Enabled());
    EXPECT_TRUE(r.BtnFicha->Enabled());
    // The receipt button belongs to settled rows. It stays off on the list of open instalments,
    // and the receipt tests reach it through the "Recebidas" page.
    EXPECT_FALSE(r.BtnRecibo->Enabled());
    SavePng(r, Png("TFrmContasRecRec.png"));
    // A picture that was not written makes file_size throw, and a nearly empty one falls under the
    // limit, so both show up as a failure.
    EXPECT_GT(std::filesystem::file_size(Png("TFrmContasRecRec.png")), 10000u);

    // "Não Calcular Juros": every addition 0.
    r.chkCalcJuros->SetChecked(true);
    // The search is run by hand after the box is ticked, so the figures read next come from a
    // search made with interest off. The gross stays 300,00 and the net drops to the same value.
    r.Busca();
    EXPECT_EQ(r.LblValorAcrescimo->Caption(), "0,00");
    EXPECT_EQ(r.LblValorLiquido->Caption(), "300,00");
    // An unknown customer: the message, the lists emptied.
    Messages().Clear();
    AbreCliente(r, "999");
    EXPECT_EQ(Caixas(), std::vector<std::string>{"Cliente não Cadastrado"});
    EXPECT_EQ(r.DBGridARec->RowCount(), 0);
    // The buttons follow the customer found: the customer sheet was enabled for 53 and has to go
    // off again once the code leads nowhere.
    EXPECT_FALSE(r.BtnFicha->Enabled());
    r.Close();
}

// An invoice's instalment is keyed "NF " + the note's code; the screen's
// DOCUMENTO shows the note's number the user knows, the key stays.
TEST_F(ReceberForms, ReceiptScreenShowsAnInvoicesInstalmentByTheNotesNumber) {
    // The note's code (4) and its number (3) differ on purpose, so the screen cannot pass by
    // showing the key. MIN and MAX of the due date pick the first and the last open row, which
    // works because the three instalments fall due on different days.
    Executa({"INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL, "
             "TIPO_NOTA_FISCAL, DATA_EMISSAO_NF, COD_CLI, VALOR_TOTAL_NF) VALUES (4, 1, 3, '1', '55', 1, "
             "CURRENT_DATE, 53, 100)",
             "UPDATE CONTAS_RECEBER SET NUMDOCUMENTO_CTR = 'NF 4' WHERE COD_CLI = 53 AND VENCTO_CTR = "
             "(SELECT MIN(VENCTO_CTR) FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND DTPAGTO_CTR IS NULL)",
             "UPDATE CONTAS_RECEBER SET NUMDOCUMENTO_CTR = 'NF 77' WHERE COD_CLI = 53 AND VENCTO_CTR = "
             "(SELECT MAX(VENCTO_CTR) FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND DTPAGTO_CTR IS NULL)"});
    f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 1, 1);
    r.Show();
    ProcessEvents();
    AbreCliente(r, "53");
    ASSERT_EQ(r.DBGridARec->RowCount(), 3);
    // Checking the title first proves that column 2 is the document column, so the two cell checks
    // below cannot read a neighbour by mistake.
    EXPECT_EQ(r.DBGridARec->Columns()[2].title, "DOCUMENTO");
    EXPECT_EQ(r.DBGridARec->CellText(2, 0), "NF 3");
    EXPECT_EQ(r.DBGridARec->CellText(2, 2), "NF 77") << "no such note: the text as stored";
    // The number is put in for display only. The stored key has to survive, since the link between
    // instalment and note hangs on it.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = 'NF 4'"), 1);
    r.Close();
}

// The totals are always those of the interest date the screen shows: leaving
// the code unchanged puts the date back to today and searches again.
TEST_F(ReceberForms, LeavingTheCodeUnchangedShowsTheTotalsOfTheDateItShows) {
    f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 1, 1);
    r.Show();
    ProcessEvents();
    AbreCliente(r, "53");
    EXPECT_EQ(r.LblValorLiquido->Caption(), "305,00");
    // Today's date in the same text form the date box uses, so that the two can be compared as
    // strings later.
    const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
    // 29 days on: 74, 44 and 14 days late at 2,5 % per 30 days.
    Focus(*r.EdtDataJuros);
    // The last instalment falls due 15 days from today, so moving the interest date 29 days on
    // makes it 14 days late. That is past the grace, and now all three rows bear interest.
    r.EdtDataJuros->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::IncDay(platform::sys::Date(), 29)));
    Focus(*r.BtnOk);
    r.BtnOk->Click();
    ProcessEvents();
    // 74 + 44 + 14 = 132 days, and 100 x 2,5 % x 132 / 30 = 11,00. The rows must not be rounded to
    // cents before they are added: 6,17 + 3,67 + 1,17 would show 11,01.
    EXPECT_EQ(r.LblValorAcrescimo->Caption(), "11,00");
    EXPECT_EQ(r.LblValorLiquido->Caption(), "311,00");
    Focus(*r.EdtCodCli);
    // A real Tab key is sent, so the code box is left as a user leaves it, with the same 53 still
    // in it.
    PressKey(ui::VK_TAB);
    ProcessEvents();
    EXPECT_EQ(r.EdtDataJuros->Text(), hoje);
    EXPECT_EQ(r.LblValorAcrescimo->Caption(), "5,00");
    EXPECT_EQ(r.LblValorLiquido->Caption(), "305,00");
    // Unchanged code and date: nothing searched again, the row kept.
    r.DBGridARec->ToggleRow(1);
    Focus(*r.EdtCodCli);
    PressKey(ui::VK_TAB);
    ProcessEvents();
    // The selection is the probe. The Tab before this one had already put the date back to today,
    // so nothing differs this time, and the row toggled in between must still be selected
    // afterwards.
    EXPECT_EQ(r.DBGridARec->SelectedRows().size(), 1u);
    r.Close();
}

// A receipt date the settlement cannot read is refused with its focus; no
// instalment is received, as today or otherwise.
TEST_F(ReceberForms, SettlementRefusesAReceiptDateItCannotRead) {
    f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 7, 1);
    r.Show();
    ProcessEvents();
    AbreCliente(r, "53");
    // Counted before the loop, so each refused date is measured against the same starting number
    // of open instalments.
    const auto abertas = Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NULL");
    // Three ways of being unreadable: a day the calendar does not have, a mask filled in half way,
    // and a mask left blank.
    for (const char* data : {"31/02/2027", "12/__/____", "  /  /    "}) {
        r.PageCredito->SetActivePage(r.TabAReceber);  // the screen ends each settlement on "Recebidas"
        // ToggleRow flips the state, so each pass counts on row 0 being unselected when it starts.
        // If the selection survived a pass, the next one would clear it, and no dialog would open.
        r.DBGridARec->ToggleRow(0);
        Messages().Clear();
        // The handler has to be registered before the click that opens the dialog, because that
        // click does not return until the dialog is closed. The same order holds wherever
        // OnNextModal is used.
        OnNextModal([this, data](ui::Form& form) {
            // A cast to a reference throws if some other window opened, so the test fails there
            // instead of working on the wrong form.
            auto& d = dynamic_cast<f::TFrmRecebimento&>(form);
            Focus(*d.EdtData);
            d.EdtData->SetText(data);
            Focus(*d.EdtValorRec);  // left by the mouse: no exit check of its own
            d.BtnOk->Click();
            // A single box means the date is checked before the confirmation question; no answer
            // to that question has been queued here.
            EXPECT_EQ(Caixas(), std::vector<std::string>{"Data Inválida"}) << data;
            EXPECT_TRUE(d.EdtData->Focused()) << data;
            EXPECT_EQ(d.ModalResult(), ui::mrNone) << data;
            // The refusal leaves the dialog open with no result set, so the test has to cancel it
            // for the outer click to return.
            d.SetModalResult(ui::mrCancel);
        });
        r.BtnRecClick();
        // The cancelled dialog must not have settled anything behind the refusal.
        EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NULL"), abertas) << data;
    }
    r.Close();
}

// The amounts used throughout: the two rows owe 103,75 and 101,25, and 150,00 is received. The
// first is paid in full, which leaves 46,25 for the second and 55,00 of it still open.
TEST_F(ReceberForms, SettlingTwoInstalmentsFromTheScreenLeavesThePendingOneOpen) {
    f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 7, 1);
    r.Show();
    ProcessEvents();
    AbreCliente(r, "53");
    ASSERT_EQ(r.DBGridARec->RowCount(), 3);
    // Nothing selected is refused.
    Messages().Clear();
    // No handler is registered for this click, since the refusal comes before any dialog is
    // opened.
    r.BtnRecClick();
    EXPECT_EQ(Caixas(), std::vector<std::string>{"Nenhuma parcela selecionada"});
    r.DBGridARec->ToggleRow(0);
    r.DBGridARec->ToggleRow(1);
    OnNextModal([this](ui::Form& form) {
        auto& d = dynamic_cast<f::TFrmRecebimento&>(form);
        EXPECT_EQ(d.Caption(), "Recebimento");
        // The dialog opens with the sums of the two selected rows only: 200,00 gross and 5,00 of
        // interest. The third row, which has none, is not part of it.
        EXPECT_DOUBLE_EQ(d.EdtTotalBruto->Value(), 200);
        EXPECT_DOUBLE_EQ(d.EdtAcres->Value(), 5);
        EXPECT_DOUBLE_EQ(d.EdtTotalLiq->Value(), 205);
        EXPECT_EQ(d.ComboForma->Text(), "01-DINHEIRO");
        d.EdtValorRec->SetValue(150);
        // The answer is queued before the click, as the question is raised and answered inside
        // that call.
        Messages().Answer(ui::IDYES);  // "Confirma o Recebimento?"
        d.BtnOkClick();
        EXPECT_TRUE(d.Resultado().ok) << d.Resultado().mensagem;
    });
    r.BtnRecClick();
    // The list still holds the refusal from the click without a selection, so the question is the
    // second entry. The fatal check keeps the index below within bounds.
    ASSERT_EQ(Caixas().size(), 2u);
    EXPECT_EQ(Caixas()[1], "Confirma o Recebimento?");
    EXPECT_EQ(Messages().Last().title, "Atenção");
    EXPECT_EQ(r.PageCredito->ActivePage(), r.TabRecebidas);
    EXPECT_EQ(r.DBGridRec->RowCount(), 2);
    EXPECT_EQ(r.LblTotalLiquido->Caption(), "Total Recebido:");
    // The same label that showed the net amount open now shows what was received on this page:
    // 150,00, and not the 205,00 that was due.
    EXPECT_EQ(r.LblValorLiquido->Caption(), "150,00");
    // The second was paid in part: 55,00 of it stays open under its code, next sequence.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND DTPAGTO_CTR IS NULL"), 2);
    // The remainder is 101,25 - 46,25 = 55,00. It keeps the code of the instalment it came from,
    // one above the customer's lowest, and differs from it by the sequence, so code and sequence
    // together identify a row.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND SEQUENCIA_CTR = 2 AND VALOR_CTR = 55 "
                  "AND COD_CTR = (SELECT MIN(COD_CTR) + 1 FROM CONTAS_RECEBER WHERE COD_CLI = 53)"),
              1);
    // The two payments add up to the amount received, 103,75 + 46,25 = 150,00, and both carry the
    // till the screen was opened with.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CAI = 7 AND VLRPAGO_CTR IN (103.75, 46.25)"), 2);
    // The instalment paid in part belongs to the settlement as much as the one paid in full.
    EXPECT_EQ(r.CodigosDaBaixa().size(), 2u);
    r.PageCredito->SetActivePage(r.TabAReceber);
    // Two open rows remain: the one that was never selected and the new remainder.
    EXPECT_EQ(r.DBGridARec->RowCount(), 2);
    r.Close();
}

TEST_F(ReceberForms, ReturnFromTheScreenAndCancellationOfAReceipt) {
    f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 1, 1);
    r.Show();
    ProcessEvents();
    AbreCliente(r, "53");
    Messages().Clear();
    // Returns depend on a parameter that the demo does not switch on, so the first click ends in a
    // message and opens no dialog.
    r.BtnDevClick();
    EXPECT_EQ(Caixas(), std::vector<std::string>{"Não Habilitado"});
    r.Close();
    pdb::Query q(tdb.Db());
    // The parameter is changed and committed while the window is closed, and the second Show finds
    // the return enabled.
    q.SetSQL("UPDATE PARAMETROS SET HABILITAR_DEVOLUCAO = 'S'");
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    r.Show();
    ProcessEvents();
    AbreCliente(r, "53");
    OnNextModal([](ui::Form& form) {
        auto& d = dynamic_cast<f::TFrmCTRDevolucao&>(form);
        EXPECT_EQ(d.Caption(), "Devolução");
        EXPECT_DOUBLE_EQ(d.EdtValor->Value(), 100);
        // 40,00 goes back on an instalment of 100,00, which leaves 60,00 as the base for the
        // interest checked below.
        d.EdtDevolucao->SetValue(40);
        d.BtnOkClick();
    });
    // No row is toggled here. The return applies to the grid's current row, which is the first
    // after a search, and not to the selection.
    r.BtnDevClick();
    EXPECT_EQ(r.DBGridARec->CellText(10, 0), "40,00");
    EXPECT_EQ(r.LblValorDevolucao->Caption(), "40,00");
    EXPECT_EQ(r.DBGridARec->CellText(11, 0), "2,25");  // 60,00 at 2,5 % per 30 days for 45 days
    r.Close();

    // The first instalment settled, then its receipt cancelled from the dialog.
    const int cod = static_cast<int>(Int("SELECT MIN(COD_CTR) FROM CONTAS_RECEBER WHERE COD_CLI = 53"));
    // The payment is written straight to the table, so this part tests the cancellation alone.
    // 62,25 is the 60,00 left after the return plus its 2,25 of interest.
    q.SetSQL("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 62.25 WHERE COD_CTR = " + std::to_string(cod));
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    f::TFrmCancelaRecebimento c(nullptr, tdb.Db());
    c.EdtCod->SetText(std::to_string(cod));
    // Code and sequence together name one row. Sequence 1 is the instalment itself; a remainder
    // left by a partial payment would have a later one.
    c.EdtSeq->SetText("1");
    bool refeita = false;
    // Lets the test see that the dialog reports back once it has finished. The flag stays false if
    // the callback is not made.
    c.aoTerminar = [&] { refeita = true; };
    // The form passed in is the dialog c itself, so the handler ignores the argument and uses the
    // captured object, whose type is already known.
    OnNextModal([this, &c](ui::Form&) {
        Messages().Answer(ui::IDYES);
        c.BtnOkClick();
    });
    c.ShowModal();
    EXPECT_EQ(Messages().Last().text, "Confirma o Cancelamento do Recebimento desta Parcela?");
    EXPECT_TRUE(refeita);
    // All three are open again. The return recorded earlier reduced the first one but did not
    // close it.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND DTPAGTO_CTR IS NULL"), 3);
}

TEST_F(ReceberForms, ChequeRegisterRefusesACustomerWithoutChequeCredit) {
    f::TFrmCadCheque c(nullptr, tdb.Db(), 1, 1, 1);
    c.SetTag(0);
    c.Show();
    ProcessEvents();
    EXPECT_EQ(c.Caption(), "Lançamento de Cheques");
    EXPECT_FALSE(c.GroupDeposito->Enabled());
    Messages().Clear();
    // As on the receipt screen, the check runs when the focus leaves the field; going to the
    // issuer's code is what sets it off.
    c.EdtCodCliente->SetFocus();
    c.EdtCodCliente->SetText("53");  // credit type "PR"
    c.EdtCodEmitente->SetFocus();
    ProcessEvents();
    EXPECT_EQ(Caixas(), std::vector<std::string>{"Cliente não tem como tipo de crédito CHEQUE/TODOS"});
    pdb::Query q(tdb.Db());
    // Only the credit type changes. The same customer 53 is accepted afterwards, which ties the
    // refusal to that field.
    q.SetSQL("UPDATE CLIENTE SET TIPO_CREDITO_CLI = 'PC' WHERE COD_CLI = 53");
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    // Each code is entered the same way: take the focus, type, then leave for the branch field,
    // which is none of the three and so serves as a neutral place to land. Each departure runs
    // that field's own lookup. Customer 53 doubles as the issuer.
    for (auto [campo, texto] : std::initializer_list<std::pair<common::TEdit*, const char*>>{
             {c.EdtCodCliente, "53"}, {c.EdtCodEmitente, "53"}, {c.EdtCodBanco, "77"}}) {
        campo->SetFocus();
        campo->SetText(texto);
        c.EdtAgencia->SetFocus();
        ProcessEvents();
    }
    EXPECT_EQ(c.EdtNomeCliente->Text(), "MARIA DAS GRAÇAS OLIVEIRA");
    EXPECT_EQ(c.EdtNomeBanco->Text(), "BANCO DA PRAÇA");
    c.EdtDataEmi->SetText("01/03/2026");
    c.EdtDataVenc->SetText("01/04/2026");
    c.EdtValor->SetValue(120);
    // Fatal on failure, since the next query is built from the key the save puts into cod_che.
    // With that box empty, the SQL would end after the equals sign.
    ASSERT_TRUE(c.BtnGravarClick());
    EXPECT_EQ(Int("SELECT VALOR_CHE FROM CHEQUE WHERE COD_CHE = " + c.cod_che->Text()), 120);
    c.Close();
}

TEST_F(ReceberForms, BoletosGeneratedFromTheScreenAndDeletedAfterTheQuestion) {
    pdb::Query q(tdb.Db());
    // Boletos need an issuer, and the parameter has to name it: COD_CEDENTE = '1' refers to the
    // row inserted just before with COD 1.
    for (const char* sql : {"INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, NOSSO_NUMERO, TIPO_REMESSA, DIAS_PROTESTO) "
                            "VALUES (1, 1, 237, 0, 1, 5)",
                            "UPDATE PARAMETROS SET COD_CEDENTE = '1'"}) {
        q.SetSQL(sql);
        q.ExecSQL();
    }
    tdb.Db().DefaultTransaction().Commit();
    f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 1, 1);
    r.Show();
    ProcessEvents();
    AbreCliente(r, "53");
    // Rows 0 and 2 are chosen and row 1 is left out on purpose, as the control that shows no
    // boleto is made for a row that was not selected.
    r.DBGridARec->ToggleRow(0);
    r.DBGridARec->ToggleRow(2);
    r.GeraBoletos();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS WHERE STATUS = 'RR'"), 2);
    // " Boleto" shows its mark on a row with a boleto, never the boleto's code.
    EXPECT_FALSE(r.DBGridARec->CellPictures(0, 0).empty());
    EXPECT_TRUE(r.DBGridARec->CellPictures(0, 1).empty());
    EXPECT_EQ(r.DBGridARec->CellText(0, 0), "");
    r.PageCredito->SetActivePage(r.TabBoletos);
    EXPECT_EQ(r.DBGridBoletos->RowCount(), 2);
    EXPECT_TRUE(r.btnImprime->Visible());
    r.PageCredito->SetActivePage(r.TabAReceber);
    // All three rows are chosen, so the deletion also meets row 1, which has no boleto. This
    // counts on the earlier selection being gone: if rows 0 and 2 were still selected, the toggles
    // would leave only row 1 chosen.
    for (int i = 0; i < 3; ++i) r.DBGridARec->ToggleRow(i);
    Messages().Answer(ui::IDNO);
    r.ExcluiBoletos();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS"), 2) << "answered No";
    // The same selection is used for the second try, so answering No must leave it in place.
    Messages().Answer(ui::IDYES);
    r.ExcluiBoletos();
    EXPECT_EQ(Messages().Last().text, "Confirma a exclusão dos boletos das parcelas selecionadas?");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS"), 0);
    // The link on the instalment has to go together with the boleto, or the row would keep
    // pointing at a code that no longer exists.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_BOLETO IS NOT NULL"), 0);
    r.Close();
}

TEST_F(ReceberForms, LaunchLookupLoadsAnOpenInstalmentAndCancelsAReceipt) {
    f::TFrmLancContasReceber l(nullptr, tdb.Db(), 1, 1);
    // Tag 0 opens the window for a new entry. It turns to 1 further down, once an existing
    // instalment has been loaded into it.
    l.SetTag(0);
    l.Show();
    ProcessEvents();
    const int cod = static_cast<int>(Int("SELECT MIN(COD_CTR) FROM CONTAS_RECEBER WHERE COD_CLI = 53"));
    OnNextModal([&](ui::Form& form) {
        auto& c = dynamic_cast<f::TFrmConsLancReceber&>(form);
        EXPECT_EQ(c.Caption(), "Consulta de Lançamento do Contas a Receber");
        EXPECT_FALSE(c.BtnLocalizar->Enabled());
        // The third choice searches by the code of the entry, as the message for an empty box
        // confirms. TrocaEscolha is called directly so that the dialog takes over the new choice.
        c.RdgConsultar->SetItemIndex(2);
        c.TrocaEscolha();
        Messages().Clear();
        c.BtnOkClick();
        EXPECT_EQ(Caixas(), std::vector<std::string>{"Digite o Código do Lançamento"});
        c.EdtCodigo->SetText(std::to_string(cod));
        c.BtnOkClick();
        // A fatal check inside a handler leaves the handler only, and the test goes on after the
        // click. It serves here to stop before BtnLocalizarClick is called without a result.
        ASSERT_TRUE(c.BtnLocalizar->Enabled());
        c.BtnLocalizarClick();
    });
    // Returns after the lookup has closed and the chosen row has been copied into the entry
    // window, which the checks below read.
    l.BtnConsultarClick();
    EXPECT_EQ(l.Tag(), 1);
    EXPECT_EQ(l.cod_ctr->Text(), std::to_string(cod));
    EXPECT_EQ(l.EdtNomeCli->Text(), "MARIA DAS GRAÇAS OLIVEIRA");
    EXPECT_DOUBLE_EQ(l.EdtTotal->Value(), 100);
    l.Close();

    // Cancellation mode lists receipts only: none yet, then the one made.
    f::TFrmConsLancReceber c(nullptr, tdb.Db(), 1);
    // The same window with Tag 1 searches settled instalments only. The mode has to be set before
    // Show.
    c.SetTag(1);
    c.Show();
    ProcessEvents();
    c.BtnOkClick();  // nothing chosen: every receipt
    EXPECT_FALSE(c.BtnLocalizar->Enabled()) << "a choice on an empty result is refused";
    pdb::Query q(tdb.Db());
    // Settled directly in the table, so the list changes from empty to one row with no other
    // window involved.
    q.SetSQL("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 100 WHERE COD_CTR = " + std::to_string(cod));
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    c.BtnOkClick();
    ASSERT_EQ(c.Dados().RecordCount(), 1u);
    OnNextModal([this](ui::Form& form) {
        auto& d = dynamic_cast<f::TFrmCancelaRecebimento&>(form);
        EXPECT_EQ(d.EdtNomeCli->Text(), "MARIA DAS GRAÇAS OLIVEIRA");
        Messages().Answer(ui::IDYES);
        d.BtnOkClick();
    });
    // In this mode choosing a row opens the cancellation dialog for it. In the mode used above,
    // the same button handed the row back to the entry window.
    c.BtnLocalizarClick();
    EXPECT_EQ(c.Dados().RecordCount(), 0u) << "searched again after the cancellation";
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NULL AND COD_CLI = 53"), 3);
    c.Close();
}

TEST_F(ReceberForms, SaleDataAndItemsOfAnInstalmentWithTheVoucherPreview) {
    pdb::Query q(tdb.Db());
    // Sale 42 has one live item, 2 x 18,90 = 37,80, and one cancelled, 3 x 5,00 = 15,00. It is
    // tied to the first instalment only, so the second row can serve as the case without a sale.
    for (const char* sql :
         {"INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (2701, 'CAFÉ TORRADO E MOÍDO EXTRA FORTE 500G')",
          "INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (2703, 'LEITE')",
          "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, COD_CAI, DATA_HORA_VEN, DESCONTO_VEN, ACRESCIMO_VEN, "
          "DESC_PESSOA_AUTORIZADA) VALUES (42, 1, '2026-03-02', 1, '2026-03-02 14:05:09', 0, 1.5, 'JOSÉ DA SILVA')",
          "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO) VALUES (42, 1, 2701, 2, 18.9, 0, 0)",
          "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO) VALUES (42, 2, 2703, 3, 5, 0, 1)",
          "UPDATE CONTAS_RECEBER SET COD_VENDA = 42 WHERE COD_CLI = 53 AND PARCELA_CTR = 1"}) {
        q.SetSQL(sql);
        q.ExecSQL();
    }
    tdb.Db().DefaultTransaction().Commit();
    f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 1, 1);
    r.Show();
    ProcessEvents();
    AbreCliente(r, "53");
    // Both dialogs follow the current row of the open list; nothing is toggled in this test.
    OnNextModal([](ui::Form& form) {
        auto& d = dynamic_cast<f::TFrmDadosVenda&>(form);
        EXPECT_EQ(d.Caption(), "Dados ref. Venda");
        EXPECT_EQ(d.EdtAutorizado->Text(), "JOSÉ DA SILVA");
        EXPECT_DOUBLE_EQ(d.EdtAcrescimo->Value(), 1.5);
        d.Close();
    });
    r.BtnDadosVendas->Click();
    // Two modals are nested here. The outer handler has to answer the question and register a
    // second handler for the preview before it clicks, because the preview opens and closes within
    // that click.
    OnNextModal([this](ui::Form& form) {
        auto& i = dynamic_cast<f::TFrmContasRecItens&>(form);
        ASSERT_EQ(i.DBGrid1->RowCount(), 2);
        EXPECT_EQ(i.DBGrid1->CellText(6, 0), "37,80");
        EXPECT_EQ(i.DBGrid1->RowColor(1), ui::clRed) << "the cancelled item";
        ASSERT_TRUE(i.BtnComprovante->Enabled());
        Messages().Answer(ui::IDYES);
        OnNextModal([](ui::Form& p) { p.Close(); });
        i.BtnComprovanteClick();
        // The voucher is plain text in fixed columns: accents are dropped, and the name is cut
        // after MOIDO, its twentieth character, so that quantity, price and total stay aligned.
        EXPECT_NE(i.Previa().find("2701  CAFE TORRADO E MOIDO    2,00    18,90     37,80"), std::string::npos) << i.Previa();
        // The cancelled item is printed with its 15,00 but is not added up: the total stays 37,80.
        // The 1,50 added on the sale is not in that line either.
        EXPECT_NE(i.Previa().find("      Cancelado Item 2                          15,00"), std::string::npos);
        EXPECT_NE(i.Previa().find("Total.....:       37,80"), std::string::npos);
        i.Close();
    });
    r.BtnItens->Click();
    // The second row has no sale: its items dialog opens empty.
    r.AReceber().Next();
    Messages().Clear();
    // No handler is registered here because a row without a sale is refused with a message. The
    // items button further down behaves differently and opens its dialog empty.
    r.BtnDadosVendas->Click();
    EXPECT_EQ(Caixas(), std::vector<std::string>{"Parcela sem referência de venda"});
    OnNextModal([](ui::Form& form) {
        auto& i = dynamic_cast<f::TFrmContasRecItens&>(form);
        EXPECT_EQ(i.DBGrid1->RowCount(), 0);
        EXPECT_FALSE(i.BtnComprovante->Enabled());
        i.Close();
    });
    r.BtnItens->Click();
    r.Close();
}

TEST_F(ReceberForms, PageReceiptNamesItsMissingTemplate) {
    pdb::Query q(tdb.Db());
    q.SetSQL("UPDATE PARAMETROS SET IMP_RECIBO_PAGAMENTO = 'S'");
    q.ExecSQL();
    // One instalment is settled in the table, so the "Recebidas" page has exactly one row to
    // print.
    q.SetSQL("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 100 WHERE COD_CLI = 53 AND PARCELA_CTR = 1");
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 1, 1);
    r.Show();
    ProcessEvents();
    AbreCliente(r, "53");
    r.PageCredito->SetActivePage(r.TabRecebidas);
    ASSERT_EQ(r.DBGridRec->RowCount(), 1);
    ASSERT_TRUE(r.BtnRecibo->Enabled());
    // Answers are used up in the order they were queued: Yes to the first question, No to the
    // second. The NF-e variant below gets by with a single answer.
    Messages().Answer(ui::IDYES);
    Messages().Answer(ui::IDNO);
    // The text is copied out of the dialog while it is open and compared afterwards. If no dialog
    // came up, the string stays empty and the check fails.
    std::string visto;
    OnNextModal([&visto](ui::Form& form) {
        auto& d = dynamic_cast<common::TfrmDialog&>(form);
        visto = d.Men->Caption();
        d.SimClick();
    });
    r.BtnReciboClick();
    EXPECT_EQ(visto, "Arquivo recibo_contas.fr3 não encontrado");
    r.Close();

    // The NF-e program's screen prints the matrix receipt and has no boletos.
    f::TFrmContasRecRec n(nullptr, tdb.Db(), 1, 1, 1);
    // The variant is chosen before Show, and the page and the button checked below are already
    // hidden when the window appears.
    n.VarianteNFe();
    n.Show();
    ProcessEvents();
    EXPECT_FALSE(n.TabBoletos->TabVisible());
    EXPECT_FALSE(n.btnBoletos->Visible());
    AbreCliente(n, "53");
    n.PageCredito->SetActivePage(n.TabRecebidas);
    Messages().Answer(ui::IDYES);
    // The preview is only closed. The text of the receipt can still be read from the screen
    // afterwards.
    OnNextModal([](ui::Form& p) { p.Close(); });
    n.BtnReciboClick();
    EXPECT_EQ(n.ReciboMatrizTexto().substr(0, 55), "======================== RECIBO =======================");
    // The matrix text is written without accents, so the name appears with GRACAS although the
    // customer is stored with a cedilla.
    EXPECT_NE(n.ReciboMatrizTexto().find("Recebi(emos) de MARIA DAS GRACAS OLIVEIRA - PR"), std::string::npos);
    EXPECT_NE(n.ReciboMatrizTexto().find("Total Pagamento:        100,00"), std::string::npos) << n.ReciboMatrizTexto();
    n.Close();
}

// "&Extrato" on the open list: the page statement from the Report folder, its
// missing template named; the NF-e program's matrix statement of the selected
// rows sent from its preview to the station's printer port, and a receipt
// printed straight to the port when the station asks for no preview.
TEST_F(ReceberForms, StatementsFromTheScreenAndMatrixPrintoutsToThePort) {
    pdb::Query q(tdb.Db());
    q.SetSQL("UPDATE PARAMETROS SET IMP_RECIBO_PAGAMENTO = 'S', IMPRIMIR_PARCELAS_PENDENTES = 'S'");
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    // The templates are looked for in the Report folder under MV_HOME. Only the page statement is
    // copied there, which makes the template for 40 columns the missing one in the second half.
    std::filesystem::create_directories(home.File("Report"));
    std::filesystem::copy_file(std::string(MV_FONTES) + "/Report/Extrato_Contas_Receber.fr3",
                               home.File("Report/Extrato_Contas_Receber.fr3"));
    {
        f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 1, 1);
        r.Show();
        ProcessEvents();
        AbreCliente(r, "53");
        ASSERT_TRUE(r.BtnExt->Enabled());
        Messages().Answer(ui::IDNO);  // not 40 columns: the page statement
        // Starts at 0, so a preview that never opens fails the check as well as one with the wrong
        // number of pages.
        int paginas = 0;
        OnNextModal([&paginas](ui::Form& form) {
            paginas = dynamic_cast<platform::report::PreviewForm&>(form).Pages().pageCount();
            form.Close();
        });
        r.BtnExt->Click();
        EXPECT_EQ(paginas, 1);
        // Calling back() on an empty vector is undefined, hence the fatal check before the three
        // lines that use it.
        ASSERT_FALSE(Messages().Shown().empty());
        EXPECT_EQ(Messages().Shown().back().text, "Imprimir em 40 colunas?");
        EXPECT_EQ(Messages().Shown().back().title, "Tipo de Coluna");
        EXPECT_EQ(Messages().Shown().back().DefaultButton(), ui::IDNO);
        // The same button again, this time with Yes. That leads to the other template, and the
        // dialog has to give its file name.
        Messages().Answer(ui::IDYES);
        std::string visto;
        OnNextModal([&visto](ui::Form& form) {
            auto& d = dynamic_cast<common::TfrmDialog&>(form);
            visto = d.Men->Caption();
            d.SimClick();
        });
        r.BtnExt->Click();
        EXPECT_EQ(visto, "Arquivo Extrato_Cliente.fr3 não encontrado!");
        r.Close();
    }
    // An ordinary file stands in for the printer port. Its path goes into the station's ini file
    // before the second screen is created, and what was printed can then be read back byte by
    // byte.
    const std::string porta = home.File("lpt1.prn");
    platform::sys::TIniFile(home.File("dovuzazodav.ini")).WriteString("ConfiguracaoLocal", "CaminhoImpressora", porta);
    f::TFrmContasRecRec n(nullptr, tdb.Db(), 1, 1, 1);
    n.VarianteNFe();
    n.Show();
    ProcessEvents();
    AbreCliente(n, "53");
    n.DBGridARec->ToggleRow(0);
    Messages().Answer(ui::IDYES);  // the selected rows only
    // The print button is found by its component name, since the test does not know the type of
    // the preview form. If the button is missing, the failure is recorded and the form closed, so
    // the click that opened it can still return.
    OnNextModal([](ui::Form& p) {
        for (std::size_t i = 0; i < p.ComponentCount(); ++i)
            if (p.Components(i)->Name() == "BtnImprimir") return dynamic_cast<ui::Button&>(*p.Components(i)).Click();
        ADD_FAILURE() << "the preview has no BtnImprimir";
        p.Close();
    });
    n.BtnExtClick();
    const std::string extrato = n.ExtratoMatrizTexto();
    EXPECT_EQ(extrato.substr(0, 56), "======================== EXTRATO =======================");
    // 100,00 + 3,75 for the one selected row. The full list would come to 305,00.
    EXPECT_NE(extrato.find("Total a Pagar:          103,75"), std::string::npos) << extrato;
    // Opened in binary so that the line ends and control bytes are compared exactly as they were
    // sent.
    std::ifstream in(porta, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The output opens with two ESC sequences for the printer, ESC @ and ESC P, before any text.
    EXPECT_EQ(bytes.str().substr(0, 4), "\x1b@\x1bP");
    EXPECT_NE(bytes.str().find("Cliente: MARIA DAS GRACAS OLIVEIRA - PR\r\n"), std::string::npos);
    EXPECT_EQ(bytes.str().back(), '\f') << "from the preview the page ends there";

    // No preview: the receipt, with the open instalments, straight to the port on continuous paper.
    platform::sys::TIniFile(home.File("dovuzazodav.ini")).WriteString("ConfiguracaoLocal", "visualizarrelatorios", "0");
    q.SetSQL("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 100 WHERE COD_CLI = 53 AND PARCELA_CTR = 1");
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    AbreCliente(n, "53");
    n.PageCredito->SetActivePage(n.TabRecebidas);
    // One answer and no modal handler: with the preview switched off in the ini file, the receipt
    // must go out without opening a window.
    Messages().Answer(ui::IDYES);
    n.BtnReciboClick();
    EXPECT_NE(n.ReciboMatrizTexto().find("Prestacoes Pendentes"), std::string::npos) << n.ReciboMatrizTexto();
    std::ifstream in2(porta, std::ios::binary);
    std::stringstream recibo;
    recibo << in2.rdbuf();
    EXPECT_NE(recibo.str().find("Total Pendente:"), std::string::npos);
    // The statement printed before ended in a form feed. Finding none in the whole file shows two
    // things: the receipt does not eject the page, and the port file was written afresh instead of
    // being added to.
    EXPECT_EQ(recibo.str().find('\f'), std::string::npos);
    n.Close();
}

TEST_F(ReceberForms, ReceivablesConsultWithInterestAndTheChargeTypeOfTheSelectedRows) {
    pdb::Query q(tdb.Db());
    q.SetSQL("INSERT INTO TIPO_COBRANCA (COD_COB, NOME_COB) VALUES (5, 'BOLETO')");
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    f::TFrmConsContasRec c(nullptr, tdb.Db(), 1, 1);
    c.Show();
    ProcessEvents();
    EXPECT_EQ(c.Caption(), "Consulta de Contas a Receber");
    EXPECT_TRUE(c.RdgAReceber->Checked());
    // The range from 60 days ago to yesterday takes in the instalments 45 and 15 days late and
    // leaves out the one still to fall due.
    const std::string ini = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::IncDay(platform::sys::Date(), -60));
    const std::string fim = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::IncDay(platform::sys::Date(), -1));
    // The two dates are swapped on purpose to bring out the refusal, and then entered the right
    // way round.
    c.EdtDataIni->SetText(fim);
    c.EdtDataFim->SetText(ini);
    Messages().Clear();
    c.BtnOkClick();
    EXPECT_EQ(Caixas(), std::vector<std::string>{"A data final não pode ser menor que a data inicial"});
    c.EdtDataIni->SetText(ini);
    c.EdtDataFim->SetText(fim);
    c.BtnOkClick();
    ASSERT_EQ(c.DBGridAReceber->RowCount(), 2) << "the two overdue of the demo customer";
    EXPECT_EQ(c.LblAcrescimo->Caption(), "5,00");
    // 200,00 + 5,00, the same interest the receipt screen charges on these two rows.
    EXPECT_EQ(c.LblLiquido->Caption(), "205,00");
    Messages().Clear();
    c.BtnTrocaCobrancaClick();
    EXPECT_EQ(Caixas(), std::vector<std::string>{"Nenhuma parcela selecionada"});
    c.DBGridAReceber->ToggleRow(0);
    c.DBGridAReceber->ToggleRow(1);
    OnNextModal([](ui::Form& form) {
        auto& t = dynamic_cast<f::TFrmTrocaCobranca&>(form);
        EXPECT_EQ(t.Caption(), "Troca Tipo de Cobrança");
        t.EdtCodCob->SetText("5");
        t.BtnOkClick();
    });
    c.BtnTrocaCobrancaClick();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_COB = 5"), 2);
    // The choice is set and its handler called directly. The charge type can be changed on open
    // instalments only, so the button has to go off for the settled ones.
    c.RdgRecebidas->SetChecked(true);
    c.TrocaContas();
    EXPECT_FALSE(c.BtnTrocaCobranca->Enabled());
    c.Close();
}

// A plain TEST without the fixture, as the function needs neither a database nor a window.
TEST(Cedentes, BankNamesOfTheNumberTyped) {
    // The whole number is compared and not just its first three digits, so 1042 has a name other
    // than that of 104. Digits that match no bank are "não Encontrado", while an empty text or one
    // with a letter in it is "Inválido".
    for (auto [numero, nome] : std::initializer_list<std::pair<const char*, const char*>>{
             {"001", "Banco do Brasil"}, {"104", "Caixa Econômica Federal"}, {"756", "Banco ob"},
             {"1042", "Caixa Econômica Federal SICOB"}, {"999", "Banco não Encontrado"}, {"", "Banco Inválido"},
             {"23X", "Banco Inválido"}})
        EXPECT_EQ(f::DescricaoBancoBoleto(numero), nome) << numero;
}

TEST_F(ReceberForms, IssuerRegisterSavesUnderTheNextKeyAndTheLookupListsTheCompanysOnly) {
    pdb::Query q(tdb.Db());
    // This row of company 2 serves two checks: its code 4 makes the next key 5, and it must not
    // turn up in the lookup of company 1.
    q.SetSQL("INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, SACADO_NOME) VALUES (4, 2, 237, 'OUTRA EMPRESA')");
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    f::TfrmCadSacadoBoleto c(nullptr, tdb.Db(), 1);
    c.SetTag(0);
    c.Show();
    ProcessEvents();
    EXPECT_EQ(c.Caption(), "Cadastro de Cedentes");
    c.BtnNovoClick();
    EXPECT_EQ(c.EdtBanco->Text(), "001");
    EXPECT_EQ(c.LblDescricaoBanco->Caption(), "Banco do Brasil");
    // No focus change is needed here: the name beside the number follows the text as soon as it is
    // set.
    c.EdtBanco->SetText("104");
    EXPECT_EQ(c.LblDescricaoBanco->Caption(), "Caixa Econômica Federal");
    c.EdtNome->SetText("MERCADO DEMONSTRACAO");
    // The two masked boxes are reached by component name. Both returns of the lambda must have the
    // same pointer type for it to be deduced, which is why the null pointer is cast.
    auto mascara = [&c](const char* nome) {
        for (std::size_t i = 0; i < c.ComponentCount(); ++i)
            if (c.Components(i)->Name() == nome) return dynamic_cast<common::TMaskEdit*>(c.Components(i));
        return static_cast<common::TMaskEdit*>(nullptr);
    };
    mascara("EdtCNPJ")->SetText("12.345.678/0001-95");
    mascara("EdtCEP")->SetText("01310-100");
    c.RdgRemessa->SetItemIndex(2);
    // The state starts as the company's and is required; the options read whole, side by side.
    const std::string uf = platform::util::Trim(pdb::QueryString(tdb.Db(), "SELECT EST_EMP FROM EMPRESA WHERE COD_EMP = 1"));
    // With an empty state, the comparisons below would hold without proving anything.
    ASSERT_FALSE(uf.empty());
    EXPECT_EQ(c.ComboEstado->Text(), uf);
    c.ComboEstado->SetItemIndex(-1);
    Messages().Clear();
    EXPECT_FALSE(c.BtnGravarClick());
    EXPECT_EQ(Caixas(), std::vector<std::string>{"Selecione o Estado do Cedente"});
    c.ComboEstado->SetItemIndex(c.ComboEstado->Items().IndexOf(uf));
    // The layout is checked in numbers: each option gets at least 120 units of width, so a group
    // of two must be 240 wide, and no group may reach past the right edge of the window.
    for (ui::RadioGroup* g : {c.RdgAceite, c.RdgImpressao, c.RdgRemessa}) {
        EXPECT_GE(g->Width() / g->Items().Count(), 120) << g->Name() << ": room for each option's text";
        EXPECT_LE(g->Left() + g->Width(), c.ClientWidth()) << g->Name();
        EXPECT_GE(g->Height(), 56) << g->Name() << ": room for the caption and the row of options";
    }
    SavePng(c, Png("TfrmCadSacadoBoleto.png"));
    ASSERT_TRUE(c.BtnGravarClick());
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT SACADO_UF FROM BOLETOS_SACADO WHERE COD = 5"), uf);
    auto r = pdb::QueryRow(tdb.Db(), "SELECT * FROM BOLETOS_SACADO WHERE COD = 5");
    // QueryRow gives nothing when no row matches, so this has to stop the test before the result
    // is dereferenced.
    ASSERT_TRUE(r) << "the highest issuer of every company plus one";
    EXPECT_EQ((*r)["COD_EMP"].AsInteger(), 1);
    EXPECT_EQ((*r)["BANCO"].AsInteger(), 104);
    // The two masked values are stored differently: the CNPJ loses its punctuation and keeps 14
    // digits, while the CEP keeps its hyphen.
    EXPECT_EQ((*r)["SACADO_CNPJ"].AsString(), "12345678000195");
    EXPECT_EQ((*r)["SACADO_CEP"].AsString(), "01310-100");
    EXPECT_EQ((*r)["TIPO_REMESSA"].AsInteger(), 2);
    // These fields were not touched in the window, so the values show what it saves by default.
    EXPECT_EQ((*r)["TIPO_IMPRESSAO"].AsInteger(), 0);
    EXPECT_EQ((*r)["NOSSO_NUMERO"].AsInteger(), 0);
    EXPECT_EQ((*r)["ACEITE"].AsString(), "S");
    // The window is created without an owner, so the unique_ptr is what destroys it.
    std::unique_ptr<common::TFrmConsTabela> l(f::CriaTfrmConsSacado(nullptr, tdb.Db(), 1));
    l->Show();
    l->EdtCons->SetText("");
    l->BtnOKClick();
    EXPECT_EQ(l->Dados().RecordCount(), 1u) << "only the signed-in company's";
    l->Close();
    c.Close();
}

TEST_F(ReceberForms, HandEntryProposesTheDueDateAndSavesOneInstalment) {
    f::TFrmLancContasReceber l(nullptr, tdb.Db(), 1, 2);
    l.SetTag(0);
    l.Show();
    ProcessEvents();
    EXPECT_EQ(l.Caption(), "Lançamento de Contas a Receber");
    EXPECT_EQ(l.EdtParcela->Text(), "1");
    EXPECT_EQ(l.EdtSequencia->Text(), "1");
    EXPECT_FALSE(l.EdtDevolucao->Enabled());  // HABILITAR_DEVOLUCAO is not "S" in the demo
    l.EdtEmissao->SetText("01/03/2026");
    // The exit check is called directly and tells whether the date was accepted. The proposal is
    // 30 days after the emission, 01/03 to 31/03, and not the same day of the next month, which
    // would be 01/04.
    ASSERT_TRUE(l.EmissaoExit());
    EXPECT_EQ(l.EdtVenc->Text(), "31/03/2026");
    l.EdtCodCli->SetFocus();
    l.EdtCodCli->SetText("53");
    l.EdtCodClassif->SetFocus();
    ProcessEvents();
    EXPECT_EQ(l.EdtNomeCli->Text(), "MARIA DAS GRAÇAS OLIVEIRA");
    EXPECT_EQ(l.LblConvenio->Caption(), "PARTICULAR");
    // The focus is already in this field from the step before, so going on to the charge type
    // makes it run its lookup. The charge type does the same when the focus moves to the document.
    l.EdtCodClassif->SetText("2");
    l.EdtCodCob->SetFocus();
    l.EdtCodCob->SetText("1");
    l.EdtDocumento->SetFocus();
    ProcessEvents();
    EXPECT_EQ(l.EdtNomeClassif->Text(), "VENDAS A PRAZO");
    EXPECT_EQ(l.EdtNomeCob->Text(), "CARTEIRA");
    l.EdtValor->SetValue(80);
    // Setting the value from code is followed by an explicit recalculation, so the totals are up
    // to date before they are read.
    l.Recalcula();
    EXPECT_DOUBLE_EQ(l.EdtTotal->Value(), 80);
    EXPECT_DOUBLE_EQ(l.EdtTotalReceber->Value(), 380);  // the customer's 300,00 open
    ASSERT_TRUE(l.BtnGravarClick());
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND VALOR_CTR = 80 AND CAIXA_EMISSAO_CTR = 2 "
                  "AND VENCTO_CTR = '2026-03-31' AND COD_CTR = " + l.cod_ctr->Text()),
              1);
    // "Novo" proposes the emission date of the previous entry.
    l.BtnNovoClick();
    EXPECT_EQ(l.EdtEmissao->Text(), "01/03/2026");
    l.Close();
}


// An instalment of customer 53 as the service saves it by hand.
f::LancamentoReceber HandInstalment(pdb::Database& db) {
    f::LancamentoReceber l;
    l.emissao = platform::sys::EncodeDate(2026, 3, 1);
    l.vencto = platform::sys::EncodeDate(2026, 3, 31);
    l.codCli = 53, l.codCla = 2, l.codCob = 1;
    l.documento = "DOC 7", l.obs = "A PRAZO";
    l.valor = Currency::FromString("75.00");
    // Saving puts the new key into l, which is how the callers get saved.codigo. The check is not
    // a fatal one, because googletest's fatal checks cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(f::LancContasReceber(db, 1, 2).Grava(l, true).ok);
    return l;
}

std::string HandRow(pdb::Database& db, int cod) {
    // Nine columns are joined into one string so that a single comparison covers the row. In SQL,
    // joining with a NULL gives NULL, so one column left empty spoils the whole string and cannot
    // go unnoticed.
    return pdb::QueryString(db, "SELECT VALOR_CTR || '|' || NUMDOCUMENTO_CTR || '|' || OBS_CTR || '|' || DATA_CTR || "
                                "'|' || VENCTO_CTR || '|' || PARCELA_CTR || '|' || COD_CLI || '|' || COD_COB || '|' || "
                                "CODIGO_CLASSIFICACAO FROM CONTAS_RECEBER WHERE SEQUENCIA_CTR = 1 AND COD_CTR = " +
                                    std::to_string(cod));
}

// Code fields whose hint or Part promises F2 and F3: the hand entry's
// classification and charge type, the cheque register's bank, the charge-type
// change's charge type. F2 brings the
// field's lookup, whose row comes back into code and description (and the
// focus moves on where the window says); F3 brings its register for a new row.
TEST_F(ReceberForms, CodeFieldsOpenTheirLookupByF2AndTheirRegisterByF3) {
    f::TFrmLancContasReceber l(nullptr, tdb.Db(), 1, 2);
    l.SetTag(0);
    l.Show();
    ProcessEvents();
    f::TFrmCadCheque ch(nullptr, tdb.Db(), 1, 1, 1);
    ch.SetTag(0);
    ch.Show();
    ProcessEvents();
    f::TFrmTrocaCobranca tc(nullptr, tdb.Db(), {});
    tc.Show();
    ProcessEvents();
    // One entry for each field under test. The pointers refer to controls of the three windows
    // above, which therefore stay open until the loop is done. The lambdas capture nothing, so
    // they convert to plain function pointers.
    struct Caso {
        common::TEdit *codigo, *nome;
        const char* primeira;  // the lookup's first row by description
        ui::Control* foco;     // where the focus goes after a choice, null: no rule
        bool (*eCadastro)(ui::Form&);
    } casos[] = {
        {l.EdtCodClassif, l.EdtNomeClassif,
         "SELECT FIRST 1 CODIGO || '|' || DESCRICAO FROM CLASSIFICACAO_CONTAS_RECEBER ORDER BY DESCRICAO", nullptr,
         [](ui::Form& m) { return dynamic_cast<f::TFrmCadClassifContasReceber*>(&m) != nullptr; }},
        {l.EdtCodCob, l.EdtNomeCob, "SELECT FIRST 1 COD_COB || '|' || NOME_COB FROM TIPO_COBRANCA ORDER BY NOME_COB",
         l.EdtDocumento, [](ui::Form& m) { return dynamic_cast<f::TFrmCadTipoCobranca*>(&m) != nullptr; }},
        {ch.EdtCodBanco, ch.EdtNomeBanco, "SELECT FIRST 1 COD_BAN || '|' || NOME_BAN FROM BANCO ORDER BY NOME_BAN",
         ch.EdtAgencia, [](ui::Form& m) { return dynamic_cast<f::TFrmCadBanco*>(&m) != nullptr; }},
        {tc.EdtCodCob, tc.EdtNomeCob, "SELECT FIRST 1 COD_COB || '|' || NOME_COB FROM TIPO_COBRANCA ORDER BY NOME_COB",
         tc.BtnOk, [](ui::Form& m) { return dynamic_cast<f::TFrmCadTipoCobranca*>(&m) != nullptr; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo->Name());
        const std::string esperado = pdb::QueryString(tdb.Db(), c.primeira);
        // An empty table would give an empty string, and then there would be no first row for the
        // lookup to bring back.
        ASSERT_FALSE(esperado.empty());
        // The first click lists the rows, the second takes the current one, which is the first. It
        // matches the SQL only as long as the lookup also sorts by description.
        OnNextModal([](ui::Form& m) {
            auto& cons = dynamic_cast<common::TFrmConsTabela&>(m);
            cons.BtnOKClick();
            cons.BtnLocalizarClick();
        });
        Focus(*c.codigo);
        PressKey(ui::VK_F2);
        EXPECT_EQ(c.codigo->Text() + "|" + c.nome->Text(), esperado);
        if (c.foco) {
            EXPECT_TRUE(c.foco->Focused());
        }
        // Becomes true only if a window opens, is the register that belongs to this field, and has
        // Tag 0 for a new row.
        bool cadastro = false;
        OnNextModal([&](ui::Form& m) {
            cadastro = c.eCadastro(m) && m.Tag() == 0;
            m.Close();
        });
        Focus(*c.codigo);
        PressKey(ui::VK_F3);
        EXPECT_TRUE(cadastro);
    }
    // The cheque's bank has its register button beside the lookup's, as F3.
    bool banco = false;
    OnNextModal([&](ui::Form& m) {
        banco = dynamic_cast<f::TFrmCadBanco*>(&m) != nullptr && m.Tag() == 0;
        m.Close();
    });
    ASSERT_NE(ch.BtnCadBanco, nullptr);
    EXPECT_EQ(ch.BtnCadBanco->Hint(), "Cadastrar Banco");
    ch.BtnCadBanco->Click();
    EXPECT_TRUE(banco);
    l.Close();
    ch.Close();
    tc.Close();
}

TEST_F(ReceberForms, HandEntryAltersAndDeletesTheInstalmentShown) {
    const auto saved = HandInstalment(tdb.Db());
    const std::string antes = "SELECT COUNT(*) FROM CONTAS_RECEBER";
    const auto linhas = Int(antes);
    f::TFrmLancContasReceber l(nullptr, tdb.Db(), 1, 2);
    // Mostra fills the window from the saved instalment without a search. The window then shows an
    // existing entry that can be altered but not saved until "Alterar" is pressed.
    l.Mostra(saved);
    EXPECT_EQ(l.Tag(), 1);
    EXPECT_EQ(l.cod_ctr->Text(), std::to_string(saved.codigo));
    EXPECT_EQ(l.EdtNomeCli->Text(), "MARIA DAS GRAÇAS OLIVEIRA");
    EXPECT_TRUE(l.BtnAlterar->Enabled());
    EXPECT_FALSE(l.BtnGravar->Enabled());

    l.BtnAlterarClick();
    // With inserindo off, the save updates the row under its present key. The unchanged row count
    // below confirms that no second one was added.
    EXPECT_FALSE(l.inserindo);
    EXPECT_TRUE(l.BtnGravar->Enabled());
    l.EdtValor->SetValue(90);
    l.EdtDocumento->SetText("DOC 8");
    l.EdtObs->SetText("ALTERADO");
    l.EdtVenc->SetText("15/04/2026");
    ASSERT_TRUE(l.BtnGravarClick());
    EXPECT_EQ(l.cod_ctr->Text(), std::to_string(saved.codigo));
    EXPECT_EQ(Int(antes), linhas);
    EXPECT_EQ(HandRow(tdb.Db(), saved.codigo), "90.00|DOC 8|ALTERADO|2026-03-01|2026-04-15|1|53|1|2");
    EXPECT_FALSE(l.BtnGravar->Enabled());

    // A due date before the emission is the service's refusal: nothing saved.
    l.BtnAlterarClick();
    l.EdtVenc->SetText("01/02/2026");
    Messages().Clear();
    EXPECT_FALSE(l.BtnGravarClick());
    EXPECT_EQ(Caixas(), std::vector<std::string>{"O vencimento não pode ser menor que a data de emissão"});
    // After a refusal the window stays in editing, so the date can be put right and saved without
    // pressing "Alterar" again.
    EXPECT_TRUE(l.BtnGravar->Enabled());
    EXPECT_EQ(HandRow(tdb.Db(), saved.codigo), "90.00|DOC 8|ALTERADO|2026-03-01|2026-04-15|1|53|1|2");
    l.EdtVenc->SetText("15/04/2026");
    ASSERT_TRUE(l.BtnGravarClick());

    // First No, which is also the default button and must change nothing, then Yes on the same
    // instalment.
    Messages().Answer(ui::IDNO);
    l.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Lançamento?");
    EXPECT_EQ(Messages().Last().title, "Exclusão");
    EXPECT_EQ(Messages().Last().DefaultButton(), ui::IDNO);
    EXPECT_EQ(Int(antes), linhas);
    Messages().Answer(ui::IDYES);
    l.BtnExcluirClick();
    EXPECT_EQ(Int(antes), linhas - 1);
    // After the deletion the window shows nothing, so no later step can work on the deleted key.
    EXPECT_EQ(l.cod_ctr->Text(), "");
    EXPECT_EQ(l.EdtNomeCli->Text(), "");
    EXPECT_EQ(l.LblConvenio->Caption(), "");
    EXPECT_FALSE(l.BtnExcluir->Enabled());
    l.Close();
}

// Each toolbar step without its right: the "Aviso" box, nothing asked or
// changed, the instalment still shown.
TEST_F(ReceberForms, HandEntryRefusesEachStepWithoutItsRight) {
    struct Caso {
        const char* tipo;
        // A pointer to the member function lets one loop run the three steps, each paired with the
        // letter the access check receives for it.
        void (f::TFrmLancContasReceber::*passo)();
    };
    const Caso casos[] = {
        {"I", &f::TFrmLancContasReceber::BtnNovoClick},
        {"A", &f::TFrmLancContasReceber::BtnAlterarClick},
        {"E", &f::TFrmLancContasReceber::BtnExcluirClick},
    };
    const auto saved = HandInstalment(tdb.Db());
    const auto linhas = Int("SELECT COUNT(*) FROM CONTAS_RECEBER");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        f::TFrmLancContasReceber l(nullptr, tdb.Db(), 1, 2);
        l.Mostra(saved);
        const std::string tipo = caso.tipo;
        // Only the letter under test is refused. A step that asked for a different right would go
        // through and fail the checks below.
        common::DefineVerificaAcesso([tipo](std::string_view, std::string_view t) { return t != tipo; });
        Messages().Clear();
        (l.*caso.passo)();
        // A single box also proves that the deletion did not get as far as asking its question.
        ASSERT_EQ(Messages().Shown().size(), 1u);
        EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
        EXPECT_EQ(Messages().Last().title, "Aviso");
        EXPECT_FALSE(l.BtnGravar->Enabled());
        EXPECT_EQ(l.cod_ctr->Text(), std::to_string(saved.codigo));
        EXPECT_TRUE(l.BtnAlterar->Enabled());
        EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER"), linhas);
        // Everything is granted again, so the window of the next pass is created and filled
        // without restrictions. If the fatal check above ends the test early, TearDown clears the
        // function instead.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        l.Close();
    }
}

}  // namespace
