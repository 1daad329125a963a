#include "backoffice/startup.h"

#include "backoffice/base/modulo_nfe.h"
#include "backoffice/contexto_programa.h"
#include "backoffice/login_form.h"
#include "backoffice/menu_registry.h"
#include "backoffice/nfe_setup.h"
#include "backoffice/session.h"
#include "backoffice/status_nfe_form.h"

#include <common/program_shell.h>
#include <common/register_forms.h>

#include <platform/ui/application.h>
#include <platform/ui/messages.h>
#include <platform/ui/skin.h>

namespace backoffice {

namespace ui = platform::ui;

namespace {

bool ConfiguraNFeDoPrograma() { return !DMFiscal() || DMFiscal()->ConfiguraNFe(); }

}  // namespace

ContextoForms ContextoDoPrograma() {
    ContextoForms c;
    c.banco = []() -> platform::db::Database& { return DM()->IBDatabase(); };
    c.sessao = []() -> Sessao* { return DM() ? &DM()->sessao : nullptr; };
    c.conectado = [] { return DM() && DM()->Conectado(); };
    c.fiscal = [] { return DMFiscal(); };
    c.entrada = []() -> Entrada& {
        static EntradaDoModulo e([]() -> TDM& { return *DM(); }, ConfiguraNFeDoPrograma);
        return e;
    };
    c.moduloNFe = []() -> std::unique_ptr<ModuloNFe> { return std::make_unique<ModuloNFeDoDM>(*DM()); };
    return c;
}

void RegistraFormsBackoffice() { RegistraFormsBackoffice(ContextoDoPrograma()); }

Partida CriaDataModule(TDM& dm, std::future<void>* conexao) {
    try {
        if (conexao && conexao->valid())
            conexao->get();  // its error, as connecting here would have thrown it
        else
            dm.LeConfiguracaoEConecta();
    } catch (...) {
        // Caixa is no whole number: the conversion error, and the end.
        ui::Application::HandleException(std::current_exception());
        return Partida::Erro;
    }
    // The skin read with the settings applies before the login shows.
    ui::Skin::SetActive(dm.sessao.SkinAtivo);
    {
        EntradaDoModulo entrada([&dm]() -> TDM& { return dm; }, ConfiguraNFeDoPrograma);
        TFrmSenha login(nullptr, entrada);
        if (login.VersaoRecusada()) return Partida::Erro;
        login.ShowModal();
    }
    if (ui::Application::Terminated() || dm.sessao.CodUsu == 0 || dm.sessao.CodEmp == 0) return Partida::Saiu;
    try {
        dm.AposLogin();
    } catch (...) {
        // A CEST table that cannot be loaded is reported; the start goes on.
        ui::Application::HandleException(std::current_exception());
    }
    return Partida::Ok;
}

ObjetosDaPartida CriaObjetosDaPartida() {
    ObjetosDaPartida o;
    o.frmDeletaOS = std::make_unique<sales::TfrmDeletaOS>();
    o.DMI = std::make_unique<purchases::TDMI>();
    o.DMefd = std::make_unique<fiscal::TDMefd>();
    o.frmDialog = std::make_unique<common::TfrmDialog>();
    // This instance lives until the end: closing only hides it.
    o.frmDialog->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Hide; };
    o.dmEFDFiscal = std::make_unique<fiscal::TdmEFDFiscal>();
    o.frmStatusMDFe = std::make_unique<::fiscal::mdfe::TfrmStatusMDFe>();
    return o;
}

namespace {

// Mirvanel to the shell: the title, the data module's rights, its start and
// the menu.
class Mirvanel : public common::ShellProgram {
public:
    std::string Title() const override { return kTituloAplicacao; }
    std::function<bool(std::string_view, std::string_view)> Rights() override {
        return [this](std::string_view f, std::string_view t) { return dm_ && dm_->Acesso(f, t); };
    }
    platform::db::Database& Database() override { return Banco(*dm_)(); }
    const common::VersionRule& Version() const override { return RegraVersao(); }
    const common::LoginLook& Look() const override { return AparenciaLogin(); }

    // As soon as the application is up (Qt's start sets the locale and the
    // environment the settings and the engine read): the data module is made
    // and reads its settings and opens the database on another thread, so the
    // engine loads while the menu is made; nothing touches the data module
    // until Start takes it back.
    void ApplicationStarted() override {
        dm_ = std::make_unique<TDM>();
        conexao_ = std::async(std::launch::async, [dm = dm_.get()] { dm->LeConfiguracaoEConecta(); });
    }

    std::optional<int> Start(const std::vector<std::string>&) override {
        RegistraFormsBackoffice();
        ui::Application::LoadImagePlugins();
        std::future<void> conexao = std::move(conexao_);
        try {
            menu_ = std::make_unique<TFrmMenu>();
            // The fiscal module only keeps the data module to use it later.
            fiscal_ = std::make_unique<TDMFiscal>(*dm_);
            LigaJanelasFiscais(*fiscal_);
        } catch (...) {
            if (conexao.valid()) conexao.wait();
            throw;
        }
        SetFrmMenu(menu_.get());
        conexao.wait();
        SetDM(dm_.get());
        dm_->Aviso = [](const std::string& m) { ui::ShowMessage(m); };
        SetDMFiscal(fiscal_.get());
        switch (CriaDataModule(*dm_, &conexao)) {
        case Partida::Ok: break;
        case Partida::Erro: return 1;
        case Partida::Saiu: return 0;
        }
        objetos_ = std::make_unique<ObjetosDaPartida>(CriaObjetosDaPartida());
        // Deletions ask the deletion password through the prompt kept from here.
        sales::PromptDeExclusao() = [this] { return objetos_ ? objetos_->frmDeletaOS.get() : nullptr; };
        return std::nullopt;
    }
    platform::ui::Form& MainWindow() override { return *menu_; }
    void Stop() override {
        sales::PromptDeExclusao() = {};
        objetos_.reset();
        SetFrmMenu(nullptr);
        SetDMFiscal(nullptr);
        SetDM(nullptr);
        fiscal_.reset();
        dm_.reset();
        menu_.reset();
    }

private:
    std::unique_ptr<TFrmMenu> menu_;
    std::unique_ptr<TDM> dm_;
    // The settings and connection under way (ApplicationStarted) until Start takes
    // them; ended before the data module it uses.
    std::future<void> conexao_;
    std::unique_ptr<TDMFiscal> fiscal_;
    std::unique_ptr<ObjetosDaPartida> objetos_;
};

}  // namespace

int RunMirvanel(int argc, char** argv) {
    Mirvanel programa;
    return common::RunProgram(programa, argc, argv);
}

}  // namespace backoffice
