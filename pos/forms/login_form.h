#pragma once
// TFrmSenha: the point of sale's login on the shell's TFrmLogin. Created by
// the start-up after the connection: it checks the version and the company
// first (a refusal ends the program), in the start-up's transaction when
// given one (left to the start-up to end), else in one of its own; then it
// signs a cashier in. It closes
// only after a sign-in or when the user leaves the program (Sair, Esc).
#include "pos/core/contexto_janelas.h"

#include <common/interposer.h>
#include <common/login_form.h>

#include <platform/ui/extctrls.h>

namespace pos {

// The point of sale's sign-in window; the picture is skin/login.jpg of `pasta`.
common::LoginLook AparenciaLogin(const std::string& pasta);

class TFrmSenha : public common::TFrmLogin {
public:
    TFrmSenha(platform::ui::Component* owner, ContextoJanelas& dm, platform::db::Transaction* partida = nullptr);

    platform::ui::Label* LMenuFiscal;
    platform::ui::SpeedButton *BtnOK, *BtnCancelar, *BtnAlterarSenha;

    // The version, the company or versao.txt refused the start: the program ends.
    bool Recusado() const { return Refused(); }
    bool Entrou() const { return dm_.sessao.CodUsu > 0; }

protected:
    // A refused password and a failed look-up both return to the password.
    common::TEdit* FieldAtFault(common::SignInResult r) override;

private:
    void VerificaPartida(platform::db::Transaction* partida);
    ContextoJanelas& dm_;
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
