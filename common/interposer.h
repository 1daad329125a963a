#pragma once
// The interposer controls and form every back-office form is built from:
// the focused control is painted COR_FOCO, read-only fields are grey, a
// field may be required (Obrigatorio), and the form clears, enables and
// deletes the record shown in its fields. Forms use these classes in place
// of the plain platform controls.
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/edits.h>
#include <platform/ui/form.h>
#include <platform/ui/stdctrls.h>

#include <string>

namespace common {

using platform::ui::TColor;

inline constexpr TColor COR_FOCO = 0x99E4FF;
inline constexpr TColor COR_SOMENTE_LEITURA = 0xF4F4F4;
inline constexpr TColor COR_SOMENTE_LEITURA_CADASTRO = 0xEBEBEB;
inline constexpr TColor COR_OBRIGATORIO = 0xB0B0FF;

// Focus colour and the required flag on top of a platform control. Entering
// saves the colour (unless it already is COR_FOCO) and paints COR_FOCO
// before the OnEnter handlers; leaving restores it before OnExit, unless the
// form painted another colour meanwhile.
template <class Base>
class Interposto : public Base {
public:
    explicit Interposto(platform::ui::Component* owner) : Base(owner) {}
    bool Obrigatorio() const { return obrigatorio_; }
    void SetObrigatorio(bool on) { obrigatorio_ = on; }

protected:
    void DoEnter() override {
        // Back from a box over the window: the colour painted meanwhile stays.
        if (!(pintadoFocado_ && platform::ui::Control::FocusByWindowChange()) && this->Color() != COR_FOCO) {
            oldColor_ = this->Color();
            this->SetColor(COR_FOCO);
        }
        pintadoFocado_ = false;
        Base::DoEnter();
    }
    void DoExit() override {
        // A colour the form painted while the control had the focus (a failed
        // save's red) is kept, not replaced by the one saved on entering.
        if (this->Color() == COR_FOCO) this->SetColor(oldColor_);
        else pintadoFocado_ = platform::ui::Control::FocusByWindowChange();
        Base::DoExit();
    }
    // A click focuses the control even when its handler does nothing.
    void DoClick() override {
        Base::DoClick();
        if (this->CanFocus()) this->SetFocus();
    }

private:
    TColor oldColor_ = platform::ui::clWindow;
    bool obrigatorio_ = false;
    bool pintadoFocado_ = false;
};

class TEdit : public Interposto<platform::ui::Edit> {
public:
    using Interposto::Interposto;
};
// The code field of the register and lookup forms, named after the key
// column of the form's table (ExcluiRegistro relies on the name).
class TAlignedit : public Interposto<platform::ui::Edit> {
public:
    explicit TAlignedit(platform::ui::Component* owner);
};
class TMaskEdit : public Interposto<platform::ui::MaskEdit> {
public:
    using Interposto::Interposto;
};
class TComboBox : public Interposto<platform::ui::ComboBox> {
public:
    using Interposto::Interposto;
};
class TMemo : public Interposto<platform::ui::Memo> {
public:
    using Interposto::Interposto;
};
class TCurrencyEdit : public Interposto<platform::ui::CurrencyEdit> {
public:
    using Interposto::Interposto;
};

// The interposer form. A form built in its constructor calls Criado() at
// the end: the interposer controls get the window colour (read-only ones
// COR_SOMENTE_LEITURA), a desktop-centred form is centred on the screen,
// and OnCreate fires.
class TForm : public platform::ui::Form {
public:
    explicit TForm(platform::ui::Component* owner = nullptr) : Form(owner) {}

    void Criado();
    // Empties every input control the form owns (see the table in the .cpp).
    void LimpaCampos();
    // Enables or disables the input controls; code fields are left alone.
    void HabilitaCampos(bool flag);
    // Asks "Confirma a Exclusão?" (No is the default) and deletes the row of
    // `tabela` whose column named like `chave` equals its text, as a bound
    // parameter; then clears and disables the fields and commits. A failure
    // rolls back and shows "Erro ao Excluir". True when the row was deleted.
    bool ExcluiRegistro(const std::string& tabela, TAlignedit& chave, platform::db::Query& stmt,
                        platform::db::Transaction& transacao);
    // Paints the inputs as the register toolbar's Novo, Cancelar and Excluir do.
    void RestauraCores(TColor somenteLeitura = COR_SOMENTE_LEITURA_CADASTRO);
    // The keys of the small forms: Enter moves to the next control (as Tab;
    // with enterPressionaBotao it presses a focused button instead), and Esc
    // closes the form when escFecha. Sets OnKeyPress and OnKeyDown.
    void TeclasDeNavegacao(bool enterComoTab, bool escFecha, bool enterPressionaBotao = false);
};

}  // namespace common
