/*
 * Drives the start-up through its real windows, from the data module's creation to the main
 * window, on a demo station made for each test. CriaDataModule blocks while its modal forms are
 * open, so a test registers beforehand, with OnNextModal, what is to happen in the next form; that
 * code then types, presses keys and checks from inside. A form that leads to another needs the
 * next handler registered before the key that opens it. The result tells a finished start from a
 * failure and from a user who left, and the session shows how far it got.
 */
#include <backoffice/company_form.h>
#include <backoffice/login_form.h>
#include <backoffice/startup.h>

#include <common/alterar_senha.h>
#include <common/dialog.h>
#include <db/demo_station.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

namespace ui = platform::ui;
using backoffice::Partida;
using backoffice::TFrmSelEmp;
using backoffice::TFrmSenha;

// The demo station in temporary folders, as scripts/demo prepares it.
class Startup : public ui::testing::UiTest {
protected:
    void SetUp() override {
        // The base class goes first here and last in TearDown, so the fixture's windows live
        // within its set-up.
        UiTest::SetUp();
        ::setenv("MV_HOME", home_.Path().c_str(), 1);
        ::setenv("MV_DATA", data_.Path().c_str(), 1);
        // Made afresh for each test, never recovered: without forced writes.
        station_ = db::PrepareDemoStation(home_.Path(), data_.Path(), /*asyncWrites=*/true);
        platform::sys::ForceDirectories(home_.Path() + "SCRIPTS");
        std::ofstream(home_.Path() + "SCRIPTS/cest_tab.sql")
            << "INSERT INTO CEST (CEST, NCM, DESCRICAO) VALUES ('0100100', '38151210', 'Catalisadores');\n";
        ui::Application::SetTitle(backoffice::kTituloAplicacao);
        // The main window exists from the start but stays hidden until a test shows it. The
        // fixture owns it, and SetFrmMenu receives a plain pointer.
        menu_ = std::make_unique<backoffice::TFrmMenu>();
        backoffice::SetFrmMenu(menu_.get());
    }
    void TearDown() override {
        // The pointer is withdrawn before the window is destroyed, so it doesn't outlive it.
        backoffice::SetFrmMenu(nullptr);
        menu_.reset();
        ::unsetenv("MV_HOME");
        ::unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    platform::sys::TIniFile Ini(const char* name) { return platform::sys::TIniFile(home_.Path() + name); }
    // Pictures go to the folder named by MV_UI_PNG_DIR, or to the current one when that isn't set.
    std::string Png(const std::string& name) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : ".") + "/" + name;
    }
    // The version box: its texts, kind "ERRO", then OK.
    void EsperaErroDeVersao(const std::string& texto, const std::string& titulo) {
        // The texts are captured by copy because the handler runs later, when the dialog opens and
        // this function has returned. They hold "\n" where VerificaVersao returns "\r", so the
        // line ends are changed on the way to the box.
        OnNextModal([=, this](ui::Form& m) {
            // A cast to a reference throws when another form turns up, so the wrong window can't
            // pass unnoticed.
            auto& d = dynamic_cast<common::TfrmDialog&>(m);
            EXPECT_EQ(d.Men->Caption(), texto);
            EXPECT_EQ(d.Caption(), titulo);
            EXPECT_EQ(d.ICONE, "ERRO");
            EXPECT_TRUE(d.IcoE->Visible());
            SavePng(d, Png("backoffice_version_error.png"));
            d.Sim->Click();
        });
    }

    platform::sys::TempFolder home_{"mvhome"}, data_{"mvdata"};
    db::DemoStation station_;
    std::unique_ptr<backoffice::TFrmMenu> menu_;
};

