// The end of a service order: the closing's instalments as a table, and on a
// database made from db/ the delivery with receivables tied by COD_OS_MMA,
// refusals that write nothing, a failure after the receivables that leaves
// the order as it was, the export to a sale as one transaction and the
// settings row; the closing window offscreen from the order window.
#include <backoffice/sales/os_fechamento.h>
#include <backoffice/sales/os_fechamento_form.h>
#include <backoffice/sales/os_mma_form.h>

#include <backoffice/reports/relatorio.h>
#include <platform/sys/datetime.h>
#include <platform/util/password.h>

#include "venda_fixture.h"

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
using platform::sys::Currency;
using venda_teste::BaseVenda;

Currency C(const char* s) { return Currency::FromString(s); }

TEST(FechamentoOSRegras, InstalmentsWithTheRemainderOnTheFirst) {
    // Dates are day counts held in a double, so a due date is this number plus whole days and can
    // be compared exactly.
    const double hoje = 46000;
    // The three vectors run in parallel with one entry for each expected instalment, the down
    // payment included. Amounts are in cents, so the rounding can be checked without fractions.
    struct Caso {
        const char *total, *entrada;
        int parcelas, dias;
        std::vector<std::int64_t> centavos;
        std::vector<int> dias_;
        std::vector<bool> pagas;
    };
    // 300 less 100 down leaves 200, or 100 in each of two instalments, after a paid entry due on
    // day 0. 100 in three parts is 33.33 each, and the cent left over goes to the first, giving
    // 3334. A down payment equal to the total is one paid entry. With nothing down, the first
    // instalment is due a full interval from today, here on day 15.
    for (const auto& c : std::vector<Caso>{
             {"300", "100", 2, 30, {10000, 10000, 10000}, {0, 30, 60}, {true, false, false}},
             {"100", "0", 3, 0, {3334, 3333, 3333}, {0, 0, 0}, {false, false, false}},
             {"100", "100", 0, 0, {10000}, {0}, {true}},
             {"50", "0", 2, 15, {2500, 2500}, {15, 30}, {false, false}},
         }) {
        SCOPED_TRACE(std::string(c.total) + "/" + c.entrada);
        const auto p = v::ParcelasDoFechamentoOS({C(c.total), C(c.entrada), c.parcelas, c.dias}, hoje);
        // The size is asserted because the loop below indexes the expected vectors by the position
        // in the result.
        ASSERT_EQ(p.size(), c.centavos.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Numbering starts at 1 and has no gap; when there is a down payment it takes number
            // 1.
            EXPECT_EQ(p[i].numero, static_cast<int>(i) + 1);
            EXPECT_EQ(p[i].centavos, c.centavos[i]);
            EXPECT_EQ(p[i].vencimento, hoje + c.dias_[i]);
            EXPECT_EQ(p[i].entrada, c.pagas[i]);
        }
    }
    struct Recusa {
        const char *total, *entrada;
        int parcelas;
        const char* mensagem;
    };
    // The first case is over by a single cent, the second leaves 60 with no instalment to carry
    // it, and the third is a negative down payment.
    for (const auto& r : std::vector<Recusa>{{"100", "100.01", 2, v::kOSEntradaMaior},
                                             {"100", "40", 0, v::kOSSemParcelas},
                                             {"100", "-1", 2, "Valor informado é inválido"}}) {
        try {
            v::ParcelasDoFechamentoOS({C(r.total), C(r.entrada), r.parcelas, 30}, hoje);
            ADD_FAILURE() << r.mensagem;
        } catch (const v::ErroOS& e) {
            // The text is compared as well as the type, because all the refusals throw the same
            // ErroOS and only the message tells which rule was met.
            EXPECT_STREQ(e.what(), r.mensagem);
        }
    }
    EXPECT_EQ(v::ReaisOS(C("12.5")), "R$ 12,50");
}

