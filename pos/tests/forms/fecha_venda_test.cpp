// The checkout window offscreen on the demo database: a mixed payment typed
// in the grid, its totals and a screenshot.
#include "pos/checkout/demo_fechamento.h"
#include "pos/checkout/tests/nfce_simulador.h"
#include "pos/forms/checkout_forms.h"

#include <common/dialog.h>
#include "pos/forms/vendas_caixa.h"
#include "pos/forms/fecha_venda.h"
#include "pos/sale/demo_venda.h"

#include <db/create_database.h>

#include <db/testing/temp_database.h>
#include <devices/tef/testing/simuladortef.h>
#include <devices/tef/testing/vespaguepeer.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/paf/aac.h>
#include <fiscal/nfe/danfe/danfce.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/db/query.h>
#include <platform/report/tests/support.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>

namespace pos {
namespace {

namespace sys = platform::sys;
using platform::sys::Currency;

// Fixture for the checkout windows. Each test gets its own temporary database and folder, with the
// data module, printer component and fiscal procedures built on them. Tests either fill the shared
// sale state by hand and build a checkout window directly, or drive the whole sale screen with
// keys. Modal windows are answered by handlers that are queued before the key that opens them.
class Fechamento : public platform::ui::testing::UiTest {
protected:
    // Order matters here: the ini file must exist before the configuration is loaded from the
    // folder, and the database must be connected before the demo rows go in. Everything is
    // committed before the test body starts, so windows that open their own transactions see the
    // same data.
    void SetUp() override {
        UiTest::SetUp();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file. CarregaConfiguracao two lines below can therefore read it whole.
        std::ofstream(pasta.File("PafEcf.ini")) << "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=1\n";
        dm.Pasta = pasta.Path();
        dm.config = CarregaConfiguracao(pasta.Path());
        dm.Conecta(tdb.Settings());
        dm.sessao = {};
        // Company, register and user are all 1, in agreement with Empresa=1 and Caixa=1 written to
        // the ini file above.
        dm.sessao.CodEmp = dm.sessao.CodCaixa = dm.sessao.CodUsu = 1;
        // Notices go to a list instead of a window, so a refusal does not stop the test waiting
        // for somebody to close a box. Only the first text is kept; the other two arguments are
        // dropped.
        dm.Aviso = [this](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
        GravaDadosDemoVenda(tdb.Db());
        checkout::GravaDadosDemoFechamento(tdb.Db());
        // The demo station's card set-up and currencies (a shop script, which a plain test database lacks).
        db::RunDemoScripts(tdb.Db(), {"demo/0030_cartoes.sql"});
        platform::db::Query q(tdb.Db());
        // Customer 1 is the default customer in these tests. Credit kind CH gives his checkout
        // grid the two cheque rows, which also fixes the row numbers used below, such as row 8 for
        // the TEF card.
        q.SetSQL("UPDATE CLIENTE SET TIPO_CREDITO_CLI = 'CH' WHERE COD_CLI = 1");
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
        // Venda() hands out one state shared by the windows and the tests, so it is reset here and
        // again in TearDown. Without that, an open sale number or recorded payments would leak
        // into the next test.
        Venda() = EstadoVenda{};
    }
    void TearDown() override {
        // Done for each test, also for those that never set the variable, since removing a
        // variable that is not there does no harm.
        unsetenv("MV_DATA");
        Venda() = EstadoVenda{};
        UiTest::TearDown();
    }
    // A register with card payments whose station files are the test's folder
    // (MV_DATA, taken back at the end), as the station's start-up reads them.
    void CaixaComTEFNaPasta() {
        setenv("MV_DATA", pasta.Path().c_str(), 1);
        platform::db::Query q(tdb.Db());
        // There is no WHERE, so each register row is changed. The tests here that issue no NFC-e
        // set TP_EMISSAO to 2; the one that has a document authorised sets 1.
        q.SetSQL("UPDATE CAIXA SET TP_EMISSAO = 2, TEF_CAI = 'S'");
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // check HasFatalFailure() straight afterwards. BuscaDadosECF reads the register again,
        // which brings the values just committed into dm.sessao.
        ASSERT_TRUE(dm.BuscaDadosECF());
    }
    // Pictures go to the folder named by MV_POS_PNG_DIR when it is set and not empty, otherwise to
    // the test's temporary folder. The variable's folder gets a trailing delimiter added, while
    // pasta.Path() is joined as it is and so has to end in one already.
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_POS_PNG_DIR");
        return (dir && *dir ? sys::IncludeTrailingPathDelimiter(dir) : pasta.Path()) + nome;
    }
    // Amounts are written with a decimal comma, as the cashier types them: "57,80" or "12,5".
    static Currency C(const char* s) { return Currency::FromString(s); }

