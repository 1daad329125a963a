// The finance and sales register windows offscreen, on a database made
// from db/: the cost-centre register's seeding and "Conta" check, the
// payment-form register's price table and cash check, the sale type's
// classification field, the brand panel of the card administrators and
// its inactive brands in red.
#include <backoffice/finance/registros_form.h>
#include <backoffice/sales/registros_form.h>

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>

namespace {

namespace f = backoffice::finance;
namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace pdb = platform::db;

// Each test gets a new fixture object, and with it its own temporary home folder and database, so
// rows and ini positions left by one test can't reach another. Both are members, so they exist
// before SetUp runs and outlive TearDown.
class FinanceiroForms : public ui::testing::UiTest {
protected:
    void SetUp() override {
        // MV_HOME is set before a test builds its first form, because the lookups read and write
        // their ini file below that folder.
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // Answers yes to whatever access is asked about, so a refusal seen in a test comes from
        // the register's own rules.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        // The demo rows are part of what the tests expect: the cash payment form with code 1, for
        // example, is named in a refusal message below.
        db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0050_financeiro.sql"});
    }
    // The access hook and the environment variable belong to the whole process, so both are undone
    // here before the next test starts.
    void TearDown() override {
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // Asks the database itself, so a check on a saved value does not rest on what the form still
    // displays.
    std::int64_t Int(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql); }
    platform::sys::TempFolder home{"mvfin"};
    db::testing::TempDatabase tdb;
};

// Seeding hangs on building the form: the first one fills the chart, the second finds it complete
// and adds nothing. The inner block destroys the first form before the second is built.
TEST_F(FinanceiroForms, CostCentreRegisterSeedsOnOpeningAndChecksTheCodeOnLeaving) {
    {
        f::TFrmCadCentroCusto c(nullptr, tdb.Db());
        EXPECT_EQ(Int("SELECT COUNT(*) FROM CENTRO_CUSTO"), 111);
    }
    f::TFrmCadCentroCusto c(nullptr, tdb.Db());
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CENTRO_CUSTO"), 111);
    // With Tag 0, Show leaves the register on a new record: the combos hold their defaults, and
    // the save further down inserts without a click on Novo.
    c.SetTag(0);
    c.Show();
    EXPECT_EQ(c.Caption(), "Cadastro Centro de Custo");
    EXPECT_EQ(c.ComboTipo->Text(), "ANALÍTICA");
    EXPECT_EQ(c.ComboReceitaDespesa->Text(), "RECEITA");
    EXPECT_EQ(c.ComboDebCred->Text(), "DÉBITO");
    EXPECT_EQ(c.ComboOperacional->Text(), "OPERACIONAL");
    // The accepted lengths are the ends of the three levels: 1 digit, 1+2 = 3 digits and 1+2+3 = 6
    // digits, as in 2.01.001. Lengths 2, 4 and 5 stop in the middle of a level, and an empty field
    // may be left.
    for (auto [conta, ok] : {std::pair{"12", false}, {"1234", false}, {"12345", false}, {"", true}, {"1", true},
                             {"123", true}, {"123456", true}}) {
        SCOPED_TRACE(conta);
        c.EdtConta->SetText(conta);
        // Cleared on each round, so that the count below speaks of this exit alone: none when
        // accepted, one when refused.
        Messages().Clear();
        EXPECT_EQ(c.EdtContaExit(), ok);
        EXPECT_EQ(Messages().Shown().size(), ok ? 0u : 1u);
        if (!ok) {
            EXPECT_EQ(Messages().Last().text, f::kContaIncorreta);
        }
    }
    c.EdtConta->SetText("901001");
    c.EdtDescricao->SetText("NOVO CENTRO");
    EXPECT_TRUE(c.BtnGravarClick());
    // The four defaults read back as one string: ANALÍTICA as A, RECEITA as R, DÉBITO as 0 and
    // OPERACIONAL as O.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT TIPO || RECEITA_DESPESA || DEBCRED || OPERACIONAL FROM CENTRO_CUSTO "
                                         "WHERE CONTA = '901001'"),
              "AR0O");
    // A new centre takes the highest code plus one; the seeded chart ends at 111, so this one is
    // 112.
    EXPECT_EQ(Int("SELECT CODIGO FROM CENTRO_CUSTO WHERE CONTA = '901001'"), 112);
}

