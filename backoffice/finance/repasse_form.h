#pragma once
// "Repasse de Cheques" (TFrmRepasseCheque): the cheques that may be passed
// on, marked one by one, written as one numbered batch and printed; and
// "Consulta de Repasse de Cheques" (TFrmConsRepasse): the batches of a
// period, reprinted or cancelled. Over repasse.h; the print is
// Report/RelRepasseCheque.rpt.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/repasse.h"

#include <common/interposer.h>
#include <common/lookup_form.h>

#include <platform/db/memdataset.h>
#include <platform/report/prepared.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <string>
#include <vector>

namespace backoffice::finance {

// The batch on its template: "Repassados para: " + destination, the number
// as "Repasse: 000001", the company of the status bar.
platform::report::PreparedReport PreparaRelRepasse(const std::vector<ChequeRepasse>& cheques,
                                                   const std::string& destino, int numero,
                                                   const std::string& empresa);

class TFrmRepasseCheque : public common::TForm {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmRepasseCheque(ui::Component* owner, platform::db::Database& db, int codEmp, std::string nomeEmpresa,
                      int codUsu = 0);
    ~TFrmRepasseCheque() override;

    ui::DateTimePicker *EdtDataIni, *EdtDataFin, *EdtDataRepasse;
    ui::CheckBox *CheckDev, *CheckEmp;
    ui::Button *BtnOK, *BtnGrava, *BtnSair;
    ui::DBGrid* DBGrid1;
    ui::Panel* PanelRepasse;
    common::TEdit *EdtDestino, *EdtCod;
    common::TCurrencyEdit* EdtTotal;

    void FormShow();
    void BtnOKClick();
    // Double click or Enter on the grid: the current row's mark.
    void AlternaLinha();
    void BtnGravaClick();
    const std::vector<ChequeRepasse>& Cheques() const { return cheques_; }

private:
    void Pesquisa();
    RepasseService servico_;
    std::string nomeEmpresa_;

    std::vector<ChequeRepasse> cheques_;
    int ultimo_ = 0;  // the cheque last toggled, found again after the search
    platform::db::MemDataSet linhas_;
    ui::DataSource* ds_;
};

class TFrmConsRepasse : public common::TFrmConsNovo {
public:
    TFrmConsRepasse(ui::Component* owner, platform::db::Database& db, int codEmp, std::string nomeEmpresa);

    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::Button *BtnImprimir, *BtnCancelar;
    ui::Button*& BtnOk = BtnOK;
    ui::DBGrid*& DBGrid1 = DBGrid;

    void FormShow() override;
    void BtnOkClick();
    void BtnImprimirClick();
    void BtnCancelarClick();
    const std::vector<LoteRepasse>& Lotes() const { return lotes_; }

private:
    const LoteRepasse* Atual() const;
    RepasseService servico_;
    std::string nomeEmpresa_;
    std::vector<LoteRepasse> lotes_;
};

}  // namespace backoffice::finance
