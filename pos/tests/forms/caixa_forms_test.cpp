/*
 * Drives the cash register's windows with simulated keys and clicks, then checks what they show,
 * what they send to the printer and what they leave in the database. A modal window holds up the
 * call that opens it, so the tests queue its answer with OnNextModal first, and queued answers are
 * used up in order. The simple dialogs run on their own. The Supervisor tests share a temporary
 * database, a data module connected to it and a session filled in by hand. Where the printer has
 * to succeed, a recording driver stands in for the device.
 */
#include "pos/forms/caixa_forms.h"
#include "pos/forms/login_form.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/vendas_caixa.h"

#include <common/dialog.h>
#include <db/testing/temp_database.h>
#include <devices/ecf/component/ecf.h>
#include <platform/db/query.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>
#include <platform/util/password.h>

#include <gtest/gtest.h>

namespace pos {
namespace {

namespace ui = platform::ui;

// Fixture for the dialogs that need no database or session; it adds nothing to UiTest beyond a
// suite name of its own.
class Dialogo : public ui::testing::UiTest {};

TEST_F(Dialogo, ValorEmReaisCanceladoEMemoConfirmado) {
    // Starts at a value other than zero, so a cancel that cleared or overwrote the caller's
    // variable would show.
    double valor = 7.5;
    OnNextModal([](ui::Form&) { PressKey(ui::VK_ESCAPE); });
    EXPECT_FALSE(TfrmEntradaValoresDiversos::ValorEmReais(valor, "Nova taxa de entrada"));
    EXPECT_DOUBLE_EQ(valor, 7.5);

    // Nothing is typed into this memo, so the capitals expected below must come from the text
    // passed in; the accented letter checks that the conversion covers more than ASCII.
    std::string texto = "portão azul";
    // One form class serves both amounts and memos, so the handler checks that the memo is the
    // field on show.
    OnNextModal([](ui::Form& f) {
        auto& d = dynamic_cast<TfrmEntradaValoresDiversos&>(f);
        EXPECT_TRUE(d.edtMemo->Visible());
        EXPECT_FALSE(d.edtValor->Visible());
        PressKey(ui::VK_RETURN, ui::ssCtrl);
    });
    EXPECT_TRUE(TfrmEntradaValoresDiversos::ValorMemo(texto, "Observações da entrega"));
    EXPECT_EQ(texto, "PORTÃO AZUL");
}

// Enter confirms an amount but is a new line in the memo, typed in capitals;
// the memo is confirmed with Ctrl+Enter.
TEST_F(Dialogo, EnterConfirmaValorEQuebraLinhaNoMemo) {
    double valor = 0;
    OnNextModal([](ui::Form& f) {
        auto& d = dynamic_cast<TfrmEntradaValoresDiversos&>(f);
        EXPECT_TRUE(d.edtValor->Focused());
        EXPECT_EQ(d.edtValor->Alignment(), ui::Alignment::Center);
        d.edtValor->SetValue(12.5);
        PressKey(ui::VK_RETURN);
    });
    EXPECT_TRUE(TfrmEntradaValoresDiversos::ValorEmReais(valor, "Taxa de entrega"));
    EXPECT_DOUBLE_EQ(valor, 12.5);

    std::string texto;
    OnNextModal([](ui::Form& f) {
        auto& d = dynamic_cast<TfrmEntradaValoresDiversos&>(f);
        // A failed ASSERT leaves only this handler, not the test. It stops here because the keys
        // below go to whichever control has the focus.
        ASSERT_TRUE(d.edtMemo->Focused());
        Type("rua b");
        PressKey(ui::VK_RETURN);
        Type("fundos");
        // Read before the window is confirmed, which shows that the capitals and the line break
        // are already in the field while typing.
        EXPECT_EQ(d.edtMemo->Text(), "RUA B\nFUNDOS");
        PressKey(ui::VK_RETURN, ui::ssCtrl);
    });
    EXPECT_TRUE(TfrmEntradaValoresDiversos::ValorMemo(texto, "Observações da entrega"));
    EXPECT_EQ(texto, "RUA B\nFUNDOS");
}

// One instance is shown twice on purpose: the second showing proves that ESC empties both vsenha,
// which still held "s3nha", and the edit, which held "x".
TEST_F(Dialogo, SenhaConfirmadaOuCancelada) {
    TfSenha f(nullptr);
    EXPECT_EQ(f.Caption(), "Informe Senha");
    EXPECT_EQ(f.StatusBar1->SimpleText(), "Enter confirma / ESC cancela");
    OnNextModal([&](ui::Form&) {
        Focus(*f.EdtSenha);
        Type("s3nha");
        PressKey(ui::VK_RETURN);
    });
    f.ShowModal();
    EXPECT_EQ(f.vsenha, "s3nha");
    OnNextModal([&](ui::Form&) {
        Focus(*f.EdtSenha);
        Type("x");
        PressKey(ui::VK_ESCAPE);
    });
    f.ShowModal();
    EXPECT_EQ(f.vsenha, "");
    EXPECT_EQ(f.EdtSenha->Text(), "");
}

// Ultimo gives the lines of the latest document, whether printed in one call by ImprimeLinhas or
// line by line between Abre_Simula and Fecha_Simula.
TEST_F(Dialogo, ImpressoraDeRecibosGuardaODocumento) {
    TDMRelatorios rel;
    ImprimeLinhas(rel, {"S A N G R I A", "Valor..: R$ 1,00"});
    EXPECT_EQ(rel.Ultimo(), (std::vector<std::string>{"S A N G R I A", "Valor..: R$ 1,00"}));
    rel.Abre_Simula();
    rel.Imprime_Linha("  TOTAL  ", true);
    rel.Fecha_Simula();
    // The centred line is 17 blanks, the 5 letters and 17 blanks, 39 characters in all; the two
    // blanks passed on each side do not come on top of the 17.
    EXPECT_EQ(rel.Ultimo(), (std::vector<std::string>{std::string(17, ' ') + "TOTAL" + std::string(17, ' ')}));
    // The document is already closed, so this line must not be added to it: the size stays at 1.
    rel.Imprime_Strings("fora de um documento");
    EXPECT_EQ(rel.Ultimo().size(), 1u);
}

// Supervisor authorisation on a database made from db/: ADM is in a
// supervisor group, ANA a cashier.
class Supervisor : public ui::testing::UiTest {
protected:
    // The base set-up runs first, and the folder is set before the data module connects. The
    // cashier's group has SUPER_GRUPO 'N', and her password is stored as a hash because the login
    // window checks typed passwords. The commit makes the new rows visible to other transactions,
    // such as those of the data module.
    void SetUp() override {
        UiTest::SetUp();
        dm.Pasta = pasta.Path();
        dm.Conecta(tdb.Settings());
        dm.sessao.CodEmp = 1;
        platform::db::Query q(tdb.Db());
        for (const std::string& c :
             {std::string("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (2, 'CAIXAS', 'N')"),
              "INSERT INTO USUARIO (COD_USU, NOME_USU, SENHA_USU, COD_GRUPO) VALUES (2, 'ANA', '" +
                  platform::util::HashPassword("9", 1000) + "', 2)"}) {
            q.SetSQL(c);
            q.ExecSQL();
        }
        tdb.Db().DefaultTransaction().Commit();
    }
    // Puts a user in the session without any login. The code and name should match a row in
    // USUARIO, since the authorisation works from the session's user.
    void Entra(int cod, const std::string& nome) {
        dm.sessao.CodUsu = cod;
        dm.sessao.NomeUsu = nome;
    }
    // Types user and password and confirms: the error shown and its title.
    std::string Recusado(TfrmAuthUser& f, const std::string& usuario, const std::string& senha) {
        f.EdtUsuario->SetText(usuario);
        f.EdtSenha->SetText(senha);
        std::string erro;
        // Queued before the click, because the error box opens inside Click and must be closed for
        // it to return; by then erro is filled. Another kind of window would make the reference
        // cast throw.
        OnNextModal([&](ui::Form& m) {
            auto& d = dynamic_cast<common::TfrmDialog&>(m);
            erro = d.Men->Caption() + "|" + d.Caption();
            d.Close();
        });
        f.BtnOk->Click();
        return erro;
    }