TEST_F(FinanceiroForms, PaymentFormSavedWithoutAPriceTableStoresMinusOne) {
    f::TFrmCadFormaPagamento p(nullptr, tdb.Db());
    p.SetTag(0);
    p.Show();
    // Both combos open with nothing chosen (-1). For the price table that is a valid answer and is
    // stored as it is; the type has to be chosen.
    EXPECT_EQ(p.ComboTipo->ItemIndex(), -1);
    EXPECT_EQ(p.ComboTabelaPreco->ItemIndex(), -1);
    p.EdtDescricao->SetText("DINHEIRO 2");
    p.ComboTipo->SetItemIndex(0);
    // The answer is queued before the click, because the message box opens and closes inside
    // BtnGravarClick.
    Messages().Answer(ui::IDOK);
    EXPECT_FALSE(p.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Forma de pagamento com tipo Dinheiro já cadastrada no código: 1");
    // After the refusal the form is still on its new record, so changing the description and the
    // type is enough to save it.
    p.EdtDescricao->SetText("PIX LOJA");
    p.ComboTipo->SetItemIndex(11);
    p.CheckPafEcf->SetChecked(true);
    ASSERT_TRUE(p.BtnGravarClick());
    const std::string cod = p.codigo->Text();
    // Reads as PI for the type, -1 for no price table, S for the ticked CheckPafEcf and N for
    // USA_TEF, which the test leaves alone.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT TIPO || TABELA_PRECO || USAR_PAF_ECF || USA_TEF FROM FORMAS_PAGAMENTO "
                                         "WHERE CODIGO = " + cod),
              "PI-1SN");
    // Altering the row keeps it (its own type is no clash).
    p.BtnAlterarClick();
    p.ComboTabelaPreco->SetItemIndex(1);
    ASSERT_TRUE(p.BtnGravarClick());
    EXPECT_EQ(Int("SELECT TABELA_PRECO FROM FORMAS_PAGAMENTO WHERE CODIGO = " + cod), 1);
}

