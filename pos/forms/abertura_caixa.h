#pragma once
// TFrmAberturaCaixa ("Abertura do Caixa"): opens the station's cash register
// for a day with the X reading and the change fund on the fiscal printer.
#include "pos/core/impressora.h"

#include <common/interposer.h>

#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

namespace pos {

class TFrmAberturaCaixa : public common::TForm {
public:
    TFrmAberturaCaixa(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf);

    common::TEdit *EdtCodCaixa, *EdtNomeCaixa;
    platform::ui::MaskEdit *EdtData, *EdtHora;
    platform::ui::CurrencyEdit* EdtSuprimento;
    platform::ui::Button *BtnOk, *BtnCancelar, *BtnMenuFiscal;
    platform::ui::Panel* pnAguarde;

    void FormShow();
    void BtnOkClick();

private:
    ContextoJanelas& dm_;
    TFiscalECF& ecf_;
};

}  // namespace pos
