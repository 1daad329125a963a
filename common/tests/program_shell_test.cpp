// A small program started through the shell on a temporary database: its
// default start (version, sign-in at the window or with a one-time token),
// the single copy per station and the main window.
#include <common/dialog.h>
#include <common/entrada_token.h>
#include <common/login_form.h>
#include <common/program_shell.h>
#include <common/register_forms.h>

#include <db/testing/temp_database.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/sys/single_instance.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;

// Used both by the program and by the copy the test holds, so that they compete for the same lock.
const char* kTrava = "program_shell_test.lock";

// The overrides feed the shell its settings, and the public fields record which steps it reached.
// The database is held by reference, so it must outlive this object.
class Teste : public common::ShellProgram {
public:
    Teste(db::testing::TempDatabase& tdb, std::string pasta) : tdb_(tdb), pasta_(std::move(pasta)) {
        // The product name is what the shell writes to versao.txt. The function gets the program's
        // version first and the database's second.
        regra_ = {"TESTE", "Teste - Versão não encontrada", "Teste - Versão",
                  [](const std::string& p, const std::string& b) { return "Programa " + p + ", banco " + b; }, false};
        look_.title = "Teste";
        look_.refusalTitle = "Teste - Aviso";
    }
    std::string Title() const override { return "Programa de Teste"; }
    std::string SingleInstance() const override { return kTrava; }
    std::function<bool(std::string_view, std::string_view)> Rights() override {
        return [](std::string_view f, std::string_view) { return f == "PERMITIDA"; };
    }
    platform::db::Database& Database() override { return tdb_.Db(); }
    const common::VersionRule& Version() const override { return regra_; }
    const common::LoginLook& Look() const override { return look_; }
    std::string Folder() const override { return pasta_; }
    void SignedIn(const common::SignedUser& u) override { usuario = u; }
    ui::Form& MainWindow() override {
        // janela_ owns the window, so the returned reference stays valid until this method runs
        // again or the program object goes.
        janela_ = std::make_unique<ui::Form>();
        janela_->SetCaption("Principal");
        janela_->OnShow = [this](ui::Component&) {
            principal = true;
            // Read while the window is showing, because the rights check is gone once RunProgram
            // has returned.
            direitos = common::Acesso("PERMITIDA", "A") && !common::Acesso("OUTRA", "A");
            titulo = ui::Application::Title();
            // The window closes from the event loop, as a user would close it.
            QTimer::singleShot(0, [this] { janela_->Close(); });
        };
        return *janela_;
    }
    // Also reached when the version or the sign-in is refused, but not by a second copy.
    void Stop() override { parou = true; }

    std::optional<common::SignedUser> usuario;
    bool principal = false, direitos = false, parou = false;
    std::string titulo;

private:
    db::testing::TempDatabase& tdb_;
    std::string pasta_;
    common::VersionRule regra_;
    common::LoginLook look_;
    std::unique_ptr<ui::Form> janela_;
};

