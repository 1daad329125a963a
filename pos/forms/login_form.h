#pragma once
// TFrmSenha: the point of sale's login. Created by the start-up after the
// connection: it checks the version and the company first (a refusal ends
// the program), then signs a cashier in. It closes only after a sign-in or
// when the user leaves the program (Sair, Esc).
#include "pos/core/dm.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>

namespace pos {

class TFrmSenha : public common::TForm {
public:
    TFrmSenha(platform::ui::Component* owner, TDM& dm);

    platform::ui::Panel* PnlFundo;
    platform::ui::Image* Image1;
    platform::ui::Label *LTitulo, *LMenuFiscal;
    common::TEdit *Edtusu, *Edtsenha;
    platform::ui::SpeedButton *BtnOK, *BtnCancelar, *BtnAlterarSenha;

    // The version, the company or versao.txt refused the start: the program ends.
    bool Recusado() const { return recusado_; }
    bool Entrou() const { return dm_.sessao.CodUsu > 0; }

    void FormShow();
    void BtnOKClick();
    void BtnCancelarClick();

private:
    void Encerra();
    TDM& dm_;
    bool podeFechar_ = false;
    bool recusado_ = false;
};

// TfSenha: a password prompt ("Informe Senha"). Enter keeps the text in
// vsenha and closes; Esc empties it and closes.
class TfSenha : public common::TForm {
public:
    explicit TfSenha(platform::ui::Component* owner);
    common::TEdit* EdtSenha;
    platform::ui::StatusBar* StatusBar1;
    std::string vsenha;
};

}  // namespace pos
