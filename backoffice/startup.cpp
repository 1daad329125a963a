#include "backoffice/startup.h"

#include "backoffice/login_form.h"
#include "backoffice/nfe_setup.h"
#include "backoffice/status_nfe_form.h"

#include <common/register_forms.h>
#include <common/thread_list.h>

#include <platform/ui/application.h>
#include <platform/ui/messages.h>
#include <platform/ui/skin.h>

namespace backoffice {

namespace ui = platform::ui;

Partida CriaDataModule(TDM& dm) {
    try {
        dm.LeConfiguracaoEConecta();
    } catch (...) {
        // Caixa is no whole number: the conversion error, and the end.
        ui::Application::HandleException(std::current_exception());
        return Partida::Erro;
    }
    // The skin read with the settings applies before the login shows.
    ui::Skin::SetActive(dm.sessao.SkinAtivo);
    {
        TFrmSenha login(nullptr, dm);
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
    o.frmDeletaOS = std::make_unique<vendas::TfrmDeletaOS>();
    o.DMI = std::make_unique<purchases::TDMI>();
    o.DMefd = std::make_unique<fiscal::TDMefd>();
    o.frmDialog = std::make_unique<common::TfrmDialog>();
    // This instance lives until the end: closing only hides it.
    o.frmDialog->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Hide; };
    o.dmEFDFiscal = std::make_unique<fiscal::TdmEFDFiscal>();
    o.frmStatusMDFe = std::make_unique<::fiscal::mdfe::TfrmStatusMDFe>();
    return o;
}

int RunMirvanel(int argc, char** argv) {
    ui::Application::Initialize(argc, argv);
    ui::Application::SetTitle(kTituloAplicacao);
    common::ListaThreads();  // created before anything else, started by nobody yet
    RegistraFormsBackoffice();

    TFrmMenu menu;
    SetFrmMenu(&menu);
    TDM dm;
    SetDM(&dm);
    dm.Aviso = [](const std::string& m) { ui::ShowMessage(m); };
    TDMFiscal fiscal(dm);
    LigaJanelasFiscais(fiscal);
    SetDMFiscal(&fiscal);
    common::DefineVerificaAcesso([&dm](std::string_view f, std::string_view t) { return dm.Acesso(f, t); });
    int rc = 0;
    switch (CriaDataModule(dm)) {
    case Partida::Ok: {
        ObjetosDaPartida objetos = CriaObjetosDaPartida();
        rc = ui::Application::Run(menu);
        break;
    }
    case Partida::Erro: rc = 1; break;
    case Partida::Saiu: rc = 0; break;
    }
    common::DefineVerificaAcesso({});
    SetFrmMenu(nullptr);
    SetDMFiscal(nullptr);
    SetDM(nullptr);
    return rc;
}

}  // namespace backoffice
