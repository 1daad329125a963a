// The financial summary over the receivables and payables of the company,
// its rights and its row actions, and the company register's CNPJ and
// municipality lookups opening their real forms (the company data from a
// loopback service filling the register's fields).
#include <backoffice/contexto_programa.h>
#include <backoffice/admin/empresa_forms.h>
#include <backoffice/admin/resumo_form.h>
#include <backoffice/finance/receber_form.h>
#include <backoffice/sales/comissoes_form.h>
#include <backoffice/products/consulta_receita_form.h>
#include <backoffice/products/formularios.h>
#include <backoffice/stock/historico_produto_forms.h>

#include "form_station.h"
#include "../products/tests/receita_stub.h"

#include <common/cadastro_cliente_form.h>
#include <common/cep_client.h>
#include <common/register_forms.h>
#include <platform/db/transaction.h>

namespace {

namespace ui = platform::ui;
using backoffice::AberturaForm;
using backoffice::admin::TfrmResumo;

// Form station with an empty set of receivables and payables. permite_ switches one access right
// on or off, and abertos_ lists the classes of the forms opened through the program.
class Resumo : public backoffice::testing::FormStation {
protected:
    void SetUp() override {
        FormStation::SetUp();
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) { return permite_ || f != "M300" || t != "I"; });
        backoffice::DefineAoAbrirForm([this](ui::Form&, const AberturaForm& a) { abertos_.push_back(a.classe); });
        // The demo's own rows would change the totals, so both tables are emptied before the tests
        // add theirs.
        Sql("DELETE FROM CONTAS_RECEBER");
        Sql("DELETE FROM CONTAS_PAGAR");
        Sql("UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (901, 'MARIA') MATCHING (COD_CLI)");
    }
    void TearDown() override {
        // Both callbacks capture this fixture and are removed before it goes away.
        backoffice::DefineAoAbrirForm({});
        common::DefineVerificaAcesso({});
        FormStation::TearDown();
    }
    // dias counts from today, negative for a due date already past. valor is placed in the SQL as
    // written, so it needs a decimal point. A paid row differs just by having a payment date.
    void Receber(int cod, int dias, const char* valor, int emp = 1, bool pago = false) {
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
            " PARCELA_CTR, COD_COB, CODIGO_CLASSIFICACAO, DTPAGTO_CTR) VALUES (" + std::to_string(cod) + ", 1, " +
            std::to_string(emp) +
            ", CURRENT_DATE - 30, 901, CURRENT_DATE + " + std::to_string(dias) + ", " + valor + ", 1, " +
            "1, 1, " + (pago ? "CURRENT_DATE" : "NULL") + ")");
    }
    // The payable counterpart of Receber, for company 1 and left without a payment date.
    void Pagar(int cod, int dias, const char* valor) {
        Sql("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, VALOR_CTP, DTVENCTO_CTP) VALUES (" +
            std::to_string(cod) + ", 1, 1, " + valor + ", CURRENT_DATE + " + std::to_string(dias) + ")");
    }
    bool permite_ = true;
    std::vector<std::string> abertos_;
};

TEST_F(Resumo, ListsTotalsAndSubtotalsByDueDate) {
    Receber(1, 0, "100.50");   // today: overdue list
    Receber(2, -3, "20");      // earlier
    Receber(3, 1, "30");       // tomorrow: next days
    Receber(4, 5, "40");       // fifth day
    Receber(5, 6, "50");       // sixth day: neither
    Receber(6, -1, "70", 2);   // another company
    Receber(7, -1, "80", 1, true);  // paid
    auto* f = new TfrmResumo(nullptr, dm_->IBDatabase(), 1);
    f->Show();
    EXPECT_EQ(f->Caption(), "Resumo Financeiro");
    // Today counts as overdue: 100.50 + 20 = 120.50. The next-days list runs from tomorrow to the
    // fifth day: 30 + 40 = 70. The sixth day, company 2 and the paid row are in neither.
    EXPECT_EQ(f->GridCTRVenc->RowCount(), 2);
    EXPECT_EQ(f->GridCTR->RowCount(), 2);
    // The 20 due three days ago comes first although it was inserted after the 100.50, so the list
    // follows the due date.
    EXPECT_EQ(f->GridCTRVenc->CellText(6, 0), "R$ 20,00");
    EXPECT_EQ(f->TCTRVenc->Caption(), "R$ 120,50");
    EXPECT_EQ(f->TCTR->Caption(), "R$ 70,00");
    // No payables: zero, and the subtotals are the receivables.
    EXPECT_EQ(f->TCTPVenc->Caption(), "R$ 0,00");
    EXPECT_EQ(f->TCTP->Caption(), "R$ 0,00");
    EXPECT_EQ(f->Sub1->Caption(), "R$ 120,50");
    EXPECT_EQ(f->Sub2->Caption(), "R$ 70,00");
    f->Close();
    ProcessEvents();

    Pagar(1, -2, "200");
    Pagar(2, 3, "10.25");
    // A new form is built so that it reads the payables just added.
    f = new TfrmResumo(nullptr, dm_->IBDatabase(), 1);
    f->Show();
    EXPECT_EQ(f->TCTPVenc->Caption(), "R$ 200,00");
    // Subtotals are receivables less payables and may go below zero: 120.50 - 200 = -79.50, and 70
    // - 10.25 = 59.75. The minus sign stands after the currency symbol.
    EXPECT_EQ(f->Sub1->Caption(), "R$ -79,50");
    EXPECT_EQ(f->Sub2->Caption(), "R$ 59,75");
    f->Close();
}

