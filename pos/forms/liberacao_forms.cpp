/*
 * Asks for a supervisor's name and password before a sale, a discount or a scale weight is
 * released. Pede is the entry point: it builds the window, runs it modally and copies both texts
 * out only on OK. Nothing is verified here, so the caller must check what it receives.
 */
#include "pos/forms/liberacao_forms.h"

#include "pos/forms/fechamento_comum.h"

namespace pos::fechamento {

using namespace comum;

// --- supervisor release ----------------------------------------------------

TFrmSenhaLiberaVenda::TFrmSenhaLiberaVenda(ui::Component* owner, checkout::TLiberacao tipo, const std::string& status)
    : TForm(owner) {
    SetName("FrmSenhaLiberaVenda");
    // Any type other than Venda and Desconto gets the scale-weight title.
    SetCaption(tipo == checkout::TLiberacao::Venda     ? "Liberar Venda"
               : tipo == checkout::TLiberacao::Desconto ? "Liberar Desconto"
                                                       : "Liberar Peso Balança");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(340, 150);
    Rotulo(this, "Supervisor:", 12, 14);
    EdtUsuario = Cria<ui::Edit>(this, this, "EdtUsuario", 130, 12, 190);
    EdtUsuario->SetCharCase(ui::CharCase::UpperCase);
    Rotulo(this, "Senha:", 12, 46);
    EdtSenha = Cria<ui::Edit>(this, this, "EdtSenha", 130, 44, 190);
    EdtSenha->SetPasswordChar('*');
    auto* ok = Cria<ui::Button>(this, this, "BtnOk", 210, 80, 110, 30);
    ok->SetCaption("&OK");
    ok->SetModalResult(ui::mrOk);
    ok->SetDefault(true);
    Status = Rotulo(this, status, 12, 122, 310);
    TeclasDeNavegacao(false, true);
    // Enter in the supervisor goes on to his password; in the password it is OK.
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        // Enter anywhere but in the name field is left alone, so in the password it still reaches
        // the default OK button.
        if (k != 13 || ActiveControl() != EdtUsuario) return;
        // Swallows the key, so the same Enter does not also act on the field or the button.
        k = 0;
        EdtSenha->SetFocus();
    };
    ComMenuFiscalAltM(*this);
    Criado();
}

bool TFrmSenhaLiberaVenda::Pede(ui::Component* owner, checkout::TLiberacao tipo, const std::string& status,
                                std::string& usuario, std::string& senha) {
    TFrmSenhaLiberaVenda f(owner, tipo, status);
    // On any other close usuario and senha keep the values the caller passed in.
    if (f.ShowModal() != ui::mrOk) return false;
    usuario = f.EdtUsuario->Text();
    senha = f.EdtSenha->Text();
    return true;
}

}  // namespace pos::fechamento
