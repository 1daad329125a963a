#pragma once
// The start-up of MVNFe through the program shell (common/program_shell.h):
// `MVNFe [user] [password] [company]`. With all three the user is signed in
// from the command line (the password argument is the point of sale's
// one-time token file, or "-" for a password on standard input) and the
// invoice form opens modally; the run ends when it closes. Otherwise the
// sign-in and the company choice run, and the main window opens the NF-e
// manager from its timer.
#include "nfeprogram/dm.h"

#include <common/login_form.h>
#include <common/shell_steps.h>

#include <string>
#include <vector>

namespace nfeprogram {

// Arguments 1 to 3, each kept only when non-empty.
struct Parametros {
    std::string Usuario, Senha, Empresa;
    bool Completos() const { return !Usuario.empty() && !Senha.empty() && !Empresa.empty(); }
};
Parametros LeParametros(const std::vector<std::string>& args);

const common::VersionRule& RegraVersao();
const common::LoginLook& AparenciaLogin();

// TFrmSenha ("Usuário e Senha"): the sign-in; after it the company choice
// (tag 0: leaving it ends the program).
class TFrmSenha : public common::TFrmLogin {
public:
    TFrmSenha(platform::ui::Component* owner, TDM& dm);

protected:
    std::string RememberedUser() override;
    void AfterSignIn() override;

private:
    TDM& dm_;
};

// The forms the program opens by class name (nfeprogram/forms.h); the
// invoice form and the manager add theirs here when they are built.
void RegistraFormsNFe();

struct ContextoNotaFiscal;  // nfeprogram/nota_fiscal_form.h
// What the registered invoice form is given from the data module: company,
// cash register, CONTAS_NOTA, EmiteNFe, the forms by class and the
// pre-printed print ImprimeNotaMatricial.
ContextoNotaFiscal ContextoNotaDoPrograma(TDM& dm);

// The whole program; returns the exit code.
int RunMVNFe(int argc, char** argv);

}  // namespace nfeprogram
