#pragma once
// TFrmSenha ("Usuário e Senha"): checks the program's version against the
// database when created, signs a user in and then opens the company
// choice. It closes only after a sign-in; Esc and Sair end the program.
#include "backoffice/dm.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>

namespace backoffice {

class TFrmSenha : public common::TForm {
public:
    TFrmSenha(platform::ui::Component* owner, TDM& dm);

    platform::ui::Panel* PnlFundo;
    platform::ui::Label *LTitulo, *LUsuario, *LSenha;
    common::TEdit *Edtusu, *Edtsenha;
    platform::ui::SpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3;

    // The version did not match (or versao.txt is missing): the program ends.
    bool VersaoRecusada() const { return versaoRecusada_; }

    void FormShow();
    void BtnOKClick();
    void BtnCancelarClick();
    void BtnAlterarSenhaClick();

private:
    void VerificaVersao();
    void Encerra();

    TDM& dm_;
    bool bFechaForm_ = false;
    bool versaoRecusada_ = false;
};

// Ends the program during the start-up: the application is told to
// terminate and the windows still open close.
void EncerraPrograma();

}  // namespace backoffice