    // The members are declared in order of dependence. C++ builds them from top to bottom and
    // destroys them in reverse, so ecf finds dm and componente ready, and fiscal finds dm, ecf and
    // nfce. Moving one above something it is built from would hand over an object that does not
    // exist yet.
    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"pos-fechamento"};
    TDM dm;
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    fiscal::nfe::TOrviNFe nfce;
    TProcedimentosFiscais fiscal{dm, ecf, nfce};
    // Notices in the order they came. Tests either look at back() for the latest one, or clear the
    // list first and compare it whole, which also proves that nothing else was said.
    std::vector<std::string> avisos;
};

TEST_F(Fechamento, PagamentoMisto) {
    // The sale is described by hand, without items or a sale number, because this test only needs
    // an amount due. The customer equals the default one, which is the case with the stricter card
    // rules.
    EstadoVenda& v = Venda();
    v.CodCliente = v.CodClientePadrao = 1;
    v.CodFormaPagamento = 1;
    v.TotalVenda = C("50");
    fechamento::TFrmFechaVenda f(nullptr, dm, ecf, fiscal);
    // A checkout built by hand goes through Cria, Mostra and Atualiza in that order before its
    // grid is read. Cria reports failure by its result, hence the ASSERT.
    ASSERT_TRUE(f.Fechamento.Cria());
    f.Fechamento.Mostra();
    f.Atualiza();
    // Credit kind "CH": cheque and cheque consultation besides the five forms for all.
    ASSERT_EQ(f.DBGridFormas->RowCount(), 10);
    // Cells takes the column first and the row second. Column 0 is the name of the payment form
    // and column 1 its amount, so (0, 4) is the name in the fifth row.
    EXPECT_EQ(f.DBGridFormas->Cells(0, 4), "CHEQUE");
    EXPECT_EQ(f.DBGridFormas->Cells(0, 5), "CONSULTA CHEQUE");
    EXPECT_EQ(f.DBGridFormas->Cells(1, 0), "50,00");
    f.Show();
    ProcessEvents();
    // Short of the total: what is typed is paid, the rest is missing, no change.
    f.DBGridFormas->SetCells(1, 0, "20,00");
    f.LeGrade();
    // LeGrade reads the typed column back and works out the totals. With 20,00 typed of 50,00 due,
    // edtPago is 20 and edtTotVenda, which shows what is still owed, is 30. Change stays at zero
    // while something is owed.
    EXPECT_EQ(f.edtPago->Value(), 20);
    EXPECT_EQ(f.edtTotVenda->Value(), 30);
    EXPECT_EQ(f.EdtTroco->Value(), 0);
    f.DBGridFormas->SetCells(1, 1, "25,00");
    f.DBGridFormas->SetCells(1, 3, "10,00");
    f.LeGrade();
    // 20 + 25 + 10 = 55 paid against 50 due. What is owed goes below zero, to -5, and the same 5
    // appears as change with a positive sign.
    EXPECT_EQ(f.edtTotVenda->Value(), -5);
    EXPECT_EQ(f.EdtTroco->Value(), 5);
    EXPECT_EQ(f.edtPago->Value(), 55);
    // A negative value is refused and the old one shown again.
    f.DBGridFormas->SetCells(1, 3, "-1");
    f.LeGrade();
    EXPECT_EQ(avisos.back(), "Não é permitido pagamento negativo!");
    // The refused -1 does not stay in the cell: the row shows the last accepted amount, the 10,00
    // from the step before. The refusal thus leaves the totals' source unchanged.
    EXPECT_EQ(f.DBGridFormas->Cells(1, 3), "10,00");
    platform::ui::Word f9 = platform::ui::VK_F9;
    // The handler is called directly, so the result does not depend on which control has the
    // focus.
    f.FormKeyDown(f9, {});
    EXPECT_TRUE(f.Fechamento.opVale);
    // F2: the totals in and out of promotion.
    f.Fechamento.TotalPromocao = C("12,5");
    f.Fechamento.TotalForaPromocao = C("37,5");
    // The handler must be registered before the key is pressed, because the modal window is shown
    // while the key is being handled. It also has to close the window, otherwise the modal loop
    // would not end.
    OnNextModal([](platform::ui::Form& form) {
        // A cast to a reference throws std::bad_cast when another window comes up, so the wrong
        // window makes the test fail instead of being read as the right one.
        auto& t = dynamic_cast<TFrmTotalProdutos&>(form);
        EXPECT_EQ(t.EdtPromocao->Caption(), "12,50");
        EXPECT_EQ(t.EdtForaPromocao->Caption(), "37,50");
        form.Close();
    });
    platform::ui::Word f2 = platform::ui::VK_F2;
    f.FormKeyDown(f2, {});
    ProcessEvents();
    const std::string png = Png("pos-fechamento.png");
    SavePng(f, png);
    // file_size throws if the picture was not written, and the lower bound rejects a file with
    // next to nothing in it.
    EXPECT_GT(std::filesystem::file_size(png), 3000u);
}

// F3 in the split payment asks the number of people again until someone paid;
// after that it says "Iniciou Pagamentos" and the split stands.
TEST_F(Fechamento, DivisaoReiniciaComF3SoAntesDoPrimeiroPagamento) {
    EstadoVenda& v = Venda();
    v.CodCliente = v.CodClientePadrao = 1;
    v.CodFormaPagamento = 1;
    v.TotalVenda = C("100");
    fechamento::TFrmFechaVenda f(nullptr, dm, ecf, fiscal);
    ASSERT_TRUE(f.Fechamento.Cria());
    // The split works on the same checkout object that the form holds, so f must outlive d.
    // Declaring d second ensures this, since locals are destroyed in reverse order.
    fechamento::TfrmDivide d(nullptr, f.Fechamento, C("100"));
    d.Show();
    d.edtNumPessoas->SetText("2");
    d.Pessoas();
    // Confirming the number of people locks the field and divides the amount: 100 between 2 gives
    // 50 for each.
    EXPECT_FALSE(d.edtNumPessoas->Enabled());
    EXPECT_EQ(d.edtTotal->Value(), 50);
    // F3 is sent as a real key press, so some control of the split window needs the focus first
    // for the key to arrive there.
    Focus(*d.edtRecebido);
    PressKey(platform::ui::VK_F3);
    EXPECT_TRUE(d.edtNumPessoas->Enabled());
    // The restart puts the count back to 1, opens that field and closes the received amount.
    // Nothing can be received until Pessoas() has confirmed a number again.
    EXPECT_EQ(d.edtNumPessoas->Text(), "1");
    EXPECT_FALSE(d.edtRecebido->Enabled());
    d.edtNumPessoas->SetText("2");
    d.Pessoas();
    // The first share, 50 of 100, is received. From here on NumPag() is 1, and that is the
    // condition that makes F3 refuse to restart the split.
    d.edtRecebido->SetValue(50);
    d.Recebe();
    ASSERT_EQ(d.Divisao.NumPag(), 1);
    std::string aviso;
    OnNextModal([&](platform::ui::Form& box) {
        // The pointer form of the cast gives null for another kind of window. The caption is then
        // recorded, so the comparison below prints what did open instead of an exception.
        auto* b = dynamic_cast<common::TfrmDialog*>(&box);
        aviso = b ? b->Caption() + ": " + b->Men->Caption() : box.Caption();
        box.Close();
    });
    Focus(*d.edtRecebido);
    PressKey(platform::ui::VK_F3);
    EXPECT_EQ(aviso, "Divisão: Iniciou Pagamentos");
    EXPECT_FALSE(d.edtNumPessoas->Enabled());
    d.Close();
}

// Alt+M of the change window, the card-brand, bank and customer lookups and the supervisor's
// release is the fiscal menu while no sale or document is open at the sale screen; with one
// open it does nothing.
TEST_F(Fechamento, AltMAbreOMenuFiscalSemDocumentoAberto) {
    // Some of the lookups are built on these two objects. They are declared before the table and
    // the loop, so they outlive each window created there.
    checkout::TDadosAdm adm(dm);
    checkout::TLancCheques lanc(dm);
    namespace ui = platform::ui;
    // Each window, shown, with the control that has the focus.
    using Janela = std::pair<std::unique_ptr<ui::Form>, ui::Control*>;
    // The table holds functions that build a window, not windows, because each one is needed twice
    // and must start fresh for each sale number.
    const std::vector<std::pair<const char*, std::function<Janela()>>> janelas = {
        {"troco",
         [] {
             auto f = std::make_unique<fechamento::TfrmTroco>(nullptr, 2.2);
             // The control is fetched before the unique_ptr is moved. Moving the pointer does not
             // move the form itself, so the control's address stays valid in the pair.
             ui::Control* c = f->Notas;
             return Janela{std::move(f), c};
         }},
        {"bandeiras",
         [&] {
             auto f = std::make_unique<fechamento::TFrmConsAdmCartaoCredito>(nullptr, adm);
             ui::Control* c = f->EdtCons;
             return Janela{std::move(f), c};
         }},
        {"bancos",
         [&] {
             auto f = std::make_unique<fechamento::TFrmConsBanco>(nullptr, lanc);
             ui::Control* c = f->EdtCons;
             return Janela{std::move(f), c};
         }},
        {"clientes",
         [&] {
             auto f = std::make_unique<fechamento::TFrmConsCli>(nullptr, dm, 0);
             ui::Control* c = f->EdtCons;
             return Janela{std::move(f), c};
         }},
        {"liberacao",
         [] {
             auto f = std::make_unique<fechamento::TFrmSenhaLiberaVenda>(nullptr, checkout::TLiberacao::Venda, "");
             ui::Control* c = f->EdtUsuario;
             return Janela{std::move(f), c};
         }},
    };
    // Five windows times two sale numbers make ten rounds. Number 0 means that no sale is open; 7
    // makes one look open through the state alone, with no row inserted for it.
    for (const auto& [nome, cria] : janelas)
        for (const int venda : {0, 7}) {
            SCOPED_TRACE(std::string(nome) + " " + std::to_string(venda));
            Venda().CodVenda = venda;
            auto [f, foco] = cria();
            f->Show();
            Focus(*foco);
            std::string aberta;
            // A handler is queued only when the menu is expected. One left over from the other
            // case would answer a window of a later round, and it would write into an aberta that
            // no longer exists.
            if (venda == 0)
                OnNextModal([&](platform::ui::Form& m) {
                    aberta = m.Name();
                    m.Close();
                });
            PressKey('M', platform::ui::ssAlt);
            EXPECT_EQ(aberta, venda == 0 ? "FrmMenuFiscal" : "");
            // The key must leave the window itself open, both after the menu has been closed and
            // when nothing happened.
            EXPECT_TRUE(f->Showing());
            f->Close();
        }
}

// Page Down confirms the checkout unless the sale screen's F5 opened it; F5 always
// does (here the confirmation refuses a payment short of the total).
TEST_F(Fechamento, PageDownNaoConfirmaOFechamentoAbertoPorF5) {
    // One way of opening the checkout and one key: confirma tells whether the key is expected to
    // reach the confirmation.
    struct Caso {
        bool pressF5;
        platform::ui::Word tecla;
        bool confirma;
    };
    // Page Down after F5 is the one combination that must do nothing. F5 in the same situation
    // confirms, and so does Page Down when the checkout was not opened by F5.
    const Caso casos[] = {{true, platform::ui::VK_NEXT, false},
                          {true, platform::ui::VK_F5, true},
                          {false, platform::ui::VK_NEXT, true}};
    for (const Caso& c : casos) {
        // The state is built anew for each case, because PressF5 and whatever the previous
        // checkout left there would otherwise carry over.
        Venda() = EstadoVenda{};
        EstadoVenda& v = Venda();
        v.CodCliente = v.CodClientePadrao = 1;
        v.CodFormaPagamento = 1;
        v.TotalVenda = C("50");
        v.PressF5 = c.pressF5;
        fechamento::TFrmFechaVenda f(nullptr, dm, ecf, fiscal);
        ASSERT_TRUE(f.Fechamento.Cria());
        f.Fechamento.Mostra();
        f.Atualiza();
        // 10,00 against 50,00 due makes the confirmation refuse. The notice therefore serves as
        // evidence that the key got that far, without closing a sale.
        f.DBGridFormas->SetCells(1, 0, "10,00");
        f.LeGrade();
        // Cleared after the grid has been read, so that the list holds only what the key itself
        // causes. An empty list then means that the key was ignored.
        avisos.clear();
        platform::ui::Word k = c.tecla;
        f.FormKeyDown(k, {});
        EXPECT_EQ(avisos, c.confirma ? std::vector<std::string>{"Verifique as formas de pagamento"}
                                     : std::vector<std::string>{})
            << c.pressF5 << " " << c.tecla;
    }
}

// The demo as the cashier meets it: three items, F5, cash in the checkout,
// OK; the simulator authorises the NFC-e and the DANFCe goes to the printer.
TEST_F(Fechamento, VendaDaTelaAteANFCeAutorizada) {
    const std::string schemas = fiscal::nfe::testing::NewestSchemaFolder();
    // Without the schema folder the document cannot be validated, so the test is skipped before it
    // has changed any setting.
    if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
    // The time zone setting belongs to the whole process, not to this fixture. It is remembered
    // before the simulator is set up and put back after the sale, so the tests that follow find it
    // as it was.
    const auto fuso = fiscal::dfe::FusoHorarioConfigurado();
    fiscal::dfe::testing::SimuladorSefaz sim(schemas + "/");
    checkout::testing::ConfiguraSimulador(nfce, pasta.Path(), schemas, sim);
    dm.config.ResponsavelTecnico = {true, "11222333000181", "SUPORTE", "suporte@example.com.br", "1133334444"};
    fiscal.PastaEnvioRetorno = pasta.Path() + "EnvioRetorno/";
    // The DANFCe as the program sets it up: a PDF in the PDF folder.
    fiscal::nfe::danfe::TOrviNFeDANFCeFortes danfce;
    danfce.MostraPreview = false;
    danfce.ImprimeItens = true;
    danfce.setPathPDF(pasta.File("PDF/"));
    int danfces = 0;
    // Stands in for the printer: the note is rendered as a PDF and counted. The count matters as
    // much as the PDF, because the test requires exactly one DANFCe for the sale.
    fiscal.ImprimirDANFCe = [&](const fiscal::nfe::NotaFiscal& n) {
        danfce.ImprimirDANFEPDF(&n.NFe);
        ++danfces;
    };
    {
        platform::db::Query q(tdb.Db());
        // Emission type 1 is set only in this test, since here the document must really go to the
        // simulator. It is committed before the sale screen is built.
        q.SetSQL("UPDATE CAIXA SET TP_EMISSAO = 1");
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }

    TFrmVendasCaixa tela(nullptr, dm, ecf, fiscal);
    // Answers that the register is open, so the first item can be sold without going through the
    // opening of the register.
    tela.Venda_.AbrirCaixaSeFechado = [] { return true; };
    // The sale screen has its own hook for notices beside dm.Aviso. Both feed the same list, so a
    // refusal from either side shows up in the failure messages.
    tela.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    tela.Show();
    ProcessEvents();
    for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) {
        // The focus is set again for each code, because the digits and Enter go to whichever
        // control has it, and the previous item may have moved it.
        Focus(*tela.EdtCodBarra);
        Type(codigo);
        PressKey(platform::ui::VK_RETURN);
        ProcessEvents();
    }
    // The first product is sold twice: 27,90 + 2,00 + 27,90 = 57,80. The rest of the test counts
    // on this total, so a different one stops it here.
    ASSERT_EQ(Venda().TotalVenda, C("57,80"));
    // The number is kept now because closing the sale sets Venda().CodVenda back to 0, and the
    // stored row has to be found afterwards.
    const int venda = Venda().CodVenda;
    bool aberto = false;
    // The first of two queued handlers. They are used one per modal window in the order of
    // registration: this one for the checkout, the next for the change window.
    OnNextModal([&](platform::ui::Form& form) {
        auto& f = dynamic_cast<fechamento::TFrmFechaVenda&>(form);
        aberto = true;
        ProcessEvents();
        f.DBGridFormas->SetCells(1, 0, "60,00");
        f.LeGrade();
        // 60,00 handed over less 57,80 due leaves 2,20.
        EXPECT_EQ(f.EdtTroco->Value(), 2.2);
        ProcessEvents();
        SavePng(f, Png("pos-fechamento-venda.png"));
        // Inside the checkout F5 confirms. The same key on the sale screen, pressed further down,
        // is what opens the checkout.
        PressKey(platform::ui::VK_F5);
    });
    std::string troco;
    OnNextModal([&](platform::ui::Form& form) {  // the change window follows
        auto& t = dynamic_cast<fechamento::TfrmTroco&>(form);
        troco = t.Mostra->Caption();
        // The 2,20 is also broken down into notes and coins, and its whole part comes out as one
        // R$ 2 note.
        EXPECT_NE(t.Notas->Text().find("X 1  R$ 2"), std::string::npos) << t.Notas->Text();
        // F10: the change in each currency of the database.
        EXPECT_TRUE(t.lblValorMoeda.empty());
        // The currency labels do not exist until F10 asks for them. The second F10 below must not
        // create them again, so the count stays at two.
        PressKey(platform::ui::VK_F10);
        ASSERT_EQ(t.lblValorMoeda.size(), 2u);
        EXPECT_EQ(t.lblDescMoeda[0]->Caption(), "DOLAR");
        EXPECT_EQ(t.lblValorMoeda[0]->Name(), "lblValorMoedaDOLAR");
        EXPECT_EQ(t.lblValorMoeda[0]->Caption(), "0,42");  // 2,20 / 5,25
        EXPECT_EQ(t.lblValorMoeda[1]->Caption(), "0,39");  // 2,20 / 5,70
        PressKey(platform::ui::VK_F10);
        EXPECT_EQ(t.lblValorMoeda.size(), 2u);
        PressKey(platform::ui::VK_ESCAPE);
        // If Esc does not close the window, the failure is recorded and the window closed by hand.
        // Otherwise the modal loop would never return and the whole run would hang.
        if (t.Showing() && t.ModalResult() == platform::ui::mrNone) {
            ADD_FAILURE() << "Esc left the change window open";
            t.Close();
        }
    });
    Focus(*tela.EdtCodBarra);
    PressKey(platform::ui::VK_F5);
    ProcessEvents();
    // Guards against a checkout that never opened: the expectations inside the handlers would then
    // simply not have run.
    EXPECT_TRUE(aberto);
    EXPECT_EQ(troco, "R$ 2,20");
    fiscal::dfe::ConfigurarFusoHorario(fuso);
    std::string r;
    {
        platform::db::Query q(tdb.Db());
        // The stored sale is read as one text: the NFC-e number, the length of its access key and
        // the total. An access key has 44 digits, so "1/44/57,8" means the first number, a
        // complete key and 57,80 with the last zero dropped.
        q.SetSQL("SELECT NFCE_NUM, CHAVE_NFCE, TOTAL_VEN FROM VENDAS WHERE COD_VEN = " + std::to_string(venda));
        q.Open();
        r = q.Fields(0).AsString() + "/" + std::to_string(q.Fields(1).AsString().size()) + "/" + q.Fields(2).AsString();
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
    }
    std::string avisosTexto;
    for (const auto& a : avisos) avisosTexto += a + "\n";
    EXPECT_EQ(r, "1/44/57,8") << avisosTexto;
    // One authorised sale must print one DANFCe; a second call of the hook would mean a duplicate.
    EXPECT_EQ(danfces, 1);
    const std::string danfe = reporttest::pdfText(danfce.ArquivoPDF());
    EXPECT_NE(danfe.find("57,80"), std::string::npos) << danfe;
    EXPECT_NE(danfe.find("Protocolo"), std::string::npos) << danfe;
    // The screen is free for the next sale.
    EXPECT_EQ(Venda().CodVenda, 0);
    EXPECT_EQ(tela.PanelNomeProduto->Caption(), "CAIXA LIVRE");
    tela.Hide();
}

