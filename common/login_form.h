#pragma once
// TFrmLogin ("Usuário e Senha"), the sign-in of every program: user and
// password, Enter from the user to the password and from the password to
// the sign-in, Esc and the leave button end the program, the password
// change. It closes only after a sign-in or when the program ends. A program
// gives its look and its sign-in; a program that does more around it
// (version and company checks at creation, the company choice after it)
// derives and overrides the hooks.
#include "common/interposer.h"
#include "common/password_change.h"
#include "common/shell_steps.h"

#include <platform/ui/extctrls.h>

#include <functional>
#include <string>

namespace common {

struct LoginButton {
    const char* name;
    const char* caption;
    const char* hint;  // "" for none
};

// The window of one program's sign-in, to the pixel.
struct LoginLook {
    int width = 400, height = 230;
    platform::ui::TColor background = platform::ui::RGB(232, 238, 246);
    const char* panelName = "PnlFundo";  // "" leaves the panel unnamed
    // The path of a picture over the whole window ("" for none); a missing or
    // broken picture is decoration only.
    std::string picture;
    const char* title = "";  // the large caption, the program's name
    platform::ui::TColor titleColor = platform::ui::RGB(40, 70, 120);
    int titleTop = 20;
    int userTop = 80, passwordTop = 116, editWidth = 220;
    const char* rememberedUserDefault = "";  // the user edit's text before the window shows
    // Entrar, Alterar Senha, Sair: left to right at buttonTop.
    LoginButton enter{"BtnOK", "Entrar", ""}, change{"BtnAlterarSenha", "Alterar Senha", ""},
        leave{"BtnCancelar", "Sair", ""};
    int buttonTop = 170, buttonWidth = 110, buttonGap = 10;
    bool flatButtons = false;
    const char* footnote = "";  // a line under the buttons ("" for none)
    int footnoteTop = 212;
    // The title of a refused sign-in's MensagemDialogo (kind "ERRO"); "" shows
    // a plain message.
    const char* refusalTitle = "";
};

// What the sign-in does: the check of a user and password, and the password change.
struct LoginWork {
    std::function<SignInResult(const std::string& user, const std::string& password)> signIn;
    std::function<ResultadoSenha(const std::string& user, const std::string& current, const std::string& password,
                                 const std::string& repeated)>
        changePassword;
};

// A refused sign-in: MensagemDialogo kind "ERRO" titled `title`, or a plain
// message when `title` is "".
void ShowSignInRefusal(const char* title, SignInResult r);

class TFrmLogin : public TForm {
public:
    TFrmLogin(platform::ui::Component* owner, const LoginLook& look, LoginWork work);

    platform::ui::Panel* PnlFundo;
    platform::ui::Image* Image1 = nullptr;  // with a picture only
    platform::ui::Label *LTitulo, *LUsuario, *LSenha;
    platform::ui::Label* LRodape = nullptr;  // with a footnote only
    TEdit *Edtusu, *Edtsenha;
    platform::ui::SpeedButton *BtnEntrar, *BtnAlterar, *BtnSair;

    // The start was refused at creation (Recusa): the program ends.
    bool Refused() const { return refused_; }
    // A user signed in.
    bool SignedIn() const { return signedIn_; }

    void FormShow();
    void BtnOKClick();
    void BtnCancelarClick();
    void BtnAlterarSenhaClick();

protected:
    // Ends the start from the constructor of a derived form (its check
    // refused it; the reason was shown).
    void Recusa();
    // Ends the program: the application terminates and the window closes.
    void Encerra();

    // The user shown when the window opens ("" by default).
    virtual std::string RememberedUser() { return {}; }
    // The edit at fault, focused with its text selected so the text typed
    // next replaces it; null for none.
    virtual TEdit* FieldAtFault(SignInResult r);
    // After a sign-in, once the window closed.
    virtual void AfterSignIn() {}
    // Before the program ends from the leave button or Esc.
    virtual void BeforeLeaving() {}

private:
    const char* refusalTitle_;
    LoginWork work_;
    bool podeFechar_ = false;
    bool refused_ = false;
    bool signedIn_ = false;
};

}  // namespace common
