#pragma once
// The base of the one-record posting registers (payables, bank postings).
#include <common/register_forms.h>

namespace backoffice::finance {

// A one-record posting register on the toolbar (the payables and bank
// postings): "Novo" asks right "I" of `acesso` before the form's defaults,
// "Cancelar" back to viewing, "Alterar" through EntraEmAlteracao.
class TFrmLancamentoRegistro : public common::TFrmCadastroNovo {
public:
    TFrmLancamentoRegistro(platform::ui::Component* owner, const char* acesso)
        : TFrmCadastroNovo(owner), acesso_(acesso) {}

    bool inserindo = false;

    void BtnNovoClick() override {
        TFrmCadastroNovo::BtnNovoClick();
        Novo();
    }
    void BtnCancelarClick() override {
        TFrmCadastroNovo::BtnCancelarClick();
        Botoes('C');
    }
    void BtnAlterarClick() override { EntraEmAlteracao(acesso_, inserindo, PrimeiroCampo()); }

protected:
    void Novo() {
        inserindo = true;
        if (!common::Acesso(acesso_, "I")) {
            common::MostraSemPermissao();
            Botoes('C');
            return;
        }
        Botoes('N');
        PreparaNovo();
    }
    virtual void PreparaNovo() = 0;                 // a new record's defaults and focus
    virtual platform::ui::Control* PrimeiroCampo() = 0;  // where "Alterar" puts the focus
    const char* acesso_;
};

}  // namespace backoffice::finance