TEST_F(Resumo, RefusedRightHidesTheListsAndRowActionsOpenTheirForms) {
    // Set before the form is built, so the refusal is in force when it is shown.
    permite_ = false;
    Receber(1, 0, "10");
    auto* f = new TfrmResumo(nullptr, dm_->IBDatabase(), 1);
    f->Show();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_FALSE(f->GridCTRVenc->Visible());
    // Nothing listed: the row actions do nothing.
    f->AbrirCadastroCliente(*f->GridCTRVenc);
    f->AbrirContasReceber(*f->GridCTR);
    EXPECT_TRUE(abertos_.empty());
    f->Close();
    ProcessEvents();

    permite_ = true;
    f = new TfrmResumo(nullptr, dm_->IBDatabase(), 1);
    f->Show();
    ASSERT_EQ(f->GridCTRVenc->RowCount(), 1);
    // The customer register opens as a modal, so the handler that closes it has to be waiting
    // before the row action runs.
    OnNextModal([](ui::Form& m) { m.Close(); });
    f->AbrirCadastroCliente(*f->GridCTRVenc);
    EXPECT_EQ(abertos_, (std::vector<std::string>{"TFrmCadCli"}));
    ProcessEvents();

    Sql("DELETE FROM CONTAS_RECEBER");
    Sql("UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (902, 'JOSE') MATCHING (COD_CLI)");
    Receber(2, 0, "10");
    // Receber writes customer 901 for every row; this moves the one receivable to 902, a customer
    // the test can delete.
    Sql("UPDATE CONTAS_RECEBER SET COD_CLI = 902");
    f = new TfrmResumo(nullptr, dm_->IBDatabase(), 1);
    f->Show();
    ASSERT_EQ(f->GridCTRVenc->RowCount(), 1);
    {
        // The customer removed by another station since the list was read.
        platform::db::Transaction outra(dm_->IBDatabase());
        // A transaction of its own, committed at the end of the block, plays the other station.
        // The receivable goes before the customer it names, and the open form is left with a row
        // whose customer no longer exists.
        platform::db::TransactionScope escopo(outra);
        platform::db::Query q(dm_->IBDatabase(), outra);
        for (const char* sql : {"DELETE FROM CONTAS_RECEBER", "DELETE FROM CLIENTE WHERE COD_CLI = 902"}) {
            q.SetSQL(sql);
            q.ExecSQL();
        }
        escopo.Commit();
    }
    f->AbrirCadastroCliente(*f->GridCTRVenc);
    EXPECT_EQ(Messages().Last().text, "Cliente não encontrado!");
    f->Close();
    ProcessEvents();
}

// "Abrir Cadastro do Cliente" shows the real customer register on the row's
// customer (its code and name), not an empty one.
TEST_F(Resumo, OverdueRowOpensTheCustomerRegisterOnItsCustomer) {
    Receber(1, 0, "10");
    auto* f = new TfrmResumo(nullptr, dm_->IBDatabase(), 1);
    f->Show();
    ASSERT_EQ(f->GridCTRVenc->RowCount(), 1);
    std::string codigo, nome;
    // The texts are copied while the register is still open and compared after it closes. Casting
    // to a reference throws if another form opens, so a wrong class cannot pass unnoticed.
    OnNextModal([&](ui::Form& m) {
        auto& cad = dynamic_cast<common::clientes::TFrmCadCli&>(m);
        codigo = cad.cod_cli->Text();
        nome = cad.EdtNome->Text();
        m.Close();
    });
    f->AbrirCadastroCliente(*f->GridCTRVenc);
    EXPECT_EQ(codigo, "901");
    EXPECT_EQ(nome, "MARIA");
    ProcessEvents();
}

