#include "common/login_form.h"

#include "common/alterar_senha.h"
#include "common/dialog.h"

#include <platform/ui/application.h>
#include <platform/ui/messages.h>

namespace common {

namespace ui = platform::ui;

namespace {

ui::SpeedButton* Botao(TFrmLogin* f, const LoginLook& look, const LoginButton& b, int ordem) {
    auto* s = new ui::SpeedButton(f);
    s->SetName(b.name);
    s->SetParent(f->PnlFundo);
    s->SetCaption(b.caption);
    if (*b.hint) s->SetHint(b.hint);
    if (look.flatButtons) s->SetFlat(true);
    s->SetBounds(20 + ordem * (look.buttonWidth + look.buttonGap), look.buttonTop, look.buttonWidth, 30);
    return s;
}

ui::Label* Rotulo(TFrmLogin* f, const char* texto, int y) {
    auto* l = new ui::Label(f);
    l->SetParent(f->PnlFundo);
    l->SetCaption(texto);
    l->SetBounds(40, y + 3, 70, 18);
    return l;
}

}  // namespace

void ShowSignInRefusal(const char* title, SignInResult r) {
    if (*title) MensagemDialogo(SignInMessage(r), title, "ERRO");
    else ui::ShowMessage(SignInMessage(r));
}

TFrmLogin::TFrmLogin(ui::Component* owner, const LoginLook& look, LoginWork work)
    : TForm(owner), refusalTitle_(look.refusalTitle), work_(std::move(work)) {
    SetName("FrmSenha");
    SetCaption("Usuário e Senha");
    SetBorderStyle(ui::BorderStyle::None);
    SetPosition(ui::Position::DesktopCenter);
    SetKeyPreview(true);
    SetClientSize(look.width, look.height);
    PnlFundo = new ui::Panel(this);
    if (*look.panelName) PnlFundo->SetName(look.panelName);
    PnlFundo->SetParent(this);
    PnlFundo->SetAlign(ui::Align::Client);
    PnlFundo->SetColor(look.background);
    if (!look.picture.empty()) {
        Image1 = new ui::Image(this);
        Image1->SetName("Image1");
        Image1->SetParent(PnlFundo);
        Image1->SetBounds(0, 0, look.width, look.height);
        Image1->SetStretch(true);
        try {
            Image1->LoadFromFile(look.picture);
        } catch (const std::exception&) {
            // The picture is decoration only.
        }
    }
    LTitulo = new ui::Label(this);
    LTitulo->SetParent(PnlFundo);
    ui::Font fonte;
    fonte.size = 18;
    fonte.bold = true;
    fonte.color = look.titleColor;
    LTitulo->SetFont(fonte);
    LTitulo->SetCaption(look.title);
    LTitulo->SetBounds(40, look.titleTop, 300, 36);
    LUsuario = Rotulo(this, "Usuário", look.userTop);
    Edtusu = new TEdit(this);
    Edtusu->SetName("Edtusu");
    Edtusu->SetParent(PnlFundo);
    Edtusu->SetCharCase(ui::CharCase::UpperCase);
    if (*look.rememberedUserDefault) Edtusu->SetText(look.rememberedUserDefault);
    Edtusu->SetBounds(120, look.userTop, look.editWidth, 24);
    LSenha = Rotulo(this, "Senha", look.passwordTop);
    Edtsenha = new TEdit(this);
    Edtsenha->SetName("Edtsenha");
    Edtsenha->SetParent(PnlFundo);
    Edtsenha->SetPasswordChar(U'*');
    Edtsenha->SetBounds(120, look.passwordTop, look.editWidth, 24);
    BtnEntrar = Botao(this, look, look.enter, 0);
    BtnAlterar = Botao(this, look, look.change, 1);
    BtnSair = Botao(this, look, look.leave, 2);
    if (*look.footnote) {
        LRodape = new ui::Label(this);
        LRodape->SetParent(PnlFundo);
        LRodape->SetCaption(look.footnote);
        LRodape->SetBounds(40, look.footnoteTop, 300, 18);
    }

    BtnEntrar->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair->OnClick = [this](ui::Component&) { BtnCancelarClick(); };
    BtnAlterar->OnClick = [this](ui::Component&) { BtnAlterarSenhaClick(); };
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
    // Only a sign-in or leaving the program closes the sign-in.
    OnCloseQuery = [this](ui::Component&, bool& pode) { pode = podeFechar_; };
    Criado();
}

void TFrmLogin::Recusa() {
    refused_ = true;
    Encerra();
}

void TFrmLogin::Encerra() {
    podeFechar_ = true;
    ui::Application::Terminate();
    if (Showing()) Close();
}

void TFrmLogin::FormShow() {
    Edtusu->SetText(RememberedUser());
    Edtsenha->SetText("");
    Edtusu->SetFocus();
}

TEdit* TFrmLogin::FieldAtFault(SignInResult r) {
    switch (r) {
    case SignInResult::UnknownUser: return Edtusu;
    case SignInResult::WrongPassword: return Edtsenha;
    default: return nullptr;
    }
}

void TFrmLogin::BtnOKClick() {
    const SignInResult r = work_.signIn ? work_.signIn(Edtusu->Text(), Edtsenha->Text()) : SignInResult::Failed;
    if (r != SignInResult::Ok) {
        podeFechar_ = false;
        ShowSignInRefusal(refusalTitle_, r);
        // The edit may still hold the focus, so SetFocus alone would not
        // select: the text typed next replaces the wrong one.
        if (TEdit* errado = FieldAtFault(r)) {
            errado->SetFocus();
            errado->SelectAll();
        }
        return;
    }
    signedIn_ = true;
    podeFechar_ = true;
    Close();
    AfterSignIn();
}

void TFrmLogin::BtnCancelarClick() {
    BeforeLeaving();
    Encerra();
}

void TFrmLogin::BtnAlterarSenhaClick() {
    TFrmAlterarSenha f(nullptr, work_.changePassword);
    f.ShowModal();
}

}  // namespace common
