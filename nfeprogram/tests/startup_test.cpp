// MVNFe started through its real start-up on the demo station (offscreen):
// the command-line table and the interactive start to the main window.
#include <nfeprogram/dm.h>
#include <nfeprogram/forms.h>
#include <nfeprogram/gerenciamento_nfe_form.h>
#include <nfeprogram/nota_fiscal_form.h>
#include <nfeprogram/startup.h>

#include <common/dialog.h>
#include <common/em_construcao.h>
#include <common/entrada_token.h>
#include <common/login_form.h>
#include <db/demo_station.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "programa_nfe_test.h"

namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;

class Partida : public nfeprogram::testing::ProgramaNFeTest {
};

// Runs the program once per row and records the windows it shows. Each run must show exactly one:
// the invoice form when the sign-in holds, or the message of the step that refused it, with exit
// code 1.
TEST_F(Partida, CommandLineOpensTheInvoiceFormOrEndsWithTheSignInsMessage) {
    // `tokenDe` is the user the token is made for; the third row signs in as ADM with ANA's token
    // and is refused. "01" is accepted as company 1, while "1A" is refused instead of being cut to
    // 1.
    struct Caso {
        const char *usuario, *tokenDe, *empresa;
        const char* mensagem;  // "": the invoice form opens
        int rc;
    } casos[] = {
        {"ADM", "ADM", "01", "", 0},
        {"NINGUEM", "NINGUEM", "1", "Usuário não Cadastrado", 1},
        {"ADM", "ANA", "1", "Senha Inválida", 1},
        {"ADM", "ADM", "9", "Erro ao Selecionar o Usuário", 1},
        {"ADM", "ADM", "1A", "Erro ao Selecionar o Usuário", 1},
    };
    for (const auto& c : casos) {
        // A new token for each case, as the start-up removes it.
        const std::string token = common::CriaTokenEntrada(home_.Path(), c.tokenDe);
        std::vector<std::string> vistos;
        OnNextModal([&](ui::Form& f) {
            // The same handler serves both outcomes, because the kind of window is part of what is
            // tested.
            if (auto* d = dynamic_cast<common::TfrmDialog*>(&f)) {
                vistos.push_back("aviso:" + d->Men->Caption());
                d->Sim->Click();
                return;
            }
            // The invoice form is the first window: no main window, no sign-in.
            auto* nota = dynamic_cast<nfeprogram::TFrmNotaFiscal*>(&f);
            vistos.push_back(nota ? "form:TFrmNotaFiscal:" + std::to_string(f.Tag()) : "outra");
            EXPECT_EQ(nfeprogram::FrmNovoMenu(), nullptr);
            EXPECT_EQ(ui::Application::Title(), nfeprogram::kTituloAplicacao);
            // Fatal, since the next lines read the session through this pointer.
            ASSERT_NE(nfeprogram::DM(), nullptr);
            EXPECT_EQ(nfeprogram::DM()->sessao.CodEmp, 1);
            EXPECT_EQ(nfeprogram::DM()->sessao.NomeEmp, "MERCADO DEMONSTRAÇÃO LTDA");
            EXPECT_EQ(nfeprogram::DM()->sessao.UFEmp, "SP");
            f.Close();
        });
        EXPECT_EQ(Roda({c.usuario, token, c.empresa}), c.rc) << c.usuario << " " << c.empresa;
        // An empty message stands for the form; its entry ends in the form's Tag, which must be 0.
        const std::string esperado = *c.mensagem ? std::string("aviso:") + c.mensagem : "form:TFrmNotaFiscal:0";
        EXPECT_EQ(vistos, std::vector<std::string>{esperado}) << c.usuario << " " << c.empresa;
        // The token file is gone after refused sign-ins too, so a token can't serve a second
        // start.
        EXPECT_FALSE(sys::FileExists(token));
        // The runs share one process, so the terminated state of this run is cleared before the
        // next one starts.
        ui::detail::ResetTerminated();
    }
    EXPECT_EQ(sys::TIniFile(home_.File("dovuzazodav.ini")).ReadString("ConfiguracaoLocal", "Usuario"), "ADM");
}