// Kept apart from the gtest fixture so that JanelaVenda can wrap the same database and helpers for
// the window tests.
class BaseFechamentoOS : public BaseVenda {
protected:
    BaseFechamentoOS() : BaseVenda({"demo/0066_ordem_servico.sql", "demo/0071_ordem_servico_mma.sql"}) {}
    // The first flag of the inner group is the laundry mode, off here; the test of that mode
    // passes a context of its own.
    v::ContextoOS Ctx() const { return {1, 1, 1, {false, false, true}}; }
    // An order of the default customer with one charged line of `valor`, in `status`.
    int Ordem(const char* valor, const char* status) {
        v::OrdemServicoService s(tdb.Db(), Ctx());
        const int os = s.Abre({1, "CONSUMIDOR FINAL", {}}, {1, "CAIXA", {}});
        s.AdicionaItem(os, {2705, "MAO DE OBRA REVISAO", "UN", C("1"), C(valor), C("0"), true});
        s.MudaStatus(os, status, "");
        return os;
    }
    // Counts by COD_OS_MMA, the column that ties a receivable to its order, so receivables of
    // other orders don't disturb the result.
    std::int64_t Contas(int os) {
        return Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_OS_MMA = " + std::to_string(os));
    }
};
class FechamentoOS : public BaseFechamentoOS, public ::testing::Test {};

TEST_F(FechamentoOS, DownPaymentAndTwoInstalmentsAreThreeReceivablesOfTheOrder) {
    const int os = Ordem("300", "PRONTO");
    v::FechamentoOSService f(tdb.Db(), Ctx());
    f.Fecha(os, {C("300"), C("100"), 2, 30});
    platform::db::Query q(tdb.Db());
    // Subtracting the dates gives the term in days, which keeps the expected rows free of the day
    // on which the test runs.
    q.SetSQL("SELECT PARCELA_CTR, VALOR_CTR, VLRPAGO_CTR, DTPAGTO_CTR, COD_CAI, CAIXA_EMISSAO_CTR, "
             "VENCTO_CTR - DATA_CTR AS DIAS, COD_CLI FROM CONTAS_RECEBER WHERE COD_OS_MMA = :OS ORDER BY PARCELA_CTR");
    q.ParamByName("OS").SetAsInteger(os);
    q.Open();
    std::vector<std::string> linhas;
    for (; !q.Eof(); q.Next())
        linhas.push_back(q.FieldByName("PARCELA_CTR").AsString() + " " + q.FieldByName("VALOR_CTR").AsCurrency().ToString() +
                         " " + q.FieldByName("VLRPAGO_CTR").AsCurrency().ToString() + " " +
                         (q.FieldByName("DTPAGTO_CTR").IsNull() ? "aberta" : "paga") + " " +
                         (q.FieldByName("COD_CAI").IsNull() ? "-" : q.FieldByName("COD_CAI").AsString()) + " " +
                         q.FieldByName("DIAS").AsString());
    q.Close();
    // The down payment is receivable 1, paid in full at cash register 1 on the day itself. The
    // other two are open, with nothing paid and no register, due after 30 and 60 days.
    EXPECT_EQ(linhas, (std::vector<std::string>{"1 100 100 paga 1 0", "2 100 0 aberta - 30", "3 100 0 aberta - 60"}));
    EXPECT_EQ(Texto("SELECT STATUS FROM MMA_ORDEM_SERVICO WHERE COD = " + std::to_string(os)), "ENTREGUE PRONTO");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MMA_ORDEM_SERVICO WHERE DATA_FECHAMENTO = CURRENT_DATE"), 1);
    EXPECT_EQ(Texto("SELECT DESCRICAO FROM MMA_ORDEM_HISTORICO WHERE COD_OS = " + std::to_string(os)),
              "ENTREGUE PAGAMENTO À PRAZO");
    // Once delivered: no second closing, no deletion, no editing.
    EXPECT_THROW(f.Fecha(os, {C("300"), C("300"), 0, 0}), v::ErroOS);
    // Still three: the refused second closing added no receivable.
    EXPECT_EQ(Contas(os), 3);
    v::OrdemServicoService s(tdb.Db(), Ctx());
    EXPECT_THROW(s.Exclui(os), v::ErroOS);
    EXPECT_THROW(s.PodeEditar(os), v::ErroOS);
}

