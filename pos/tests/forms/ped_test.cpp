// The PED sale from the program's start on the demo station: its menu entry,
// the entry screen's and the closing's keys reaching the till's windows (the
// customer lookup and situation, the products' totals, the supervisor's
// release of the discount).
#include "pos/demo_aux.h"
#include "pos/forms/cartao_forms.h"
#include "pos/forms/cliente_forms.h"
#include "pos/forms/liberacao_forms.h"
#include "pos/forms/login_form.h"
#include "pos/forms/escala.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/parcelas_forms.h"
#include "pos/forms/ped_janelas.h"
#include "pos/forms/produto_forms.h"
#include "pos/gerenciador/forms/ped_forms.h"
#include "pos/sale/demo_venda.h"
#include "pos/sale/venda.h"
#include "pos/startup.h"

#include <db/demo_station.h>
#include <platform/db/lookup.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>
#include <platform/util/password.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace pos {
namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;

// Runs the PED sale through the real main form on a demo station kept in two temporary folders.
// Inicia builds the program's objects and signs in; the test then changes rows by Sql, shows the
// main form and clicks M003 under M002. The windows are modal, so the handler for a window is
// registered before the key, focus change or click that opens it, and handlers nest as the windows
// do. Flags set inside the handlers are checked after the click, because a handler that did not
// run would leave its expectations unchecked.
class VendaPEDNaPartida : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The last argument 1 replaces a value already in the environment, so the test uses its
        // own folders whatever the shell had set.
        setenv("MV_HOME", home.Path().c_str(), 1);
        setenv("MV_DATA", dados.Path().c_str(), 1);
    }
    void TearDown() override {
        // The test's Programa is a local that is gone by now, but what these functions refer to
        // belongs to the process. It is emptied here so that the next test in the same process
        // does not start with this one's state.
        gerenciador::Ambiente() = {};
        gerenciador::ItensVendaNFCe() = nullptr;
        DesligaJanelasPED();
        MenuFiscal() = {};
        unsetenv("MV_HOME");
        unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    // The program started on a fresh demo station, ADM signed in.
    void Inicia(Programa& p) {
        // The station's files must exist before CriaDataModule works on them. The folders are
        // thrown away with the test, so nothing depends on the writes being forced to disk.
        db::PrepareDemoStation(home.Path(), dados.Path(), /*asyncWrites=*/true);
        PreparaArquivoAuxiliarDemo(home.Path());
        // The order matters: TFiscalECF is given references to the data module and the printer, so
        // both must exist before it.
        p.FrmPadraoPafECf = std::make_unique<TFrmPadraoPafECf>();
        p.DM = std::make_unique<TDM>();
        p.ECF = std::make_unique<devices::ecf::TOrviECF>();
        p.Fiscal = std::make_unique<TFiscalECF>(*p.DM, *p.ECF);
        // The sign-in window opens inside CriaDataModule, so its answer is registered before that
        // call. The reference cast throws std::bad_cast if another window comes up first, which
        // fails the test instead of typing into the wrong form.
        OnNextModal([](ui::Form& f) {
            auto& login = dynamic_cast<TFrmSenha&>(f);
            login.Edtusu->SetText("ADM");
            login.Edtsenha->SetText("1234");
            login.BtnOKClick();
        });
        // Inicia must keep returning void, because ASSERT_TRUE leaves the function with a plain
        // return.
        ASSERT_TRUE(CriaDataModule(p, {}));
        // The demo sale data goes through the data module's database, so it can be written only
        // after CriaDataModule has succeeded.
        GravaDadosDemoVenda(p.DM->IBDatabaseServer());
    }
    void Sql(Programa& p, const std::string& sql) {
        platform::db::Execute(platform::db::Scoped{p.DM->IBDatabaseServer().DefaultTransaction()}, sql);
    }
    // Looks only at the direct children of pai and compares the component's name, not its caption.
    // A missing entry throws with the name in the message, since there is no item to return a
    // reference to.
    static ui::MenuItem& Item(ui::MenuItem& pai, const std::string& nome) {
        for (int i = 0; i < pai.Count(); ++i)
            if (pai.Items(i).Name() == nome) return pai.Items(i);
        throw std::runtime_error(nome + " not in the menu");
    }
    // Gives the first field of the first row as text, or an empty string when the query finds no
    // row.
    std::string Um(Programa& p, const std::string& sql) {
        auto& db = p.DM->IBDatabaseServer();
        const auto r = platform::db::QueryRow(platform::db::Scoped{db.DefaultTransaction()}, sql);
        return r ? r->At(0).AsString() : "";
    }
    // GoogleTest makes a new fixture object for each test, so each one gets its own pair of
    // folders. As members they exist before SetUp and outlast TearDown.
    sys::TempFolder home{"pos-ped-home"}, dados{"pos-ped-dados"};
};