// The cashier's keys in the checkout of a sale: the cash proposal, the card's
// part typed over it, a refused negative amount, F6 for the rest, the cash
// handed over with change (refused with the card), the exact cash, and F5,
// which stores the split.
TEST_F(Fechamento, ValoresDigitadosComOTeclado) {
    {
        platform::db::Query q(tdb.Db());
        // This sale is to close without the NFC-e simulator, so the emission type differs from
        // that of the previous test.
        q.SetSQL("UPDATE CAIXA SET TP_EMISSAO = 2");
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    namespace ui = platform::ui;
    TFrmVendasCaixa tela(nullptr, dm, ecf, fiscal);
    tela.Venda_.AbrirCaixaSeFechado = [] { return true; };
    tela.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    tela.Show();
    ProcessEvents();
    for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) {
        Focus(*tela.EdtCodBarra);
        Type(codigo);
        PressKey(ui::VK_RETURN);
        ProcessEvents();
    }
    ASSERT_EQ(Venda().TotalVenda, C("57,80"));
    const int venda = Venda().CodVenda;
    bool aberto = false;
    OnNextModal([&](ui::Form& form) {
        auto& f = dynamic_cast<fechamento::TFrmFechaVenda&>(form);
        aberto = true;
        ProcessEvents();
        // Reads the amount column of a row as the grid shows it. What LinhaEditor() returns is the
        // row in which the edit over the grid currently stands.
        auto valor = [&](int linha) { return f.DBGridFormas->Cells(1, linha); };
        // Nothing taken yet: cash proposes the amount, "Falta Pag." shows it all.
        EXPECT_EQ(f.DBGridFormas->Cells(0, 1), "CARTAO CREDITO");
        EXPECT_EQ(valor(0), "57,80");
        // The 57,80 in the cash row is only a proposal and does not count as paid, which is why
        // the whole amount is still shown as owed.
        EXPECT_EQ(f.edtTotVenda->Value(), 57.8);
        EXPECT_TRUE(f.EdtValorForma->Focused());
        EXPECT_EQ(f.LinhaEditor(), 0);
        // Enter takes the proposal as it stands; 0 typed over it gives it up.
        PressKey(ui::VK_RETURN);
        // Enter does two things: it turns the proposal into a payment, so nothing is owed any
        // more, and it moves the edit to the next row.
        EXPECT_EQ(f.edtTotVenda->Value(), 0);
        EXPECT_EQ(f.LinhaEditor(), 1);
        // Back to the cash row to type 0. The Enter after it moves down again, so the card's
        // amount typed next goes into row 1.
        PressKey(ui::VK_UP);
        Type("0");
        PressKey(ui::VK_RETURN);
        EXPECT_EQ(f.edtTotVenda->Value(), 57.8);
        // The card's part.
        Type("10");
        PressKey(ui::VK_RETURN);
        EXPECT_EQ(valor(1), "10,00");
        // The cash proposal disappears as soon as another row has an amount. It is not reduced to
        // the rest: 57,80 - 10,00 = 47,80 is shown as owed, while the cash row reads 0,00.
        EXPECT_EQ(valor(0), "0,00");
        EXPECT_EQ(f.edtTotVenda->Value(), 47.8);
        EXPECT_EQ(f.LinhaEditor(), 2);
        // A negative amount is refused and the row keeps its value.
        PressKey(ui::VK_BACK);
        Type("-5");
        PressKey(ui::VK_RETURN);
        EXPECT_EQ(avisos.back(), "Não é permitido pagamento negativo!");
        EXPECT_EQ(valor(2), "0,00");
        // After a refusal the edit does not move on, unlike after an accepted amount.
        EXPECT_EQ(f.LinhaEditor(), 2);
        // F6 puts what is owed into the row and moves on; 0 takes it back.
        PressKey(ui::VK_DOWN);
        // F6 fills the row with exactly the 47,80 still owed, which brings the debt to zero, and
        // then goes down like Enter.
        PressKey(ui::VK_F6);
        EXPECT_EQ(valor(3), "47,80");
        EXPECT_EQ(f.edtTotVenda->Value(), 0);
        EXPECT_EQ(f.LinhaEditor(), 4);
        PressKey(ui::VK_UP);
        Type("0");
        PressKey(ui::VK_RETURN);
        EXPECT_EQ(f.edtTotVenda->Value(), 47.8);
        // The cash handed over, and its change.
        for (int i = 0; i < 4; ++i) PressKey(ui::VK_UP);
        // Enter on row 3 had left the edit in row 4, so four steps up reach the cash row.
        EXPECT_EQ(f.LinhaEditor(), 0);
        Type("50");
        PressKey(ui::VK_RETURN);
        // 10,00 on the card and 50,00 in cash make 60,00, which is 2,20 more than the 57,80 due.
        EXPECT_EQ(f.edtTotVenda->Value(), -2.2);
        EXPECT_EQ(f.EdtTroco->Value(), 2.2);
        ProcessEvents();
        SavePng(f, Png("pos-fechamento-digitado.png"));
        // With a card in the rows, the default customer pays no more than is due.
        PressKey(ui::VK_F5);
        EXPECT_EQ(avisos.back(), "Pagamento com cartão não pode exceder valor a ser pago!");
        // The refusal puts the edit back in the cash row, so the corrected amount can be typed at
        // once.
        EXPECT_EQ(f.LinhaEditor(), 0);
        // 47,80 and the card's 10,00 give exactly 57,80. F5 follows without Enter, so the
        // confirmation has to take the text still standing in the edit.
        Type("47,80");
        PressKey(ui::VK_F5);
    });
    Focus(*tela.EdtCodBarra);
    PressKey(ui::VK_F5);
    ProcessEvents();
    // If the checkout did not open, the stored rows below would mean nothing, hence an ASSERT.
    ASSERT_TRUE(aberto);
    std::string linhas;
    {
        platform::db::Query q(tdb.Db());
        q.SetSQL("SELECT COD_FORMA, VALOR, TEF_BANDEIRA FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = :V "
                 "ORDER BY COD_FORMA");
        q.ParamByName("V").SetAsInteger(venda);
        q.Open();
        // One group per stored row: form, amount and brand, with "-" for NULL so that it can be
        // told from an empty text.
        for (; !q.Eof(); q.Next())
            linhas += q.Fields(0).AsString() + "/" + q.Fields(1).AsCurrency().ToString() + "/" +
                      (q.Fields(2).IsNull() ? "-" : q.Fields(2).AsString()) + ";";
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
    }
    std::string avisosTexto;
    for (const auto& a : avisos) avisosTexto += a + "\n";
    // Cash has 47,80 with an empty brand and the card 10,00 with brand 99. Form 20 carries the
    // change: 0 here, because the payment was exact, and 2,2 in the TEF test below, where 2,20 is
    // given back.
    EXPECT_EQ(linhas, "1/47,8/;2/10/99;20/0/-;") << avisosTexto;
    EXPECT_EQ(Venda().CodVenda, 0);
    tela.Hide();
}

// A register with card payments as the demo's: the client the register names
// (the station's start-up reads it; the V&SPague client, at the port of the
// station's PafEcf.ini), the card's part typed in the TEF row and paid through
// the payment program the simulator plays, the rest in cash with change, for
// the customer a pre-sale names.
TEST_F(Fechamento, CartaoPeloSimuladorEDinheiroComTroco) {
    CaixaComTEFNaPasta();
    // The helper's own ASSERT cannot end this test, so its outcome is checked here before anything
    // relies on the register's data.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(dm.sessao.TefCaixa);
    ASSERT_EQ(dm.sessao.TipoTEF, devices::tef::gpVeSPague);
    // The list and its mutex are declared before the script and the peer, so they are destroyed
    // after them. The lock is held for each access because the payment program's side may run on
    // another thread.
    std::vector<devices::tef::testing::TSimuladorTEF::TTransacao> transacoes;
    std::mutex mutexTransacoes;
    devices::tef::testing::TRoteiroVeSPague roteiro([&](const devices::tef::testing::TSimuladorTEF::TTransacao& t) {
        std::lock_guard<std::mutex> trava(mutexTransacoes);
        transacoes.push_back(t);
    });
    // The peer passes each command it receives to the script, which plays the payment program's
    // part and reports each transaction to the list above.
    devices::tef::testing::TPeerVeSPague programa([&](devices::tef::TOrviTEFDVeSPagueCmd& p) { return roteiro(p); });
    // The port is known only once the peer is running, so it is written to the ini file now,
    // before the sale that will read it.
    sys::TIniFile(pasta.File("PafEcf.ini")).WriteString("ConfiguracaoLocal", "VESPAGUE_PORTA",
                                                        std::to_string(programa.Porta()));
    // The customer named by a pre-sale: change with a card is for an identified customer.
    {
        platform::db::Query q(tdb.Db());
        // Pre-sale 10 for customer 2: two units at 27,90 and one at 2,00 make 57,80. The items
        // take their product code from the bar code by INSERT ... SELECT, which inserts nothing if
        // the product is not there; the check of the total below would catch that.
        for (const char* s : {
                 "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CNPJ_CLI, ATIVO_CLI, TIPO_CREDITO_CLI) "
                 "VALUES (2, 'F', 'MARIA', '111.444.777-35', 'S', 'CH') MATCHING (COD_CLI)",
                 "INSERT INTO PRE_VENDA (COD_PRE, COD_EMP, STATUS_PRE, SENHA_FECHAR_VENDA, COD_CLI, COD_VEND) VALUES "
                 "(10, 1, 0, 'TEF1', 2, 1)",
                 "INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, "
                 "PRODUTO_PROMOCAO, CANCELADO) SELECT 10, 1, COD_PRO, 1, 2, 27.9, 0, 'N', 0 FROM PRODUTO WHERE "
                 "CODIGO_BARRA_PRO = '7896006711117'",
                 "INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, "
                 "PRODUTO_PROMOCAO, CANCELADO) SELECT 10, 2, COD_PRO, 1, 1, 2, 0, 'N', 0 FROM PRODUTO WHERE "
                 "CODIGO_BARRA_PRO = '7896065880014'"}) {
            q.SetSQL(s);
            q.ExecSQL();
        }
        tdb.Db().DefaultTransaction().Commit();
    }
    namespace ui = platform::ui;
    TFrmVendasCaixa tela(nullptr, dm, ecf, fiscal);
    tela.Venda_.AbrirCaixaSeFechado = [] { return true; };
    tela.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    tela.Show();
    ProcessEvents();
    // The auxiliary field asks for the password of the pre-sale. Enter on "TEF1" finds the row by
    // SENHA_FECHAR_VENDA and brings its customer and items into the sale.
    tela.MostraAuxVenda("Senha Pré Venda", 0);
    ProcessEvents();
    tela.EdtAuxVenda->SetText("TEF1");
    Focus(*tela.EdtAuxVenda);
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    ASSERT_EQ(Venda().CodCliente, 2);
    ASSERT_EQ(Venda().TotalVenda, C("57,80"));
    const int venda = Venda().CodVenda;
    OnNextModal([&](ui::Form& form) {
        auto& f = dynamic_cast<fechamento::TFrmFechaVenda&>(form);
        ProcessEvents();
        while (f.LinhaEditor() < 8) PressKey(ui::VK_DOWN);
        EXPECT_EQ(f.DBGridFormas->Cells(0, 8), "CARTAO TEF");
        // The card's 10,00 is typed first and is taken when the edit leaves the row. Cash comes
        // last, after eight steps up, and 10,00 + 50,00 - 57,80 leaves 2,20 of change.
        Type("10");
        for (int i = 0; i < 8; ++i) PressKey(ui::VK_UP);
        Type("50");
        PressKey(ui::VK_RETURN);
        EXPECT_EQ(f.EdtTroco->Value(), 2.2);
        ProcessEvents();
        SavePng(f, Png("pos-fechamento-cartao-tef.png"));
        PressKey(ui::VK_F5);
    });
    // The operator is told of the card's confirmation, then of the change.
    std::string confirmacao, troco;
    // The second queued handler, for the box with the card's confirmation. The change window comes
    // third. Swapping the two registrations would give each the other's window, and the casts
    // would throw.
    OnNextModal([&](ui::Form& form) {
        confirmacao = dynamic_cast<common::TfrmDialog&>(form).Men->Caption();
        form.Close();
    });
    OnNextModal([&](ui::Form& form) {
        troco = dynamic_cast<fechamento::TfrmTroco&>(form).Mostra->Caption();
        form.Close();
    });
    Focus(*tela.EdtCodBarra);
    PressKey(ui::VK_F5);
    ProcessEvents();
    // The first 16 characters are exactly "Confirmado: CRT ", including the final space. The rest
    // of the text varies with the transaction, so only the network and the amount are looked for
    // in it.
    EXPECT_EQ(confirmacao.substr(0, 16), "Confirmado: CRT ") << confirmacao;
    EXPECT_NE(confirmacao.find("Rede: VISA"), std::string::npos) << confirmacao;
    EXPECT_NE(confirmacao.find("Valor: 10,00"), std::string::npos) << confirmacao;
    EXPECT_EQ(troco, "R$ 2,20");
    std::string aut;
    {
        std::lock_guard<std::mutex> trava(mutexTransacoes);
        // Finds the approved payment of 10,00 and takes its authorisation from the simulator's
        // side. The sale must have stored this same code.
        for (const auto& t : transacoes)
            if (t.Header == "CRT" && t.Aprovada && t.Valor == 10) aut = t.Autorizacao;
    }
    ASSERT_FALSE(aut.empty());
    std::string linhas;
    {
        platform::db::Query q(tdb.Db());
        q.SetSQL("SELECT COD_FORMA, VALOR, TEF_AUT FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = :V ORDER BY COD_FORMA");
        q.ParamByName("V").SetAsInteger(venda);
        q.Open();
        for (; !q.Eof(); q.Next())
            linhas += q.Fields(0).AsString() + "/" + q.Fields(1).AsCurrency().ToString() + "/" +
                      (q.Fields(2).IsNull() ? "-" : q.Fields(2).AsString()) + ";";
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
    }
    std::string avisosTexto;
    for (const auto& a : avisos) avisosTexto += a + "\n";
    // Cash is stored as handed over, 50, not less the change. The change stands in its own row of
    // form 20, so 50 + 10 - 2,2 gives the 57,80 of the sale.
    EXPECT_EQ(linhas, "1/50/;11/10/" + aut + ";20/2,2/-;") << avisosTexto;
    EXPECT_EQ(Venda().CodVenda, 0);
    tela.Hide();
}