TEST_F(FechamentoOS, RefusalsAndAFailureAfterTheReceivablesWriteNothing) {
    v::FechamentoOSService f(tdb.Db(), Ctx());
    const int aberta = Ordem("100", "ABERTA");
    // Again valid amounts, so it is the status ABERTA that stops the closing.
    EXPECT_THROW(f.Fecha(aberta, {C("100"), C("100"), 0, 0}), v::ErroOS);
    const int os = Ordem("100", "PRONTO");
    EXPECT_THROW(f.Fecha(os, {C("100"), C("150"), 1, 30}), v::ErroOS);
    EXPECT_THROW(f.Fecha(os, {C("100"), C("40"), 0, 30}), v::ErroOS);  // no division by zero, nothing written
    EXPECT_EQ(Contas(os), 0);
    // The history written last fails: the receivables go with it.
    Sql("CREATE EXCEPTION E_TESTE_OS 'falhou'");
    // The trigger makes the history insert fail, which comes after the receivables are written.
    // The closing is thus interrupted midway, and only a rollback can bring the count back to 0.
    Sql("CREATE TRIGGER T_TESTE_OS FOR MMA_ORDEM_HISTORICO BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_OS; END");
    // Any exception type is accepted, as the error starts in the database and not in a rule of the
    // service.
    EXPECT_ANY_THROW(f.Fecha(os, {C("100"), C("100"), 0, 0}));
    EXPECT_EQ(Contas(os), 0);
    // The status is checked besides the receivables because both belong to the same transaction;
    // one undone without the other would leave the order half delivered.
    EXPECT_EQ(Texto("SELECT STATUS FROM MMA_ORDEM_SERVICO WHERE COD = " + std::to_string(os)), "PRONTO");
    Sql("DROP TRIGGER T_TESTE_OS");
    // The very same call now succeeds, which shows that the failed attempt left nothing behind to
    // block a new one.
    f.Fecha(os, {C("100"), C("100"), 0, 0});
    EXPECT_EQ(Contas(os), 1);
    // Paid in full at once, the history says "À VISTA"; with instalments left it says "À PRAZO",
    // as in the test before.
    EXPECT_EQ(Texto("SELECT DESCRICAO FROM MMA_ORDEM_HISTORICO WHERE COD_OS = " + std::to_string(os)),
              "ENTREGUE PAGAMENTO À VISTA");
}

