#include "backoffice/login_form.h"

#include "backoffice/company_form.h"
#include "backoffice/main_form.h"
#include "backoffice/session.h"

#include <common/alterar_senha.h>
#include <common/dialog.h>

#include <platform/ui/application.h>
#include <platform/ui/messages.h>
#include <platform/ui/skin.h>
#include <platform/util/text.h>

namespace backoffice {

namespace ui = platform::ui;

void EncerraPrograma() { ui::Application::Terminate(); }

namespace {

ui::SpeedButton* Botao(TFrmSenha* f, const char* nome, const char* caption, const char* hint, int x) {
    auto* b = new ui::SpeedButton(f);
    b->SetName(nome);
    b->SetParent(f->PnlFundo);
    b->SetCaption(caption);
    b->SetHint(hint);
    b->SetFlat(true);
    b->SetBounds(x, 170, 110, 30);
    return b;
}

ui::Label* Rotulo(TFrmSenha* f, const char* texto, int y) {
    auto* l = new ui::Label(f);
    l->SetParent(f->PnlFundo);
    l->SetCaption(texto);
    l->SetBounds(40, y + 3, 70, 18);
    return l;
}

}  // namespace

TFrmSenha::TFrmSenha(ui::Component* owner, TDM& dm) : TForm(owner), dm_(dm) {
    SetName("FrmSenha");
    SetCaption("Usuário e Senha");
    SetBorderStyle(ui::BorderStyle::None);
    SetPosition(ui::Position::DesktopCenter);
    SetKeyPreview(true);
    SetClientSize(400, 230);
    PnlFundo = new ui::Panel(this);
    PnlFundo->SetName("PnlFundo");
    PnlFundo->SetParent(this);
    PnlFundo->SetAlign(ui::Align::Client);
    PnlFundo->SetColor(ui::RGB(232, 238, 246));
    LTitulo = new ui::Label(this);
    LTitulo->SetParent(PnlFundo);
    ui::Font fonte;
    fonte.size = 18;
    fonte.bold = true;
    fonte.color = ui::RGB(40, 70, 120);
    LTitulo->SetFont(fonte);
    LTitulo->SetCaption("Mirvanel");
    LTitulo->SetBounds(40, 20, 300, 36);
    LUsuario = Rotulo(this, "Usuário", 80);
    Edtusu = new common::TEdit(this);
    Edtusu->SetName("Edtusu");
    Edtusu->SetParent(PnlFundo);
    Edtusu->SetCharCase(ui::CharCase::UpperCase);
    Edtusu->SetText("ADM");
    Edtusu->SetBounds(120, 80, 220, 24);
    LSenha = Rotulo(this, "Senha", 116);
    Edtsenha = new common::TEdit(this);
    Edtsenha->SetName("Edtsenha");
    Edtsenha->SetParent(PnlFundo);
    Edtsenha->SetPasswordChar(U'*');
    Edtsenha->SetBounds(120, 116, 220, 24);
    SpeedButton1 = Botao(this, "SpeedButton1", "Entrar", "Entrar no Sistema", 20);
    SpeedButton3 = Botao(this, "SpeedButton3", "Alterar Senha", "Alterar a senha", 140);
    SpeedButton2 = Botao(this, "SpeedButton2", "Sair", "Sair do sistema", 260);

    SpeedButton1->OnClick = [this](ui::Component&) { BtnOKClick(); };
    SpeedButton2->OnClick = [this](ui::Component&) { BtnCancelarClick(); };
    SpeedButton3->OnClick = [this](ui::Component&) { BtnAlterarSenhaClick(); };
    Edtusu->OnEnter = [this](ui::Component&) { Edtsenha->SetText(""); };
    Edtusu->OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13) {
            k = 0;
            Edtsenha->SetFocus();
        }
    };
    Edtsenha->OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13) {
            k = 0;
            BtnOKClick();
        }
    };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            BtnCancelarClick();
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnCloseQuery = [this](ui::Component&, bool& pode) { pode = bFechaForm_; };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (dm_.Conectado() && dm_.IBTransaction().InTransaction()) dm_.IBTransaction().Commit();
    };
    Criado();
    VerificaVersao();
}

void TFrmSenha::VerificaVersao() {
    AvisoVersao r;
    try {
        r = backoffice::VerificaVersao(dm_);
    } catch (...) {
        // The failed connection of the start-up surfaces here.
        ui::Application::HandleException(std::current_exception());
        return;
    }
    if (!r.ok) {
        common::MensagemDialogo(r.mensagem, r.titulo, "ERRO");
        versaoRecusada_ = true;
        Encerra();
        return;
    }
    if (FrmMenu()) FrmMenu()->StatusBar1->SetPanelText(6, "Release: " + r.release);
}

void TFrmSenha::Encerra() {
    bFechaForm_ = true;
    EncerraPrograma();
    if (Showing()) Close();
}

void TFrmSenha::FormShow() {
    Edtusu->SetText(platform::util::Trim(TDM::LeIni("dovuzazodav.ini", "ConfiguracaoLocal", "Usuario")));
    Edtusu->SetFocus();
}

void TFrmSenha::BtnOKClick() {
    const ResultadoLogin r = Entrar(dm_, Edtusu->Text(), Edtsenha->Text());
    if (r != ResultadoLogin::Ok) {
        bFechaForm_ = false;
        ui::ShowMessage(MensagemLogin(r));
        // The edit may still hold the focus, so SetFocus alone would not
        // select: the text typed next replaces the wrong one.
        common::TEdit* errado = r == ResultadoLogin::UsuarioNaoCadastrado ? Edtusu
                                : r == ResultadoLogin::SenhaInvalida      ? Edtsenha
                                                                          : nullptr;
        if (errado) {
            errado->SetFocus();
            errado->SelectAll();
        }
        return;
    }
    if (FrmMenu()) FrmMenu()->StatusBar1->SetPanelText(1, dm_.sessao.NomeUsu);
    bFechaForm_ = true;
    Close();
    ui::Skin::SetActive(dm_.sessao.SkinAtivo);
    TFrmSelEmp escolha(nullptr, dm_);
    escolha.SetTag(0);
    escolha.ShowModal();
}

void TFrmSenha::BtnCancelarClick() {
    if (dm_.Conectado() && dm_.IBTransaction().InTransaction()) {
        dm_.IBTransaction().Commit();
        dm_.IBDatabase().Close();
    }
    Encerra();
}

void TFrmSenha::BtnAlterarSenhaClick() {
    common::TFrmAlterarSenha f(nullptr, [this](const std::string& u, const std::string& a, const std::string& n,
                                               const std::string& r) { return AlterarSenha(dm_, u, a, n, r); });
    f.ShowModal();
}

}  // namespace backoffice