// The confirmation's checks of the typed rows and of the card and cheque
// limits, from the sale screen: a pre-sale brings the amount due and the
// customer (the default one or an identified one), the rows are typed in the
// checkout and F5 confirms; a refusal leaves the checkout open on the grid.
TEST_F(Fechamento, LinhasELimitesDeCartaoNaConfirmacao) {
    // Each statement is committed by itself, so the sale screen sees the new pre-sale as soon as
    // this returns.
    auto sql = [this](const std::string& s) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(s);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    };
    sql("UPDATE CAIXA SET TP_EMISSAO = 2");
    sql("UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CNPJ_CLI, ATIVO_CLI, TIPO_CREDITO_CLI) VALUES "
        "(2, 'F', 'MARIA', '111.444.777-35', 'S', 'CH') MATCHING (COD_CLI)");
    // Appended, because opening the file without app would erase the section that SetUp wrote.
    // These two values come back in the record of the change given on a card.
    std::ofstream(pasta.File("PafEcf.ini"), std::ios::app) << "[TEFTROCO]\nCNPJ=20370190000146\nTITULO=TROCO\n";
    // Reads the product's code once; the insert for each case then uses it as a plain number.
    const std::string produto = [this] {
        platform::db::Query q(tdb.Db());
        q.SetSQL("SELECT COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = '7896006711117'");
        q.Open();
        const std::string r = q.Fields(0).AsString();
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return r;
    }();
    // The station's PAF identification, as the start-up hands it to the printer component.
    fiscal::paf::TOrviAAC aac;
    // The component is given the address of a local object. It belongs to the fixture and lives
    // longer than aac, so the pointer is taken back at the end of the test.
    ecf.ECF().SetAAC(&aac);

    const char* formas = "Verifique as formas de pagamento";
    const char* excede = "Pagamento com cartão não pode exceder valor a ser pago!";
    // One pre-sale, the rows typed for it and the expected outcome. The rows are given by the name
    // of the payment form, so their order here does not matter.
    struct Caso {
        int cliente;
        const char* total;
        bool trocoEmCartao;
        std::vector<std::pair<const char*, const char*>> linhas;
        const char* aviso;  // empty: the sale closes
        const char* troco;  // the change window, empty: none
        const char* h2;     // the change-on-card record, empty: none
    };
    // Examples with customer 2 and 100 due: a card of 105 gives 5,00 back on the card and leaves a
    // record, 110,01 exceeds the 10,00 limit by a cent, and 50 in cash with 60 on the card gives
    // 10,00 back in cash. Customer 1 is refused in each of the overpaid cases.
    const Caso casos[] = {
        // Short of the amount due.
        {1, "50", false, {{"DINHEIRO", "40"}}, formas, "", ""},
        // A row after the one that covered: refused with a TEF form; without, the consumer
        // gets no change out of the card, an identified customer gets it in cash.
        {1, "50", false, {{"DINHEIRO", "50"}, {"CARTAO TEF", "10"}}, formas, "", ""},
        {1, "50", false, {{"DINHEIRO", "50"}, {"CARTAO CREDITO", "10"}}, excede, "", ""},
        {2, "50", false, {{"DINHEIRO", "50"}, {"CARTAO CREDITO", "10"}}, "", "R$ 10,00", ""},
        // A card with the rows beyond the amount due, for the default customer.
        {1, "100", true, {{"CARTAO CREDITO", "105"}}, excede, "", ""},
        {1, "100", false, {{"DINHEIRO", "50"}, {"CARTAO CREDITO", "60"}}, excede, "", ""},
        // An identified customer: the card beyond the amount due is change on it, up to R$ 10,00.
        {2, "100", true, {{"CARTAO CREDITO", "105"}}, "", "R$ 5,00", "5.0000/20370190000146/111.444.777-35/TROCO"},
        {2, "100", true, {{"CARTAO CREDITO", "110,01"}}, "Troco no cartão não pode exeder o valor de R$10,00", "",
         ""},
        {2, "100", false, {{"DINHEIRO", "50"}, {"CARTAO CREDITO", "60"}}, "", "R$ 10,00", ""},
        {2, "100", false, {{"CARTAO CREDITO", "50"}, {"CONSULTA CHEQUE", "50"}},
         "Você só não pode ter Cheque e Cartão na mesma venda!", "", ""},
    };
    namespace ui = platform::ui;
    TFrmVendasCaixa tela(nullptr, dm, ecf, fiscal);
    tela.Venda_.AbrirCaixaSeFechado = [] { return true; };
    tela.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    tela.Show();
    ProcessEvents();
    int n = 0;
    // One sale screen serves all the cases, so each must leave it without an open sale. The
    // running number gives each case its own pre-sale, 101 onwards, and its own password, "LIM1"
    // onwards.
    for (const Caso& k : casos) {
        ++n;
        const std::string senha = "LIM" + std::to_string(n);
        sql("INSERT INTO PRE_VENDA (COD_PRE, COD_EMP, STATUS_PRE, SENHA_FECHAR_VENDA, COD_CLI, COD_VEND) VALUES (" +
            std::to_string(100 + n) + ", 1, 0, '" + senha + "', " + std::to_string(k.cliente) + ", 1)");
        // A single item whose price is the case's total. The totals in the table are whole
        // numbers, so their text can go into the SQL as it stands.
        sql("INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, PRODUTO_PROMOCAO, "
            "CANCELADO) VALUES (" + std::to_string(100 + n) + ", 1, " + produto + ", 1, 1, " + k.total +
            ", 0, 'N', 0)");
        // Whether change may go back on the card is read from the PAF identification, so it is set
        // before the checkout of this case opens.
        aac.IdentPAF().Paf.TrocoEmCartao = k.trocoEmCartao;
        tela.MostraAuxVenda("Senha Pré Venda", 0);
        ProcessEvents();
        tela.EdtAuxVenda->SetText(senha);
        Focus(*tela.EdtAuxVenda);
        PressKey(ui::VK_RETURN);
        ProcessEvents();
        ASSERT_EQ(Venda().CodCliente, k.cliente) << n;
        ASSERT_EQ(Venda().TotalVenda, C(k.total)) << n;
        // Kept so that a refused case can be shown to have the same sale still open.
        const int venda = Venda().CodVenda;
        avisos.clear();
        bool refusado = false;
        OnNextModal([&](ui::Form& form) {
            auto& f = dynamic_cast<fechamento::TFrmFechaVenda&>(form);
            ProcessEvents();
            // Typed as the cashier does: the other rows first, since the cash's
            // proposal gives way to any of them, then the cash handed over.
            const int linhas = f.DBGridFormas->RowCount();
            // Types the amount for row i if the case names that form, otherwise leaves the row
            // alone. It first checks that the edit really is in that row, since a wrong position
            // would put the amount on another form.
            auto digita = [&](int i) {
                EXPECT_EQ(f.LinhaEditor(), i) << n;
                for (const auto& [forma, v] : k.linhas)
                    if (f.DBGridFormas->Cells(0, i) == forma) Type(v);
            };
            for (int i = 1; i < linhas; ++i) {
                PressKey(ui::VK_DOWN);
                digita(i);
            }
            for (int i = 1; i < linhas; ++i) PressKey(ui::VK_UP);
            digita(0);
            PressKey(ui::VK_F5);
            ProcessEvents();
            // Any result other than mrOk means that the confirmation refused. OK must still be
            // enabled so that the cashier can try again, and the window has to be closed here or
            // the modal loop would go on.
            if (f.ModalResult() != ui::mrOk) {
                refusado = true;
                EXPECT_TRUE(f.Fechamento.OkHabilitado) << n;
                f.Close();
            }
        });
        std::string troco;
        // Queued only when change is expected. A handler that is not used up would take the
        // checkout window of the next case, and its cast would throw.
        if (*k.troco)
            OnNextModal([&](ui::Form& form) {
                troco = dynamic_cast<fechamento::TfrmTroco&>(form).Mostra->Caption();
                form.Close();
            });
        Focus(*tela.EdtCodBarra);
        PressKey(ui::VK_F5);
        ProcessEvents();
        std::string todos;
        for (const auto& a : avisos) todos += a + "\n";
        // A refusal is expected exactly when the case names a notice; the collected notices are
        // printed to show why it went the other way.
        EXPECT_EQ(refusado, *k.aviso != 0) << n << ": " << todos;
        if (*k.aviso) {
            EXPECT_EQ(avisos, std::vector<std::string>{k.aviso}) << n;
            EXPECT_EQ(Venda().CodVenda, venda) << n;
            // The refused sale is still open with its items. It is cancelled so that the next
            // pre-sale can be called on a free screen.
            ASSERT_TRUE(tela.Venda_.CancelaTudo(false));
        } else {
            EXPECT_EQ(Venda().CodVenda, 0) << n << ": " << todos;
        }
        EXPECT_EQ(troco, k.troco) << n;
        platform::db::Query q(tdb.Db());
        // The fields are joined into one text to compare them at once. The amount appears as the
        // database writes it, "5.0000", not with a decimal comma. No row gives an empty text,
        // which is what most cases expect.
        q.SetSQL("SELECT VALOR || '/' || CNPJ_CRED || '/' || CPF || '/' || TITULO FROM TROCO_CARTAO_H2");
        q.Open();
        const std::string h2 = q.Eof() ? "" : q.Fields(0).AsString();
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        EXPECT_EQ(h2, k.h2) << n;
        // Emptied after each case, otherwise the record of the one with change on the card would
        // also be found by those after it.
        sql("DELETE FROM TROCO_CARTAO_H2");
    }
    // Detaches the local aac before it goes out of scope.
    ecf.ECF().SetAAC(nullptr);
    tela.Hide();
}

// A payment program that does not answer: the checkout's "Cancelar" appears
// while the customer is waited for, and its click ends the wait; the card
// is not approved, nothing is recorded and the grid is back for another form
// (the button stays until the response state or a cancellation hides it).
TEST_F(Fechamento, CancelarInterrompeOProgramaDePagamento) {
    CaixaComTEFNaPasta();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(dm.sessao.TipoTEF, devices::tef::gpVeSPague);
    // Each command except "executar" is answered with the same sequence number and return code 1.
    // For "executar" the action has no replies, so the register is left waiting for the payment.
    devices::tef::testing::TPeerVeSPague programa([](devices::tef::TOrviTEFDVeSPagueCmd& p) {
        devices::tef::testing::TPeerVeSPague::TAcao a;
        if (p.Servico() != "executar")
            a.respostas.push_back(devices::tef::testing::FrameVS(
                {{"sequencial", std::to_string(p.Sequencial())}, {"retorno", "1"}, {"servico", p.Servico()}}));
        return a;  // the payment is never answered
    });
    sys::TIniFile ini(pasta.File("PafEcf.ini"));
    ini.WriteString("ConfiguracaoLocal", "VESPAGUE_PORTA", std::to_string(programa.Porta()));
    ini.WriteString("ConfiguracaoLocal", "VESPAGUE_ESPERA_MAXIMA", "30");  // the test's bound only
    namespace ui = platform::ui;
    TFrmVendasCaixa tela(nullptr, dm, ecf, fiscal);
    tela.Venda_.AbrirCaixaSeFechado = [] { return true; };
    tela.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    tela.Show();
    ProcessEvents();
    Focus(*tela.EdtCodBarra);
    Type("7896006711117");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    const int venda = Venda().CodVenda;
    // Both start with the value that would fail the checks below, so those also fail if the
    // checkout never opens.
    bool visivelAntes = true, clicado = false;
    std::string recusa;
    OnNextModal([&](ui::Form& form) {
        auto& f = dynamic_cast<fechamento::TFrmFechaVenda&>(form);
        ProcessEvents();
        visivelAntes = f.bCancelarResp->Visible();
        while (f.LinhaEditor() < 8) PressKey(ui::VK_DOWN);
        ASSERT_EQ(f.DBGridFormas->Cells(0, 8), "CARTAO TEF");
        // The whole sale, one item of 27,90, goes on the TEF row. Moving down makes the grid take
        // the typed amount.
        Type("27,90");
        PressKey(ui::VK_DOWN);
        // The key press below does not return while the payment is waited for, so the click has to
        // come from a timer that fires inside that wait. It looks for the button each 50 ms and
        // clicks only once.
        ui::Timer operador(&f);
        operador.SetInterval(50);
        operador.OnTimer = [&](ui::Component&) {
            if (clicado || !f.bCancelarResp->Visible()) return;
            clicado = true;
            f.bCancelarResp->Click();
        };
        // Registered inside the checkout's handler and before F5, since the notice of the
        // interruption opens while that key is still being handled.
        OnNextModal([&](ui::Form& box) {
            recusa = dynamic_cast<common::TfrmDialog&>(box).Men->Caption();
            box.Close();
        });
        PressKey(ui::VK_F5);
        // By now the wait is over. The timer is stopped so that it cannot click in what follows.
        operador.SetEnabled(false);
        // The amount typed for the card is taken out of its row again, because nothing was
        // approved.
        EXPECT_EQ(f.Fechamento.Grade[8].VALOR, C("0"));
        f.Close();
    });
    Focus(*tela.EdtCodBarra);
    PressKey(ui::VK_F5);
    ProcessEvents();
    EXPECT_FALSE(visivelAntes);
    EXPECT_TRUE(clicado);
    // rfind with position 0 matches only at the start, so this checks the beginning of the message
    // and allows further text after it.
    EXPECT_EQ(recusa.rfind("Transação TEF interrompida pelo operador.", 0), 0u) << recusa;
    EXPECT_EQ(Venda().CodVenda, venda);
    EXPECT_EQ(Venda().PagamentosEfetuados.size(), 0u);
    tela.Hide();
}

// F10: every currency of the register's table with what is owed in it; ten
// dollars paid are cash in reais, and the grid takes the rest.
TEST_F(Fechamento, OutraMoedaPeloF10) {
    EstadoVenda& v = Venda();
    v.CodCliente = v.CodClientePadrao = 1;
    v.CodFormaPagamento = 1;
    v.TotalVenda = C("57,80");
    fechamento::TFrmFechaVenda f(nullptr, dm, ecf, fiscal);
    ASSERT_TRUE(f.Fechamento.Cria());
    f.Fechamento.Mostra();
    f.Atualiza();
    f.Show();
    ProcessEvents();
    OnNextModal([&](platform::ui::Form& form) {
        auto& m = dynamic_cast<fechamento::TfrmMoedas&>(form);
        // Two currencies are expected, and the ASSERTs protect the indexes 0 and 1 used below.
        ASSERT_EQ(m.cbbMoedas->Items().Count(), 2);
        ASSERT_EQ(m.lblValorMoeda.size(), 2u);
        EXPECT_EQ(m.lblDescMoeda[0]->Caption(), "DOLAR");
        EXPECT_EQ(m.lblValorMoeda[0]->Name(), "lblValorMoedaDOLAR");
        EXPECT_EQ(m.lblValorMoeda[0]->Caption(), "11,01");  // 57,80 / 5,25
        EXPECT_EQ(m.lblValorMoeda[1]->Caption(), "10,14");  // 57,80 / 5,70
        Focus(*m.edtValor);
        Type("10");
        // Ten dollars at 5,25 pay 52,50 of the 57,80. The 5,30 left is 1,01 dollars, and the
        // labels are refreshed while the window is still open.
        m.Paga();
        EXPECT_EQ(m.lblValorMoeda[0]->Caption(), "1,01");  // 5,30 left
        form.Close();
    });
    PressKey(platform::ui::VK_F10);
    ProcessEvents();
    ASSERT_EQ(Venda().PagamentosEfetuados.size(), 1u);
    EXPECT_EQ(Venda().PagamentosEfetuados[0].DESCRICAO, "DINHEIRO");
    // The payment is recorded as cash and in reais: 10 x 5,25 = 52,50.
    EXPECT_EQ(Venda().PagamentosEfetuados[0].VALOR, C("52,5"));
    EXPECT_EQ(f.edtPago->Value(), 52.5);
    // The cash row now proposes the rest, 57,80 - 52,50 = 5,30.
    EXPECT_EQ(f.DBGridFormas->Cells(1, 0), "5,30");
    f.Hide();
}