// "Abrir Contas a Receber" hands the row's customer to the real receipt
// screen, which shows it searched (Tag 101 with `codcod`).
TEST_F(Resumo, OverdueRowOpensTheReceiptScreenOnItsCustomer) {
    Receber(1, -3, "20");
    ui::Form* aberto = nullptr;
    // Replaces the fixture's callback for this test, so abertos_ is not filled here. It keeps the
    // opened form's address, which AbrirContasReceber does not hand back to the test.
    backoffice::DefineAoAbrirForm([&aberto](ui::Form& f, const AberturaForm&) { aberto = &f; });
    auto* f = new TfrmResumo(nullptr, dm_->IBDatabase(), 1);
    f->Show();
    ASSERT_EQ(f->GridCTRVenc->RowCount(), 1);
    f->AbrirContasReceber(*f->GridCTRVenc);
    ProcessEvents();
    // Casting a null pointer gives null, so the assertion covers both no form opened and a form of
    // another class.
    auto* r = dynamic_cast<backoffice::finance::TFrmContasRecRec*>(aberto);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Tag(), 101);
    EXPECT_EQ(r->codcod, 901);
    EXPECT_EQ(r->EdtCodCli->Text(), "901");
    EXPECT_NE(r->EdtNomeCli->Text().find("MARIA"), std::string::npos) << r->EdtNomeCli->Text();
    r->Close();
    ProcessEvents();
}

TEST_F(Resumo, TheRegistryOpensTheRealSummary) {
    EXPECT_TRUE(backoffice::FormRegistrado("TfrmResumo"));
    // Stays false if no modal appears, so the last check also fails when the class is registered
    // but nothing opens.
    bool real = false;
    OnNextModal([&](ui::Form& m) {
        real = dynamic_cast<TfrmResumo*>(&m) != nullptr;
        m.Close();
    });
    AberturaForm a;
    a.classe = "TfrmResumo";
    // Modal mode makes AbreForm return after the handler has closed the form, so real is settled
    // by then.
    a.modo = backoffice::Modo::Modal;
    backoffice::AbreForm(a);
    EXPECT_TRUE(real);
}

TEST_F(Resumo, TheHistoryMenuRowsOpenTheirRealForms) {
    namespace s = backoffice::stock;
    using Confere = bool (*)(ui::Form*);
    // dynamic_cast needs its class at compile time, so each menu code is paired with a small
    // function that tests for the class expected. The lambdas capture nothing and so convert to
    // the plain function pointer.
    const std::pair<const char*, Confere> casos[] = {
        {"C202", [](ui::Form* f) { return dynamic_cast<s::TFrmConsEntradasProduto*>(f) != nullptr; }},
        {"C205", [](ui::Form* f) { return dynamic_cast<s::TFrmConsProdVenda*>(f) != nullptr; }},
        {"C232", [](ui::Form* f) { return dynamic_cast<s::TFrmExtratoEstoque*>(f) != nullptr; }},
        {"R102", [](ui::Form* f) { return dynamic_cast<s::TFrmRelEntradasProduto*>(f) != nullptr; }},
        {"R104", [](ui::Form* f) { return dynamic_cast<s::TFrmRelVendasProduto*>(f) != nullptr; }}};
    for (const auto& [item, confere] : casos) {
        const auto* linha = backoffice::LinhaDoItem(item);
        ASSERT_NE(linha, nullptr) << item;
        // The path taken is the menu's own: item code to table row, row to opening request,
        // request to form. Each form is closed before the next is opened.
        ui::Form* f = backoffice::AbreForm(backoffice::AberturaDaLinha(*linha));
        EXPECT_TRUE(confere(f)) << item;
        if (f) f->Close();
        ProcessEvents();
    }
}

// The commission menu rows open the real windows through the program's registry.
TEST_F(Resumo, CommissionMenuRowsOpenTheirRealForms) {
    const auto* gera = backoffice::LinhaDoItem("C1028");
    ASSERT_NE(gera, nullptr);
    ui::Form* f = backoffice::AbreForm(backoffice::AberturaDaLinha(*gera));
    EXPECT_NE(dynamic_cast<backoffice::sales::TfrmComissoesVendedores*>(f), nullptr);
    if (f) f->Close();
    ProcessEvents();
    const auto* rel = backoffice::LinhaDoItem("ComissesdeVendedores1");
    ASSERT_NE(rel, nullptr);
    bool consulta = false;
    // The lookup is recognised by Tag 6 instead of by its class. The handler is registered before
    // the report opens because the lookup follows from it.
    OnNextModal([&consulta](ui::Form& m) {
        consulta = m.Tag() == 6;  // the seller lookup; leaving it closes the report
        m.Close();
    });
    f = backoffice::AbreForm(backoffice::AberturaDaLinha(*rel));
    EXPECT_NE(dynamic_cast<backoffice::sales::TfrmRelComissoes*>(f), nullptr);
    // The lookup may come up after AbreForm has returned, so events are awaited until the handler
    // has run.
    WaitUntil([&] { return consulta; });
    EXPECT_TRUE(consulta);
    ProcessEvents();
}