// Follows the whole accepted path by keyboard, with the company's handler nested in that of the
// sign-in.
TEST_F(Startup, SignsInAdmChoosesTheCompanyAndReachesTheMainWindow) {
    backoffice::TDM dm;
    OnNextModal([&](ui::Form& m) {
        auto& login = dynamic_cast<TFrmSenha&>(m);
        EXPECT_EQ(login.Edtusu->Text(), "ADM");  // the remembered user
        Focus(*login.Edtusu);
        EXPECT_EQ(login.Edtusu->Color(), common::COR_FOCO);
        PressKey(ui::VK_RETURN);  // only moves to the password
        EXPECT_TRUE(login.Edtsenha->Focused());
        Type(db::kDemoAdminPassword);
        SavePng(login, Png("backoffice_login.png"));
        // Registered now because the Enter below signs in and leads to this form.
        OnNextModal([&](ui::Form& c) {
            auto& escolha = dynamic_cast<TFrmSelEmp&>(c);
            EXPECT_EQ(escolha.Caption(), "Selecionar Empresa");
            EXPECT_EQ(escolha.DBGrid1->RowCount(), 1);
            EXPECT_EQ(escolha.DBGrid1->CellText(0, 0), "MERCADO DEMONSTRAÇÃO LTDA");
            // Its close box is refused until Entrar or Sair.
            CloseBox(escolha);
            EXPECT_TRUE(escolha.Showing());
            SavePng(escolha, Png("backoffice_company.png"));
            // Enter on the list moves to "Entrar", and nothing is chosen yet; a second Enter presses it.
            EXPECT_TRUE(escolha.DBGrid1->Focused());
            PressKey(ui::VK_RETURN);
            EXPECT_TRUE(escolha.BtnOk->Focused());
            EXPECT_TRUE(escolha.Showing());
            PressKey(ui::VK_RETURN);
            // If Enter failed to close the form, the failure is noted and the button clicked, so
            // the modal form doesn't keep the test waiting.
            if (escolha.Showing()) {
                ADD_FAILURE() << "Enter on Entrar did not choose the company";
                escolha.BtnOk->Click();
            }
        });
        PressKey(ui::VK_RETURN);  // signs in
    });
    // Returns after both forms have closed. The checks below need the session they filled, hence
    // the ASSERT.
    ASSERT_EQ(backoffice::CriaDataModule(dm), Partida::Ok);
    EXPECT_EQ(dm.sessao.CodUsu, 1);
    EXPECT_EQ(dm.sessao.CodEmp, 1);
    EXPECT_EQ(Ini("Update.ini").ReadString("Update", "CNPJEmp"), "11222333000181");
    auto objetos = backoffice::CriaObjetosDaPartida();
    EXPECT_EQ(objetos.frmStatusMDFe->Caption(), "Status");
    EXPECT_EQ(objetos.frmDeletaOS->Caption(), "Senha de exclusão");
    menu_->Show();
    EXPECT_EQ(menu_->StatusBar1->PanelText(1), "ADM");
    EXPECT_EQ(menu_->StatusBar1->PanelText(3), "MERCADO DEMONSTRAÇÃO LTDA");
    EXPECT_EQ(menu_->StatusBar1->PanelText(6), "Release: 12");
    // The date changes from day to day, so its length alone is checked.
    EXPECT_EQ(menu_->StatusBar1->PanelText(4).size(), 10u);  // dd/mm/yyyy
    SavePng(*menu_, Png("backoffice_main.png"));
}

TEST_F(Startup, VersionThatDiffersEndsTheProgram) {
    // Changes the release alone: the file says 7.11 while the database stays at 7.12.
    Ini("versao.txt").WriteString("Controle", "Release", "11");
    backoffice::TDM dm;
    EsperaErroDeVersao(
        "Versão do Retaguarda difere da versão do banco de dados!\nVersão do Retaguarda: 7.11\nVersão do Banco: 7.12",
        "Mirvanel - Versão");
    EXPECT_EQ(backoffice::CriaDataModule(dm), Partida::Erro);
    EXPECT_TRUE(ui::Application::Terminated());
    // The version is checked before the sign-in, so no user has reached the session.
    EXPECT_EQ(dm.sessao.CodUsu, 0);
}

TEST_F(Startup, MissingVersionFileEndsTheProgram) {
    platform::sys::DeleteFile(home_.Path() + "versao.txt");
    backoffice::TDM dm;
    EsperaErroDeVersao("Arquivo versao.txt não encontrado!\nFavor reinstalar o sistema.",
                       "Mirvanel - Versão não encontrada");
    EXPECT_EQ(backoffice::CriaDataModule(dm), Partida::Erro);
    EXPECT_TRUE(ui::Application::Terminated());
}

TEST_F(Startup, CaixaThatIsNoNumberEndsBeforeTheLogin) {
    // An empty text is no number, so the start fails while the settings are read. No handler is
    // registered, as no form is expected.
    Ini("dovuzazodav.ini").WriteString("ConfiguracaoLocal", "Caixa", "");
    // Takes the exception in silence, so that no message box waits for an answer.
    ui::Application::SetOnException([](std::exception_ptr) {});
    backoffice::TDM dm;
    EXPECT_EQ(backoffice::CriaDataModule(dm), Partida::Erro);  // no modal form was shown
    // The handler is set on the application and not on this fixture, so it is taken off again for
    // the tests that follow.
    ui::Application::SetOnException({});
}