// Two windows that deal with the customer: the lookup, which writes the chosen code and name into
// edits of its caller, and the consumer's data for the coupon, which checks the document before
// changing the sale.
TEST_F(Fechamento, ConsultaDeClienteEConsumidorDoCupom) {
    {
        platform::db::Query q(tdb.Db());
        q.SetSQL("UPDATE CLIENTE SET ATIVO_CLI = 'S' WHERE COD_CLI = 1");
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    // Plain edits with no form stand in for the caller's fields; the lookup gets their addresses
    // and fills them when a customer is chosen.
    platform::ui::Edit codigo(nullptr), nome(nullptr);
    OnNextModal([&](platform::ui::Form& form) {
        auto& c = dynamic_cast<fechamento::TFrmConsCli&>(form);
        EXPECT_EQ(c.Caption(), "Consulta de Cliente");
        c.EdtCons->SetText("CONSUMIDOR");
        c.Pesquisa();
        EXPECT_EQ(c.Grid->RowCount(), 1);
        EXPECT_TRUE(c.BtnLocalizar->Enabled());
        ProcessEvents();
        SavePng(c, Png("pos-consulta-cliente.png"));
        c.Escolhe();
    });
    // Returns once the handler above has chosen the only customer found, so the two edits can be
    // read straight away.
    fechamento::TFrmConsCli::Abre(nullptr, dm, 9, &codigo, &nome);
    EXPECT_EQ(codigo.Text(), "1");
    EXPECT_EQ(nome.Text(), "CONSUMIDOR FINAL");

    // The consumer of the coupon: the coupon's mark of no document is not proposed
    // (it would be refused as typed); a document that is no CPF or CNPJ is refused.
    Venda().CodCliente = 1;
    // This is the value a freshly reset sale starts with, since nothing in the test has set it.
    ASSERT_EQ(Venda().DadosConsumidor.Documento, "999.999.999-99");
    fechamento::TFrmDadosClienteECF f(nullptr, dm, fiscal);
    EXPECT_EQ(f.EdtNome->Text(), "CONSUMIDOR FINAL");
    EXPECT_EQ(f.EdtCNPJ->Text(), "");
    f.EdtCNPJ->SetText("999.999.999-99");
    std::string aviso;
    OnNextModal([&](platform::ui::Form& form) {
        aviso = dynamic_cast<common::TfrmDialog&>(form).Men->Caption();
        form.Close();
    });
    // A refused document makes Grava() return false after showing the notice, which the handler
    // above has to close.
    EXPECT_FALSE(f.Grava());
    EXPECT_EQ(aviso, "CPF/CNPJ inválido");
    f.EdtCNPJ->SetText("111.444.777-35");
    // The spaces around the name are there on purpose: the stored one is trimmed to "MARIA". The
    // document keeps its punctuation.
    f.EdtNome->SetText(" MARIA ");
    EXPECT_TRUE(f.Grava());
    EXPECT_EQ(Venda().DadosConsumidor.Nome, "MARIA");
    EXPECT_EQ(Venda().DadosConsumidor.Documento, "111.444.777-35");
}

// Brand and code of a card taken on a separate POS terminal, returned through two reference
// arguments.
TEST_F(Fechamento, DadosDoCartaoPOS) {
    // codigo starts with some text so that the cancelled call at the end can be seen to empty it.
    std::string bandeira, codigo = "x";
    OnNextModal([](platform::ui::Form& form) {
        auto& p = dynamic_cast<fechamento::TfrmDadosPOS&>(form);
        EXPECT_EQ(p.cbBandeira->ItemIndex(), 0);  // "VISA" first
        EXPECT_EQ(p.lblForma->Caption(), "CARTAO CREDITO");
        p.cbBandeira->SetItemIndex(5);
        p.edtCodigo->SetText("A1B2");
        p.Sim->Click();
    });
    fechamento::TfrmDadosPOS::ShowDadosCartaoPOS(nullptr, bandeira, codigo, 27.8, "CARTAO CREDITO");
    // The list index counts from 0, so index 5 is the sixth brand and comes back as the two-digit
    // code "06".
    EXPECT_EQ(bandeira, "06");  // ELO
    EXPECT_EQ(codigo, "A1B2");
    OnNextModal([](platform::ui::Form& form) { form.Close(); });
    fechamento::TfrmDadosPOS::ShowDadosCartaoPOS(nullptr, bandeira, codigo, 27.8, "CARTAO CREDITO");
    // Closing the window without confirming does not keep what the variables held: the brand
    // becomes "99" and the code is emptied.
    EXPECT_EQ(bandeira, "99");
    EXPECT_EQ(codigo, "");
}

// With the closing screens off the customer window confirms the instalments
// on its own, but never for a customer who needs a supervisor's release.
TEST_F(Fechamento, DadosDoClienteConfirmaSozinhoSoSemLiberacao) {
    platform::db::Query q(tdb.Db());
    // Customer 5 has a limit of 500 and no debts in these rows; customer 6 has the same limit and
    // already owes 600. Sale type 3 makes three instalments. The sales are numbered 900 plus the
    // customer, which the loop and the query below rely on.
    for (const char* c : {
             "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, LIMITE_CLI, "
             "CONTROLAR_LIMITE) VALUES (5, 'F', 'JOAO CREDITO', 'S', 'PR', 500, 'S') MATCHING (COD_CLI)",
             "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, LIMITE_CLI, "
             "CONTROLAR_LIMITE) VALUES (6, 'F', 'ANA DEVEDORA', 'S', 'PR', 500, 'S') MATCHING (COD_CLI)",
             "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
             "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (901, 1, 1, CURRENT_DATE, 6, CURRENT_DATE + 5, 600, "
             "1, 1, 1)",
             "UPDATE OR INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, "
             "DIASENTREPARC_TPV, POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (3, '3X', 'P', 3, 30, 30, "
             "'N', 0, 1) MATCHING (COD_TPV)",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, CANCELADA_VEN) VALUES (905, 1, 1, 0)",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, CANCELADA_VEN) VALUES (906, 1, 1, 0)"}) {
        q.SetSQL(c);
        q.ExecSQL();
    }
    tdb.Db().DefaultTransaction().Commit();
    // Receivables and the person authorised of the customer's sale (900 + customer).
    auto parcelas = [&](int cliente) {
        // Gives, for example, "3/ADM": the number of instalments and the person authorised. The
        // LEFT JOIN keeps a sale that has none, and counting COD_CTR skips its NULL, so that case
        // reads "0/-".
        q.SetSQL("SELECT COUNT(C.COD_CTR) || '/' || COALESCE(MAX(V.DESC_PESSOA_AUTORIZADA), '-') FROM VENDAS V "
                 "LEFT JOIN CONTAS_RECEBER C ON C.COD_VENDA = V.COD_VEN WHERE V.COD_VEN = " +
                 std::to_string(900 + cliente));
        q.Open();
        const std::string r = q.Fields(0).AsString();
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return r;
    };
    // With the closing screens off, Mostra() starts the timer that confirms the window without a
    // click.
    dm.config.MostraTelaFechamento = false;
    dm.sessao.NomeUsu = "ADM";
    EstadoVenda& v = Venda();
    v.CodClientePadrao = 1;
    v.CodTipoVenda = 3;
    int pedidos = 0;
    for (int cliente : {5, 6}) {
        v.CodCliente = cliente;
        v.CodVenda = 900 + cliente;
        fechamento::TFrmDadosCliente d(nullptr, dm);
        d.Dados.Tag = 1;
        d.Dados.ValorParcelar = C("100");
        // The comma operator counts the request and then answers false. The count must stay at 0,
        // so the timer may not even ask for a release.
        d.Dados.PedeLiberacao = [&](checkout::TLiberacao, std::string&, std::string&) { return ++pedidos, false; };
        d.Mostra();
        EXPECT_TRUE(d.tmrFechar->Enabled());
        OnNextModal([&](platform::ui::Form&) {
            // The timer is fired by hand instead of waiting for it. It must switch itself off, or
            // it would try to confirm again.
            Fire(*d.tmrFechar);
            EXPECT_FALSE(d.tmrFechar->Enabled());
            // For customer 5 the 100 fits in the limit of 500, so the window confirms and closes
            // itself. Customer 6 is past his limit, so it stays open and has to be cancelled here
            // to end the modal loop.
            if (cliente == 6) {
                // Over the limit: the window waits and nothing is written.
                EXPECT_EQ(d.EdtAutorizado->Text(), "");
                EXPECT_EQ(parcelas(6), "0/-");
                d.Cancela();
            }
        });
        d.ShowModal();
        EXPECT_EQ(d.Confirmado, cliente == 5) << cliente;
        if (cliente == 5) {
            EXPECT_EQ(parcelas(5), "3/ADM");
        }
    }
    EXPECT_EQ(pedidos, 0);
    // The closing screens on: no timer.
    dm.config.MostraTelaFechamento = true;
    v.CodCliente = 5;
    fechamento::TFrmDadosCliente d(nullptr, dm);
    d.Dados.Tag = 1;
    d.Mostra();
    EXPECT_FALSE(d.tmrFechar->Enabled());
}

// "&Alterar" and "&Exclui" over the sale's receivables: refusals save
// nothing, a saved edit and a confirmed deletion show in the reloaded grid.
TEST_F(Fechamento, AlteraEExcluiParcelasDaVenda) {
    platform::db::Query q(tdb.Db());
    for (const char* c : {
             "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, LIMITE_CLI, "
             "CONTROLAR_LIMITE) VALUES (5, 'F', 'JOAO CREDITO', 'S', 'PR', 500, 'S') MATCHING (COD_CLI)",
             "UPDATE OR INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, "
             "DIASENTREPARC_TPV, POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (3, '3X', 'P', 3, 30, 30, "
             "'N', 0, 1) MATCHING (COD_TPV)",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, CANCELADA_VEN) VALUES (905, 1, 1, 0)"}) {
        q.SetSQL(c);
        q.ExecSQL();
    }
    tdb.Db().DefaultTransaction().Commit();
    // All stored instalments in one text, as "number:amount:due date" separated by spaces.
    // Comparing two of these texts shows whether anything at all was written.
    auto gravadas = [&] {
        q.SetSQL("SELECT LIST(PARCELA_CTR || ':' || VALOR_CTR || ':' || VENCTO_CTR, ' ') FROM "
                 "(SELECT PARCELA_CTR, VALOR_CTR, VENCTO_CTR FROM CONTAS_RECEBER WHERE COD_VENDA = 905 "
                 "ORDER BY PARCELA_CTR)");
        q.Open();
        const std::string r = q.Fields(0).AsString();
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return r;
    };
    EstadoVenda& v = Venda();
    v.CodCliente = 5;
    v.CodVenda = 905;
    v.CodTipoVenda = 3;
    fechamento::TFrmDadosCliente d(nullptr, dm);
    d.Dados.Tag = 1;
    d.Dados.ValorParcelar = C("100");
    d.Mostra();
    EXPECT_FALSE(d.BtnAlterar->Enabled());
    v.PermiteAlterarParcelas = true;
    // The permission is looked at in Mostra(), so the window has to be shown again after the flag
    // changes.
    d.Mostra();
    ASSERT_TRUE(d.BtnAlterar->Enabled());
    ASSERT_TRUE(d.BtnExclui->Enabled());
    ASSERT_TRUE(d.Ok());
    // Row 0 is the heading, so three instalments make four rows.
    ASSERT_EQ(d.GridParcelas->RowCount(), 4);
    // 100,00 in three parts of 33,33 leaves a cent over, and the last instalment takes it: 33,34.
    EXPECT_EQ(d.GridParcelas->Cells(3, 3), "33,34");
    const std::string antes = gravadas();

    // The last instalment: each refusal, then 40,00 due on 10/01/2030.
    d.GridParcelas->SetRow(3);
    OnNextModal([&](platform::ui::Form& form) {
        auto& f = dynamic_cast<fechamento::TFrmAlteraParcela&>(form);
        EXPECT_EQ(f.Caption(), "Alterar Parcelas");
        f.EdtVencimento->SetText("31/02/2030");
        // The exit handler is called directly. 31 February is no date, so "Data Inválida" is the
        // first notice, which is checked after the window has closed.
        f.EdtVencimento->OnExit(*f.EdtVencimento);
        struct Caso {
            double valor;
            const char *emissao, *vencimento, *aviso;
        };
        // Each case breaks one field and leaves the other two valid, so the notice can only come
        // from that field.
        for (const Caso& c : {Caso{0, "01/01/2030", "10/01/2030", "Digite o valor"},
                              Caso{40, "", "10/01/2030", "Digite a data de emissão"},
                              Caso{40, "01/01/2030", "", "Digite a data de vencimento"}}) {
            f.EdtValor->SetValue(c.valor);
            f.EdtEmissao->SetText(c.emissao);
            f.EdtVencimento->SetText(c.vencimento);
            EXPECT_FALSE(f.Ok()) << c.aviso;
            EXPECT_EQ(avisos.back(), c.aviso);
        }
        // Three refusals later the stored instalments still read as they did before the window
        // opened.
        EXPECT_EQ(gravadas(), antes);
        f.EdtValor->SetValue(40);
        f.EdtEmissao->SetText("01/01/2030");
        f.EdtVencimento->SetText("10/01/2030");
        EXPECT_TRUE(f.Ok());
    });
    avisos.clear();
    d.BtnAlterar->Click();
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.front(), "Data Inválida");
    EXPECT_EQ(d.GridParcelas->Cells(3, 3), "40,00");
    EXPECT_EQ(d.GridParcelas->Cells(2, 3), "10/01/2030");
    // The stored form differs from the one on screen: a point in the amount and the year first in
    // the date.
    EXPECT_NE(gravadas().find("3:40.00:2030-01-10"), std::string::npos) << gravadas();

    // Deleting the first: "No" keeps it, "Yes" removes it.
    std::vector<std::string> perguntas;
    bool sim = false;
    // sim is captured by reference, so changing the variable changes the answer given to the next
    // question.
    dm.Pergunta = [&](const std::string& texto, const std::string& titulo) {
        perguntas.push_back(titulo + "|" + texto);
        return sim;
    };
    d.GridParcelas->SetRow(1);
    d.BtnExclui->Click();
    EXPECT_EQ(d.GridParcelas->RowCount(), 4);
    sim = true;
    // The row is selected again so that the second attempt surely points at the first instalment.
    d.GridParcelas->SetRow(1);
    d.BtnExclui->Click();
    EXPECT_EQ(perguntas, std::vector<std::string>(2, "Atenção|Confirma a Exclusão da Parcela?"));
    ASSERT_EQ(d.GridParcelas->RowCount(), 3);
    // The remaining instalments keep their numbers: after the first is deleted, the list starts
    // with 2.
    EXPECT_EQ(d.GridParcelas->Cells(0, 1), "2");
    EXPECT_EQ(gravadas().rfind("2:", 0), 0u) << gravadas();
}