    // Members are destroyed in reverse order, so the data module goes first, while the folder and
    // the database it uses still exist. Keep dm last.
    db::testing::TempDatabase tdb;
    platform::sys::TempFolder pasta{"pos-supervisor"};
    TDM dm;
};

// The withdrawal's window: the day's cash position as rows of description,
// kind and value; a value above the cash total is refused.
TEST_F(Supervisor, SangriaMostraAPosicaoDoCaixaEmGrade) {
    dm.sessao.CodCaixa = 1;
    Entra(2, "ANA");
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    TDMRelatorios rel;
    // A supply of 30 gives the cash position a known total. It is committed before the window is
    // created, so that the window's own reading can find it.
    platform::db::Query q(tdb.Db());
    q.SetSQL("INSERT INTO SUPRIMENTOS_ECF (CODIGO, DATA_HORA, COD_CAI, COD_EMP, VALOR, COD_USU) VALUES (1, "
             "CURRENT_TIMESTAMP, 1, 1, 30, 2)");
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    TFrmEntradaValores f(nullptr, dm, ecf, rel);
    // The tag chooses the operation: 0 is the withdrawal and 1 the supply. It is set before Show,
    // which displays the matching caption.
    f.SetTag(0);
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.Caption(), "Sangria");
    // Guards the reads below, which need the title row and two more. Those two are counted from
    // the end, so rows placed before them do not matter.
    ASSERT_GE(f.Caixa->RowCount(), 3);
    EXPECT_EQ(f.Caixa->Cells(0, 0), "  Descrição");
    const int n = f.Caixa->RowCount();
    EXPECT_EQ(f.Caixa->Cells(0, n - 2) + "|" + f.Caixa->Cells(1, n - 2) + "|" + f.Caixa->Cells(2, n - 2),
              "SUPRIMENTOS|Entradas|R$ 30,00");
    EXPECT_EQ(f.Caixa->Cells(0, n - 1) + "|" + f.Caixa->Cells(1, n - 1), "SANGRIAS|Saidas");
    // Each row painted by its kind, the titles left plain.
    for (int r = 1; r < n; ++r) {
        // The expected colour comes from the same function the window's kinds are matched with, so
        // this checks that each row was painted by its kind; the literal colours are checked
        // separately.
        EXPECT_EQ(f.Caixa->RowBackground(r), CoresLinhaCaixa(f.Caixa->Cells(1, r)).background) << r;
        EXPECT_EQ(f.Caixa->RowColor(r), ui::clBlack) << r;
    }
    // No value means that the title row has no background of its own.
    EXPECT_EQ(f.Caixa->RowBackground(0), std::nullopt);
    EXPECT_EQ(f.Caixa->RowBackground(n - 1), ui::RGB(0xFF, 0xBB, 0xBB));
    EXPECT_EQ(f.EdtTotal->Value(), 30);
    EXPECT_EQ(f.BtnMenuFiscal->Caption(), "&Menu Fiscal");
    f.Close();
}

// The cash position's row colours by kind: what is not an entry or neutral
// reads as an exit.
TEST(CoresLinhaCaixa, FundoPorTipoETextoPreto) {
    struct Caso {
        const char* tipo;
        ui::TColor fundo;
    };
    // The kind is compared exactly: "ENTRADAS" in capitals is not "Entradas" and gets the exit
    // colour, as the empty kind does.
    for (const Caso& c : {Caso{"Entradas", ui::RGB(0xAA, 0xFF, 0xAA)}, Caso{"Neutro", ui::RGB(0xF3, 0xF3, 0xF3)},
                          Caso{"Saidas", ui::RGB(0xFF, 0xBB, 0xBB)}, Caso{"", ui::RGB(0xFF, 0xBB, 0xBB)},
                          Caso{"ENTRADAS", ui::RGB(0xFF, 0xBB, 0xBB)}}) {
        const auto cores = CoresLinhaCaixa(c.tipo);
        EXPECT_EQ(cores.background, c.fundo) << c.tipo;
        EXPECT_EQ(cores.text, ui::clBlack) << c.tipo;
    }
}

// The withdrawal's OK: one cent above the cash total is refused with the
// focus back; a printer that fails shows its own error only, records
// nothing and leaves the window open.
TEST_F(Supervisor, SangriaRecusadaEFalhaDaImpressoraSemSegundaMensagem) {
    dm.sessao.CodCaixa = 1;
    Entra(2, "ANA");
    std::vector<std::string> avisos;
    // Notices sent through Aviso are collected here, apart from the dialog texts in caixas, so the
    // test can tell which way a message was shown.
    dm.Aviso = [&avisos](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    TDMRelatorios rel;
    platform::db::Query q(tdb.Db());
    q.SetSQL("INSERT INTO SUPRIMENTOS_ECF (CODIGO, DATA_HORA, COD_CAI, COD_EMP, VALOR, COD_USU) VALUES (1, "
             "CURRENT_TIMESTAMP, 1, 1, 30, 2)");
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    TFrmEntradaValores f(nullptr, dm, ecf, rel);
    f.SetTag(0);
    f.Show();
    ProcessEvents();
    std::vector<std::string> caixas;
    // Builds a handler that notes the dialog's text and clicks Sim or Nao. The answer is captured
    // by value because the handler runs after this call has returned; caixas is captured by
    // reference so that the test sees the texts.
    auto responde = [&caixas](bool sim) {
        return [&caixas, sim](ui::Form& m) {
            auto& d = dynamic_cast<common::TfrmDialog&>(m);
            caixas.push_back(d.Men->Caption());
            (sim ? d.Sim : d.Nao)->Click();
        };
    };
    f.EdtValor->SetValue(30.01);
    // Two answers are needed: the total is compared only after the question is confirmed, so 30.01
    // against 30 brings first the question and then the refusal.
    OnNextModal(responde(true));
    OnNextModal(responde(true));
    f.BtnOKClick();
    EXPECT_EQ(caixas, (std::vector<std::string>{"Confirma o Valor da Sangria ?", "Valor em caixa inferior ao digitado!"}));
    EXPECT_TRUE(f.EdtValor->Focused());

    caixas.clear();
    // Exactly the cash total is allowed, so 30 against 30 gets past the check and reaches the
    // printer. No driver was set up for it here, and that is the failure being tested.
    f.EdtValor->SetValue(30);
    OnNextModal(responde(true));
    f.BtnOKClick();
    EXPECT_EQ(caixas, (std::vector<std::string>{"Confirma o Valor da Sangria ?"}));
    // The printer's error arrives once, through Aviso; the single dialog recorded above shows that
    // no second message followed.
    EXPECT_EQ(avisos.size(), 1u);
    q.SetSQL("SELECT COUNT(*) FROM SANGRIAS_ECF");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 0);
    q.Close();
    tdb.Db().DefaultTransaction().Commit();
    EXPECT_TRUE(f.Visible());
    f.Close();
}

// A printer that takes every withdrawal and supply.
class Aceita : public devices::ecf::TOrviECFClass {
public:
    // Stands in for a real device: activation does nothing, the state is always free, and each
    // withdrawal or supply is noted in chamadas. Only the operation and the amount are kept, so
    // tests cannot check the other arguments through it.
    Aceita() : devices::ecf::TOrviECFClass(nullptr) { modeloStr_ = "Aceita"; }
    std::vector<std::string> chamadas;
    void Ativar() override {}
    void Desativar() override {}
    devices::ecf::TOrviECFEstado GetEstado() override { return devices::ecf::TOrviECFEstado::estLivre; }
    std::string GetNumCupom() override { return "321"; }
    platform::sys::TDateTime GetDataHora() override { return platform::sys::Now(); }
    void Sangria(double v, const std::string&, const std::string&, const std::string&, int) override {
        chamadas.push_back("Sangria " + platform::sys::FormatFloat("0.00", v));
    }
    void Suprimento(double v, const std::string&, const std::string&, const std::string&, int) override {
        chamadas.push_back("Suprimento " + platform::sys::FormatFloat("0.00", v));
    }
};

// A printer with today's movement: the closing window opens on it.
class ComMovimento : public Aceita {
public:
    // Public and changeable, so a test can alter the printer's day while the closing window is
    // already open.
    platform::sys::TDateTime movimento = platform::sys::Date();
    platform::sys::TDateTime GetDataMovimento() override { return movimento; }
};

// The closing window: the movement date filled, Enter walks the fields and
// its "&Menu Fiscal" opens the fiscal menu.
TEST_F(Supervisor, FechamentoEnterAvancaEMenuFiscal) {
    dm.sessao.CodCaixa = 1;
    dm.sessao.ModeloECF = 1;
    devices::ecf::TOrviECF componente;
    componente.SetModelo(devices::ecf::TOrviECFModelo::ecfBematech);
    auto driver = std::make_unique<ComMovimento>();
    // Taken before the move, since the pointer is empty afterwards. The component then owns the
    // driver, so this reference is good only while the component keeps it.
    ComMovimento& impressora = *driver;
    componente.UsaDriver(std::move(driver));
    // The port is a file in the temporary folder, so no real device port is used.
    componente.Device().SetPorta(pasta.File("ecf.txt"));
    componente.Ativar();
    TFiscalECF ecf{dm, componente};
    TFrmFechamento f(nullptr, dm, ecf);
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.EdtData->Text(), platform::sys::FormatDateTime("dd/mm/yy", platform::sys::Date()));
    ASSERT_TRUE(f.EdtData->Focused());
    PressKey(ui::VK_RETURN);
    EXPECT_TRUE(f.EdtHora->Focused());
    EXPECT_EQ(f.BtnMenuFiscal->Caption(), "&Menu Fiscal");
    std::string aberta;
    // The caption is copied out and compared after the click; if the menu never opened, aberta
    // would still be empty and the comparison would fail.
    OnNextModal([&aberta](ui::Form& m) {
        aberta = m.Caption();
        EXPECT_NE(dynamic_cast<TFrmMenuFiscal*>(&m), nullptr);
        m.Close();
    });
    f.BtnMenuFiscal->Click();
    EXPECT_EQ(aberta, "Menu Fiscal");