// The user types the account number of a cost centre (CONTA), but the payment form stores its
// CODIGO. The test follows that translation both ways: from typed text to the stored row, and from
// the row back to the names shown in a newly opened form.
TEST_F(FinanceiroForms, PaymentFormAccountsAndCostCentresByCodeAndBack) {
    // Seeding comes first because the code of account 201001 is read from the chart below, and
    // because seeded rows are numbered upwards from the highest code, which row 500 would raise.
    f::SemeiaCentrosCusto(tdb.Db());
    // The second row is synthetic (TIPO 'S') and is there to be refused. Its code 500 lies well
    // above the 111 seeded ones, so the two cannot clash.
    for (const char* sql : {"INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (1, 'CAIXA GERAL')",
                            "INSERT INTO CENTRO_CUSTO (CODIGO, CONTA, DESCRICAO, TIPO, RECEITA_DESPESA, DEBCRED, "
                            "OPERACIONAL) VALUES (500, '9', 'TITULO', 'S', 'R', 1, 'O')"}) {
        pdb::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        // Committed at once, so that a form reading in another transaction sees the rows.
        tdb.Db().DefaultTransaction().Commit();
    }
    // Looked up by account, so the test does not depend on the order in which the chart is
    // numbered.
    const std::string venda = std::to_string(Int("SELECT CODIGO FROM CENTRO_CUSTO WHERE CONTA = '201001'"));
    f::TFrmCadFormaPagamento p(nullptr, tdb.Db());
    p.SetTag(0);
    p.Show();
    // Stops the test here if the groups change in number, since index 4 is used without a further
    // check.
    ASSERT_EQ(p.contas.size(), 6u);
    auto& vendas = p.contas[4];  // "Vendas" / "Contas Corrente [Lançamento]"
    // The cases share one field and run in order, so each starts from what the one before left. An
    // unknown account clears code and description; a synthetic one clears the description but
    // leaves the code. That is why 201001 is typed again before "9": the expected code is the one
    // accepted just before. An empty field is accepted and clears both.
    struct Caso {
        const char* centro;
        bool ok;
        const char* mensagem;
        std::string codigo, descricao;
    } casos[] = {
        {"201001", true, "", venda, "VENDA DE MERCADORIA A VISTA CX"},
        {"999999", false, "Centro de custo não cadastrado", "", ""},
        {"201001", true, "", venda, "VENDA DE MERCADORIA A VISTA CX"},
        {"9", false, "Conta Sintética", venda, ""},  // the code accepted before stays
        {"", true, "", "", ""},
        {"201001", true, "", venda, "VENDA DE MERCADORIA A VISTA CX"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.centro);
        vendas.centro->SetText(c.centro);
        Messages().Clear();
        // The argument is the group's position in contas, the same 4 as in the reference above.
        EXPECT_EQ(p.CentroExit(4), c.ok);
        if (!c.ok) {
            EXPECT_EQ(Messages().Last().text, c.mensagem);
        }
        EXPECT_EQ(vendas.codigoCentro->Text(), c.codigo);
        EXPECT_EQ(vendas.descCentro->Text(), c.descricao);
    }
    vendas.conta->SetText("7");
    Messages().Clear();
    // The field's check is called directly, without moving the focus. On success it also fills in
    // the account's name, as the next attempt shows.
    EXPECT_FALSE(vendas.campoConta->Verifica());
    EXPECT_EQ(Messages().Last().text, "Conta não Cadastrada");
    vendas.conta->SetText("1");
    EXPECT_TRUE(vendas.campoConta->Verifica());
    EXPECT_EQ(vendas.nomeConta->Text(), "CAIXA GERAL");
    p.EdtDescricao->SetText("BOLETO");
    p.ComboTipo->SetItemIndex(4);
    ASSERT_TRUE(p.BtnGravarClick());
    const std::string cod = p.codigo->Text();
    // In SQL a single NULL makes the whole concatenation NULL, hence the COALESCE. The result is
    // account 1, the internal code of centre 201001, and -1 for the CTR account, which was left
    // blank and so stored as NULL.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT CODIGO_CONTA_VENDAS || '/' || CODIGO_CENTRO_CUSTO_VENDAS || '/' || "
                                         "COALESCE(CODIGO_CONTA_CTR, -1) FROM FORMAS_PAGAMENTO WHERE CODIGO = " + cod),
              "1/" + venda + "/-1");
    // Opened again, the names of the stored codes are shown.
    f::TFrmCadFormaPagamento outra(nullptr, tdb.Db());
    // Uses a second form because the first still holds the typed texts; here the names can come
    // from nowhere but the stored codes.
    ASSERT_TRUE(outra.MostraCodigo(std::stoi(cod)));
    EXPECT_EQ(outra.contas[4].nomeConta->Text(), "CAIXA GERAL");
    EXPECT_EQ(outra.contas[4].descCentro->Text(), "VENDA DE MERCADORIA A VISTA CX");
    EXPECT_EQ(outra.ComboTipo->Text(), "BOLETO");
}

