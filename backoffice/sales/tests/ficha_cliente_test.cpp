// The customer sheet: the interest and situation rules as tables, and the
// sheet offscreen on a database made from db/ (pending total with interest,
// average delay, cheques and purchases of one company or all, the detail
// grids and their statuses, the rights asked by each action).
#include <backoffice/sales/ficha_cliente.h>
#include <backoffice/sales/ficha_cliente_form.h>

#include "venda_fixture.h"

#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>

#include <gtest/gtest.h>

namespace {

namespace v = backoffice::sales;
using platform::sys::Currency;

// Amounts go through the decimal Currency type from text, so the tables compare exact values and
// no double rounding enters the expected side.
Currency C(const char* s) { return Currency::FromString(s); }

// Checks the debt formula value + value × rate / 100 / 30 × days. The grace only decides whether
// interest is due: once the delay exceeds it, each day counts from the due date. So 300 at 3 % and
// ten days gives 300 + 3 = 303, not the 301,50 that charging only the five days past the grace
// would give.
TEST(FichaClienteRegras, TheTotalOfADebtAddsInterestOnlyPastTheGraceDays) {
    struct Caso {
        const char* valor;
        double taxa, dias;
        int carencia;
        const char* total;
    } casos[] = {
        {"300", 3, 10, 5, "303"},       // ten days late, five of grace, 3 % a month
        {"300", 3, 10, 10, "300"},      // the delay within the grace days
        {"300", 3, 0, 0, "300"},        // not yet due
        {"100", 6, 10, 0, "102"},       // 100 × 0,2 % × 10
        {"100", 0, 40, 0, "100"},       // no interest set
        {"333.33", 2, 7, 5, "334.8855"},  // four decimals kept
    };
    // The last row pins the precision: 333.33 × 2 / 3000 × 7 is 1.55554, so the total keeps
    // 334.8855 and is not cut to cents. The trace names value, days and grace, because several
    // rows share the same value.
    for (const auto& c : casos)
        EXPECT_EQ(v::TotalDoDebito({C(c.valor), c.taxa, c.dias, c.carencia}), C(c.total))
            << c.valor << " " << c.dias << "/" << c.carencia;
    EXPECT_DOUBLE_EQ(v::JurosDeAtraso(100, 6, 10, 6), 2.0);
    // One day late with three of grace gives zero interest, not a negative amount.
    EXPECT_DOUBLE_EQ(v::JurosDeAtraso(100, 6, 1, 3), 0.0);
}

// Feeds the debts through SomaPendencias and hands its result to SituacaoFicha. The average delay
// divides by every debt, also those not yet due, and drops the fraction: 7 and 0 days give 3.5,
// kept as 3. With a limit of 30, a delay of 30 is still ATRASADO and 31 is NEGATIVADO. BLOQUEADO
// passed in beforehand stands even at 90 days.
TEST(FichaClienteRegras, PendingAverageDelayAndSituation) {
    struct Caso {
        std::vector<v::DebitoFicha> debitos;
        std::string antes;
        int negativacao;
        const char* total;
        int medio;
        std::string situacao;
    } casos[] = {
        {{}, "OK", 30, "0", 0, "OK"},
        {{{C("50"), 0, 0, 0}}, "OK", 30, "50", 0, "PENDENTE"},
        {{{C("50"), 0, 7, 0}, {C("20"), 0, 0, 0}}, "OK", 30, "70", 3, "ATRASADO"},
        {{{C("50"), 0, 31, 0}}, "OK", 30, "50", 31, "NEGATIVADO"},
        {{{C("50"), 0, 30, 0}}, "OK", 30, "50", 30, "ATRASADO"},
        {{{C("50"), 0, 90, 0}}, "BLOQUEADO", 30, "50", 90, "BLOQUEADO"},
    };
    for (const auto& c : casos) {
        const auto p = v::SomaPendencias(c.debitos);
        EXPECT_EQ(p.total, C(c.total));
        EXPECT_EQ(p.atrasoMedio, c.medio);
        EXPECT_EQ(v::SituacaoFicha(c.antes, p, c.negativacao), c.situacao);
    }
}

// A date is a count of days, so payment minus due date gives the number in the text. An early
// payment keeps its minus sign, and an instalment without a payment date has an empty status.
TEST(FichaClienteRegras, StatusOfAPaidInstalment) {
    const double venc = platform::sys::EncodeDate(2026, 3, 10);
    EXPECT_EQ(v::StatusParcelaFicha(std::nullopt, venc), "");
    EXPECT_EQ(v::StatusParcelaFicha(venc + 2, venc), "Pg. c/atraso de 2 dias");
    EXPECT_EQ(v::StatusParcelaFicha(venc - 1, venc), "Pg. adiantado -1 dias");
    EXPECT_EQ(v::StatusParcelaFicha(venc, venc), "Pago no vencimento");
}

// Customer 90 is built so that each figure on the sheet comes from rows that can be told apart:
// company 1 holds the open debt and an undeposited cheque, company 2 a paid receivable and a
// returned cheque. Dates that affect the delay are relative to CURRENT_DATE, so the expected
// numbers hold on whatever day the tests run.
class FichaBanco : public venda_teste::JanelaVenda<venda_teste::BaseVenda> {
protected:
    FichaBanco() : JanelaVenda() {
        db::RunDemoScripts(tdb.Db(), {"demo/0050_financeiro.sql"});
        // These three parameters drive the expected labels: ten days late is past the grace of 5,
        // so 300 earns 3 % / 30 × 10 = 1 %, and it is below the limit of 30, so the customer is
        // late but not NEGATIVADO.
        Sql("UPDATE PARAMETROS SET JUROS_ATRASO = 3, DIAS_CARENCIA = 5, DIAS_NEGATIVACAO = 30 WHERE COD_EMP = 1");
        Sql("INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP) VALUES (2, 'OUTRA LOJA')");
        // MATCHING overwrites a link between user 1 and company 2 that is already there, where a
        // plain INSERT could hit a duplicate key.
        Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
        Sql("INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, LIMITE_CLI, RENDA_CLI, BLOQUEADO_CLI, DATACADASTRO_CLI) "
            "VALUES (90, 'F', 'MARIA DA FICHA', 1500, 2345.6, 'N', '2025-01-02')");
        // 300,00 ten days late; one sale per company, each with an item.
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, COD_VENDA) VALUES (901, 1, 1, CURRENT_DATE - 40, 90, "
            "CURRENT_DATE - 10, 300, 1, 1, 2, 9001)");
        // Paid two days after its due date and without COD_VENDA, so it is the one loose
        // receivable. Being paid, it adds nothing to the pending total. Fixed dates serve here
        // because the status depends only on their difference.
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, DTPAGTO_CTR, VLRPAGO_CTR) VALUES (902, 1, 2, '2026-01-01', 90, "
            "'2026-02-01', 80, 1, 1, 2, '2026-02-03', 80)");
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CLI, DATA_VEN, COD_TPV, TOTAL_VEN, CANCELADA_VEN) "
            "VALUES (9001, 1, 90, CURRENT_DATE - 40, 1, 300, 0)");
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CLI, DATA_VEN, COD_TPV, TOTAL_VEN, CANCELADA_VEN) "
            "VALUES (9002, 2, 90, CURRENT_DATE - 20, 1, 80, 0)");
        // A cancelled sale of company 1: it must be missing from the purchase count with one
        // company and with all of them.
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CLI, DATA_VEN, COD_TPV, TOTAL_VEN, CANCELADA_VEN) "
            "VALUES (9003, 1, 90, CURRENT_DATE - 5, 1, 10, 1)");
        // 2 × 150 makes the 300 expected in TOTAL of the items grid.
        Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, CANCELADO, COD_EMP) "
            "VALUES (9001, 1, 1, 2, 150, 0, 1)");
        // No deposit date, so its 120 belongs to the amount still to be deposited.
        Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP) "
            "VALUES (701, 90, 90, 1, CURRENT_DATE, CURRENT_DATE + 30, 120, 1)");
        // Deposited and then returned, so its 45,50 belongs to the returned balance. It is of
        // company 2, which shows that this balance is not limited to the sheet's company.
        Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP, "
            "PRIDEP_CHE, PRIDEV_CHE) VALUES (702, 90, 90, 1, CURRENT_DATE - 60, CURRENT_DATE - 50, 45.5, 2, "
            "CURRENT_DATE - 50, CURRENT_DATE - 48)");
    }
    // Checks the code before pressing OK, as the sheet needs a known customer. A failed
    // ASSERT_TRUE here leaves only this helper; the calling test carries on with its own checks.
    void Consulta(v::TFrmFichaCliente& f, const char* codigo) {
        f.EdtCodCli->SetText(codigo);
        ASSERT_TRUE(f.campoCli->Verifica());
        f.BtnOK->Click();
    }
};