// The handlers are nested in the order of the windows: sign-in, company choice, manager. Each one
// is registered before the key press that opens its window, because that press does not return
// until the window is closed.
TEST_F(Partida, InteractiveStartShowsTheMainWindowAndItsTimerOpensTheManager) {
    bool gerenciador = false;
    OnNextModal([&](ui::Form& f) {
        auto& login = dynamic_cast<common::TFrmLogin&>(f);
        EXPECT_EQ(login.Caption(), "Usuário e Senha");
        // The user name is already filled in, so the test types just the password.
        EXPECT_EQ(login.Edtusu->Text(), "ADM");
        Focus(*login.Edtsenha);
        Type(db::kDemoAdminPassword);
        OnNextModal([&](ui::Form& c) {
            auto& escolha = dynamic_cast<nfeprogram::TFrmSelEmp&>(c);
            EXPECT_EQ(escolha.Caption(), "Selecionar Empresa");
            EXPECT_EQ(escolha.Tag(), 0);
            OnNextModal([&](ui::Form& m) {
                // The manager, modal in front of the main window, with the company line.
                auto& g = dynamic_cast<nfeprogram::TFrmGerenciamentoNFe&>(m);
                EXPECT_EQ(g.Caption(), "Gerenciamento NFe");
                EXPECT_EQ(g.pStatus->Caption(), "EMPRESA: 1 - MERCADO DEMONSTRAÇÃO LTDA");
                // The main window is reached through its global pointer, since the modal window
                // handed to this handler is the manager.
                auto* menu = nfeprogram::FrmNovoMenu();
                ASSERT_NE(menu, nullptr);
                EXPECT_TRUE(menu->Showing());
                EXPECT_EQ(menu->Caption(), "Menu MVNFe - Gerenciamento de NF-e");
                EXPECT_EQ(menu->ClientWidth(), 321);
                EXPECT_EQ(menu->ClientHeight(), 269);
                EXPECT_EQ(menu->AdvGlowButton8->Caption(), "Emissão de Nota Fiscal");
                EXPECT_EQ(menu->AdvGlowButton1->Caption(), "Gerenciamento de NF-e");
                EXPECT_EQ(menu->AdvGlowButton33->Caption(), "Trocar de Empresa");
                EXPECT_LT(menu->AdvGlowButton8->Top(), menu->AdvGlowButton1->Top());
                EXPECT_LT(menu->AdvGlowButton1->Top(), menu->AdvGlowButton33->Top());
                EXPECT_EQ(menu->AdvGlowButton33->Height(), 91);
                EXPECT_EQ(menu->StatusBar1->PanelText(0), "MERCADO DEMONSTRAÇÃO LTDA");
                // The timer that opened the manager is switched off, so it won't open a second
                // one.
                EXPECT_FALSE(menu->inicia->Enabled());
                EXPECT_EQ(ui::Application::Title(), "Mirvanel NFe -  Sistema de Emissão de NF-e Dravelin");
                SavePng(*menu, Png("nfeprogram_main.png"));
                gerenciador = true;
                // The manager is closed first, as it is modal in front of the main window.
                m.Close();
                menu->Close();  // the run ends with its main window
            });
            // Enter on the company list moves to "Entrar"; a second Enter presses it.
            Focus(*escolha.DBGrid1);
            // The first Enter must move the focus and leave the window open; the two checks after
            // it tell this apart from an Enter that accepts the company at once.
            PressKey(ui::VK_RETURN);
            EXPECT_TRUE(escolha.BtnOk->Focused());
            EXPECT_TRUE(escolha.Visible());
            PressKey(ui::VK_RETURN);
        });
        PressKey(ui::VK_RETURN);
    });
    EXPECT_EQ(Roda({}), 0);
    // Set in the innermost handler, so it proves that the whole chain of windows was reached.
    EXPECT_TRUE(gerenciador);
    EXPECT_EQ(nfeprogram::DM(), nullptr);  // released with the program
}

TEST_F(Partida, LeavingTheCompanyChoiceEndsTheProgram) {
    OnNextModal([&](ui::Form& f) {
        auto& login = dynamic_cast<common::TFrmLogin&>(f);
        login.Edtsenha->SetText(db::kDemoAdminPassword);
        OnNextModal([&](ui::Form& c) { dynamic_cast<nfeprogram::TFrmSelEmp&>(c).BtnSair->Click(); });
        // Called after the inner handler is registered, as it opens the company choice.
        login.BtnOKClick();
    });
    // Leaving at this point is a normal end, with exit code 0, unlike the refused sign-ins of the
    // command line.
    EXPECT_EQ(Roda({}), 0);
}

}  // namespace

#include <nfeprogram/carta_correcao_form.h>
#include <platform/sys/datetime.h>

namespace {

// Shows the form by itself, without running the program, twice: the first time closed by the OK
// button and the second by the other one.
TEST_F(Partida, CorrectionLetterFormTellsWhetherOkWasPressed) {
    nfeprogram::TfrmCadCartaCorrecao f;
    EXPECT_EQ(f.Caption(), "Manutenção Carta de correção");
    EXPECT_EQ(f.ClientWidth(), 360);
    EXPECT_EQ(f.ClientHeight(), 224);
    f.Correcao->SetText("ONDE SE LE CAIXA LEIA-SE FARDO");
    OnNextModal([&](ui::Form&) {
        EXPECT_EQ(f.Data->Text(), sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
        // The flag is already true while the form is open and the OK button clears it, so a caller
        // can read it after ShowModal() whichever way the form was closed.
        EXPECT_TRUE(f.Cancelado);
        f.BitBtn1->Click();
    });
    f.ShowModal();
    EXPECT_FALSE(f.Cancelado);
    // The text set before showing the form is still there afterwards, which means opening it does
    // not clear the field.
    EXPECT_EQ(f.Correcao->Text(), "ONDE SE LE CAIXA LEIA-SE FARDO");
    OnNextModal([&](ui::Form&) { f.BitBtn2->Click(); });
    f.ShowModal();
    // The first showing left the flag false, so this true comes from the second one.
    EXPECT_TRUE(f.Cancelado);
}

}  // namespace
