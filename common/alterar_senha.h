#pragma once
// TFrmAlterarSenha ("Alterar Senha"): user name, current password and the
// new one twice. The program gives the work to do (its data module's
// password change); the form shows the answer, moves the focus, clears its
// fields and closes as told.
#include "common/interposer.h"
#include "common/password_change.h"

#include <functional>

namespace common {

class TFrmAlterarSenha : public TForm {
public:
    using Alterar = std::function<ResultadoSenha(const std::string& usuario, const std::string& atual,
                                                 const std::string& nova, const std::string& repeticao)>;
    TFrmAlterarSenha(platform::ui::Component* owner, Alterar alterar);

    TEdit *EdtUsuario, *EdtSenhaAtual, *EdtNovaSenha, *EdtNovaSenha1;
    platform::ui::Button *BtnOK, *BtnCancelar;

    void BtnOKClick();
    // What every password change window runs as it is created: the point of
    // sale scales it and adds Alt+M; unset (the other programs) nothing.
    static std::function<void(TFrmAlterarSenha&)>& AoCriar();

private:
    Alterar alterar_;
};

}  // namespace common
