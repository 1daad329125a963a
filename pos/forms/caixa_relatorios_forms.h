#pragma once
// The register's reports: the per-user report (TfrmRelUsuario) and the sales
// summary (TFrmConsVendasCaixa).
// Their work is in pos/cash; the windows ask, show and print.
#include "pos/cash/caixa.h"
#include "pos/forms/modulos.h"

#include <common/interposer.h>
#include <common/lookup_form.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

namespace pos {

class TfrmRelUsuario : public common::TForm {
public:
    TfrmRelUsuario(platform::ui::Component* owner, ContextoJanelas& dm, TDMRelatorios& rel);
    platform::ui::ComboBox* cbUsuario;
    platform::ui::MaskEdit *edtData, *edtTIni, *edtDataFim, *edtTFim;
    platform::ui::Button* BtnImprimir;
    void FormShow();
    void Imprimir();

private:
    ContextoJanelas& dm_;
    TDMRelatorios& rel_;
    std::vector<int> codigos_;
};

// "Resumo de Vendas": the payment-form totals of the signed-in user at this
// register in a period, on screen and printed. Its own layout over the
// lookup base: the totals are the base's rows ("&OK" its search, "&Sair" and
// the status bar its own).
class TFrmConsVendasCaixa : public common::TFrmConsNovo {
public:
    TFrmConsVendasCaixa(platform::ui::Component* owner, ContextoJanelas& dm, TDMRelatorios& rel);
    platform::ui::MaskEdit *EdtDataIni, *edtHoraIni, *EdtDataFim, *EdtHoraFim;
    platform::ui::CheckBox* ckSuprimento;
    platform::ui::DBGrid* DBGrid2;
    platform::ui::CurrencyEdit* EdtTotalVendas;
    platform::ui::Button *BtnOk, *BtnImprimir;
    platform::db::MemDataSet& QTotalFormas;
    void FormShow();
    void BtnOkClick();
    void BtnImprimirClick();

private:
    // The period of the fields; an incomplete time is the day's first or last second.
    bool Periodo(TDateTime& inicio, TDateTime& fim);
    ContextoJanelas& dm_;
    TDMRelatorios& rel_;
};

}  // namespace pos
