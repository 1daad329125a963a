// The bank, cash-book and payables windows offscreen on a database made
// from db/: the statement with its reconciliation (and a picture of it), the
// account lookup from the payment-form register, the balances, the cash
// opening and closing, the payment of payables.
#include <backoffice/finance/bancos_form.h>
#include <backoffice/finance/caixa_form.h>
#include <backoffice/finance/cons_caixa_form.h>
#include <backoffice/finance/lanc_cc_form.h>
#include <backoffice/finance/pagar_form.h>
#include <backoffice/finance/registros.h>
#include <backoffice/finance/registros_form.h>
#include <backoffice/finance/rel_bancos.h>
#include <backoffice/reports/relatorio.h>

#include <common/dialog.h>
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/report/render.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>
#include <platform/util/text.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;
using platform::util::Trim;

// Amounts are written with a decimal point here, while the windows show them with a comma:
// R("320.50") appears within totals such as "366,40".
Currency R(const char* s) { return Currency::FromString(s); }

// Google Test builds a new fixture for each test, so each one starts from its own temporary
// database and home folder and may count rows in a whole table. The access check and MV_HOME are
// global to the process, which is why TearDown has to undo them.
class BancosForms : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // Grants every right, so that a test about refusals only has to install its own narrower
        // check over this one.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        db::RunDemoScripts(tdb.Db(), {"demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql",
                                      "demo/0050_financeiro.sql"});
        // Account 10 is the one the tests post to. BalancesListEveryAccount expects exactly one
        // row, so adding another account here would break it.
        Sql("INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (10, 'CONTA TESTE')");
    }
    // Restores the global state before the base class shuts the window test down. Google Test runs
    // this even when SetUp skipped the test.
    void TearDown() override {
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // Runs one statement in a transaction of its own and commits it, so the windows, which read
    // through other transactions, see the change.
    void Sql(const std::string& sql) {
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(sql);
        q.ExecSQL();
        s.Commit();
    }
    std::int64_t Int(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql); }
    // Pictures go to MV_UI_PNG_DIR when it is set, to be looked at afterwards; otherwise to the
    // temporary home folder.
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : home.Path().c_str()) + "/" + nome;
    }
    // Posts to account 10 for company 1 and returns the posting's COD_LAN. `dc` is 1 for a credit
    // and 0 for a debit. The two dates matter beyond ordering: in these tests a posting due after
    // its issue starts as pending, and one due on its issue day counts as reconciled.
    int Posta(int dc, const char* valor, TDateTime emi, TDateTime venc, const char* hist) {
        f::Lancamento l;
        l.codConta = 10, l.dc = dc, l.codDoc = 1, l.emissao = emi, l.vencimento = venc, l.valor = R(valor);
        l.historico = hist;
        return f::ContasCorrenteService(tdb.Db(), 1).GravaLancamento(l);
    }
    platform::sys::TempFolder home{"mvbanco"};
    db::testing::TempDatabase tdb;
};

TEST_F(BancosForms, StatementShowsBalancesAndReconcilesByDoubleClick) {
    // The parameter is written before the window is created. The next test leaves it alone and
    // finds the reconciliation mode off.
    Sql("UPDATE PARAMETROS SET SALDO_CONCILIADO_CC = 'S' WHERE COD_EMP = 1");
    const TDateTime d1 = EncodeDate(2026, 3, 1), d3 = EncodeDate(2026, 3, 3), d9 = EncodeDate(2026, 3, 9);
    Posta(1, "500", d1, d1, "SALDO INICIAL");
    Posta(1, "1200", d3, d3, "DEPOSITO EM DINHEIRO");
    // The only posting here due later than issued, so the only pending one; its code is kept to
    // find its row again.
    const int cheque = Posta(0, "320.50", d3, d9, "CHEQUE 000123 AO FORNECEDOR");
    Posta(0, "45.90", d3, d3, "TARIFA BANCARIA");

    auto* f = new f::TFrmExtratoCC(nullptr, tdb.Db(), 1);
    f->Show();
    EXPECT_EQ(f->Caption(), "Extrato Contas Corrente");
    EXPECT_TRUE(f->ModoConciliacao());
    EXPECT_EQ(f->LSaldoAtual->Caption(), "0,00");
    // An account that does not exist: the message, the focus back.
    Focus(*f->Conta.cod);
    f->Conta.cod->SetText("99");
    // The answer is queued first because the message box comes up inside the next Focus call, when
    // the account input loses the focus and its code is checked.
    Messages().Answer(ui::IDOK);
    Focus(*f->EdtDataIni);
    EXPECT_EQ(Messages().Last().text, "Erro ao buscar a Conta");
    f->Conta.cod->SetText("10");
    Focus(*f->EdtDataIni);
    EXPECT_EQ(f->Conta.nome->Text(), "CONTA TESTE");
    // Starting on the 2nd puts the 500,00 of the 1st into the opening balance instead of the grid,
    // which leaves three rows.
    f->EdtDataIni->SetDate(EncodeDate(2026, 3, 2));
    f->EdtDataFin->SetDate(EncodeDate(2026, 3, 31));
    f->BtnOk->Click();
    ASSERT_EQ(f->DBGrid1->RowCount(), 3);
    EXPECT_EQ(f->LSaldoAnterior->Caption(), "500,00");
    // The period has one credit of 1.200,00 and debits of 320,50 + 45,90 = 366,40. The closing
    // balance is 500,00 + 1.200,00 - 366,40 = 1.333,60, and without the pending cheque it is
    // 1.654,10.
    EXPECT_EQ(f->LCreditos->Caption(), "1.200,00");
    EXPECT_EQ(f->LDebitos->Caption(), "366,40");
    EXPECT_EQ(f->LSaldoAtual->Caption(), "1.333,60");
    EXPECT_EQ(f->LSaldoAtualConc->Caption(), "1.654,10");  // the pending cheque left out
    const int linhaCheque = 2;  // by due date: the 3rd's two, then the 9th
    EXPECT_EQ(f->DBGrid1->CellText(0, linhaCheque), std::to_string(cheque));
    // Red marks a pending row; a reconciled one has no colour of its own.
    EXPECT_EQ(f->DBGrid1->RowColor(linhaCheque), std::optional<ui::TColor>(ui::clRed));
    EXPECT_EQ(f->DBGrid1->RowColor(0), std::nullopt);
    EXPECT_EQ(f->DBGrid1->CellText(5, 0), "CRÉDITO");
    f->SetClientSize(900, 560);
    SavePng(*f, Png("TFrmExtratoCC.png"));

    // Reconciling the cheque: the balances follow, the grid stays on it.
    f->DBGrid1->SelectRow(linhaCheque);
    // The handler works on the current row, so the cheque is selected first. Once it is reconciled
    // the second balance drops by 320,50 and equals the first, 1.333,60.
    f->DBGrid1DblClick();
    EXPECT_EQ(f->LSaldoAtualConc->Caption(), "1.333,60");
    // The dataset is still on the cheque after the balances were refreshed, which lets the second
    // double click below act on the same posting.
    EXPECT_EQ(f->Linhas().FieldByName("COD_LAN").AsInteger(), cheque);
    // In CONCILIADO_LAN 0 means reconciled and 1 means pending, the reverse of what the column's
    // name suggests.
    EXPECT_EQ(Int("SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = " + std::to_string(cheque)),
              0);
    f->DBGrid1DblClick();
    EXPECT_EQ(f->LSaldoAtualConc->Caption(), "1.654,10");
    // An inverted period.
    f->EdtDataIni->SetDate(EncodeDate(2026, 4, 1));
    // The end date is still 31/03, so a start of 01/04 inverts the period.
    f->BtnOk->Click();
    EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
    f->Close();
}