    // OK reads the printer's day again: one it no longer gives stops before the question.
    impressora.movimento = 0;
    std::vector<std::string> caixas;
    OnNextModal([&caixas](ui::Form& m) {
        caixas.push_back(dynamic_cast<common::TfrmDialog&>(m).Men->Caption());
        m.Close();
    });
    f.BtnOkClick();
    EXPECT_EQ(caixas, (std::vector<std::string>{"Erro ao buscar a data do movimento"}));
    f.Close();
}

// The coin count by keys: Enter in the currency goes to the amount, Enter
// there adds it; 100 in REAL and 10 at rate 5 of a "D" currency give 150.
TEST_F(Supervisor, ConferenciaPorTeclasSomaMoedas) {
    platform::db::Query q(tdb.Db());
    q.SetSQL("INSERT INTO MOEDAS (DESCRICAO, COTACAO, FATOR) VALUES ('LIBRA', 5, 'D')");
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    TfrmConfereCaixa c(nullptr, dm);
    // The amount to reach is given before Show, as the window displays it on opening.
    c.Valor = Currency(150);
    c.Show();
    ProcessEvents();
    EXPECT_EQ(c.lblTotCaixa->Caption(), "R$ 150,00");
    EXPECT_EQ(c.lblSOma->Caption(), "R$ 0,00");
    ASSERT_TRUE(c.cbbMoedas->Focused());
    EXPECT_EQ(c.cbbMoedas->Items()[0], "REAL");
    PressKey(ui::VK_RETURN);
    ASSERT_TRUE(c.edtValor->Focused());
    Type("100");
    PressKey(ui::VK_RETURN);
    EXPECT_TRUE(c.cbbMoedas->Focused());
    EXPECT_EQ(c.lblSOma->Font().color, ui::RGB(200, 0, 0));  // still short
    const int libra = c.cbbMoedas->Items().IndexOf("LIBRA");
    // REAL holds index 0 and a missing entry gives a negative index, so anything above 0 means
    // that LIBRA was loaded from the table.
    ASSERT_GT(libra, 0);
    c.cbbMoedas->SetItemIndex(libra);
    PressKey(ui::VK_RETURN);
    ASSERT_TRUE(c.edtValor->Focused());
    Type("10");  // replaces the 100 left in the field
    PressKey(ui::VK_RETURN);
    // 100 in REAL plus 10 x 5 makes 150, equal to Valor, so the sum turns from red to green.
    EXPECT_EQ(c.ValorAdicionado, Currency(150));
    EXPECT_EQ(c.lblSOma->Caption(), "R$ 150,00");
    EXPECT_EQ(c.lblSOma->Font().color, ui::RGB(0, 140, 0));
    EXPECT_EQ(c.tvConfere->Items().Count(), 2);
    c.Close();
}