// The cheque record's cheque and customer card show what was stored.
TEST_F(Fechamento, DadosDoChequeEDoCadastroDoCliente) {
    platform::db::Query q(tdb.Db());
    for (const char* c : {
             "UPDATE OR INSERT INTO BANCO (COD_BAN, NOME_BAN) VALUES (41, 'BANCO QUARENTA') MATCHING (COD_BAN)",
             "UPDATE CLIENTE SET BLOQUEADO_CLI = 'S', ENDRES_CLI = 'RUA A, 10', BAIRES_CLI = 'CENTRO', "
             "CIDRES_CLI = 'CURITIBA', ESTRES_CLI = 'PR', CELULAR_CLI = '41999990000', NASCIMENTO_CLI = '1980-05-02', "
             "PONTO_REFERENCIA = 'PERTO DA PRACA' WHERE COD_CLI = 1",
             "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, AGENCIA_CHE, CONTA_CHE, NUMERO_CHE, "
             "EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, OBS_CHE, COD_EMP) VALUES (77, 1, 1, 41, '0123', '45678-9', '000321', "
             "'2030-01-02', '2030-02-01', 1234.5, 'PRE-DATADO', 1)"}) {
        q.SetSQL(c);
        q.ExecSQL();
    }
    tdb.Db().DefaultTransaction().Commit();
    // Reads the customer with his cheques. The result may be empty, hence the check before it is
    // used.
    const auto r = checkout::RegistroCheques(dm, 1);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Cheques.size(), 1u);
    fechamento::TFrmDadosCheque ch(nullptr, r->Cheques[0].Cheque);
    EXPECT_EQ(ch.Caption(), "Dados do Cheque");
    // Campo() finds a value by its label. The amounts and dates must come out in Brazilian form,
    // 1234.5 as "1.234,50". Customer and issuer are both customer 1, so the two names are the
    // same.
    for (const auto& [campo, valor] : std::vector<std::pair<std::string, std::string>>{
             {"Código", "77"}, {"Valor", "1.234,50"}, {"Emissão", "02/01/2030"}, {"Vencimento", "01/02/2030"},
             {"Cliente", "1"}, {"Nome", r->NOME_CLI}, {"Banco", "41"}, {"Nome do Banco", "BANCO QUARENTA"},
             {"Agência", "0123"}, {"Conta", "45678-9"}, {"Número", "000321"}, {"Emitente", r->NOME_CLI},
             {"Obs.", "PRE-DATADO"}})
        EXPECT_EQ(ch.Campo(campo), valor) << campo;

    fechamento::TFrmDadosCadCliente cad(nullptr, dm, 1, r->NOME_CLI);
    EXPECT_EQ(cad.Caption(), "Dados do Cliente");
    // The fields are checked inside the modal handler, while ShowModal() below has the window
    // open.
    OnNextModal([&](platform::ui::Form& form) {
        EXPECT_EQ(cad.Campo("Endereço"), "RUA A, 10");
        EXPECT_EQ(cad.Campo("Bairro"), "CENTRO");
        EXPECT_EQ(cad.Campo("Cidade"), "CURITIBA");
        EXPECT_EQ(cad.Campo("Celular"), "41999990000");
        EXPECT_EQ(cad.Campo("Nascimento"), "02/05/1980");
        EXPECT_EQ(cad.Campo("Ponto de Referência"), "PERTO DA PRACA");
        // "Ref." shows the credit kind, which is the CH given to customer 1 in SetUp.
        EXPECT_EQ(cad.Campo("Ref."), "CH");
        EXPECT_EQ(cad.LBloqueado->Caption(), "BLOQUEADO");
        EXPECT_EQ(cad.LBloqueado->Font().color, platform::ui::clRed);
        form.Close();
    });
    cad.ShowModal();
}

// The cheque record: F2 hands the lookup's customer back, the amounts come
// from the stored cheques, and choosing the customer makes the sale a cheque sale.
TEST_F(Fechamento, ConsultaDeCheque) {
    platform::db::Query q(tdb.Db());
    // Three cheques in three states: 81 has a return date (200), 82 has neither date and is open
    // (300), and 83 has a deposit date (150). The issue dates differ so that the order of the grid
    // can be checked.
    for (const char* c : {
             "UPDATE CLIENTE SET CONTROLAR_LIMITE = 'N', LIMITE_CHEQUE = 1000, OBS_VENDA = 'SO PRE-DATADO', "
             "BLOQUEADO_CLI = 'N', ATIVO_CLI = 'S' WHERE COD_CLI = 1",
             "UPDATE OR INSERT INTO BANCO (COD_BAN, NOME_BAN) VALUES (41, 'BANCO QUARENTA') MATCHING (COD_BAN)",
             "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, VALOR_CHE, EMISSAO_CHE, VENCTO_CHE, PRIDEV_CHE, COD_EMP) "
             "VALUES (81, 1, 1, 41, 200, '2030-01-01', '2030-03-01', '2030-01-10', 1)",
             "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, VALOR_CHE, EMISSAO_CHE, VENCTO_CHE, COD_EMP) "
             "VALUES (82, 1, 1, 41, 300, '2030-01-03', '2030-03-01', 1)",
             "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, VALOR_CHE, EMISSAO_CHE, VENCTO_CHE, PRIDEP_CHE, COD_EMP) "
             "VALUES (83, 1, 1, 41, 150, '2030-01-02', '2030-03-01', '2030-01-05', 1)"}) {
        q.SetSQL(c);
        q.ExecSQL();
    }
    tdb.Db().DefaultTransaction().Commit();
    TVendasCaixa venda(dm, ecf, fiscal);
    fechamento::TFrmConsCheque f(nullptr, dm, venda);
    EXPECT_EQ(f.Caption(), "Consulta de Cheque");
    int liberacoes = 0;
    // Counts the requests for a release and refuses them; further down it is replaced by one that
    // agrees.
    f.PedeLiberacao = [&] { return ++liberacoes, false; };
    f.Show();
    EXPECT_EQ(f.EdtCodCli->Text(), "");

    // F2 elsewhere brings the focus to the code; F2 there opens the lookup.
    Focus(*f.MemoObs);
    PressKey(platform::ui::VK_F2);
    EXPECT_TRUE(f.EdtCodCli->Focused());
    OnNextModal([&](platform::ui::Form& form) {
        auto& l = dynamic_cast<fechamento::TFrmConsCli&>(form);
        EXPECT_EQ(l.Consulta.Tag, 3);
        // In the customer lookup index 0 searches by code, so the text typed is the customer's
        // number.
        l.ComboCons->SetItemIndex(0);
        l.EdtCons->SetText("1");
        l.Pesquisa();
        l.Escolhe();
    });
    PressKey(platform::ui::VK_F2);
    EXPECT_EQ(f.EdtCodCli->Text(), "1");
    EXPECT_EQ(f.LTipoCredito->Caption(), "CH");
    EXPECT_EQ(f.EdtLimite->Value(), 1000);
    EXPECT_EQ(f.MemoObs->Text(), "SO PRE-DATADO");
    EXPECT_FALSE(f.EdtNomeCli->Text().empty());

    f.BuscaCliente();
    EXPECT_EQ(f.EdtChequesOK->Value(), 150);
    EXPECT_EQ(f.EdtChequesDev->Value(), 200);
    EXPECT_EQ(f.EdtChequesAberto->Value(), 300);
    // 1000 of limit less 200 returned and 300 open leaves 500. The deposited 150 no longer counts
    // against it.
    EXPECT_EQ(f.EdtSaldo->Value(), 500);
    EXPECT_EQ(f.EdtSaldo->Font().color, platform::ui::clNavy);
    EXPECT_EQ(f.LAtivo->Caption(), "");
    ASSERT_EQ(f.Grid->RowCount(), 4);
    EXPECT_EQ(f.Grid->Cells(0, 1), "82");  // newest issue first
    EXPECT_EQ(f.Grid->Cells(5, 3), "1ª DEVOLUÇÃO");
    // Cheque 81 has the oldest issue date and so comes last, in row 3 under the heading. A
    // returned cheque is red; the open one in row 1 has no colour of its own.
    EXPECT_EQ(f.Grid->RowColor(3), platform::ui::clRed);
    EXPECT_FALSE(f.Grid->RowColor(1));

    // With the limit control on and no limit the supervisor is asked; refused, nothing changes.
    Venda().CodFormaPagamento = 0;
    q.SetSQL("UPDATE CLIENTE SET CONTROLAR_LIMITE = 'S', LIMITE_CHEQUE = 0 WHERE COD_CLI = 1");
    q.ExecSQL();
    tdb.Db().DefaultTransaction().Commit();
    // The window works on the record it has read, so the new limit counts only after reading
    // again. With limit 0 and 500 outstanding the balance is negative, hence the red.
    f.BuscaCliente();
    EXPECT_TRUE(Venda().ControlarLimite);
    EXPECT_EQ(f.EdtSaldo->Font().color, platform::ui::clRed);
    EXPECT_FALSE(f.Seleciona());
    EXPECT_EQ(liberacoes, 1);
    EXPECT_EQ(Venda().CodFormaPagamento, 0);

    f.PedeLiberacao = [&] { return ++liberacoes, true; };
    // Set to 0 so that the check below shows that it is Seleciona() that writes the customer into
    // the sale.
    Venda().CodCliente = 0;
    EXPECT_TRUE(f.Seleciona());
    EXPECT_EQ(liberacoes, 2);
    EXPECT_EQ(Venda().CodCliente, 1);
    EXPECT_EQ(Venda().CodFormaPagamento, dm.BuscaFormaPagamento("CH"));
    EXPECT_EQ(venda.info2, "Cliente : " + f.EdtNomeCli->Text());
    EXPECT_EQ(venda.info3, "Tipo venda : CHEQUE");

    // Cancelling puts back the sale screen's defaults.
    f.Cancela();
    EXPECT_EQ(venda.info2, "Cliente : CONSUMIDOR FINAL");
    EXPECT_EQ(venda.info3, "Tipo venda : A VISTA");
    EXPECT_EQ(Venda().CodFormaPagamento, dm.BuscaFormaPagamento("DN"));
    EXPECT_TRUE(f.Visible());
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(avisos.empty()) << avisos.front();
}

// The card-payment menu returns the chosen option; the field window refuses
// a month out of range and stays open, then returns the visible edit's text.
TEST_F(Fechamento, MenuECampoDoTEF) {
    // Starts at 9, which is no index of the list, so a result of 1 must come from the window.
    int item = 9;
    OnNextModal([&](platform::ui::Form& form) {
        auto& f = dynamic_cast<fechamento::TFrmMenuTEF&>(form);
        EXPECT_EQ(f.Caption(), "Menu Administrativo");
        EXPECT_EQ(f.Titulo->Caption(), "Escolha uma opção");
        EXPECT_EQ(f.ListBox1->ItemIndex(), 0);
        EXPECT_FALSE(f.Memo1->Visible());
        EXPECT_FALSE(f.BitBtn3->Visible());
        f.ListBox1->SetItemIndex(1);
        f.BitBtn1->Click();
    });
    // With no lines given the memo stays hidden. The result is an index counted from 0, so
    // choosing "B" gives 1.
    EXPECT_TRUE(fechamento::TFrmMenuTEF::Mostra(nullptr, dm, "Escolha uma opção", {"A", "B"}, {}, item));
    EXPECT_EQ(item, 1);
    OnNextModal([&](platform::ui::Form& form) { dynamic_cast<fechamento::TFrmMenuTEF&>(form).BitBtn2->Click(); });
    EXPECT_FALSE(fechamento::TFrmMenuTEF::Mostra(nullptr, dm, "T", {"A"}, {"linha"}, item));
    // Cancelling returns false and leaves the caller's variable at the earlier choice.
    EXPECT_EQ(item, 1);

    std::string resposta;
    OnNextModal([&](platform::ui::Form& form) {
        auto& f = dynamic_cast<fechamento::TFrmCampoTEF&>(form);
        EXPECT_EQ(f.Caption(), "OnObtemCampo");
        EXPECT_TRUE(f.EdtData->Visible());
        EXPECT_FALSE(f.Edit1->Visible());
        EXPECT_FALSE(f.Edit2->Visible());
        // Month 13 does not exist, so the button shows the notice and keeps the window open. The
        // second click, with 05/30, is the one that closes it.
        f.EdtData->SetText("13/30");
        f.BitBtn1->Click();
        EXPECT_EQ(avisos.back(), "Data Inválida! ");
        EXPECT_TRUE(f.Visible());
        f.EdtData->SetText("05/30");
        f.BitBtn1->Click();
    });
    EXPECT_TRUE(fechamento::TFrmCampoTEF::Mostra(nullptr, dm, "Validade", checkout::TCampoTEF::MesAno, resposta));
    EXPECT_EQ(resposta, "05/30");
    // Given a value beforehand to show that "1234", typed and then cancelled, does not reach the
    // caller.
    resposta = "guardado";
    OnNextModal([&](platform::ui::Form& form) {
        auto& f = dynamic_cast<fechamento::TFrmCampoTEF&>(form);
        EXPECT_TRUE(f.Edit2->Visible());
        f.Edit2->SetText("1234");
        f.BitBtn2->Click();
    });
    EXPECT_FALSE(fechamento::TFrmCampoTEF::Mostra(nullptr, dm, "Senha", checkout::TCampoTEF::Texto, resposta));
    EXPECT_EQ(resposta, "guardado");
}

// The checkout's code fields: each case types a code, leaves the field and
// finds the name, the one notice the service gives (none for an empty code
// or for leaving to "&Sair") and the focus back on a refusal.
struct CasoCampo {
    const char* campo;  // the code edit, by name
    const char* codigo;
    const char* nome;   // in the name edit after leaving (none beside it: not looked at)
    const char* aviso;  // "" none
};