// The posting is due after its issue and so pending: had the double click worked, its
// CONCILIADO_LAN would have gone from 1 to 0.
TEST_F(BancosForms, WithoutTheReconciliationModeTheColumnIsHiddenAndClicksDoNothing) {
    Posta(0, "10", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 5), "X");
    f::TFrmExtratoCC f(nullptr, tdb.Db(), 1);
    // The window lives on the stack and is destroyed by its scope, so its close handler is
    // removed; the windows made with new are ended by Close instead.
    f.OnClose = nullptr;
    f.Show();
    EXPECT_FALSE(f.ModoConciliacao());
    EXPECT_FALSE(f.DBGrid1->Columns()[1].visible);
    // Define puts the code and the name straight into the account input, with no typing and no
    // focus change.
    f.Conta.campo->Define("10", "CONTA TESTE");
    f.EdtDataIni->SetDate(EncodeDate(2026, 3, 1));
    f.EdtDataFin->SetDate(EncodeDate(2026, 3, 31));
    f.BtnOk->Click();
    f.DBGrid1DblClick();
    EXPECT_EQ(Int("SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE"), 1);
    // With the mode off the reconciled balance is not worked out and keeps its zero, and the
    // pending row is not painted.
    EXPECT_EQ(f.LSaldoAtualConc->Caption(), "0,00");
    EXPECT_EQ(f.DBGrid1->RowColor(0), std::nullopt);
}

// Walks the table of account groups, so a group added there is tested without a change here. Each
// group must open the same lookup, but with its own tag.
TEST_F(BancosForms, PaymentFormAccountsOpenTheAccountLookupWithTheirTag) {
    f::TFrmCadFormaPagamento p(nullptr, tdb.Db());
    p.Show();
    p.BtnNovo->Click();
    const auto& grupos = f::GruposContaForma();
    for (std::size_t i = 0; i < grupos.size(); ++i) {
        SCOPED_TRACE(grupos[i].conta);
        // The lookup is modal and runs inside AbreConsulta, so what to do in it is registered
        // beforehand. BtnOKClick runs the search and BtnLocalizarClick takes the current row,
        // which is account 10, the only one.
        OnNextModal([](ui::Form& c) {
            auto& cons = dynamic_cast<common::TFrmConsTabela&>(c);
            EXPECT_EQ(cons.Caption(), "Consulta de Contas Corrente");
            cons.BtnOKClick();
            cons.BtnLocalizarClick();
        });
        EXPECT_TRUE(p.contas[i].campoConta->AbreConsulta());
        EXPECT_EQ(p.contas[i].conta->Text(), "10");
        EXPECT_EQ(p.contas[i].nomeConta->Text(), "CONTA TESTE");
        EXPECT_EQ(p.contas[i].campoConta->Definicao().tag, grupos[i].tagConta);
    }
}

// The debit of 4 is due a day after its issue and so pending. Column 2 leaves it out and shows
// 10,00; column 3 counts it and shows 10,00 - 4,00 = 6,00.
TEST_F(BancosForms, BalancesListEveryAccount) {
    Posta(1, "10", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 1), "X");
    Posta(0, "4", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 2), "Y");
    auto* s = new f::TFrmSaldoCC(nullptr, tdb.Db());
    s->Show();
    ASSERT_EQ(s->DBGrid1->RowCount(), 1);
    EXPECT_EQ(s->DBGrid1->CellText(2, 0), "10,00");
    EXPECT_EQ(s->DBGrid1->CellText(3, 0), "6,00");
    s->Close();
}

// The dialog's text, answered with its first button.
std::string Dialogo(ui::Form& f) {
    // The cast to a reference throws when the modal is some other window, so a wrong dialog cannot
    // pass for the expected one. The text is read before the click that ends the dialog.
    auto& d = dynamic_cast<common::TfrmDialog&>(f);
    const std::string t = d.Men->Caption();
    d.Sim->Click();
    return t;
}

// Follows one cash day through its states: a past date refused, an opening cancelled, an opening
// with 150,00, a closing that takes 100,00 out. FLUXO_ABRE_FECHA is counted after each of the
// first two to show that nothing was written.
TEST_F(BancosForms, CashDayOpensWithAPromptAndClosesOnce) {
    auto* c = new f::TfrmAbreFecha_Caixa(nullptr, tdb.Db(), 1);
    c->Show();
    EXPECT_EQ(c->Caption(), "Abertura e fechamento do caixa");
    EXPECT_TRUE(c->PnlFechado->Visible());
    EXPECT_EQ(c->LStatus->Caption(), "Caixa ainda não foi fechado");
    // Yesterday: refused before any prompt.
    c->EdtData->SetDate(platform::sys::IncDay(platform::sys::Date(), -1));
    // The test calls the change handler itself after each SetDate, so the window reloads the state
    // of the chosen day before a button is pressed.
    c->EdtDataChange();
    std::string texto;
    OnNextModal([&](ui::Form& m) { texto = Dialogo(m); });
    c->BtnAbrir->Click();
    EXPECT_EQ(texto, "Você não pode abrir o caixa desta data ");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM FLUXO_ABRE_FECHA"), 0);
    // Today, cancelled: nothing written; then 150,00 put in.
    c->EdtData->SetDate(platform::sys::Date());
    c->EdtDataChange();
    OnNextModal([](ui::Form& m) { dynamic_cast<f::TfrmAbreFecha_Valor&>(m).BtnCancelar->Click(); });
    c->BtnAbrir->Click();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM FLUXO_ABRE_FECHA"), 0);
    OnNextModal([](ui::Form& m) {
        auto& v = dynamic_cast<f::TfrmAbreFecha_Valor&>(m);
        EXPECT_EQ(v.Caption(), "Abertura do caixa");
        EXPECT_EQ(v.LblDescricao->Caption(), "Valor a colocar :");
        // With nothing left over from an earlier day the total at opening is 0,00 + 150,00 =
        // 150,00, which is also the initial amount.
        v.EdtValor->SetValue(150);
        v.BtnOk->Click();
    });
    c->BtnAbrir->Click();
    EXPECT_TRUE(c->PnlAberto->Visible());
    EXPECT_EQ(c->LColocado->Caption(), "R$ 150,00");
    EXPECT_EQ(c->LRestanteAnterior->Caption(), "R$ 0,00");
    EXPECT_EQ(c->LTotalAbertura->Caption(), "R$ 150,00");
    EXPECT_EQ(c->LInicial->Caption(), "R$ 150,00");
    OnNextModal([](ui::Form& m) {
        auto& v = dynamic_cast<f::TfrmAbreFecha_Valor&>(m);
        EXPECT_EQ(v.Caption(), "Fechamento do caixa");
        // The amount given at closing is what is taken out: 150,00 - 100,00 leaves the 50,00 that
        // LRestante shows.
        v.EdtValor->SetValue(100);
        v.BtnOk->Click();
    });
    c->BtnFechar->Click();
    EXPECT_EQ(c->LStatus->Caption(), "Caixa fechado");
    EXPECT_FALSE(c->BtnFechar->Enabled());
    EXPECT_EQ(c->LRestante->Caption(), "R$ 50,00");
    // Closing belongs to a date, so moving on one day makes the button available again.
    c->EdtData->SetDate(platform::sys::IncDay(platform::sys::Date(), 1));
    c->EdtDataChange();
    EXPECT_TRUE(c->BtnFechar->Enabled());
    c->Close();
}