TEST_F(FechamentoOS, TheExportIsOneSaleWithEveryLineOrNothing) {
    v::FechamentoOSService f(tdb.Db(), Ctx());
    const int pronto = Ordem("80", "PRONTO");
    // An order in status PRONTO gives 0 instead of an exception, so a caller has to check the
    // result before using it as a sale number.
    EXPECT_EQ(f.ExportaParaVenda(pronto), 0);
    const int os = Ordem("80", "PRONTO FINALIZAR");
    v::OrdemServicoService s(tdb.Db(), Ctx());
    // A second line, free of charge, with a quantity of 2, a unit value of 2.50 and a discount of
    // 0.50. It must still reach the sale.
    s.AdicionaItem(os, {2704, "AGUA", "UN", C("2"), C("2.5"), C("0.5"), false});
    auto o = s.Le(os);
    o.obs = "levar no sabado";
    s.Grava(o, {});
    // The count is taken first and compared later, so the test doesn't depend on sales that the
    // database may already hold.
    const auto vendas = Int("SELECT COUNT(*) FROM VENDAS");
    // A line the sale refuses: no sale left, the order unchanged.
    Sql("CREATE EXCEPTION E_TESTE_VENDA 'item recusado'");
    // Only the line with ORDEM 2 is refused. By then the sale and its first line have been
    // inserted, so the unchanged count proves that both were rolled back.
    Sql("CREATE TRIGGER T_TESTE_VENDA FOR ITENS_VENDA BEFORE INSERT AS BEGIN IF (NEW.ORDEM = 2) THEN EXCEPTION "
        "E_TESTE_VENDA; END");
    try {
        f.ExportaParaVenda(os);
        ADD_FAILURE();
    } catch (const v::ErroOS& e) {
        // Finding the text at position 0 means the message starts with it; what follows the
        // carriage return is left open because it depends on the database's own error.
        EXPECT_EQ(std::string(e.what()).rfind("Erro ao exportar venda\r", 0), 0u) << e.what();
    }
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDAS"), vendas);
    EXPECT_EQ(s.Le(os).status, "PRONTO FINALIZAR");
    Sql("DROP TRIGGER T_TESTE_VENDA");
    const int venda = f.ExportaParaVenda(os);
    // Asserted, since each query below is built from this number and 0 would mean that nothing was
    // exported.
    ASSERT_GT(venda, 0);
    const auto n = std::to_string(venda);
    EXPECT_EQ(s.Le(os).status, "EXPORTADO");
    EXPECT_EQ(Texto("SELECT OBS FROM VENDAS WHERE COD_VEN = " + n), "levar no sabado");
    EXPECT_EQ(Int("SELECT COD_VEND FROM VENDAS WHERE COD_VEN = " + n), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = " + n), 2);
    // The free line goes at its unit value; the order of the lines is kept.
    EXPECT_EQ(Int("SELECT COD_PRO FROM ITENS_VENDA WHERE COD_VEN = " + n + " AND ORDEM = 2"), 2704);
    // Scaling to cents lets the integer helper read a decimal column: 2.50 becomes 250. It is the
    // unit value, not the 5.00 of two units.
    EXPECT_EQ(Int("SELECT CAST(VALOR * 100 AS INTEGER) FROM ITENS_VENDA WHERE COD_VEN = " + n + " AND ORDEM = 2"), 250);
    EXPECT_EQ(Int("SELECT CAST(DESCONTO * 100 AS INTEGER) FROM ITENS_VENDA WHERE COD_VEN = " + n + " AND ORDEM = 2"), 50);
}

// Reading must work with or without the row, and saving must never add a second one.
TEST_F(FechamentoOS, SettingsRowIsMadeWhenMissingAndKeptUnderTheRight) {
    v::FechamentoOSService f(tdb.Db(), Ctx());
    EXPECT_EQ(f.LeConfig().termoSaida, "Garantia de 90 dias para o serviço realizado.");
    Sql("DELETE FROM MMA_CONFIG");
    // With the table emptied, reading gives blank terms and doesn't fail.
    EXPECT_EQ(f.LeConfig().termoEntrada, "");
    f.GravaConfig({"entrada", "saida"});
    // The first save finds no row and has to make it; the second must change that row, hence the
    // count of 1 below.
    f.GravaConfig({"entrada 2", "saida"});
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MMA_CONFIG"), 1);
    EXPECT_EQ(f.LeConfig().termoEntrada, "entrada 2");
    // The right is taken away only after the permitted saves, so the refusal below can't come from
    // anything else.
    negado = "M301/A";
    EXPECT_THROW(f.GravaConfig({"x", "y"}), v::ErroOS);
}

using JanelaFechamentoOS = venda_teste::JanelaVenda<BaseFechamentoOS>;

// "Entregar pronto" on a ready order: the closing window with its amount,
// the change window for the down payment, and the delivery recorded.
TEST_F(JanelaFechamentoOS, DeliveringFromTheOrderWindow) {
    // The order is made before the window, so the list already holds it when it is shown.
    const int os = Ordem("300", "PRONTO");
    v::TFrmMMA_OS w(nullptr, tdb.Db(), Ctx());
    w.Show();
    // The handlers work on the list's current row, so the order must be located before any button
    // is used.
    ASSERT_TRUE(w.Lista().Locate("COD", os));
    w.PgPrincipal->SetActivePage(w.TabManutencao);
    w.PgManutencao->SetActivePage(w.TabFechamento);
    EXPECT_TRUE(w.BtnEntregarPronto->Enabled());
    std::string troco;
    // The reaction is registered before the click, because a modal window runs inside the click
    // and the test would not get control again until it closed.
    OnNextModal([&](ui::Form& m) {
        // A cast to a reference throws if another kind of window opens, so the wrong dialog fails
        // the test here.
        auto& f = dynamic_cast<v::TfrmMMA_Fechamento&>(m);
        EXPECT_EQ(f.Caption(), "Fechamento da OS --> " + std::to_string(os));
        EXPECT_EQ(f.EdtValorTotal->Value(), 300.0);
        f.EdtEntrada->SetValue(100);
        // Leaving the field is what recalculates the remainder, 300 less 100; the handler is
        // called by hand because the value was set from code.
        f.EdtEntradaExit();
        EXPECT_EQ(f.EdtRestante->Value(), 200.0);
        f.EdtParcelas->SetText("2");
        f.EdtDias->SetText("30");
        // Registered from inside the first reaction, since the change window opens during the
        // finishing click below, on top of the closing window.
        OnNextModal([&](ui::Form& t) {
            auto& c = dynamic_cast<v::TfrmMMA_TROCO&>(t);
            troco = c.LblValor->Caption();
            c.EdtDinheiro->SetValue(150);
            // The amount to pay is the down payment of 100, not the total of 300, so 150 in cash
            // leaves 50 in change.
            c.EdtDinheiroEnter();
            EXPECT_EQ(c.LblTroco->Caption(), "R$ 50,00");
            t.Close();
        });
        // Outside laundry mode the delivery report is previewed.
        backoffice::reports::DefineApresentacao(
            [](const platform::report::PreparedReport&, backoffice::reports::SaidaRelatorio, const std::string&) {});
        f.BtnFinalizarClick();
        backoffice::reports::DefineApresentacao({});
    });
    w.BtnEntregarProntoClick();
    // Checked outside the reactions, this also proves that the change window did open: otherwise
    // troco would still be empty.
    EXPECT_EQ(troco, "R$ 100,00");
    EXPECT_EQ(Messages().Last().text, "Entrega efetuada com sucesso!");
    EXPECT_EQ(Contas(os), 3);
    // Read without locating again: after the delivery the list must be refreshed and still stand
    // on the same order.
    EXPECT_EQ(w.Lista().FieldByName("STATUS").AsString(), "ENTREGUE PRONTO");
    w.Close();
}

// The order window's own rules: a delivered order refuses editing with its
// message, a status asking a name reverts the whole pending edit when none
// is typed, and the deletion asks the deletion password ("Senha inválida!").
TEST_F(JanelaFechamentoOS, EditingStatusesAndDeletionInTheWindow) {
    // The parameter holds a hash, while the dialogs below are given the plain password.
    Sql("UPDATE PARAMETROS SET SENHA_EXCLUIR_VENDA = '" + platform::util::HashPassword("SEGREDO") + "' WHERE COD_EMP = 1");
    const int entregue = Ordem("10", "PRONTO");
    // Paid in full, the order gets one receivable; that is what later blocks both its editing and
    // its deletion.
    v::FechamentoOSService(tdb.Db(), Ctx()).Fecha(entregue, {C("10"), C("10"), 0, 0});
    const int os = Ordem("20", "ORÇAMENTO");
    v::TFrmMMA_OS w(nullptr, tdb.Db(), Ctx());
    w.Show();
    ASSERT_TRUE(w.Lista().Locate("COD", entregue));
    w.BtnEditarClick();
    EXPECT_EQ(Messages().Last().text, "OS não pode ser editada gerou contas a receber!");
    EXPECT_FALSE(w.Editando());
    ASSERT_TRUE(w.Lista().Locate("COD", os));
    w.BtnEditarClick();
    ASSERT_TRUE(w.Editando());
    // An unsaved note is left in the edit, to show that refusing the name undoes everything
    // pending and not just the status.
    w.MemoObs->SetText("pendente");
    OnNextModal([](ui::Form& m) {
        EXPECT_EQ(m.Caption(), "Autorizarção de conserto");
        PressKey(ui::VK_ESCAPE);
    });
    w.CbStatus->SetItemIndex(3);  // "AUTORIZADO"
    w.CbStatusChange();
    EXPECT_FALSE(w.Editando());
    EXPECT_EQ(w.MemoObs->Text(), "");
    EXPECT_EQ(w.CbStatus->Text(), "ORÇAMENTO");
    // Deletion: a wrong password refuses, the right one deletes; an order with receivables stays.
    OnNextModal([os](ui::Form& m) {
        auto& d = dynamic_cast<v::TfrmDeletaOS&>(m);
        EXPECT_EQ(d.PnlCabecalho->Caption(), "Excluir OS " + std::to_string(os));
        d.EdtSenha->SetText("ERRADA");
        d.BtnConfirmar->Click();
    });
    w.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Senha inválida!");
    OnNextModal([](ui::Form& m) {
        auto& d = dynamic_cast<v::TfrmDeletaOS&>(m);
        d.EdtSenha->SetText("SEGREDO");
        d.BtnConfirmar->Click();
    });
    w.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Ordem de serviço excluída com sucesso!");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MMA_ORDEM_SERVICO WHERE COD = " + std::to_string(os)), 0);
    ASSERT_TRUE(w.Lista().Locate("COD", entregue));
    OnNextModal([](ui::Form& m) {
        auto& d = dynamic_cast<v::TfrmDeletaOS&>(m);
        d.EdtSenha->SetText("SEGREDO");
        d.BtnConfirmar->Click();
    });
    // The password is right this time, so the refusal comes from the receivable alone.
    w.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, v::kOSComContas);
    EXPECT_EQ(Contas(entregue), 1);
    w.Close();
}