// The payment-form register fits a 1024x768 screen with its window frame
// (title bar and borders counted at 40 and 16 pixels), every control inside
// its page and none over another; a screenshot when MV_UI_PNG_DIR is set.
TEST_F(FinanceiroForms, PaymentFormRegisterFitsA768PixelScreen) {
    f::TFrmCadFormaPagamento p(nullptr, tdb.Db());
    p.SetTag(0);
    p.Show();
    // Pending events are run before measuring, so that the sizes are those of the form once shown.
    ProcessEvents();
    // Leaves the form itself at most 768 - 40 = 728 pixels of height and 1024 - 16 = 1008 of
    // width.
    EXPECT_LE(p.Height() + 40, 768);
    EXPECT_LE(p.Width() + 16, 1024);
    ASSERT_EQ(p.contas.size(), 6u);
    EXPECT_LE(p.PageControl1->Left() + p.PageControl1->Width(), p.Panel1->Width());
    EXPECT_LE(p.PageControl1->Top() + p.PageControl1->Height(), p.Panel1->Height());
    // Positions are relative to the parent, so the controls of one page are compared with that
    // page and with one another, not with those of the other page.
    for (ui::TabSheet* pagina : {p.TabFormas, p.TabContas}) {
        p.PageControl1->SetActivePage(pagina);
        ProcessEvents();
        std::vector<ui::Control*> controles;
        for (std::size_t i = 0; i < p.ComponentCount(); ++i) {
            auto* c = dynamic_cast<ui::Control*>(p.Components(i));
            // The cast passes over components that are not controls. Those inside a nested
            // container are left out too, as their Left and Top count from that container and not
            // from the page.
            if (!c || c->Parent() != pagina || !c->Visible()) continue;
            SCOPED_TRACE(c->Name());
            EXPECT_GE(c->Left(), 0);
            EXPECT_LE(c->Left() + c->Width(), pagina->Width());
            EXPECT_LE(c->Top() + c->Height(), pagina->Height());
            controles.push_back(c);
        }
        // Keeps the test from passing on nothing: if the filter above matched no control, neither
        // the bounds nor the overlap checks would run.
        EXPECT_GT(controles.size(), 10u) << pagina->Name();
        // Starting b at a + 1 compares each pair once and keeps a control from being compared with
        // itself.
        for (std::size_t a = 0; a < controles.size(); ++a)
            for (std::size_t b = a + 1; b < controles.size(); ++b) {
                const ui::Control &x = *controles[a], &y = *controles[b];
                // Two rectangles cross when each begins before the other ends, on both axes. The
                // comparisons are strict, so touching edges pass: a control from 0 to 100 and a
                // neighbour starting at 100 do not overlap, since 100 < 100 is false.
                const bool cruza = x.Left() < y.Left() + y.Width() && y.Left() < x.Left() + x.Width() &&
                                   x.Top() < y.Top() + y.Height() && y.Top() < x.Top() + x.Height();
                EXPECT_FALSE(cruza) << x.Name() << " over " << y.Name() << " at " << x.Left() << "," << x.Top();
            }
        // Writes one picture per page, told apart by the page's name; without the variable nothing
        // is written.
        if (const char* pasta = std::getenv("MV_UI_PNG_DIR"))
            SavePng(p, std::string(pasta) + "/backoffice_forma_pagamento_" + pagina->Name() + ".png");
    }
    // Each group keeps its fields: the reversal groups sit right of their posting group.
    EXPECT_GT(p.contas[1].conta->Left(), p.contas[0].nomeConta->Left() + p.contas[0].nomeConta->Width());
    // Groups 0 and 1 share a line, and group 2 starts below the cost-centre field of group 0.
    // Reordering contas breaks these checks as much as moving the fields does.
    EXPECT_EQ(p.contas[1].conta->Top(), p.contas[0].conta->Top());
    EXPECT_GT(p.contas[2].conta->Top(), p.contas[0].centro->Top());
}

TEST_F(FinanceiroForms, SaleTypeTakesItsClassificationThroughTheCodeField) {
    v::TFrmCadTipoVenda t(nullptr, tdb.Db());
    t.SetTag(0);
    t.Show();
    EXPECT_EQ(t.ComboEntrada->Text(), "SIM");
    EXPECT_EQ(t.ComboTabela->Text(), "NORMAL");
    // An empty classification is refused, unlike an empty cost centre on the payment form, which
    // may be left blank.
    t.EdtCodClassif->SetText("");
    Messages().Clear();
    EXPECT_FALSE(t.classificacao->Verifica());
    EXPECT_EQ(Messages().Last().text, "Classificação não Cadastrada");
    t.EdtCodClassif->SetText("2");
    // Besides answering, Verifica fills the name field from the code.
    EXPECT_TRUE(t.classificacao->Verifica());
    EXPECT_EQ(t.EdtNomeClassif->Text(), "VENDAS A PRAZO");
    t.EdtDescricao->SetText("3 VEZES");
    t.EdtQtdParc->SetText("3");
    t.EdtDiasPri->SetText("30");
    t.EdtDiasEntre->SetText("30");
    t.ComboEntrada->SetItemIndex(1);
    // The change handler is called by hand after the index is set; it is what turns the percentage
    // field off for a sale without entry.
    t.ComboEntradaChange();
    EXPECT_FALSE(t.EdtPercEntrada->Enabled());
    ASSERT_TRUE(t.BtnGravarClick());
    // Reads as N for no entry, N for the NORMAL table, and a NULL percentage that COALESCE turns
    // into -1, printed with the column's two decimals as -1.00.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT POSSUI_ENTRADA || TABELA_PRECO_TPV || COALESCE(PERC_ENTRADA, -1) FROM "
                                         "TIPO_VENDA WHERE COD_TPV = " + t.codigo->Text()),
              "NN-1.00");
}