// fechou is set at the end of the closing's handler. An ASSERT inside a handler leaves only that
// handler, so a failure on the way keeps fechou false and shows up again in the check after the
// menu click.
TEST_F(VendaPEDNaPartida, TeclasDaTelaEDoFechamentoAbremAsJanelasDoCaixa) {
    Programa p;
    Inicia(p);
    // The rows set up the cases below: a payment form that grants discounts, a maximum discount of
    // 10 per cent, default customer 1 so that 950 is a different one, and ANA in a group that is
    // not a supervisor's. UPDATE OR INSERT with MATCHING works whether or not the demo station
    // already holds the row.
    for (const std::string& sql :
         {std::string("UPDATE FORMAS_PAGAMENTO SET USAR_PAF_ECF = 'S', CONCEDER_DESCONTO = 'S' WHERE CODIGO = 1"),
          std::string("UPDATE OR INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (1, 1, "
                      "1, '01') MATCHING (COD_CAIXA, COD_EMP, COD_FORMA)"),
          std::string("UPDATE OR INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (1, 'BALCAO', 'S') "
                      "MATCHING (COD_VEND)"),
          std::string("UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (950, "
                      "'ANA PRAZO', 'S', 'N') MATCHING (COD_CLI)"),
          std::string("UPDATE PARAMETROS SET DESCONTO_MAXIMO_VENDA = 10, DESCONTO_TOTAL_VENDA = 'N', "
                      "CLIENTE_PADRAO_VENDA = 1 WHERE COD_EMP = 1"),
          std::string("UPDATE OR INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (2, 'CAIXAS', "
                      "'N') MATCHING (COD_GRUPO)"),
          "UPDATE OR INSERT INTO USUARIO (COD_USU, NOME_USU, SENHA_USU, COD_GRUPO) VALUES (2, 'ANA', '" +
              platform::util::HashPassword("9", 1000) + "', 2) MATCHING (COD_USU)"})
        Sql(p, sql);
    TFrmPadraoPafECf& f = *p.FrmPadraoPafECf;
    // Liga receives plain pointers; the Programa keeps ownership and must outlive the form's use
    // of them.
    f.Liga(p.DM.get(), p.Fiscal.get(), nullptr);
    f.Show();
    ProcessEvents();
    bool abriu = false, situacao = false, totais = false, fechou = false;
    // This handler is only registered here. It runs inside the menu click at the end of the test,
    // which is why the flags are captured by reference.
    OnNextModal([&](ui::Form& form) {
        auto& v = dynamic_cast<gerenciador::TFrmVendasPED&>(form);
        abriu = true;
        // F2 in the customer code: the till's customer lookup, Tag 7.
        Focus(*v.EdtCodcli);
        // PressKey returns only after the lookup has closed, so the code and name read just after
        // it are what the lookup handed back.
        OnNextModal([](ui::Form& c) {
            auto& l = dynamic_cast<fechamento::TFrmConsCli&>(c);
            EXPECT_EQ(l.Consulta.Tag, 7);
            l.ComboCons->SetItemIndex(0);
            l.EdtCons->SetText("950");
            l.Pesquisa();
            l.Escolhe();
        });
        PressKey(ui::VK_F2);
        EXPECT_EQ(v.EdtCodcli->Text(), "950");
        EXPECT_EQ(v.EdtNomecli->Text(), "ANA PRAZO");
        // Leaving a customer other than the default one shows his situation, Tag 2.
        OnNextModal([&](ui::Form& s) {
            EXPECT_EQ(dynamic_cast<fechamento::TFrmSitCli&>(s).Tag(), 2);
            situacao = true;
            s.Close();
        });
        // Moving the focus is what fires the customer field's exit, and the situation window opens
        // and closes within this call. Customer 950 differs from CLIENTE_PADRAO_VENDA, which is 1.
        Focus(*v.EdtCodVend);
        ASSERT_TRUE(situacao);
        v.EdtCodVend->SetText("1");
        v.EdtCodTPV->SetText("1");
        v.EdtNumero->SetText("77");
        // The failure text is the last message shown; the empty check comes first because there
        // may be no last message.
        ASSERT_TRUE(v.BtnGravarClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
        // Setting the text does not count as leaving the field, so OnExit is called by hand to
        // have the product looked up before the item is saved. One unit at 27,90 gives the total
        // checked below.
        v.EdtCodPro->SetText("7896006711117");
        v.EdtCodPro->OnExit(*v.EdtCodPro);
        v.BtnGravaClick();
        ASSERT_EQ(v.EdtTotalLiq->Caption(), "27,90");
        OnNextModal([&](ui::Form& fm) {
            auto& c = dynamic_cast<gerenciador::TFrmFechaVendaPED&>(fm);
            EXPECT_FALSE(c.PanelDesconto->Enabled());  // DESCONTO_TOTAL_VENDA = 'N'
            // F2: the products' totals.
            OnNextModal([&](ui::Form& t) {
                // The single item is not on promotion, so the whole 27,90 falls on the other side
                // and the promotion total stays at zero.
                auto& tp = dynamic_cast<TFrmTotalProdutos&>(t);
                EXPECT_EQ(tp.EdtPromocao->Caption(), "0,00");
                EXPECT_EQ(tp.EdtForaPromocao->Caption(), "27,90");
                totais = true;
                t.Close();
            });
            Focus(*c.DBGridFormas);
            PressKey(ui::VK_F2);
            ASSERT_TRUE(totais);
            // F3: the maximum percentage, without any release.
            PressKey(ui::VK_F3);
            // 10 per cent of 27,90 is 2,79, and 27,90 less 2,79 leaves 25,11 in the first payment
            // row. The panel stays disabled: F3 applies the maximum without letting the cashier
            // type a discount.
            EXPECT_EQ(c.EdtPercentualDesconto->Text(), "10,00");
            EXPECT_EQ(c.EdtValorDesconto->Text(), "2,79");
            EXPECT_EQ(c.DBGridFormas->Cells(1, 1), "25,11");
            EXPECT_FALSE(c.PanelDesconto->Enabled());
            // F4: the cashier's own password opens nothing; the supervisor's opens the panel.
            struct Caso {
                const char *usuario, *senha;
                bool liberado;
            };
            // The cases are a valid password without supervisor rights, a supervisor with a wrong
            // password, and the supervisor with the right one. The release must come last: the
            // refusals expect the panel still closed, and the check after the loop needs it open
            // so that leaving it can be seen to close it.
            for (const Caso& k : {Caso{"ANA", "9", false}, Caso{"ADM", "errada", false}, Caso{"ADM", "1234", true}}) {
                SCOPED_TRACE(std::string(k.usuario) + "/" + k.senha);
                // Without clearing, the refusal of one case would still be the last message in the
                // next, and the released case, which expects none, would fail.
                Messages().Clear();
                OnNextModal([k](ui::Form& s) {
                    auto& l = dynamic_cast<fechamento::TFrmSenhaLiberaVenda&>(s);
                    EXPECT_EQ(l.Caption(), "Liberar Desconto");
                    EXPECT_EQ(l.Status->Caption(), "Desconto Máximo: 10,00");
                    l.EdtUsuario->SetText(k.usuario);
                    l.EdtSenha->SetText(k.senha);
                    l.SetModalResult(ui::mrOk);
                });
                // The key goes to the focused control, so each round returns to the grid before
                // F4.
                Focus(*c.DBGridFormas);
                PressKey(ui::VK_F4);
                EXPECT_EQ(c.PanelDesconto->Enabled(), k.liberado);
                EXPECT_EQ(c.EdtPercentualDesconto->Focused(), k.liberado);
                // Both refusals give the same text, so the message does not tell a wrong password
                // from a user without the right.
                EXPECT_EQ(Messages().Shown().empty() ? "" : Messages().Last().text, k.liberado ? "" : "Senha Inválida");
            }
            // Leaving the discount for the grid withdraws the release.
            Focus(*c.DBGridFormas);
            EXPECT_FALSE(c.PanelDesconto->Enabled());
            fechou = true;
            c.Close();
        });
        // F5 is pressed from the item part of the entry screen and returns once the closing is
        // shut. Only then is the entry screen closed, which lets the menu click return.
        Focus(*v.EdtCodPro);
        PressKey(ui::VK_F5);
        v.Close();
    });
    Item(*f.M002, "M003").Click();
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(fechou);
    f.Close();
}

// "&OK" with instalment and card rows: the instalment window (Tag 10) on the
// PED sale and its sale type, then the card data with the card total; the sale
// is recorded only once the instalments are confirmed.
TEST_F(VendaPEDNaPartida, OkComParcelasECartaoAbreAsJanelasDoCaixaNaVendaPED) {
    Programa p;
    Inicia(p);
    // All payment forms are switched off first and then 1, 61 and 62 switched on, so the closing's
    // grid has exactly three rows: cash, card and instalments. The blanket UPDATE has to stay
    // first or it would undo the others.
    for (const char* sql :
         {"UPDATE FORMAS_PAGAMENTO SET USAR_PAF_ECF = 'N'",
          "UPDATE FORMAS_PAGAMENTO SET USAR_PAF_ECF = 'S' WHERE CODIGO = 1",
          "UPDATE OR INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, USA_TEF, USAR_PAF_ECF) VALUES (61, "
          "'CARTAO PED', 'CA', 'N', 'S') MATCHING (CODIGO)",
          "UPDATE OR INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, USA_TEF, USAR_PAF_ECF) VALUES (62, "
          "'PRAZO PED', 'PR', 'N', 'S') MATCHING (CODIGO)",
          "UPDATE OR INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (1, 1, 1, '01') "
          "MATCHING (COD_CAIXA, COD_EMP, COD_FORMA)",
          "UPDATE OR INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (1, 1, 61, '02') "
          "MATCHING (COD_CAIXA, COD_EMP, COD_FORMA)",
          "UPDATE OR INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (1, 1, 62, '03') "
          "MATCHING (COD_CAIXA, COD_EMP, COD_FORMA)",
          "UPDATE OR INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (1, 'BALCAO', 'S') MATCHING (COD_VEND)",
          "UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI, TIPO_CREDITO_CLI, LIMITE_CLI, "
          "CONTROLAR_LIMITE) VALUES (951, 'RITA PRAZO', 'S', 'N', 'PR', 500, 'N') MATCHING (COD_CLI)",
          // A plan with an entry: a PED sale takes none.
          "UPDATE OR INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, "
          "DIASENTREPARC_TPV, POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (93, '3X PED', 'V', 3, 30, 30, "
          "'S', 10, 1) MATCHING (COD_TPV)",
          "UPDATE OR INSERT INTO BANDEIRAS_CARTAO (CODIGO, DESCRICAO, ATIVO, TAXA_CREDITO, TAXA_DEBITO, DIAS_CREDITO, "
          "DIAS_DEBITO, TIPO_CARTAO) VALUES (61, 'VISA PED', 'S', 3, 1, 30, 1, 'C') MATCHING (CODIGO)"})
        Sql(p, sql);
    TFrmPadraoPafECf& f = *p.FrmPadraoPafECf;
    f.Liga(p.DM.get(), p.Fiscal.get(), nullptr);
    f.Show();
    ProcessEvents();
    // The till's own open sale gets a consumer and a customer that differ from the PED sale's. If
    // the windows opened from the PED closing wrote to the till's sale, the later checks on 77 and
    // on the consumer's name would fail.
    Venda().DadosConsumidor = {"CONSUMIDOR DO CUPOM", "", ""};
    Venda().CodCliente = 77;
    int venda = 0;
    bool fechou = false;
    OnNextModal([&](ui::Form& form) {
        auto& v = dynamic_cast<gerenciador::TFrmVendasPED&>(form);
        v.EdtCodcli->SetText("951");
        v.EdtCodVend->SetText("1");
        v.EdtCodTPV->SetText("93");
        v.EdtNumero->SetText("78");
        ASSERT_TRUE(v.BtnGravarClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
        venda = std::stoi(v.EdtCodigo->Text());
        // The header saved: F6 starts no second sale.
        EXPECT_FALSE(v.BotaoGravar->Enabled());
        EXPECT_TRUE(v.BotaoAlterar->Enabled());
        // The count is compared with itself before and after F6, so it does not matter how many
        // sales the demo station already has.
        const std::string vendas = Um(p, "SELECT COUNT(*) FROM VENDAS");
        Focus(*v.EdtCodPro);
        PressKey(ui::VK_F6);
        EXPECT_EQ(Um(p, "SELECT COUNT(*) FROM VENDAS"), vendas);
        EXPECT_EQ(v.EdtCodigo->Text(), std::to_string(venda));
        v.EdtCodPro->SetText("7896006711117");
        v.EdtCodPro->OnExit(*v.EdtCodPro);
        v.BtnGravaClick();
        ASSERT_EQ(v.EdtTotalLiq->Caption(), "27,90");
        const std::string ven = std::to_string(venda);
        OnNextModal([&](ui::Form& fm) {
            auto& c = dynamic_cast<gerenciador::TFrmFechaVendaPED&>(fm);
            const auto& formas = c.Logica().CDSFormas;
            ASSERT_EQ(formas.size(), 3u);
            // The steps below treat grid row 1 as cash, so the order of the forms is checked
            // first. Row 0 holds the titles, hence the index plus one.
            ASSERT_EQ(formas[0].TIPO, "DN");
            // The amounts are 5,00 in cash, 7,90 on the card and 20,00 in instalments, 32,90
            // against a total of 27,90. The 5,00 over is the change shown when the grid is left.
            for (std::size_t i = 0; i < formas.size(); ++i)
                c.DBGridFormas->SetCells(1, static_cast<int>(i) + 1,
                                         formas[i].TIPO == "DN" ? "5,00" : formas[i].TIPO == "CA" ? "7,90" : "20,00");
            // Leaving the grid shows the change of what was typed; 5,00 over is then taken off.
            Focus(*c.DBGridFormas);
            EXPECT_EQ(c.DBGridFormas->Row(), 1);
            Focus(*c.BtnOk);
            EXPECT_EQ(c.EdtTroco->Caption(), "5,00");
            // With cash at zero, 7,90 plus 20,00 is exactly 27,90, so neither pass of the loop has
            // change to give.
            c.DBGridFormas->SetCells(1, 1, "0,00");
            // The cancelled pass comes first and must leave the closing open with nothing
            // recorded, because the confirmed pass goes on in the same window with the same
            // amounts.
            for (const bool confirma : {false, true}) {
                SCOPED_TRACE(confirma ? "confirmed" : "cancelled");
                bool parcelas = false, cartao = false;
                OnNextModal([&](ui::Form& j) {
                    auto& d = dynamic_cast<fechamento::TFrmDadosCliente&>(j);
                    parcelas = true;
                    EXPECT_EQ(d.Dados.Tag, 10);
                    EXPECT_EQ(d.EdtCodTPV->Text(), "93");
                    EXPECT_EQ(d.EdtNomeTPV->Text(), "3X PED");
                    EXPECT_TRUE(d.GridParcelas->Visible());
                    EXPECT_TRUE(d.BtnAlterar->Enabled());
                    EXPECT_TRUE(d.BtnExclui->Enabled());
                    EXPECT_EQ(d.Position(), ui::Position::DesktopCenter);
                    // The expected height repeats the form's scaling: the mean of the two screen
                    // factors, raised by 10 when it is below 90, applied as a percentage to 529. A
                    // mean of 100 gives 529; a mean of 80 becomes 90 and gives 476.
                    const FatoresTela t = FatoresDaTela();
                    const double m = (t.PW + t.PH) / 2;
                    EXPECT_EQ(d.Height(), static_cast<int>(std::lround((m >= 90 ? m : m + 10) * 529 / 100)));
                    d.EdtCodCli->SetText("951");
                    // Ok already writes the instalments, before the window is confirmed. 20,00 in
                    // three parts gives 6,67, 6,67 and 6,66, the last taking the rounding
                    // difference, due after 30, 60 and 90 days with nothing paid.
                    ASSERT_TRUE(d.Ok());
                    // Three instalments on the PED sale, no entry.
                    EXPECT_EQ(Um(p, "SELECT LIST(PARCELA_CTR || ':' || CAST(VALOR_CTR AS NUMERIC(18,2)) || ':' || "
                                    "(VENCTO_CTR - DATA_CTR) || ':' || COALESCE(VLRPAGO_CTR, 0), ' ') FROM (SELECT * FROM "
                                    "CONTAS_RECEBER WHERE COD_VENDA = " + ven + " AND COD_CLI = 951 ORDER BY PARCELA_CTR)"),
                              "1:6.67:30:0.00 2:6.67:60:0.00 3:6.66:90:0.00");
                    // The card data opens whether or not the instalments are confirmed.
                    OnNextModal([&](ui::Form& k) {
                        auto& a = dynamic_cast<fechamento::TFrmDadosAdm&>(k);
                        cartao = true;
                        // The card window receives only the card row's 7,90, not the sale's total.
                        EXPECT_EQ(a.EdtValor->Value(), 7.9);
                        EXPECT_EQ(a.EdtParcelamento->Text(), "1");
                        if (confirma) {
                            a.EdtCodBandeira->SetText("61");
                            // The customer found is the PED sale's, not the till's open sale's.
                            Focus(*a.EdtCodCli);
                            a.EdtCodCli->SetText("951");
                            // Leaving the customer field looks up the name. The till's sale must
                            // still hold 77 afterwards, not 951.
                            Focus(*a.EdtParcelamento);
                            EXPECT_EQ(a.EdtNomeCLi->Text(), "RITA PRAZO");
                            EXPECT_EQ(Venda().CodCliente, 77);
                            ASSERT_TRUE(a.Ok());
                        }
                        a.BtnSair->Click();
                    });
                    (confirma ? d.BtnSair : d.BtnCancelar)->Click();
                });
                Messages().Clear();
                Focus(*c.DBGridFormas);
                // Page Down on the grid starts the closing's OK; it returns after the instalment
                // and card windows have both been answered.
                PressKey(ui::VK_NEXT);
                EXPECT_TRUE(parcelas);
                EXPECT_TRUE(cartao);
                // The three rows seen inside the instalment window must be gone after a cancel and
                // still there after a confirmation.
                EXPECT_EQ(Um(p, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_VENDA = " + ven), confirma ? "3" : "0");
                // LIST over no rows is null, which COALESCE turns into a dash. The cash row typed
                // as 0,00 does not appear among the recorded forms.
                EXPECT_EQ(Um(p, "SELECT COALESCE(LIST(COD_FORMA || ':' || CAST(VALOR AS NUMERIC(18,2)), ' '), '-') FROM "
                                "VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = " + ven),
                          confirma ? "61:7.90 62:20.00 68:0.00" : "-");
                if (!confirma) {
                    // Nothing to say: the closing waits, its OK enabled again.
                    EXPECT_TRUE(Messages().Shown().empty());
                    EXPECT_TRUE(c.BtnOk->Enabled());
                    EXPECT_TRUE(c.DBGridFormas->Focused());
                }
            }
            EXPECT_EQ(Um(p, "SELECT LIST(CAST(VALOR AS NUMERIC(18,2)) || ':' || COD_CLI || ':' || PARCELA, ' ') FROM "
                            "CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = " + ven),
                      "7.90:951:1");
            fechou = true;
        });
        Focus(*v.EdtCodPro);
        PressKey(ui::VK_F5);
        v.Close();
    });
    Item(*f.M002, "M003").Click();
    EXPECT_TRUE(fechou);
    EXPECT_EQ(Venda().DadosConsumidor.Nome, "CONSUMIDOR DO CUPOM");
    // Venda() outlives this test, so the customer set above is cleared again.
    Venda().CodCliente = 0;
    f.Close();
}

// The quantity takes the register's decimals when the screen is created: its
// default, the text it shows once left and the quantity recorded.
TEST_F(VendaPEDNaPartida, QuantidadeNasCasasDecimaisDoCaixa) {
    Programa p;
    Inicia(p);
    Sql(p, "UPDATE OR INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (1, 'BALCAO', 'S') MATCHING "
           "(COD_VEND)");
    Sql(p, "UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (952, 'LIA', 'S', 'N') "
           "MATCHING (COD_CLI)");
    TFrmPadraoPafECf& f = *p.FrmPadraoPafECf;
    f.Liga(p.DM.get(), p.Fiscal.get(), nullptr);
    f.Show();
    ProcessEvents();
    // casas goes into the SQL as it stands, which is how NULL can be a case. padrao is the text on
    // opening, deixada the text once the field is left, and gravada the stored quantity times
    // 1000.
    struct Caso {
        const char *casas, *padrao, *deixada, *gravada;
    };
    // Typing 1234,5674 with two decimals gives 1.234,57, stored as 1234570 thousandths; with three
    // it gives 1.234,567. Four decimals and NULL both behave as three.
    for (const Caso& k : {Caso{"2", "1,00", "1.234,57", "1234570"}, Caso{"3", "1,000", "1.234,567", "1234567"},
                          Caso{"4", "1,000", "1.234,567", "1234567"}, Caso{"NULL", "1,000", "1.234,567", "1234567"}}) {
        SCOPED_TRACE(k.casas);
        // The register is changed before the menu click, because the screen reads the decimals
        // when it is created and a later change would not reach it.
        Sql(p, std::string("UPDATE CAIXA SET CASAS_DECIMAIS = ") + k.casas);
        bool abriu = false;
        OnNextModal([&](ui::Form& form) {
            auto& v = dynamic_cast<gerenciador::TFrmVendasPED&>(form);
            abriu = true;
            EXPECT_EQ(v.EdtQuant->Text(), k.padrao);
            v.EdtCodcli->SetText("952");
            v.EdtCodVend->SetText("1");
            v.EdtCodTPV->SetText("1");
            v.EdtNumero->SetText("79");
            ASSERT_TRUE(v.BtnGravarClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
            v.EdtCodPro->SetText("7896006711117");
            v.EdtCodPro->OnExit(*v.EdtCodPro);
            Focus(*v.EdtQuant);
            v.EdtQuant->SetText("1234,5674");
            // The text is rounded and given its thousands separator only when the field is left,
            // so the focus moves on before the check.
            Focus(*v.EdtValorUnit);
            EXPECT_EQ(v.EdtQuant->Text(), k.deixada);
            v.BtnGravaClick();
            // Saving the item puts the quantity back to its default, in the same number of
            // decimals.
            EXPECT_EQ(v.EdtQuant->Text(), k.padrao);
            // Multiplying by 1000 and casting to an integer compares the stored quantity without
            // depending on how the database prints decimals.
            EXPECT_EQ(Um(p, "SELECT CAST(QUANT * 1000 AS INTEGER) FROM ITENS_VENDA WHERE COD_VEN = " +
                                v.EdtCodigo->Text()),
                      k.gravada);
            v.Close();
        });
        Item(*f.M002, "M003").Click();
        EXPECT_TRUE(abriu);
    }
    f.Close();
}

}  // namespace
}  // namespace pos
