/*
 * Declares modal-style printer forms whose constructors take the facade by reference and do the
 * wiring. The public control pointers belong to the form that creates them and must not be deleted
 * by callers.
 */
#pragma once
// The readings menu's printer forms: daylight saving, tax rates,
// management-report names and the last coupon's cancellation, over the
// printer facade. Each opens the fiscal menu (BtnMenuFiscal, or F10).
#include "pos/core/impressora.h"

#include <common/interposer.h>

#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

namespace pos {

// Keeps no facade member; its button handlers capture the constructor's reference.
class TFrmHorarioVerao : public common::TForm {
public:
    TFrmHorarioVerao(platform::ui::Component* owner, TFiscalECF& ecf);
    platform::ui::Label* Label1;
    platform::ui::Memo* MemoStatus;
    platform::ui::Button *BtnHabilitar, *BtnDesabilitar, *BtnMenuFiscal;
};

class TFrmAliquota : public common::TForm {
public:
    TFrmAliquota(platform::ui::Component* owner, TFiscalECF& ecf);
    platform::ui::Label* Label1;
    platform::ui::CurrencyEdit* EdtAliq;
    // RdgISS alone is read when programming; RdgICMS is the alternative that leaves it unchecked.
    platform::ui::RadioButton *RdgICMS, *RdgISS;
    platform::ui::Memo* Memo1;
    platform::ui::Button *BtnGravar, *BtnLe, *BtnCancelar, *BtnMenuFiscal;
};

class TFrmProgramaRelGerencial : public common::TForm {
public:
    TFrmProgramaRelGerencial(platform::ui::Component* owner, TFiscalECF& ecf);
    platform::ui::Label *Label1, *Label2, *Label3;
    // Both are trimmed when sent, not while typing.
    common::TEdit *EdtIndice, *EdtDescricao;
    platform::ui::Button *BtnGravar, *BtnCancelar, *BtnMenuFiscal;
};

class TFrmCancelaCupomFiscal : public common::TForm {
public:
    TFrmCancelaCupomFiscal(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf);
    platform::ui::Label* Label1;
    common::TEdit* EdtCOO;
    platform::ui::Button *Button1, *Button2;
    platform::ui::StatusBar* StatusBar1;
    // Runs the whole cancellation, including its messages and the confirmation question.
    void Button1Click();

private:
    // References, so both objects must live longer than the form.
    ContextoJanelas& dm_;
    TFiscalECF& ecf_;
};

}  // namespace pos
