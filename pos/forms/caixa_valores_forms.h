#pragma once
// Money into and out of the register: withdrawals and supplies
// (TFrmEntradaValores, Tag 0 / 1) and the value-entry dialog
// (TfrmEntradaValoresDiversos).
// Their work is in pos/cash; the windows ask, show and print.
#include "pos/cash/caixa.h"
#include "pos/forms/modulos.h"

#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

namespace pos {

// A cash-position row's colours by its TIPO: "Entradas" light green,
// "Neutro" light grey, any other light red; black text.
platform::ui::StringGrid::RowColors CoresLinhaCaixa(const std::string& tipo);

class TFrmEntradaValores : public common::TForm {
public:
    TFrmEntradaValores(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf, TDMRelatorios& rel);
    platform::ui::Label* Label1;
    platform::ui::CurrencyEdit *EdtValor, *EdtTotal;
    common::TEdit* edtOBS;
    // The day's cash position: description, kind, value.
    platform::ui::StringGrid* Caixa;
    platform::ui::Button *BtnOK, *BtnMenuFiscal, *BtnCancelar;
    void FormShow();
    void BtnOKClick();

private:
    void Atualiza();
    ContextoJanelas& dm_;
    TFiscalECF& ecf_;
    TDMRelatorios& rel_;
    Currency total_;
};

enum class TfrmEntradaValoresDiversosTipo { etrValorReais, etrMemo };

class TfrmEntradaValoresDiversos : public common::TForm {
public:
    explicit TfrmEntradaValoresDiversos(platform::ui::Component* owner = nullptr);
    platform::ui::Panel* pnlCaption;
    platform::ui::CurrencyEdit* edtValor;
    platform::ui::Memo* edtMemo;
    platform::ui::Button *btnCancela, *btnConfirma;
    TfrmEntradaValoresDiversosTipo TipoEntrada = TfrmEntradaValoresDiversosTipo::etrValorReais;

    static bool ValorEmReais(double& valor, const std::string& titulo);
    static bool ValorMemo(std::string& valor, const std::string& titulo);
};

}  // namespace pos
