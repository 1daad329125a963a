#pragma once
// TFrmSenha ("Usuário e Senha"), the back office's sign-in on the shell's
// TFrmLogin: it checks the program's version against the database when
// created, signs a user in and then opens the company choice. It closes
// only after a sign-in; Esc and Sair end the program.
#include "backoffice/base/entrada.h"

#include <common/login_form.h>

namespace backoffice {

// The back office's sign-in window.
const common::LoginLook& AparenciaLogin();

class TFrmSenha : public common::TFrmLogin {
public:
    TFrmSenha(platform::ui::Component* owner, Entrada& entrada);

    platform::ui::SpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3;  // Entrar, Sair, Alterar Senha

    // The version did not match (or versao.txt is missing): the program ends.
    bool VersaoRecusada() const { return Refused(); }

protected:
    std::string RememberedUser() override;
    void AfterSignIn() override;
    void BeforeLeaving() override;

private:
    void VerificaVersao();

    Entrada& entrada_;
};

// Ends the program during the start-up: the application is told to
// terminate and the windows still open close.
void EncerraPrograma();

}  // namespace backoffice
