#include "pos/forms/login_form.h"

#include "pos/core/sessao.h"

#include <common/alterar_senha.h>
#include <common/dialog.h>

#include <platform/sys/paths.h>
#include <platform/ui/application.h>

namespace pos {

namespace ui = platform::ui;

TFrmSenha::TFrmSenha(ui::Component* owner, TDM& dm) : TForm(owner), dm_(dm) {
    SetName("FrmSenha");
    SetCaption("Usuário e Senha");
    SetBorderStyle(ui::BorderStyle::None);
    SetPosition(ui::Position::DesktopCenter);
    SetKeyPreview(true);
    SetClientSize(420, 250);
    PnlFundo = new ui::Panel(this);
    PnlFundo->SetParent(this);
    PnlFundo->SetAlign(ui::Align::Client);
    PnlFundo->SetColor(ui::RGB(226, 236, 228));
    Image1 = new ui::Image(this);
    Image1->SetName("Image1");
    Image1->SetParent(PnlFundo);
    Image1->SetBounds(0, 0, 420, 250);
    Image1->SetStretch(true);
    try {
        Image1->LoadFromFile(platform::sys::FindFileNoCase(dm.Pasta + "skin/", "login.jpg"));
    } catch (const std::exception&) {
        // The picture is decoration only.
    }
    LTitulo = new ui::Label(this);
    LTitulo->SetParent(PnlFundo);
    ui::Font fonte;
    fonte.size = 18;
    fonte.bold = true;
    fonte.color = ui::RGB(30, 90, 50);
    LTitulo->SetFont(fonte);
    LTitulo->SetCaption("MVNFCe");
    LTitulo->SetBounds(40, 18, 300, 36);
    auto rotulo = [this](const char* t, int y) {
        auto* l = new ui::Label(this);
        l->SetParent(PnlFundo);
        l->SetCaption(t);
        l->SetBounds(40, y + 3, 70, 18);
    };
    rotulo("Usuário", 76);
    Edtusu = new common::TEdit(this);
    Edtusu->SetName("Edtusu");
    Edtusu->SetParent(PnlFundo);
    Edtusu->SetCharCase(ui::CharCase::UpperCase);
    Edtusu->SetBounds(120, 76, 240, 24);
    rotulo("Senha", 112);
    Edtsenha = new common::TEdit(this);
    Edtsenha->SetName("Edtsenha");
    Edtsenha->SetParent(PnlFundo);
    Edtsenha->SetPasswordChar(U'*');
    Edtsenha->SetBounds(120, 112, 240, 24);
    auto botao = [this](const char* nome, const char* caption, int x) {
        auto* b = new ui::SpeedButton(this);
        b->SetName(nome);
        b->SetParent(PnlFundo);
        b->SetCaption(caption);
        b->SetBounds(x, 160, 126, 30);
        return b;
    };
    BtnOK = botao("BtnOK", "Entrar no Sistema", 20);
    BtnAlterarSenha = botao("BtnAlterarSenha", "Alterar a senha", 148);
    BtnCancelar = botao("BtnCancelar", "Sair do sistema", 276);
    LMenuFiscal = new ui::Label(this);
    LMenuFiscal->SetParent(PnlFundo);
    LMenuFiscal->SetCaption("( ALT + M ) Menu Fiscal");
    LMenuFiscal->SetBounds(40, 212, 300, 18);

    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { BtnCancelarClick(); };
    BtnAlterarSenha->OnClick = [this](ui::Component&) {
        common::TFrmAlterarSenha f(nullptr, [this](const std::string& u, const std::string& a, const std::string& n,
                                                   const std::string& r) { return AlterarSenha(dm_, u, a, n, r); });
        f.ShowModal();
    };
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
    // Only a sign-in or leaving the program closes the login.
    OnCloseQuery = [this](ui::Component&, bool& pode) { pode = podeFechar_; };
    Criado();

    std::string m;
    try {
        m = VerificaVersao(dm_, dm_.Pasta);
        if (!m.empty()) {
            common::MensagemDialogo(m, m.find("versao.txt") != std::string::npos ? "MVPDV - Versão não encontrada"
                                                                                 : "MVPDV - Versão",
                                    "ERRO");
        } else {
            m = VerificaEmpresa(dm_);
            if (!m.empty()) common::MensagemDialogo(m, "MVPDV - Empresa", "ERRO");
            else GravarINI(dm_, dm_.Pasta);
        }
    } catch (...) {
        ui::Application::HandleException(std::current_exception());
        m = "erro";
    }
    if (!m.empty()) {
        recusado_ = true;
        Encerra();
    }
}

void TFrmSenha::Encerra() {
    podeFechar_ = true;
    ui::Application::Terminate();
    if (Showing()) Close();
}

void TFrmSenha::FormShow() {
    Edtusu->SetText("");
    Edtsenha->SetText("");
    Edtusu->SetFocus();
}

void TFrmSenha::BtnOKClick() {
    const ResultadoEntrada r = Entrar(dm_, Edtusu->Text(), Edtsenha->Text());
    if (r != ResultadoEntrada::Ok) {
        common::MensagemDialogo(MensagemEntrada(r), "MVPDV - Aviso", "ERRO");
        common::TEdit* errado = r == ResultadoEntrada::UsuarioNaoCadastrado ? Edtusu : Edtsenha;
        errado->SetFocus();
        errado->SelectAll();
        return;
    }
    podeFechar_ = true;
    Close();
}

void TFrmSenha::BtnCancelarClick() { Encerra(); }

TfSenha::TfSenha(ui::Component* owner) : TForm(owner) {
    SetName("fSenha");
    SetCaption("Informe Senha");
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(260, 74);
    EdtSenha = new common::TEdit(this);
    EdtSenha->SetName("EdtSenha");
    EdtSenha->SetParent(this);
    EdtSenha->SetPasswordChar(U'*');
    EdtSenha->SetBounds(12, 10, 236, 24);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    StatusBar1->SetSimpleText("Enter confirma / ESC cancela");
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) {
            vsenha = EdtSenha->Text();
            Close();
        } else if (k == ui::VK_ESCAPE) {
            vsenha.clear();
            EdtSenha->Clear();
            Close();
        }
    };
}

}  // namespace pos