// Laundry mode: no "Defeito / OS" page, no settings, the forecast label, and
// the print button previews the entry receipt of a budget from "Manutenção".
TEST_F(JanelaFechamentoOS, LaundryModeShapesTheWindowAndPrintsTheReceipt) {
    const int os = Ordem("15", "ORÇAMENTO");
    // The laundry mode comes from the context given to the window; the order itself was made with
    // the ordinary one.
    v::TFrmMMA_OS w(nullptr, tdb.Db(), {1, 1, 1, {true, false, false}});
    w.Show();
    EXPECT_FALSE(w.TabDefeito->TabVisible());
    EXPECT_FALSE(w.BtnConfig->Visible());
    EXPECT_EQ(w.LblDataOrcamento->Caption(), "Previsão de entrega :");
    EXPECT_FALSE(w.BtnEntregarPronto->Visible());
    ASSERT_TRUE(w.Lista().Locate("COD", os));
    w.BtnImprimirClick();  // from "Consulta": nothing
    w.PgPrincipal->SetActivePage(w.TabManutencao);
    std::string recibo;
    OnNextModal([&](ui::Form& m) {
        EXPECT_EQ(m.Caption(), "Visualização Ordem de Serviço");
        // The preview's memo is looked up by name among the window's components. If it isn't
        // there, recibo stays empty and the searches below fail.
        for (std::size_t i = 0; i < m.ComponentCount(); ++i)
            if (m.Components(i)->Name() == "MemoPrevia") recibo = dynamic_cast<common::TMemo&>(*m.Components(i)).Text();
        m.Close();
    });
    w.BtnImprimirClick();
    EXPECT_NE(recibo.find("OS: " + std::to_string(os) + "  DATA :"), std::string::npos) << recibo;
    EXPECT_NE(recibo.find("SOLICITADOS"), std::string::npos);
    w.Close();
}