// A supply of 0 is refused before any question; one confirmed is registered,
// recorded and its voucher carries the observation. A withdrawal the printer
// made but the database refused is told and still closes the window, so it
// is not asked of the printer twice.
TEST_F(Supervisor, SuprimentoComObservacaoESangriaNaoGravadaFecha) {
    dm.sessao.CodCaixa = 1;
    dm.sessao.ModeloECF = 1;
    Entra(2, "ANA");
    std::vector<std::string> avisos;
    dm.Aviso = [&avisos](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
    devices::ecf::TOrviECF componente;
    auto driver = std::make_unique<Aceita>();
    Aceita& impressora = *driver;
    componente.SetModelo(devices::ecf::TOrviECFModelo::ecfBematech);
    componente.UsaDriver(std::move(driver));
    componente.Device().SetPorta(pasta.File("ecf.txt"));
    componente.Ativar();
    TFiscalECF ecf{dm, componente};
    TDMRelatorios rel;
    std::vector<std::string> caixas;
    // Answers every dialog with Sim, plain messages included, and is queued once for each window
    // expected.
    const auto sim = [&caixas](ui::Form& m) {
        auto& d = dynamic_cast<common::TfrmDialog&>(m);
        caixas.push_back(d.Men->Caption());
        d.Sim->Click();
    };
    const auto conta = [this](const char* sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.Open();
        const std::string r = q.Fields(0).AsString();
        q.Close();
        // Ends the transaction the count ran in, so the next count starts a new one and can see
        // what the window has committed since.
        tdb.Db().DefaultTransaction().Commit();
        return r;
    };
    {
        TFrmEntradaValores f(nullptr, dm, ecf, rel);
        f.SetTag(1);
        f.Show();
        ProcessEvents();
        EXPECT_EQ(f.Caption() + "|" + f.Label1->Caption(), "Suprimento|Valor do Suprimento");
        OnNextModal(sim);
        f.BtnOKClick();
        EXPECT_EQ(caixas, std::vector<std::string>{"Verifique o Valor Digitado"});
        EXPECT_TRUE(f.EdtValor->Focused());
        EXPECT_TRUE(impressora.chamadas.empty());

        caixas.clear();
        f.EdtValor->SetValue(25);
        f.edtOBS->SetText("TROCO DO DIA");
        // One answer is for the question and one for the closing message.
        OnNextModal(sim);
        OnNextModal(sim);
        f.BtnOKClick();
        EXPECT_EQ(caixas, (std::vector<std::string>{"Confirma o Valor do Suprimento ?", "Processo Concluído"}));
        EXPECT_EQ(impressora.chamadas, std::vector<std::string>{"Suprimento 25,00"});
        // The database itself joins the count and the sum into text, hence the decimal point here
        // and the comma in the text the driver recorded.
        EXPECT_EQ(conta("SELECT COUNT(*) || '/' || SUM(VALOR) FROM SUPRIMENTOS_ECF"), "1/25.00");
        const std::vector<std::string> v = rel.Ultimo();
        ASSERT_EQ(v.size(), 10u);
        // The title is 19 characters in a 40-column line: 10 blanks before it and 11 after.
        EXPECT_EQ(v[0], "          S U P R I M E N T O           ");
        EXPECT_EQ(v[3], "Usuario: 2 - ANA");
        EXPECT_EQ(v[4] + "|" + v[5], "Obs....: |TROCO DO DIA");
        EXPECT_FALSE(f.Showing());
    }
    {
        platform::db::Query q(tdb.Db());
        // No positive amount can meet this constraint, so the insert fails after the printer has
        // accepted the withdrawal. This is how the test gets an operation that is only half done.
        q.SetSQL("ALTER TABLE SANGRIAS_ECF ADD CONSTRAINT CK_TESTE CHECK (VALOR < 0)");
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    // A fresh report module, because rel still holds the supply's voucher; an empty one at the end
    // proves that no withdrawal voucher was printed.
    TDMRelatorios rel2;
    TFrmEntradaValores f(nullptr, dm, ecf, rel2);
    f.SetTag(0);
    f.Show();
    ProcessEvents();
    caixas.clear();
    // The supply of 25 recorded above covers this 10, so the cash check passes and the printer is
    // reached.
    f.EdtValor->SetValue(10);
    OnNextModal(sim);
    OnNextModal(sim);
    OnNextModal(sim);
    f.BtnOKClick();
    EXPECT_EQ(caixas, (std::vector<std::string>{"Confirma o Valor da Sangria ?", "Erro ao Gravar a Sangria",
                                                "Processo Concluído"}));
    // The list still starts with the supply, so only its last entry belongs to this withdrawal.
    EXPECT_EQ(impressora.chamadas.back(), "Sangria 10,00");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SANGRIAS_ECF"), "0");
    EXPECT_TRUE(rel2.Ultimo().empty());
    EXPECT_FALSE(f.Showing());
}

// A supervisor already in the session is accepted at once, and the result carries that session's
// name and code.
TEST_F(Supervisor, SupervisorConectadoAutorizaSemDialogo) {
    Entra(1, "ADM");
    // Nothing is queued: a dialog would fail the test.
    const TAuthUser r = TfrmAuthUser::Autenticar(dm, "Autenticação de supervisor - Cancelar Item");
    EXPECT_TRUE(r.AUTORIZADO);
    EXPECT_EQ(r.USUARIO, "ADM");
    EXPECT_EQ(r.COD_USUARIO, 1);
}

// The login window stays open through three refusals, each with its error box on top, and is then
// confirmed. All of this happens inside one queued handler, while Autenticar is still waiting.
TEST_F(Supervisor, CaixaPedeOSupervisorNoDialogo) {
    Entra(2, "ANA");
    std::vector<std::string> erros;
    OnNextModal([&](ui::Form& m) {
        auto& f = dynamic_cast<TfrmAuthUser&>(m);
        EXPECT_EQ(f.Caption(), "Autorização de Usuário Supervisor");
        EXPECT_EQ(f.LblTitulo->Caption(), "Autenticação Supervisor - Cancelar Venda");
        erros.push_back(Recusado(f, "ZE", "1"));
        erros.push_back(Recusado(f, "ADM", "123"));
        EXPECT_TRUE(f.EdtSenha->Focused());
        // This password is the right one for ANA, so the refusal comes from her group alone, and
        // the focus goes to the user field instead of the password.
        erros.push_back(Recusado(f, "ANA", "9"));
        EXPECT_TRUE(f.EdtUsuario->Focused());
        f.EdtUsuario->SetText("ADM");
        f.EdtSenha->SetText("1234");
        f.BtnOk->Click();
    });
    const TAuthUser r = TfrmAuthUser::Autenticar(dm, "Autenticação Supervisor - Cancelar Venda");
    EXPECT_EQ(erros, (std::vector<std::string>{"Usuário não encontrado!|Erro na Autenticação",
                                               "Senha inválida!|Erro na Autenticação",
                                               "Usuário sem permissão de supervisor!|Erro na Autenticação"}));
    EXPECT_TRUE(r.AUTORIZADO);
    // The result names the supervisor who authorised, not the cashier in the session.
    EXPECT_EQ(r.USUARIO, "ADM");
    EXPECT_EQ(r.COD_USUARIO, 1);

    // The approval just given does not carry over: the next request opens the window again, and
    // ESC leaves it unauthorised.
    OnNextModal([](ui::Form&) { PressKey(ui::VK_ESCAPE); });
    EXPECT_FALSE(TfrmAuthUser::Autenticar(dm, "Autenticação supervisor - DESCONTO").AUTORIZADO);
}

}  // namespace
}  // namespace pos