TEST_F(Resumo, CompanyRegisterLookupsOpenTheirRealForms) {
    // Makes sure the municipality chosen in the last step exists, whatever the demo data holds.
    Sql("UPDATE OR INSERT INTO MUNICIPIOS (CODIGO_MUNICIPIO, DESCRICAO, UF) VALUES ('3205309', 'VITORIA', 'ES')"
        " MATCHING (CODIGO_MUNICIPIO)");
    auto servico = backoffice::testing::ServicoReceita();
    auto cep = backoffice::testing::ServicoCep();
    // The CEP settings are shared by the whole program, so the old ones are kept here and put back
    // after the lookup; later tests would otherwise call a service that has gone.
    const auto cepAntes = common::ConfiguracaoCep();
    common::CepConfiguracao cfg;
    cfg.endpoint = cep.Url("/cep");
    cfg.timeoutMs = 3000;
    common::DefineConfiguracaoCep(cfg);
    auto* f = new backoffice::admin::TFrmCadEmp(nullptr, backoffice::ContextoDoPrograma());
    f->Show();
    f->EdtCNPJ->SetText("11222333000181");
    bool receita = false;
    // Plays the user in the lookup: wait until the captcha is ready, point the form at the
    // loopback service, type the answer, search, and wait for mrOk. The two waits are needed
    // because the answers arrive while events are processed, with 10 seconds as the limit.
    OnNextModal([&](ui::Form& m) {
        auto* r = dynamic_cast<backoffice::products::TfmConsultaReceita*>(&m);
        receita = r != nullptr;
        // Inside the lambda a failed ASSERT leaves the lambda and not the test, so the receita
        // flag is checked again outside.
        ASSERT_TRUE(r);
        // The digits typed into the register reach the lookup and are shown there with the CNPJ
        // mask.
        EXPECT_EQ(r->EditCNPJ->EditText(), "11.222.333/0001-81");
        ASSERT_TRUE(WaitUntil([&] { return r->lblStatus->Caption() == "Captcha Pronto..."; }, 10000));
        backoffice::testing::UsaServico(*r, servico);
        r->EditCaptcha->SetText("ab12");
        r->ButBuscarClick();
        EXPECT_TRUE(WaitUntil([&] { return r->ModalResult() == ui::mrOk; }, 10000));
    });
    // Click returns once the modal lookup has ended, so the register's fields can be read straight
    // away.
    f->sSpeedButton1->Click();
    common::DefineConfiguracaoCep(cepAntes);
    EXPECT_TRUE(receita);
    EXPECT_EQ(f->EdtNome->Text(), "ATACADO CENTRAL LTDA");
    EXPECT_EQ(f->EdtFant->Text(), "ATACADAO");
    EXPECT_EQ(f->EdtEnd->Text(), "PRACA DA SE");
    EXPECT_EQ(f->EdtNumero->Text(), "10");
    EXPECT_EQ(f->EdtBai->Text(), "SE");
    EXPECT_EQ(f->EdtCid->Text(), "SAO PAULO");
    EXPECT_EQ(f->EdtCep->EditText(), "01001-000");
    EXPECT_EQ(f->ComboEst->Text(), "SP");
    EXPECT_EQ(f->EdtCodigoMunicipio->Text(), "3550308");
    // -1 stands for "no lookup opened"; the lookup expected here carries Tag 2.
    int tag = -1;
    OnNextModal([&](ui::Form& m) {
        tag = m.Tag();
        auto& c = dynamic_cast<common::TFrmConsTabela&>(m);
        c.ComboCons->SetItemIndex(1);  // "Nome"
        c.EdtCons->SetText("VITORIA");
        c.BtnOKClick();
        c.BtnLocalizarClick();
    });
    f->BtnConsCidade->Click();
    EXPECT_EQ(tag, 2);
    // The code was 3550308 after the company lookup, so the new value shows that the municipality
    // lookup replaced it.
    EXPECT_EQ(f->EdtCodigoMunicipio->Text(), "3205309");
    f->Close();
    ProcessEvents();
}

}  // namespace