// A return order from the list's menu: offered only for a delivered order,
// opened with the seller asked, showing the returned order's lines, and
// dropped again by a cancel right after.
TEST_F(JanelaFechamentoOS, AReturnOrderShowsThePreviousLinesAndACancelDropsIt) {
    const int os = Ordem("40", "PRONTO");
    v::FechamentoOSService(tdb.Db(), Ctx()).Fecha(os, {C("40"), C("40"), 0, 0});
    const int aberta = Ordem("10", "ABERTA");
    v::TFrmMMA_OS w(nullptr, tdb.Db(), Ctx());
    w.Show();
    ASSERT_TRUE(w.Lista().Locate("COD", aberta));
    // Opening the menu is what sets its items for the current row, so the event is raised again
    // after each move in the list.
    w.PopupOS->OnPopup(*w.PopupOS);
    EXPECT_FALSE(w.MnRetorno->Enabled());
    EXPECT_TRUE(w.MnCancelar->Enabled());
    ASSERT_TRUE(w.Lista().Locate("COD", os));
    w.PopupOS->OnPopup(*w.PopupOS);
    EXPECT_TRUE(w.MnRetorno->Enabled());
    // The handler only shows the panel that asks for the seller; the return order is opened by the
    // confirmation.
    w.MnRetornoClick();
    ASSERT_TRUE(w.PnlRetorno->Visible());
    w.EdtRetCodVend->SetText("1");
    w.BtnRetConfirmarClick();
    EXPECT_TRUE(w.Inserindo());
    EXPECT_EQ(w.EdtCodRetorno->Text(), std::to_string(os));
    EXPECT_EQ(w.CbStatus->Text(), "RETORNO");
    std::size_t linhas = 0;
    OnNextModal([&](ui::Form& m) {
        linhas = dynamic_cast<v::TfrmMMA_ITENS&>(m).DBGridItens->RowCount();
        m.Close();
    });
    w.BtnItensAnterioresClick();
    EXPECT_EQ(linhas, 1u);
    // The number is read before the cancel, while the window still shows the return order.
    const int retorno = std::stoi(w.EdtCodigo->Text());
    w.BtnCancelarClick();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MMA_ORDEM_SERVICO WHERE COD = " + std::to_string(retorno)), 0);
    // Only the two orders made at the start remain, so the cancel removed the return and touched
    // neither of them.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MMA_ORDEM_SERVICO"), 2);
    w.Close();
}