// Runs the statements in one transaction and commits at the end. If one of them throws, the commit
// is not reached.
void Executa(platform::db::Database& db, std::initializer_list<const char*> sqls) {
    platform::db::Query q(db);
    for (const char* c : sqls) {
        q.SetSQL(c);
        q.ExecSQL();
    }
    db.DefaultTransaction().Commit();
}

// Finds an edit by its exact component name, capitals included. The result is null when no
// component has the name or when the one found is not an edit.
platform::ui::Edit* EditDe(platform::ui::Form& f, const std::string& nome) {
    for (std::size_t i = 0; i < f.ComponentCount(); ++i)
        if (f.Components(i)->Name() == nome) return dynamic_cast<platform::ui::Edit*>(f.Components(i));
    return nullptr;
}

// Adds the rows that the code fields need and the helpers that try those fields. The tests using
// it check what happens on leaving a code: the name found, the notice and the place of the focus.
class CamposDoFechamento : public Fechamento {
protected:
    void SetUp() override {
        // The base set-up comes first, since it connects the database and loads the demo rows that
        // are changed here.
        Fechamento::SetUp();
        // Each customer stands for one rule: 1 is the plain default one, 5 owes 100 of a 500
        // limit, 6 is ten days overdue with five allowed, 7 is blocked and 9 is a cheque customer.
        // Brand 61 is active and 62 is not. Sale 907 receives what the windows store.
        Executa(tdb.Db(),
                {"UPDATE CLIENTE SET ATIVO_CLI = 'S', BLOQUEADO_CLI = 'N', CONTROLAR_LIMITE = 'N' WHERE COD_CLI = 1",
                 "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, LIMITE_CLI, "
                 "CONTROLAR_LIMITE, BLOQUEADO_CLI) VALUES (5, 'F', 'JOAO CREDITO', 'S', 'PR', 500, 'S', 'N') "
                 "MATCHING (COD_CLI)",
                 "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, ATRAZO_MAXIMO_CLI, "
                 "BLOQUEADO_CLI) VALUES (6, 'F', 'ANA ATRASADA', 'S', 'PR', 5, 'N') MATCHING (COD_CLI)",
                 "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, BLOQUEADO_CLI) "
                 "VALUES (7, 'F', 'RUI BLOQUEADO', 'S', 'CH', 'S') MATCHING (COD_CLI)",
                 "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, BLOQUEADO_CLI, "
                 "CONTROLAR_LIMITE, LIMITE_CHEQUE, OBS_VENDA) VALUES (9, 'F', 'MARIA CHEQUE', 'S', 'CH', 'N', 'N', 300, "
                 "'SO A VISTA') MATCHING (COD_CLI)",
                 "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
                 "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (911, 1, 1, CURRENT_DATE, 5, CURRENT_DATE + 5, 100, "
                 "1, 1, 1)",
                 "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
                 "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (912, 1, 1, CURRENT_DATE - 40, 6, CURRENT_DATE - 10, "
                 "50, 1, 1, 1)",
                 "UPDATE OR INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, "
                 "DIASPRIPARC_TPV, DIASENTREPARC_TPV, POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (3, "
                 "'3X', 'P', 3, 30, 30, 'N', 0, 1) MATCHING (COD_TPV)",
                 "UPDATE OR INSERT INTO BANCO (COD_BAN, NOME_BAN) VALUES (41, 'BANCO QUARENTA') MATCHING (COD_BAN)",
                 "UPDATE OR INSERT INTO BANDEIRAS_CARTAO (CODIGO, DESCRICAO, ATIVO, TAXA_CREDITO, TAXA_DEBITO, "
                 "DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO) VALUES (61, 'VISA TESTE', 'S', 3, 1, 30, 1, 'C') MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO BANDEIRAS_CARTAO (CODIGO, DESCRICAO, ATIVO, TAXA_CREDITO, TAXA_DEBITO, "
                 "DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO) VALUES (62, 'ELO PARADA', 'N', 3, 1, 30, 1, 'D') MATCHING (CODIGO)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, CANCELADA_VEN) VALUES (907, 1, 1, 0)"});
    }
    // Tries each case in order on the same window: type the code, move the focus to destino, which
    // runs the field's exit check, and compare. The last case stays on screen, and some callers go
    // on to check figures that depend on it.
    void ConfereCampos(platform::ui::Form& f, platform::ui::Control& destino, const std::vector<CasoCampo>& casos) {
        for (const CasoCampo& c : casos) {
            SCOPED_TRACE(std::string(c.campo) + " = '" + c.codigo + "'");
            platform::ui::Edit* cod = EditDe(f, c.campo);
            ASSERT_NE(cod, nullptr);
            // c.campo + 6 skips "EdtCod", so "EdtCodBanco" leads to "EdtNomeBanco". The names
            // given in the cases must therefore begin with those six letters. A window with no
            // such edit gives null, and the name is not checked.
            platform::ui::Edit* nome = EditDe(f, std::string("EdtNome") + (c.campo + 6));
            Focus(*cod);
            cod->SetText(c.codigo);
            // A marker: if the check runs, the name is replaced or emptied; if it was skipped,
            // "ANTES" is still there.
            if (nome) nome->SetText("ANTES");
            avisos.clear();
            Focus(destino);
            EXPECT_EQ(avisos, *c.aviso ? std::vector<std::string>{c.aviso} : std::vector<std::string>{});
            if (nome) {
                EXPECT_EQ(nome->Text(), c.nome);
            }
            // The focus comes back to the code exactly when there was a notice.
            EXPECT_EQ(cod->Focused(), *c.aviso != 0);
            // A refused code keeps the focus until it is mended or emptied.
            if (*c.aviso) cod->SetText("");
        }
    }
    // F2 in `cod`: the customer lookup opens with `tag` and hands `cliente` back.
    void EscolheCliente(platform::ui::Edit& cod, int tag, int cliente) {
        Focus(cod);
        // Tag and customer are copied into the handler, which runs later, when F2 opens the
        // lookup.
        OnNextModal([tag, cliente](platform::ui::Form& form) {
            auto& l = dynamic_cast<fechamento::TFrmConsCli&>(form);
            EXPECT_EQ(l.Consulta.Tag, tag);
            l.ComboCons->SetItemIndex(0);
            l.EdtCons->SetText(std::to_string(cliente));
            l.Pesquisa();
            l.Escolhe();
        });
        PressKey(platform::ui::VK_F2);
    }
    // Returns the first field of the first row as text. It does not look for an empty result, so
    // it is meant for queries that yield a row, such as the COUNTs used here.
    std::string Uma(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.Open();
        const std::string r = q.Fields(0).AsString();
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return r;
    }
};