TEST_F(BancosForms, CashBookEntryChecksTheCostCentreAndTheFields) {
    f::SemeiaCentrosCusto(tdb.Db());
    std::string pedido;
    // Stands in for the password prompt. It keeps the text it was asked with and returns nullopt,
    // which the window takes as cancelled.
    auto* l = new f::TFrm_LancaFluxo(nullptr, tdb.Db(), 1, [&](const std::string& t) -> std::optional<std::string> {
        pedido = t;
        return std::nullopt;
    });
    l->Show();
    // "1" and "101" are refused for their level and "999999" because no such account exists. After
    // each refusal CentroEscolhido must be 0, so that no centre stays chosen behind a refused
    // text.
    for (auto [conta, msg] : {std::pair{"101", "Permitido somente lançamento de 3º nível!"},
                              {"999999", "Centro de custo não cadastrado"}, {"1", "Permitido somente lançamento de 3º nível!"}}) {
        SCOPED_TRACE(conta);
        l->EdtCentroCusto->SetText(conta);
        EXPECT_FALSE(l->EdtCentroCustoExit());
        EXPECT_EQ(Messages().Last().text, msg);
        EXPECT_EQ(l->CentroEscolhido(), 0);
    }
    // Takes the lowest six-character account of type 'A', a level that entries accept, from the
    // seeded table instead of fixing a number here. TRIM keeps padding out of the length.
    const std::string analitica = pdb::QueryString(tdb.Db(), "SELECT FIRST 1 CONTA FROM CENTRO_CUSTO WHERE TIPO = 'A'"
                                                             " AND CHAR_LENGTH(TRIM(CONTA)) = 6 ORDER BY CONTA");
    l->EdtCentroCusto->SetText(analitica);
    EXPECT_TRUE(l->EdtCentroCustoExit());
    EXPECT_NE(l->CentroEscolhido(), 0);
    std::string texto;
    // The other fields are empty too, but the check stops at the first one it finds, and that is
    // the reason for the movement.
    OnNextModal([&](ui::Form& m) { texto = Dialogo(m); });
    l->BtnInserirClick();
    EXPECT_EQ(texto, "Preencha todos os campos! campo: Motivo do movimento");
    // Only the cost centre missing: it is the one named.
    l->EdtMotivo->SetText("TROCO PARA O CAIXA");
    l->ComboEspecie->SetText("DINHEIRO");
    l->EdtValor->SetValue(80);
    l->EdtCentroCusto->SetText("");
    OnNextModal([&](ui::Form& m) { texto = Dialogo(m); });
    l->BtnInserirClick();
    EXPECT_EQ(texto, "Preencha todos os campos! campo: Centro de Custo");
    // The account was emptied for the check above, so it is typed and validated again to have a
    // chosen centre for the insertion.
    l->EdtCentroCusto->SetText(analitica);
    EXPECT_TRUE(l->EdtCentroCustoExit());
    l->EdtMotivo->SetText("TROCO PARA O CAIXA");
    l->ComboEspecie->SetText("DINHEIRO");
    // Item 1 is the credit: the 80,00 goes to LTotalC and the row gets the credit background.
    // After the insertion the inputs are cleared and the type is back at item 0.
    l->RgTipo->SetItemIndex(1);
    l->EdtValor->SetValue(80);
    l->BtnInserirClick();
    ASSERT_EQ(l->DBGrid1->RowCount(), 1);
    EXPECT_EQ(l->LTotalC->Caption(), "R$ 80,00");
    EXPECT_EQ(l->DBGrid1->RowBackground(0), std::optional<ui::TColor>(ui::TColor(0xBBFFBB)));
    EXPECT_EQ(l->EdtMotivo->Text(), "");
    EXPECT_EQ(l->RgTipo->ItemIndex(), 0);
    // The password prompt cancelled: nothing deleted, nothing said.
    Messages().Clear();
    l->BtnDeletarClick();
    // The prompt names the movement by its code, read here from the row the grid's dataset is on.
    EXPECT_EQ(pedido, "Excluir movimento " + l->Movimentos().FieldByName("COD").AsString());
    EXPECT_EQ(Int("SELECT COUNT(*) FROM FLUXO_CAIXA"), 1);
    l->Close();
}

TEST_F(BancosForms, PayingTwoPayablesTogetherOrOneWithSurchargeAndDiscount) {
    // The payment dialog offers forms enabled for payables and shows the account tied to the
    // chosen one. Without this update form 1 would not propose account 10, and the "CONTA TESTE"
    // check below would fail.
    Sql("UPDATE FORMAS_PAGAMENTO SET USAR_CONTAS_PAGAR = 'S', CODIGO_CONTA_CTP = 10 WHERE CODIGO = 1");
    f::ContasPagarService cp(tdb.Db(), 1);
    // Saves a payable of company 1 for today and returns its code. The three make 100 + 50 + 25 =
    // 175, the total expected after the search.
    auto nova = [&](const char* v) {
        f::ContaPagar c;
        c.data = c.vencimento = platform::sys::Date();
        c.codFor = 1, c.codClassificacao = 1, c.valor = R(v);
        return cp.Grava(c);
    };
    const int a = nova("100"), b = nova("50"), c = nova("25");
    auto* p = new f::TFrmContasPagarPag(nullptr, tdb.Db(), 1, {}, 1);
    p->Show();
    EXPECT_FALSE(p->BtnPagar->Enabled());
    p->BtnOk->Click();
    EXPECT_EQ(p->LTotal->Caption(), "175,00");
    ASSERT_EQ(p->DBGrid1->RowCount(), 3);
    // Nothing is selected yet, so the handler stops at its message without opening the payment
    // dialog.
    p->BtnPagarClick();
    EXPECT_EQ(Messages().Last().text, "Selecione a(s) Contas");
    // The search leaves the focus on the grid, where Ctrl+Space picks the current row.
    p->BtnOk->Click();
    EXPECT_TRUE(p->DBGrid1->Focused());
    Focus(*p->DBGrid1);
    PressKey(ui::VK_SPACE, ui::ssCtrl);
    EXPECT_EQ(p->DBGrid1->SelectedCount(), 1);
    // The row picked by keyboard is released, so that the next payment covers only the row
    // selected below.
    p->DBGrid1->ClearSelection();

    // One: 100,00 + 5,00 - 2,00.
    p->DBGrid1->SelectRow(0);
    OnNextModal([&](ui::Form& m) {
        auto& d = dynamic_cast<f::TFrmPagamento&>(m);
        EXPECT_TRUE(d.EdtDesc->Enabled());
        EXPECT_EQ(d.ComboForma->Text(), "01-DINHEIRO");
        EXPECT_EQ(d.EdtNomeConta->Text(), "CONTA TESTE");
        d.EdtAcres->SetValue(5);
        d.EdtDesc->SetValue(2);
        // Recomputes the amount from the values set by code just above it; the check on
        // EdtValorPago reads the result.
        d.AtualizaValorPago();
        EXPECT_EQ(d.EdtValorPago->Value(), 103);
        // Queued before BtnOk, whose click raises the confirmation within the same call.
        Messages().Answer(ui::IDYES);
        d.BtnOk->Click();
    });
    p->BtnPagarClick();
    // The payable with code `a` was in row 0, and the amount stored is the one paid, 103, not its
    // face value of 100.
    EXPECT_EQ(pdb::QueryValue(tdb.Db(), "SELECT VALOR_PAGO_CTP FROM CONTAS_PAGAR WHERE COD_CPT = :C", {{"C", a}})
                  ->AsCurrency(),
              R("103"));
    ASSERT_EQ(p->DBGrid1->RowCount(), 2);

    // Two together: one date, form and cheque; no discount offered.
    p->DBGrid1->SelectRow(0);
    // SelectRow leaves one row selected and ToggleRow adds the other, so the dialog's total is 50
    // + 25 = 75.
    p->DBGrid1->ToggleRow(1);
    OnNextModal([&](ui::Form& m) {
        auto& d = dynamic_cast<f::TFrmPagamento&>(m);
        EXPECT_FALSE(d.EdtDesc->Enabled());
        EXPECT_EQ(d.EdtTotal->Value(), 75);
        d.EdtCheque->SetText("000777");
        Messages().Answer(ui::IDYES);
        d.BtnOk->Click();
    });
    p->BtnPagarClick();
    EXPECT_EQ(p->DBGrid1->RowCount(), 0);
    EXPECT_EQ(p->LTotal->Caption(), "0,00");
    // One distinct value over both rows means they share cheque, date and form. In SQL a null part
    // makes the whole concatenation null and COUNT skips it, so fields left null in both rows
    // would give 0.
    EXPECT_EQ(Int("SELECT COUNT(DISTINCT CHEQUE || DTPAGTO_CTP || CODIGO_FORMA_PAGAMENTO) FROM CONTAS_PAGAR WHERE"
                  " COD_CPT IN (" + std::to_string(b) + ", " + std::to_string(c) + ")"),
              1);
    p->Close();
}