TEST_F(Startup, WrongPasswordKeepsTheLoginAndEscEnds) {
    backoffice::TDM dm;
    OnNextModal([&](ui::Form& m) {
        auto& login = dynamic_cast<TFrmSenha&>(m);
        Focus(*login.Edtusu);
        // Removes the remembered "ADM"; the text checked below then comes from the typing alone.
        login.Edtusu->SetText("");
        Type("adm");
        // The edit turns "adm" into capitals. This matters because the user lookup itself tells
        // small letters from capitals.
        EXPECT_EQ(login.Edtusu->Text(), "ADM");
        PressKey(ui::VK_RETURN);
        Type("errada");
        // The answer is queued ahead, since the message box opens and closes within the next key
        // press.
        Messages().Answer(ui::IDOK);
        PressKey(ui::VK_RETURN);
        EXPECT_EQ(Messages().Last().text, "Senha Inválida");
        EXPECT_TRUE(login.Edtsenha->Focused());
        Type("x");  // the wrong password was selected: typing replaces it
        EXPECT_EQ(login.Edtsenha->Text(), "x");
        // The close box is refused in this form as well; Esc is the way out used below.
        CloseBox(login);
        EXPECT_TRUE(login.Showing());
        Focus(*login.Edtusu);
        EXPECT_EQ(login.Edtsenha->Text(), "");  // entering the user clears the password
        PressKey(ui::VK_ESCAPE);
    });
    // Leaving by choice gives Saiu, where a failed start gives Erro. The application is marked as
    // terminated in both cases.
    EXPECT_EQ(backoffice::CriaDataModule(dm), Partida::Saiu);
    EXPECT_TRUE(ui::Application::Terminated());
    EXPECT_EQ(dm.sessao.CodUsu, 0);
}

// After each refusal the edit at fault has the focus with its text selected,
// so the right text typed over it signs in.
TEST_F(Startup, TheRightTextTypedAfterARefusalSignsIn) {
    backoffice::TDM dm;
    OnNextModal([&](ui::Form& m) {
        auto& login = dynamic_cast<TFrmSenha&>(m);
        Focus(*login.Edtusu);
        login.Edtusu->SetText("");
        Type("NINGUEM");
        PressKey(ui::VK_RETURN);
        Type("1");
        Messages().Answer(ui::IDOK);
        PressKey(ui::VK_RETURN);
        EXPECT_EQ(Messages().Last().text, "Usuário não Cadastrado");
        EXPECT_TRUE(login.Edtusu->Focused());
        // Typed straight over the refused name. Were that text not selected, the edit would hold
        // both names and the next check would fail.
        Type("ADM");
        EXPECT_EQ(login.Edtusu->Text(), "ADM");
        PressKey(ui::VK_RETURN);
        // The "1" typed earlier is gone, because entering the user edit clears the password.
        Type("errada");
        Messages().Answer(ui::IDOK);
        PressKey(ui::VK_RETURN);
        EXPECT_EQ(Messages().Last().text, "Senha Inválida");
        EXPECT_TRUE(login.Edtsenha->Focused());
        Type(db::kDemoAdminPassword);
        // Not registered sooner because this is the first Enter that signs in; the refusals before
        // it show message boxes, which Messages() answers.
        OnNextModal([&](ui::Form& c) { dynamic_cast<TFrmSelEmp&>(c).BtnOk->Click(); });
        PressKey(ui::VK_RETURN);
    });
    ASSERT_EQ(backoffice::CriaDataModule(dm), Partida::Ok);
    EXPECT_EQ(dm.sessao.CodUsu, 1);
}

TEST_F(Startup, LeavingTheCompanyChoiceEndsTheProgram) {
    backoffice::TDM dm;
    OnNextModal([&](ui::Form& m) {
        auto& login = dynamic_cast<TFrmSenha&>(m);
        // The user edit already holds the remembered name, so the password is enough.
        Focus(*login.Edtsenha);
        Type(db::kDemoAdminPassword);
        // Esc in the company form ends the start although the sign-in has succeeded. The form
        // itself isn't needed, and the cast to void marks c as used.
        OnNextModal([&](ui::Form& c) { PressKey(ui::VK_ESCAPE), (void)c; });
        PressKey(ui::VK_RETURN);
    });
    EXPECT_EQ(backoffice::CriaDataModule(dm), Partida::Saiu);
    // No company was taken over into the session.
    EXPECT_EQ(dm.sessao.CodEmp, 0);
}

}  // namespace