// The gear button: the settings under right "A", the terms saved.
// A click on a list title makes its column the searched one, in bold.
TEST_F(JanelaFechamentoOS, ATitleClickChoosesTheSearchColumn) {
    v::TFrmMMA_OS w(nullptr, tdb.Db(), Ctx());
    w.Show();
    EXPECT_EQ(w.ColunaBusca(), "COD");
    EXPECT_TRUE(w.DBGridOS->TitleBold(0));
    // Titles count from 0, and the column searched comes from the entry of ColunasDaListaOS at the
    // same position.
    w.DBGridOS->ClickTitle(2);
    EXPECT_EQ(w.ColunaBusca(), v::ColunasDaListaOS()[2].campo);
    EXPECT_TRUE(w.DBGridOS->TitleBold(2));
    EXPECT_FALSE(w.DBGridOS->TitleBold(0));
    // One past the last column of the list: the click is ignored and the previous choice stays.
    w.DBGridOS->ClickTitle(static_cast<int>(v::ColunasDaListaOS().size()));
    EXPECT_EQ(w.ColunaBusca(), v::ColunasDaListaOS()[2].campo);
    w.Close();
}

TEST_F(JanelaFechamentoOS, TheSettingsWindowKeepsTheTerms) {
    v::TFrmMMA_OS w(nullptr, tdb.Db(), Ctx());
    w.Show();
    OnNextModal([](ui::Form& m) {
        auto& c = dynamic_cast<v::TfrmMMA_ConfigT&>(m);
        EXPECT_EQ(c.Caption(), "Configuração da OS");
        EXPECT_EQ(c.MemoSaida->Text(), "Garantia de 90 dias para o serviço realizado.");
        c.MemoEntrada->SetText("Retirar em 30 dias.");
        c.BtnSalvarClick();
    });
    w.BtnConfigClick();
    // A new service reads the terms, so they come from the database and not from the window.
    EXPECT_EQ(v::FechamentoOSService(tdb.Db(), Ctx()).LeConfig().termoEntrada, "Retirar em 30 dias.");
    negado = "M301/A";
    // No reaction is registered this time because no window may open: the right is checked at the
    // click, even though this window was opened while it was still granted.
    w.BtnConfigClick();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    w.Close();
}

}  // namespace