// A purchase entry of the demo supplier, issued on 01/03/2026 and entered on 03/03/2026, of 350,00.
f::EntradaParaPagar Entrada(int codEnt, const char* numero) {
    f::EntradaParaPagar e;
    e.codEnt = codEnt, e.codFor = 1, e.fornecedor = "CEREALISTA SÃO JORGE LTDA", e.numero = numero;
    e.emissao = EncodeDate(2026, 3, 1), e.entrada = EncodeDate(2026, 3, 3), e.total = R("350");
    return e;
}

// Saves the proposal for entry 77, then shows that a payment recorded meanwhile cannot be
// overwritten from the window. BtnGravarClick returns whether it saved, and each refusal names the
// first field found missing.
TEST_F(BancosForms, PurchaseEntryPayablesProposeTheInvoiceAndRefuseAPaidInstalment) {
    f::TFrmLancContasPagar l(nullptr, tdb.Db(), 1, Entrada(77, "4711"));
    l.Show();
    // The posting date proposed is the entry date, 03/03, not the invoice's issue. The due date of
    // 31/03 is 30 days after the issue on 01/03; counted from the entry it would be 02/04.
    EXPECT_EQ(l.EdtEmissao->Text(), "03/03/2026");
    EXPECT_EQ(l.EdtVencimento->Text(), "31/03/2026");
    EXPECT_EQ(l.EdtNumDoc->Text(), "4711");
    EXPECT_EQ(l.EdtValor->Value(), 350);
    EXPECT_TRUE(l.CheckPendente->Checked());
    // Without a classification: the field named, nothing saved, the proposal kept.
    EXPECT_FALSE(l.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Digite a Classificação");
    EXPECT_TRUE(l.EdtCodClassif->Focused());
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_PAGAR"), 0);
    EXPECT_EQ(l.EdtVencimento->Text(), "31/03/2026");
    EXPECT_EQ(l.EdtValor->Value(), 350);
    l.EdtCodClassif->SetText("1");
    l.BtnGravarClick();
    ASSERT_EQ(l.DBGrid1->RowCount(), 1);
    EXPECT_EQ(Int("SELECT COD_ENTRADA FROM CONTAS_PAGAR"), 77);
    // The next instalment: due date and amount asked for.
    l.BtnGravarClick();
    EXPECT_EQ(Messages().Last().text, "Digite a data de vencimento");
    l.EdtVencimento->SetText("15/04/2026");
    l.BtnGravarClick();
    EXPECT_EQ(Messages().Last().text, "Digite o Valor");
    // The first one paid: altering it is refused and its payment kept.
    Sql("UPDATE CONTAS_PAGAR SET DTPAGTO_CTP = '2026-03-20', VALOR_PAGO_CTP = 350");
    // Altering is still allowed to begin on a paid row; the refusal comes on saving. The amount of
    // 10 must not reach the table, and the window returns to inserting.
    l.BtnAlterarClick();
    EXPECT_FALSE(l.Inserindo());
    l.EdtValor->SetValue(10);
    l.BtnGravarClick();
    EXPECT_EQ(Messages().Last().text, f::kContaPaga);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE VALOR_PAGO_CTP = 350 AND VALOR_CTP = 350"), 1);
    EXPECT_TRUE(l.Inserindo());
}

// The first instalment takes the whole note, 350,00, so the second one of 100,00 brings the sum to
// 450,00 and has to be confirmed.
TEST_F(BancosForms, PurchaseEntryPayablesDeleteTheChosenOneAskedFirst) {
    f::TFrmLancContasPagar l(nullptr, tdb.Db(), 1, Entrada(78, "4712"));
    l.Show();
    l.EdtCodClassif->SetText("1");
    l.BtnGravarClick();
    l.EdtVencimento->SetText("15/04/2026");
    l.EdtValor->SetValue(100);
    l.EdtObs->SetText("SEGUNDA");
    // Past the note's total: asked first, launched on "Sim".
    Messages().Answer(ui::IDYES);
    l.BtnGravarClick();
    // rfind with position 0 tests the beginning only, so the amount at the end of the message is
    // left open.
    EXPECT_EQ(Messages().Last().text.rfind("Esta entrada já tem contas a pagar de R$ ", 0), 0u);
    ASSERT_EQ(l.DBGrid1->RowCount(), 2);
    l.DBGrid1->SelectRow(1);
    // "No" deletes nothing and still clears the inputs.
    l.BtnAlterarClick();
    // BtnAlterarClick has loaded the selected row into the inputs, which makes their clearing
    // after the "No" visible.
    EXPECT_EQ(l.EdtObs->Text(), "SEGUNDA");
    Messages().Answer(ui::IDNO);
    l.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Lançamento?");
    EXPECT_EQ(l.DBGrid1->RowCount(), 2);
    EXPECT_EQ(l.EdtObs->Text(), "");
    EXPECT_TRUE(l.Inserindo());
    l.DBGrid1->SelectRow(1);
    Messages().Answer(ui::IDYES);
    l.BtnExcluirClick();
    ASSERT_EQ(l.DBGrid1->RowCount(), 1);
    // The two counts belong together: one payable of 350 is left, and it is the only one of the
    // entry, so the right row was deleted.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE COD_ENTRADA = 78 AND VALOR_CTP = 350"), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE COD_ENTRADA = 78"), 1);
    // A paid one stays, with its refusal.
    Sql("UPDATE CONTAS_PAGAR SET DTPAGTO_CTP = '2026-03-20', VALOR_PAGO_CTP = 350 WHERE COD_ENTRADA = 78");
    // The "Yes" is queued so that a confirmation, if asked, does not itself stop the deletion; the
    // refusal has to come from the payment.
    Messages().Answer(ui::IDYES);
    l.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, f::kContaPaga);
    EXPECT_EQ(l.DBGrid1->RowCount(), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE COD_ENTRADA = 78"), 1);
}

// Returns what the command writes to its standard output. The exit status is dropped and a pipe
// that fails to open skips the loop, so both an unstarted and a silent command give an empty
// string. The unique_ptr closes the pipe with pclose on every way out.
std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

// The reports of this folder printed to a PDF and read back with pdftotext.
class BancosRelatorios : public BancosForms {
protected:
    void SetUp() override {
        BancosForms::SetUp();
        // The shell prints a path when the program exists and nothing otherwise. GTEST_SKIP
        // returns from SetUp and keeps the test body from running; TearDown still follows.
        if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        if (!fonte) GTEST_SKIP() << "MV_SOURCE_DIR is not set (run through ctest)";
        // The two report templates are copied into the temporary home that MV_HOME points to, so
        // the windows work on copies and the source tree stays untouched.
        std::filesystem::create_directories(home.File("Report"));
        for (const char* t : {"RelExtratoCC.rpt", "RelCCAberto.rpt"})
            std::filesystem::copy_file(std::string(fonte) + "/Report/" + t, home.File("Report/") + t);
        // Instead of showing or printing, each report is exported to rel.pdf, so a second report
        // replaces the first. The function holds a pointer to this fixture and must be taken back
        // before the fixture ends, as TearDown does.
        backoffice::reports::DefineApresentacao(
            [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
                platform::report::exportPdf(p, home.File("rel.pdf"));
            });
    }
    void TearDown() override {
        backoffice::reports::DefineApresentacao({});
        BancosForms::TearDown();
    }
    // The -layout option keeps the columns of a printed row on one line of text, which the line
    // checks in the statement test rely on.
    std::string Pdf() { return Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null"); }
    // The transaction handed to the report windows. As a member of the derived class it is
    // destroyed before the database in the base class.
    pdb::Transaction tr{tdb.Db()};
};

// Checks the running balance line by line: 1.000,00 - 250,75 = 749,25, then + 1.234,50 = 1.983,75,
// then - 100,00 = 1.883,75. With every company the opening is 1.000,00 + 5.000,00 = 6.000,00, and
// the same three movements end at 6.883,75.
TEST_F(BancosRelatorios, PrintedStatementRunsItsBalanceFromTheOpeningOfTheSameCompanies) {
    const TDateTime d1 = EncodeDate(2026, 3, 1), d5 = EncodeDate(2026, 3, 5), d6 = EncodeDate(2026, 3, 6);
    Posta(1, "1000", d1, d1, "ABERTURA");                 // before the period
    {
        f::Lancamento l;                                    // another company's, before the period
        l.codConta = 10, l.dc = 1, l.codDoc = 1, l.emissao = l.vencimento = d1, l.valor = R("5000");
        l.historico = "OUTRA EMPRESA";
        // Posta is fixed to company 1, so this posting goes through a service made for company 2,
        // on the same account 10.
        f::ContasCorrenteService(tdb.Db(), 2).GravaLancamento(l);
    }
    Posta(0, "250.75", d5, d5, "PAGAMENTO DE ALUGUEL");
    Posta(1, "1234.50", d5, d6, "DEPOSITO DE VENDAS");
    Posta(0, "100", d6, d6, "TARIFA");
    auto* f = new f::TFrmRelExtratoCC(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA"}, 1);
    f->Show();
    EXPECT_EQ(f->Caption(), "Relatório de Extrato do Contas Corrente");
    // The period set below starts on the 2nd, after both opening postings, so they show up only in
    // the previous balance.
    f->Conta.campo->Define("10", "CONTA TESTE");
    f->EdtDataIni->SetDate(EncodeDate(2026, 3, 2));
    f->EdtDataFin->SetDate(EncodeDate(2026, 3, 31));
    f->BtnVis->Click();
    std::string t = Pdf();
    // Setting MV_SHOW_PDF prints the extracted text, a help when an expected amount is not found.
    if (std::getenv("MV_SHOW_PDF")) std::fprintf(stderr, "%s\n", t.c_str());
    EXPECT_NE(t.find("MERCEARIA DEMO LTDA"), std::string::npos) << t;
    EXPECT_NE(t.find("Relatório de Extrato da Conta: CONTA TESTE"), std::string::npos) << t;
    EXPECT_NE(t.find("Período: 02/03/2026 à 31/03/2026"), std::string::npos) << t;
    // Company 1 alone: the opening is its own 1.000,00, not the other company's 5.000,00.
    auto linha = [&](const std::string& com) {
        const auto i = t.find(com);
        if (i == std::string::npos) return std::string();
        return t.substr(i, t.find('\n', i) - i);
    };
    EXPECT_NE(linha("Saldo Anterior").find("1.000,00"), std::string::npos) << t;
    EXPECT_NE(linha("PAGAMENTO DE ALUGUEL").find("-250,75"), std::string::npos) << t;
    EXPECT_NE(linha("PAGAMENTO DE ALUGUEL").find("749,25"), std::string::npos) << t;
    EXPECT_NE(linha("DEPOSITO DE VENDAS").find("1.983,75"), std::string::npos) << t;
    EXPECT_NE(linha("TARIFA").find("1.883,75"), std::string::npos) << t;  // credits - debits
    // Every company: the opening covers both, and the lines follow.
    f->CheckEmp->SetChecked(true);
    // The print button is used here and the preview button before; both end in the function
    // installed by SetUp, so Pdf reads either one.
    f->BtnImp->Click();
    t = Pdf();
    EXPECT_NE(linha("Saldo Anterior").find("6.000,00"), std::string::npos) << t;
    EXPECT_NE(linha("TARIFA").find("6.883,75"), std::string::npos) << t;
    f->Close();
}

// The three debits are pending because they are due after their issue. The lookup totals 100 + 50
// + 70 = 220, and clearing the first leaves 120, which is also the report's total. The report
// reads the database afresh, so the cheque's absence there shows the clearing was saved.
TEST_F(BancosRelatorios, OpenChequesAreClearedAndPrintedByDueDate) {
    const TDateTime d1 = EncodeDate(2026, 3, 1), d5 = EncodeDate(2026, 3, 5), d9 = EncodeDate(2026, 3, 9);
    const int c1 = Posta(0, "100", d1, d5, "CHEQUE UM");
    Posta(0, "50", d1, d5, "CHEQUE DOIS");
    Posta(0, "70", d1, d9, "CHEQUE TRES");
    Posta(1, "999", d1, d5, "DEPOSITO PENDENTE");  // a credit is no cheque of ours
    auto* c = new f::TFrmConsCCChequesAberto(nullptr, tdb.Db());
    c->Show();
    c->Conta.campo->Define("10", "CONTA TESTE");
    c->CheckTodos->SetChecked(true);
    c->BtnOkClick();
    EXPECT_EQ(c->DBGrid1->RowCount(), 3);
    EXPECT_EQ(c->EdtTotal->Value(), 220);
    // An ASSERT, because BtnBaixarClick acts on the current row and the later amounts hold only if
    // that is the cheque of 100.
    ASSERT_EQ(c->DBGrid1->CellText(0, 0), std::to_string(c1));
    Messages().Answer(ui::IDYES);
    c->BtnBaixarClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Baixa do Cheque?");
    EXPECT_EQ(c->DBGrid1->RowCount(), 2);
    EXPECT_EQ(c->EdtTotal->Value(), 120);
    c->Close();

    auto* r = new f::TFrmRelCCAberto(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA"}, 1);
    r->Show();
    r->CheckTodas->SetChecked(true);
    r->CheckPeriodo->SetChecked(true);
    r->EdtDataIni->SetDate(d1);
    r->EdtDataFin->SetDate(EncodeDate(2026, 3, 31));
    r->BtnVis->Click();
    const std::string t = Pdf();
    EXPECT_NE(t.find("Relatório de Cheques em Aberto no Período: 01/03/2026 à 31/03/2026"), std::string::npos) << t;
    // Both due dates appear because one open cheque remains on each: 50 on the 5th and 70 on the
    // 9th.
    EXPECT_NE(t.find("Vencimento: 05/03/2026"), std::string::npos) << t;
    EXPECT_NE(t.find("Vencimento: 09/03/2026"), std::string::npos) << t;
    EXPECT_EQ(t.find("CHEQUE UM"), std::string::npos) << t;
    EXPECT_EQ(t.find("DEPOSITO PENDENTE"), std::string::npos) << t;
    EXPECT_NE(t.find("Total Geral:"), std::string::npos) << t;
    EXPECT_NE(t.find("120,00"), std::string::npos) << t;
    r->Close();
}

// Takes one posting through its life: refused, saved, apportioned, found again, altered and
// deleted. The cost-centre inputs open only once the posting is saved, since an apportionment
// needs a posting to belong to.
TEST_F(BancosForms, PostingFormSavesAndApportionsToCostCentres) {
    f::SemeiaCentrosCusto(tdb.Db());
    auto* l = new f::TFrmLancCC(nullptr, tdb.Db(), 1);
    l->SetTag(0);
    l->Show();
    EXPECT_EQ(l->Caption(), "Lançamento do Contas Corrente");
    EXPECT_TRUE(l->inserindo);
    EXPECT_EQ(l->ComboDC->Text(), "DÉBITO");
    EXPECT_FALSE(l->EdtCentro->Enabled());
    l->EdtData->SetText("05/03/2026");
    // Four days before the issue date, so the save is refused although all the other fields are
    // filled in.
    l->EdtVencimento->SetText("01/03/2026");
    l->Conta.campo->Define("10", "CONTA TESTE");
    l->TipoDoc.campo->Define("1", "DEPOSITO");
    l->EdtValor->SetValue(300);
    l->EdtHistorico->SetText("ALUGUEL DA LOJA");
    EXPECT_FALSE(l->BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "A data de vencimento não pode ser menor que a data de emissão");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE"), 0);
    l->EdtVencimento->SetText("10/03/2026");
    ASSERT_TRUE(l->BtnGravarClick());
    const std::string cod = l->EdtCodigo->Text();
    // Issued on the 5th and due on the 10th, so the posting starts as pending, which is 1.
    EXPECT_EQ(Int("SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = " + cod), 1);
    EXPECT_TRUE(l->EdtCentro->Enabled());
    EXPECT_TRUE(l->BtnAlterar->Enabled());

    const std::string conta = pdb::QueryString(tdb.Db(), "SELECT FIRST 1 CONTA FROM CENTRO_CUSTO WHERE TIPO = 'A'"
                                                         " AND CHAR_LENGTH(TRIM(CONTA)) = 6 ORDER BY CONTA");
    l->EdtCentro->SetText(conta);
    ASSERT_TRUE(l->EdtCentroExit());
    // 200 of 300 leaves 100 without a centre, hence TotalDifere.
    l->EdtValorCentro->SetValue(200);
    l->BtnGravaCentroClick();
    EXPECT_EQ(l->DBGridCentros->RowCount(), 1);
    EXPECT_TRUE(l->TotalDifere());
    // The missing 100 is offered to the same centre again. A centre is accepted once per posting,
    // so this is refused even though the sum would have matched, and the single line stays.
    l->EdtCentro->SetText(conta);
    ASSERT_TRUE(l->EdtCentroExit());
    l->EdtValorCentro->SetValue(100);
    l->BtnGravaCentroClick();
    EXPECT_EQ(Messages().Last().text, "Erro ao gravar o centro de custo");
    EXPECT_EQ(l->DBGridCentros->RowCount(), 1);

    // The lookup by code brings it back in the viewing state.
    OnNextModal([&](ui::Form& m) {
        auto& c = dynamic_cast<f::TFrmConsLanCC&>(m);
        // Item 0 searches by code; the change handler is called by hand to switch the window to
        // that kind before the text is set.
        c.ComboCons->SetItemIndex(0);
        c.ComboConsChange();
        c.EdtCons->SetText(cod);
        c.BtnOkClick();
        ASSERT_EQ(c.DBGrid1->RowCount(), 1);
        c.DBGrid1->SelectRow(0);
        c.BtnLocalizarClick();
        // Choosing a row may already have closed the lookup; closing it only while visible makes
        // sure the modal ends without closing it twice.
        if (c.Visible()) c.Close();
    });
    // New followed by Cancel drops the posting from the window, so what is shown after the lookup
    // comes from the lookup.
    l->BtnNovoClick();
    l->BtnCancelarClick();
    l->BtnConsultarClick();
    EXPECT_EQ(l->EdtCodigo->Text(), cod);
    EXPECT_EQ(l->EdtHistorico->Text(), "ALUGUEL DA LOJA");
    EXPECT_EQ(l->DBGridCentros->RowCount(), 1);
    // Altering keeps the reconciliation made in the statement.
    f::ContasCorrenteService(tdb.Db(), 1).AlternaConciliacao(std::stoi(cod));
    l->BtnAlterarClick();
    EXPECT_FALSE(l->inserindo);
    // Lowering the amount to 200 makes it equal to the one centre line of 200, so the totals no
    // longer differ.
    l->EdtValor->SetValue(200);
    ASSERT_TRUE(l->BtnGravarClick());
    EXPECT_EQ(Int("SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = " + cod), 0);
    EXPECT_FALSE(l->TotalDifere());
    Messages().Answer(ui::IDYES);
    l->BtnExcluirClick();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE"), 0);
    l->Close();
}

// The cost-centre account of the cash book and of the payables: F2 and the
// button open the lookup under the window's Tag, F3 the register; the choice
// writes the account, its description and the centre's code.
TEST_F(BancosForms, CostCentreAccountComesBackFromItsLookupWithItsCode) {
    f::SemeiaCentrosCusto(tdb.Db());
    // The highest account is taken here, so the choice does not depend on the lookup opening on
    // the right row: `escolhe` walks to it.
    const auto centro = pdb::QueryRow(tdb.Db(), "SELECT FIRST 1 CONTA, DESCRICAO, CODIGO FROM CENTRO_CUSTO WHERE "
                                                "TIPO = 'A' AND CHAR_LENGTH(TRIM(CONTA)) = 6 ORDER BY CONTA DESC");
    ASSERT_TRUE(centro);
    const std::string conta = Trim(centro->At(0).AsString()), descricao = centro->At(1).AsString();
    const int codigo = centro->At(2).AsInteger();
    // Registers the answer to the next cost-centre lookup: check its tag, search, walk to the
    // wanted account and choose it. `tag` is copied because the inner function runs after this one
    // has returned; the other captures belong to the test and live on.
    auto escolhe = [&](int tag) {
        OnNextModal([&, tag](ui::Form& m) {
            auto& c = dynamic_cast<f::TFrmConsCentroCusto&>(m);
            EXPECT_EQ(c.Tag(), tag);
            c.BtnOkClick();
            auto& q = c.Dados();
            // The accounts are compared trimmed on both sides, since `conta` was trimmed when
            // read. Reaching the end of the data fails the check below instead of choosing a wrong
            // row.
            for (q.First(); !q.Eof() && Trim(q.FieldByName("CONTA").AsString()) != conta;) q.Next();
            ASSERT_FALSE(q.Eof());
            c.BtnLocalizarClick();
        });
    };
    auto* l = new f::TFrm_LancaFluxo(nullptr, tdb.Db(), 1);
    l->Show();
    Focus(*l->EdtCentroCusto);
    escolhe(12);
    PressKey(ui::VK_F2);
    EXPECT_EQ(l->EdtCentroCusto->Text(), conta);
    EXPECT_EQ(l->EdtDescricao->Text(), descricao);
    EXPECT_EQ(l->CentroEscolhido(), codigo);
    // Set only from inside the modal, so it stays false when F3 opens nothing, and also when it
    // opens another window or another tag.
    bool cadastro = false;
    OnNextModal([&](ui::Form& m) {
        cadastro = dynamic_cast<f::TFrmCadCentroCusto*>(&m) && m.Tag() == 0;
        m.Close();
    });
    Focus(*l->EdtCentroCusto);
    PressKey(ui::VK_F3);
    EXPECT_TRUE(cadastro);
    // Emptied, the centre goes with the description.
    l->EdtCentroCusto->SetText("");
    // An empty account is valid, so the exit check returns true, yet it must still drop the centre
    // chosen before.
    EXPECT_TRUE(l->EdtCentroCustoExit());
    EXPECT_EQ(l->EdtDescricao->Text(), "");
    EXPECT_EQ(l->CentroEscolhido(), 0);
    l->Close();

    auto* c = new f::TFrmContasPagar(nullptr, tdb.Db(), 1);
    c->SetTag(0);
    c->Show();
    // The payables window asks for the lookup under tag 8 where the cash book used 12, so each
    // choice goes back to the window that asked for it.
    escolhe(8);
    c->BtnConsCentroCusto->Click();
    EXPECT_EQ(c->EdtCentroCusto->Text(), conta);
    EXPECT_EQ(c->EdtNomeCentroCusto->Text(), descricao);
    EXPECT_EQ(c->EdtCodCentroCusto->Text(), std::to_string(codigo));
    // An account not there clears the account, its code and its description.
    c->EdtCentroCusto->SetText("999999");
    // Unlike an empty account an unknown one returns false, and the three inputs are cleared
    // together so that no old code is left beside a refused account.
    EXPECT_FALSE(c->EdtCentroCustoExit());
    EXPECT_EQ(Messages().Last().text, "Centro de custo não cadastrado");
    EXPECT_EQ(c->EdtCentroCusto->Text(), "");
    EXPECT_EQ(c->EdtCodCentroCusto->Text(), "");
    EXPECT_EQ(c->EdtNomeCentroCusto->Text(), "");
    c->Close();
}

// Each window's cost-centre lookup under its own Tag, by its button, and
// where the choice moves the focus; F3 opens the register where the window
// has one.
TEST_F(BancosForms, EachCostCentreLookupTakesItsTagAndMovesOnToTheNextField) {
    f::SemeiaCentrosCusto(tdb.Db());
    const auto centro = pdb::QueryRow(tdb.Db(), "SELECT FIRST 1 CONTA, DESCRICAO FROM CENTRO_CUSTO WHERE "
                                                "TIPO = 'A' AND CHAR_LENGTH(TRIM(CONTA)) = 6 ORDER BY CONTA");
    ASSERT_TRUE(centro);
    const std::string conta = Trim(centro->At(0).AsString()), descricao = centro->At(1).AsString();
    // One row of the table below. `tag` is the tag expected on the lookup, `cadastro` whether F3
    // opens the register from this window, and `proximo` the control that must have the focus
    // after a choice.
    struct Janela {
        const char* nome;
        int tag;
        bool cadastro;
        ui::Form* form;
        common::TMaskEdit* campo;
        common::TEdit* nome_;
        ui::Control* botao;
        ui::Control* proximo;
    };
    // The four windows are created before the table because its rows hold pointers to their
    // controls. They are shown and closed one at a time in the loop.
    auto* fluxo = new f::TFrm_LancaFluxo(nullptr, tdb.Db(), 1);
    auto* cons = new f::TFrmConsLancCaixa(nullptr, tdb.Db(), 1, "EMPRESA");
    auto* pagar = new f::TFrmLancContasPagar(nullptr, tdb.Db(), 1, Entrada(79, "4713"));
    auto* lanc = new f::TFrmLancCC(nullptr, tdb.Db(), 1);
    lanc->SetTag(0);
    const std::vector<Janela> janelas = {
        {"cash book", 12, true, fluxo, fluxo->EdtCentroCusto, fluxo->EdtDescricao, fluxo->BtnConsCentro,
         fluxo->EdtMotivo},
        {"cash consult", 13, false, cons, cons->EdtCentroCusto, cons->EdtDescricao, cons->BtnConsCentro,
         cons->EdtMotivo},
        {"purchase payables", 11, true, pagar, pagar->EdtCentroCusto, pagar->EdtNomeCentroCusto,
         pagar->BtnConsCentroCusto, pagar->EdtTipoDoc},
        {"posting apportionment", 1, true, lanc, lanc->EdtCentro, lanc->EdtDescCentro, lanc->BtnConsCentro,
         lanc->EdtValorCentro},
    };
    for (const auto& j : janelas) {
        SCOPED_TRACE(j.nome);
        j.form->Show();
        // The posting window keeps its cost-centre button disabled until a posting is saved, so
        // one is saved first; the other windows need no preparation.
        if (j.form == lanc) {
            // The apportionment opens on a saved posting.
            lanc->EdtData->SetText("05/03/2026");
            lanc->EdtVencimento->SetText("05/03/2026");
            lanc->Conta.campo->Define("10", "CONTA TESTE");
            lanc->TipoDoc.campo->Define("1", "DEPOSITO");
            lanc->EdtValor->SetValue(100);
            lanc->EdtHistorico->SetText("TARIFA");
            ASSERT_TRUE(lanc->BtnGravarClick());
        }
        ASSERT_TRUE(j.botao->Enabled());
        // Starts at a value no window expects, so a lookup that never opened is reported as a
        // wrong tag.
        int tag = -1;
        OnNextModal([&](ui::Form& m) {
            auto& c = dynamic_cast<f::TFrmConsCentroCusto&>(m);
            tag = c.Tag();
            c.BtnOkClick();
            auto& q = c.Dados();
            for (q.First(); !q.Eof() && Trim(q.FieldByName("CONTA").AsString()) != conta;) q.Next();
            ASSERT_FALSE(q.Eof());
            c.BtnLocalizarClick();
        });
        j.botao->Click();
        EXPECT_EQ(tag, j.tag);
        EXPECT_EQ(j.campo->Text(), conta);
        EXPECT_EQ(j.nome_->Text(), descricao);
        EXPECT_TRUE(j.proximo->Focused());
        bool cadastro = false;
        // The handler is registered only where a window is expected. Otherwise it would stay
        // pending and answer the lookup of the next window in the loop.
        if (j.cadastro)
            OnNextModal([&](ui::Form& m) {
                cadastro = dynamic_cast<f::TFrmCadCentroCusto*>(&m) && m.Tag() == 0;
                m.Close();
            });
        // The choice has moved the focus to the next field, and F3 has to be pressed on the
        // account input.
        Focus(*j.campo);
        PressKey(ui::VK_F3);
        EXPECT_EQ(cadastro, j.cadastro);
        j.form->Close();
    }
    // Close does not free this window, which other tests keep on the stack, so it is deleted here;
    // the other three are left to their own Close.
    delete pagar;
}

TEST_F(BancosForms, PayableEntrySavesOpenPayablesAndLeavesPaidOnesAlone) {
    auto* c = new f::TFrmContasPagar(nullptr, tdb.Db(), 1);
    c->SetTag(0);
    c->Show();
    EXPECT_EQ(c->Caption(), "Lançamento do Contas a Pagar");
    EXPECT_EQ(c->EdtSeq->Text(), "1");
    EXPECT_TRUE(c->CheckPendente->Checked());
    c->EdtVenc->SetText("10/04/2026");
    c->Fornecedor.cod->SetText("1");
    // Looks the typed code up and fills in the name, as leaving the field would; the save below
    // needs both codes to be valid.
    ASSERT_TRUE(c->Fornecedor.campo->Verifica());
    EXPECT_EQ(c->Fornecedor.nome->Text(), "CEREALISTA SÃO JORGE LTDA");
    c->Classificacao.cod->SetText("1");
    ASSERT_TRUE(c->Classificacao.campo->Verifica());
    // Supplier, classification and due date are filled in by now, so the amount is the field
    // named.
    EXPECT_FALSE(c->BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Digite o Valor");
    c->EdtCentroCusto->SetText("101");
    EXPECT_FALSE(c->EdtCentroCustoExit());
    EXPECT_EQ(Messages().Last().text, "Permitido somente lançamento de 3º nível!");
    c->EdtCentroCusto->SetText("");
    c->EdtCentroCustoExit();
    c->EdtValor->SetValue(480);
    c->EdtNumDoc->SetText("NF 88");
    ASSERT_TRUE(c->BtnGravarClick());
    const std::string cod = c->cod_cpt->Text();
    // An open payable has no payment date and a paid amount of 0, not null; the query asks for
    // both.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE DTPAGTO_CTP IS NULL AND VALOR_PAGO_CTP = 0 AND COD_CPT = " +
                  cod),
              1);
    EXPECT_TRUE(c->BtnAlterar->Enabled());
    // Paid meanwhile: altering and deleting are refused, the payment kept.
    Sql("UPDATE CONTAS_PAGAR SET DTPAGTO_CTP = CURRENT_DATE, VALOR_PAGO_CTP = 480 WHERE COD_CPT = " + cod);
    c->BtnAlterarClick();
    c->EdtValor->SetValue(1);
    EXPECT_FALSE(c->BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, f::kContaPaga);
    // The deletion is answered with "Yes", so the row survives because of its payment and not
    // because of the answer.
    Messages().Answer(ui::IDYES);
    c->BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, f::kContaPaga);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE VALOR_CTP = 480 AND DTPAGTO_CTP IS NOT NULL"), 1);
    c->Close();
}

TEST_F(BancosForms, PayableEntryWithoutTheRightOpensIdle) {
    // Refuses the single pair "M005" with "I", the insertion right of this window, and grants the
    // rest. It replaces the check from SetUp and TearDown clears it.
    common::DefineVerificaAcesso([](std::string_view f, std::string_view t) { return !(f == "M005" && t == "I"); });
    f::TFrmContasPagar c(nullptr, tdb.Db(), 1);
    c.OnClose = nullptr;
    c.SetTag(0);
    // The refusal comes up while the window is being shown, so its answer is queued before Show.
    Messages().Answer(ui::IDOK);
    c.Show();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_FALSE(c.BtnGravar->Enabled());
    // The refusal leaves the window idle, not locked: saving is off, but a new entry can still be
    // asked for.
    EXPECT_TRUE(c.BtnNovo->Enabled());
}


// A payable as the service saves it, for the windows that show one.
int PayableOfTheService(pdb::Database& db) {
    // An open payable of company 1 that was not entered through a window. Its amount of 120 is
    // what the refusal test counts afterwards to see that the row was left alone.
    f::ContaPagar c;
    c.data = EncodeDate(2026, 3, 2);
    c.vencimento = EncodeDate(2026, 4, 2);
    c.codFor = 1;
    c.codClassificacao = 1;
    c.numDoc = "NF 70";
    c.valor = R("120.00");
    return f::ContasPagarService(db, 1).Grava(c);
}

// Joins the columns a test cares about into one string, so a single comparison covers the row and
// a failure shows all of it. The database formats the values: amounts with a point, dates as
// year-month-day. One null column would make the whole result null, so the comparison also shows
// that each is filled.
std::string PayableRow(pdb::Database& db, const std::string& cod) {
    return pdb::QueryString(db, "SELECT NUM_DOC_CTP || '|' || TIPO_DOC_CTP || '|' || OBS_CTP || '|' || VALOR_CTP || "
                                "'|' || COD_FOR || '|' || COD_CLASSIFICACAO || '|' || DUPLICATA_PENDENTE || '|' || "
                                "DTVENCTO_CTP || '|' || DATA_CTP FROM CONTAS_PAGAR WHERE COD_CPT = " + cod);
}

// Compares the stored row after each save instead of trusting the inputs, then reloads it into an
// emptied window to test the way back.
TEST_F(BancosForms, PayableEntrySavesAltersShowsAndDeletesTheRow) {
    auto* c = new f::TFrmContasPagar(nullptr, tdb.Db(), 1);
    c->SetTag(0);
    c->Show();
    EXPECT_TRUE(c->inserindo);
    EXPECT_TRUE(c->cod_cpt->Enabled());
    EXPECT_EQ(c->cod_cpt->Alignment(), ui::Alignment::LeftJustify);
    c->EdtData->SetText("02/03/2026");
    c->EdtVenc->SetText("10/04/2026");
    c->Fornecedor.cod->SetText("1");
    ASSERT_TRUE(c->Fornecedor.campo->Verifica());
    c->Classificacao.cod->SetText("1");
    ASSERT_TRUE(c->Classificacao.campo->Verifica());
    c->EdtTipoDoc->SetText("BOLETO");
    c->EdtNumDoc->SetText("NF 90");
    c->EdtObs->SetText("ALUGUEL");
    c->EdtValor->SetValue(250.5);
    // Stored as N in the row below; the alteration ticks it again and the same place turns to S.
    c->CheckPendente->SetChecked(false);
    ASSERT_TRUE(c->BtnGravarClick());
    const std::string cod = c->cod_cpt->Text();
    ASSERT_FALSE(cod.empty());
    EXPECT_EQ(PayableRow(tdb.Db(), cod), "NF 90|BOLETO|ALUGUEL|250.50|1|1|N|2026-04-10|2026-03-02");
    // Saving leaves the window in the viewing state: the code and the save button are disabled,
    // and altering becomes possible.
    EXPECT_FALSE(c->cod_cpt->Enabled());
    EXPECT_FALSE(c->BtnGravar->Enabled());
    EXPECT_TRUE(c->BtnAlterar->Enabled());

    // Altered under the same code and sequence.
    c->BtnAlterarClick();
    EXPECT_FALSE(c->inserindo);
    EXPECT_TRUE(c->BtnGravar->Enabled());
    c->EdtValor->SetValue(300);
    c->EdtObs->SetText("ALUGUEL MARCO");
    c->CheckPendente->SetChecked(true);
    ASSERT_TRUE(c->BtnGravarClick());
    EXPECT_EQ(c->cod_cpt->Text(), cod);
    // One row and an unchanged code show that the alteration updated the payable and did not
    // insert a second one.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_PAGAR"), 1);
    EXPECT_EQ(PayableRow(tdb.Db(), cod), "NF 90|BOLETO|ALUGUEL MARCO|300.00|1|1|S|2026-04-10|2026-03-02");

    // The lookup's choice comes back in the viewing state.
    c->BtnNovoClick();
    c->BtnCancelarClick();
    EXPECT_EQ(c->cod_cpt->Text(), "");
    // Loads the row through the service by code and sequence 1, the pair that identifies a payable
    // here, and shows it as the lookup's choice would be shown.
    c->Mostra(*f::ContasPagarService(tdb.Db(), 1).Le(std::stoi(cod), 1));
    EXPECT_EQ(c->cod_cpt->Text(), cod);
    EXPECT_EQ(c->EdtSeq->Text(), "1");
    EXPECT_EQ(c->Fornecedor.nome->Text(), "CEREALISTA SÃO JORGE LTDA");
    EXPECT_EQ(c->EdtObs->Text(), "ALUGUEL MARCO");
    EXPECT_DOUBLE_EQ(c->EdtValor->Value(), 300);
    EXPECT_TRUE(c->CheckPendente->Checked());
    EXPECT_TRUE(c->BtnExcluir->Enabled());

    // No to the question keeps it; yes deletes it and clears the window.
    Messages().Answer(ui::IDNO);
    c->BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Lançamento?");
    EXPECT_EQ(Messages().Last().title, "Exclusão");
    // "No" is the default button, so pressing Enter on the question deletes nothing.
    EXPECT_EQ(Messages().Last().DefaultButton(), ui::IDNO);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_PAGAR"), 1);
    Messages().Answer(ui::IDYES);
    c->BtnExcluirClick();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_PAGAR"), 0);
    EXPECT_EQ(c->cod_cpt->Text(), "");
    EXPECT_FALSE(c->BtnAlterar->Enabled());
    EXPECT_TRUE(c->BtnNovo->Enabled());
    c->Close();
}

// Each toolbar step without its right: the "Aviso" box, nothing asked or
// saved, and the window as the refusal leaves it.
TEST_F(BancosForms, PayableEntryRefusesEachStepWithoutItsRight) {
    // The step is a pointer to a member function without arguments or result. BtnGravarClick
    // returns a bool and therefore does not fit in this table.
    struct Caso {
        const char* tipo;
        void (f::TFrmContasPagar::*passo)();
        bool mostrado;  // the row still shown afterwards
    };
    // A refused New still empties the window, while a refused alteration or deletion leaves the
    // payable on display; `mostrado` holds that difference.
    const Caso casos[] = {
        {"I", &f::TFrmContasPagar::BtnNovoClick, false},
        {"A", &f::TFrmContasPagar::BtnAlterarClick, true},
        {"E", &f::TFrmContasPagar::BtnExcluirClick, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        // Each case starts from a single fresh payable, so the count of 1 at the end speaks for
        // that case alone.
        Sql("DELETE FROM CONTAS_PAGAR");
        const int cod = PayableOfTheService(tdb.Db());
        f::TFrmContasPagar c(nullptr, tdb.Db(), 1);
        c.OnClose = nullptr;
        c.Mostra(*f::ContasPagarService(tdb.Db(), 1).Le(cod, 1));
        const std::string tipo = caso.tipo;
        // Installed only after the row is on display, so the refusal concerns the step and not the
        // loading. The right's letter is copied into the function, which is kept beyond this
        // statement.
        common::DefineVerificaAcesso([tipo](std::string_view, std::string_view t) { return t != tipo; });
        Messages().Clear();
        (c.*caso.passo)();
        // Exactly one message: for the deletion this proves that the right is checked before the
        // confirmation is asked.
        ASSERT_EQ(Messages().Shown().size(), 1u);
        EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
        EXPECT_EQ(Messages().Last().title, "Aviso");
        EXPECT_FALSE(c.BtnGravar->Enabled());
        EXPECT_EQ(c.cod_cpt->Text(), caso.mostrado ? std::to_string(cod) : "");
        EXPECT_EQ(c.BtnAlterar->Enabled(), caso.mostrado);
        EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE VALOR_CTP = 120"), 1);
        // The rights are given back before the window closes and the next case begins.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        c.Close();
    }
}

}  // namespace