// Follows one customer through the summary labels, then the detail grids, first for company 1 and
// then with CheckEmp ticked. The order matters: each grid is opened for the customer and companies
// of the last OK.
TEST_F(FichaBanco, TheSheetShowsTheCreditPictureOfOneCompanyOrAll) {
    v::TFrmFichaCliente f(nullptr, tdb.Db(), 1, 1);
    f.Show();
    EXPECT_EQ(f.Caption(), "Ficha do Cliente");
    EXPECT_EQ(f.LblPendencias->Caption(), "0,00");
    Consulta(f, "90");
    EXPECT_EQ(f.EdtNomeCli->Text(), "MARIA DA FICHA");
    EXPECT_EQ(f.LblRenda->Caption(), "2.345,60");
    EXPECT_EQ(f.LblLimite->Caption(), "1.500,00");
    EXPECT_EQ(f.LblClienteDesde->Caption(), "02/01/2025");
    EXPECT_EQ(f.LblConsultaSPC->Caption(), "");
    EXPECT_EQ(f.LblPendencias->Caption(), "303,00");  // 300,00 ten days late, 5 of grace, 3 %
    EXPECT_EQ(f.LblAtrasoMedio->Caption(), "10");
    EXPECT_EQ(f.LblSituacao->Caption(), "ATRASADO");
    EXPECT_EQ(f.LblSituacao->Font().color, platform::ui::clNavy);
    // The cheque count follows the company choice, unlike the two cheque balances below: one
    // cheque here, two once all companies are included.
    EXPECT_EQ(f.LblQtdCheques->Caption(), "1");
    EXPECT_EQ(f.LblADepositar->Caption(), "120,00");
    EXPECT_EQ(f.LblDevolvidos->Caption(), "45,50");  // the balances count every company
    EXPECT_EQ(f.LblCompras->Caption(), "1");          // the cancelled sale and the other company's left out

    // The only purchase listed is sale 9001, so it is the current one and the items grid shows its
    // single line.
    f.BtnItensClick();
    EXPECT_TRUE(f.DBGridItens->Visible());
    ASSERT_EQ(f.Itens().RecordCount(), 1u);
    EXPECT_EQ(f.Itens().FieldByName("TOTAL").AsCurrency(), C("300"));
    f.BtnChequesClick();
    EXPECT_FALSE(f.DBGridItens->Visible());
    EXPECT_EQ(f.Cheques().RecordCount(), 1u);
    Focus(*f.BtnOK);
    PressKey(platform::ui::VK_ESCAPE);  // the visible detail grid hides; the sheet stays
    EXPECT_FALSE(f.DBGridCheques->Visible());
    EXPECT_TRUE(f.Visible());

    // The tick is followed by another OK, which reads the sheet again with both companies. Sales
    // 9001 and 9002 now count, and the cancelled 9003 still does not.
    f.CheckEmp->SetChecked(true);
    f.BtnOK->Click();
    EXPECT_EQ(f.LblQtdCheques->Caption(), "2");
    EXPECT_EQ(f.LblCompras->Caption(), "2");
    f.BtnChequesClick();
    EXPECT_EQ(f.Cheques().RecordCount(), 2u);
    // Loose receivables: not tied to a sale, never restricted by company.
    f.BtnAvulsasClick();
    ASSERT_EQ(f.Receber().RecordCount(), 1u);
    EXPECT_EQ(f.Receber().FieldByName("STATUS").AsString(), "Pg. c/atraso de 2 dias");
    // Instalments belong to the current purchase, so the cursor is put on sale 9001 first. Its
    // COD_VENDA link leads to receivable 901, read through the same dataset that held the loose
    // receivables a moment ago.
    f.Compras().First();
    f.BtnPrestacoesClick();
    ASSERT_EQ(f.Receber().RecordCount(), 1u);
    EXPECT_EQ(f.Receber().FieldByName("COD_CTR").AsInteger(), 901);
    EXPECT_EQ(f.Receber().FieldByName("STATUS").AsString(), "");
}

