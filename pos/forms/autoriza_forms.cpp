#include "pos/forms/autoriza_forms.h"

#include "pos/forms/venda_comum.h"

namespace pos {

using namespace venda_comum;

// ---- supervisor ----

TfrmAuthUser::TfrmAuthUser(ui::Component* owner, ContextoJanelas& dm, const std::string& titulo) : TForm(owner), dm_(dm) {
    controles::Janela(*this, "frmAuthUser", "Autorização de Usuário Supervisor", 360, 180);
    // The caller's reason heads the dialog.
    LblTitulo = Rotulo(this, "LblTitulo", titulo.empty() ? "Autorização para Cancelamento" : titulo, 16, 8, 328, 22,
                       11, true);
    Rotulo(this, "LblUsuario", "Usuário :", 16, 44, 100, 18);
    EdtUsuario = Novo<common::TEdit>(this, "EdtUsuario", 120, 42, 220, 24);
    EdtUsuario->SetCharCase(ui::CharCase::UpperCase);
    Rotulo(this, "LblSenha", "Senha :", 16, 78, 100, 18);
    EdtSenha = Novo<common::TEdit>(this, "EdtSenha", 120, 76, 220, 24);
    EdtSenha->SetPasswordChar(U'*');
    BtnOk = Novo<ui::Button>(this, "BtnOk", 120, 126, 100, 30);
    BtnOk->SetCaption("Confirmar");
    BtnCancelar = Novo<ui::Button>(this, "BtnCancelar", 240, 126, 100, 30);
    BtnCancelar->SetCaption("&Cancelar");
    BtnOk->OnClick = [this](ui::Component&) { Confirma(); };
    BtnCancelar->OnClick = [this](ui::Component&) { SetModalResult(ui::mrCancel); };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) SetModalResult(ui::mrCancel);
        if (k == ui::VK_RETURN && EdtSenha->Focused()) Confirma();
        else if (k == ui::VK_RETURN && EdtUsuario->Focused()) EdtSenha->SetFocus();
    };
    OnShow = [this](ui::Component&) {
        EdtUsuario->Clear();
        EdtSenha->Clear();
        EdtUsuario->SetFocus();
    };
}

void TfrmAuthUser::Confirma() {
    TAuthUser r;
    switch (ConfereSupervisor(dm_, util::Trim(EdtUsuario->Text()), EdtSenha->Text(), r)) {
    case ResultadoSupervisor::Ok:
        Resultado = r;
        SetModalResult(ui::mrOk);
        return;
    case ResultadoSupervisor::SenhaInvalida:
        common::MensagemDialogo("Senha inválida!", "Erro na Autenticação", "ERRO");
        EdtSenha->SetFocus();
        return;
    case ResultadoSupervisor::SemPermissao:
        common::MensagemDialogo("Usuário sem permissão de supervisor!", "Erro na Autenticação", "ERRO");
        break;
    default: common::MensagemDialogo("Usuário não encontrado!", "Erro na Autenticação", "ERRO"); break;
    }
    EdtUsuario->SetFocus();
}

TAuthUser TfrmAuthUser::Autenticar(ContextoJanelas& dm, const std::string& titulo) {
    // A supervisor signed in authorises at once.
    if (dm.sessao.CodUsu > 0 && UsuarioSupervisor(dm, dm.sessao.CodUsu))
        return TAuthUser{true, dm.sessao.NomeUsu, dm.sessao.CodUsu};
    TfrmAuthUser f(nullptr, dm, titulo);
    return f.ShowModal() == ui::mrOk ? f.Resultado : TAuthUser{};
}

}  // namespace pos
