/*
 * Signs the cashier in through the shared login window, after checking that this station may start
 * at all. The constructor passes the look and two callbacks to the base class, adds the Alt+M
 * shortcut and then runs the start checks, so a refusal is already decided when the constructor
 * returns. A separate small prompt only collects a password for its caller.
 */
#include "pos/forms/login_form.h"
#include "pos/forms/controles.h"

#include "pos/core/sessao.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/modulos.h"

#include <common/dialog.h>

#include <platform/db/transaction.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>

#include <optional>

namespace pos {

namespace ui = platform::ui;

common::LoginLook AparenciaLogin(const std::string& pasta) {
    common::LoginLook l;
    l.width = 420;
    l.height = 250;
    l.background = ui::RGB(226, 236, 228);
    l.panelName = "";
    l.picture = platform::sys::FindFileNoCase(pasta + "skin/", "login.jpg");
    l.title = "MVNFCe";
    l.titleColor = ui::RGB(30, 90, 50);
    l.titleTop = 18;
    l.userTop = 76;
    l.passwordTop = 112;
    l.editWidth = 240;
    l.enter = {"BtnOK", "Entrar no Sistema", ""};
    l.change = {"BtnAlterarSenha", "Alterar a senha", ""};
    l.leave = {"BtnCancelar", "Sair do sistema", ""};
    l.buttonTop = 160;
    l.buttonWidth = 126;
    l.buttonGap = 2;
    l.footnote = "( ALT + M ) Menu Fiscal";
    l.footnoteTop = 212;
    l.refusalTitle = "MVPDV - Aviso";
    return l;
}

// The callbacks capture the parameter dm, not dm_, because the base class is constructed before
// this class's members. dm must outlive the window. The button and label members are aliases of
// controls the base has already created.
TFrmSenha::TFrmSenha(ui::Component* owner, ContextoJanelas& dm, platform::db::Transaction* partida)
    : TFrmLogin(owner, AparenciaLogin(dm.Pasta),
                {[&dm](const std::string& u, const std::string& s) {
                     // A cast by number: the values of Entrar's result and of common::SignInResult
                     // must stay in step, or a refusal would be reported as something else.
                     return static_cast<common::SignInResult>(Entrar(dm, u, s));
                 },
                 [&dm](const std::string& u, const std::string& a, const std::string& n, const std::string& r) {
                     return AlterarSenha(dm, u, a, n, r);
                 }}),
      LMenuFiscal(LRodape), BtnOK(BtnEntrar), BtnCancelar(BtnSair), BtnAlterarSenha(BtnAlterar), dm_(dm) {
    // Alt+M: the fiscal menu, before anyone signs in.
    OnKeyDown = [anterior = OnKeyDown](ui::Component& c, ui::Word& k, ui::ShiftState s) {
        if (k == 'M' && s.Has(ui::ssAlt)) {
            k = 0;
            MostraModal<TFrmMenuFiscal>();
            return;
        }
        // The handler set before this one is kept and receives all other keys; without this call
        // its shortcuts would be lost.
        if (anterior) anterior(c, k, s);
    };
    VerificaPartida(partida);
}

// Checks the version first, then the company, and calls GravarINI only when both pass. A failure
// in any of the three, exceptions included, counts as a refusal.
void TFrmSenha::VerificaPartida(platform::db::Transaction* partida) {
    bool recusa = false;
    try {
        // Read-only: nothing here writes, and a refusal waiting on screen holds nothing back.
        std::optional<platform::db::Transaction> propria;
        // The own transaction is created only when the caller gave none; propria then stays empty
        // and the commit below leaves the caller's transaction untouched.
        platform::db::Transaction& t =
            partida ? *partida : propria.emplace(dm_.IBDatabaseServer(), platform::db::Isolation::ReadOnlyCommitted);
        const common::VersionAnswer v = common::CheckVersion(t, dm_.Pasta, RegraVersao());
        if (!v.ok) {
            common::MensagemDialogo(v.message, v.title, "ERRO");
            recusa = true;
        } else if (const std::string m = VerificaEmpresa(dm_, t); !m.empty()) {
            common::MensagemDialogo(m, "MVPDV - Empresa", "ERRO");
            recusa = true;
        } else {
            GravarINI(dm_, dm_.Pasta, t);
        }
        if (propria && propria->InTransaction()) propria->Commit();
    } catch (...) {
        ui::Application::HandleException(std::current_exception());
        recusa = true;
    }
    // Left until after the try block, when the own transaction has been committed or, after an
    // exception, destroyed.
    if (recusa) Recusa();
}

common::TEdit* TFrmSenha::FieldAtFault(common::SignInResult r) {
    return r == common::SignInResult::UnknownUser ? Edtusu : Edtsenha;
}

TfSenha::TfSenha(ui::Component* owner) : TForm(owner) {
    controles::Janela(*this, "fSenha", "Informe Senha", 260, 74);
    EdtSenha = new common::TEdit(this);
    EdtSenha->SetName("EdtSenha");
    EdtSenha->SetParent(this);
    EdtSenha->SetPasswordChar(U'*');
    EdtSenha->SetBounds(12, 10, 236, 24);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    StatusBar1->SetSimpleText("Enter confirma / ESC cancela");
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) {
            // Enter on an empty field leaves vsenha empty, exactly as Esc does, so the caller
            // cannot tell the two apart.
            vsenha = EdtSenha->Text();
            Close();
        } else if (k == ui::VK_ESCAPE) {
            vsenha.clear();
            EdtSenha->Clear();
            Close();
        }
    };
}

}  // namespace pos