// The sale type's classification by its keys: F2 the lookup (Tag 3), whose
// row comes back with the focus on the price table; F3 the register.
TEST_F(FinanceiroForms, SaleTypeClassificationByF2AndF3) {
    v::TFrmCadTipoVenda t(nullptr, tdb.Db());
    t.SetTag(0);
    t.Show();
    ProcessEvents();
    // Registered before the key is pressed, because the lookup opens, runs this and closes inside
    // PressKey.
    OnNextModal([](ui::Form& m) {
        auto& cons = dynamic_cast<common::TFrmConsTabela&>(m);
        EXPECT_EQ(cons.Tag(), 3);
        // OK runs the search, here with no text typed, and Localizar hands the current row to the
        // caller.
        cons.BtnOKClick();
        cons.BtnLocalizarClick();
    });
    Focus(*t.EdtCodClassif);
    PressKey(ui::VK_F2);
    // The lookup lists by description and the handler moves to no other row, so the row handed
    // back must be the first in that order.
    EXPECT_EQ(t.EdtCodClassif->Text() + "|" + t.EdtNomeClassif->Text(),
              pdb::QueryString(tdb.Db(), "SELECT FIRST 1 CODIGO || '|' || DESCRICAO FROM CLASSIFICACAO_CONTAS_RECEBER "
                                         "ORDER BY DESCRICAO"));
    EXPECT_TRUE(t.ComboTabela->Focused());
    bool cadastro = false;
    OnNextModal([&](ui::Form& m) {
        // The pointer form of the cast gives null for a wrong form instead of throwing, so the
        // handler still reaches Close and the failure shows up in the check below.
        cadastro = dynamic_cast<f::TFrmCadClassifContasReceber*>(&m) && m.Tag() == 0;
        m.Close();
    });
    // The hand-back moved the focus to the price table, and F3 has to be pressed in the code
    // field.
    Focus(*t.EdtCodClassif);
    PressKey(ui::VK_F3);
    EXPECT_TRUE(cadastro);
    t.Close();
}

// Two sets of buttons differ by one letter: BtnGravar and BtnExcluir act on the administrator,
// BtnGrava and BtnExclui on the brand in the panel. A brand needs a saved administrator to belong
// to, so its button stays off until then.
TEST_F(FinanceiroForms, BrandPanelSavesUnderTheAdministratorAndDisablesTheOtherKindsTerms) {
    f::TFrmCadAdmCartaoCredito a(nullptr, tdb.Db());
    a.SetTag(0);
    a.Show();
    EXPECT_FALSE(a.BtnGrava->Enabled());  // state "N"
    a.EdtNome->SetText("REDE");
    ASSERT_TRUE(a.BtnGravarClick());
    EXPECT_TRUE(a.BtnGrava->Enabled());  // state "G"
    a.EdtNomeBandeira->SetText("BANDEIRA UM");
    // Index 1 is the debit kind: it closes the credit terms and leaves the debit ones open.
    a.ComboTipoCartao->SetItemIndex(1);
    a.ComboTipoCartaoChange();
    EXPECT_FALSE(a.EdtTaxaCredito->Enabled());
    EXPECT_TRUE(a.EdtTaxaDebito->Enabled());
    a.EdtTaxaDebito->SetValue(2.5);
    a.EdtDiasDebito->SetText("");
    a.BtnGravaClick();
    ASSERT_EQ(a.DBGrid1->RowCount(), 1);
    // CellText takes the column first and then the row: column 2 of the one row in the grid.
    EXPECT_EQ(a.DBGrid1->CellText(2, 0), "DÉBITO");
    // Reads as D for debit, then 0 for the debit days left blank and 0 for the credit days, which
    // this kind does not use.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT TIPO_CARTAO || DIAS_DEBITO || DIAS_CREDITO FROM BANDEIRAS_CARTAO "
                                         "WHERE DESCRICAO = 'BANDEIRA UM'"),
              "D00");
    // With a brand the administrator stays; without, the question and the delete.
    Messages().Clear();
    a.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, common::kEmUso);
    // The brand to delete is the one selected in the grid, so the row is chosen before the click.
    a.DBGrid1->SelectRow(0);
    Messages().Answer(ui::IDYES);
    a.BtnExcluiClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão da Bandeira?");
    EXPECT_EQ(a.DBGrid1->RowCount(), 0);
    // Read before the delete, because the last check needs the code once the administrator is
    // gone.
    const std::string cod = a.codigo->Text();
    Messages().Answer(ui::IDYES);
    a.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão da Administradora?");
    EXPECT_EQ(Messages().Last().title, "Atenção");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ADMINISTRADORA_CARTAO WHERE CODIGO = " + cod), 0);
}

