#pragma once
// The windows of the NF-e program's start: the main window TfrmNovoMenu with
// its three buttons, the company choice TFrmSelEmp, the NF-e component's
// status window TFrmStatusNfe, and the forms opened by class name (a form
// not built yet opens a stand-in naming it).
#include "nfeprogram/dm.h"

#include <common/interposer.h>
#include <common/sel_emp_form.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <vector>

namespace nfeprogram {

// ---- Forms by class name

// A form of a class, created with new and freed by itself when closed.
using FabricaFormNFe = std::function<platform::ui::Form*()>;
// The invoice form (TFrmNotaFiscal) and the NF-e manager (TFrmGerenciamentoNFe)
// register here when they are built.
void RegistraFormNFe(const std::string& classe, FabricaFormNFe fabrica);
bool FormNFeRegistrado(const std::string& classe);
// The classes registered, in name order.
std::vector<std::string> FormsNFeRegistrados();
// The access code a form class asks at the door ("" none: a lookup).
std::string CodigoDeAcessoNFe(const std::string& classe);
// A new form of the class with `tag`, or the stand-in titled `titulo`;
// nullptr when the door refused its access code (the "Aviso" box shown).
platform::ui::Form* CriaFormNFe(const std::string& classe, const std::string& titulo, int tag);
// The form of the class opened for a window's field or button: a lookup
// modally (its choice comes back to the field), any other shown.
void AbreFormNFe(const std::string& classe, int tag);

// ---- TFrmSelEmp

class TFrmSelEmp : public common::TFrmSelEmpBase {
public:
    TFrmSelEmp(platform::ui::Component* owner, TDM& dm);

    void FormShow();
    void BtnOkClick();
    void BtnSairClick();
    bool Confirmada() const { return confirmada_; }
    std::function<void()> AoConfirmar;

private:
    TDM& dm_;
    bool podeFechar_ = false, confirmada_ = false;
};


class TFrmStatusNfe : public common::TForm {
public:
    explicit TFrmStatusNfe(platform::ui::Component* owner = nullptr);
    platform::ui::Label* LblStatus;
};

// ---- TfrmNovoMenu

class TfrmNovoMenu : public common::TForm {
public:
    explicit TfrmNovoMenu(TDM& dm);
    ~TfrmNovoMenu() override;

    platform::ui::SpeedButton *AdvGlowButton8, *AdvGlowButton1, *AdvGlowButton33;
    platform::ui::StatusBar* StatusBar1;
    platform::ui::Timer* inicia;

    void AdvGlowButton8Click();
    void AdvGlowButton1Click();
    void AdvGlowButton33Click();
    void FormShow();
    void iniciaTimer();

private:
    TDM& dm_;
};

// The program's main window while it exists.
TfrmNovoMenu* FrmNovoMenu();

}  // namespace nfeprogram
