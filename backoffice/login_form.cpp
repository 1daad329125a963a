#include "backoffice/login_form.h"

#include "backoffice/company_form.h"
#include "backoffice/main_form.h"
#include "backoffice/base/ini.h"
#include "backoffice/base/session.h"

#include <common/dialog.h>

#include <platform/ui/application.h>
#include <platform/ui/skin.h>
#include <platform/util/text.h>

namespace backoffice {

namespace ui = platform::ui;

void EncerraPrograma() { ui::Application::Terminate(); }

const common::LoginLook& AparenciaLogin() {
    static const common::LoginLook look = [] {
        common::LoginLook l;
        l.title = "Mirvanel";
        l.rememberedUserDefault = "ADM";
        l.enter = {"SpeedButton1", "Entrar", "Entrar no Sistema"};
        l.change = {"SpeedButton3", "Alterar Senha", "Alterar a senha"};
        l.leave = {"SpeedButton2", "Sair", "Sair do sistema"};
        l.flatButtons = true;
        return l;
    }();
    return look;
}

TFrmSenha::TFrmSenha(ui::Component* owner, Entrada& entrada)
    : TFrmLogin(owner, AparenciaLogin(),
                {[&entrada](const std::string& u, const std::string& s) {
                     return static_cast<common::SignInResult>(entrada.Entrar(u, s));
                 },
                 [&entrada](const std::string& u, const std::string& a, const std::string& n, const std::string& r) {
                     return entrada.AlterarSenha(u, a, n, r);
                 }}),
      SpeedButton1(BtnEntrar), SpeedButton2(BtnSair), SpeedButton3(BtnAlterar), entrada_(entrada) {
    OnClose = [this](ui::Component&, ui::CloseAction&) { entrada_.Conclui(false); };
    VerificaVersao();
}

void TFrmSenha::VerificaVersao() {
    AvisoVersao r;
    try {
        r = entrada_.VerificaVersao();
    } catch (...) {
        // The failed connection of the start-up surfaces here.
        ui::Application::HandleException(std::current_exception());
        return;
    }
    if (!r.ok) {
        common::MensagemDialogo(r.mensagem, r.titulo, "ERRO");
        Recusa();
        return;
    }
    if (FrmMenu()) FrmMenu()->StatusBar1->SetPanelText(6, "Release: " + r.release);
}

std::string TFrmSenha::RememberedUser() {
    return platform::util::Trim(LeIni("dovuzazodav.ini", "ConfiguracaoLocal", "Usuario"));
}

void TFrmSenha::AfterSignIn() {
    if (FrmMenu()) FrmMenu()->StatusBar1->SetPanelText(1, entrada_.Sessao().NomeUsu);
    ui::Skin::SetActive(entrada_.Sessao().SkinAtivo);
    TFrmSelEmp escolha(nullptr, entrada_);
    escolha.SetTag(0);
    escolha.ShowModal();
}

void TFrmSenha::BeforeLeaving() { entrada_.Conclui(true); }

}  // namespace backoffice
