/*
 * Runs the steps shared by the single-record entries: opening, new, cancel, the delete questions
 * and the saved state. A new record passes through ComecaInclusao, which asks the right, before
 * the derived Novo fills it. The toolbar reaches its saved state through Gravado or by opening
 * with Tag 1; a Tag other than 0 or 1 leaves the window as built.
 */
#include "backoffice/finance/lancamento_form.h"

#include <common/table_register.h>

#include <platform/ui/messages.h>

namespace backoffice::finance {

TFrmLancamentoUnico::TFrmLancamentoUnico(ui::Component* owner, const char* acesso, bool cancelaSemDireito)
    : TFrmCadastroNovo(owner), acesso_(acesso), cancelaSemDireito_(cancelaSemDireito) {
    OnShow = [this](ui::Component&) { FormShow(); };
}

bool TFrmLancamentoUnico::ComecaInclusao(bool cancela) {
    // Set ahead of the right, so it is true even when this returns false.
    inserindo = true;
    if (common::Acesso(acesso_, "I")) return true;
    common::MostraSemPermissao();
    if (cancela) Botoes('C');
    return false;
}

void TFrmLancamentoUnico::FormShow() {
    if (Tag() == 0) {
        if (ComecaInclusao(true)) Novo(true);
    } else if (Tag() == 1) {
        Botoes('G');
    }
}

void TFrmLancamentoUnico::BtnNovoClick() {
    TFrmCadastroNovo::BtnNovoClick();
    if (ComecaInclusao(cancelaSemDireito_)) Novo(false);
}

void TFrmLancamentoUnico::BtnCancelarClick() {
    TFrmCadastroNovo::BtnCancelarClick();
    Botoes('C');
}

bool TFrmLancamentoUnico::NaBarra() const {
    for (auto* b : {BtnNovo, BtnGravar, BtnCancelar, BtnAlterar, BtnExcluir, BtnConsultar, BtnSair})
        if (b->Focused()) return true;
    return ToolBar1->Focused();
}

bool TFrmLancamentoUnico::DireitoDeExcluir() {
    TFrmCadastroNovo::BtnExcluirClick();
    if (common::Acesso(acesso_, "E")) return true;
    common::MostraSemPermissao();
    return false;
}

bool TFrmLancamentoUnico::ConfirmaExclusao(const char* pergunta) {
    return ui::MessageBox(pergunta, "Exclusão", ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == ui::IDYES;
}

void TFrmLancamentoUnico::MostraRecusa(const std::string& mensagem) {
    // A refusal is recognised by its exact text, so kSemPermissao must arrive here unchanged.
    if (mensagem == common::kSemPermissao) common::MostraSemPermissao();
    else ui::ShowMessage(mensagem);
}

void TFrmLancamentoUnico::Gravado(ui::Edit& campo, int codigo) {
    campo.SetText(std::to_string(codigo));
    // Cleared first, so Botoes already runs on a saved record.
    inserindo = false;
    Botoes('G');
}

}  // namespace backoffice::finance