TEST_F(FinanceiroForms, InactiveBrandIsRedInTheRegisterListAndInTheBrandLookup) {
    f::TFrmCadAdmCartaoCredito a(nullptr, tdb.Db());
    a.SetTag(0);
    a.Show();
    a.EdtNome->SetText("CIELO");
    ASSERT_TRUE(a.BtnGravarClick());
    // Both brands go through the same panel one after the other; the second save adds a row and
    // does not overwrite the first, as the count of two shows.
    for (auto [nome, ativo] : {std::pair{"ATIVA", true}, {"INATIVA", false}}) {
        a.EdtNomeBandeira->SetText(nome);
        a.CheckAtivo->SetChecked(ativo);
        a.BtnGravaClick();
    }
    ASSERT_EQ(a.DBGrid1->RowCount(), 2);  // by code: the active one first
    // An active row has no colour of its own, so the optional is empty; it does not hold a default
    // colour.
    EXPECT_FALSE(a.DBGrid1->RowColor(0).has_value());
    EXPECT_EQ(a.DBGrid1->RowColor(1), std::optional<ui::TColor>(ui::clRed));

    // The factory returns a plain pointer and is given no owner, so the unique_ptr is what frees
    // the form.
    std::unique_ptr<common::TFrmConsTabela> c(f::CriaTFrmConsBandeiraCartao(nullptr, tdb.Db()));
    c->Show();
    c->ComboCons->SetItemIndex(0);  // "Palavra Chave": both names hold "ATIVA"
    c->EdtCons->SetText("ATIVA");
    c->BtnOK->Click();
    ASSERT_EQ(c->DBGrid->RowCount(), 2);  // by name
    EXPECT_FALSE(c->DBGrid->RowColor(0).has_value());
    EXPECT_EQ(c->DBGrid->RowColor(1), std::optional<ui::TColor>(ui::clRed));
    c->Close();
}

TEST_F(FinanceiroForms, BankNeedsItsTypedCodeAndAgreementKeepsItsMasks) {
    f::TFrmCadBanco b(nullptr, tdb.Db());
    b.SetTag(0);
    b.Show();
    // A bank's code is typed by the user and not numbered by the register, so the field is open on
    // a new record. Once the row is being altered it is locked, since it is the row's key.
    EXPECT_FALSE(b.codigo->ReadOnly());
    b.EdtNome->SetText("BANCO CENTRAL DA PRACA");
    Messages().Clear();
    EXPECT_FALSE(b.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, f::kErroGravarBanco);
    b.codigo->SetText("341");
    b.EdtLinhaValor->SetText("12");
    ASSERT_TRUE(b.BtnGravarClick());
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT LINHA_VALOR_BOLETO || '/' || COL_VALOR_BOLETO || '/' || "
                                         "IMPRIMIR_PARCELA_BOLETO FROM BANCO WHERE COD_BAN = 341"),
              "12/0/N");
    b.BtnAlterarClick();
    EXPECT_TRUE(b.codigo->ReadOnly());

    v::TFrmCadConvenio c(nullptr, tdb.Db());
    c.SetTag(0);
    c.Show();
    EXPECT_EQ(c.ComboAtivo->Text(), "SIM");
    // The CNPJ check digits decide. For 11.111.111/1111 the weighted sum is 58, the remainder by
    // 11 is 3 and the first digit must be 11 - 3 = 8, not 1. For 11.222.333/0001 the sums 102 and
    // 120 leave 3 and 10, giving 8 and 1, as typed.
    for (auto [cnpj, ok] : {std::pair{"11.111.111/1111-11", false}, {"11.222.333/0001-81", true}, {"", true}}) {
        SCOPED_TRACE(cnpj);
        c.EdtCNPJ->SetText(cnpj);
        Messages().Clear();
        EXPECT_EQ(c.EdtCNPJExit(), ok);
        if (!ok) {
            EXPECT_EQ(Messages().Last().text, "CNPJ Inválido");
        }
    }
    c.EdtNome->SetText("ASSOCIACAO");
    ASSERT_TRUE(c.BtnGravarClick());
    // Blank fields of an agreement are stored as NULL, unlike the bank's positions, which become
    // 0. COALESCE makes each NULL visible: -1.00, -1 and NULO.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT ATIVO_CON || '|' || COALESCE(DESCONTO_CON, -1) || '|' || "
                                         "COALESCE(DIA_REFERENCIA_CON, -1) || '|' || COALESCE(END_CON, 'NULO') FROM "
                                         "CONVENIO WHERE COD_CON = " + c.codigo->Text()),
              "S|-1.00|-1|NULO");
}