// The customer lookup marks a blocked customer in its row and refuses him with
// the station's notice, the lookup left open; any other is handed over.
TEST_F(CamposDoFechamento, ConsultaDeClienteMarcaERecusaOBloqueado) {
    const struct {
        const char* busca;
        const char* linha;
        int escolhido;
        std::vector<std::string> avisos;
    } casos[] = {{"RUI", "RUI BLOQUEADO  (BLOQUEADO)", 0, {"Cliente Bloqueado \nVerifique com a Gerência"}},
                 {"MARIA CHEQUE", "MARIA CHEQUE", 9, {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.busca);
        fechamento::TFrmConsCli f(nullptr, dm, 4);
        int escolhido = 0;
        // Called only when a customer is handed over, so escolhido staying at 0 shows the refusal.
        f.AoEscolher = [&](const checkout::TClienteConsulta& e) { escolhido = e.COD_CLI; };
        f.Show();
        f.EdtCons->SetText(c.busca);
        f.Pesquisa();
        ASSERT_EQ(f.Grid->RowCount(), 1);
        EXPECT_EQ(f.Grid->Cells(1, 0), c.linha);
        // The button is enabled for the blocked customer too; he is refused only when chosen.
        EXPECT_TRUE(f.BtnLocalizar->Enabled());
        avisos.clear();
        f.Escolhe();
        EXPECT_EQ(escolhido, c.escolhido);
        EXPECT_EQ(avisos, c.avisos);
        // mrNone means that the lookup has not ended, so another customer can still be picked.
        EXPECT_EQ(f.ModalResult(), c.escolhido ? platform::ui::mrOk : platform::ui::mrNone);
        f.Close();
    }
}

TEST_F(CamposDoFechamento, LancamentoDeCheques) {
    // Opened for sale 907 with 10,00 to cover and customer 1.
    fechamento::TFrmLancCheques f(nullptr, dm, 907, C("10"), 1);
    f.Show();
    // Customer 5 exists and is not blocked, but his credit kind PR rules him out as issuer of a
    // cheque, while 9 with CH is accepted. An empty code is no error: the name is just cleared.
    ConfereCampos(f, *f.EdtObs,
                  {{"EdtCodCliente", "1", "CONSUMIDOR FINAL", ""},
                   {"EdtCodCliente", "999", "", "Cliente não Cadastrado"},
                   {"EdtCodCliente", "", "", ""},
                   {"EdtCodCliente", "7", "", "Cliente BLOQUEADO"},
                   {"EdtCodEmitente", "7", "", "Cliente BLOQUADO"},
                   {"EdtCodEmitente", "5", "", "Cliente não tem como tipo de crédito CHEQUE/TODOS"},
                   {"EdtCodEmitente", "9", "MARIA CHEQUE", ""},
                   {"EdtCodBanco", "41", "BANCO QUARENTA", ""},
                   {"EdtCodBanco", "5", "", "Banco não Cadastrado"},
                   {"EdtCodBanco", "", "", ""}});
    // Leaving for "&Sair" checks nothing.
    ConfereCampos(f, *f.BtnSair, {{"EdtCodCliente", "999", "ANTES", ""}, {"EdtCodBanco", "5", "ANTES", ""}});
    // Codes take digits only.
    Focus(*f.EdtCodBanco);
    f.EdtCodBanco->SetText("");
    Type("4x1");
    EXPECT_EQ(f.EdtCodBanco->Text(), "41");

    // The lookup is opened with tag 4 for the customer and 5 for the issuer, and each choice must
    // land in its own pair of fields.
    EscolheCliente(*f.EdtCodCliente, 4, 9);
    EXPECT_EQ(f.EdtCodCliente->Text(), "9");
    EXPECT_EQ(f.EdtNomeCliente->Text(), "MARIA CHEQUE");
    EscolheCliente(*f.EdtCodEmitente, 5, 1);
    EXPECT_EQ(f.EdtCodEmitente->Text(), "1");
    EXPECT_EQ(f.EdtNomeEmitente->Text(), "CONSUMIDOR FINAL");
    f.Hide();
}

// The cheque entry: the bank by its lookup (F2), the due date from the days,
// a cheque written and deleted once confirmed, a due date that is no date
// refused with nothing written.
TEST_F(CamposDoFechamento, LancamentoDeChequesBancoDatasEExclusao) {
    fechamento::TFrmLancCheques f(nullptr, dm, 907, C("10"), 9);
    f.Show();
    ProcessEvents();
    EXPECT_TRUE(f.EdtDias->Focused());
    EXPECT_EQ(f.EdtDataEmi->Text(), sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    Focus(*f.EdtCodBanco);
    OnNextModal([](platform::ui::Form& form) {
        auto& b = dynamic_cast<fechamento::TFrmConsBanco&>(form);
        EXPECT_EQ(b.Caption(), "Consulta de Banco");
        b.ComboCons->SetItemIndex(0);  // "Palavra Chave"
        b.EdtCons->SetText("QUARENTA");
        b.Pesquisa();
        ASSERT_EQ(b.Linhas.size(), 1u);
        b.Escolhe();
    });
    PressKey(platform::ui::VK_F2);
    ProcessEvents();
    EXPECT_EQ(f.EdtCodBanco->Text(), "41");
    EXPECT_EQ(f.EdtNomeBanco->Text(), "BANCO QUARENTA");
    // After the choice the focus goes on to the branch, so the cashier need not confirm the code
    // again.
    EXPECT_TRUE(f.EdtAgencia->Focused());
    struct Caso {
        const char* dias;
        double vencimento;  // days from today
    };
    // The order counts: the case with 0 days comes last and leaves today as the due date, which
    // the cheque stored below is then searched by.
    for (const Caso& c : {Caso{"30", 30}, Caso{"0", 0}}) {
        Focus(*f.EdtDias);
        f.EdtDias->SetText(c.dias);
        // Leaving the days field is what calculates the due date.
        Focus(*f.EdtNumero);
        EXPECT_EQ(f.EdtDataVenc->Text(), sys::FormatDateTime("dd/mm/yyyy", sys::Date() + c.vencimento)) << c.dias;
    }
    f.EdtCodBanco->SetText("41");
    f.EdtNumero->SetText("000123");
    f.EdtValor->SetValue(10);
    ASSERT_TRUE(f.Ok()) << (avisos.empty() ? "" : avisos.back());
    EXPECT_EQ(Uma("SELECT COUNT(*) FROM CHEQUE WHERE COD_VENDA = 907 AND VENCTO_CHE = CURRENT_DATE"), "1");
    // This grid has no heading row: one cheque is one row, and row 0 is the cheque itself.
    ASSERT_EQ(f.Grid->RowCount(), 1);
    // No due date: nothing written.
    f.EdtCodBanco->SetText("41");
    f.EdtValor->SetValue(5);
    avisos.clear();
    EXPECT_FALSE(f.Ok());
    EXPECT_EQ(avisos, std::vector<std::string>{"Erro ao Gravar o Cheque"});
    EXPECT_EQ(Uma("SELECT COUNT(*) FROM CHEQUE WHERE COD_VENDA = 907"), "1");
    // "&Excluir": answered No keeps the cheque, Yes deletes it.
    f.Grid->SetRow(0);
    std::vector<std::string> perguntas;
    bool resposta = false;
    // The answer is read from resposta at each question, so the same button can be tried with No
    // and then with Yes.
    dm.Pergunta = [&](const std::string& t, const std::string& titulo) {
        perguntas.push_back(titulo + ": " + t);
        return resposta;
    };
    f.BtnExcluir->OnClick(*f.BtnExcluir);
    EXPECT_EQ(Uma("SELECT COUNT(*) FROM CHEQUE WHERE COD_VENDA = 907"), "1");
    resposta = true;
    f.BtnExcluir->OnClick(*f.BtnExcluir);
    EXPECT_EQ(perguntas, std::vector<std::string>(2, "Atenção: Confirma a Exclusão do Cheque?"));
    EXPECT_EQ(Uma("SELECT COUNT(*) FROM CHEQUE WHERE COD_VENDA = 907"), "0");
    EXPECT_EQ(f.Grid->RowCount(), 0);
    f.Hide();
}

// The customer and sale type fields of the instalment window, with the credit figures that come
// with the customer.
TEST_F(CamposDoFechamento, ClienteETipoDeVendaAPrazo) {
    EstadoVenda& v = Venda();
    v.CodClientePadrao = 1;
    v.CodTipoVenda = 3;
    fechamento::TFrmDadosCliente d(nullptr, dm);
    d.Dados.Tag = 0;
    d.Mostra();
    d.Show();
    EXPECT_EQ(d.EdtNomeTPV->Text(), "3X");
    // The list ends with customer 5 on purpose, because the checks that follow read his figures
    // from the window.
    ConfereCampos(d, *d.EdtAutorizado,
                  {{"EdtCodTPV", "", "", "Digite o código do do Tipo de Venda"},
                   {"EdtCodTPV", "77", "", "Tipo de Venda não Cadastrada"},
                   {"EdtCodTPV", "3", "3X", ""},
                   {"EdtCodCli", "999", "", "Cliente não Cadastrado"},
                   {"EdtCodCli", "", "", ""},
                   {"EdtCodCli", "5", "JOAO CREDITO", ""}});
    // The customer found shows his credit and sets the sale's limit control.
    EXPECT_EQ(d.LCredito->Caption(), "PROMISSORIA");
    EXPECT_EQ(d.EdtLimite->Value(), 500);
    EXPECT_EQ(d.EdtDev->Value(), 100);
    // Limit 500 less the 100 he owes leaves 400.
    EXPECT_EQ(d.EdtSaldo->Value(), 400);
    EXPECT_TRUE(Venda().ControlarLimite);
    // Unknown: the figures go with the name.
    ConfereCampos(d, *d.EdtAutorizado, {{"EdtCodCli", "998", "", "Cliente não Cadastrado"}});
    EXPECT_EQ(d.EdtLimite->Value(), 0);
    EXPECT_EQ(d.EdtSaldo->Value(), 0);

    EscolheCliente(*d.EdtCodCli, 0, 5);
    EXPECT_EQ(d.EdtCodCli->Text(), "5");
    EXPECT_EQ(d.EdtNomeCli->Text(), "JOAO CREDITO");

    // Ten days overdue against a maximum of five: the notice, and the window closes.
    Focus(*d.EdtCodCli);
    // His debt fell due ten days ago. Unlike the other refusals, this one does not keep the focus
    // in the field but ends the window as cancelled.
    d.EdtCodCli->SetText("6");
    avisos.clear();
    Focus(*d.EdtAutorizado);
    EXPECT_EQ(avisos, std::vector<std::string>{"O Cliente ultrapassou o atrazo máximo que é de 5 dias"});
    EXPECT_EQ(d.ModalResult(), platform::ui::mrCancel);
    d.Hide();
}

// Brand and customer of a card sale: the checks on leaving the fields, and the same check again on
// OK.
TEST_F(CamposDoFechamento, BandeiraEClienteDoCartao) {
    Venda().CodVenda = 907;
    fechamento::TFrmDadosAdm a(nullptr, dm, C("50"));
    a.Show();
    // The inactive brand 62 is treated like one that does not exist. The last case empties the
    // code, so the card type must be empty too.
    ConfereCampos(a, *a.EdtValor,
                  {{"EdtCodBandeira", "61", "VISA TESTE", ""},
                   {"EdtCodBandeira", "62", "", "Bandeira não cadastrada"},
                   {"EdtCodBandeira", "", "", ""}});
    EXPECT_EQ(a.EdtTipo->Text(), "");
    ConfereCampos(a, *a.EdtValor, {{"EdtCodBandeira", "61", "VISA TESTE", ""}});
    EXPECT_EQ(a.EdtTipo->Text(), "CRÉDITO");
    // Leaving for "&Sair" checks nothing.
    ConfereCampos(a, *a.BtnSair, {{"EdtCodBandeira", "62", "ANTES", ""}});

    // The customer's name beside its code; the one found becomes the sale's.
    Venda().CodCliente = 0;
    // The name edit of this window is EdtNomeCLi, with a capital L, so ConfereCampos does not find
    // it and ignores the expected name. It is compared by hand in the next lines.
    ConfereCampos(a, *a.EdtValor,
                  {{"EdtCodCli", "999", "", "Cliente não Cadastrado"}, {"EdtCodCli", "1", "", ""}});
    EXPECT_EQ(a.EdtNomeCLi->Text(), "CONSUMIDOR FINAL");
    EXPECT_EQ(Venda().CodCliente, 1);
    ConfereCampos(a, *a.EdtValor, {{"EdtCodCli", "999", "", "Cliente não Cadastrado"}});
    EXPECT_EQ(a.EdtNomeCLi->Text(), "");
    // A refused code clears the name on screen but does not take the customer out of the sale.
    EXPECT_EQ(Venda().CodCliente, 1);
    // Leaving for "&Sair" checks nothing.
    ConfereCampos(a, *a.BtnSair, {{"EdtCodCli", "999", "", ""}});
    // F2 hands the code and its name back.
    EscolheCliente(*a.EdtCodCli, 9, 5);
    EXPECT_EQ(a.EdtCodCli->Text(), "5");
    EXPECT_FALSE(a.EdtNomeCLi->Text().empty());

    // The code changed to a brand refused without leaving it: "&OK" writes nothing.
    const std::string linhas = "SELECT COUNT(*) || ':' || COALESCE(MAX(CODIGO_BANDEIRA), 0) FROM "
                               "CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = 907";
    // SetText does not move the focus, so the exit check has not run. Ok() has to check the brand
    // itself.
    a.EdtCodBandeira->SetText("62");
    avisos.clear();
    EXPECT_FALSE(a.Ok());
    EXPECT_EQ(avisos, std::vector<std::string>{"Bandeira não cadastrada"});
    // The text is the number of receivables and the highest brand code: "0:0" means that nothing
    // was written, "1:61" one for brand 61.
    EXPECT_EQ(Uma(linhas), "0:0");
    a.EdtCodBandeira->SetText("61");
    a.EdtValor->SetValue(50);
    EXPECT_TRUE(a.Ok());
    EXPECT_EQ(Uma(linhas), "1:61");
    a.Hide();
}

// The card receivables recorded for the sale are listed; "&Exclui" deletes the
// grid's one once confirmed, and clears the fields in every case.
TEST_F(CamposDoFechamento, ParcelasDoCartaoListadasEExcluidas) {
    Venda().CodVenda = 907;
    fechamento::TFrmDadosAdm a(nullptr, dm, C("50"));
    a.Show();
    EXPECT_EQ(a.GridParcelas->RowCount(), 0);
    a.EdtCodCli->SetText("5");
    a.EdtCodBandeira->SetText("61");
    // Two instalments of the 50,00 give two rows of 25,00; this grid has no heading, so they are
    // rows 0 and 1.
    a.EdtParcelamento->SetText("2");
    ASSERT_TRUE(a.Ok());
    ASSERT_EQ(a.GridParcelas->RowCount(), 2);
    EXPECT_EQ(a.GridParcelas->Cells(3, 0), "25,00");
    EXPECT_EQ(a.GridParcelas->Cells(5, 1), "VISA TESTE");
    // Queues the answer to the next question. It must be called before the button, once for each
    // click.
    const auto responde = [this](bool sim) {
        OnNextModal([sim](platform::ui::Form& box) {
            auto* d = dynamic_cast<common::TfrmDialog*>(&box);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Men->Caption(), "Confirma a Exclusão da Parcela?");
            if (sim) d->SimClick();
            else d->NaoClick();
        });
    };
    const std::string linhas = "SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = 907";
    a.GridParcelas->SetRow(1);
    // The brand is typed again before answering No, so that the field being empty afterwards shows
    // that it is cleared even when nothing is deleted.
    a.EdtCodBandeira->SetText("61");
    responde(false);
    a.BtnExclui->OnClick(*a.BtnExclui);
    EXPECT_EQ(Uma(linhas), "2");
    EXPECT_EQ(a.EdtCodBandeira->Text(), "");
    // Selected anew, so that the deletion answered with Yes has a row to act on.
    a.GridParcelas->SetRow(1);
    responde(true);
    a.BtnExclui->OnClick(*a.BtnExclui);
    EXPECT_EQ(Uma(linhas), "1");
    EXPECT_EQ(a.GridParcelas->RowCount(), 1);
    a.Hide();
}

// F2 in the brand code: the brand lookup; an inactive brand is red and refused, an active one fills the field.
TEST_F(CamposDoFechamento, ConsultaDeBandeirasPeloF2) {
    Venda().CodVenda = 907;
    fechamento::TFrmDadosAdm a(nullptr, dm, C("50"));
    a.Show();
    std::vector<std::string> vistos;
    // Opens the lookup with F2, searches in the given way, notes the rows found and tries to
    // choose one. The notes go to vistos, with "(vermelha)" after a name whose row is red.
    auto consulta = [&](int tipo, const std::string& texto, int linha) {
        Focus(*a.EdtCodBandeira);
        OnNextModal([&, tipo, texto, linha](platform::ui::Form& form) {
            auto& c = dynamic_cast<fechamento::TFrmConsAdmCartaoCredito&>(form);
            EXPECT_EQ(c.Caption(), "Consulta Bandeiras de Cartão");
            c.ComboCons->SetItemIndex(tipo);
            c.EdtCons->SetText(texto);
            c.Pesquisa();
            std::string l;
            for (int r = 0; r < c.Grid->RowCount(); ++r)
                l += c.Grid->Cells(1, r) + (c.Grid->RowColor(r) == std::optional<platform::ui::TColor>(platform::ui::clRed) ? "(vermelha)" : "") + ";";
            vistos.push_back(l);
            c.Grid->SetRow(linha);
            c.Escolhe();
            // A refused brand leaves the lookup open. It has to be closed here, or the key press
            // that opened it would not return.
            if (c.Showing()) c.Close();
        });
        PressKey(platform::ui::VK_F2);
        ProcessEvents();
    };
    // "Palavra Chave" finds both; the inactive one is refused and nothing is filled.
    avisos.clear();
    consulta(0, "E", 0);
    // Both names contain an E. They come in order of name, so row 0 is the inactive ELO PARADA,
    // and choosing it is refused.
    EXPECT_EQ(vistos.back(), "ELO PARADA(vermelha);VISA TESTE;");
    EXPECT_EQ(avisos, std::vector<std::string>{"Bandeira desativada"});
    EXPECT_EQ(a.EdtCodBandeira->Text(), "");
    // "Nome" begins with the text; the chosen brand fills code, name and type.
    consulta(1, "VIS", 0);
    EXPECT_EQ(vistos.back(), "VISA TESTE;");
    EXPECT_EQ(a.EdtCodBandeira->Text(), "61");
    EXPECT_EQ(a.EdtNomeBandeira->Text(), "VISA TESTE");
    EXPECT_EQ(a.EdtTipo->Text(), "CRÉDITO");
    // "Código" with nothing typed lists every brand by code.
    consulta(2, "", 0);
    // By code the order turns round: 61 is VISA TESTE and 62 is ELO PARADA.
    EXPECT_EQ(vistos.back(), "VISA TESTE;ELO PARADA(vermelha);");
    a.Hide();
}

// The cheque window must act on the customer whose code it shows, also when another one was read
// before.
TEST_F(CamposDoFechamento, RegistroDeChequesDoCodigoMostrado) {
    TVendasCaixa venda(dm, ecf, fiscal);
    fechamento::TFrmConsCheque f(nullptr, dm, venda);
    f.PedeLiberacao = [] { return true; };
    f.Show();
    // Customer 5 exists, but his credit kind is PR, so this window gives the same notice as for an
    // unknown code.
    ConfereCampos(f, *f.MemoObs,
                  {{"EdtCodCli", "5", "", "Cliente não Cadastrado"},  // not a cheque customer
                   {"EdtCodCli", "", "", ""}});
    Focus(*f.EdtCodCli);
    f.EdtCodCli->SetText("1");
    // Leaves the record of customer 1 in the window, so the choice of customer 9 further down has
    // an older record to replace.
    f.BuscaCliente();
    ASSERT_TRUE(f.Registro);
    EXPECT_FALSE(f.EdtNomeCli->Text().empty());
    // A choice in the lookup shows its credit type, limit and note; the
    // selection takes that customer's record, not the one read before.
    EscolheCliente(*f.EdtCodCli, 3, 9);
    EXPECT_EQ(f.EdtCodCli->Text(), "9");
    EXPECT_EQ(f.EdtNomeCli->Text(), "MARIA CHEQUE");
    EXPECT_EQ(f.LTipoCredito->Caption(), "CH");
    EXPECT_EQ(f.EdtLimite->Value(), 300);
    EXPECT_EQ(f.MemoObs->Text(), "SO A VISTA");
    EXPECT_TRUE(f.Seleciona());
    // Customer 9 and not 1: the selection did not use the record that was read first.
    EXPECT_EQ(Venda().CodCliente, 9);
    EXPECT_EQ(venda.info2, "Cliente : MARIA CHEQUE");
    // An unknown code clears the window and the record.
    ConfereCampos(f, *f.MemoObs, {{"EdtCodCli", "998", "", "Cliente não Cadastrado"}});
    EXPECT_FALSE(f.Registro);
    EXPECT_EQ(f.LTipoCredito->Caption(), "");
    // Only the heading row is left.
    EXPECT_EQ(f.Grid->RowCount(), 1);
    f.Hide();
}

}  // namespace
}  // namespace pos
