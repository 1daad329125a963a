// The pre-sale and service-order forms on the demo station, opened from the
// main form's Movimentos rows of the program's real start-up: a pre-sale
// entered, closed with its password and cancelled from the consult through
// its registration on the printer; a service order entered, printed, consulted.
#include "pos/forms/main_form.h"
#include "pos/consultas/consultas_dav.h"
#include "pos/core/sessao.h"
#include "pos/forms/abertura_caixa.h"
#include "pos/forms/dav_importa_venda.h"
#include "pos/forms/dav_orcamento.h"
#include "pos/forms/os_ordem_servico.h"
#include "pos/forms/pre_venda.h"
#include "pos/forms/login_form.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/gerenciador/forms/gerenciador_forms.h"
#include "pos/startup.h"
#include "pos/tests/escolha_consulta.h"

#include <common/dialog.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/preview/previewform.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace pos {
namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;

// Drives the program through RunMVNFCe, as a real start would, on a station built anew for each
// test. The callback given to it runs after the sign-in and before the program asks about opening
// the register, so that question is answered by a handler registered at the callback's end.
// Handlers registered one after another are used up in the order the windows appear, so their
// order here must follow the program's. RunMVNFCe returns only when the program ends, and each
// test must therefore close the main form or the sale screen.
class PreVendaPrograma : public ui::testing::UiTest {
protected:
    // The program's sign-in answered as the demo's user.
    void EntraComoADM() {
        // Call this before RunMVNFCe: the sign-in window is the first modal of a start without a
        // password on the command line.
        OnNextModal([](ui::Form& f) {
            auto& login = dynamic_cast<TFrmSenha&>(f);
            login.Edtusu->SetText("ADM");
            login.Edtsenha->SetText("1234");
            login.BtnOKClick();
        });
    }
    // Two separate programs build the station and then add the till's data to it, so their order
    // is fixed. Paths are quoted for the shell and only standard output is dropped, so error text
    // still reaches the log. A failed command is a fatal failure in SetUp, and GoogleTest then
    // skips the test body.
    void SetUp() override {
        UiTest::SetUp();
        setenv("MV_HOME", home.Path().c_str(), 1);
        setenv("MV_DATA", dados.Path().c_str(), 1);
        // Made afresh for each test, never recovered: without forced writes.
        for (const std::string& cmd : {std::string("'") + MV_DEMO_STATION_EXE + "' --home '" + home.Path() +
                                           "' --data '" + dados.Path() + "' --escrita assincrona",
                                       std::string("'") + MV_DEMO_PDV_EXE + "' --home '" + home.Path() + "'"})
            ASSERT_EQ(std::system((cmd + " > /dev/null").c_str()), 0) << cmd;
    }
    void TearDown() override {
        gerenciador::Ambiente() = {};
        unsetenv("MV_HOME");
        unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    // The next modal is the message box with this text, answered Yes (or No).
    void Dialogo(const std::string& texto, bool sim = true, std::function<void()> depois = {}) {
        // The handler runs after Dialogo has returned, so the text, the answer and the follow-up
        // are captured by value.
        OnNextModal([this, texto, sim, depois](ui::Form& f) {
            auto* d = dynamic_cast<common::TfrmDialog*>(&f);
            // If the window is not a message box, its caption is recorded in brackets. The
            // comparison then fails showing what came up, and the window is closed so that the
            // program does not wait on it.
            const std::string visto = d ? d->Men->Caption() : "(" + f.Caption() + ")";
            textos += visto + "\n";
            EXPECT_EQ(visto, texto);
            if (d && sim) d->SimClick();
            else if (d) d->NaoClick();
            else f.Close();
            // depois runs after the answer has been given; the tests use it to close the main form
            // once opening the register is declined.
            if (depois) depois();
        });
    }
    // Reads the first field of the first row, or an empty string when there is none. The value is
    // copied out before the query closes and the scope commits.
    std::string Um(Programa& p, const std::string& sql) {
        platform::db::TransactionScope scope(p.DM->IBTransaction());
        platform::db::Query q(p.DM->IBDatabaseServer());
        q.SetSQL(sql);
        q.Open();
        std::string r = q.Eof() ? "" : q.Fields(0).AsString();
        q.Close();
        scope.Commit();
        return r;
    }
    // The commit is part of the call, so the change is in place before the test's next step.
    void Executa(Programa& p, const std::string& sql) {
        platform::db::TransactionScope scope(p.DM->IBTransaction());
        platform::db::Query q(p.DM->IBDatabaseServer());
        q.SetSQL(sql);
        q.ExecSQL();
        scope.Commit();
    }
    // Collects the text of each box answered by Dialogo. It is streamed into most checks, so a
    // failure shows which messages led up to it.
    std::string textos;
    sys::TempFolder home{"pos-prevenda"}, dados{"pos-prevenda-dados"};
};

// The three stages share one pre-sale: it is entered from M006, cancelled from M007, and its row
// is read after each stage. The entry must be closed properly, since the consult looks for it
// among the open ones.
TEST_F(PreVendaPrograma, EnteredClosedAndCancelledFromTheMainFormsRows) {
    EntraComoADM();
    bool entrou = false, consultou = false;
    // The name is a writable array because RunMVNFCe takes arguments as main does, as char
    // pointers ending in a null.
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    const int rc = RunMVNFCe(1, argv, [&](Programa& p) {
        TFrmPadraoPafECf& principal = *p.FrmPadraoPafECf;
        ASSERT_TRUE(principal.M006 && principal.M007);
        // The closing's cancelled coupons give their sale's stock back through the sale's procedures.
        EXPECT_TRUE(p.Fiscal->VendaPreVenda.EstornaEstoque);
        // A maximum delay of 10 days: the demo's late customer needs a supervisor's release.
        Executa(p, "UPDATE PARAMETROS SET ATRASO_MAXIMO = 10 WHERE COD_EMP = 1");
        OnNextModal([&](ui::Form& m) {
            auto& f = dynamic_cast<TFrmPreVenda&>(m);
            entrou = true;
            EXPECT_EQ(f.Caption(), "Pré_Venda");
            f.EdtCodcli->SetText("53");
            f.EdtCodVend->SetText("1");
            f.EdtCodTPV->SetText("1");
            // One refused save raises three windows: the customer's situation, the late payment
            // message and the supervisor's release. They are registered in that order, and closing
            // the last without a release makes the save return false with no pre-sale open.
            OnNextModal([](ui::Form& sit) {
                EXPECT_EQ(sit.Caption(), "Situação do Cliente");
                sit.Close();
            });
            Dialogo("O Cliente ultrapassou o atrazo máximo");
            OnNextModal([](ui::Form& libera) { libera.Close(); });  // no release
            EXPECT_FALSE(f.BtnGravarClick());
            EXPECT_FALSE(f.bPreVendaAberta());
            // F9 before a header is refused.
            Dialogo("Primeiro gravar o cabeçalho da nova pre-venda");
            // No header has been saved at this point, so the key must not record anything, only
            // raise the message.
            PressKey(ui::VK_F9);
            f.EdtCodcli->SetText("1");
            f.EdtCodVend->SetText("1");
            f.EdtCodTPV->SetText("1");
            ASSERT_TRUE(f.BtnGravarClick()) << textos;
            EXPECT_EQ(f.EdtSequencia->Text().size(), 10u);
            f.EdtCodPro->SetText("7896006711117");  // the barcode names the product
            f.EdtQuant->SetText("2");
            ASSERT_TRUE(f.GravaItem()) << textos;
            f.EdtCodPro->SetText("2701");
            ASSERT_TRUE(f.GravaItem()) << textos;
            // Two units and then one unit at 27,90 make 83,70. The second item sets no quantity,
            // so this also shows that the field went back to 1 after the first was saved.
            EXPECT_EQ(f.EdtTotalLiq->Caption(), "83,70");
            // The second line cancelled, the last one refused.
            f.GradeLinhas->SetRow(2);
            Dialogo("Confirma o Cancelamento do Item?");
            ASSERT_TRUE(f.CancelaItem());
            EXPECT_EQ(f.EdtTotalLiq->Caption(), "55,80");
            f.GradeLinhas->SetRow(1);
            Dialogo("Não pode cancelar todos os itens, cancele a pré-venda.");
            EXPECT_FALSE(f.CancelaItem());
            // Leaving with the pre-sale open is refused.
            Dialogo("Pré-Venda Aberta");
            // Close is called directly, yet the window stays up while the pre-sale is open; the
            // form itself refuses.
            f.Close();
            EXPECT_TRUE(f.Showing());
            OnNextModal([&](ui::Form& c) {
                auto& fecha = dynamic_cast<TFrmFechaPreVenda&>(c);
                EXPECT_EQ(fecha.Caption(), "Fechamento de Pre_Venda");
                EXPECT_EQ(fecha.EdtSubTotal->Text(), "55,80");
                // 55,80 less 0,80 is the 55.00 read from the table after the window closes. The
                // password typed next is stored with the pre-sale.
                fecha.EdtDescValor->SetText("0,80");
                fecha.EdtSenha->SetText("4321");
                EXPECT_TRUE(fecha.BtnOKClick());
            });
            PressKey(ui::VK_F5);
            EXPECT_FALSE(f.bPreVendaAberta());
            f.Close();
        });
        // The click returns only when the entry window has closed, so the row read below is the
        // finished one.
        principal.M006->Click();
        EXPECT_TRUE(entrou) << textos;
        EXPECT_EQ(Um(p, "SELECT STATUS_PRE || ' ' || TOTAL_PRE || ' ' || TRIM(SENHA_FECHAR_VENDA) FROM PRE_VENDA"),
                  "0 55.00 4321");

        OnNextModal([&](ui::Form& m) {
            auto& c = dynamic_cast<TFrmConsPreVenda&>(m);
            consultou = true;
            EXPECT_EQ(c.Caption(), "Consulta de Pré-Venda");
            // Setting the index from code is followed by an explicit call of the change handler,
            // so that the window prepares itself for that kind of search. Index 2 lists the open
            // pre-sales.
            c.ComboCons->SetItemIndex(2);
            c.ComboConsChange();
            c.BtnOkClick();
            // Two rows mean the titles and one pre-sale; a count of one, as after the
            // cancellation, means an empty list.
            ASSERT_EQ(c.GradeLinhas->RowCount(), 2);
            EXPECT_EQ(c.GradeLinhas->Cells(6, 1), "ABERTA");
            ASSERT_TRUE(c.BotaoCancelar->Enabled());
            // The sequence is read before the click, because the whole text of the question must
            // be known when its handler is registered.
            Dialogo("Confirma o Cancelamento da Pre_Venda " +
                    Um(p, "SELECT SEQUENCIA_PAF FROM PRE_VENDA") + " ?");
            c.BtnCancelarClick();
            // The item cancelled during the entry has to appear on the coupon as a cancelled item
            // too, so the pre-sale must keep that line and not delete it.
            EXPECT_NE(c.MemoCupom->Text().find("     Cancelamento do Item: 2"), std::string::npos) << textos;
            // The list of open ones is empty again.
            EXPECT_EQ(c.GradeLinhas->RowCount(), 1);
            // By date the cancelled one is listed in red.
            c.ComboCons->SetItemIndex(1);
            c.ComboConsChange();
            c.BtnOkClick();
            ASSERT_EQ(c.GradeLinhas->RowCount(), 2);
            EXPECT_EQ(c.GradeLinhas->Cells(6, 1), "CANCELADA");
            EXPECT_EQ(c.GradeLinhas->RowColor(1), std::optional<ui::TColor>(ui::clRed));
            // The kind saved on closing is the one selected at that moment. Without going back to
            // 2, the file checked further down would hold 1.
            c.ComboCons->SetItemIndex(2);
            c.Close();
        });
        principal.M007->Click();
        EXPECT_TRUE(consultou);
        // The status goes from 0, open, to 2, cancelled; the row itself is kept.
        EXPECT_EQ(Um(p, "SELECT STATUS_PRE FROM PRE_VENDA"), "2") << textos;
        // The consult's search kind is kept for the next time.
        EXPECT_EQ(sys::TIniFile(sys::FindFileNoCase(p.DM->Pasta, "dovuzazodav.ini"))
                      .ReadString("PosicaoCombobox", "FrmConsPreVenda.ComboCons"),
                  "2");
        // Then the program's own question; not opening the register leaves the main form, which ends it.
        Dialogo("Caixa ainda não foi aberto, deseja abrir o caixa?", false, [&p] { p.FrmPadraoPafECf->Close(); });
    });
    EXPECT_EQ(rc, 0) << textos;
}

// Unlike the pre-sale, the order has its seller on the item and not in the header, so the header
// can be saved without one. F5 prints and records it with no closing window between.
TEST_F(PreVendaPrograma, ServiceOrderEnteredClosedAndConsultedFromTheMainFormsRows) {
    EntraComoADM();
    bool entrou = false, consultou = false;
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    const int rc = RunMVNFCe(1, argv, [&](Programa& p) {
        TFrmPadraoPafECf& principal = *p.FrmPadraoPafECf;
        ASSERT_TRUE(principal.M009 && principal.M010);
        OnNextModal([&](ui::Form& m) {
            auto& f = dynamic_cast<TFrmDAVOrdemServico&>(m);
            entrou = true;
            EXPECT_EQ(f.Caption(), "Ordem de Serviço");
            Dialogo("Primeiro gravar o cabeçalho da OS");
            PressKey(ui::VK_F9);
            f.EdtPlaca->SetText("ABC-1234");
            f.EdtCodcli->SetText("1");
            // A missing brand takes the focus without a message.
            f.EdtCodTPV->SetText("1");
            // No handler is registered for this save, because the refusal must come without a
            // window; a message here would have nothing to answer it.
            EXPECT_FALSE(f.BtnGravarClick());
            f.EdtCodMarca->SetText("1");
            f.EdtCodModelo->SetText("1");
            ASSERT_TRUE(f.BtnGravarClick()) << textos;
            EXPECT_EQ(f.EdtNomeMarca->Text(), "FIAT");
            f.EdtCodPro->SetText("2701");
            f.EdtQuant->SetText("2");
            // The header was accepted without a seller, so the item is where the missing one is
            // refused. Once given, the name appears in the item's last checked column.
            Dialogo("Digite o Código do Vendedor");
            EXPECT_FALSE(f.GravaItem());
            f.EdtCodVend->SetText("1");
            ASSERT_TRUE(f.GravaItem()) << textos;
            EXPECT_EQ(f.EdtTotalProdutos->Caption(), "55,80");
            EXPECT_EQ(f.GradeLinhas->Cells(7, 1), "CAIXA");
            // Leaving with the order open is refused; F5 prints it as a DAV and records it.
            Dialogo("OS Aberta");
            f.Close();
            EXPECT_TRUE(f.Showing());
            PressKey(ui::VK_F5);
            EXPECT_FALSE(f.bOSAberta()) << textos;
            f.Close();
        });
        principal.M009->Click();
        EXPECT_TRUE(entrou) << textos;
        // The coupon's number differs from run to run, so the query only reports whether there is
        // one.
        EXPECT_EQ(Um(p, "SELECT TOTAL || ' ' || IIF(COO > 0, 'COO', 'sem') || ' ' || TRIM(PLACA) FROM ORDEM_SERVICO"),
                  "55.80 COO ABC-1234");

        OnNextModal([&](ui::Form& m) {
            auto& c = dynamic_cast<TFrmConsOrdemServico&>(m);
            consultou = true;
            EXPECT_EQ(c.Caption(), "Consulta de Ordem de Serviço");
            // A pasted number with other characters is refused as an empty one, nothing listed.
            c.ComboCons->SetItemIndex(0);
            c.ComboConsChange();
            // The letter stands once before and once after the digit, so a check of only the first
            // or last character would let one of them through. The focus is moved to the exit
            // button first; finding it back in the field shows that the refusal moved it.
            for (const char* colado : {"a1", "1a"}) {
                c.EdtCons->SetText(colado);
                Focus(*c.BotaoSair);
                c.BtnOkClick();
                EXPECT_TRUE(c.EdtCons->Focused()) << colado;
                EXPECT_EQ(c.GradeLinhas->RowCount(), 1) << colado;
            }
            c.ComboCons->SetItemIndex(1);
            c.ComboConsChange();
            c.BtnOkClick();
            // The title row plus one order. The rejected numbers above must not have kept the
            // order from being found now.
            ASSERT_EQ(c.GradeLinhas->RowCount(), 2);
            EXPECT_EQ(c.GradeLinhas->Cells(3, 1), "55,80");
            EXPECT_EQ(c.GradeLinhas->Cells(1, 1), "");
            c.Close();
        });
        principal.M010->Click();
        EXPECT_TRUE(consultou);
        // The program asks this after the callback has returned, so the handler is left waiting
        // here. p is captured by reference and stays valid because RunMVNFCe is still running when
        // it is used.
        Dialogo("Caixa ainda não foi aberto, deseja abrir o caixa?", false, [&p] { p.FrmPadraoPafECf->Close(); });
    });
    EXPECT_EQ(rc, 0) << textos;
}

// The budget from the main form's row M012: leaving its sale type saves the
// header at once (another connection reads it, so closing the program loses
// nothing), "&Alterar" changes it the same way, and the grid shows the line
// by order, code, product name, quantity, unit, price, total and discount.
TEST_F(PreVendaPrograma, BudgetHeaderSavedOnLeavingTheSaleTypeFromTheMainFormsRow) {
    EntraComoADM();
    bool entrou = false;
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    const int rc = RunMVNFCe(1, argv, [&](Programa& p) {
        // What another station reads: only what was committed.
        platform::db::Database outra(p.DM->IBDatabaseServer().Settings());
        outra.Open();
        // Each call takes its own scope on the second connection and so reads what has been
        // committed by then. A single long transaction could keep showing the state at its start.
        const auto le = [&outra](const std::string& sql) {
            return platform::db::QueryString(platform::db::Scoped{outra.DefaultTransaction()}, sql);
        };
        std::string codigo;  // the budget's
        OnNextModal([&](ui::Form& m) {
            auto& f = dynamic_cast<TFrmDavOrcamento&>(m);
            entrou = true;
            EXPECT_EQ(f.Caption(), "DAV [Orçamento]");
            // The item panel stays disabled until the header is saved, because an item needs a
            // budget to belong to.
            EXPECT_EQ(f.EdtCodcli->Text(), "");
            EXPECT_FALSE(f.Panel4->Enabled());
            f.EdtCodcli->SetText("1");
            f.EdtCodVend->SetText("1");
            Focus(*f.EdtCodTPV);
            f.EdtCodTPV->SetText("1");
            // There is no save button in this path: Tab leaves the sale type, and that exit
            // records the header. The text is therefore set with the focus already in the field.
            PressKey(ui::VK_TAB);
            ASSERT_TRUE(f.Aberto()) << textos;
            EXPECT_EQ(f.EdtSequencia->Text().size(), 10u);
            EXPECT_TRUE(f.EdtCodPro->Focused());
            EXPECT_FALSE(f.Panel3->Enabled());
            codigo = f.EdtCod->Text();
            // The sequence is padded to ten digits in the query to match the text in the window,
            // where its length was checked just above.
            EXPECT_EQ(le("SELECT COD_CLI || ':' || COD_VEND || ':' || COD_TPV || ':' || STATUS || ':' || "
                         "LPAD(SEQUENCIA_DAV, 10, '0') FROM ORCAMENTO WHERE CODIGO = " + codigo),
                      "1:1:1:0:" + f.EdtSequencia->Text());
            // "&Alterar" opens the header again; leaving the sale type saves the change.
            f.BotaoAlterar->Click();
            EXPECT_TRUE(f.Panel3->Enabled());
            EXPECT_TRUE(f.EdtCodcli->Focused());
            // No message is expected for customer 53 here. The pre-sale test gets one because it
            // first sets the maximum delay to 10 days.
            f.EdtCodcli->SetText("53");
            Focus(*f.EdtCodTPV);
            PressKey(ui::VK_TAB);
            EXPECT_FALSE(f.Panel3->Enabled()) << textos;
            EXPECT_EQ(le("SELECT COD_CLI FROM ORCAMENTO WHERE CODIGO = " + codigo), "53");
            // The same code after the change shows that the existing budget was updated and not a
            // second one recorded.
            EXPECT_EQ(f.EdtCod->Text(), codigo);
            // A line with a discount, typed as the operator does.
            Focus(*f.EdtCodPro);
            f.EdtCodPro->SetText("2701");
            // Each focus change fires the exit of the field before it: leaving the product code
            // fills in the name, and the last move, back to the code, leaves the discount before
            // the item is saved.
            Focus(*f.EdtQuant);
            EXPECT_FALSE(f.EdtNomePro->Text().empty());
            f.EdtQuant->SetText("2");
            Focus(*f.EdtDescVr);
            f.EdtDescVr->SetText("1,80");
            Focus(*f.EdtCodPro);
            ASSERT_TRUE(f.GravaItem()) << textos;
            // The unit and the product's name are read from the database, so the expected line
            // does not depend on how the demo data words them.
            const std::string unidade = Um(p, "SELECT TRIM(U.DESCRICAO) FROM PRODUTO P JOIN UNIDADE_MEDIDA U ON "
                                              "U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE P.COD_PRO = 2701");
            const std::string produto = Um(p, "SELECT TRIM(NOME_PRO) FROM PRODUTO WHERE COD_PRO = 2701");
            std::vector<std::string> titulos, linha;
            // All columns are collected, not just the expected eight, so an added, missing or
            // reordered column makes the vectors differ.
            for (int c = 0; c < f.GradeLinhas->ColCount(); ++c) {
                titulos.push_back(f.GradeLinhas->Cells(c, 0));
                linha.push_back(f.GradeLinhas->Cells(c, 1));
            }
            EXPECT_EQ(titulos, (std::vector<std::string>{"ORD", "COD.", "PRODUTO", "QUANT", "UND", "VALOR", "TOTAL",
                                                          "DESCONTO"}));
            EXPECT_EQ(linha, (std::vector<std::string>{"1", "2701", produto, "2,000", unidade, "27,90", "54,00",
                                                        "1,80"}));
            // Two at 27,90 give 55,80 gross; the discount of 1,80 leaves 54,00 net, as in the
            // grid's total column.
            EXPECT_EQ(f.EdtTotalBruto->Caption(), "55,80");
            EXPECT_EQ(f.EdtTotalLiq->Caption(), "54,00");
            Dialogo("Orçamento Aberto");
            f.Close();
            EXPECT_TRUE(f.Showing());
            // F5 records the budget and then shows the printed paper in a window, which must be
            // closed before the key press can return.
            OnNextModal([](ui::Form& impresso) { impresso.Close(); });  // the virtual printer's paper
            PressKey(ui::VK_F5);
            EXPECT_FALSE(f.Aberto()) << textos;
            f.Close();
        });
        p.FrmPadraoPafECf->M012->Click();
        EXPECT_TRUE(entrou) << textos;
        // Read through the second connection once more, so both the changed customer and the final
        // total are known to be committed.
        EXPECT_EQ(le("SELECT COD_CLI || ':' || TOTAL FROM ORCAMENTO WHERE CODIGO = " + codigo), "53:54.00");
        Dialogo("Caixa ainda não foi aberto, deseja abrir o caixa?", false, [&p] { p.FrmPadraoPafECf->Close(); });
    });
    EXPECT_EQ(rc, 0) << textos;
}

// Ctrl+I on the sale screen of the station whose PafEcf.ini names the sale-file folder.
TEST_F(PreVendaPrograma, SaleFileImportFromTheSaleScreen) {
    const std::string pastaVendas = home.Path() + "vendas";
    std::filesystem::create_directories(pastaVendas);
    // The setting is written before RunMVNFCe so that the program finds it when it starts.
    sys::TIniFile(sys::FindFileNoCase(home.Path(), "PafEcf.ini")).WriteString("ConfiguracaoLocal", "PastaArqVendas", pastaVendas);
    const std::string arquivo = pastaVendas + "/pedido77.txt";
    // Each line is one record of quoted fields separated by semicolons, with its kind in the first
    // field. The P line has 2,000 units at 27,90, which is the 55,80 paid in the R line. The
    // stream is a temporary, so the file is complete and closed when this statement ends.
    std::ofstream(arquivo) << "\"V\";\"0\";\"1\";\"2\";\"1\";\"PEDIDO 77\";\"\";\"0,00\";\"0,00\";\"\"\r\n"
                              "\"C\";\"1\";\"CONSUMIDOR FINAL\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\"\r\n"
                              "\"P\";\"2701\";\"ARROZ\";\"\";\"UN\";\"27,90\";\"0,00\";\"2,000\";\"18,00\";\"\";\"789\";\"0\";\"00\";\"\";\"\";\"\";\"T\";\"\";\"\";\"N\";\"1,00\";\"\"\r\n"
                              "\"R\";\"1\";\"Dinheiro\";\"55,80\";\"\";\"1\"\r\n";
    EntraComoADM();
    bool importou = false;
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    const int rc = RunMVNFCe(1, argv, [&](Programa& p) {
        // This test needs the sale screen, so the register is opened: two questions answered Yes
        // with the opening window between them, registered in the order they appear.
        Dialogo("Caixa ainda não foi aberto, deseja abrir o caixa?");
        OnNextModal([&](ui::Form& f) {
            auto& a = dynamic_cast<TFrmAberturaCaixa&>(f);
            a.EdtSuprimento->SetValue(50);
            a.BtnOkClick();
        });
        Dialogo("Deseja abrir o Caixa?");
        OnNextModal([&](ui::Form& f) {
            auto& v = dynamic_cast<TFrmVendasCaixa&>(f);
            // Registered before Ctrl+I, because the key press does not return until the import
            // window has closed.
            OnNextModal([&](ui::Form& m) {
                auto& i = dynamic_cast<TfrmImportaVenda&>(m);
                importou = true;
                EXPECT_EQ(i.Caption(), "Importa Venda");
                ASSERT_EQ(i.lstArquivos->Items().Count(), 1);
                // The entry joins the file's name, the customer of its C line and the sale's
                // total, so the file has been read before it is imported.
                EXPECT_EQ(i.lstArquivos->Items()[0], "pedido77.txt ( CONSUMIDOR FINAL  R$ 55,80 )");
                // A disabled button counts as 0 imported, so the check fails without calling a
                // click that a user could not make.
                EXPECT_GT(i.btnImporta->Enabled() ? i.btnImportaClick() : 0, 0) << textos;
                ASSERT_EQ(i.Importacao.ListaFormas.size(), 1u);
                EXPECT_EQ(i.Importacao.ListaFormas[0].Tipo, "DN");
                // Closes the window only if the import has not already done so.
                if (i.Showing()) i.Close();
            });
            Focus(*v.EdtCodBarra);
            PressKey('I', ui::ssCtrl);
            // The budget is the screen's sale now, its items sold at the file's prices.
            EXPECT_GT(Venda().CodVenda, 0) << textos;
            EXPECT_EQ(Venda().TotalVenda, Currency::FromString("55,80")) << v.MemoItens->Text();
            EXPECT_TRUE(Venda().ListaFormas);
            // The imported sale is still open on the screen and is cancelled before the screen is
            // closed. Without a sale there is nothing to cancel, and the check above has already
            // reported it.
            if (Venda().CodVenda > 0) {
                EXPECT_TRUE(v.Venda_.CancelaTudo(false));
            }
            CloseBox(v);
        });
        (void)p;
    });
    EXPECT_EQ(rc, 0) << textos;
    EXPECT_TRUE(importou) << textos;
    // The file is deleted once its budget is recorded.
    EXPECT_FALSE(sys::FileExists(arquivo));
}

// With the first configuration switch on, the budget consult's "Imprimir DAV" is the A5 report.
TEST_F(PreVendaPrograma, BudgetPrintedAsTheA5ReportOnTheNonFiscalSwitch) {
    // Written before the start, as the switches are read into the data module's config. Only the
    // first letter is S, which the callback confirms through ParametroConf1.
    sys::TIniFile(sys::FindFileNoCase(home.Path(), "PafEcf.ini")).WriteString("OUTROS", "PARAMETROS", "SNN");
    // The report's layout is copied from the source tree, whose place comes from the environment.
    // The null check must come before the pointer is used to build a string.
    const char* fonte = std::getenv("MV_SOURCE_DIR");
    ASSERT_NE(fonte, nullptr) << "MV_SOURCE_DIR is not set";
    std::filesystem::copy_file(std::string(fonte) + "/Report/RelatorioDAV.rpt", home.Path() + "Report/RelatorioDAV.rpt",
                               std::filesystem::copy_options::overwrite_existing);
    EntraComoADM();
    bool previsto = false;
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    const int rc = RunMVNFCe(1, argv, [&](Programa& p) {
        EXPECT_TRUE(p.DM->config.ParametroConf1);
        OnNextModal([&](ui::Form& m) {
            auto& c = dynamic_cast<TFrmConsOrcamento&>(m);
            c.ComboCons->SetItemIndex(2);  // the open budgets
            c.ComboConsChange();
            c.BtnOkClick();
            // The test enters no budget of its own, so the demo station has to supply at least one
            // open one under the title row.
            ASSERT_GE(c.Grade->RowCount(), 2);
            OnNextModal([&](ui::Form& r) {
                // A pointer cast gives null for another window, so the failure can show that
                // window's caption instead of ending in an exception.
                auto* pre = dynamic_cast<platform::report::PreviewForm*>(&r);
                ASSERT_NE(pre, nullptr) << r.Caption();
                previsto = true;
                EXPECT_EQ(pre->Caption(), "DAV");
                SavePng(*pre, home.Path() + "pos-relatorio-dav.png");
                r.Close();
            });
            c.Button1Click();
            c.Close();
        });
        p.FrmPadraoPafECf->M013->Click();
        EXPECT_TRUE(previsto) << textos;
        // LIST covers the whole table, so this also states that there is one budget. It was listed
        // as open before printing and has status 3 after it.
        EXPECT_EQ(Um(p, "SELECT LIST(STATUS) FROM ORCAMENTO"), "3");
        Dialogo("Caixa ainda não foi aberto, deseja abrir o caixa?", false, [&p] { p.FrmPadraoPafECf->Close(); });
    });
    EXPECT_EQ(rc, 0) << textos;
}

using testing::EscolhePorCodigo;

// F2 in the service order's seller, sale type, brand and model fields hands the
// lookup's row back; an inactive seller is refused there. Alt+V on the sale
// screen takes any seller and Esc keeps the one it was given.
TEST_F(PreVendaPrograma, SmallLookupsHandTheirRowBackToTheDavWindowAndTheSaleScreen) {
    EntraComoADM();
    // Counts the lookups that ran to the end of their steps; the four expected are sale type,
    // brand, model and seller.
    int escolhas = 0;
    std::string atendido, atendidoAposEsc;
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    const int rc = RunMVNFCe(1, argv, [&](Programa& p) {
        // The same inactive seller is refused by the service order and accepted by the sale
        // screen, so the change is made before either is opened.
        Executa(p, "UPDATE VENDEDOR SET ATIVO_VEND = 'N' WHERE COD_VEND = 2");
        OnNextModal([&](ui::Form& m) {
            auto& f = dynamic_cast<TFrmDAVOrdemServico&>(m);
            // Registers the steps, then focuses the field and presses F2. It returns after the
            // lookup has closed, so the caller can check the field straight away.
            auto lookup = [&](ui::Edit& campo, std::function<void(common::TFrmConsTabela&)> passo) {
                OnNextModal([&, passo](ui::Form& c) {
                    passo(dynamic_cast<common::TFrmConsTabela&>(c));
                    ++escolhas;
                });
                Focus(campo);
                PressKey(ui::VK_F2);
            };
            // The header's lookups first: the item part opens once the header is saved.
            lookup(*f.EdtCodTPV, [&](common::TFrmConsTabela& c) {
                EXPECT_EQ(c.StatusBar1->SimpleText(), "  [ALT + M] Menu Fiscal");
                // Enter on the found row picks it.
                c.ComboCons->SetItemIndex(2);
                c.ComboConsChange();
                c.EdtCons->SetText("1");
                c.BtnOKClick();
                Focus(*c.DBGrid);
                PressKey(ui::VK_RETURN);
                // If Enter had no effect, the failure is recorded and the button is used instead,
                // so that the window does not stay open and hold up the rest of the test.
                if (c.Showing()) {
                    ADD_FAILURE() << "Enter did not pick the sale type";
                    c.BtnLocalizarClick();
                }
            });
            EXPECT_EQ(f.EdtCodTPV->Text(), "1");
            // A successful pick moves on to the next field: from sale type to brand, to model, to
            // year of manufacture.
            EXPECT_TRUE(f.EdtCodMarca->Focused());
            lookup(*f.EdtCodMarca, [&](common::TFrmConsTabela& c) {
                EXPECT_EQ(c.Caption(), "Consulta de Marcas");
                EscolhePorCodigo(c, "");
            });
            EXPECT_EQ(f.EdtNomeMarca->Text(), "FIAT");
            EXPECT_TRUE(f.EdtCodModelo->Focused());
            lookup(*f.EdtCodModelo, [&](common::TFrmConsTabela& c) { EscolhePorCodigo(c, "1"); });
            EXPECT_EQ(f.EdtNomeModelo->Text(), "UNO");
            EXPECT_TRUE(f.EdtAnoFabricacao->Focused());
            f.EdtPlaca->SetText("ABC-1234");
            f.EdtCodcli->SetText("1");
            ASSERT_TRUE(f.BtnGravarClick()) << textos;
            lookup(*f.EdtCodVend, [&](common::TFrmConsTabela& c) {
                EXPECT_EQ(c.Caption(), "Consulta de Vendedor");
                // The refused seller comes first. The lookup must stay open after the message so
                // that the second choice can be made in the same window, and only that one closes
                // it.
                EscolhePorCodigo(c, "2");
                EXPECT_EQ(Messages().Last().text, "Vendedor não ativo");
                EXPECT_TRUE(c.Showing());
                EscolhePorCodigo(c, "1");
                EXPECT_FALSE(c.Showing());
            });
            EXPECT_EQ(f.EdtCodVend->Text(), "1");
            EXPECT_EQ(f.EdtNomeVend->Text(), "CAIXA");
            EXPECT_TRUE(f.EdtQuant->Focused());
            f.EdtCodPro->SetText("2701");
            ASSERT_TRUE(f.GravaItem()) << textos;
            PressKey(ui::VK_F5);
            EXPECT_FALSE(f.bOSAberta()) << textos;
            f.Close();
        });
        p.FrmPadraoPafECf->M009->Click();
        EXPECT_EQ(escolhas, 4) << textos;
        // The lookups keep their search kind.
        EXPECT_EQ(sys::TIniFile(sys::FindFileNoCase(p.DM->Pasta, "dovuzazodav.ini"))
                      .ReadString("PosicaoCombobox", "FrmConsVend.ComboCons"),
                  "2");

        Dialogo("Caixa ainda não foi aberto, deseja abrir o caixa?");
        OnNextModal([&](ui::Form& f) {
            auto& a = dynamic_cast<TFrmAberturaCaixa&>(f);
            a.EdtSuprimento->SetValue(50);
            a.BtnOkClick();
        });
        Dialogo("Deseja abrir o Caixa?");
        OnNextModal([&](ui::Form& f) {
            auto& v = dynamic_cast<TFrmVendasCaixa&>(f);
            // The inactive seller through the choice's own lookup, then OK.
            OnNextModal([&](ui::Form& m) {
                auto& s = dynamic_cast<consultas::TfrmSelVend&>(m);
                EXPECT_EQ(s.Caption(), "Selecionar vendedor");
                OnNextModal([&](ui::Form& c) { EscolhePorCodigo(dynamic_cast<common::TFrmConsTabela&>(c), "2"); });
                s.BtnConsVendClick();
                EXPECT_EQ(s.vend->Caption(), "JOANA VENDEDORA");
                s.Button1Click();
            });
            Focus(*v.EdtCodBarra);
            PressKey('V', ui::ssAlt);
            // The captions are copied to strings declared outside the callback, because the screen
            // no longer exists when they are compared.
            atendido = v.Atendido->Caption();
            // Esc gives back the seller the window was given.
            OnNextModal([&](ui::Form& m) {
                auto& s = dynamic_cast<consultas::TfrmSelVend&>(m);
                // The window opens with the seller chosen the first time. Typing 1 before Esc
                // makes the check meaningful: an Esc that kept the typed code would change the
                // caption.
                EXPECT_EQ(s.cod_vend->Text(), "2");
                s.cod_vend->SetText("1");
                PressKey(ui::VK_ESCAPE);
            });
            PressKey('V', ui::ssAlt);
            atendidoAposEsc = v.Atendido->Caption();
            CloseBox(v);
        });
    });
    EXPECT_EQ(rc, 0) << textos;
    EXPECT_EQ(atendido, "Atendido por : \nJOANA VENDEDORA");
    EXPECT_EQ(atendidoAposEsc, atendido);
}
// Signed in from the command line, the program rebuilds the list of its
// authenticated files before the day starts and puts its digest on the coupons.
TEST_F(PreVendaPrograma, CommandLineSignInRebuildsTheAuthenticatedFilesList) {
    std::ofstream(home.Path() + "MVNFCe.exe") << "programa";
    sys::TIniFile paf(sys::FindFileNoCase(home.Path(), "PafEcf.ini"));
    paf.WriteString("PAF", "ARQUIVOS_AUTENTICADOS", "MVNFCe.exe");
    paf.WriteString("PAF", "PRINCIPAL_EXE", "MVNFCe.exe");
    const std::string lista = home.Path() + "MVPDvGen.txt";
    // Any old list is removed, so the one read at the end must have been written by this start.
    std::filesystem::remove(lista);
    // The token is passed as the third argument and takes the place of the sign-in window, which
    // is why EntraComoADM is not called. The string must outlive RunMVNFCe, since argv points into
    // it.
    std::string token = CriaTokenEntrada(home.Path(), "ADM");
    // This box appears during the start, before the callback runs, so it cannot be registered
    // inside it.
    Dialogo("Arquivo auxiliar MD5 :\n" + lista);
    bool rodou = false;
    char nome[] = "MVNFCe";
    char usuario[] = "ADM";
    char* argv[] = {nome, usuario, token.data(), nullptr};
    const int rc = RunMVNFCe(3, argv, [&](Programa& p) {
        rodou = true;
        EXPECT_EQ(p.DM->sessao.CodUsu, 1);
        EXPECT_FALSE(p.DM->sessao.SemECF) << textos;
        EXPECT_FALSE(p.FrmPadraoPafECf->ShowInTaskBar());
        Dialogo("Caixa ainda não foi aberto, deseja abrir o caixa?", false, [&p] { p.FrmPadraoPafECf->Close(); });
    });
    EXPECT_EQ(rc, 0) << textos;
    EXPECT_TRUE(rodou) << textos;
    // Read only after the program has ended, when the list is final.
    std::ifstream in(lista);
    const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The leading line break ties N3 to the start of a line. The name is expected in capitals
    // although the file was created and configured in mixed case.
    EXPECT_NE(texto.find("\nN3MVNFCE.EXE"), std::string::npos) << texto;
}

// A user on the command line without the password signs in at the login form
// and still has no task-bar button; a plain start keeps it (with the password:
// CommandLineSignInRebuildsTheAuthenticatedFilesList).
TEST_F(PreVendaPrograma, UsuarioNaLinhaDeComandoTiraOBotaoDaBarraDeTarefas) {
    // Both starts use the same station one after the other, so the first must end cleanly before
    // the second signs in.
    for (const bool comUsuario : {true, false}) {
        SCOPED_TRACE(comUsuario);
        EntraComoADM();
        char nome[] = "MVNFCe", usuario[] = "ADM";
        // The array holds the user name in both rounds; only the count of 2 or 1 decides whether
        // the program sees it.
        char* argv[] = {nome, usuario, nullptr};
        // Empty means the callback did not run, which a plain bool could not tell from a missing
        // button.
        std::optional<bool> botao;
        const int rc = RunMVNFCe(comUsuario ? 2 : 1, argv, [&](Programa& p) {
            botao = p.FrmPadraoPafECf->ShowInTaskBar();
            Dialogo("Caixa ainda não foi aberto, deseja abrir o caixa?", false, [&p] { p.FrmPadraoPafECf->Close(); });
        });
        EXPECT_EQ(rc, 0) << textos;
        ASSERT_TRUE(botao.has_value()) << textos;
        EXPECT_EQ(*botao, !comUsuario);
    }
}

}  // namespace
}  // namespace pos
