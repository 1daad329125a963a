/*
 * Asks for the deletion password in a modal window and checks the typed text against the
 * supervisor's. The answer passes through Resposta, which is emptied on showing and again once the
 * asking function has copied it.
 */
#include "backoffice/sales/deleta_os.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/vendedores.h"

#include <common/control_builder.h>

#include <memory>

namespace backoffice::sales {

namespace ui = platform::ui;

TfrmDeletaOS::TfrmDeletaOS(ui::Component* owner) : TForm(owner) {
    SetName("frmDeletaOS");
    SetCaption("Senha de exclusão");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(320, 130);
    PnlCabecalho = common::Cria<ui::Panel>(this, this, "PnlCabecalho", 0, 0, 320, 34);
    common::CriaRotulo(this, this, "Senha de exclusão :", 10, 50);
    EdtSenha = common::Cria<common::TEdit>(this, this, "EdtSenha", 140, 46, 170);
    EdtSenha->SetPasswordChar('*');
    BtnConfirmar = ComTexto<ui::Button>(this, this, "BtnConfirmar", "Confirmar", 120, 88, 90, 30);
    BtnConfirmar->SetDefault(true);
    BtnCancelar = ComTexto<ui::Button>(this, this, "BtnCancelar", "Cancelar", 220, 88, 90, 30);
    BtnConfirmar->OnClick = [this](ui::Component&) {
        // The text is taken before the box is emptied, so the password does not stay in the
        // control.
        Resposta = EdtSenha->Text();
        EdtSenha->SetText("");
        SetModalResult(ui::mrOk);
        Close();
    };
    BtnCancelar->OnClick = [this](ui::Component&) {
        Resposta.clear();
        EdtSenha->SetText("");
        SetModalResult(ui::mrCancel);
        Close();
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

void TfrmDeletaOS::FormShow() {
    Resposta.clear();
    EdtSenha->SetText("");
    if (EdtSenha->CanFocus()) EdtSenha->SetFocus();
}

// Returns a reference to one function kept for the whole program, so assigning to it replaces the
// prompt everywhere.
std::function<TfrmDeletaOS*()>& PromptDeExclusao() {
    static std::function<TfrmDeletaOS*()> f;
    return f;
}

std::optional<std::string> PedeSenhaDeExclusao(const std::string& cabecalho) {
    // The prompt may be unset or may return null; in both cases a form is made here and freed on
    // return. One supplied by the prompt is not freed here.
    TfrmDeletaOS* d = PromptDeExclusao() ? PromptDeExclusao()() : nullptr;
    std::unique_ptr<TfrmDeletaOS> proprio;
    if (!d) {
        proprio = std::make_unique<TfrmDeletaOS>();
        d = proprio.get();
    }
    d->PnlCabecalho->SetCaption(cabecalho);
    d->ShowModal();
    std::string resposta = d->Resposta;
    d->Resposta.clear();
    // Cancelling and confirming an empty box give the same nullopt.
    if (resposta.empty()) return std::nullopt;
    return resposta;
}

bool SenhaExclusaoConfere(platform::db::Database& db, int codEmp, int codUsu, const std::string& resposta,
                          const std::string& acao) {
    if (resposta.empty()) return false;
    return ConfereSenhaSupervisor(db, codEmp, codUsu, resposta, acao);
}

}  // namespace backoffice::sales
