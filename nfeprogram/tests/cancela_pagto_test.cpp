/*
 * Drives the payment-cancelling form against a temporary database and checks both what its boxes
 * and messages show and what CONTAS_PAGAR holds afterwards. The fixture seeds account 10 with a
 * paid instalment 1 and an open instalment 2, so that lookup and cancel meet both states. Replies
 * to message boxes are queued with Messages().Answer before the click that raises them, and Last()
 * then gives the text that was shown.
 */
#include <nfeprogram/cancela_pagto.h>

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/ui/testing/uitest.h>

namespace {

namespace ui = platform::ui;
using nfeprogram::TFrmCancelaPagto;

class CancelaPagto : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR) VALUES (7, 'DISTRIBUIDORA NORTE LTDA')");
        // The paid row fills all six payment columns, so that a column the cancel forgot would
        // show. The amounts agree: 1250.40 less the discount of 10 gives 1240.40 paid.
        Sql("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, COD_FOR, TIPO_DOC_CTP, NUM_DOC_CTP, VALOR_CTP,"
            " DTVENCTO_CTP, DTPAGTO_CTP, VALOR_PAGO_CTP, DESCONTO_CTP, ACRESCIMO_CTP, CODIGO_FORMA_PAGAMENTO, CHEQUE)"
            " VALUES (10, 1, 1, 7, 'DUPLICATA', '4521', 1250.40, '2026-12-10', '2026-12-12', 1240.40, 10, 0, 1, 'CH-88')");
        Sql("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, COD_FOR, VALOR_CTP, DTVENCTO_CTP)"
            " VALUES (10, 2, 1, 7, 1250.40, '2027-01-10')");
    }
    // Commits after each statement, so the seeded rows do not depend on a transaction still open
    // when the form reads them.
    void Sql(const std::string& sql) {
        platform::db::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb_.Db().DefaultTransaction().Commit();
    }
    // The caller gets a raw pointer and does not delete it; the tests finish with Close and then
    // ProcessEvents.
    TFrmCancelaPagto* Abre() {
        auto* f = new TFrmCancelaPagto(nullptr, tdb_.Db());
        f->Show();
        return f;
    }
    db::testing::TempDatabase tdb_;
};

TEST_F(CancelaPagto, LooksUpAPaidInstalmentAndCancelsOnlyItsPayment) {
    auto* f = Abre();
    EXPECT_EQ(f->Caption(), "Contas a Pagar - Cancelamento de Pagamento ");
    EXPECT_TRUE(f->EdtCod->Focused());
    f->EdtCod->SetText("10");
    f->EdtSeq->SetText("1");
    f->BtnBuscaDadosClick();
    EXPECT_EQ(f->EdtNomeFor->Text(), "DISTRIBUIDORA NORTE LTDA");
    EXPECT_EQ(f->EdtValor->Text(), "1.250,40");
    EXPECT_EQ(f->EdtVenc->Text(), "10/12/2026");
    EXPECT_EQ(f->EdtValorPago->Text(), "1.240,40");
    EXPECT_EQ(f->EdtCheque->Text(), "CH-88");
    Messages().Answer(ui::IDYES);
    f->BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "Confirma o Cancelamento?");
    EXPECT_EQ(Messages().Last().title, "Cancelamento de Contas a Pagar");
    EXPECT_EQ(f->EdtNomeFor->Text(), "");

    platform::db::Query q(tdb_.Db());
    q.SetSQL("SELECT VALOR_CTP, DTVENCTO_CTP, COD_FOR, DTPAGTO_CTP, VALOR_PAGO_CTP, DESCONTO_CTP, ACRESCIMO_CTP,"
             " CODIGO_FORMA_PAGAMENTO, CHEQUE FROM CONTAS_PAGAR WHERE COD_CPT = 10 AND SEQUENCIA_CTP = 1");
    q.Open();
    // Read as text, the amount has a decimal comma and no padding, unlike the form's 1.250,40.
    EXPECT_EQ(q.Fields(0).AsString(), "1250,4");
    EXPECT_EQ(q.Fields(2).AsInteger(), 7);
    // Columns 3 to 8 run from DTPAGTO_CTP to CHEQUE. ACRESCIMO_CTP was seeded as 0, so NULL there
    // proves that it was cleared and not just left alone.
    for (int i = 3; i <= 8; ++i) EXPECT_TRUE(q.Fields(i).IsNull()) << i;
    q.Close();
    tdb_.Db().DefaultTransaction().Commit();

    // Looked up again, and an unpaid one: not paid or not there.
    f->EdtCod->SetText("10");
    f->EdtSeq->SetText("1");
    Messages().Answer(ui::IDOK);
    f->BtnBuscaDadosClick();
    EXPECT_EQ(Messages().Last().text, "Conta não Paga ou não existe");
    EXPECT_EQ(f->EdtCod->Text(), "");  // the fields emptied
    f->EdtCod->SetText("10");
    f->EdtSeq->SetText("2");
    Messages().Answer(ui::IDOK);
    f->BtnBuscaDadosClick();
    EXPECT_EQ(Messages().Last().text, "Conta não Paga ou não existe");
    f->Close();
    ProcessEvents();
}

TEST_F(CancelaPagto, MissingNumbersAndRefusalsChangeNothing) {
    auto* f = Abre();
    Messages().Answer(ui::IDOK);
    f->BtnBuscaDadosClick();
    EXPECT_EQ(Messages().Last().text, "Digite o Código do Contas a Pagar");
    f->EdtCod->SetText("10");
    Messages().Answer(ui::IDOK);
    f->BtnBuscaDadosClick();
    EXPECT_EQ(Messages().Last().text, "Digite a sequência do Contas a Pagar");
    // "Não" changes nothing; an empty instalment fails with the message.
    f->EdtSeq->SetText("1");
    Messages().Answer(ui::IDNO);
    f->BtnOkClick();
    f->EdtCod->SetText("10");
    // Two replies, used in order: Yes to the confirmation, then OK to the error box that follows
    // it.
    Messages().Answer(ui::IDYES);
    Messages().Answer(ui::IDOK);
    f->BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "Erro ao Cancelar o Pagamento");
    platform::db::Query q(tdb_.Db());
    q.SetSQL("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE DTPAGTO_CTP IS NOT NULL");
    q.Open();
    // Only instalment 1 was seeded as paid, so a count of 1 means that its payment survived both
    // attempts.
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    q.Close();
    f->Close();
    ProcessEvents();
}

}  // namespace