struct Caso {
    const char* nome;
    const char* release;              // versao.txt's Release; nullptr: no versao.txt
    bool outraCopia;                  // another copy holds the station's lock
    const char* token;                // "novo": a fresh token for ADM, "usado": one already spent, nullptr: none
    std::vector<const char*> senhas;  // typed at the sign-in in turn; empty: no sign-in window
    int rc;
    std::vector<std::string> avisos;  // "title|text" of the boxes shown, in order
    bool principal;
    int usuario;  // the user signed in, 0 for none
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// The database is at version 7.12, so Release 12 passes and 11 is refused with exit code 1.
// Leaving the sign-in with Esc and starting a second copy both end with 0, while a spent token
// ends with 1 and opens no sign-in window.
const Caso kCasos[] = {
    {"senha_certa", "12", false, nullptr, {"1234"}, 0, {}, true, 1},
    {"senha_errada_e_esc", "12", false, nullptr, {"errada"}, 0, {"Teste - Aviso|Senha Inválida"}, false, 0},
    {"senha_errada_depois_certa", "12", false, nullptr, {"123", "1234"}, 0, {"Teste - Aviso|Senha Inválida"}, true, 1},
    {"versao_antiga", "11", false, nullptr, {}, 1, {"Teste - Versão|Programa 7.11, banco 7.12"}, false, 0},
    {"sem_versao_txt", nullptr, false, nullptr, {}, 1,
     {"Teste - Versão não encontrada|Arquivo versao.txt não encontrado!\nFavor reinstalar o sistema."}, false, 0},
    {"segunda_copia", "12", true, nullptr, {}, 0, {}, false, 0},
    {"token_da_linha_de_comando", "12", false, "novo", {}, 0, {}, true, 1},
    {"token_ja_usado", "12", false, "usado", {}, 1, {"Teste - Aviso|Senha Inválida"}, false, 0},
};

class Shell : public ui::testing::UiTest, public ::testing::WithParamInterface<Caso> {
protected:
    // The base class is set up first and torn down last. The data folder already exists here,
    // since members are constructed before SetUp.
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_DATA", dados_.Path().c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    sys::TempFolder pasta_{"shell-pasta"}, dados_{"shell-dados"};
    db::testing::TempDatabase tdb_;
};

TEST_P(Shell, StartsThroughTheShell) {
    const Caso& c = GetParam();
    if (c.release)
        std::ofstream(pasta_.File("versao.txt")) << "[Controle]\nversao=7\nRelease=" << c.release << "\n";
    // Declared at test scope, so the lock is still held while RunProgram runs.
    std::optional<sys::SingleInstance> outra;
    if (c.outraCopia) outra.emplace(kTrava);

    std::vector<std::string> args = {"teste"};
    if (c.token) {
        args.push_back("ADM");
        // The returned token is also a file path, which the last check looks up.
        args.push_back(common::CriaTokenEntrada(pasta_.Path(), "ADM"));
        if (std::string(c.token) == "usado") {
            // Spending the token here makes the shell its second user, which must be refused.
            ASSERT_TRUE(common::ConsomeTokenEntrada(args.back(), "ADM"));
        }
    }

    std::vector<std::string> avisos;
    // The handler has to be queued before the box opens, because a modal box blocks its caller
    // until it closes. It records title and text, then presses the button so that the run can go
    // on.
    auto esperaAviso = [&, this] {
        OnNextModal([&avisos](ui::Form& m) {
            auto& d = dynamic_cast<common::TfrmDialog&>(m);
            avisos.push_back(d.Caption() + "|" + d.Men->Caption());
            d.Sim->Click();
        });
    };
    if (!c.senhas.empty()) {
        OnNextModal([&, this](ui::Form& f) {
            auto& login = dynamic_cast<common::TFrmLogin&>(f);
            EXPECT_EQ(login.LTitulo->Caption(), "Teste");
            for (std::size_t i = 0; i < c.senhas.size(); ++i) {
                login.Edtusu->SetText("ADM");
                login.Edtsenha->SetText("");
                Focus(*login.Edtsenha);
                Type(c.senhas[i]);
                const bool ultima = i + 1 == c.senhas.size();
                // A box follows each password but the last, and the last too when nobody gets in.
                // With 123 and then 1234, just the first Enter brings one.
                if (!ultima || c.usuario == 0) esperaAviso();
                PressKey(ui::VK_RETURN);
                if (!ultima || c.usuario == 0) {
                    EXPECT_TRUE(login.Edtsenha->Focused());
                }
            }
            // The refused sign-in is still open, and the run cannot end until it closes.
            if (c.usuario == 0) PressKey(ui::VK_ESCAPE);
        });
    } else {
        for (std::size_t i = 0; i < c.avisos.size(); ++i) esperaAviso();
    }

    Teste programa(tdb_, pasta_.Path());
    // Same shape as main's argv: writable pointers with a closing null that the count leaves out.
    // They point into args, which must not change before RunProgram returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(common::RunProgram(programa, static_cast<int>(args.size()), argv.data()), c.rc);

    EXPECT_EQ(avisos, c.avisos);
    EXPECT_EQ(programa.principal, c.principal);
    EXPECT_EQ(programa.usuario ? programa.usuario->code : 0, c.usuario);
    if (c.usuario) {
        EXPECT_EQ(programa.usuario->name, "ADM");
    }
    if (c.principal) {
        EXPECT_TRUE(programa.direitos);  // the program's rights check, while it runs
        EXPECT_EQ(programa.titulo, "Programa de Teste");
    }
    // A second copy ends before anything of the program runs.
    EXPECT_EQ(programa.parou, !c.outraCopia);
    EXPECT_FALSE(common::Acesso("PERMITIDA", "A"));  // the rights check goes with the program
    if (c.release) {
        // The product name is written even in a run that refuses the version, as with Release 11.
        EXPECT_EQ(sys::TIniFile(pasta_.File("versao.txt")).ReadString("Controle", "Produto"),
                  c.outraCopia ? "" : "TESTE");
    }
    if (c.token) {
        EXPECT_FALSE(sys::FileExists(args.back()));  // a token serves once
    }
}

// nome becomes part of the test's name, so it must be unique and hold just ASCII letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, Shell, ::testing::ValuesIn(kCasos), [](const auto& info) { return info.param.nome; });

}  // namespace
