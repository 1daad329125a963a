#pragma once
// The base of the cheques' hand entry, the last one-record posting register
// on the hand toolbar: the payables and the hand entries of receivables and
// card receivables are on the register engine (common/table_register_forms.h).
#include <common/register_forms.h>
#include <common/table_register.h>

#include <platform/ui/messages.h>

#include <string>

namespace backoffice::finance {

// A one-record posting register on the toolbar, built with AbrePorTag:
// Tag 0 opens on a new record, Tag 1 on one shown saved; "Novo" runs
// Novo(bool) once the right "I" of `acesso` is there, "Cancelar" goes back
// to viewing and "Alterar" stays the toolbar's own.
class TFrmLancamentoRegistro : public common::TFrmCadastroNovo {
public:
    bool inserindo = false;

    void BtnNovoClick() override {
        TFrmCadastroNovo::BtnNovoClick();
        if (ComecaInclusao(cancelaSemDireito_)) Novo(false);
    }
    void BtnCancelarClick() override {
        TFrmCadastroNovo::BtnCancelarClick();
        Botoes('C');
    }
    // The window opened by its Tag (AbrePorTag).
    void FormShow() {
        if (Tag() == 0) {
            if (ComecaInclusao(true)) Novo(true);
        } else if (Tag() == 1) {
            Botoes('G');
        }
    }

protected:
    struct AbrePorTag {};
    // `cancelaSemDireito`: "Novo" without the right "I" also cancels the toolbar.
    TFrmLancamentoRegistro(platform::ui::Component* owner, const char* acesso, AbrePorTag,
                           bool cancelaSemDireito = false)
        : TFrmCadastroNovo(owner), acesso_(acesso), cancelaSemDireito_(cancelaSemDireito) {
        OnShow = [this](platform::ui::Component&) { FormShow(); };
    }

    // A new record's defaults and focus; `abrindo` when the window opens on it.
    virtual void Novo(bool /*abrindo*/) {}

    // The toolbar or one of its buttons has the focus: the fields skip their checks.
    bool NaBarra() const {
        for (auto* b : {BtnNovo, BtnGravar, BtnCancelar, BtnAlterar, BtnExcluir, BtnConsultar, BtnSair})
            if (b->Focused()) return true;
        return ToolBar1->Focused();
    }
    // "Excluir": the base step and the right "E" ("Aviso" box when refused).
    bool DireitoDeExcluir() {
        TFrmCadastroNovo::BtnExcluirClick();
        if (common::Acesso(acesso_, "E")) return true;
        common::MostraSemPermissao();
        return false;
    }
    // The delete question, No by default.
    static bool ConfirmaExclusao(const char* pergunta) {
        namespace ui = platform::ui;
        return ui::MessageBox(pergunta, "Exclusão", ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) ==
               ui::IDYES;
    }
    // A service's refusal: the "Aviso" box for a right, else its text.
    static void MostraRecusa(const std::string& mensagem) {
        if (mensagem == common::kSemPermissao) common::MostraSemPermissao();
        else platform::ui::ShowMessage(mensagem);
    }
    // Saved under `codigo`: shown in `campo`, no longer inserting, the toolbar as saved.
    void Gravado(platform::ui::Edit& campo, int codigo) {
        campo.SetText(std::to_string(codigo));
        inserindo = false;
        Botoes('G');
    }

    const char* acesso_;

private:
    bool ComecaInclusao(bool cancela) {
        inserindo = true;
        if (common::Acesso(acesso_, "I")) return true;
        common::MostraSemPermissao();
        if (cancela) Botoes('C');
        return false;
    }
    bool cancelaSemDireito_ = false;
};

}  // namespace backoffice::finance