TEST_F(FichaBanco, GraceDaysBlockedCustomersUnknownCodesAndRights) {
    // The delay equals the new grace of 10 days. Interest needs a longer delay than that, so the
    // total stays at the bare 300,00.
    Sql("UPDATE PARAMETROS SET DIAS_CARENCIA = 10 WHERE COD_EMP = 1");
    v::TFrmFichaCliente f(nullptr, tdb.Db(), 1, 1);
    f.Show();
    Consulta(f, "90");
    EXPECT_EQ(f.LblPendencias->Caption(), "300,00");

    // The block is written behind the open form, so a second query must read it from the table. It
    // wins over ATRASADO although the ten-day debt is still there.
    Sql("UPDATE CLIENTE SET BLOQUEADO_CLI = 'S' WHERE COD_CLI = 90");
    Consulta(f, "90");
    EXPECT_EQ(f.LblSituacao->Caption(), "BLOQUEADO");
    EXPECT_EQ(f.LblSituacao->Font().color, platform::ui::clRed);

    // A customer without debt keeps "OK".
    Consulta(f, "1");
    EXPECT_EQ(f.LblPendencias->Caption(), "0,00");
    EXPECT_EQ(f.LblAtrasoMedio->Caption(), "0");
    EXPECT_EQ(f.LblSituacao->Caption(), "OK");

    Messages().Clear();
    f.EdtCodCli->SetText("777");
    // A code that is not found must also reset the labels, or the figures of the customer shown
    // before would stay beside the unknown code.
    EXPECT_FALSE(f.campoCli->Verifica());
    EXPECT_EQ(Messages().Last().text, "Cliente não Cadastrado");
    EXPECT_EQ(f.LblLimite->Caption(), "0,00");
    EXPECT_EQ(f.LblClienteDesde->Caption(), "");

    f.EdtCodCli->SetText("");
    f.BtnOK->Click();
    EXPECT_EQ(Messages().Last().text, "Digite o código do cliente");

    // Denies the one right the query asks for. The form turns the refusal into a message, while
    // the service called directly throws, so the check does not depend on the form.
    negado = "C226/C";
    f.EdtCodCli->SetText("90");
    Messages().Clear();
    f.BtnOK->Click();
    EXPECT_EQ(Messages().Last().text, common::kSemPermissao);
    EXPECT_THROW(v::FichaClienteService(tdb.Db(), 1).Debitos(90), v::SemPermissaoFicha);
}

// Seventeen rows with the same date leave C17 to C3 in the list. C17 coming first shows that the
// codes are not sorted as text, since C9 would then lead.
TEST_F(FichaBanco, TheFichaListShowsTheLatestFifteenCodes) {
    for (int i = 1; i <= 17; ++i)
        Sql("INSERT INTO FICHA_CV (IDFICHACV, COD_EMP, CODIGO, DATA) VALUES (" + std::to_string(i) +
            ", 1, 'C" + std::to_string(i) + "', CURRENT_DATE)");
    v::TFrmConsFicha f(nullptr, tdb.Db(), 1);
    f.Show();
    EXPECT_EQ(f.Caption(), "Consulta de Fichas");
    ASSERT_EQ(f.Dados().RecordCount(), 15u);
    EXPECT_EQ(f.Dados().FieldByName("CODIGO").AsString(), "C17");
}

}  // namespace