// Each lookup starts with the kind kept in its key ("Palavra Chave" when
// missing or not a number) and writes the kind back on closing.
TEST_F(FinanceiroForms, EveryLookupRestoresItsSearchKind) {
    using Cria = common::TFrmConsTabela* (*)(ui::Component*, platform::db::Database&);
    // The name has to match in two places: the form's own Name and the front part of its key in
    // the ini file.
    const std::vector<std::pair<std::string, Cria>> consultas = {
        {"FrmConsTipoCobranca", f::CriaTFrmConsTipoCobranca},
        {"FrmConsClassifContasReceber", f::CriaTFrmConsClassifContasReceber},
        {"FrmConsTipoDoc", f::CriaTFrmConsTipoDoc},
        {"FrmConsClassifContasPagar", f::CriaTFrmConsClassifContasPagar},
        {"FrmConsBanco", f::CriaTFrmConsBanco},
        {"FrmConsAdmCartaoCredito", f::CriaTFrmConsAdmCartaoCredito},
        {"FrmConsBandeiraCartao", f::CriaTFrmConsBandeiraCartao},
        {"FrmConsFormasPagamento", f::CriaTFrmConsFormasPagamento},
        {"FrmConsTipoVenda", v::CriaTFrmConsTipoVenda},
        {"FrmConsConvenio", v::CriaTFrmConsConvenio},
    };
    const std::string ini = home.Path() + "/dovuzazodav.ini";
    for (const auto& [nome, cria] : consultas) {
        SCOPED_TRACE(nome);
        // The value is written anew on each round, because closing the form in the round before
        // left "1" in the same key.
        for (auto [guardado, esperado] : {std::pair{"2", 2}, {"x", 0}, {"", 0}}) {
            platform::sys::TIniFile(ini).WriteString("PosicaoCombobox", nome + ".ComboCons", guardado);
            std::unique_ptr<common::TFrmConsTabela> c(cria(nullptr, tdb.Db()));
            EXPECT_EQ(c->Name(), nome);
            c->Show();
            EXPECT_EQ(c->ComboCons->ItemIndex(), esperado) << guardado;
            // 1 differs from each starting position tried (2 and 0), so finding it in the file
            // afterwards proves that closing wrote it.
            c->ComboCons->SetItemIndex(1);
            c->Close();
            EXPECT_EQ(platform::sys::TIniFile(ini).ReadString("PosicaoCombobox", nome + ".ComboCons"), "1");
        }
    }
}

