#pragma once
// The hand entries over one record on the register toolbar (receivables,
// card receivables, cheques): Tag 0 opens on a new record, Tag 1 on one
// shown saved; the rights of the entry's access code are asked here.
#include <common/register_forms.h>

#include <string>

namespace backoffice::finance {

namespace ui = platform::ui;

class TFrmLancamentoUnico : public common::TFrmCadastroNovo {
public:
    // `cancelaSemDireito`: "Novo" without the right "I" also cancels the toolbar.
    TFrmLancamentoUnico(ui::Component* owner, const char* acesso, bool cancelaSemDireito = false);

    bool inserindo = false;

    void FormShow();
    void BtnNovoClick() override;
    void BtnCancelarClick() override;

protected:
    // A new record's defaults and focus, once the right "I" is there;
    // `abrindo` when the window opens on it.
    virtual void Novo(bool abrindo) = 0;
    // The toolbar or one of its buttons has the focus: the fields skip their checks.
    bool NaBarra() const;
    // "Excluir": the base step and the right "E" ("Aviso" box when refused).
    bool DireitoDeExcluir();
    // The delete question, No by default.
    static bool ConfirmaExclusao(const char* pergunta);
    // A service's refusal: the "Aviso" box for a right, else its text.
    static void MostraRecusa(const std::string& mensagem);
    // Saved under `codigo`: shown in `campo`, no longer inserting, the toolbar as saved.
    void Gravado(ui::Edit& campo, int codigo);

private:
    bool ComecaInclusao(bool cancela);
    const char* acesso_;
    bool cancelaSemDireito_;
};

}  // namespace backoffice::finance
