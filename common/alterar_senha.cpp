#include "common/alterar_senha.h"

#include <platform/ui/messages.h>

namespace common {

namespace ui = platform::ui;

TFrmAlterarSenha::TFrmAlterarSenha(ui::Component* owner, Alterar alterar) : TForm(owner), alterar_(std::move(alterar)) {
    SetName("FrmAlterarSenha");
    SetCaption("Alterar Senha");
    SetBorderStyle(ui::BorderStyle::Single);
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(300, 200);
    int y = 10;
    auto campo = [&](TEdit*& e, const char* nome, const char* rotulo, bool senha) {
        auto* l = new ui::Label(this);
        l->SetParent(this);
        l->SetCaption(rotulo);
        l->SetBounds(10, y + 3, 110, 16);
        e = new TEdit(this);
        e->SetName(nome);
        e->SetParent(this);
        e->SetBounds(125, y, 160, 22);
        if (senha) e->SetPasswordChar(U'*');
        else e->SetCharCase(ui::CharCase::UpperCase);
        y += 32;
    };
    campo(EdtUsuario, "EdtUsuario", "Usuário:", false);
    campo(EdtSenhaAtual, "EdtSenhaAtual", "Senha Atual:", true);
    campo(EdtNovaSenha, "EdtNovaSenha", "Nova Senha:", true);
    campo(EdtNovaSenha1, "EdtNovaSenha1", "Confirme a Senha:", true);
    BtnOK = new ui::Button(this);
    BtnOK->SetName("BtnOK");
    BtnOK->SetParent(this);
    BtnOK->SetCaption("&OK");
    BtnOK->SetBounds(110, y + 6, 85, 28);
    BtnCancelar = new ui::Button(this);
    BtnCancelar->SetName("BtnCancelar");
    BtnCancelar->SetParent(this);
    BtnCancelar->SetCaption("&Cancelar");
    BtnCancelar->SetBounds(200, y + 6, 85, 28);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { Close(); };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            Close();
        }
    };
    OnKeyPress = [this](ui::Component&, char32_t& key) {
        if (key == 13 && ActiveControl() != BtnOK && ActiveControl() != BtnCancelar) {
            key = 0;
            SelectNext(ActiveControl());
        }
    };
    if (AoCriar()) AoCriar()(*this);
    Criado();
}

std::function<void(TFrmAlterarSenha&)>& TFrmAlterarSenha::AoCriar() {
    static std::function<void(TFrmAlterarSenha&)> f;
    return f;
}

void TFrmAlterarSenha::BtnOKClick() {
    const ResultadoSenha r =
        alterar_(EdtUsuario->Text(), EdtSenhaAtual->Text(), EdtNovaSenha->Text(), EdtNovaSenha1->Text());
    if (!r.aviso.empty()) ui::ShowMessage(r.aviso);
    ui::ShowMessage(r.mensagem);
    if (r.limpaCampos)
        for (auto* e : {EdtUsuario, EdtSenhaAtual, EdtNovaSenha, EdtNovaSenha1}) e->SetText("");
    if (r.fecha) {
        Close();
        return;
    }
    using F = ResultadoSenha::Foco;
    switch (r.foco) {
    case F::Usuario: EdtUsuario->SetFocus(); break;
    case F::SenhaAtual: EdtSenhaAtual->SetFocus(); break;
    case F::NovaSenha: EdtNovaSenha->SetFocus(); break;
    case F::Nenhum: break;
    }
}

}  // namespace common