// The two pages: Ctrl+Tab between them, F2 on an account field opens the
// account lookup, and the register's flow comes back to the first page.
TEST_F(FinanceiroForms, PaymentFormPagesByKeysAndBackToTheFirst) {
    // The account must exist before the lookup opens, as F2 is expected to bring it back.
    pdb::Query q(tdb.Db());
    q.SetSQL("INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (1, 'CAIXA GERAL')");
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    f::TFrmCadFormaPagamento p(nullptr, tdb.Db());
    p.SetTag(0);
    p.Show();
    ProcessEvents();
    EXPECT_EQ(p.TabFormas->Caption(), "Formas Pagamento");
    EXPECT_EQ(p.TabContas->Caption(), "Contas Corrente");
    EXPECT_EQ(p.PageControl1->ActivePage(), p.TabFormas);
    EXPECT_EQ(p.codigo->Parent(), p.TabFormas);
    EXPECT_EQ(p.CheckDesconto->Parent(), p.TabFormas);
    for (const auto& l : p.contas) EXPECT_EQ(l.conta->Parent(), p.TabContas);
    EXPECT_TRUE(p.EdtDescricao->Focused());
    // Goes to whichever control has the focus; that it landed in the description is confirmed by
    // the last query, which finds the row by this text.
    Type("TICKET LOJA");
    PressKey(ui::VK_TAB, ui::ShiftState{ui::ssCtrl});
    ASSERT_EQ(p.PageControl1->ActivePage(), p.TabContas);
    // F2 is sent to the focused control, so without this the lookup would not open for the first
    // account field.
    ASSERT_TRUE(p.contas[0].conta->Focused());
    OnNextModal([](ui::Form& c) {
        auto& cons = dynamic_cast<common::TFrmConsTabela&>(c);
        EXPECT_EQ(cons.Caption(), "Consulta de Contas Corrente");
        // The Tag tells the lookup which caller is to receive the row; 11 stands for this account
        // field.
        EXPECT_EQ(cons.Tag(), 11);
        cons.BtnOKClick();
        cons.BtnLocalizarClick();
    });
    PressKey(ui::VK_F2);
    EXPECT_EQ(p.contas[0].conta->Text(), "1");
    EXPECT_EQ(p.contas[0].nomeConta->Text(), "CAIXA GERAL");
    // Offscreen, no window takes the focus back once the lookup closes.
    Focus(*p.contas[0].conta);
    PressKey(ui::VK_TAB, ui::ShiftState{ui::ssCtrl, ui::ssShift});
    EXPECT_EQ(p.PageControl1->ActivePage(), p.TabFormas);
    // A type is needed, as a payment form without one is refused on saving.
    p.ComboTipo->SetItemIndex(5);
    // Each step of the flow, taken from the accounts' page.
    struct Passo {
        // A null foco means that the step's focus is not checked, only the page.
        const char* nome;
        std::function<void()> faz;
        ui::Control* foco;
    } passos[] = {
        {"Gravar", [&] { EXPECT_TRUE(p.BtnGravarClick()); }, nullptr},
        {"Alterar", [&] { p.BtnAlterarClick(); }, p.EdtDescricao},
        {"Cancelar", [&] { p.BtnCancelarClick(); }, nullptr},
        {"Novo", [&] { p.BtnNovoClick(); }, p.EdtDescricao},
        {"Excluir", [&] {
             // Novo has just left a blank record, so the row saved in the first step is loaded
             // again; having been inserted last, it holds the highest code.
             ASSERT_TRUE(p.MostraCodigo(static_cast<int>(Int("SELECT MAX(CODIGO) FROM FORMAS_PAGAMENTO"))));
             // Set again because loading the row may itself have changed the page, which would
             // hide what the delete does.
             p.PageControl1->SetActivePage(p.TabContas);
             // Answering no keeps the row, which the last query still needs.
             Messages().Answer(ui::IDNO);
             p.BtnExcluirClick();
         }, nullptr},
    };
    // The steps depend on their order: Gravar creates the row, Alterar and Cancelar work on it,
    // Novo leaves it and Excluir loads it again. Starting each from the accounts' page makes the
    // return to the first one visible.
    for (const auto& passo : passos) {
        SCOPED_TRACE(passo.nome);
        p.PageControl1->SetActivePage(p.TabContas);
        passo.faz();
        ProcessEvents();
        EXPECT_EQ(p.PageControl1->ActivePage(), p.TabFormas);
        if (passo.foco) {
            EXPECT_TRUE(passo.foco->Focused());
        }
    }
    // Ties the first group of contas to the column CODIGO_CONTA_CTR and shows that the account
    // picked with F2 was saved.
    EXPECT_EQ(Int("SELECT CODIGO_CONTA_CTR FROM FORMAS_PAGAMENTO WHERE DESCRICAO = 'TICKET LOJA'"), 1);
}

}  // namespace
